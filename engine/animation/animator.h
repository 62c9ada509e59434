#pragma once
// Animators as state machines: named states with a length, triggers that
// move between them, and behaviours attached to states that hear when their
// state is entered, stepped and left. No pose is animated here; what a
// state means is up to its behaviours.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scriptable_object.h"

namespace Engine {

class Animator;

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    // Whole loops done plus the part of the current one: 1.5 is half way
    // through the second run of a looping state.
    float normalizedTime = 0;
    float length = 0;  // seconds
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

// Attached to states; the engine owns them as data assets.
class StateMachineBehaviour : public ScriptableObject {
  public:
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    // The movement step, right after the update of each step of the state.
    virtual void OnStateMove(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}

  protected:
    StateMachineBehaviour() = default;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds for one run at speed 1
    float speed = 1;
    bool loop = false;
    std::vector<Ref<StateMachineBehaviour>> behaviours;

    template <class T>
    T* AddStateMachineBehaviour() {
        T* b = ScriptableObject::CreateInstance<T>();
        behaviours.emplace_back(b);
        return b;
    }
};

class Animator : public Behaviour {
  public:
    static int StringToHash(std::string_view name);

    // Adds a state (the first one added is the default state).
    AnimatorState& AddState(std::string name, float length = 1, bool loop = false);
    AnimatorState* FindState(std::string_view name);
    void SetDefaultState(std::string_view name);
    // A trigger moves from `from` to `to`; an empty `from` means any state.
    void AddTransition(std::string from, std::string to, std::string trigger);

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool GetTrigger(std::string_view trigger) const;
    // Leaves the current state and enters the named one now, at that time.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);

    float speed() const noexcept { return speed_; }
    void setSpeed(float s) noexcept { speed_ = s; }
    bool hasState() const noexcept { return current_ >= 0; }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;

    // One step of this many seconds (what every frame does).
    void Step(float seconds);

  protected:
    void Update() override;

  private:
    struct Transition {
        std::string from, to, trigger;
    };
    void Enter(int state, float normalizedTime);
    void Exit();
    template <class Hook>
    void Raise(Hook hook);

    std::vector<AnimatorState> states_;
    std::vector<Transition> transitions_;
    std::vector<std::string> triggers_;
    int default_ = -1;
    int current_ = -1;
    float normalizedTime_ = 0;
    float speed_ = 1;
};

}  // namespace Engine

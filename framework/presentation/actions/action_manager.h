#pragma once
// The engine's second clock: one scene component steps every started
// action once per frame.
//
// While it steps, registrations and removals are only noted and applied at
// the end of the pass (removals first), so callbacks may start, abort and
// obtain actions freely. A removed action goes back to its pool two passes
// after its removal: until then it keeps its token, so holders still see the
// finished use and an Abort with that token does nothing.
//
// No code creates the manager: the scene carries it, and every static entry
// point does nothing without one.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/presentation/actions/base_action.h"
#include "framework/services/registry/scene_singleton.h"

namespace Tavrix {

class Sequence;

class ActionManager : public SceneSingleton<ActionManager> {
  public:
    using ActionList = std::vector<std::shared_ptr<BaseAction>>;

    ActionManager();

    // A scene setting: while set the whole pass is skipped, returns to the
    // pools included.
    bool pause = false;
    // Registered actions, as of the end of the last pass.
    int amountActions() const noexcept { return amountActions_; }
    bool isUnderUpdate() const noexcept { return isUnderUpdate_; }

    // --- static front doors; nothing (or false) without a manager ---
    static void addAction(BaseAction& action);
    static bool removeAction(BaseAction& action);
    static void AbortTarget(Engine::SceneObject* target);
    static void AbortTarget(Engine::SceneObject* target, const std::string& tag);
    static void LockTarget(Engine::SceneObject* target);
    static void UnlockTarget(Engine::SceneObject* target);
    static void AbortAllActions();
    template <class T>
    static void Pause() {
        if (ActionManager* m = Live()) m->PauseComponent<T>();
    }
    template <class T>
    static void Resume() {
        if (ActionManager* m = Live()) m->ResumeComponent<T>();
    }
    template <class... T>
    static void PauseTypes() {
        static_assert(sizeof...(T) >= 2 && sizeof...(T) <= 5, "two to five component types");
        (Pause<T>(), ...);
    }
    template <class... T>
    static void ResumeTypes() {
        static_assert(sizeof...(T) >= 2 && sizeof...(T) <= 5, "two to five component types");
        (Resume<T>(), ...);
    }

    // --- instance ---
    void AddAction(BaseAction& action);
    bool RemoveAction(BaseAction& action);
    // Aborts every action on the target whose tag matches (an empty tag
    // matches all). A null or destroyed target is refused.
    void Abort(Engine::SceneObject* target, const std::string& tag = {});
    void lockTarget(Engine::SceneObject* target);
    void unlockTarget(Engine::SceneObject* target);
    bool TargetIsLocked(Engine::SceneObject* target) const;
    template <class T>
    void PauseComponent() {
        SetPauseWhereTargetHas<T>(true);
    }
    template <class T>
    void ResumeComponent() {
        SetPauseWhereTargetHas<T>(false);
    }
    // The registered actions in the table's order.
    ActionList CloneActionsCollection() const;

  protected:
    void Update() override;

  private:
    static ActionManager* Live() { return tryInstance().get(); }

    template <class T>
    void SetPauseWhereTargetHas(bool on) {
        for (const auto& a : table_) {
            Engine::SceneObject* t = a->target();
            if (t && t->alive() && t->GetComponent<T>()) a->setPause(on);
        }
    }

    bool InTable(std::uint64_t key) const { return index_.count(key) != 0; }
    void EnterInTable(const std::shared_ptr<BaseAction>& action);
    bool EraseFromTable(std::uint64_t key);
    void StepRegistered(float dt);
    // Ends an action whose step threw: its state is unknown, so it must not
    // be stepped again.
    void EndFailedAction(BaseAction& action, const char* what);

    int amountActions_ = 0;
    // The registered actions, with each one's place by uniqueKey.
    ActionList table_;
    std::unordered_map<std::uint64_t, std::size_t> index_;
    ActionList actionsToAdd_;
    ActionList actionsToRemove_;
    ActionList actionsToGiveBack_;
    ActionList actionsToGiveBack2_;
    // Lock counts by the object's instance id, which is never reused.
    std::unordered_map<int, int> lockedTargets_;
    bool isUnderUpdate_ = false;
};

// Runs a callback after a delay through the manager.
class Delayed {
  public:
    Delayed() = delete;
    // The running sequence (a delay, then the call). The callback never runs
    // inside this call, not even for a delay of 0. Cancel with
    // Abort(token) using the token read right after the call.
    static std::shared_ptr<Sequence> Call(float duration, Tavrix::Call::Delegate callback,
                                          Engine::SceneObject* target = nullptr);
};

}  // namespace Tavrix

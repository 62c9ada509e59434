#pragma once
// Actions that run other actions: Sequence (one after another),
// Simultaneity (side by side), Repeat and RepeatForever, the time
// transformers ReverseTime, SpeedConst, Speed and Schedule, and UpdateValue,
// which feeds an interpolated number to a callback.
//
// A composite or wrapper owns its children from Get on: it enters and exits
// them itself (they are never registered) and hands them back to their
// pools when it is handed back itself.

#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/presentation/actions/base_action.h"

namespace Tavrix {

namespace detail {
template <class Self, class Base>
class Pooled : public Base {
  public:
    using Base::Base;
    static PooledQueue<Self>& _pool() {
        static PooledQueue<Self> pool;
        return pool;
    }
    bool GiveBack() override { return BaseAction::GiveBackInto(static_cast<Self&>(*this)); }

  protected:
    template <class... A>
    static std::shared_ptr<Self> Take(A&&... args) {
        return BaseAction::TakeFromPool<Self>(std::forward<A>(args)...);
    }
};

// The inner action, which must be present when it is driven.
template <class T>
T& Required(const std::shared_ptr<T>& inner) {
    if (!inner)
        throw Engine::NullReferenceException(
            "Object reference not set to an instance of an object.");
    return *inner;
}
}  // namespace detail

using FiniteTimeActionList = std::vector<std::shared_ptr<FiniteTimeAction>>;

class Sequence final : public detail::Pooled<Sequence, ActionInterval> {
  public:
    Sequence();
    explicit Sequence(std::shared_ptr<FiniteTimeActionList> list);
    explicit Sequence(std::initializer_list<std::shared_ptr<FiniteTimeAction>> array);

    static std::shared_ptr<Sequence> Get() { return Take(); }
    // Adopts the list object itself; the caller must not change it after.
    static std::shared_ptr<Sequence> Get(std::shared_ptr<FiniteTimeActionList> list) {
        return Take(std::move(list));
    }
    static std::shared_ptr<Sequence> Get(
        std::initializer_list<std::shared_ptr<FiniteTimeAction>> array) {
        return Take(array);
    }
    static std::shared_ptr<Sequence> Perform(
        Engine::SceneObject* target,
        std::initializer_list<std::shared_ptr<FiniteTimeAction>> array);

    using ActionInterval::Init;
    void Init() override;
    void Init(std::shared_ptr<FiniteTimeActionList> list);
    void Init(std::initializer_list<std::shared_ptr<FiniteTimeAction>> array);

    Sequence& AddAction(std::shared_ptr<FiniteTimeAction> action);
    int amount() const noexcept { return actions_ ? static_cast<int>(actions_->size()) : 0; }
    // The duration stays as it was.
    void ReplaceActionAtIndex(int index, std::shared_ptr<FiniteTimeAction> action);
    int currentIndex() const noexcept { return currentIndex_; }
    const std::shared_ptr<FiniteTimeActionList>& actions() const noexcept { return actions_; }
    static void StepDebug(const BaseAction* /*action*/) {}

    bool isDone() const override { return allActionsAreDone_; }
    void Clean() override;
    void OnEnter(Engine::SceneObject* target) override;
    void OnExit() override;
    void Step(float dt) override;

  private:
    void Adopt(std::shared_ptr<FiniteTimeActionList> list);

    std::shared_ptr<FiniteTimeActionList> actions_;
    int currentIndex_ = -1;
    bool allActionsAreDone_ = false;
};

class Simultaneity final : public detail::Pooled<Simultaneity, ActionInterval> {
  public:
    explicit Simultaneity(std::shared_ptr<FiniteTimeActionList> list);
    explicit Simultaneity(std::initializer_list<std::shared_ptr<FiniteTimeAction>> array);

    static std::shared_ptr<Simultaneity> Get(std::shared_ptr<FiniteTimeActionList> list) {
        return Take(std::move(list));
    }
    static std::shared_ptr<Simultaneity> Get(
        std::initializer_list<std::shared_ptr<FiniteTimeAction>> array) {
        return Take(array);
    }
    using ActionInterval::Init;
    void Init(std::shared_ptr<FiniteTimeActionList> list);
    void Init(std::initializer_list<std::shared_ptr<FiniteTimeAction>> array);

    Simultaneity& AddAction(std::shared_ptr<FiniteTimeAction> action);
    const std::shared_ptr<FiniteTimeActionList>& actions() const noexcept { return actions_; }
    static void StepDebug(const BaseAction* /*action*/) {}

    void Clean() override;
    void OnEnter(Engine::SceneObject* target) override;
    void OnExit() override;
    void Step(float dt) override;

  private:
    void Adopt(std::shared_ptr<FiniteTimeActionList> list);

    std::shared_ptr<FiniteTimeActionList> actions_;
};

// Runs its inner action `amount` times; the time left after one repetition
// is spent on the next in the same step.
class Repeat final : public detail::Pooled<Repeat, ActionInterval> {
  public:
    Repeat(std::shared_ptr<ActionInterval> action, int num);
    static std::shared_ptr<Repeat> Get(std::shared_ptr<ActionInterval> action, int num) {
        return Take(std::move(action), num);
    }
    using ActionInterval::Init;
    void Init(std::shared_ptr<ActionInterval> action, int num);

    int amount() const noexcept { return amount_; }
    void setAmount(int num) noexcept { amount_ = num; }
    int count() const noexcept { return count_; }
    const std::shared_ptr<ActionInterval>& innerAction() const noexcept { return innerAction_; }

    bool isDone() const override { return count_ >= amount_; }
    void Clean() override;
    void OnEnter(Engine::SceneObject* target) override;
    void OnExit() override;
    void Step(float dt) override;

  private:
    std::shared_ptr<ActionInterval> innerAction_;
    float previousInterval_ = 0.f;
    int count_ = 0;
    int amount_ = 0;
};

// Runs its inner action through its end state back to its start.
class ReverseTime final : public detail::Pooled<ReverseTime, ActionInterval> {
  public:
    explicit ReverseTime(std::shared_ptr<ActionInterval> action);
    static std::shared_ptr<ReverseTime> Get(std::shared_ptr<ActionInterval> action) {
        return Take(std::move(action));
    }
    using ActionInterval::Init;
    void Init(std::shared_ptr<ActionInterval> action);
    const std::shared_ptr<ActionInterval>& innerAction() const noexcept { return innerAction_; }

    void Clean() override;
    void OnEnter(Engine::SceneObject* target) override;
    void OnExit() override;
    void Update(float t) override;

  private:
    std::shared_ptr<ActionInterval> innerAction_;
};

// A fixed speed factor: its duration is fixed at Get; a later speed change
// changes the stepping only.
class SpeedConst final : public detail::Pooled<SpeedConst, ActionInterval> {
  public:
    SpeedConst(std::shared_ptr<ActionInterval> action, float newSpeed);
    static std::shared_ptr<SpeedConst> Get(std::shared_ptr<ActionInterval> action, float newSpeed) {
        return Take(std::move(action), newSpeed);
    }
    using ActionInterval::Init;
    void Init(std::shared_ptr<ActionInterval> action, float newSpeed);
    float speed() const noexcept { return speed_; }
    void setSpeed(float s) noexcept { speed_ = s; }
    const std::shared_ptr<ActionInterval>& innerAction() const noexcept { return innerAction_; }

    void Clean() override;
    void OnEnter(Engine::SceneObject* target) override;
    void OnExit() override;
    void Step(float dt) override;

  private:
    std::shared_ptr<ActionInterval> innerAction_;
    float speed_ = 0.f;
};

// Feeds fromValue..toValue to a callback over its duration; optionally on
// real time rather than scaled time.
class UpdateValue final : public detail::Pooled<UpdateValue, ActionInterval> {
  public:
    using UpdateValueDelegate = Engine::Delegate<void(float)>;

    UpdateValue(float from, float to, float duration, UpdateValueDelegate callback,
                bool timeScaleIndependent = false);
    static std::shared_ptr<UpdateValue> Get(float from, float to, float duration,
                                            UpdateValueDelegate callback,
                                            bool timeScaleIndependent = false) {
        return Take(from, to, duration, std::move(callback), timeScaleIndependent);
    }
    using ActionInterval::Init;
    void Init(float from, float to, float duration, UpdateValueDelegate callback,
              bool timeScaleIndependent = false);

    float toValue() const noexcept { return toValue_; }
    void setToValue(float v) noexcept { toValue_ = v; }
    float fromValue() const noexcept { return fromValue_; }
    void setFromValue(float v) noexcept { fromValue_ = v; }

    void Clean() override;
    void Step(float dt) override;
    void Update(float t) override;

  private:
    float toValue_ = 0.f;
    float fromValue_ = 0.f;
    bool timeScaleIndependent_ = false;
    UpdateValueDelegate set_;
};

// Repeats its inner action until aborted. A repetition shorter than
// MIN_INTERVAL may complete once per step, so a zero-length inner action is
// updated at most twice per frame instead of looping without end.
class RepeatForever final : public detail::Pooled<RepeatForever, BaseAction> {
  public:
    static constexpr float MIN_INTERVAL = 1e-4f;

    explicit RepeatForever(std::shared_ptr<ActionInterval> action)
        : innerAction_(std::move(action)) {}
    static std::shared_ptr<RepeatForever> Get(std::shared_ptr<ActionInterval> action) {
        return Take(std::move(action));
    }
    using BaseAction::Init;
    void Init(std::shared_ptr<ActionInterval> action);
    const std::shared_ptr<ActionInterval>& innerAction() const noexcept { return innerAction_; }
    static void GiveDebug(const std::shared_ptr<FiniteTimeAction>& action);

    bool isDone() const override { return false; }
    void Clean() override;
    void OnEnter(Engine::SceneObject* target) override;
    void OnExit() override;
    void Step(float dt) override;

  private:
    std::shared_ptr<ActionInterval> innerAction_;
};

// Steps its inner action with the frame time, whatever it is given; never
// done.
class Schedule final : public detail::Pooled<Schedule, BaseAction> {
  public:
    explicit Schedule(std::shared_ptr<BaseAction> action) : innerAction_(std::move(action)) {}
    static std::shared_ptr<Schedule> Get(std::shared_ptr<BaseAction> action) {
        return Take(std::move(action));
    }
    using BaseAction::Init;
    void Init(std::shared_ptr<BaseAction> action);
    const std::shared_ptr<BaseAction>& innerAction() const noexcept { return innerAction_; }

    bool isDone() const override { return false; }
    void Clean() override;
    void OnEnter(Engine::SceneObject* target) override;
    void OnExit() override;
    void Step(float dt) override;

  private:
    std::shared_ptr<BaseAction> innerAction_;
};

// A speed factor without a clock of its own: done with its inner action.
class Speed final : public detail::Pooled<Speed, BaseAction> {
  public:
    Speed(std::shared_ptr<ActionInterval> action, float newSpeed)
        : innerAction_(std::move(action)), speed_(newSpeed) {}
    static std::shared_ptr<Speed> Get(std::shared_ptr<ActionInterval> action, float newSpeed) {
        return Take(std::move(action), newSpeed);
    }
    using BaseAction::Init;
    void Init(std::shared_ptr<ActionInterval> action, float newSpeed);
    float speed() const noexcept { return speed_; }
    void setSpeed(float s) noexcept { speed_ = s; }
    const std::shared_ptr<ActionInterval>& innerAction() const noexcept { return innerAction_; }

    bool isDone() const override { return detail::Required(innerAction_).isDone(); }
    void Clean() override;
    void OnEnter(Engine::SceneObject* target) override;
    void OnExit() override;
    void Step(float dt) override;

  private:
    std::shared_ptr<ActionInterval> innerAction_;
    float speed_ = 0.f;
};

}  // namespace Tavrix

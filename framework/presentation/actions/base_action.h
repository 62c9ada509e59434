#pragma once
// Timed actions: small pooled objects that do something at a moment or over
// a span of time, started on a target scene object and stepped once per
// frame by the ActionManager.
//
// Life of an action: a class's static Get takes the oldest pooled object
// (or makes one), Start enters it on a target and registers it, the manager
// steps it until it is done, exits and unregisters it, and two passes later
// hands it back to its class's pool. Handing back draws a new token, so a
// holder that remembered the token of an earlier use cancels with
// Abort(token) without touching the object's new user.
//
// Actions live in std::shared_ptr (the pools hold them that way); build
// them only through Get. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/delegate.h"
#include "engine/core/errors.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "framework/foundation/collections/pooled_queue.h"
#include "framework/foundation/diagnostics/reflection_utils.h"

namespace Tavrix {

class ActionManager;

class BaseAction : public StatObject, public std::enable_shared_from_this<BaseAction> {
  public:
    using OnAbortDelegate = Engine::Delegate<void()>;
    using OnAbortList = Engine::CallbackList<>;

    BaseAction(const BaseAction&) = delete;
    BaseAction& operator=(const BaseAction&) = delete;
    ~BaseAction() override = default;

    // Run at most once, when the action is aborted while registered and
    // not done.
    OnAbortList onAbort;
    // Matched by ActionManager::Abort(target, tag); empty for none.
    std::string tag;

    // --- non-virtual ---
    // Enters the action on the target (may be null) and registers it with
    // the manager. On a locked live target, nothing happens.
    std::shared_ptr<BaseAction> Start(Engine::SceneObject* target = nullptr);
    // Exits and unregisters a running action without abort callbacks.
    void Finish();
    // One step with the current frame's scaled time.
    void Step();
    BaseAction& SetOnAbort(OnAbortDelegate callback);

    Engine::SceneObject* target() const noexcept { return target_.get(); }
    bool pause() const noexcept { return pause_; }
    void setPause(bool on) noexcept { pause_ = on; }
    std::uint64_t uniqueKey() const noexcept { return uniqueKey_; }
    std::uint64_t token() const noexcept { return token_; }
    void setToken(std::uint64_t token) noexcept { token_ = token; }
    bool active() const noexcept { return active_; }
    bool aborted() const noexcept { return aborted_; }
    bool unused() const noexcept { return unused_; }
    // The last number drawn for keys and tokens, shared by every class.
    static std::uint64_t currentKey() noexcept { return currentKey_; }

    // "{message} Object type {full type}. Unique key {key}. Current frame {frame}."
    void Log(const std::string& baseMessage) const;
    void LogWarning(const std::string& baseMessage) const;
    void LogError(const std::string& baseMessage) const;
    static void Log(const std::string& /*baseMessage*/, const BaseAction* /*action*/) {}
    static void LogWarning(const std::string& /*baseMessage*/, const BaseAction* /*action*/) {}
    static void LogError(const std::string& /*baseMessage*/, const BaseAction* /*action*/) {}

    // --- virtual, in slot order ---
    virtual bool isDone() const { return true; }
    // Resets the object for its pool; composites hand back their children here.
    virtual void Clean();
    // Back to the pool: false when the object is pooled already. Every
    // concrete class enqueues itself in its own pool after this base.
    virtual bool GiveBack();
    // Token 0 matches any use; another token only the use it was read from.
    virtual void Abort(std::uint64_t token);
    virtual void OnEnter(Engine::SceneObject* target);
    virtual void OnExit();
    virtual void Step(float dt) = 0;
    virtual void Init();

  protected:
    BaseAction();

    void OnEnterDebug(Engine::SceneObject* /*target*/) {}
    void OnExitDebug() {}

    // The class's pool: the oldest object re-initialised with the
    // arguments, else a new one.
    template <class T, class... A>
    static std::shared_ptr<T> TakeFromPool(A&&... args) {
        if (std::shared_ptr<T> pooled = T::_pool().Dequeue()) {
            pooled->Init(std::forward<A>(args)...);
            return pooled;
        }
        return std::make_shared<T>(std::forward<A>(args)...);
    }
    // The common GiveBack of a concrete class.
    template <class T>
    static bool GiveBackInto(T& self) {
        if (!self.BaseAction::GiveBack()) return false;
        T::_pool().Enqueue(std::static_pointer_cast<T>(self.shared_from_this()));
        return true;
    }

    static std::uint64_t DrawKey() noexcept { return ++currentKey_; }

  private:
    friend class ActionManager;

    Engine::Ref<Engine::SceneObject> target_;
    bool pause_ = false;
    std::uint64_t uniqueKey_;
    std::uint64_t token_;
    bool active_ = false;
    bool aborted_ = false;
    bool unused_ = false;
    bool arrToAdd_ = false;
    bool arrToRemove_ = false;
    bool arrToGiveBack_ = false;

    static inline std::uint64_t currentKey_ = 0;
};

// An action with a duration.
class FiniteTimeAction : public BaseAction {
  public:
    float duration() const noexcept { return duration_; }
    void setDuration(float seconds) noexcept { duration_ = seconds; }

    void Clean() override;
    using BaseAction::Init;
    // Elapsed time; an instant action has none and ignores writes.
    virtual float interval() const { return 0.f; }
    virtual void setInterval(float /*seconds*/) {}
    virtual void Init(float duration);

  protected:
    explicit FiniteTimeAction(float duration = 0.f) : duration_(duration) {}

  private:
    float duration_;
};

// Acts once, on its first step, whatever the frame time and pause flag.
class ActionInstant : public FiniteTimeAction {
  public:
    void Step(float dt) override;
    using FiniteTimeAction::Init;
    void Init() override;
    virtual void Update(float timeRate) = 0;
    void StepDebug() {}

  protected:
    ActionInstant() : FiniteTimeAction(0.f) {}
};

// Acts over a duration; done once the elapsed time reaches it.
class ActionInterval : public FiniteTimeAction {
  public:
    bool isDone() const override { return interval_ >= duration(); }
    void Clean() override;
    void OnEnter(Engine::SceneObject* target) override;
    void Step(float dt) override;
    float interval() const override { return interval_; }
    void setInterval(float seconds) override { interval_ = seconds; }
    void Init(float duration) override;
    // Sets the elapsed time for the time rate; subclasses apply their effect.
    virtual void Update(float timeRate);
    void StepDebug() {}

    // Marks every sprite widget on the object and its descendants as
    // changed, so a moved or scaled widget is laid out again.
    static void MarkAsChangedRecursive(Engine::SceneObject* obj);

  protected:
    explicit ActionInterval(float duration = 0.f) : FiniteTimeAction(duration) {}

  private:
    float interval_ = 0.f;
};

// Calls a parameterless callback once.
class Call final : public ActionInstant {
  public:
    using Delegate = Engine::Delegate<void()>;

    explicit Call(Delegate callback) : callback_(std::move(callback)) {}
    static std::shared_ptr<Call> Get(Delegate callback);
    static PooledQueue<Call>& _pool() {
        static PooledQueue<Call> pool;
        return pool;
    }

    bool isDone() const override { return isPerformed_; }
    void Clean() override;
    bool GiveBack() override { return GiveBackInto(*this); }
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    using ActionInstant::Init;
    void Init(Delegate callback);

  private:
    Delegate callback_;
    bool isPerformed_ = false;
};

namespace detail {
// An interval action with no effect of its own: it lets time pass.
template <class Self>
class TimePassing : public ActionInterval {
  public:
    explicit TimePassing(float duration) : ActionInterval(duration) {}
    static std::shared_ptr<Self> Get(float duration) {
        return BaseAction::TakeFromPool<Self>(duration);
    }
    static PooledQueue<Self>& _pool() {
        static PooledQueue<Self> pool;
        return pool;
    }
    bool GiveBack() override { return GiveBackInto(static_cast<Self&>(*this)); }
};
}  // namespace detail

class DelayTime final : public detail::TimePassing<DelayTime> {
  public:
    using TimePassing::TimePassing;
};

class Wait final : public detail::TimePassing<Wait> {
  public:
    using TimePassing::TimePassing;
};

}  // namespace Tavrix

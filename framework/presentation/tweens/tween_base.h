#pragma once
// Curve-driven animation components. A tween sits next to what it animates
// and plays an IN part and an OUT part, each a keyed curve over its own
// duration, optionally with a WAIT between them; its play type says what
// follows the end of a part. Subclasses only say how a progress value (the
// curve's output, which may leave 0..1) lands on their target.
//
// A tween enables itself while a part runs and disables itself when it
// stops, so an idle tween costs nothing per frame. Callbacks run inside the
// step or the operation that raised them and may start or stop tweens.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/system/time.h"
#include "engine/math/animation_curve.h"

namespace Tavrix {

class TweenBase : public Engine::Behaviour {
  public:
    enum class TweenState : std::int32_t { STOPPED = 0, IN = 1, OUT = 2, WAIT = 3 };
    enum class AnimationType : std::int32_t { SINGLE = 0, PING_PONG = 1, LOOP = 2 };

    // What every frame's step reads comes last and together, so a step
    // touches as few cache lines as it can: the curves (each curve's inline
    // segment sits at its end, beside the optional's flag), then the run's
    // state and the durations, followed at once by the subclass's own
    // fields, which its UpdateValue reads. What only the ends of parts and
    // the operations read comes first.

    // Raised by Finish. Assigning a new list drops every handler added before,
    // a group's among them. A clone starts without handlers.
    Engine::NotCloned<Engine::CallbackList<>> onComplete;
    // For PING_PONG and LOOP: the part (IN, OUT or WAIT) that just ended.
    Engine::NotCloned<Engine::CallbackList<TweenState>> onPartComplete;
    std::string label;
    // 0 or less: no waiting.
    float waitTime = 0;
    bool waitOnInEnd = true;
    bool waitOnOutEnd = true;
    // Starts the IN part before the component's first frame.
    bool autoStart = false;
    AnimationType type = AnimationType::SINGLE;

  protected:
    Engine::NotCloned<TweenState> _nextState = TweenState::STOPPED;
    Engine::NotCloned<bool> firstPass = false;
    Engine::NotCloned<bool> inited = false;

  public:
    // The curves map time 0..1 of a part to progress; required for running a part.
    std::optional<Engine::AnimationCurve> animationOut;
    std::optional<Engine::AnimationCurve> animationIn;

  protected:
    // The run: a clone starts stopped.
    Engine::NotCloned<TweenState> _currentState = TweenState::STOPPED;
    Engine::NotCloned<bool> _isPaused = false;
    // How Tween<Derived> steps this object, found at its first step.
    enum class StepKind : std::int8_t { Unknown, Inline, Virtual };
    Engine::NotCloned<StepKind> stepKind_ = StepKind::Unknown;
    Engine::NotCloned<float> timePassed = 0;

  public:
    float inDuration = 0.5f;
    float outDuration = 0.5f;

    TweenState currentState() const noexcept { return _currentState; }
    bool isPlaying() const noexcept { return _currentState.value() != TweenState::STOPPED; }
    bool isPaused() const noexcept { return _isPaused; }

    // Finds the target on the tween's own object. Runs at every start from
    // STOPPED; the base only marks the tween inited.
    virtual void Init();
    virtual void StartIn(bool allowReverse = false);
    virtual void StartOut(bool allowReverse = false);
    virtual void Stop(bool setFinishValues = false, bool dispatchCompleteEvent = false);
    virtual void Pause();
    virtual void Resume();
    virtual void EditorDebugUpdate(float timePassed);
    virtual void ProcessUpdate(float deltaTime);
    virtual void UpdateValue(float percent) = 0;
    virtual void CacheCurrentAsStartValue() = 0;
    virtual void CacheCurrentAsFinishValue() = 0;
    virtual void CacheForPreview() = 0;
    virtual void RestoreAfterPreview() = 0;
    virtual void FastForwardIn(bool dispatchCompleteEvent = false);
    virtual void FastForwardOut(bool dispatchCompleteEvent = false);
    virtual void Finish();
    // Per component, not clamped.
    virtual Engine::Vector3 Lerp(Engine::Vector3 start, Engine::Vector3 end, float progress);

    // Shows the start of the IN curve and stops.
    void Reset();
    // Shows one point of the whole IN-then-OUT run (the WAIT not counted) and stops.
    void ForcePercent(float percent);
    float CurrentNormalizedTime() const;
    float TotalTime() const { return inDuration + outDuration + waitTime; }

  protected:
    TweenBase() = default;

    void Start() override;
    void Update() override;

    // The curve of a running part; a missing one is a null reference.
    const Engine::AnimationCurve& CurveOf(TweenState part) const {
        const auto& curve = part == TweenState::OUT ? animationOut : animationIn;
        if (!curve) ThrowMissingCurve();
        return *curve;
    }

    // The body of ProcessUpdate, with `apply` in place of UpdateValue: the
    // one copy of the per-frame state machine, which Tween<Derived> below
    // inlines into its frame step.
    template <class Apply>
    void Advance(float deltaTime, Apply&& apply) {
        const TweenState state = _currentState;
        if (state == TweenState::IN) [[likely]] {
            if (!_isPaused) [[likely]]
                StepPart(deltaTime, inDuration, animationIn, apply);
            return;
        }
        if (state == TweenState::OUT) {
            if (!_isPaused) StepPart(deltaTime, outDuration, animationOut, apply);
            return;
        }
        if (state == TweenState::STOPPED || _isPaused) return;
        const float elapsed = timePassed.value() += deltaTime;
        if (!(elapsed < waitTime)) PartEnded();
    }

    // Most frames fall inside their part and inside the first segment of
    // its curve, where the progress needs no clamp and the part cannot end;
    // every other frame takes the general form out of line, which gives
    // the same values.
    template <class Apply>
    void StepPart(float deltaTime, float duration,
                  const std::optional<Engine::AnimationCurve>& curve, Apply& apply) {
        const float elapsed = timePassed.value() += deltaTime;
        if (curve && duration > 0) [[likely]] {
            float progress;
            if (curve->EvaluateInsideUnit(elapsed / duration, progress)) [[likely]] {
                apply(progress);
                return;
            }
        }
        GeneralStep(elapsed, duration, curve, apply);
    }

    // The general form of a running part's frame: the clamped progress, a
    // missing curve, any segment, and the end of the part.
    template <class Apply>
    [[gnu::noinline]] void GeneralStep(float elapsed, float duration,
                                       const std::optional<Engine::AnimationCurve>& curve,
                                       Apply apply) {
        const float t = PartTime(elapsed, duration);
        if (!curve) ThrowMissingCurve();
        apply(curve->Evaluate(t));
        if (t < 1) return;
        PartEnded();
    }

    // A part without length is over as soon as it is looked at.
    static float PartTime(float elapsed, float duration) {
        if (!(duration > 0)) return 1;
        return Engine::Mathf::Clamp01(elapsed / duration);
    }

  private:
    [[noreturn]] static void ThrowMissingCurve();
    void Begin(TweenState part);
    void Reverse(TweenState to);
    void PartEnded();
    void StartPart(TweenState part);
};

// The base of a concrete tween: `class TweenX : public Tween<TweenX>`.
// Thousands of tweens may run at once, so an object whose class is exactly
// TweenX, when TweenX keeps the base's ProcessUpdate, runs that state
// machine in its frame step with TweenX's UpdateValue called directly: one
// indirect call per tween a frame instead of three. An object of a class
// derived further down (whatever it overrides), or a TweenX with a
// ProcessUpdate of its own, keeps the virtual calls, so the step does
// exactly what TweenBase::Update does.
template <class Derived>
class Tween : public TweenBase {
  protected:
    Tween() = default;

    void Update() override {
        if constexpr (KeepsBaseStep()) {
            if (std::is_final_v<Derived> || stepKind_ == StepKind::Inline) [[likely]] {
                StepInline();
                return;
            }
            // Left out of line, so the usual frame needs no stack.
            FirstOrVirtualStep();
            return;
        }
        ProcessUpdate(Engine::Time::deltaTime());
    }

  private:
    // Only asked inside Update, where Derived is complete.
    static constexpr bool KeepsBaseStep() {
        return std::is_same_v<decltype(&Derived::ProcessUpdate), void (TweenBase::*)(float)>;
    }
    void StepInline() {
        Advance(Engine::Time::deltaTime(), [this](float progress) {
            static_cast<Derived*>(this)->Derived::UpdateValue(progress);
        });
    }
    // Whether the object's class is Derived itself is asked once, as its
    // type never changes while it steps.
    [[gnu::noinline]] void FirstOrVirtualStep() {
        if (stepKind_ == StepKind::Unknown)
            stepKind_ = typeid(*this) == typeid(Derived) ? StepKind::Inline : StepKind::Virtual;
        if (stepKind_ == StepKind::Inline)
            StepInline();
        else
            ProcessUpdate(Engine::Time::deltaTime());
    }
};

}  // namespace Tavrix

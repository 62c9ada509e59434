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

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/animation_curve.h"

namespace Tavrix {

class TweenBase : public Engine::Behaviour {
  public:
    enum class TweenState : std::int32_t { STOPPED = 0, IN = 1, OUT = 2, WAIT = 3 };
    enum class AnimationType : std::int32_t { SINGLE = 0, PING_PONG = 1, LOOP = 2 };

  protected:
    // What every frame's step reads comes first, next to the durations and
    // the curves, so a step touches as few cache lines as it can.
    // The run: a clone starts stopped.
    Engine::NotCloned<TweenState> _currentState = TweenState::STOPPED;
    Engine::NotCloned<TweenState> _nextState = TweenState::STOPPED;
    Engine::NotCloned<bool> _isPaused = false;
    Engine::NotCloned<float> timePassed = 0;
    Engine::NotCloned<bool> firstPass = false;
    Engine::NotCloned<bool> inited = false;

  public:
    float inDuration = 0.5f;
    float outDuration = 0.5f;
    AnimationType type = AnimationType::SINGLE;
    // Time 0..1 of the part to progress; required for running a part.
    std::optional<Engine::AnimationCurve> animationIn;
    std::optional<Engine::AnimationCurve> animationOut;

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

  private:
    [[noreturn]] static void ThrowMissingCurve();
    void Begin(TweenState part);
    void Reverse(TweenState to);
    void PartEnded();
    void StartPart(TweenState part);
};

}  // namespace Tavrix

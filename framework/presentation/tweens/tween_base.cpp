/*
 * Turns elapsed time into calls of UpdateValue and decides what follows the end of a part. StartIn
 * and StartOut leave STOPPED through Begin, or turn a running part around through Reverse. From
 * then on Update calls ProcessUpdate, and Advance adds the frame's time to timePassed, applies the
 * curve and calls PartEnded once the part's time is used up. PartEnded picks the next state from
 * type and firstPass, and Finish is where a run ends with onComplete.
 */
#include "framework/presentation/tweens/tween_base.h"

#include "engine/core/errors.h"
#include "engine/math/mathf.h"
#include "engine/system/time.h"

namespace Tavrix {

// Stop, Reset and the fast-forwards call Init only while inited is false, so an override has to
// set the flag too.
void TweenBase::Init() {
    inited = true;
}

// Does nothing when IN or WAIT is already running, or when OUT runs and allowReverse is false.
void TweenBase::StartIn(bool allowReverse) {
    if (_currentState == TweenState::STOPPED)
        Begin(TweenState::IN);
    else if (_currentState == TweenState::OUT && allowReverse)
        Reverse(TweenState::IN);
}

void TweenBase::StartOut(bool allowReverse) {
    if (_currentState == TweenState::STOPPED)
        Begin(TweenState::OUT);
    else if (_currentState == TweenState::IN && allowReverse)
        Reverse(TweenState::OUT);
}

void TweenBase::Begin(TweenState part) {
    setEnabled(true);
    timePassed = 0;
    _currentState = part;
    firstPass = true;
    Init();
    // A step of zero shows the value at time 0 at once instead of a frame later. A part of zero
    // duration also ends here, so a SINGLE tween can raise onComplete before StartIn returns.
    ProcessUpdate(0);
}

// Mirrors the time so that the motion turns back from about where it is. With both durations 0.5,
// turning at t = 0.2 gives 0.5 * (0.5 - 0.2) / 0.5 = 0.3. With IN 0.5 and OUT 1, turning to OUT at
// 0.2 gives 0.5 * (1 - 0.2) / 1 = 0.4. Nothing is applied until the next step.
void TweenBase::Reverse(TweenState to) {
    const float t = timePassed.value();
    _currentState = to;
    // The reversed part counts as a first pass again, so a PING_PONG plays one more part after it.
    firstPass = true;
    // Unequal durations keep this very formula: the new time may be
    // negative, which only holds the progress at 0 a little longer.
    if (to == TweenState::IN)
        timePassed = inDuration != 0 ? outDuration * (inDuration - t) / inDuration : 0;
    else
        timePassed = outDuration != 0 ? inDuration * (outDuration - t) / outDuration : 0;
}

void TweenBase::Stop(bool setFinishValues, bool dispatchCompleteEvent) {
    _currentState = TweenState::STOPPED;
    setEnabled(false);
    if (!inited) Init();
    if (setFinishValues) {
        // A there-and-back tween rests where its OUT part ends; the state
        // stays OUT with the component off until another operation.
        if (type == AnimationType::PING_PONG || type == AnimationType::LOOP)
            _currentState = TweenState::OUT;
        // Progress 1 goes in directly, not through a curve, so this works without curves.
        UpdateValue(1);
    }
    // Finish sets STOPPED again, so the OUT set above lasts only when no event is dispatched.
    if (dispatchCompleteEvent) Finish();
}

// State and timePassed are kept, so Resume goes on from the same point. Advance checks the flag as
// well, which holds the tween still under EditorDebugUpdate too.
void TweenBase::Pause() {
    _isPaused = true;
    setEnabled(false);
}

void TweenBase::Resume() {
    _isPaused = false;
    setEnabled(true);
}

void TweenBase::EditorDebugUpdate(float passed) {
    ProcessUpdate(passed);
}

void TweenBase::ThrowMissingCurve() {
    throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
}

void TweenBase::ProcessUpdate(float deltaTime) {
    Advance(deltaTime, [this](float progress) { UpdateValue(progress); });
}

// StartIn and StartOut begin a part only from STOPPED, hence the reset first. Going through these
// virtual methods lets an override do its own work before the part.
void TweenBase::StartPart(TweenState part) {
    _currentState = TweenState::STOPPED;
    if (part == TweenState::IN)
        StartIn(false);
    else
        StartOut(false);
}

void TweenBase::PartEnded() {
    // Copied because the handlers raised below may change the state.
    const TweenState ended = _currentState;
    // What is left of the frame is dropped: the next part starts at 0.
    timePassed = 0;
    const bool waits = waitTime > 0;
    switch (type) {
        case AnimationType::SINGLE:
            Finish();
            return;
        case AnimationType::PING_PONG:
            onPartComplete.Raise(ended);
            if (ended == TweenState::WAIT) {
                // Leaves WAIT without Begin: StartIn and StartOut are not called, and the new
                // part's first value is applied on the next step.
                _currentState = _nextState.value();
            } else if (!firstPass) {
                // firstPass is already false: a handler of onComplete that
                // starts the tween again keeps the first pass it set.
                Finish();
                return;
            } else if (ended == TweenState::IN) {
                if (waits && waitOnInEnd) {
                    _currentState = TweenState::WAIT;
                    _nextState = TweenState::OUT;
                } else {
                    StartPart(TweenState::OUT);
                }
            } else {
                if (waits && waitOnOutEnd) {
                    _currentState = TweenState::WAIT;
                    _nextState = TweenState::IN;
                } else {
                    StartPart(TweenState::IN);
                }
            }
            // Has to come after StartPart, because Begin sets firstPass to true. With a wait after
            // IN, a PING_PONG goes IN, WAIT, OUT: the flag is cleared when IN ends, so the end of
            // OUT reaches Finish.
            firstPass = false;
            return;
        // Alternates IN and OUT without calling Finish, so the loop runs until another operation
        // stops it.
        case AnimationType::LOOP:
            onPartComplete.Raise(ended);
            if (ended == TweenState::WAIT) {
                _currentState = _nextState.value();
            } else if (ended == TweenState::IN) {
                if (waits && waitOnInEnd) {
                    _currentState = TweenState::WAIT;
                    _nextState = TweenState::OUT;
                } else {
                    StartPart(TweenState::OUT);
                }
            } else {
                if (waits && waitOnOutEnd) {
                    _currentState = TweenState::WAIT;
                    _nextState = TweenState::IN;
                } else {
                    StartPart(TweenState::IN);
                }
            }
            return;
    }
}

// Applies the curve's own value at time 1, which need not be 1, unlike Stop. Without a curve the
// target is left as it is.
void TweenBase::FastForwardIn(bool dispatchCompleteEvent) {
    if (!inited) Init();
    if (animationIn) UpdateValue(animationIn->Evaluate(1));
    setEnabled(false);
    if (dispatchCompleteEvent)
        Finish();
    else
        _currentState = TweenState::STOPPED;
}

void TweenBase::FastForwardOut(bool dispatchCompleteEvent) {
    if (!inited) Init();
    if (animationOut) UpdateValue(animationOut->Evaluate(1));
    setEnabled(false);
    if (dispatchCompleteEvent)
        Finish();
    else
        _currentState = TweenState::STOPPED;
}

void TweenBase::Reset() {
    if (!inited) Init();
    if (animationIn) UpdateValue(animationIn->Evaluate(0));
    _currentState = TweenState::STOPPED;
    setEnabled(false);
}

// The tween is already stopped and disabled when onComplete is raised, so a handler can start it
// again and nothing here undoes that.
void TweenBase::Finish() {
    _currentState = TweenState::STOPPED;
    setEnabled(false);
    onComplete.Raise();
}

// With both durations 0.5, percent 0.75 gives a = 0.75, which is past IN, so OUT is evaluated at
// 0.25 / 0.5 = 0.5. The exact border belongs to the end of IN.
void TweenBase::ForcePercent(float percent) {
    _currentState = TweenState::STOPPED;
    const float a = (inDuration + outDuration) * percent;
    if (a <= inDuration)
        UpdateValue(CurveOf(TweenState::IN).Evaluate(PartTime(a, inDuration)));
    else
        UpdateValue(CurveOf(TweenState::OUT).Evaluate(PartTime(a - inDuration, outDuration)));
}

// Places the state on an IN, WAIT, OUT time line, even if the run began with OUT. With IN 0.5,
// wait 1 and OUT 0.5, a time of 0.25 in OUT gives 1.75 / 2 = 0.875.
float TweenBase::CurrentNormalizedTime() const {
    float elapsed = 0;
    switch (_currentState.value()) {
        case TweenState::STOPPED:
            return 0;
        case TweenState::IN:
            elapsed = timePassed;
            break;
        case TweenState::WAIT:
            elapsed = inDuration + timePassed;
            break;
        case TweenState::OUT:
            elapsed = inDuration + waitTime + timePassed;
            break;
    }
    return elapsed / TotalTime();
}

Engine::Vector3 TweenBase::Lerp(Engine::Vector3 start, Engine::Vector3 end, float progress) {
    return start + (end - start) * progress;
}

// A tween started before its first frame is not STOPPED here and stays enabled.
void TweenBase::Start() {
    if (autoStart)
        StartIn(false);
    else if (_currentState == TweenState::STOPPED)
        setEnabled(false);
}

void TweenBase::Update() {
    ProcessUpdate(Engine::Time::deltaTime());
}

}  // namespace Tavrix

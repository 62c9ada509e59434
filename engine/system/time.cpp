/*
 * Turns a real-time clock into frame time and fixed steps, all held in one TimeState. BeginFrame
 * measures or is given the frame's length, caps and scales it and adds it to the running time;
 * NextFixedStep is then called until it returns false, letting fixedTime catch up. deltaTime()
 * reads a copy kept outside that state, so code that changes the frame, the step or its length
 * must call SyncDeltaTime.
 */
#include "engine/system/time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/errors.h"

namespace Engine {

namespace {

double SteadyNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct TimeState {
    Time::ClockSource source;
    bool manual = false;
    double manualNow = 0;
    double clockOrigin = 0;         // source reading at start-up
    double lastFrameRealtime = -1;  // realtime at the previous frame start; <0 before any frame
    int frameCount = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    double time = 0, unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    bool inFixedStep = false;
    float maximumDeltaTime = 1.0f / 3.0f;

    // The manual clock wins over an installed source, and an empty source means the steady clock.
    double Read() const {
        if (manual) return manualNow;
        return source ? source() : SteadyNow();
    }
    double Realtime() const { return Read() - clockOrigin; }
};

// Built on the first call, so real time counts from the first use of the clock.
TimeState& S() {
    static TimeState state = [] {
        TimeState s;
        s.clockOrigin = SteadyNow();
        return s;
    }();
    return state;
}

}  // namespace

int Time::frameCount() {
    return S().frameCount;
}
float Time::currentDeltaTime_ = 0;

void Time::SyncDeltaTime() {
    currentDeltaTime_ = S().inFixedStep ? S().fixedDeltaTime : S().deltaTime;
}

float Time::unscaledDeltaTime() {
    return S().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time);
}
// Keeps the precision that time() gives up: past 131072 seconds neighbouring floats are 1/64 s
// apart, nearly a whole 60 Hz frame.
double Time::timeAsDouble() {
    return S().inFixedStep ? S().fixedTime : S().time;
}
float Time::unscaledTime() {
    return static_cast<float>(S().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(S().Realtime());
}
double Time::realtimeSinceStartupAsDouble() {
    return S().Realtime();
}
float Time::timeScale() {
    return S().timeScale;
}

void Time::setTimeScale(float scale) {
    // Written as a negated test so that NaN is refused too. An accepted scale shows in deltaTime()
    // from the next BeginFrame on.
    if (!(scale >= 0) || std::isinf(scale))
        throw ArgumentException("Time scale must be zero or positive.", "timeScale");
    S().timeScale = scale;
}

float Time::fixedDeltaTime() {
    return S().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float seconds) {
    // A step of zero would leave fixedTime in place and NextFixedStep could return true forever.
    if (!(seconds > 0) || std::isinf(seconds))
        throw ArgumentException("The fixed step must be positive.", "fixedDeltaTime");
    S().fixedDeltaTime = seconds;
    SyncDeltaTime();
}
float Time::fixedTime() {
    return static_cast<float>(S().fixedTime);
}
bool Time::inFixedTimeStep() {
    return S().inFixedStep;
}
float Time::maximumDeltaTime() {
    return S().maximumDeltaTime;
}
void Time::setMaximumDeltaTime(float seconds) {
    if (!(seconds > 0))
        throw ArgumentException("The maximum frame time must be positive.", "maximumDeltaTime");
    S().maximumDeltaTime = seconds;
}

void Time::SetClockSource(ClockSource source) {
    auto& s = S();
    // Cleared before Read() below, which would otherwise take the origin from the manual clock.
    s.manual = false;
    s.source = std::move(source);
    s.clockOrigin = s.Read();
    // Readings of two clocks cannot be compared, so the next unforced frame gets a delta of 0. The
    // frame count and the accumulated times carry on.
    s.lastFrameRealtime = -1;
}

void Time::UseManualClock() {
    auto& s = S();
    s.source = nullptr;
    s.manual = true;
    s.manualNow = 0;
    s.clockOrigin = 0;
    s.lastFrameRealtime = -1;
}

void Time::AdvanceManualClock(double seconds) {
    auto& s = S();
    if (!s.manual) throw InvalidOperationException("No manual clock is installed.");
    if (seconds > 0) s.manualNow += seconds;
}

bool Time::usesManualClock() {
    return S().manual;
}

void Time::ResetForTests() {
    auto& s = S();
    s = TimeState{};
    s.clockOrigin = SteadyNow();
    // The copy that deltaTime() reads is not part of TimeState and would keep its old value.
    SyncDeltaTime();
}

void Time::BeginFrame(const float* forcedUnscaledDelta) {
    auto& s = S();
    double now;
    float unscaled;
    if (forcedUnscaledDelta) {
        unscaled = std::max(0.0f, *forcedUnscaledDelta);
        if (s.manual) s.manualNow += unscaled;
        // Read even when the delta is forced, so that a later unforced frame measures from this
        // one.
        now = s.Realtime();
    } else {
        now = s.Realtime();
        unscaled = s.lastFrameRealtime < 0
                       ? 0.0f
                       : static_cast<float>(std::max(0.0, now - s.lastFrameRealtime));
    }
    s.lastFrameRealtime = now;
    ++s.frameCount;
    s.unscaledDeltaTime = unscaled;
    s.unscaledTime += unscaled;
    // The cap applies before the scale: a frame of 1 s at scale 0.5 gives about 0.167 s with the
    // default cap. The unscaled values stay uncapped.
    s.deltaTime = std::min(unscaled, s.maximumDeltaTime) * s.timeScale;
    s.time += s.deltaTime;
    SyncDeltaTime();
}

bool Time::NextFixedStep() {
    auto& s = S();
    // A small tolerance keeps float steps (0.02 + 0.02 ...) from slipping a frame.
    if (s.fixedTime + s.fixedDeltaTime <= s.time + 1e-7) {
        s.fixedTime += s.fixedDeltaTime;
        s.inFixedStep = true;
        SyncDeltaTime();
        return true;
    }
    s.inFixedStep = false;
    SyncDeltaTime();
    return false;
}

// Needed when the stepping loop is left before NextFixedStep returns false; otherwise time() and
// deltaTime() would go on giving the fixed step's values.
void Time::EndFixedSteps() {
    S().inFixedStep = false;
    SyncDeltaTime();
}

}  // namespace Engine

#pragma once
// The frame clock. The frame driver advances it once per frame; everything
// else only reads it. Real time comes from a settable clock source, so tests
// install a manual clock and move it explicitly instead of sleeping.
//
// Accessors that read a value are camelCase (deltaTime()), operations are
// PascalCase, as everywhere in the engine's scene code.

#include <functional>

namespace Engine {

class FrameDriver;

class Time {
  public:
    Time() = delete;

    // Frames begun since start-up (the first frame is 1; 0 before any frame).
    static int frameCount();
    // Scaled seconds of the current frame (fixedDeltaTime while a fixed step runs).
    // Inline: every running tween and animation reads it once a frame.
    static float deltaTime() noexcept { return currentDeltaTime_; }
    // Real seconds between the start of the previous frame and this one.
    static float unscaledDeltaTime();
    // Scaled seconds since start-up, as of the start of this frame.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    // Seconds of real time since start-up, read from the clock source now.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();

    // 1 is real speed, 0 stops scaled time. A negative scale is refused
    // with ArgumentException naming "timeScale".
    static float timeScale();
    static void setTimeScale(float scale);

    // The length of one fixed step (default 0.02 s); must be positive.
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    // Scaled time at the start of the current (or last) fixed step.
    static float fixedTime();
    static bool inFixedTimeStep();

    // The longest scaled frame time (default 1/3 s); longer frames are cut.
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float seconds);

    // The real-time clock: seconds on any monotonic scale. An empty function
    // restores the process's steady clock. Real time since start-up counts
    // from the moment the source was installed.
    using ClockSource = std::function<double()>;
    static void SetClockSource(ClockSource source);
    // Installs a manual clock standing at zero; AdvanceManualClock moves it.
    static void UseManualClock();
    // Moves the manual clock on; InvalidOperationException without one.
    static void AdvanceManualClock(double seconds);
    static bool usesManualClock();

    // Back to the state before the first frame, with the steady clock.
    static void ResetForTests();

  private:
    friend class FrameDriver;
    // Starts a frame: with a forced delta the frame lasts exactly that many
    // real seconds (and a manual clock moves by it), else it lasts the real
    // time since the previous frame began.
    static void BeginFrame(const float* forcedUnscaledDelta);
    // True while another fixed step is due; advances fixedTime.
    static bool NextFixedStep();
    static void EndFixedSteps();
    // deltaTime() as of now; set wherever the frame, the fixed step or its
    // length changes.
    static float currentDeltaTime_;
    static void SyncDeltaTime();
};

}  // namespace Engine

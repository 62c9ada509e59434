#pragma once
// The desktop's motion sources on SDL: a gamepad's motion sensors, and the
// choice between it and the keyboard and mouse (engine/motion's
// MotionSettings). Install the result with Engine::Motion::SetSource.
//
// The gamepad stands in for the phone: its face (the buttons) is the
// screen. Held upright, face towards the other players with the grips
// down, it reads upright; tipped so its face looks at the floor, face down
// ("correct"); tipped so it looks at the ceiling, face up ("pass").
// Gravity comes from its accelerometer, steadied by its gyroscope. A pad
// counts only once it has been held upright, so one left lying on the
// desk does not pass every card; unplugging it hands the tilt back to the
// keyboard, plugging one in (or another) starts that pad afresh.

#include <memory>

#include "engine/motion/gravity_tracker.h"
#include "engine/motion/keyboard_motion.h"
#include "engine/motion/motion_settings.h"
#include "engine/sdl/window.h"

namespace Engine {

class GamepadMotion final : public IMotionSource {
  public:
    explicit GamepadMotion(const PlatformEvents& events) : events_(events) {}

    bool gyroSupported() const override { return true; }
    Quaternion attitude() const override { return attitude_; }
    DeviceOrientation orientation() const override { return orientation_; }
    void Advance(float unscaledDeltaSeconds) override;

    // A pad delivers accelerometer readings.
    bool available() const { return padId_ >= 0 && tracker_.hasEstimate(); }
    // ... and has been held upright since it was plugged in.
    bool armed() const { return available() && armed_; }

    // The up direction in the phone's axes for a pad's accelerometer
    // reading (SDL's axes: x right, y out of the face, z towards the player).
    static Vector3 DeviceUp(Vector3 padUp);

  private:
    const PlatformEvents& events_;
    GravityTracker tracker_;
    std::int32_t padId_ = -1;
    int readings_ = 0;
    bool armed_ = false;
    Quaternion attitude_ = Quaternion::identity();
    DeviceOrientation orientation_ = DeviceOrientation::LandscapeLeft;
};

class DesktopMotion final : public IMotionSource {
  public:
    DesktopMotion(const PlatformEvents& events, MotionSettings::Mode mode)
        : gamepad_(events), mode_(mode) {}

    bool gyroSupported() const override { return true; }
    Quaternion attitude() const override { return Current().attitude(); }
    DeviceOrientation orientation() const override { return Current().orientation(); }
    void Advance(float unscaledDeltaSeconds) override;

    // The gamepad answers this frame (else the keyboard and mouse).
    bool usingGamepad() const { return usingGamepad_; }
    KeyboardMotion& keyboard() { return keyboard_; }

  private:
    const IMotionSource& Current() const {
        return usingGamepad_ ? static_cast<const IMotionSource&>(gamepad_) : keyboard_;
    }

    KeyboardMotion keyboard_;
    GamepadMotion gamepad_;
    MotionSettings::Mode mode_;
    bool usingGamepad_ = false;
};

// The source the settings ask for: a ScriptedMotion for "scripted", else a
// DesktopMotion over the window's events.
std::shared_ptr<IMotionSource> MakeDesktopMotion(const PlatformEvents& events,
                                                 const MotionSettings& settings);

}  // namespace Engine

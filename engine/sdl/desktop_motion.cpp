#include "engine/sdl/desktop_motion.h"

#include "engine/motion/attitude_pose.h"
#include "engine/motion/scripted_motion.h"

namespace Engine {

Vector3 GamepadMotion::DeviceUp(Vector3 padUp) {
    // Held upright the grips (+z) point down: the phone's right side. The
    // pad's long axis (x) is the phone's up; its face (+y) is the screen,
    // whose back the phone's forward points out of.
    return {padUp.z, padUp.x, -padUp.y};
}

void GamepadMotion::Advance(float dt) {
    const GamepadState* pad = nullptr;
    for (const GamepadState& p : events_.gamepads())
        if (p.instanceId == padId_) pad = &p;
    if (!pad) {
        for (const GamepadState& p : events_.gamepads())
            if (p.hasAccelerometer || p.accelerometerReadings > 0) {
                pad = &p;
                break;
            }
        tracker_.Reset();
        armed_ = false;
        readings_ = 0;
        padId_ = pad ? pad->instanceId : -1;
        orientation_ = DeviceOrientation::LandscapeLeft;
        attitude_ = Quaternion::identity();
    }
    if (!pad || pad->accelerometerReadings == 0) return;
    // Without a new reading the gyroscope alone turns the estimate on.
    const bool fresh = pad->accelerometerReadings != readings_;
    readings_ = pad->accelerometerReadings;
    tracker_.Update(fresh ? pad->acceleration : Vector3::zero(), pad->angularVelocity, dt);
    if (!tracker_.hasEstimate()) return;
    attitude_ = AttitudePose::FromUp(DeviceUp(tracker_.up()));
    const DeviceOrientation pose = AttitudePose::Of(attitude_);
    if (pose != DeviceOrientation::Unknown) orientation_ = pose;
    if (pose == DeviceOrientation::LandscapeLeft) armed_ = true;
}

void DesktopMotion::Advance(float dt) {
    keyboard_.Advance(dt);
    gamepad_.Advance(dt);
    switch (mode_) {
        case MotionSettings::Mode::Keyboard:
            usingGamepad_ = false;
            break;
        case MotionSettings::Mode::Gamepad:
            usingGamepad_ = gamepad_.available();
            break;
        default:
            usingGamepad_ = !keyboard_.active() && gamepad_.armed();
            break;
    }
}

std::shared_ptr<IMotionSource> MakeDesktopMotion(const PlatformEvents& events,
                                                 const MotionSettings& settings) {
    if (settings.mode == MotionSettings::Mode::Scripted) {
        auto script = std::make_shared<ScriptedMotion>();
        script->Append(settings.script);
        return script;
    }
    return std::make_shared<DesktopMotion>(events, settings.mode);
}

}  // namespace Engine

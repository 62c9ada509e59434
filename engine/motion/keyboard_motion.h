#pragma once
// The tilt of a player at a desk: the device is held upright until a key,
// the wheel or a drag tips it.
//
//   Down or S held         tipped forward, face down ("correct")
//   Up or W held           tipped back, face up ("pass")
//   both, or neither       upright
//   wheel towards you      tipped forward for holdSeconds (each notch again)
//   wheel away from you    tipped back for holdSeconds
//   right button dragged   down tips forward, up tips back, in proportion:
//                          dragPixels for the whole quarter turn
//
// Keys win over the wheel, the wheel over a drag. It reads Engine::Input,
// which the window's event pump fills, so it runs headless too. The
// system's orientation follows the pose of the tilt (upright reads
// LandscapeLeft); between poses it keeps the last one.

#include "engine/motion/motion.h"

namespace Engine {

class KeyboardMotion final : public IMotionSource {
  public:
    float holdSeconds = 0.5f;
    float dragPixels = 200.0f;

    bool gyroSupported() const override { return true; }
    Quaternion attitude() const override;
    DeviceOrientation orientation() const override { return orientation_; }
    void Advance(float unscaledDeltaSeconds) override;

    // Degrees: 0 upright, 90 face down, -90 face up.
    float tilt() const { return tilt_; }
    // Something of the keyboard or the mouse tips the device now.
    bool active() const { return tilt_ != 0.0f; }

  private:
    float tilt_ = 0.0f;
    float wheelHold_ = 0.0f;  // seconds left, signed like the tilt
    bool dragging_ = false;
    float dragStartY_ = 0.0f;
    DeviceOrientation orientation_ = DeviceOrientation::LandscapeLeft;
};

}  // namespace Engine

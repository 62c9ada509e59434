/*
 * Turns keys, wheel and right-button drag into one tilt angle per Advance, from which attitude and
 * orientation follow. Wheel and drag state are updated even while a key overrides them, so a wheel
 * hold keeps running down underneath.
 */
#include "engine/motion/keyboard_motion.h"

#include <algorithm>

#include "engine/motion/attitude_pose.h"
#include "engine/system/input.h"

namespace Engine {

Quaternion KeyboardMotion::attitude() const {
    return AttitudePose::Tilted(tilt_);
}

void KeyboardMotion::Advance(float dt) {
    const bool forward = Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S);
    const bool back = Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W);

    const float wheel = Input::mouseScrollDelta().y;
    if (wheel < 0.0f)
        wheelHold_ = holdSeconds;
    else if (wheel > 0.0f)
        wheelHold_ = -holdSeconds;
    else if (wheelHold_ > 0.0f)
        wheelHold_ = std::max(0.0f, wheelHold_ - dt);
    else if (wheelHold_ < 0.0f)
        wheelHold_ = std::min(0.0f, wheelHold_ + dt);

    const float y = Input::mousePosition().y;
    if (Input::GetMouseButton(1)) {
        // Only the first pressed frame sets the origin. From y 300 to 200 with dragPixels 200
        // gives 45 degrees forward.
        if (!dragging_) dragStartY_ = y;
        dragging_ = true;
    } else {
        dragging_ = false;
    }

    if (forward != back)
        tilt_ = forward ? 90.0f : -90.0f;
    else if (wheelHold_ != 0.0f)
        tilt_ = wheelHold_ > 0.0f ? 90.0f : -90.0f;
    else if (dragging_ && dragPixels > 0.0f)
        tilt_ = std::clamp((dragStartY_ - y) / dragPixels * 90.0f, -90.0f, 90.0f);
    else
        tilt_ = 0.0f;

    // The forward axis's height is the sine of the tilt, so the default thresholds of 0.8 switch
    // the pose near 53 degrees.
    const DeviceOrientation pose = AttitudePose::Of(attitude());
    if (pose != DeviceOrientation::Unknown) orientation_ = pose;
}

}  // namespace Engine

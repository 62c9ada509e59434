#pragma once
// The device's motion as the game reads it: whether it has a gyroscope,
// the gyroscope's attitude and the orientation the system reports.
//
// One source answers at a time (Motion::SetSource): on the desktop a
// keyboard-and-mouse or gamepad source (engine/sdl picks one from the
// settings), in tests a ScriptedMotion. The reader moves the source on by
// one frame at the first read of each frame (Time::frameCount), so a script
// entry belongs to exactly one frame whoever reads first. Main thread only.
//
// Attitudes are rotations in a left-handed frame: right (1, 0, 0),
// up (0, 1, 0), forward (0, 0, 1), forward pointing out of the back of the
// device (away from its screen). Identity means "no attitude yet", as a
// gyroscope reports before its first reading (see AttitudePose::IsMissing).

#include <memory>

#include "engine/math/vector.h"
#include "engine/motion/device_orientation.h"

namespace Engine {

class IMotionSource {
  public:
    virtual ~IMotionSource() = default;

    // The device has a gyroscope that delivers an attitude.
    virtual bool gyroSupported() const = 0;
    // The gyroscope's attitude now; identity when it has none.
    virtual Quaternion attitude() const = 0;
    // The orientation the system reports now.
    virtual DeviceOrientation orientation() const = 0;
    // One frame later: called once per frame, before that frame's first read.
    virtual void Advance(float unscaledDeltaSeconds) = 0;
};

class Motion {
  public:
    Motion() = delete;

    // The source answering; until one is set, a device without gyroscope
    // whose orientation is Unknown.
    static std::shared_ptr<IMotionSource> source();
    // Null restores that default.
    static void SetSource(std::shared_ptr<IMotionSource> source);

    static bool gyroSupported();
    // The gyroscope delivers attitudes only while enabled (off at start).
    static bool gyroEnabled();
    static void SetGyroEnabled(bool on);
    // The source's attitude while the gyroscope is supported and enabled,
    // else identity.
    static Quaternion attitude();
    static DeviceOrientation deviceOrientation();

    // The default source, gyroscope off.
    static void ResetForTests();

  private:
    static IMotionSource& Current();
};

}  // namespace Engine

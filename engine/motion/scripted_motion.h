#pragma once
// A motion source that plays a script, one entry per frame: for tests, for
// CI and for trying the round without moving anything. Each entry is an
// attitude with the orientation the system reports beside it; after the
// last entry the last one holds. Frame n (counted from the first frame the
// reader moved it on, see Motion) plays entry n - 1; before that, entry 0.
//
// Script text (the "motion-script" setting): entries separated by commas,
// each a pose name with an optional frame count, "LandscapeLeft*30,
// FaceDown*20, LandscapeLeft". Pose names are those of DeviceOrientation.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/motion.h"

namespace Engine {

class ScriptedMotion final : public IMotionSource {
  public:
    struct Entry {
        Quaternion attitude;
        DeviceOrientation orientation = DeviceOrientation::Unknown;
    };

    // With a gyroscope unless told otherwise.
    explicit ScriptedMotion(bool gyroSupported = true) : gyroSupported_(gyroSupported) {}

    // The device squarely in the pose (AttitudePose::For) for some frames;
    // the system reports the same pose.
    ScriptedMotion& Pose(DeviceOrientation pose, int frames = 1);
    // An attitude for some frames, with the orientation the system reports.
    ScriptedMotion& Attitude(Quaternion attitude, int frames = 1,
                             DeviceOrientation system = DeviceOrientation::Unknown);

    // The entries of a script text; none (and the reason) when the text is
    // not one: an unknown pose, a count that is not a whole number from 1 to
    // 100000, an empty entry, more than 1000000 frames in all.
    static std::optional<std::vector<Entry>> Parse(std::string_view script,
                                                   std::string* reason = nullptr);
    ScriptedMotion& Append(const std::vector<Entry>& entries);

    void SetGyroSupported(bool on) { gyroSupported_ = on; }

    bool gyroSupported() const override { return gyroSupported_; }
    Quaternion attitude() const override { return Current().attitude; }
    DeviceOrientation orientation() const override { return Current().orientation; }
    void Advance(float unscaledDeltaSeconds) override;

    // Frames the reader has moved the script on.
    int framesPlayed() const { return framesPlayed_; }
    // Every entry has been played.
    bool finished() const;

  private:
    const Entry& Current() const;

    std::vector<Entry> entries_;
    bool gyroSupported_;
    int framesPlayed_ = 0;
};

}  // namespace Engine

#pragma once
// What the round's tilt filter makes of one frame's motion before it
// filters: the attitude's pose while the gyroscope gives one, else the
// system's orientation as it is. PoseReader reads it in every Update, as
// the filter's component does, so the input of that frame is fresh.

#include "engine/motion/attitude_pose.h"
#include "engine/motion/motion.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace TestSupport {

inline Engine::DeviceOrientation RawPose() {
    using namespace Engine;
    if (Motion::gyroSupported()) {
        const Quaternion a = Motion::attitude();
        if (!AttitudePose::IsMissing(a)) return AttitudePose::Of(a);
    }
    return Motion::deviceOrientation();
}

class PoseReader final : public Engine::Behaviour {
  public:
    Engine::DeviceOrientation pose = Engine::DeviceOrientation::Unknown;
    void Update() override { pose = RawPose(); }

    static PoseReader* Create() {
        return Engine::SceneObject::Create("PoseReader")->AddComponent<PoseReader>();
    }
};

}  // namespace TestSupport

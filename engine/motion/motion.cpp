/*
 * Passes the game's motion queries to one shared source, held with the gyroscope switch in a
 * single static State. Queries that need the source go through Current, which first moves it on if
 * the frame number has changed.
 */
#include "engine/motion/motion.h"

#include "engine/system/time.h"

namespace Engine {

namespace {

class NoMotion final : public IMotionSource {
  public:
    bool gyroSupported() const override { return false; }
    Quaternion attitude() const override { return Quaternion::identity(); }
    DeviceOrientation orientation() const override { return DeviceOrientation::Unknown; }
    void Advance(float) override {}
};

struct State {
    std::shared_ptr<IMotionSource> source;
    bool gyroEnabled = false;
    // No frame has been served yet; -1 matches no real frame count, so the next read advances the
    // source.
    int advancedFrame = -1;
};
State& S() {
    static State state;
    return state;
}

}  // namespace

std::string_view ToString(DeviceOrientation o) {
    switch (o) {
        case DeviceOrientation::Portrait:
            return "Portrait";
        case DeviceOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case DeviceOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case DeviceOrientation::LandscapeRight:
            return "LandscapeRight";
        case DeviceOrientation::FaceUp:
            return "FaceUp";
        case DeviceOrientation::FaceDown:
            return "FaceDown";
        default:
            return "Unknown";
    }
}

std::shared_ptr<IMotionSource> Motion::source() {
    if (!S().source) S().source = std::make_shared<NoMotion>();
    return S().source;
}

void Motion::SetSource(std::shared_ptr<IMotionSource> source) {
    S().source = std::move(source);
    // The first read after the change moves it on, whatever the frame.
    S().advancedFrame = -1;
}

// The frame is marked before Advance runs, so a source that reads Motion from inside its own
// Advance gets the current state instead of advancing again without end.
IMotionSource& Motion::Current() {
    IMotionSource& current = *source();
    const int frame = Time::frameCount();
    if (S().advancedFrame != frame) {
        S().advancedFrame = frame;
        current.Advance(Time::unscaledDeltaTime());
    }
    return current;
}

bool Motion::gyroSupported() {
    return Current().gyroSupported();
}
bool Motion::gyroEnabled() {
    return S().gyroEnabled;
}
void Motion::SetGyroEnabled(bool on) {
    S().gyroEnabled = on;
}

Quaternion Motion::attitude() {
    // Fetched before the switch is checked, so the source moves on each frame it is read, even
    // with the gyroscope off.
    IMotionSource& current = Current();
    if (!S().gyroEnabled || !current.gyroSupported()) return Quaternion::identity();
    return current.attitude();
}

DeviceOrientation Motion::deviceOrientation() {
    return Current().orientation();
}

void Motion::ResetForTests() {
    S() = State{};
}

}  // namespace Engine

/*
 * Keeps one UTC reading per frame for FrameTimeSource and holds the single instances of the two
 * device clocks.
 */
#include "framework/services/time/time_sources.h"

#include "engine/system/time.h"

namespace Tavrix {

FrameTimeSource& FrameTimeSource::Instance() {
    static FrameTimeSource instance;
    return instance;
}

void FrameTimeSource::Update() {
    const int frame = Engine::Time::frameCount();
    // The stored number starts at 0, so a call in frame 0 returns here too.
    if (frame == _lastUpdateFrame) return;
    _lastUpdateFrame = frame;
    _time = Engine::DateTime::UtcNow();
}

Engine::DateTime FrameTimeSource::GetTime() {
    Update();
    return _time.ToLocalTime();
}

SystemTimeSource& SystemTimeSource::Instance() {
    static SystemTimeSource instance;
    return instance;
}

}  // namespace Tavrix

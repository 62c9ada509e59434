/*
 * Watches the screen's shape and passes each turn to two listener lists, one raised at once and
 * one at the end of the frame. The lists are static and belong to no instance, while the last
 * known orientation is kept per instance.
 */
#include "framework/presentation/screen/screen_manager.h"

#include "engine/ui/canvas.h"
#include "engine/system/screen.h"

namespace Tavrix {

namespace {

using Handlers = Engine::CallbackList<ScreenManager::Orientation>;

Handlers& Changed() {
    static Handlers list;
    return list;
}
Handlers& ChangedFrameLate() {
    static Handlers list;
    return list;
}

}  // namespace

void ScreenManager::AddOrientationChanged(const OrientationChangedEventHandler& handler) {
    Changed().Add(handler);
}
void ScreenManager::RemoveOrientationChanged(const OrientationChangedEventHandler& handler) {
    Changed().Remove(handler);
}
void ScreenManager::AddOrientationChangedFrameLate(const OrientationChangedEventHandler& handler) {
    ChangedFrameLate().Add(handler);
}
void ScreenManager::RemoveOrientationChangedFrameLate(
    const OrientationChangedEventHandler& handler) {
    ChangedFrameLate().Remove(handler);
}
void ScreenManager::ClearListenersForTests() {
    Changed().Clear();
    ChangedFrameLate().Clear();
}

ScreenManager::Orientation ScreenManager::GetCurrentOrientation() {
    return Engine::Screen::width() > Engine::Screen::height() ? Orientation::LANDSCAPE
                                                              : Orientation::PORTRAIT;
}

float ScreenManager::Ratio() {
    return static_cast<float>(Engine::Screen::width()) /
           static_cast<float>(Engine::Screen::height());
}

// Raises the immediate list only; the stored orientation and the late list are untouched.
void ScreenManager::OnScreenOrientationChanged(Orientation orientation) {
    Changed().Raise(orientation);
}

// The stored value starts as PORTRAIT, so a screen that starts in landscape is announced on the
// first step and one in portrait is not.
void ScreenManager::FixedUpdate() {
    const Orientation now = GetCurrentOrientation();
    if (now == _orientation) return;
    // Stored before the handlers run, so that one reading orientation() sees the new value.
    _orientation = now;
    Engine::Canvas::ForceUpdateCanvases();
    OnScreenOrientationChanged(now);
    StartCoroutine(RaiseFrameLate(this));
}

// Each turn starts its own routine, so two turns in one frame raise the late list twice, both
// times with the final value.
Engine::Routine ScreenManager::RaiseFrameLate(ScreenManager* self) {
    co_await Engine::WaitForEndOfFrame();
    // The value at that time: a second turn within the frame wins.
    ChangedFrameLate().Raise(self->_orientation);
}

}  // namespace Tavrix

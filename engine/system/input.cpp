/*
 * Keeps one process-wide record of input that the scripting calls write and the query calls read.
 * A press or release changes the held state at once and also sets a down or up flag, but only when
 * the held state really changes. EndFrame then clears what belongs to a single frame, so it must
 * run after the frame's last reader. No access is locked, so callers must not use it from several
 * threads at once.
 */
#include "engine/system/input.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/core/errors.h"

namespace Engine {

namespace {

// EndFrame clears typed, scroll and the down and up flags. Held buttons and keys, the mouse
// position, the composition and the device settings last until a call changes them.
struct InputState {
    std::string typed;
    std::vector<Touch> touches;
    bool multiTouch = true;
    bool mouseHeld[3] = {}, mouseDown[3] = {}, mouseUp[3] = {};
    Vector3 mousePosition;
    Vector2 scroll;
    InputDevice lastDevice = InputDevice::Keyboard;
    std::string gamepadBackLabel;
    std::unordered_set<int> keysHeld, keysDown, keysUp;
    std::string composition;
    bool imeActive = false;
    Vector2 compositionCursor;
};

// Built on first use, so it is ready even for a call made while other globals are being
// initialized.
InputState& S() {
    static InputState state;
    return state;
}

// Guards the three-element arrays; callers test it before they index.
bool ValidButton(int b) {
    return b >= 0 && b < 3;
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || static_cast<std::size_t>(index) >= t.size())
        throw ArgumentOutOfRangeException("index", "Index out of bounds.");
    return t[static_cast<std::size_t>(index)];
}

// A reference to the live list: SetTouches and EndFrame change what it shows, so copy it to keep a
// frame's touches.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
bool Input::multiTouchEnabled() {
    return S().multiTouch;
}
void Input::setMultiTouchEnabled(bool on) {
    S().multiTouch = on;
}
bool Input::touchSupported() {
    return true;
}

bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().mouseHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().mouseUp[b];
}
Vector3 Input::mousePosition() {
    return S().mousePosition;
}

bool Input::GetKey(KeyCode k) {
    return S().keysHeld.count(static_cast<int>(k)) > 0;
}
bool Input::GetKeyDown(KeyCode k) {
    return S().keysDown.count(static_cast<int>(k)) > 0;
}
bool Input::GetKeyUp(KeyCode k) {
    return S().keysUp.count(static_cast<int>(k)) > 0;
}
bool Input::anyKey() {
    const auto& s = S();
    return !s.keysHeld.empty() || s.mouseHeld[0] || s.mouseHeld[1] || s.mouseHeld[2];
}
bool Input::anyKeyDown() {
    const auto& s = S();
    return !s.keysDown.empty() || s.mouseDown[0] || s.mouseDown[1] || s.mouseDown[2];
}

Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}
void Input::ScrollMouse(Vector2 delta) {
    S().scroll += delta;
}

InputDevice Input::lastInputDevice() {
    return S().lastDevice;
}
void Input::SetLastInputDevice(InputDevice device) {
    S().lastDevice = device;
}
std::string Input::backKeyLabel() {
    const auto& s = S();
    if (s.lastDevice == InputDevice::Keyboard) return "Esc";
    return s.gamepadBackLabel.empty() ? "B" : s.gamepadBackLabel;
}
void Input::SetGamepadBackKeyLabel(std::string label) {
    S().gamepadBackLabel = std::move(label);
}
const std::string& Input::compositionString() {
    return S().composition;
}
bool Input::imeActive() {
    return S().imeActive;
}
void Input::setImeActive(bool on) {
    S().imeActive = on;
}
Vector2 Input::compositionCursorPos() {
    return S().compositionCursor;
}
void Input::setCompositionCursorPos(Vector2 position) {
    S().compositionCursor = position;
}
void Input::SetCompositionString(std::string utf8) {
    S().composition = std::move(utf8);
}

const std::string& Input::inputString() {
    return S().typed;
}
void Input::TypeText(std::string_view utf8) {
    S().typed += utf8;
}

void Input::SetTouches(std::vector<Touch> touches) {
    S().touches = std::move(touches);
}

void Input::PressMouseButton(int b) {
    if (!ValidButton(b)) return;
    auto& s = S();
    // A repeated press while the button is held raises no second down flag.
    if (!s.mouseHeld[b]) s.mouseDown[b] = true;
    s.mouseHeld[b] = true;
}

void Input::ReleaseMouseButton(int b) {
    if (!ValidButton(b)) return;
    auto& s = S();
    if (s.mouseHeld[b]) s.mouseUp[b] = true;
    s.mouseHeld[b] = false;
}

void Input::SetMousePosition(Vector2 p) {
    S().mousePosition = Vector3(p.x, p.y, 0);
}

void Input::PressKey(KeyCode k) {
    auto& s = S();
    // insert reports true only for a key not yet held, so key repeat does not count as a new
    // press.
    if (s.keysHeld.insert(static_cast<int>(k)).second) s.keysDown.insert(static_cast<int>(k));
}

void Input::ReleaseKey(KeyCode k) {
    auto& s = S();
    if (s.keysHeld.erase(static_cast<int>(k)) > 0) s.keysUp.insert(static_cast<int>(k));
}

// Leaves the key not held, so GetKey is false while GetKeyDown and GetKeyUp are true until
// EndFrame. If the key was already held, only the up flag is added.
void Input::TapKey(KeyCode k) {
    PressKey(k);
    ReleaseKey(k);
}

void Input::ResetForTests() {
    S() = InputState{};
}

void Input::EndFrame() {
    auto& s = S();
    for (int b = 0; b < 3; ++b) s.mouseDown[b] = s.mouseUp[b] = false;
    if (!s.keysDown.empty()) s.keysDown.clear();
    if (!s.keysUp.empty()) s.keysUp.clear();
    s.typed.clear();
    s.scroll = Vector2::zero();
    // Only touch work may follow this return; any other per-frame clearing belongs above it.
    if (s.touches.empty()) return;
    // Must come before the loop below, which overwrites the phase that marks a touch as finished.
    // Of two touches, Moved and Ended, one stays and becomes Stationary.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
}

}  // namespace Engine

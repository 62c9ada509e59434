/*
 * Holds the screen's figures in one static state, next to a counter that tells readers when to
 * look again. Setters write the state first and then move the counter on; nothing is locked, so
 * they must not overlap with other calls across threads.
 */
#include "engine/system/screen.h"

namespace Engine {

namespace {
struct ScreenState {
    int width = 720, height = 1280;
    float dpi = 320;
    float pixelsPerPoint = 1;
    Rect safeArea{0, 0, 720, 1280};
};
ScreenState& state() {
    static ScreenState s;
    return s;
}
std::uint64_t& generationRef() {
    static std::uint64_t g = 1;
    return g;
}
}  // namespace

int Screen::width() {
    return state().width;
}
int Screen::height() {
    return state().height;
}
float Screen::dpi() {
    return state().dpi;
}
Rect Screen::safeArea() {
    return state().safeArea;
}
float Screen::pixelsPerPoint() {
    return state().pixelsPerPoint;
}
void Screen::setPixelsPerPoint(float ratio) {
    // Written so that NaN, which fails the comparison, also becomes 0.1.
    ratio = ratio >= 0.1f ? ratio : 0.1f;
    if (ratio == state().pixelsPerPoint) return;
    state().pixelsPerPoint = ratio;
    ++generationRef();
}
std::uint64_t Screen::generation() {
    return generationRef();
}

void Screen::SetResolution(int width, int height) {
    ScreenState& s = state();
    s.width = width < 1 ? 1 : width;
    s.height = height < 1 ? 1 : height;
    // A safe area of its own must therefore be set after the size.
    s.safeArea = Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
    ++generationRef();
}

void Screen::setDpi(float dpi) {
    state().dpi = dpi;
    ++generationRef();
}
void Screen::setSafeArea(Rect area) {
    state().safeArea = area;
    ++generationRef();
}
void Screen::ResetForTests() {
    state() = ScreenState{};
    // Moves on instead of returning to 1, so a reader holding an older number notices the reset.
    ++generationRef();
}

}  // namespace Engine

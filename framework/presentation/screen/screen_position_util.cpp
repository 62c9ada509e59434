/*
 * Works out vertical positions for sliding rectangles, measured from the parent's pivot, and the
 * share of the screen's height that the safe area takes up.
 */
#include "framework/presentation/screen/screen_position_util.h"

#include "engine/system/screen.h"

namespace Tavrix {

namespace {

constexpr float kOffScreenMargin = 150;

float Height(const Engine::RectTransform* r) {
    return r->rect().height;
}

}  // namespace

// With a parent 1000 high, an object 200 high and both pivots at 0.5, the result is 500 + 100 +
// 150 = 750, or -750 for below.
float ScreenPositionUtil::GetOffScreenPosition(const Engine::RectTransform* obj,
                                               const Engine::RectTransform* parentObj, bool above) {
    const float h =
        Height(parentObj) * parentObj->pivot().y + Height(obj) * obj->pivot().y + kOffScreenMargin;
    return above ? h : -h;
}

// With the same sizes and coverage 0.75 the result is 750 - 500 - 100 = 150, which puts the
// object's top edge at 250, three quarters up the parent.
float ScreenPositionUtil::GetPositionFromCoverage(const Engine::RectTransform* obj,
                                                  const Engine::RectTransform* parentObj,
                                                  float coverage) {
    const float parentHeight = Height(parentObj);
    return parentHeight * coverage - parentHeight * parentObj->pivot().y -
           Height(obj) * obj->pivot().y;
}

float ScreenPositionUtil::GetSafeAreaFraction() {
    return Engine::Screen::safeArea().height / static_cast<float>(Engine::Screen::height());
}

}  // namespace Tavrix

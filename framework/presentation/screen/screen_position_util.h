#pragma once
// Where screens and cards slide in from and out to: y values of an anchored
// position in the parent's space, from the two rectangles' heights and pivots.

#include "engine/scene/rect_transform.h"

namespace Tavrix {

class ScreenPositionUtil {
  public:
    ScreenPositionUtil() = delete;

    // Just past the parent's top (above) or bottom edge, with 150 units to
    // spare so that shadows and outlines leave the screen too.
    static float GetOffScreenPosition(const Engine::RectTransform* obj,
                                      const Engine::RectTransform* parentObj, bool above);
    // The position whose pivot sits at this fraction (0 to 1) of the
    // parent's height, counted from its bottom.
    static float GetPositionFromCoverage(const Engine::RectTransform* obj,
                                         const Engine::RectTransform* parentObj, float coverage);
    // The safe area's height as a fraction of the screen's height.
    static float GetSafeAreaFraction();
};

}  // namespace Tavrix

#pragma once
// A canvas's graphics in draw order with the clip and group alpha that
// apply to each; drawing and hit testing both walk it.

#include <vector>

#include "engine/math/rect.h"

namespace Engine {
class Canvas;
class Graphic;
}  // namespace Engine

namespace Engine::UIDetail {

struct GraphicEntry {
    Graphic* graphic = nullptr;
    float alpha = 1;
    bool clipped = false;
    Rect clip;
};

// Also sets each graphic's depth.
void CollectGraphics(Canvas* root, std::vector<GraphicEntry>& out);

}  // namespace Engine::UIDetail

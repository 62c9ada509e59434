#pragma once
// The canvases' graphics in draw order, layer by layer (a root canvas, or a
// nested canvas that overrides sorting), with the clip (screen pixels) and
// group alpha that apply to each; drawing, hit tests and visibility notices
// all read it.

#include <vector>

#include "engine/math/rect.h"

namespace Engine {
class Canvas;
class Graphic;
class IScreenProjection;
class Transform;
}  // namespace Engine

namespace Engine::UIDetail {

struct GraphicEntry {
    Graphic* graphic = nullptr;
    float alpha = 1;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
    bool hidden = false;  // a mask that hides its own graphic: hit, not drawn
};

struct CanvasLayer {
    Canvas* canvas = nullptr;  // the root, or the nested canvas with its own sorting
    Canvas* root = nullptr;
    int sortingOrder = 0;
    bool overlay = true;  // drawn over every camera and world-space layer
    const IScreenProjection* projection = nullptr;  // null: world space is screen pixels
    std::vector<GraphicEntry> graphics;
};

// Every live root canvas's layers (or only the given root's), in draw order;
// sets each graphic's depth to its place in that order. The layers keep
// their storage between calls.
// A world-space root without a camera of its own is seen through `through` when given.
void CollectLayers(std::vector<CanvasLayer>& out, Canvas* onlyRoot = nullptr,
                   const IScreenProjection* through = nullptr);

// The clip of the masks above the transform (not its own) up to its layer's top
// (screen pixels); false when none clips it.
bool ClipAbove(const Transform* t, Rect& clip);

// The rect's corners on the screen (pixels) through its canvas's projection.
Rect ScreenBounds(const Transform* rect, const IScreenProjection* projection);

}  // namespace Engine::UIDetail

#pragma once
// A canvas drawn once into a texture, such as a snapshot of the menu taken
// before a deck box flies over it. The UI keeps the requests; whoever draws
// the frames (the render device) serves them before it draws the next one,
// and tells each request whether it was drawn. A request for a canvas that
// is gone by then is answered false.

#include <memory>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/object.h"
#include "engine/system/texture2d.h"
#include "engine/ui/canvas.h"

namespace Engine {

class CanvasCapture {
  public:
    CanvasCapture() = delete;

    struct Request {
        Ref<Canvas> canvas;  // the root canvas, drawn with its layers
        std::shared_ptr<Texture2D> target;
        Color clear;
        Delegate<void(bool)> done;
    };

    // The canvas as it shows on the screen, scaled to the texture's size;
    // the texture's pixels are replaced (and applied) when it is served.
    static void RequestOnce(Canvas* canvas, std::shared_ptr<Texture2D> target,
                            Color clear = Color(0, 0, 0, 0), Delegate<void(bool)> done = nullptr);
    static bool HasPending();
    // Hands the waiting requests over, in the order they were made.
    static std::vector<Request> TakePending();
};

}  // namespace Engine

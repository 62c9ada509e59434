#pragma once
// Drawing the world, not only canvases: a frame's draw list holds what each
// enabled camera sees, cameras in ascending depth, then the screen-space
// overlay canvases by sorting order. What a camera sees is its sprite
// renderers, its particle systems, the world-space canvases it shows (those
// whose camera it is, and those with no camera) and its screen-space
// camera canvases, drawn back to front: by sorting order first, then from
// the farthest. Vertices are screen pixels, as the render device wants.

#include <vector>

#include "engine/graphics/camera.h"
#include "engine/math/vector.h"
#include "engine/ui/draw_list.h"

namespace Engine {

class SceneRenderer {
  public:
    SceneRenderer() = delete;

    static void BuildDrawList(DrawList& out);
    // What one camera sees, appended.
    static void AppendCamera(const Camera& camera, DrawList& out);
    // The colour to clear the frame to: the first camera's background, else black.
    static Color ClearColor();
    // Enabled cameras on active objects, by depth (then the order they were enabled).
    static std::vector<Camera*> CamerasByDepth();
};

}  // namespace Engine

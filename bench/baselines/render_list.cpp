/*
 * Passes the list straight to the canvas's static build, adding no other work.
 */
#include "bench/baselines/render_list.h"

#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"

namespace ListBaselines {

void BuildDrawListAlone(Engine::DrawList& list) {
    Engine::Canvas::BuildDrawList(list);
}

}  // namespace ListBaselines

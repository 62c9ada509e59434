#pragma once
// The meshes of tiled and filled images, in the image's local space.

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/ui/draw_list.h"

namespace Engine::UIDetail {

// One quad with corners and uvs (lower left first, clockwise), as the
// graphics' quads are laid out.
void AddQuad(VertexHelper& vh, Rect r, Rect uv, Color c);

// The sprite's picture repeated at its own size over the rect (tile: its
// size in canvas units) from the lower left corner, the last row and column
// cut. With a border the corners keep their size, the edges repeat along
// their length and the centre (when filled) repeats both ways. Past a
// bounded number of tiles the picture is stretched instead.
void AddTiled(VertexHelper& vh, Rect rect, Rect uv, Vector2 tile, Vector4 border,
              Vector4 uvBorder, bool fillCenter, Color c);

enum class FillKind { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// The part of the rect a fill of `amount` (0..1) shows. Origins as in
// Image::Origin*; radial fills measure their angles with the rect squared
// up, so a quarter of a radial fill is a quarter of the rect's corners.
void AddFilled(VertexHelper& vh, Rect rect, Rect uv, Color c, FillKind kind, int origin,
               float amount, bool clockwise);

}  // namespace Engine::UIDetail

/*
 * Draws the filled share of the image as a fan of triangles around the centre of its rect. The
 * fan's rim runs along the rect's border from the top middle to where the fill ends, taking in
 * each corner passed. A full image goes to the base class, and an empty fill or rect draws
 * nothing.
 */
#include "game/flow/views/radial_fill_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/change_count.h"

namespace Charadix {

void RadialFillImage::setFillAmount(float amount) {
    Engine::SceneChanges::Assign(fillAmount_, std::clamp(amount, 0.0f, 1.0f));
}

void RadialFillImage::OnPopulateMesh(Engine::VertexHelper& vh) const {
    if (fillAmount_ >= 1) {
        Image::OnPopulateMesh(vh);
        return;
    }
    Engine::RectTransform* rt = rectTransform();
    if (!rt || fillAmount_ <= 0) return;
    const Engine::Rect r = rt->rect();
    const float hw = r.width / 2, hh = r.height / 2;
    if (hw <= 0 || hh <= 0) return;
    Engine::Sprite* s = activeSprite();
    const Engine::Rect uv = s ? s->uvRect() : Engine::Rect(0, 0, 1, 1);
    const Engine::Vector2 centre(r.xMin() + hw, r.yMin() + hh);
    const Engine::Color c = color();
    auto vertex = [&](Engine::Vector2 p) {
        // Texture coordinates follow the position in the rect, so the visible part of the sprite
        // stays in place as the fill grows.
        const float u = uv.xMin() + (p.x - r.xMin()) / r.width * uv.width;
        const float v = uv.yMin() + (p.y - r.yMin()) / r.height * uv.height;
        vh.AddVert(Engine::Vector3(p.x, p.y, 0), c, Engine::Vector2(u, v));
    };
    // Where a ray from the centre, turned `swept` degrees clockwise from
    // straight up, leaves the rect.
    constexpr float kDegrees = 3.14159265358979f / 180.0f;
    auto edge = [&](float swept) {
        const float theta = (90.0f - swept) * kDegrees;
        const float dx = std::cos(theta), dy = std::sin(theta);
        // A ray almost parallel to a pair of sides gets a huge distance instead of a division by
        // zero, so the other pair wins the minimum.
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Engine::Vector2(centre.x + dx * t, centre.y + dy * t);
    };
    const float sweep = fillAmount_ * 360.0f;
    // For a square this is 45, putting the corners at 45, 135, 225 and 315. A fill of 0.5 sweeps
    // 180 degrees, so the rim is the points at 0, 45, 135 and 180, which makes three triangles.
    const float corner = std::atan2(hh, hw) / kDegrees;
    // The corners in the order the sweep meets them: top right, bottom
    // right, bottom left, top left.
    const float corners[4] = {90 - corner, 90 + corner, 270 - corner, 270 + corner};
    std::vector<Engine::Vector2> rim{edge(0)};
    for (float at : corners)
        if (at < sweep) rim.push_back(edge(at));
    // The test above is strict, so a fill that ends exactly on a corner adds that point once,
    // here.
    rim.push_back(edge(sweep));
    // The helper may already hold vertices, so the indices count from here.
    const int first = vh.currentVertCount();
    vertex(centre);
    for (const Engine::Vector2& p : rim) vertex(p);
    for (int i = 1; i + 1 <= static_cast<int>(rim.size()); ++i)
        vh.AddTriangle(first, first + i, first + i + 1);
}

}  // namespace Charadix

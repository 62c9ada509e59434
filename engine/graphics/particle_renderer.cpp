/*
 * Turns live particles into screen-space quads that share one draw command. Each particle is
 * placed in the world, given four corners along the camera's right and up axes, and projected
 * through the camera snapshot passed in. Quads that are behind the camera or wholly outside the
 * viewport are left out before anything is written for them. The shared list of renderers is
 * joined by every constructor.
 */
#include "engine/graphics/particle_renderer.h"

#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"

namespace Engine {

std::vector<Ref<ParticleSystemRenderer>>& ParticleSystemRenderer::All() {
    static std::vector<Ref<ParticleSystemRenderer>> all;
    return all;
}

int ParticleSystemRenderer::AppendTo(DrawList& out, const ScreenProjector& camera) const {
    auto* system = sceneObject()->GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return 0;
    Rect uv(0, 0, 1, 1);
    std::shared_ptr<Texture2D> texture = texture_;
    // A sprite takes precedence over the set texture and narrows the uv range to its own part of
    // the picture.
    if (Sprite* s = sprite_.get()) {
        texture = s->texture();
        uv = s->uvRect();
    }
    // Positions in any space but World are taken as relative to this object and go through its
    // matrix.
    const bool local = system->main().simulationSpace != ParticleSystemSimulationSpace::World;
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    const Rect& view = camera.pixels;
    DrawCommand cmd;
    cmd.source = this;
    cmd.texture = texture;
    cmd.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    cmd.canvasSortingOrder = sortingOrder_;
    // Reserves for the case that every particle shows; skipped ones just leave room unused.
    out.vertices.reserve(out.vertices.size() + system->particles().size() * 4);
    out.indices.reserve(out.indices.size() + system->particles().size() * 6);
    int drawn = 0;
    for (const Particle& p : system->particles()) {
        Vector3 at = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        Vector3 centre = camera.Project(at);
        // A cheap early test on the centre, before size and corners are worked out.
        if (centre.z <= 0) continue;
        float size = system->SizeOf(p);
        // Half the quad's sides, in the world, facing the camera: turned by
        // the rotation, the height narrowed as the particle flips over.
        float halfW = size * 0.5f * aspect_, halfH = size * 0.5f * std::fabs(std::cos(p.flip));
        float c = std::cos(p.rotation), s = std::sin(p.rotation);
        // Both axes turn together by the rotation, so they stay at right angles. At a flip of 60
        // degrees the cosine is 0.5 and the quad is half as high; at 90 degrees it is seen
        // edge-on.
        Vector3 across = (camera.right * c + camera.up * s) * halfW;
        Vector3 along = (camera.up * c - camera.right * s) * halfH;
        Vector3 corners[4] = {at - across - along, at - across + along, at + across + along,
                              at + across - along};
        Vector3 screen[4];
        // Starts the bounds inside out so that the first corner replaces all four.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        bool behind = false;
        for (int i = 0; i < 4; ++i) {
            screen[i] = camera.Project(corners[i]);
            behind = behind || screen[i].z <= 0;
            x0 = std::min(x0, screen[i].x), x1 = std::max(x1, screen[i].x);
            y0 = std::min(y0, screen[i].y), y1 = std::max(y1, screen[i].y);
        }
        // One corner at or behind the camera drops the whole quad, because its projected position
        // would be mirrored or meaningless. A quad that merely touches the viewport's edge is
        // dropped too.
        if (behind || x1 <= view.xMin() || x0 >= view.xMax() || y1 <= view.yMin() || y0 >= view.yMax())
            continue;
        Color color = system->ColorOf(p);
        // Indices count from the start of the shared vertex list, which may already hold other
        // renderers' quads.
        auto base = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.push_back({Vector3(screen[0].x, screen[0].y, 0), color, Vector2(uv.xMin(), uv.yMin())});
        out.vertices.push_back({Vector3(screen[1].x, screen[1].y, 0), color, Vector2(uv.xMin(), uv.yMax())});
        out.vertices.push_back({Vector3(screen[2].x, screen[2].y, 0), color, Vector2(uv.xMax(), uv.yMax())});
        out.vertices.push_back({Vector3(screen[3].x, screen[3].y, 0), color, Vector2(uv.xMax(), uv.yMin())});
        // Two triangles along the diagonal from corner 0 to corner 2.
        for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) out.indices.push_back(base + i);
        ++drawn;
    }
    // Counts what was really appended: three visible particles give 18. With none visible no
    // command is added.
    cmd.indexCount = static_cast<std::uint32_t>(out.indices.size()) - cmd.firstIndex;
    if (cmd.indexCount > 0) out.commands.push_back(std::move(cmd));
    return drawn;
}

}  // namespace Engine

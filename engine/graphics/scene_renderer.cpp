/*
 * Builds a frame's draw list by painter's order: whatever is appended later lies on top.
 * BuildDrawList empties the list and calls AppendCamera for the cameras from CamerasByDepth, then
 * adds the overlay canvases. AppendCamera gathers sprites, particle systems and canvases into one
 * list of Items, sorts it and lets the winners append themselves. ClearColor uses the same camera
 * order, so the background comes from the camera drawn first.
 */
#include "engine/graphics/scene_renderer.h"

#include <algorithm>

#include "engine/graphics/renderers.h"
#include "engine/graphics/particle_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace Engine {

namespace {

// One thing to draw with its sort keys. Exactly one of the three pointers is set, and the drawing
// loop tells the kind by which one it is.
struct Item {
    int order;
    float distance;
    std::size_t seq;
    const SpriteRenderer* sprite = nullptr;
    const ParticleSystemRenderer* particles = nullptr;
    Canvas* canvas = nullptr;
};

bool Shows(const Renderer* r) {
    return r && r->enabled() && r->sceneObject()->activeInHierarchy();
}

// Removes dead references from the registry itself, not from a copy, then collects the shown ones
// as raw pointers. These own nothing, so they are good only while the objects live.
template <class T>
void Live(std::vector<Ref<T>>& all, std::vector<T*>& out) {
    std::erase_if(all, [](const Ref<T>& r) { return !r; });
    for (const Ref<T>& r : all)
        if (Shows(r.get())) out.push_back(r.get());
}

}  // namespace

std::vector<Camera*> SceneRenderer::CamerasByDepth() {
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // Stable, so cameras of equal depth keep their order in allCameras.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

Color SceneRenderer::ClearColor() {
    std::vector<Camera*> cameras = CamerasByDepth();
    return cameras.empty() ? Color(0, 0, 0, 1) : cameras.front()->backgroundColor();
}

void SceneRenderer::AppendCamera(const Camera& camera, DrawList& out) {
    const ScreenProjector projector = camera.Projector();
    // The buffers keep their capacity between calls, hence the clearing below. An AppendTo that
    // called AppendCamera on the same thread would clear the list being walked.
    thread_local std::vector<Item> items;
    thread_local std::vector<SpriteRenderer*> sprites;
    thread_local std::vector<ParticleSystemRenderer*> systems;
    items.clear();
    sprites.clear();
    systems.clear();
    Live(SpriteRenderer::All(), sprites);
    Live(ParticleSystemRenderer::All(), systems);
    // Numbers run on through sprites, particle systems and canvases, so a full tie is drawn in
    // that order.
    std::size_t seq = 0;
    auto depthOf = [&](const Transform* t) { return projector.Project(t->position()).z; };
    for (SpriteRenderer* s : sprites)
        items.push_back(Item{s->sortingOrder(), depthOf(s->transform()), seq++, s, nullptr, nullptr});
    for (ParticleSystemRenderer* p : systems)
        items.push_back(Item{p->sortingOrder(), depthOf(p->transform()), seq++, nullptr, p, nullptr});
    for (Canvas* c : Canvas::RootCanvases()) {
        Behaviour* own = c->worldCamera();
        bool mine = own == &camera;
        // A world-space canvas without a projection is added for any camera. A screen-space one
        // needs this very camera and takes its plane distance as depth.
        if (c->renderMode() == RenderMode::WorldSpace && (mine || !c->projection()))
            items.push_back(Item{c->sortingOrder(), depthOf(c->transform()), seq++, nullptr, nullptr, c});
        else if (c->renderMode() == RenderMode::ScreenSpaceCamera && mine && c->projection())
            items.push_back(Item{c->sortingOrder(), c->planeDistance(), seq++, nullptr, nullptr, c});
    }
    // Order outranks distance: (order 0, distance 4), (order 1, distance 50) and (order 0,
    // distance 10) are drawn as 10, 4, 50.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.seq < b.seq;
    });
    for (const Item& item : items) {
        if (item.sprite)
            item.sprite->AppendTo(out, projector);
        else if (item.particles)
            item.particles->AppendTo(out, projector);
        else if (item.canvas && (item.distance > 0 || item.canvas->renderMode() != RenderMode::WorldSpace))
            Canvas::AppendDrawList(item.canvas, out, &camera);
    }
}

void SceneRenderer::BuildDrawList(DrawList& out) {
    out.Clear();
    for (Camera* camera : CamerasByDepth()) AppendCamera(*camera, out);
    // Runs after all cameras, so these canvases cover the world. World-space ones are skipped
    // because AppendCamera has dealt with them.
    for (Canvas* c : Canvas::RootCanvases())
        if (c->renderMode() == RenderMode::ScreenSpaceOverlay || !c->projection()) {
            // Overlays, and camera canvases without a live camera, which show as overlays.
            if (c->renderMode() == RenderMode::WorldSpace) continue;
            Canvas::AppendDrawList(c, out);
        }
}

}  // namespace Engine

/*
 * Rounds positions to a pixel grid and measures hierarchies of rectangles. The hierarchy snaps
 * walk from parent to child, carrying along the shift that moving the parents caused, so that
 * rounding errors do not add up with depth. The bounds methods take one object's rectangle in the
 * wanted space and grow it by the children's, level by level. Apart from the sprite overload and
 * the checked entry to GetHierarchyBounds, they expect a transform that is not null.
 */
#include "framework/presentation/screen/pixel_tools_2d.h"

#include "engine/core/errors.h"
#include "engine/math/mathf.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace Tavrix {

namespace {

using Engine::Vector3;

// Goes to pixels and back: at 100 pixels per unit, 0.123 becomes 12.3, then 12, then 0.12. ppu
// must not be 0.
Vector3 Snap(Vector3 p, float ppu) {
    const float inverse = 1 / ppu;
    return Vector3(Engine::Mathf::Round(p.x * ppu), Engine::Mathf::Round(p.y * ppu),
                   Engine::Mathf::Round(p.z * ppu)) *
           inverse;
}

// delta is what must be added to the node's current position to get the one it had before any
// ancestor moved.
void SnapHierarchy(Engine::Transform* node, Vector3 delta, float ppu) {
    const Vector3 p = node->position();
    const Vector3 snapped = Snap(p + delta, ppu);
    node->setPosition(snapped);
    // Moving a node drags its children along, so they get the opposite shift. A parent snapped
    // from 0.123 to 0.12 takes a child from 0.456 to 0.453; the delta of 0.003 restores 0.456,
    // which then snaps to 0.46 instead of 0.45.
    const Vector3 childDelta = delta + (p - snapped);
    for (Engine::Transform* child : node->children()) SnapHierarchy(child, childDelta, ppu);
}

// Same walk on a grid of whole units. z is kept, so it needs no correction.
void SnapHierarchyUI(Engine::Transform* node, Vector3 delta) {
    const Vector3 p = node->position();
    const Vector3 snapped(Engine::Mathf::Round(p.x + delta.x), Engine::Mathf::Round(p.y + delta.y),
                          p.z);
    node->setPosition(snapped);
    const Vector3 childDelta(delta.x + p.x - snapped.x, delta.y + p.y - snapped.y, 0);
    for (Engine::Transform* child : node->children()) {
        if (Engine::ComponentCast<Engine::RectTransform>(child)) {
            SnapHierarchyUI(child, childDelta);
        } else {
            // A child without a rectangle is only put back where it was, unrounded, and its own
            // children follow it.
            const Vector3 c = child->position();
            child->setPosition(Vector3(c.x + childDelta.x, c.y + childDelta.y, c.z));
        }
    }
}

// Without a RectTransform the rectangle is empty at the local origin, so such an object adds just
// its own position to the bounds.
Engine::Rect RectOf(const Engine::Transform* t) {
    if (auto* r = Engine::ComponentCast<const Engine::RectTransform>(t)) return r->rect();
    return Engine::Rect::zero();
}

// Looks at the object's own flag, not at its ancestors'.
bool Counts(const Engine::Transform* t, bool withInactive) {
    return withInactive || t->sceneObject()->activeSelf();
}

}  // namespace

void PixelTools2D::MakePixelPerfect(const Engine::SpriteRenderer* renderer) {
    if (!renderer || !renderer->sprite()) return;
    MakePixelPerfect(renderer->transform(), renderer->sprite()->pixelsPerUnit());
}

// Works on the world position, unlike MakePixelPerfectUI, which rounds the local one.
void PixelTools2D::MakePixelPerfect(Engine::Transform* transform, float pixelsPerUnit) {
    transform->setPosition(Snap(transform->position(), pixelsPerUnit));
    transform->setLocalScale(Vector3::one());
}

void PixelTools2D::MakePixelPerfectHierarchy(Engine::Transform* transform, float pixelsPerUnit) {
    SnapHierarchy(transform, Vector3::zero(), pixelsPerUnit);
}

void PixelTools2D::MakePixelPerfectUI(Engine::Transform* transform) {
    const Vector3 p = transform->localPosition();
    transform->setLocalPosition(Vector3(Engine::Mathf::Round(p.x), Engine::Mathf::Round(p.y), p.z));
}

void PixelTools2D::MakePixelPerfectHierarchyUI(Engine::Transform* transform) {
    SnapHierarchyUI(transform, Vector3::zero());
}

Engine::Bounds PixelTools2D::GetRelativeBounds(const Engine::Transform* transform,
                                               const Engine::Transform* relativeTo) {
    const Engine::Rect r = RectOf(transform);
    // In its own space the rectangle can be used as it is, without a trip through world space.
    if (transform == relativeTo) {
        const Engine::Vector2 c = r.center();
        return Engine::Bounds(Vector3(c.x, c.y, 0), Vector3(r.width, r.height, 0));
    }
    const Vector3 corners[4] = {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
                                Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
    Engine::Bounds out;
    for (int i = 0; i < 4; ++i) {
        // All four corners are converted, since under rotation two opposite ones would not span
        // the box. The result is the axis-aligned box around the turned rectangle.
        Vector3 p = transform->TransformPoint(corners[i]);
        if (relativeTo) p = relativeTo->InverseTransformPoint(p);
        // The first corner starts the box; growing a default one could pull in a point that is not
        // part of the rectangle.
        if (i == 0)
            out = Engine::Bounds(p, Vector3::zero());
        else
            out.Encapsulate(p);
    }
    return out;
}

Engine::Bounds PixelTools2D::GetHierarchyBounds(const Engine::Transform* transform, int deepLimit,
                                                bool withInactive) {
    return GetHierarchyBounds(transform, nullptr, deepLimit, withInactive);
}

Engine::Bounds PixelTools2D::GetHierarchyBounds(const Engine::Transform* transform,
                                                const Engine::Transform* relativeTo, int deepLimit,
                                                bool withInactive) {
    if (!transform) throw Engine::ArgumentNullException("transform");
    // An inactive root gives an empty box at the origin, even if it has active children.
    if (!Counts(transform, withInactive)) return Engine::Bounds(Vector3::zero(), Vector3::zero());
    Engine::Bounds bounds = GetRelativeBounds(transform, relativeTo);
    EncapsulateChildBounds(bounds, transform, relativeTo, deepLimit, withInactive);
    return bounds;
}

void PixelTools2D::EncapsulateChildBounds(Engine::Bounds& bounds,
                                          const Engine::Transform* transform,
                                          const Engine::Transform* relativeTo, bool withInactive) {
    EncapsulateChildBounds(bounds, transform, relativeTo, -1, withInactive);
}

// Only adds to bounds, so the caller must have put a starting box there; the transform's own
// rectangle is not added.
void PixelTools2D::EncapsulateChildBounds(Engine::Bounds& bounds,
                                          const Engine::Transform* transform,
                                          const Engine::Transform* relativeTo, int deepLimit,
                                          bool withInactive) {
    if (deepLimit == 0) return;
    for (const Engine::Transform* child : transform->children()) {
        // Skips the whole branch below an inactive child.
        if (!Counts(child, withInactive)) continue;
        bounds.Encapsulate(GetRelativeBounds(child, relativeTo));
        // A limit of 2 reaches children with 2, grandchildren with 1, and stops at 0. Negative
        // limits are passed on as -1 and never count down to 0.
        EncapsulateChildBounds(bounds, child, relativeTo, deepLimit < 0 ? -1 : deepLimit - 1,
                               withInactive);
    }
}

}  // namespace Tavrix

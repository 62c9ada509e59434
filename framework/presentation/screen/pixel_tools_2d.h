#pragma once
// Snapping scene and UI objects to whole pixels, and the bounds of UI
// hierarchies. Every rounding goes to the nearest whole number with halves
// to the even neighbour, as the platform's own rounding does.

#include "engine/graphics/renderers.h"
#include "engine/math/bounds.h"
#include "engine/scene/transform.h"

namespace Tavrix {

class PixelTools2D {
  public:
    PixelTools2D() = delete;

    // With the sprite's own pixels per unit; nothing without a sprite.
    static void MakePixelPerfect(const Engine::SpriteRenderer* renderer);
    // Snaps the world position and resets the local scale to 1.
    static void MakePixelPerfect(Engine::Transform* transform, float pixelsPerUnit);
    // Snaps every object of the hierarchy to the grid at the world position
    // it had before the call; scales are left alone.
    static void MakePixelPerfectHierarchy(Engine::Transform* transform, float pixelsPerUnit);
    // The local x and y to whole units.
    static void MakePixelPerfectUI(Engine::Transform* transform);
    // The hierarchy's world x and y to whole units, each object at its own
    // place from before the call; descends through rectangles only.
    static void MakePixelPerfectHierarchyUI(Engine::Transform* transform);

    // deepLimit: below 0 every level, 0 the object alone, n that many
    // levels below it. ArgumentNullException naming "transform" without one.
    static Engine::Bounds GetHierarchyBounds(const Engine::Transform* transform, int deepLimit,
                                             bool withInactive);
    static Engine::Bounds GetHierarchyBounds(const Engine::Transform* transform,
                                             const Engine::Transform* relativeTo, int deepLimit,
                                             bool withInactive);
    // The rectangle in relativeTo's space (world space without one).
    static Engine::Bounds GetRelativeBounds(const Engine::Transform* transform,
                                            const Engine::Transform* relativeTo);
    static void EncapsulateChildBounds(Engine::Bounds& bounds, const Engine::Transform* transform,
                                       const Engine::Transform* relativeTo, bool withInactive);
    static void EncapsulateChildBounds(Engine::Bounds& bounds, const Engine::Transform* transform,
                                       const Engine::Transform* relativeTo, int deepLimit,
                                       bool withInactive);
};

}  // namespace Tavrix

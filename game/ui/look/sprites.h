#pragma once
// Shape textures by shape and scale, drawn once and shared, and the
// component that keeps an image's shape drawn at its canvas's scale: when
// the window moves to a screen with twice the pixels (or the canvas scaler
// picks another factor) the image gets a texture drawn at the new scale
// before the next picture, so its edges stay crisp.

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/graphic.h"
#include "game/ui/look/shapes.h"

namespace Charadix::Look {

class ShapeTextures {
  public:
    // The shape drawn at the scale, drawn now or found from before. Scales
    // closer than a thousandth share a texture.
    static DrawnShape Get(const Shape& shape, float pixelsPerUnit);
    // How many shapes have been drawn (cache misses) and how many are kept.
    static std::uint64_t drawCount();
    static std::size_t size();
    // At most this many textures are kept; the least recently asked for go
    // first (a sprite still using one keeps it alive).
    static constexpr std::size_t capacity = 256;
    static void Clear();
};

// A new sprite of a drawn shape, sized so that on a canvas of that
// reference pixels per unit the shape shows at its size in units (a sliced
// shape's corners at its radius). The caller owns it: Object::Destroy ends it.
Engine::Sprite* MakeSprite(const DrawnShape& drawn, float referencePixelsPerUnit = 100);

// On an object with an Image: draws the shape for it once it is active, at
// its canvas's scale, and again whenever the canvas's scale factor has
// changed by the time the canvases are drawn. Until it is first active the
// image has no sprite.
// Sliced shapes make the image sliced; the image's colour tints the shape.
class ShapeImage : public Engine::Behaviour {
  public:
    void SetShape(const Shape& shape);
    const Shape& shape() const noexcept { return shape_; }
    // The scale the current sprite was drawn at (0 before the first).
    float drawnPixelsPerUnit() const noexcept { return drawnScale_; }
    Engine::Image* image() const;
    // Draws the shape again when the canvas's scale differs from the drawn one.
    void Refresh();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Release();

    Shape shape_;
    bool hasShape_ = false;
    Engine::NotCloned<Engine::Ref<Engine::Sprite>> sprite_;
    Engine::NotCloned<float> drawnScale_;
    Engine::NotCloned<bool> listening_;
};

}  // namespace Charadix::Look

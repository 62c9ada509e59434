#pragma once
// A part of a texture, placed by its pivot, with a border for nine-slicing
// (left, bottom, right, top, in texture pixels). Made at run time; UI
// images and the world's sprite renderers both draw it.

#include <memory>

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/system/texture2d.h"

namespace Engine {

enum class SpriteMeshType { FullRect = 0, Tight = 1 };

class Sprite : public Object {
  public:
    // The rect is in texture pixels, the pivot a fraction of it. An
    // engine-owned asset: Object::Destroy ends it.
    static Sprite* Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                          float pixelsPerUnit = 100, unsigned extrude = 0,
                          SpriteMeshType meshType = SpriteMeshType::Tight,
                          Vector4 border = Vector4::zero());

    const std::shared_ptr<Texture2D>& texture() const noexcept { return texture_; }
    Rect rect() const noexcept { return rect_; }
    Rect textureRect() const noexcept { return rect_; }
    // In pixels from the rect's lower left corner.
    Vector2 pivot() const { return Vector2::Scale(pivot_, rect_.size()); }
    float pixelsPerUnit() const noexcept { return pixelsPerUnit_; }
    SpriteMeshType meshType() const noexcept { return meshType_; }
    Vector4 border() const noexcept { return border_; }
    // The rect as a fraction of the texture.
    Rect uvRect() const;

  private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100;
    SpriteMeshType meshType_ = SpriteMeshType::Tight;
    Vector4 border_;
};

}  // namespace Engine

/*
 * Builds sprites as engine-owned assets and converts their pixel rect to texture fractions.
 */
#include "engine/scene/sprite.h"

#include "engine/scene/scriptable_object.h"

namespace Engine {

Sprite* Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                       float pixelsPerUnit, unsigned, SpriteMeshType meshType, Vector4 border) {
    Sprite* s = CreateAsset<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Zero, negative and NaN values fall back to 100.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->meshType_ = meshType;
    s->border_ = border;
    return s;
}

Rect Sprite::uvRect() const {
    // Without a texture the full 0 to 1 range is returned; otherwise an x of 64 on a 256-wide
    // texture gives 0.25.
    if (!texture_) return Rect(0, 0, 1, 1);
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return Rect(rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h);
}

}  // namespace Engine

/*
 * Puts a texture on each side image and fits the image's width to it, treating the two sides
 * independently.
 */
#include "game/menu/controller/ui_side_borders.h"

#include "engine/scene/rect_transform.h"
#include "framework/presentation/images/advanced_texture.h"

namespace Charadix {

namespace {
void Show(Engine::Image* image, const std::shared_ptr<Tavrix::AdvancedTexture>& texture) {
    // A missing image or texture leaves that side as it was.
    if (!image || !texture) return;
    texture->AttachTo(image, false);
    auto* rect = Engine::ComponentCast<Engine::RectTransform>(image->transform());
    const auto& pixels = texture->activeTexture2D();
    // Only the width changes: a 128-pixel-wide texture sets 128 and keeps the height.
    if (rect && pixels) rect->setSizeDelta(Engine::Vector2(float(pixels->width()), rect->sizeDelta().y));
}
}  // namespace

void UISideBorders::SetBorders(const std::shared_ptr<Tavrix::AdvancedTexture>& left,
                               const std::shared_ptr<Tavrix::AdvancedTexture>& right) {
    Show(leftBorder.get(), left);
    Show(rightBorder.get(), right);
}

}  // namespace Charadix

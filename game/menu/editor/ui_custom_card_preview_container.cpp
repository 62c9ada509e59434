/*
 * Holds one row and walks its anchored position to zero, one step each frame. SetPreview links
 * slot and row in both directions and Free undoes both ends. Update needs the row and its cached
 * RectTransform together and does nothing while either is null.
 */
#include "game/menu/editor/ui_custom_card_preview_container.h"

#include "engine/scene/scene_object.h"
#include "engine/system/time.h"
#include "game/menu/editor/ui_custom_card_preview.h"

namespace Charadix {

void UICustomCardPreviewContainer::Awake() {
    rectTransform_ = Engine::ComponentCast<Engine::RectTransform>(transform());
}

Engine::RectTransform* UICustomCardPreviewContainer::rectTransform() const {
    if (Engine::RectTransform* r = rectTransform_.value().get()) return r;
    return Engine::ComponentCast<Engine::RectTransform>(transform());
}

void UICustomCardPreviewContainer::SetPreview(UICustomCardPreview* preview, bool changeParent) {
    child_ = preview;
    childRectTransform_ = preview ? preview->rectTransform() : nullptr;
    if (!preview) return;
    preview->setContainer(this);
    if (changeParent) preview->transform()->SetParent(transform(), false);
}

void UICustomCardPreviewContainer::Free() {
    if (UICustomCardPreview* row = child_.get()) row->setContainer(nullptr);
    child_ = nullptr;
    childRectTransform_ = nullptr;
}

void UICustomCardPreviewContainer::Update() {
    Engine::RectTransform* row = childRectTransform_.value().get();
    if (!row || !child_) return;
    const Engine::Vector2 at = row->anchoredPosition();
    if (at.sqrMagnitude() < 1e-10f) return;
    const float distance = at.magnitude();
    const Engine::Vector2 toward = distance > 1e-5f ? at * (-1.0f / distance) : Engine::Vector2::zero();
    const Engine::Vector2 step = toward * (moveSpeed * Engine::Time::deltaTime());
    // A step longer than the way left would carry the row past the centre and back again: at speed
    // 200 a 0.02 s frame steps 4 units, so a row 3 units away is put at zero instead.
    if (step.magnitude() > distance)
        row->setAnchoredPosition(Engine::Vector2::zero());
    else
        row->setAnchoredPosition(at + step);
}

void UICustomCardPreviewContainer::RemapReferences(const Engine::CloneMap& map) {
    child_ = map.Remap(child_);
}

}  // namespace Charadix

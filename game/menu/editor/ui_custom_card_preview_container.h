#pragma once
// One slot of the custom-deck editor's word list. A slot holds one row
// (UICustomCardPreview) and glides it home: every frame a row that is not
// at the slot's centre moves towards it at moveSpeed units per second, so a
// row that was dragged, or handed over from another slot, slides into place.

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"

namespace Charadix {

class UICustomCardPreview;

class UICustomCardPreviewContainer : public Engine::Behaviour {
  public:
    // Units per second a row glides home at.
    float moveSpeed = 200;

    UICustomCardPreview* child() const noexcept { return child_.get(); }
    Engine::RectTransform* rectTransform() const;

    // Takes the row (the row takes this slot); with changeParent the row
    // moves under the slot, its local placement kept as it was.
    void SetPreview(UICustomCardPreview* preview, bool changeParent);
    // Lets the row go: it forgets its slot.
    void Free();

  protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Engine::Ref<UICustomCardPreview> child_;
    Engine::NotCloned<Engine::Ref<Engine::RectTransform>> rectTransform_;
    Engine::NotCloned<Engine::Ref<Engine::RectTransform>> childRectTransform_;
};

}  // namespace Charadix

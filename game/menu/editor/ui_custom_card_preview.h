#pragma once
// One row of the custom-deck editor's word list: a word the player wrote.
// A row swiped to the left is erased: the erase line grows under the
// pointer from the word's right edge, and once it covers eraseThreshold of
// the word the word turns the erase colour and letting go erases it. A row
// of a deck that plays its cards in order can be held (timeWaitToDrag
// seconds) and then dragged to another place. Any other movement scrolls
// the list: the row hands its pointer events on to the rows' parent.
//
// Pointer distances are in reference units (the screen 1280 high).

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/graphics/camera.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/content/decks/custom_deck_data.h"

namespace Charadix {

class UICustomCardPreviewContainer;

class UICustomCardPreview : public Engine::Behaviour,
                            public Engine::IPointerDownHandler,
                            public Engine::IPointerUpHandler,
                            public Engine::IPointerExitHandler,
                            public Engine::IBeginDragHandler,
                            public Engine::IDragHandler,
                            public Engine::IEndDragHandler {
  public:
    enum class DragState { Unset = 0, Erase = 1, Scroll = 2, Drag = 3 };

    // Each given the row.
    Engine::NotCloned<Engine::CallbackList<UICustomCardPreview*>> onErase;
    Engine::NotCloned<Engine::CallbackList<UICustomCardPreview*>> onDrag;
    Engine::NotCloned<Engine::CallbackList<UICustomCardPreview*>> onDragStarted;
    Engine::NotCloned<Engine::CallbackList<UICustomCardPreview*>> onDragEnded;

    // --- set by the prefab ---
    Engine::Ref<Engine::Text> text;
    // Drawn over the word while it is being erased; grows from its right end.
    Engine::Ref<Engine::Image> eraseLine;
    // The share of the word the line must cover for a release to erase it.
    float eraseThreshold = 0.5f;
    float timeWaitToDrag = 0.5f;
    Engine::Ref<Engine::Camera> uiCamera;
    // The look's focus ring around the row, on while the keys' focus is on it.
    Engine::Ref<Engine::Graphic> focusRing;

    void Init(const CustomCard& card, Engine::Color normalColor, Engine::Color eraseColor,
              bool allowDragging);

    const CustomCard& customCard() const noexcept { return customCard_; }
    UICustomCardPreviewContainer* container() const noexcept { return container_.value().get(); }
    void setContainer(UICustomCardPreviewContainer* slot) { container_ = slot; }
    Engine::RectTransform* rectTransform() const;
    DragState dragState() const noexcept { return dragState_; }
    float eraseProgress() const noexcept { return eraseProgress_; }
    bool allowDragging() const noexcept { return allowDragging_; }
    bool isDragStarted() const noexcept { return isDragStarted_; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

  protected:
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    // After timeWaitToDrag seconds of holding, a row that may move starts its drag.
    void CheckHold();
    void DrawEraseLine(const Engine::PointerEventData& eventData);
    void FinishGesture();
    void SetWordColor(Engine::Color color);
    // The row's parent: where the list's scroll view hears what the row passes on.
    Engine::SceneObject* Parent() const;

    Engine::NotCloned<CustomCard> customCard_;
    Engine::NotCloned<Engine::Ref<UICustomCardPreviewContainer>> container_;
    Engine::NotCloned<DragState> dragState_ = DragState::Unset;
    Engine::NotCloned<float> eraseProgress_ = 0;
    Engine::NotCloned<Engine::Color> normalColor_;
    Engine::NotCloned<Engine::Color> eraseColor_;
    Engine::NotCloned<bool> allowDragging_ = false;
    Engine::NotCloned<float> dragStartTime_ = 0;
    Engine::NotCloned<bool> isDragStarted_ = false;
};

}  // namespace Charadix

#pragma once
// The custom-deck editor's input card: it rests low on the screen and the
// player pulls it up to write one word, then lets it go (or presses
// Return) and the word goes in as the card comes to rest. Two cards take
// turns (each the other's sibling): while one holds typed text the other
// waits behind it, so pulling the waiting one up pushes the first word in.
// The hint texts fade with the card's place: "pull out" while it rests,
// "pull in" while it is open.
//
// S is the resting Y (the slide-in tween's end), E the open Y above it.
// Drags are in reference units (the screen 1280 high). On a desktop a
// click on the resting card, or Return, opens it as a pull would.

#include <string>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/presentation/tweens/ui_tweens.h"

namespace Charadix {

class UINewCustomCard : public Engine::Behaviour,
                        public Engine::IPointerClickHandler,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler {
  public:
    Engine::NotCloned<Engine::CallbackList<const std::string&>> onTextSubmit;

    // --- set by the prefab ---
    float endYPosition = 0;
    float minDragToChangeState = 80;
    float correctionSpeed = 2400;
    float maxAlpha = 1;
    // Slides the card in from below to its resting place.
    Engine::Ref<Tavrix::TweenAnchoredPosition> tweenAnchoredPosition;
    Engine::Ref<Engine::Text> pullOutTextTween;
    Engine::Ref<Engine::Text> pullInTextTween;
    Engine::Ref<Engine::InputField> inputField;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Text> cardText;
    Engine::Ref<UINewCustomCard> sibling;

    void Show();
    void Hide();
    void SetColors(Engine::Color backgroundColor, Engine::Color normalWordColor,
                   Engine::Color messagesColor);
    // An open card hands in its text; both cards go.
    void OnEndEdit();
    // The input's text changed (while open, text brings the sibling out).
    void OnTextChanged(const std::string& text);

    bool isShown() const noexcept { return isShown_; }
    bool isPositionCorrection() const noexcept { return isPositionCorrection_; }
    float startYPosition() const noexcept { return startYPosition_; }
    float fullDragProgress() const noexcept { return fullDragProgress_; }
    float totalDrag() const noexcept { return totalDrag_; }
    float targetY() const noexcept { return targetY_; }
    std::string text() const;
    Engine::RectTransform* rectTransform() const;

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void OnHideComplete();
    void OnReturnKey(const std::string& text);
    void OnInputEndEdit(const std::string& text);
    // Where a drag, a click or Return that let go of the card sends it.
    void Release(float drag);
    void Open();
    void MoveTo(float target);
    void SetY(float y);
    void SetHints(float pullOut, float pullIn);
    void SetInteractable(bool on);
    void ClearInput();
    void Submit();
    bool siblingMoving() const;

    Engine::NotCloned<bool> isPositionCorrection_ = false;
    Engine::NotCloned<float> totalDrag_ = 0;
    Engine::NotCloned<float> startYPosition_ = 0;
    Engine::NotCloned<float> fullDragProgress_ = 0;
    Engine::NotCloned<bool> isShown_ = false;
    Engine::NotCloned<float> direction_ = 1;
    Engine::NotCloned<float> targetY_ = 0;
    // What was typed last, kept when Escape gives the edit up: Escape also
    // closes the editor, and the word goes in with it.
    Engine::NotCloned<std::string> typed_;
};

}  // namespace Charadix

/*
 * Moves the input card between its resting and open heights and hands its word to onTextSubmit.
 * isShown_ tells which end the card belongs to, and isPositionCorrection_ that it is still on its
 * way there. A drag places the card directly; letting go calls Release, which picks an end through
 * MoveTo, and Update then carries the card there. The word is submitted on arrival at rest, not
 * when the player lets go. Each card also shows, hides and submits its sibling, so the order in
 * which these flags and the text are cleared matters throughout.
 */
#include "game/menu/editor/ui_new_custom_card.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/system/time.h"

namespace Charadix {

using Engine::KeyCode;

Engine::RectTransform* UINewCustomCard::rectTransform() const {
    return Engine::ComponentCast<Engine::RectTransform>(transform());
}

std::string UINewCustomCard::text() const {
    Engine::InputField* field = inputField.get();
    return field ? field->text() : std::string();
}

void UINewCustomCard::Awake() {
    // The slide in ends where the card rests, so the tween's end also serves as the lower end of
    // the pull.
    if (Tavrix::TweenAnchoredPosition* tween = tweenAnchoredPosition.get())
        startYPosition_ = tween->endPosition.y;
    else
        Engine::Debug::LogError("The input card has no slide-in tween", this);
    // The length of the whole pull: resting at -400 and open at 0 gives 400. With no distance
    // between them, dragging is off and Update leaves the hints alone, since both divide by it.
    fullDragProgress_ = std::fabs(endYPosition - startYPosition_);
    SetInteractable(false);
    if (Engine::InputField* field = inputField.get()) {
        field->onValueChanged().Add(Engine::Delegate<void(const std::string&)>(this, &UINewCustomCard::OnTextChanged));
        field->onSubmit().Add(Engine::Delegate<void(const std::string&)>(this, &UINewCustomCard::OnReturnKey));
        field->onEndEdit().Add(Engine::Delegate<void(const std::string&)>(this, &UINewCustomCard::OnInputEndEdit));
    }
}

// --- showing and hiding ---

void UINewCustomCard::Show() {
    sceneObject()->SetActive(true);
    // Cleared ahead of ClearInput below: a change to empty text on an open card would make
    // OnTextChanged hide the sibling. Hide keeps the same order.
    isShown_ = false;
    isPositionCorrection_ = false;
    Tavrix::TweenAnchoredPosition* tween = tweenAnchoredPosition.get();
    if (tween) {
        tween->onComplete.Clear();
        tween->onComplete.Add(Engine::Delegate<void()>::Keyed(this, 1, [this] { SetInteractable(true); }));
    }
    transform()->SetAsLastSibling();
    ClearInput();
    if (tween) {
        tween->Stop();
        tween->StartIn();
    }
    SetHints(maxAlpha, 0);
}

void UINewCustomCard::Hide() {
    SetInteractable(false);
    isPositionCorrection_ = false;
    Tavrix::TweenAnchoredPosition* tween = tweenAnchoredPosition.get();
    // A card that was never out has nothing to slide away.
    const bool out = sceneObject()->activeInHierarchy();
    // An inactive card skips the slide, and with it OnHideComplete, which could bring the card
    // back.
    if (tween && out) {
        tween->onComplete.Clear();
        tween->onComplete.Add(Engine::Delegate<void()>::Keyed(this, 2, [this] { OnHideComplete(); }));
        tween->StartOut();
    }
    isShown_ = false;
    ClearInput();
    SetHints(0, 0);
}

void UINewCustomCard::OnHideComplete() {
    sceneObject()->SetActive(false);
    // Has to come before the sibling is asked below, since that may call Show, whose own handler
    // would be wiped by a later clear.
    if (Tavrix::TweenAnchoredPosition* tween = tweenAnchoredPosition.get()) tween->onComplete.Clear();
    UINewCustomCard* other = sibling.get();
    if (!other) return;
    // Text typed into the open sibling while this card was sliding out found it still active and
    // did nothing. Now that it is inactive, the same check can bring it back.
    other->OnTextChanged(other->text());
    if (!other->text().empty() && other->isShown()) Show();
}

void UINewCustomCard::OnTextChanged(const std::string& value) {
    // Escape gives the edit up and brings the empty text back; the word is kept.
    if (!Engine::Input::GetKeyDown(KeyCode::Escape)) typed_ = value;
    if (!isShown_) return;
    UINewCustomCard* other = sibling.get();
    if (!other) return;
    const bool out = other->sceneObject()->activeSelf();
    if (!value.empty() && !out)
        other->Show();
    else if (value.empty() && out)
        other->Hide();
}

void UINewCustomCard::OnInputEndEdit(const std::string& value) {
    if (!isShown_ || !Engine::Input::GetKeyDown(KeyCode::Escape)) return;
    // If "cat" was typed and Escape empties the field, typed_ still holds "cat" and it is put
    // back.
    if (!typed_.value().empty() && value != typed_.value()) {
        if (Engine::InputField* field = inputField.get()) field->setText(typed_.value());
    }
}

void UINewCustomCard::OnReturnKey(const std::string&) {
    if (!isShown_) return;
    // The word isn't submitted here. Update does that when the card reaches rest, reading the
    // field then, so the text must stay in place during the move.
    isShown_ = false;
    MoveTo(startYPosition_);
    SetInteractable(false);
}

void UINewCustomCard::OnEndEdit() {
    // Submitting comes first because Hide empties the field; the same goes for the sibling below.
    if (isShown_) Submit();
    Hide();
    UINewCustomCard* other = sibling.get();
    if (!other) return;
    if (other->isShown()) other->Submit();
    other->Hide();
}

void UINewCustomCard::SetColors(Engine::Color backgroundColor, Engine::Color normalWordColor,
                                Engine::Color messagesColor) {
    if (Engine::Image* i = background.get()) i->setColor(backgroundColor);
    if (Engine::Text* t = cardText.get()) t->setColor(normalWordColor);
    for (Engine::Text* hint : {pullOutTextTween.get(), pullInTextTween.get()}) {
        if (!hint) continue;
        Engine::Color c = messagesColor;
        // A hint's alpha carries the fade for the card's place, so only its colour is replaced.
        c.a = hint->color().a;
        hint->setColor(c);
    }
}

// --- pulling ---

bool UINewCustomCard::siblingMoving() const {
    const UINewCustomCard* other = sibling.get();
    return other && other->isPositionCorrection();
}

void UINewCustomCard::OnBeginDrag(Engine::PointerEventData&) {
    if (isPositionCorrection_ || siblingMoving()) return;
    totalDrag_ = 0;
}

void UINewCustomCard::OnDrag(Engine::PointerEventData& eventData) {
    if (isPositionCorrection_ || siblingMoving() || fullDragProgress_ <= 0) return;
    // The sum isn't clamped, only the progress made from it. With a pull of 400, a drag of 500
    // leaves the card at the top until the pointer has come back more than 100.
    totalDrag_ = totalDrag_ + Engine::PixelsToReferenceUnits(eventData.delta.y);
    const float S = startYPosition_, E = endYPosition, F = fullDragProgress_;
    float y;
    if (isShown_) {
        // Closing drags are negative. With a travel of 400, a drag of -100 gives p = 0.25: the
        // card sits 100 below its open place, with the hints at a quarter and three quarters of
        // maxAlpha.
        const float p = Engine::Mathf::Clamp01(-totalDrag_ / F);
        y = E - F * p;
        SetHints(p * maxAlpha, (1 - p) * maxAlpha);
    } else {
        const float p = Engine::Mathf::Clamp01(totalDrag_ / F);
        y = S + F * p;
        SetHints((1 - p) * maxAlpha, p * maxAlpha);
    }
    Engine::Debug::Log("isShonw: " + std::string(isShown_ ? "True" : "False") + ", " +
                       std::to_string(y) + ", " + std::to_string(totalDrag_));
    SetY(y);
}

void UINewCustomCard::OnEndDrag(Engine::PointerEventData&) {
    if (siblingMoving()) return;
    Release(totalDrag_);
}

void UINewCustomCard::OnPointerClick(Engine::PointerEventData& eventData) {
    // The end of a drag is already handled by OnEndDrag, so a click that belongs to one is left
    // out.
    if (eventData.dragging || isPositionCorrection_ || siblingMoving()) return;
    if (isShown_) {
        // Back to typing after a click elsewhere ended the edit.
        if (Engine::InputField* field = inputField.get()) field->ActivateInputField();
        return;
    }
    Release(0);
}

void UINewCustomCard::Release(float drag) {
    if (isShown_) {
        // With the threshold at 80, an open card stays open at a drag of -80 and closes at -81. A
        // resting card falls back at 79 and opens at 80.
        if (drag < 0 && drag < -minDragToChangeState) {
            isShown_ = false;
            MoveTo(startYPosition_);
            if (UINewCustomCard* other = sibling.get()) other->Hide();
            SetInteractable(false);
        } else {
            MoveTo(endYPosition);
        }
        return;
    }
    // Zero doesn't count as a short pull, which is how a click, passed in as Release(0), gets
    // through to Open.
    if (drag > 0 && drag < minDragToChangeState) {
        MoveTo(startYPosition_);
        SetInteractable(false);
        return;
    }
    Open();
}

void UINewCustomCard::Open() {
    isShown_ = true;
    MoveTo(endYPosition);
    SetInteractable(true);
    if (Engine::InputField* field = inputField.get()) {
        if (Engine::EventSystem* es = Engine::EventSystem::current())
            es->SetSelectedGameObject(field->sceneObject());
        field->ActivateInputField();
    }
}

void UINewCustomCard::MoveTo(float target) {
    isPositionCorrection_ = true;
    targetY_ = target;
    // The direction follows from which end is the target, not from where the card is now. With
    // rest at -400 and open at 0, going to 0 gives 1 and going to -400 gives -1.
    const float other = target == startYPosition_ ? endYPosition : startYPosition_.value();
    direction_ = target >= other ? 1.0f : -1.0f;
}

void UINewCustomCard::Update() {
    if (!isPositionCorrection_) {
        // A keyboard opens the resting card as a pull would.
        if (!isShown_ && !siblingMoving() && tweenAnchoredPosition && !tweenAnchoredPosition->isPlaying() &&
            (Engine::Input::GetKeyDown(KeyCode::Return) || Engine::Input::GetKeyDown(KeyCode::KeypadEnter)))
            Open();
        return;
    }
    const float S = startYPosition_, F = fullDragProgress_;
    const float y = rectTransform()->anchoredPosition().y;
    const float next = y + direction_ * Engine::Time::deltaTime() * correctionSpeed;
    // At 2400 units a second a 1/60 s frame moves 40 units, so a pull of 400 takes ten frames. A
    // card already dragged all the way arrives on the first one.
    const bool reached = direction_ > 0 ? next >= targetY_ : next <= targetY_;
    const float at = reached ? targetY_.value() : next;
    SetY(at);
    if (F > 0) {
        const float p = (at - S) / F;
        SetHints((1 - p) * maxAlpha, p * maxAlpha);
    }
    if (!reached) return;
    isPositionCorrection_ = false;
    totalDrag_ = 0;
    UINewCustomCard* other = sibling.get();
    // An exact comparison works here because MoveTo stored a copy of this same value.
    if (targetY_ == startYPosition_) {
        if (other && !other->isShown()) other->Hide();
        // Submit reads the field, so it has to run before ClearInput.
        Submit();
        ClearInput();
        return;
    }
    // This card opening is what pushes the sibling's waiting word in; it is submitted before Hide
    // clears it.
    if (other && other->isShown()) {
        other->Submit();
        other->Hide();
    }
    if (!text().empty() && other && !other->sceneObject()->activeSelf()) other->Show();
}

// --- parts ---

void UINewCustomCard::Submit() {
    // Raised for an empty field too, so listeners have to expect empty text.
    onTextSubmit.Raise(text());
}

void UINewCustomCard::SetY(float y) {
    Engine::RectTransform* r = rectTransform();
    Engine::Vector2 p = r->anchoredPosition();
    p.y = y;
    r->setAnchoredPosition(p);
}

void UINewCustomCard::SetHints(float pullOut, float pullIn) {
    auto alpha = [](Engine::Text* t, float a) {
        if (!t) return;
        Engine::Color c = t->color();
        c.a = a;
        t->setColor(c);
    };
    alpha(pullOutTextTween.get(), pullOut);
    alpha(pullInTextTween.get(), pullIn);
}

void UINewCustomCard::SetInteractable(bool on) {
    if (Engine::InputField* field = inputField.get()) {
        // Focus is taken away first, so the field isn't left in the middle of an edit when it
        // stops accepting input.
        if (!on && field->isFocused()) field->DeactivateInputField();
        field->setInteractable(on);
    }
}

void UINewCustomCard::ClearInput() {
    if (Engine::InputField* field = inputField.get()) field->setText(std::string());
}

// The sibling is remapped along with the card's own parts; otherwise a copied pair would go on
// showing and hiding the original cards.
void UINewCustomCard::RemapReferences(const Engine::CloneMap& map) {
    tweenAnchoredPosition = map.Remap(tweenAnchoredPosition);
    pullOutTextTween = map.Remap(pullOutTextTween);
    pullInTextTween = map.Remap(pullInTextTween);
    inputField = map.Remap(inputField);
    background = map.Remap(background);
    cardText = map.Remap(cardText);
    sibling = map.Remap(sibling);
}

}  // namespace Charadix

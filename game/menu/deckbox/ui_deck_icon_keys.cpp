// The open deck box on the keyboard or a gamepad. Any deck: Enter or Space
// (a gamepad's A) presses the play button, Esc (B) closes the box. A
// player's own deck also has its pencil, and its customisation a title, a
// description and the words, cover and done buttons: Tab / Shift+Tab and
// the arrows (the D-pad) move a focus between them, Enter or Space presses
// the focused button or starts editing the focused field (typing goes in
// until Enter or Tab ends the edit), Esc in the customisation is its done
// button. Every press goes through the same button or field the mouse
// uses. The focus shows as the look's focus ring once a key moved it and
// until the mouse is used.

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "game/menu/deckbox/deck_box_prefab.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "game/ui/look/look.h"

namespace Charadix {

using Engine::Input;
using Engine::KeyCode;
using Engine::Vector2;

namespace {

bool Down(KeyCode key) {
    return Input::GetKeyDown(key);
}
bool EnterDown() {
    return Down(KeyCode::Return) || Down(KeyCode::KeypadEnter);
}
bool ShiftHeld() {
    return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}

Engine::Button* ButtonOf(const Engine::Ref<Engine::SceneObject>& object) {
    Engine::SceneObject* o = object.get();
    return o && o->activeInHierarchy() ? o->GetComponent<Engine::Button>() : nullptr;
}

// A control's centre on the back face: the two back variants lie on one another.
Vector2 PlaceOf(const Engine::Selectable* s) {
    auto* r = Engine::ComponentCast<Engine::RectTransform>(s->transform());
    return r ? r->anchoredPosition() : Vector2();
}

// The nearest of `targets` from `from` in the direction, none when nothing lies that way.
Engine::Selectable* Neighbour(const std::vector<Engine::Selectable*>& targets, Engine::Selectable* from,
                              Vector2 direction) {
    const Vector2 at = PlaceOf(from);
    Engine::Selectable* best = nullptr;
    float bestDistance = 0;
    for (Engine::Selectable* s : targets) {
        if (s == from) continue;
        const Vector2 d = PlaceOf(s) - at;
        if (d.x * direction.x + d.y * direction.y <= 0.5f) continue;
        const float distance = std::fabs(d.x) + std::fabs(d.y);
        if (!best || distance < bestDistance) {
            best = s;
            bestDistance = distance;
        }
    }
    return best;
}

constexpr float kKeysY = -368;

}  // namespace

Engine::Selectable* UIDeckIcon::keyFocus() const {
    return keyFocusShown_ ? keyFocus_.value().get() : nullptr;
}

// The box's own keys count in its details and in its customisation while
// nothing covers them (the words editor, the cover photo's panel) and no
// motion runs.
bool UIDeckIcon::KeysAreTheBoxs() const {
    if (currentState_ == State::DETAILS) return true;
    if (currentState_ != State::CUSTOMIZE_DETAILS) return false;
    const Engine::CanvasGroup* panel = customizeBackContainer.get();
    return !panel || panel->interactable();
}

std::vector<Engine::Selectable*> UIDeckIcon::KeyTargets() const {
    std::vector<Engine::Selectable*> out;
    auto add = [&out](Engine::Selectable* s) {
        if (s && s->IsInteractable()) out.push_back(s);
    };
    if (!customDeck()) return out;
    if (currentState_ == State::DETAILS) {
        add(ButtonOf(customizeButton));
        add(ButtonOf(playButton));
    } else if (currentState_ == State::CUSTOMIZE_DETAILS) {
        add(titleInputField.get());
        add(descriptionInputField.get());
        add(customizeCardsButton.get());
        add(customizeCoverButton.get());
        add(customizeDoneButton.get());
    }
    return out;
}

// Where the focus starts: the play button of a deck that can be played,
// else the pencil; the title when the customisation opens.
Engine::Selectable* UIDeckIcon::DefaultKeyTarget(const std::vector<Engine::Selectable*>& targets) const {
    if (targets.empty()) return nullptr;
    if (currentState_ == State::DETAILS) {
        Engine::Button* play = ButtonOf(playButton);
        if (std::find(targets.begin(), targets.end(), play) != targets.end()) return play;
    }
    return targets.front();
}

// The focus the player moved, while it is still there; else
// where it starts (which follows the box: the play button comes to a deck
// once its first word is saved).
Engine::Selectable* UIDeckIcon::CurrentKeyTarget(const std::vector<Engine::Selectable*>& targets) const {
    Engine::Selectable* focus = keyFocus_.value().get();
    if (keyFocusChosen_ && std::find(targets.begin(), targets.end(), focus) != targets.end()) return focus;
    return DefaultKeyTarget(targets);
}

void UIDeckIcon::ReadKeys() {
    const bool ready = KeysAreTheBoxs();
    // Keys count once the box has stood in its state for a frame: the key
    // that closed the words editor, or that brought the box here, is not
    // read a second time.
    const bool settled = ready && keysReady_ && keysState_.value() == currentState_.value();
    if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) {
        if (keyFocusShown_) {
            keyFocusShown_ = false;
            ShowKeyFocus();
        }
    }
    if (currentState_ == State::COVER || currentState_ == State::IN_GAMEPLAY_MODE) ForgetKeyFocus();
    if (ready && customDeck()) {
        BuildCustomizeKeys();
        ShowEnterKeyAction();
    }
    if (ready && !settled) ShowKeyFocus();
    if (settled) {
        if (customDeck())
            ReadCustomizeKeys();
        else if (Down(KeyCode::Escape))
            OnBackClicked();
        else if (EnterDown() || Down(KeyCode::Space))
            if (Engine::Button* play = ButtonOf(playButton); play && play->IsInteractable()) play->Press();
    }
    keysState_ = currentState_.value();
    keysReady_ = KeysAreTheBoxs();
}

void UIDeckIcon::ReadCustomizeKeys() {
    // A field being edited takes the keys; Enter and Tab end the edit.
    if (Engine::InputField* field = editing_.value().get()) {
        if (!field->isFocused()) {
            // It ended itself (Enter in the title, Esc, a click elsewhere):
            // this frame's keys were the field's.
            editing_ = nullptr;
            return;
        }
        const bool tab = Down(KeyCode::Tab);
        const bool newLine = ShiftHeld() && field->multiLine();
        if ((!EnterDown() || newLine) && !tab) return;
        editing_ = nullptr;
        field->DeactivateInputField();
        if (!tab) return;
    } else if (Engine::InputField* next = editNext_.value().get()) {
        editNext_ = nullptr;
        if (next == descriptionInputField.get()) OnDescriptionClicked();
        next->ActivateInputField();
        if (next->isFocused()) editing_ = next;
        return;
    } else {
        // A field the mouse started editing has the keys too.
        for (Engine::InputField* f : {titleInputField.get(), descriptionInputField.get()})
            if (f && f->isFocused()) {
                editing_ = f;
                return;
            }
    }

    // Between the details and the customisation the focus starts afresh.
    if (currentState_.value() != keysPanel_.value()) {
        keysPanel_ = currentState_.value();
        keyFocusChosen_ = false;
    }
    const std::vector<Engine::Selectable*> targets = KeyTargets();
    Engine::Selectable* current = CurrentKeyTarget(targets);
    if (current != keyFocus_.value().get()) keyFocusChosen_ = false;
    keyFocus_ = current;
    if (Down(KeyCode::Escape)) {
        if (currentState_ == State::DETAILS)
            OnBackClicked();
        else if (Engine::Button* done = customizeDoneButton.get())
            done->Press();
        return;
    }
    if (!current) return;
    if (Down(KeyCode::Tab)) {
        const auto at = std::find(targets.begin(), targets.end(), current) - targets.begin();
        const auto n = std::ptrdiff_t(targets.size());
        MoveKeyFocus(targets[std::size_t((at + (ShiftHeld() ? n - 1 : 1)) % n)]);
        return;
    }
    const struct {
        KeyCode key;
        Vector2 direction;
    } arrows[] = {{KeyCode::UpArrow, {0, 1}},
                  {KeyCode::DownArrow, {0, -1}},
                  {KeyCode::LeftArrow, {-1, 0}},
                  {KeyCode::RightArrow, {1, 0}}};
    for (const auto& arrow : arrows) {
        if (!Down(arrow.key)) continue;
        Engine::Selectable* next = Neighbour(targets, current, arrow.direction);
        MoveKeyFocus(next ? next : current);
        return;
    }
    if (EnterDown() || Down(KeyCode::Space)) {
        keyFocusShown_ = true;
        keyFocusChosen_ = true;
        PressKeyFocus();
    }
}

void UIDeckIcon::MoveKeyFocus(Engine::Selectable* to) {
    keyFocus_ = to;
    keyFocusShown_ = true;
    keyFocusChosen_ = true;
    ShowKeyFocus();
}

void UIDeckIcon::PressKeyFocus() {
    Engine::Selectable* focus = keyFocus_.value().get();
    if (auto* field = dynamic_cast<Engine::InputField*>(focus)) {
        // From the next frame, so the key that asked is not typed into it.
        editNext_ = field;
        ShowKeyFocus();
        return;
    }
    if (auto* button = dynamic_cast<Engine::Button*>(focus)) button->Press();
    // The press may have moved the box on (into its customisation, back to
    // its details): the focus starts afresh there. Over the words editor or
    // the cover photo it stays, for when the box is back.
    const bool moved = currentState_.value() != keysState_.value() &&
                       (currentState_ == State::DETAILS || currentState_ == State::CUSTOMIZE_DETAILS);
    if (moved) {
        keyFocus_ = DefaultKeyTarget(KeyTargets());
        keyFocusChosen_ = false;
    }
    ShowKeyFocus();
}

// A focused button shows its own ring (it is the event system's selection);
// a focused field shows the ring built around it.
void UIDeckIcon::ShowKeyFocus() {
    Engine::Selectable* focus = keyFocusShown_ ? keyFocus_.value().get() : nullptr;
    const bool ready = KeysAreTheBoxs();
    const Engine::InputField* fields[] = {titleInputField.get(), descriptionInputField.get()};
    for (std::size_t i = 0; i < fieldRings_.value().size() && i < 2; ++i)
        if (Engine::Graphic* ring = fieldRings_.value()[i].get())
            ring->setEnabled(ready && focus && focus == fields[i]);
    auto buttonOn = [](const Engine::Ref<Engine::SceneObject>& o) {
        return o ? o->GetComponent<Engine::Button>() : nullptr;
    };
    Engine::Button* ownButtons[] = {buttonOn(customizeButton), buttonOn(playButton), customizeCardsButton.get(),
                                    customizeCoverButton.get(), customizeDoneButton.get()};
    auto* button = dynamic_cast<Engine::Button*>(focus);
    ShowEnterKeyAction();
    Engine::EventSystem* events = Engine::EventSystem::current();
    Engine::SceneObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    const bool ownSelected = std::any_of(std::begin(ownButtons), std::end(ownButtons), [&](Engine::Button* b) {
        return b && selected && b->sceneObject() == selected;
    });
    if (events) {
        if (button)
            events->SetSelectedGameObject(button->sceneObject());
        else if (ownSelected)
            events->SetSelectedGameObject(nullptr);
        return;
    }
    // Without an event system the buttons hear it directly.
    Engine::BaseEventData data;
    for (Engine::Button* b : ownButtons)
        if (b && b != button) b->OnDeselect(data);
    if (button) button->OnSelect(data);
}

// The details' Enter chip shows what Enter does: play, or, on the pencil
// (where the focus starts for a deck without words), customise.
void UIDeckIcon::ShowEnterKeyAction() {
    if (!customDeck() || currentState_ != State::DETAILS) return;
    Engine::SceneObject* normal = normalBackContainer.get();
    if (!normal) return;
    Engine::Selectable* target = CurrentKeyTarget(KeyTargets());
    auto* pencil = customizeButton ? customizeButton->GetComponent<Engine::Button>() : nullptr;
    const bool onPencil = target && target == pencil;
    if (int(onPencil) == enterShowsPencil_) return;
    Engine::Transform* chip = nullptr;
    for (Engine::Transform* child : normal->transform()->children())
        if (child->sceneObject()->name() == "PlayKey") chip = child;
    Engine::Transform* action = nullptr;
    if (chip)
        for (Engine::Transform* child : chip->children())
            if (child->sceneObject()->name() == "Action") action = child;
    auto* shape = action ? action->sceneObject()->GetComponent<Look::ShapeImage>() : nullptr;
    if (!shape) return;
    enterShowsPencil_ = int(onPencil);
    shape->SetShape(Look::Shape::IconShape(onPencil ? Look::Icon::Pencil : Look::Icon::Play, Look::Size::iconSmall));
}

void UIDeckIcon::ForgetKeyFocus() {
    if (!keyFocus_.value() && !keyFocusShown_ && !keyFocusChosen_) return;
    keyFocusShown_ = false;
    ShowKeyFocus();
    keyFocus_ = nullptr;
    keyFocusChosen_ = false;
    editing_ = nullptr;
    editNext_ = nullptr;
}

// The fields' rings and the customisation's key chips, made the first time
// a player's deck is open: the box's prefab is shared by every deck.
void UIDeckIcon::BuildCustomizeKeys() {
    if (fieldRings_.value().empty()) {
        for (Engine::InputField* field : {titleInputField.get(), descriptionInputField.get()}) {
            if (!field) {
                fieldRings_.value().emplace_back(nullptr);
                continue;
            }
            const float gap = 4, ring = Look::Size::focusRing;
            Engine::Image* image = Look::ShapeGraphic(
                field->transform(), "Key focus",
                Look::Shape::Outline(Look::Radius::small + gap + ring, ring), Look::Palette::focus,
                Vector2(0, 0));
            Look::Stretch(image->rectTransform(), -(gap + ring));
            image->setEnabled(false);
            fieldRings_.value().emplace_back(image);
        }
    }
    Engine::CanvasGroup* panel = customizeBackContainer.get();
    if (!panel || customizeKeys_.value()) {
        LabelCustomizeKeys();
        return;
    }
    // The details' own chips: the key's name and the action's icon.
    Engine::RectTransform* row = Look::Node(panel->transform(), "Keys", Vector2(516, 48));
    row->setAnchoredPosition(Vector2(0, kKeysY));
    const Look::Icon icons[] = {Look::Icon::ArrowRight, Look::Icon::Pencil, Look::Icon::Check};
    for (int i = 0; i < 3; ++i) {
        Look::LookText* label = DeckBoxPrefab::KeyHint(row, "Key", "", icons[i], -180.0f + 180.0f * float(i), 0);
        label->SetLeftToRight(true);
        customizeKeyLabels_.value().emplace_back(label);
    }
    customizeKeys_ = row->sceneObject();
    LabelCustomizeKeys();
}

// The keys of the device used last: Tab, Enter and Esc, or the gamepad's.
void UIDeckIcon::LabelCustomizeKeys() {
    if (customizeKeyLabels_.value().size() < 3) return;
    const bool pad = Input::lastInputDevice() == Engine::InputDevice::Gamepad;
    const std::string names[] = {pad ? "D-pad" : "Tab", pad ? "A" : "Enter", Input::backKeyLabel()};
    const std::string all = names[0] + "|" + names[1] + "|" + names[2];
    if (all == labelledFor_.value()) return;
    labelledFor_ = all;
    for (std::size_t i = 0; i < 3; ++i)
        if (Look::LookText* label = customizeKeyLabels_.value()[i].get()) label->setText(names[i]);
}

}  // namespace Charadix

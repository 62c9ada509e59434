// The custom-deck editor on the keyboard or a gamepad: Up and Down (the
// D-pad) move a focus over the words, Delete (or Backspace while no word is
// being typed; a gamepad's X) erases the focused word, and in a deck played
// in order Alt+Up / Alt+Down (Page Up / Page Down, a gamepad's shoulder
// buttons) move it. An erase is the swipe's, a move is a drag of the row
// onto its neighbour's slot: the list, the counter and the saved deck come
// out as the pointer leaves them. While the keys are in use the focused
// row shows the look's focus ring and the hint line names the keys.

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "game/menu/editor/editor_look.h"
#include "game/menu/editor/ui_build_your_own_deck_manager.h"

namespace Charadix {

using Self = UIBuildYourOwnDeckManager;
using Engine::Input;
using Engine::KeyCode;

namespace {

bool Down(KeyCode key) {
    return Input::GetKeyDown(key);
}

// How far the focus ring reaches around a row.
constexpr float kRingReach = 4 + 6;

}  // namespace

UICustomCardPreview* Self::focusedRow() const {
    const auto& slots = customCardContainers_.value();
    if (!keysMode_ || focus_ < 0 || std::size_t(focus_) >= slots.size()) return nullptr;
    UICustomCardPreviewContainer* slot = slots[std::size_t(focus_)].get();
    return slot ? slot->child() : nullptr;
}

void Self::Update() {
    if (open_ && !closing_) ReadKeys();
}

bool Self::Typing() const {
    for (const UINewCustomCard* card : {newCustomCard.get(), newCustomCardCopy_.value().get()})
        if (card && card->isShown() && !card->text().empty()) return true;
    return false;
}

void Self::ReadKeys() {
    if (keysMode_ && (Input::GetMouseButtonDown(0) || Input::touchCount() > 0)) SetKeysMode(false);
    const bool alt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    int step = 0, move = 0;
    if (Down(KeyCode::UpArrow)) (alt ? move : step) = -1;
    if (Down(KeyCode::DownArrow)) (alt ? move : step) = 1;
    if (Down(KeyCode::PageUp)) move = -1;
    if (Down(KeyCode::PageDown)) move = 1;
    if (move != 0) {
        if (focusedRow())
            MoveFocused(move);
        else
            MoveFocus(move);
    } else if (step != 0) {
        MoveFocus(step);
    }
    // Delete and Backspace are the input card's while it holds text, or held
    // it a moment ago (the Backspace that emptied it).
    const bool erase = Down(KeyCode::Delete) || Down(KeyCode::Backspace);
    if (erase && !Typing() && !wasTyping_ && focusedRow()) EraseFocused();
    wasTyping_ = Typing();
    LabelKeys();
}

void Self::MoveFocus(int step) {
    const int count = int(customCardContainers_.value().size());
    SetKeysMode(true);
    if (count == 0)
        focus_ = -1;
    else if (focus_ < 0 || focus_ >= count)
        focus_ = step < 0 ? count - 1 : 0;
    else
        focus_ = std::clamp(focus_ + step, 0, count - 1);
    ShowFocus();
    ScrollToFocus();
}

void Self::EraseFocused() {
    UICustomCardPreview* row = focusedRow();
    if (!row) return;
    OnErase(row);
    const int count = int(customCardContainers_.value().size());
    focus_ = count == 0 ? -1 : std::min(focus_.value(), count - 1);
    ShowFocus();
    ScrollToFocus();
}

// The drag's own steps: the row leaves its slot, stands where the
// neighbour's slot is (which hands its row to the freed slot) and is let go.
void Self::MoveFocused(int step) {
    UICustomCardPreview* row = focusedRow();
    const CustomDeckData* deck = customDeckData_.value().get();
    // As for the pointer, only a deck played in order is reordered.
    if (!row || !deck || !deck->playInOrder) return;
    const auto& slots = customCardContainers_.value();
    const int to = focus_ + step;
    if (to < 0 || to >= int(slots.size())) return;
    UICustomCardPreviewContainer* target = slots[std::size_t(to)].get();
    if (!target) return;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(cardPreviewContainer.get());
    OnDragStarted(row);
    Engine::RectTransform* r = row->rectTransform();
    r->setAnchoredPosition(Engine::Vector2(r->anchoredPosition().x, target->rectTransform()->anchoredPosition().y));
    OnDrag(row);
    OnDragEnded(row);
    focus_ = to;
    ShowFocus();
    ScrollToFocus();
}

void Self::SetKeysMode(bool on) {
    keysMode_ = on;
    const CustomDeckData* deck = customDeckData_.value().get();
    const bool inOrder = deck && deck->playInOrder;
    if (Engine::SceneObject* keys = keysHint.get()) keys->SetActive(on);
    if (Engine::SceneObject* move = moveKeyHint.get()) move->SetActive(inOrder);
    if (Engine::SceneObject* s = swipeText.get()) s->SetActive(!on && !inOrder);
    if (Engine::SceneObject* s = swipeReorderText.get()) s->SetActive(!on && inOrder);
    if (Engine::SceneObject* close = closeHint.get()) close->SetActive(!on);
    LabelKeys(true);
    ShowFocus();
}

void Self::ShowFocus() {
    UICustomCardPreview* focused = focusedRow();
    for (const auto& r : customCardPreviews_.value())
        if (UICustomCardPreview* row = r.get())
            if (Engine::Graphic* ring = row->focusRing.get()) ring->setEnabled(row == focused);
}

// The focused row in full view, its ring too: the list moves just enough.
void Self::ScrollToFocus() {
    UICustomCardPreview* row = focusedRow();
    Engine::RectTransform* list = cardPreviewContainer.get();
    Engine::Transform* viewTransform = list ? list->parent() : nullptr;
    auto* view = viewTransform ? Engine::ComponentCast<Engine::RectTransform>(viewTransform) : nullptr;
    Engine::ScrollRect* scroll = view ? view->sceneObject()->GetComponent<Engine::ScrollRect>() : nullptr;
    UICustomCardPreviewContainer* slot = row ? row->container() : nullptr;
    if (!slot || !scroll) return;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    const auto corners = slot->rectTransform()->GetWorldCorners();
    const float bottom = view->InverseTransformPoint(corners[0]).y - kRingReach;
    const float top = view->InverseTransformPoint(corners[1]).y + kRingReach;
    const Engine::Rect shown = view->rect();
    float shift = 0;
    if (top > shown.yMax()) shift = shown.yMax() - top;
    if (bottom < shown.yMin()) shift = shown.yMin() - bottom;
    if (shift == 0) return;
    const float range = std::max(0.0f, list->rect().height - shown.height);
    Engine::Vector2 p = list->anchoredPosition();
    p.y = std::clamp(p.y + shift, 0.0f, range);
    scroll->StopMovement();
    list->setAnchoredPosition(p);
}

// The names of the device used last: the keyboard's, or the gamepad's.
void Self::LabelKeys(bool arrange) {
    if (keysHintKeys.size() < 4) return;
    const bool pad = Input::lastInputDevice() == Engine::InputDevice::Gamepad;
    const std::string names[] = {pad ? "D-pad \u2191\u2193" : "\u2191 \u2193", pad ? "X" : "Del",
                                 pad ? "LB / RB" : "Alt \u2191\u2193", Input::backKeyLabel()};
    bool changed = arrange;
    for (std::size_t i = 0; i < 4; ++i)
        if (Engine::Text* key = keysHintKeys[i].get(); key && key->text() != names[i]) {
            key->setText(names[i]);
            changed = true;
        }
    if (!changed) return;
    auto* line = keysHint ? Engine::ComponentCast<Engine::RectTransform>(keysHint->transform()) : nullptr;
    EditorLook::ArrangeKeyRow(line, keysHintRightToLeft);
}

}  // namespace Charadix

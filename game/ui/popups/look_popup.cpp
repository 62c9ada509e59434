/*
 * Draws a popup's panel from its texts and runs its buttons by pointer and keyboard. Show draws
 * the panel before the manager takes the popup, and each text setter stores its value and calls
 * Redraw, which throws the old panel away and builds a new one. Buttons have two numberings: the
 * popup's own order, used by the texts, the focus and OnButton, and the row order, used for
 * drawing; Redraw maps one to the other. Clicks reach OnButton through the listeners Redraw adds,
 * while Update turns keys into a focus change or a press of the focused button.
 */
#include "game/ui/popups/look_popup.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/localization/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/popups/popup_manager.h"
#include "game/content/locale/language_util.h"
#include "game/ui/look/fonts.h"
#include "game/ui/popups/popup_texts.h"

namespace Charadix {

using Engine::Input;
using Engine::KeyCode;

namespace {

template <class T>
T* Live(const std::vector<Engine::Ref<T>>& list, std::size_t index) {
    // An index past the end gives null, so ButtonAt and ButtonLabel can be asked before the first
    // draw, when both lists are still empty.
    return index < list.size() ? list[index].get() : nullptr;
}

Engine::Vector2 PlaceOf(const Engine::Button* button) {
    auto* rect = button->sceneObject()->GetComponent<Engine::RectTransform>();
    return rect ? rect->anchoredPosition() : Engine::Vector2();
}

}  // namespace

// A popup that already has a manager is not drawn again here. On the first show popupManager() is
// still null, so the manager is handed to Redraw as an argument.
void LookPopup::Show(Tavrix::PopupManager* manager, Tavrix::Popup* parentPopup) {
    // Drawn before the manager takes it, so it moves in whole.
    if (!popupManager()) Redraw(true, manager);
    Popup::Show(manager, parentPopup);
}

std::string LookPopup::ShownLanguage() const {
    if (!language.empty()) return language;
    return LanguageUtil::GetLanguageCode(
        Engine::Localization::LocalizationSettings::SelectedLocale());
}

namespace {
const PopupTextSet* TemplateTexts(const std::string& key, const std::string& language) {
    return PopupTexts::For(key, language);
}
}  // namespace

std::string LookPopup::HeaderText() const {
    // A text that was set counts even when it is empty: SetHeader("") blanks the title and does
    // not bring the template's back.
    if (header_) return *header_;
    const PopupTextSet* set =
        TemplateTexts(textKey.empty() ? identifier() : textKey, ShownLanguage());
    return set ? set->header : std::string();
}

std::string LookPopup::MessageText() const {
    if (message_) return *message_;
    const PopupTextSet* set =
        TemplateTexts(textKey.empty() ? identifier() : textKey, ShownLanguage());
    return set ? set->message : std::string();
}

std::string LookPopup::ButtonText(std::size_t index) const {
    // Each button falls back on its own. After SetButtonText(1, "No") alone, the list holds an
    // unset slot 0 and "No", so button 0 still reads the template's text.
    if (index < buttonTexts_.size() && buttonTexts_[index]) return *buttonTexts_[index];
    const PopupTextSet* set =
        TemplateTexts(textKey.empty() ? identifier() : textKey, ShownLanguage());
    // A template without a set, or with fewer texts than the popup has buttons, leaves the button
    // with an empty label.
    return set && index < set->buttons.size() ? set->buttons[index] : std::string();
}

Look::LookText* LookPopup::ButtonLabel(std::size_t index) const {
    return Live(buttonLabels_.value(), index);
}

Engine::Button* LookPopup::ButtonAt(std::size_t index) const {
    return Live(buttons_.value(), index);
}

void LookPopup::SetHeader(std::string text) {
    header_ = std::move(text);
    // Before the first draw there is no view, so this returns at once and the stored text is
    // picked up when Show draws the panel.
    Redraw(false, popupManager());
}

void LookPopup::SetMessage(std::string text) {
    message_ = std::move(text);
    Redraw(false, popupManager());
}

void LookPopup::SetButtonText(std::size_t index, std::string text) {
    // Grows the list and never shrinks it; the slots in between stay unset and keep their template
    // texts.
    if (buttonTexts_.size() <= index) buttonTexts_.resize(index + 1);
    buttonTexts_[index] = std::move(text);
    Redraw(false, popupManager());
}

std::vector<std::size_t> LookPopup::RowOrder() const {
    std::vector<std::size_t> order;
    const std::size_t primary = PrimaryButton();
    // Counts down with an unsigned index: the test comes before the decrement takes effect, so the
    // body sees count - 1 down to 0. With two buttons and primary 0 the row is {1, 0}; with three
    // and primary 1 it is {2, 0, 1}.
    for (std::size_t i = ButtonCount(); i-- > 0;)
        if (i != primary) order.push_back(i);
    order.push_back(primary);
    return order;
}

// Rebuilds everything instead of patching labels, because a new text can change the panel's size
// and the place of its buttons. Label and button pointers taken before a redraw belong to the old
// panel, so ask for them again afterwards.
void LookPopup::Redraw(bool force, const Tavrix::PopupManager* manager) {
    Engine::RectTransform* old = view_.value().get();
    if (!old && !force) return;
    if (old) {
        // Put away at once, destroyed at the frame's end: a text may change
        // from inside the old panel's own button.
        old->sceneObject()->SetActive(false);
        old->transform()->SetParent(nullptr, false);
        Engine::Object::Destroy(old->sceneObject());
    }
    // These still point into the panel just put away. Dropping the focus too means that after a
    // text change Enter goes to the primary button until a key moves the focus again.
    buttons_.value().clear();
    buttonLabels_.value().clear();
    focused_.value().reset();

    // The popup covers its container, which the manager lays over the screen.
    auto* rect = sceneObject()->AddComponent<Engine::RectTransform>();
    Look::Stretch(rect);

    const std::string lang = ShownLanguage();
    const std::vector<std::size_t> order = RowOrder();
    std::vector<Look::PopupChoice> specs;
    // The specs go in by row, so drawn.buttons[row] below belongs to order[row].
    for (std::size_t index : order)
        specs.push_back({ButtonText(index), index == PrimaryButton() ? Look::ButtonKind::Primary
                                                                     : Look::ButtonKind::Quiet});
    Look::StyledPopup drawn =
        Look::MakePopup(rect, "View", HeaderText(), MessageText(), specs, lang);
    // The dimming layer is the root of what was drawn, so it is the one object the next Redraw has
    // to remove.
    view_ = drawn.dim;
    if (manager && manager->popupShadow)
        if (auto* dim = drawn.dim->sceneObject()->GetComponent<Engine::Image>())
            dim->setColor(Engine::Color(0, 0, 0, 0));
    headerLabel_ = drawn.title;
    messageLabel_ = drawn.message;

    const std::size_t count = ButtonCount();
    // Sized up front because the loop below fills the slots out of order, by the popup's own
    // index.
    buttons_.value().resize(count);
    buttonLabels_.value().resize(count);
    for (std::size_t row = 0; row < order.size() && row < drawn.buttons.size(); ++row) {
        const std::size_t index = order[row];
        Look::StyledButton& b = drawn.buttons[row];
        buttons_.value()[index] = b.button;
        buttonLabels_.value()[index] = b.label;
        // The listener keeps the popup's own index, not the row. For the order {1, 0}, the button
        // in row 0 gets key 101 and reports index 1. The key differs from button to button.
        b.button->onClick().AddListener(
            Engine::Delegate<void()>::Keyed(this, 100 + index, [this, index] {
                // Read at the moment of the press, so input can be closed and opened again without
                // touching the listeners.
                if (!ignoreInput) Pressed(index);
            }));
    }

    // The keys, under the panel on the dimmed screen.
    const std::string hint = PopupTexts::KeysHint(lang, count == 1);
    const float width = drawn.panel.rect->sizeDelta().x;
    // Rounded up to a whole unit with 4 to spare: a measured 18.2 gives a box 23 high.
    const float height =
        std::ceil(Look::TextHeight(hint, Look::TypeRole::Caption, lang, width)) + 4;
    hintLabel_ =
        Look::Label(drawn.dim, "Keys", hint, Look::TypeRole::Caption, Look::Palette::snowMuted,
                    lang, Engine::Vector2(width, height), Look::Align::Center);
    // Half the panel, a gap and half the hint's own height, taken downwards, put the hint's middle
    // just below the panel's lower edge.
    hintLabel_.value()->rectTransform()->setAnchoredPosition(
        Engine::Vector2(0, -(drawn.panel.rect->sizeDelta().y / 2 + Look::Space::m + height / 2)));
}

void LookPopup::Pressed(std::size_t index) {
    OnButton(index);
}

// An index without a button leaves the focus as it was. The previous button is looked up before
// focused_ is overwritten, since it has to be told that it lost the focus.
void LookPopup::Focus(std::size_t index) {
    Engine::Button* target = ButtonAt(index);
    if (!target) return;
    Engine::Button* before = focused_.value() ? ButtonAt(*focused_.value()) : nullptr;
    focused_ = index;
    if (Engine::EventSystem* events = Engine::EventSystem::current()) {
        events->SetSelectedGameObject(target->sceneObject());
        return;
    }
    // Without an event system (headless) the buttons hear it directly.
    Engine::BaseEventData data;
    // Focusing the same button again sends it no deselect.
    if (before && before != target) before->OnDeselect(data);
    target->OnSelect(data);
}

// Compares where the buttons were drawn, not their indices, so a mirrored row needs no case of its
// own. With buttons at x -100 and 100, going right from the left one gives d = (200, 0) and along
// = 200, a match; going left gives -200 and no neighbour.
std::optional<std::size_t> LookPopup::Neighbour(Engine::Vector2 direction) const {
    const std::size_t from = focused_.value() ? *focused_.value() : PrimaryButton();
    Engine::Button* origin = ButtonAt(from);
    if (!origin) return std::nullopt;
    const Engine::Vector2 at = PlaceOf(origin);
    std::optional<std::size_t> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < buttons_.value().size(); ++i) {
        Engine::Button* b = ButtonAt(i);
        if (!b || i == from) continue;
        const Engine::Vector2 d = PlaceOf(b) - at;
        const float along = d.x * direction.x + d.y * direction.y;
        // Buttons behind, level with or less than half a unit ahead of the origin don't count as
        // lying in that direction.
        if (along <= 0.5f) continue;
        const float distance = std::abs(d.x) + std::abs(d.y);
        // On equal distances the lower index stays, as the test is strict.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void LookPopup::Update() {
    if (popupState() != Tavrix::PopupState::Showed || ignoreInput || buttons_.value().empty())
        return;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) {
        const std::size_t index = focused_.value() ? *focused_.value() : PrimaryButton();
        if (Engine::Button* b = ButtonAt(index)) b->Press();
        // One key is handled per frame. The press may have closed or redrawn the popup, so nothing
        // is read after it.
        return;
    }
    if (Input::GetKeyDown(KeyCode::Tab)) {
        const std::size_t count = buttons_.value().size();
        const std::size_t from = focused_.value() ? *focused_.value() : PrimaryButton();
        // The first Tab shows the focus on the primary button; later ones go round in the popup's
        // own order, for two buttons from 1 to (1 + 1) % 2 = 0. The modulo is defined because an
        // empty list returned above.
        Focus(focused_.value() ? (from + 1) % count : from);
        return;
    }
    const struct {
        KeyCode key;
        Engine::Vector2 direction;
    } arrows[] = {{KeyCode::LeftArrow, {-1, 0}},
                  {KeyCode::RightArrow, {1, 0}},
                  {KeyCode::UpArrow, {0, 1}},
                  {KeyCode::DownArrow, {0, -1}}};
    for (const auto& arrow : arrows) {
        if (!Input::GetKeyDown(arrow.key)) continue;
        if (!focused_.value()) {
            // The first arrow only shows where the focus is.
            Focus(PrimaryButton());
        } else if (auto next = Neighbour(arrow.direction)) {
            Focus(*next);
        }
        // The first arrow found down ends the search, even when there is no neighbour that way and
        // the focus stays put.
        return;
    }
}

}  // namespace Charadix

#pragma once
// The base of the game's one- and two-button popups: a title, a message and
// a row of buttons on the look's paper panel over a dimmed screen
// (Look::MakePopup), mirrored in a right-to-left language, with a line
// under the panel naming the keys. The texts a caller sets win over the
// template's own (PopupTexts, by `textKey` and the language); the panel is
// drawn when the popup is shown and again whenever a text changes after that.
//
// Keys, while the popup is wholly shown: the arrow keys (and Tab) move the
// focus from button to button, Enter or Space presses the focused one (the
// primary one, last in the row, when none has the focus yet). The back key
// does nothing here. Under a manager that fades a shadow of its own behind
// its popups, the popup's own dimming layer stays clear (it still keeps
// pointers from what lies under it).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/not_cloned.h"
#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "framework/presentation/popups/popup.h"
#include "game/ui/look/build.h"

namespace Charadix {

class LookPopup : public Tavrix::Popup {
  public:
    // Which template texts the popup falls back on; the factory's name
    // (the identifier) when empty.
    std::string textKey;
    // The language the texts are drawn in; empty: the interface's selected
    // locale ("en" when none is selected).
    std::string language;

    void Show(Tavrix::PopupManager* manager, Tavrix::Popup* parentPopup) override;

    // The language the panel is (or would be) drawn in.
    std::string ShownLanguage() const;
    // The texts as they show: the caller's, else the template's.
    std::string HeaderText() const;
    std::string MessageText() const;
    std::string ButtonText(std::size_t index) const;  // in the popup's own order

    // The drawn parts; null until the popup was first shown.
    Look::LookText* HeaderLabel() const { return headerLabel_.value().get(); }
    Look::LookText* MessageLabel() const { return messageLabel_.value().get(); }
    Look::LookText* ButtonLabel(std::size_t index) const;
    Engine::Button* ButtonAt(std::size_t index) const;
    Look::LookText* KeysHintLabel() const { return hintLabel_.value().get(); }
    // The button that has the keyboard's focus, in the popup's own order.
    std::optional<std::size_t> FocusedButton() const { return focused_.value(); }

  protected:
    LookPopup() = default;
    LookPopup(const LookPopup&) = default;
    LookPopup& operator=(const LookPopup&) = default;

    // The popup's buttons in its own order (OK; or yes, then no).
    virtual std::size_t ButtonCount() const = 0;
    // The one drawn as the primary button, at the row's end.
    virtual std::size_t PrimaryButton() const = 0;
    // A button was pressed (by pointer or key) while input was open.
    virtual void OnButton(std::size_t index) = 0;

    void SetHeader(std::string text);
    void SetMessage(std::string text);
    void SetButtonText(std::size_t index, std::string text);

    void Update() override;

  private:
    // Draws the panel anew (once it was drawn before, or now when `force`),
    // for the manager that shows it.
    void Redraw(bool force, const Tavrix::PopupManager* manager);
    // Row order: the primary button last.
    std::vector<std::size_t> RowOrder() const;
    void Pressed(std::size_t index);
    void Focus(std::size_t index);
    // The button visually next to the focused one in a direction.
    std::optional<std::size_t> Neighbour(Engine::Vector2 direction) const;

    std::optional<std::string> header_, message_;
    std::vector<std::optional<std::string>> buttonTexts_;

    Engine::NotCloned<Engine::Ref<Engine::RectTransform>> view_;
    Engine::NotCloned<Engine::Ref<Look::LookText>> headerLabel_, messageLabel_, hintLabel_;
    // By the popup's own order.
    Engine::NotCloned<std::vector<Engine::Ref<Look::LookText>>> buttonLabels_;
    Engine::NotCloned<std::vector<Engine::Ref<Engine::Button>>> buttons_;
    Engine::NotCloned<std::optional<std::size_t>> focused_;
};

}  // namespace Charadix

#pragma once
// The game's two-button question popup: a title, a message, a primary yes
// and a quiet no. Each button raises onChosen (true for yes) and then closes
// the popup, unless the template turned that off for the button.

#include <string>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "game/common/yes_no_popup.h"
#include "game/ui/popups/look_popup.h"

namespace Charadix {

class YesNoPopup : public LookPopup, public IYesNoPopup {
  public:
    YesNoPopup() = default;
    YesNoPopup(const YesNoPopup&) = default;
    YesNoPopup& operator=(const YesNoPopup&) = default;

    // Raised with true by yes and false by no; the caller adds to it.
    Engine::CallbackList<bool>& onChosen() override { return onChosen_; }

    void Init(std::string header, std::string message, std::string yesButtonText,
              std::string noButtonText);
    // The header stays the template's.
    void Init(std::string message, std::string yesButtonText, std::string noButtonText);
    void OnYes();
    void OnNo();

    Look::LookText* header() const { return HeaderLabel(); }
    Look::LookText* message() const { return MessageLabel(); }
    Look::LookText* yesButtonText() const { return ButtonLabel(kYes); }
    Look::LookText* noButtonText() const { return ButtonLabel(kNo); }

    static constexpr std::size_t kYes = 0;
    static constexpr std::size_t kNo = 1;

  protected:
    std::size_t ButtonCount() const override { return 2; }
    std::size_t PrimaryButton() const override { return kYes; }
    void OnButton(std::size_t index) override {
        if (index == kYes)
            OnYes();
        else
            OnNo();
    }

  private:
    void Chosen(bool yes, bool close);

    Engine::NotCloned<Engine::CallbackList<bool>> onChosen_;
};

}  // namespace Charadix

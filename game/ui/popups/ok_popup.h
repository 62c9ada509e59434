#pragma once
// The game's one-button message popup: a title, a message and one button.
// The button runs onChosen, then closes the popup unless closeOnSelect is
// off (the template decides: the forced update keeps its popup up).

#include <string>

#include "engine/core/delegate.h"
#include "game/common/ok_popup.h"
#include "game/ui/popups/look_popup.h"

namespace Charadix {

class OKPopup : public LookPopup, public IOKPopup {
  public:
    OKPopup() = default;
    OKPopup(const OKPopup&) = default;
    OKPopup& operator=(const OKPopup&) = default;

    // Run by the button; set by the caller after creation, or by the template.
    Engine::Delegate<void()> onChosen;
    bool closeOnSelect = true;

    void Init(const std::string& header, const std::string& message,
              const std::string& okButtonText) override;
    // What the button does.
    void OnOK();

    Look::LookText* header() const { return HeaderLabel(); }
    Look::LookText* message() const { return MessageLabel(); }
    Look::LookText* okButtonText() const { return ButtonLabel(0); }

  protected:
    std::size_t ButtonCount() const override { return 1; }
    std::size_t PrimaryButton() const override { return 0; }
    void OnButton(std::size_t) override { OnOK(); }
};

}  // namespace Charadix

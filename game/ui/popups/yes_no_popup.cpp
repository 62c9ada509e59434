#include "game/ui/popups/yes_no_popup.h"

#include <utility>

namespace Charadix {

void YesNoPopup::Init(std::string header, std::string message, std::string yesButtonText,
                      std::string noButtonText) {
    SetHeader(std::move(header));
    Init(std::move(message), std::move(yesButtonText), std::move(noButtonText));
}

void YesNoPopup::Init(std::string message, std::string yesButtonText, std::string noButtonText) {
    SetMessage(std::move(message));
    SetButtonText(kYes, std::move(yesButtonText));
    SetButtonText(kNo, std::move(noButtonText));
}

void YesNoPopup::OnYes() {
    Chosen(true, closeOnYes);
}

void YesNoPopup::OnNo() {
    Chosen(false, closeOnNo);
}

// The answer goes out first: its handler may open the next popup, which
// then waits for this one to leave.
void YesNoPopup::Chosen(bool yes, bool close) {
    onChosen_.Raise(yes);
    if (close) Close();
}

}  // namespace Charadix

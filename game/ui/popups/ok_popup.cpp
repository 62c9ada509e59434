/*
 * Passes three texts to the base popup; a press runs the callback, then closes the popup if
 * closeOnSelect holds.
 */
#include "game/ui/popups/ok_popup.h"

#include <utility>

namespace Charadix {

void OKPopup::Init(const std::string& header, const std::string& message,
                   const std::string& okButtonText) {
    SetHeader(header);
    SetMessage(message);
    SetButtonText(0, okButtonText);
}

void OKPopup::OnOK() {
    if (onChosen) onChosen();
    // Read after the callback, which can therefore still change it.
    if (closeOnSelect) Close();
}

}  // namespace Charadix

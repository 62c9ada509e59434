#include "game/ui/popups/ok_popup.h"

#include <utility>

namespace Charadix {

void OKPopup::Init(std::string header, std::string message, std::string okButtonText) {
    SetHeader(std::move(header));
    SetMessage(std::move(message));
    SetButtonText(0, std::move(okButtonText));
}

void OKPopup::OnOK() {
    if (onChosen) onChosen();
    if (closeOnSelect) Close();
}

}  // namespace Charadix

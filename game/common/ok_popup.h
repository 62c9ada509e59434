#pragma once
// What the menus and the round need of the one-button popup: its three
// texts. The popup itself is built with the game's popups; a template
// registered under a popup name carries a popup component that implements
// this.

#include <string>

namespace Charadix {

class IOKPopup {
  public:
    virtual ~IOKPopup() = default;

    // Sets the title, the message and the label of the button.
    virtual void Init(const std::string& header, const std::string& message,
                      const std::string& okButtonText) = 0;
};

}  // namespace Charadix

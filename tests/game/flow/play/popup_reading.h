#pragma once
// What the popup on screen says, and closing every popup, for the flow's
// tests. Kept apart from the sound manager's headers: the popup factory's
// and the sound pools' collection helpers each declare a Tavrix::Pair of
// their own.

#include <string>

namespace Tavrix {
class GameComponents;
}

namespace FlowTests {

struct PopupText {
    std::string header, message;
    std::string language;  // the one it is drawn in
};

// The texts of the message (or yes/no) popup on screen; empty when none is.
PopupText CurrentPopupText(Tavrix::GameComponents& registry);
void ClosePopups(Tavrix::GameComponents& registry);

}  // namespace FlowTests

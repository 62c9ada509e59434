#pragma once
// The game's popup templates, built by code in the look and registered in a
// popup factory under their names (PopupList): the one-button popups (the
// forced update, whose button opens the store page and leaves the popup up;
// the permissions reminder; not enough disk space; the generic notice) and
// the yes/no popups (no internet, the new privacy policy, notifications,
// the review request, closing the game), and the campaign promotion popup.

#include <string>
#include <vector>

namespace Engine {
class Transform;
}
namespace Tavrix {
class PopupFactory;
}

namespace Charadix {

class ComponentsProvider;

class GamePopups {
  public:
    GamePopups() = delete;

    // The names Register registers, in the list's order.
    static std::vector<std::string> Names();

    // Makes one inactive template per name (under `holder` when given; the
    // scene owns them) and registers it in the factory. A name the factory
    // already holds raises its ArgumentException. The promotion popup plays
    // its sounds through the provider's registry (none: silent).
    static void Register(Tavrix::PopupFactory& factory, Engine::Transform* holder = nullptr,
                         ComponentsProvider* provider = nullptr);
};

}  // namespace Charadix

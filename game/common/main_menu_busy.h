#pragma once
// What the deep links ask of the main menu: whether something holds it (a
// campaign flyer, an open deck box, a popup). The menu's screen controller
// implements it and is found in the service registry; without one the menu
// is free.

namespace Charadix {

class IMainMenuBusy {
  public:
    virtual ~IMainMenuBusy() = default;

    virtual bool IsBusy() const = 0;
};

}  // namespace Charadix

#pragma once
// What a deck box asks of the horizontal row it scrolls in: whether the
// menu has frozen the row (it is wholly off screen). The row's scroll view
// implements this.

namespace Charadix {

class IDeckRowScroll {
  public:
    virtual ~IDeckRowScroll() = default;

    virtual bool isFreezed() const = 0;
};

}  // namespace Charadix

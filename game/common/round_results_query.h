#pragma once
// Whether the round on screen shows its results: the deck box asks it to
// start its hint from where it peeks in. The round's application state
// implements it; the flow hands it to the menus.

namespace Charadix {

class IRoundResultsQuery {
  public:
    virtual ~IRoundResultsQuery() = default;
    virtual bool IsOnResultsScreen() const = 0;
};

}  // namespace Charadix

#pragma once
// What the menus ask of the round in progress: whether its results screen
// is showing. The flow registers an implementer in the service registry
// while it holds a round; without one no round is on its results.

namespace Charadix {

class IRoundProgress {
  public:
    virtual ~IRoundProgress() = default;

    virtual bool IsOnResultsScreen() const = 0;
};

}  // namespace Charadix

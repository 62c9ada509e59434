#pragma once
// What the round's state asks of the round screen container: to be shown
// and reset when a round begins, hidden when the round is left, and whether
// the results are up. The container is a scene component that implements
// this and is registered in the registry.

namespace Charadix {

class IGameplayContainer {
  public:
    virtual ~IGameplayContainer() = default;
    // Activates or deactivates the container's scene object.
    virtual void SetContainerActive(bool active) = 0;
    // Back at its rest position and scale, the dimming updated.
    virtual void Reset() = 0;
    virtual bool OnResultsScreen() const = 0;
};

}  // namespace Charadix

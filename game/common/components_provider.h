#pragma once
// The shared settings asset through which scene components reach the
// application's service registry. It does not own the registry.

#include "engine/scene/scriptable_object.h"
#include "framework/services/registry/game_components.h"

namespace Charadix {

class ComponentsProvider : public Engine::ScriptableObject {
  public:
    ComponentsProvider() = default;

    // Null until the start-up hands the registry over.
    Tavrix::GameComponents* components() const noexcept { return components_; }
    void setComponents(Tavrix::GameComponents* registry) noexcept { components_ = registry; }

  private:
    Tavrix::GameComponents* components_ = nullptr;
};

}  // namespace Charadix

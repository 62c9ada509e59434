#pragma once
// The shared settings asset through which scene components reach the
// application's service registry. It does not own the registry.

#include "engine/core/errors.h"
#include "engine/scene/scriptable_object.h"
#include "framework/services/registry/game_components.h"

namespace Charadix {

class ComponentsProvider : public Engine::ScriptableObject {
  public:
    ComponentsProvider() = default;

    // Null until the start-up hands the registry over.
    Tavrix::GameComponents* components() const noexcept { return components_; }
    void setComponents(Tavrix::GameComponents* registry) noexcept { components_ = registry; }

    // Forwarded to the registry; NullReferenceException before it is set.
    template <class C>
    void Register(C* component) {
        Registry().Register(component);
    }
    template <class C>
    void Register(C* component, const Tavrix::GameComponents::TypeList& asTypes) {
        Registry().Register(component, asTypes);
    }
    template <class C>
    void Unregister(C* component) {
        Registry().Unregister(component);
    }

  private:
    Tavrix::GameComponents& Registry() const {
        if (!components_)
            throw Engine::NullReferenceException("The components provider holds no registry.");
        return *components_;
    }

    Tavrix::GameComponents* components_ = nullptr;
};

}  // namespace Charadix

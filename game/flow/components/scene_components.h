#pragma once
// The small scene components the start-up relies on: the registerer that
// puts a scene's components into the registry, the button that raises a
// named event, the popup manager's tween set-up and the popups layer's
// depth.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/math/animation_curve.h"
#include "engine/ui/selectable.h"
#include "framework/presentation/popups/popup_interfaces.h"
#include "game/common/components_provider.h"

namespace Tavrix {
class IEventDispatcher;
class PopupFactory;
class PopupManager;
}  // namespace Tavrix

namespace Charadix {

// Registers the listed scene components, each under its own run-time type,
// when it is created; one whose type the registry already knows is left
// out. When destroyed it takes out again what it put in.
class GameComponentRegisterer : public Engine::Behaviour {
  public:
    // Scene-set.
    Engine::Ref<ComponentsProvider> componentProvider;
    std::vector<Engine::Ref<Engine::Component>> components;

    const std::vector<Engine::Ref<Engine::Component>>& assignedComponents() const noexcept {
        return assignedComponents_;
    }

  protected:
    // ArgumentNullException naming "componentProvider" without a provider.
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Engine::NotCloned<std::vector<Engine::Ref<Engine::Component>>> assignedComponents_;
};

// On a button: each click raises `eventName` on the registry's dispatcher.
class DispatchEventOnClick : public Engine::Behaviour {
  public:
    // Scene-set.
    Engine::Ref<ComponentsProvider> componentsProvider;
    std::string eventName;

    Engine::Button* button() const noexcept { return button_.get(); }

  protected:
    // NullReferenceException naming "componentsProvider" or "eventName";
    // MissingComponentException naming the button's type.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void OnClick();

    Engine::NotCloned<Engine::Ref<Engine::Button>> button_;
    Engine::NotCloned<Tavrix::IEventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<bool> listening_ = false;
};

// Beside the popup manager and factory: gives the manager its slide and
// shadow tweens, then initialises both.
class PopupManagerSetup : public Engine::Behaviour {
  public:
    // Scene-set; missing curves raise when the slide is made.
    std::optional<Engine::AnimationCurve> popupMoveInCurve;
    std::optional<Engine::AnimationCurve> popupMoveOutCurve;
    float popupMoveInDuration = 0.5f;
    float popupMoveOutDuration = 0.5f;
    float popupShadowFadeInDuration = 0.3f;
    float popupShadowFadeOutDuration = 0.3f;

  protected:
    // MissingComponentException naming PopupManager or PopupFactory.
    void Awake() override;
};

// The popups layer's drawing depth, which popups shown on it build on.
class PopupLayerPanel : public Engine::Behaviour, public Tavrix::IPanel {
  public:
    int depth() const override { return depth_; }
    void setDepth(int depth) override { depth_ = depth; }
    bool GenerateNormals() const override { return false; }
    void setGenerateNormals(bool) override {}

  private:
    int depth_ = 0;
};

}  // namespace Charadix

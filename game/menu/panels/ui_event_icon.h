#pragma once
// A special event's tile in the menu, with the slot it sits in. A tap
// tells the menu the event was tapped and then runs the event's link when
// it has one; without a link it raises the event's deck box from below the
// screen and asks the deck hub to open it (or, while the deck is open,
// closes it). Presses and releases go on to the scroll view underneath.
// No game screen holds one yet; the developers' tools can.

#include <cstdint>
#include <memory>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace Tavrix {
class Event;
class IEventDispatcher;
class LayoutElementSizeController;
class TweenBase;
namespace SFX {
class SoundManager;
}
}  // namespace Tavrix

namespace Charadix {

class ComponentsProvider;
class EventConfigItem;
class UIDeckContainer;
class UIEventContainer;

class UIEventIcon : public Engine::Behaviour,
                    public Engine::IPointerClickHandler,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerUpHandler {
  public:
    enum class State : std::int32_t { COVER = 0, DETAILS = 1, ANIMATING = 2, IN_GAMEPLAY_MODE = 3 };

    Engine::Ref<ComponentsProvider> gameComponents;
    Engine::Ref<Engine::Image> banner, customHeader;
    Engine::Ref<Engine::RectTransform> moveContainer;
    Engine::Ref<UIDeckContainer> deckContainer;
    std::shared_ptr<EventConfigItem> eventDetails;
    State currentState = State::COVER;
    // Set up with the tile for the animations a designer hooks to it; the
    // tile's own code runs without them.
    Engine::NotCloned<Engine::CallbackList<>> onPlayAnimationComplete;
    Engine::NotCloned<Engine::CallbackList<>> onSlideOutAnimationComplete;
    Engine::Ref<Tavrix::TweenBase> showDeckTween;
    Engine::Ref<Engine::SceneObject> deckIconTemplate;
    Engine::Ref<Engine::SceneObject> bundleSection;
    bool isDragging = false;
    bool isScrolling = false;

    UIEventContainer* eventContainer() const noexcept { return eventContainer_.get(); }
    void SetContainer(UIEventContainer* container);

    void FillData(bool isShopSectionIcon);
    void Reset();
    void StartShowDeckAnimation();
    void StartHideDecksAnimation();

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    UIEventIcon() = default;
    UIEventIcon(const UIEventIcon&) = default;
    UIEventIcon& operator=(const UIEventIcon&) = default;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void OnDeckDeselected(Tavrix::Event& event);
    void Play(int sound);

    Engine::Ref<UIEventContainer> eventContainer_;
    Engine::NotCloned<Tavrix::IEventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<Engine::Ref<Tavrix::SFX::SoundManager>> soundManager_;
    Engine::NotCloned<bool> listening_ = false;
};

class UIEventContainer : public Engine::Behaviour {
  public:
    Engine::Ref<Tavrix::LayoutElementSizeController> sizeController;

    UIEventIcon* eventIcon() const noexcept { return eventIcon_.get(); }
    Engine::RectTransform* rectTransform() const noexcept { return rectTransform_.get(); }

    void AssignEvent(UIEventIcon* icon, bool changeParent);
    void ReleaseDeck();

    UIEventContainer() = default;
    UIEventContainer(const UIEventContainer&) = default;
    UIEventContainer& operator=(const UIEventContainer&) = default;

  protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Engine::Ref<UIEventIcon> eventIcon_;
    Engine::Ref<Engine::RectTransform> rectTransform_;
};

}  // namespace Charadix

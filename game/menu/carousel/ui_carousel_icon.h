#pragma once
// One card of the carousel and the slot it sits in. A card shows its
// entry's background picture, an optional countdown badge and, for a
// special event played with its own deck, that deck's box. Its validity is
// a chain of predicates, all of which must hold. A tap (once the picture is
// shown) raises the card's action: a special event's tap and its deck box,
// or an app link's "EXECUTE_ACTION"; then "ELEMENT_TAPPED". Presses and
// releases go on to the strip underneath, so a drag that starts on a card
// still pages.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/not_cloned.h"
#include "engine/graphics/camera.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/visibility.h"
#include "game/common/components_provider.h"
#include "game/content/config/carousel_config.h"
#include "game/content/config/event_config.h"

namespace Tavrix {
class IEventDispatcher;
class TweenBase;
namespace SFX {
class SoundManager;
}
}  // namespace Tavrix

namespace Engine {
class AudioSource;
class AudioClip;
}  // namespace Engine

namespace Charadix {

class CharadixLocalData;
class ComponentsProvider;
class GameData;
class UICarouselContainer;
class UICarouselScrollRect;
class UIDeckContainer;
class UIDeckIcon;

class UICarouselIcon : public Engine::Behaviour,
                       public Engine::IPointerClickHandler,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IVisibilityHandler {
  public:
    enum class State : std::int32_t { COVER = 0, DETAILS = 1, ANIMATING = 2 };
    using ValidateFunction = std::function<bool()>;
    using Alternates = std::shared_ptr<std::deque<std::shared_ptr<CarouselConfigItem>>>;
    // Days a deck's new-cards sticker shows after its begin date.
    static constexpr double kNewCardsStickerDays = 15;

    UICarouselIcon() = default;
    UICarouselIcon(const UICarouselIcon&) = default;
    UICarouselIcon& operator=(const UICarouselIcon&) = default;

    // --- set in the template ---
    Engine::Ref<ComponentsProvider> gameComponents;
    Engine::Ref<Engine::RawImage> cover;
    Engine::Ref<Engine::SceneObject> deckIconTemplate;
    Engine::Ref<Tavrix::TweenBase> clickTween;
    // The countdown badge: its object is hidden when the entry has no
    // countdown picture, else it shows that picture.
    Engine::Ref<Engine::Image> bundleCounterGrid;
    Engine::Ref<Engine::RectTransform> moveContainer;
    Engine::Ref<UIDeckContainer> deckContainer;
    // Plays the entry's appearance sound; optional.
    Engine::Ref<Engine::AudioSource> audioSource;

    // --- run-time ---
    std::shared_ptr<CarouselConfigItem> carouselDetails;
    bool areAssetsLoaded = false;
    Engine::Ref<UICarouselContainer> carouselContainer;
    Alternates alternates;
    std::function<void()> _onTimeEnd;
    std::vector<ValidateFunction> Validate;
    bool shown = false;
    std::shared_ptr<EventConfigItem> specialEvent;
    State _currentState = State::COVER;

    void Init(std::shared_ptr<CarouselConfigItem> entry, Engine::Camera* uiCamera, UICarouselScrollRect* scroll,
              std::function<void()> timeEndAction);
    bool isValid() const;
    void FillData();
    void UpdateContent();
    void SetContainer(UICarouselContainer* slot) { carouselContainer = slot; }
    UIDeckIcon* deckIcon() const;
    // Runs `_onTimeEnd` once the entry's countdown has ended; true then.
    bool CheckIfStillValid();

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnBecameVisible() override;

  protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void ShowDeck();
    void MakeDeckBox(Engine::Camera* uiCamera);

    Engine::NotCloned<Tavrix::IEventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<Tavrix::SFX::SoundManager*> soundManager_ = nullptr;
    Engine::NotCloned<GameData*> gameData_ = nullptr;
    Engine::NotCloned<CharadixLocalData*> localData_ = nullptr;
};

class UICarouselContainer : public Engine::Behaviour {
  public:
    UICarouselContainer() = default;
    UICarouselContainer(const UICarouselContainer&) = default;
    UICarouselContainer& operator=(const UICarouselContainer&) = default;

    Engine::Ref<UICarouselIcon> carouselIcon;
    Engine::Ref<Engine::RectTransform> rectTransform;

    void AssignIcon(UICarouselIcon* card, bool changeParent);
    void ReleaseIcon() { carouselIcon.reset(); }

  protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Charadix

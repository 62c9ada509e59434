#pragma once
// STAND-IN until the deck box (UIDeckIcon, UIDeckContainer) lands: the
// least the layout and its sections need of a deck box and its slot. A
// box shows the deck's cover (or its colours) and title, a "New" pill and
// the new-cards sticker; a press at rest raises "DECK_SELECTED" with the
// deck. No zoom, flip or round moves. The real box implements
// IMenuDeckBox and replaces this file and its templates.

#include <string>

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/menu/sections/menu_deck_box.h"
#include "game/ui/look/look_text.h"

namespace Tavrix {
class EventDispatcher;
}

namespace Charadix {

class ComponentsProvider;

class StandInDeckBox : public Engine::Behaviour,
                       public IMenuDeckBox,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerClickHandler {
  public:
    StandInDeckBox() = default;
    StandInDeckBox(const StandInDeckBox& o);
    StandInDeckBox& operator=(const StandInDeckBox& o);

    // Scene-set parts.
    Engine::Ref<ComponentsProvider> gameComponents;
    Engine::Ref<Engine::Image> face;
    Engine::Ref<Engine::Image> cover;
    Engine::Ref<Look::LookText> title;
    Engine::Ref<Engine::SceneObject> newBanner;
    Engine::Ref<Engine::SceneObject> newCardsSticker;
    bool featured = false;

    // Run-time, read by tests.
    bool isMyDecks = false;
    int boredomTweensPlayed = 0;
    bool finalScaleForced = false;
    int updateDeckStateCalls = 0;
    int reInitCalls = 0;
    bool stickerShown = false;

    void Init(const DeckDataPtr& deck, const DeckConfigPtr& record,
              const Engine::Localization::LocalePtr& locale, Engine::Camera* uiCamera,
              FreezableScrollRect* scroll) override;
    const DeckDataPtr& deckData() const override { return deck_; }
    void ShowNewCardsSticker(bool show) override;
    void UpdateDeckState() override;
    void ReInit(const Engine::Localization::LocalePtr& locale) override;
    void PlayBoredomTween() override { ++boredomTweensPlayed; }
    void ForceFinalScale() override { finalScaleForced = true; }
    bool IsInCover() const override { return true; }
    bool isFeatured() const override { return featured; }
    void setIsMyDecks(bool value) override { isMyDecks = value; }
    IMenuDeckContainer* deckContainer() const override { return container_.get(); }
    void setDeckContainer(IMenuDeckContainer* container) override { container_ = container; }
    Engine::RectTransform* rectTransform() const override;
    Engine::Ref<UIDeckIcon> AsDeckIcon() const override { return {}; }

    // A press is the box's own, so that the release on it is its click.
    void OnPointerDown(Engine::PointerEventData&) override {}
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    // The template: a box of that size (cover and title) under a new
    // inactive root.
    static Engine::SceneObject* MakeTemplate(Engine::Vector2 size, ComponentsProvider* provider,
                                             bool featured);

  protected:
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void Fill(const Engine::Localization::LocalePtr& locale);

    DeckDataPtr deck_;
    DeckConfigPtr record_;
    Engine::Ref<IMenuDeckContainer> container_;
};

class StandInDeckContainer : public Engine::Behaviour, public IMenuDeckContainer {
  public:
    StandInDeckContainer() = default;
    StandInDeckContainer(const StandInDeckContainer& o) : Engine::Behaviour(o) {}
    StandInDeckContainer& operator=(const StandInDeckContainer&) { return *this; }

    void AssignDeck(IMenuDeckBox* box, bool changeParent) override;
    IMenuDeckBox* deckIcon() const override { return box_.get(); }
    Engine::RectTransform* rectTransform() const override;

    static Engine::SceneObject* MakeTemplate(Engine::Vector2 size);

  private:
    Engine::Ref<IMenuDeckBox> box_;
};

}  // namespace Charadix

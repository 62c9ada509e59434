#pragma once
// Debug buttons bound to the running round: pressable from the countdown's
// start to the end of the round, when the card provider exists. One asks
// the provider to reset the deck's card index; the other logs the deck's
// card order with the time each card was last shown.

#include <memory>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/common/components_provider.h"
#include "game/content/decks/deck_data.h"

namespace Charadix {

class CharadixLocalData;
class GameplayPasswordProvider;

class RoundDebugButton : public Engine::Behaviour {
  public:
    Engine::Ref<ComponentsProvider> componentProvider;
    Tavrix::IEventDispatcher* eventDispatcher = nullptr;
    Engine::Ref<Engine::Button> button;
    // The running round's deck, from "START_COUNTDOWN".
    std::shared_ptr<DeckData> deckData;
    GameplayPasswordProvider* passwordProvider = nullptr;

  protected:
    // Takes the dispatcher (and what a subclass needs) from the registry,
    // listens for the round's start and end, and disables its button.
    void Awake() override;
    // Stops listening, when it had a dispatcher.
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void TakeServices(Tavrix::GameComponents&) {}
    virtual void OnClick() = 0;
    // The registry's card provider, kept in `passwordProvider`; null (and
    // a warning) outside a round.
    GameplayPasswordProvider* Provider();
    // The deck's id: the round's deck, else the provider's.
    std::string DeckId() const;

  private:
    void OnCountdownStarted(Tavrix::Event& event);
    void OnRoundEnded(Tavrix::Event& event);
    void SetPressable(bool pressable);
};

class ResetDeckCardIndexDebugButton : public RoundDebugButton {
  public:
    void ResetDeckCurrentIndex();

  protected:
    void OnClick() override { ResetDeckCurrentIndex(); }
};

class ShowDeckSortDebugButton : public RoundDebugButton {
  public:
    CharadixLocalData* localData = nullptr;
    void ShowCurrentDeckSorting();

  protected:
    void TakeServices(Tavrix::GameComponents& registry) override;
    void OnClick() override { ShowCurrentDeckSorting(); }
};

}  // namespace Charadix

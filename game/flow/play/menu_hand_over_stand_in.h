#pragma once
// The main menu's hand-over of a deck to the round without the menu's deck
// boxes, for the flow's own tests of the way into a round. It does what
// that state does on "PLAY_DECK", less the deck box's start animation: the
// deck goes into the flow's value cache for the round (GameplayStateData),
// then the deck's replacement sounds, its round overlay when it has none
// and its cards in the selected language when they are not loaded yet are
// read in one command queue (emptied before each start), and once that
// queue is done the deck's play time is stored and the flow moves to
// "gameplay". When the cards can't be read the start is aborted as the
// menu aborts it ("HIDE_OVERLAY", "RETURN_DECK") and the flow stays.
//
// A played round (ScriptedRound) opens its deck from its box instead, as a
// player does.

#include <memory>
#include <string>

#include "engine/core/lifetime.h"
#include "framework/services/commands/command_queue.h"

namespace Tavrix {
class GameComponents;
}

namespace Charadix {

class DeckData;
class SingleSceneApplicationFlow;

class MenuHandOverStandIn : public Engine::Lifetime {
  public:
    enum class Outcome { Pending, InRound, Aborted };

    MenuHandOverStandIn(Tavrix::GameComponents& registry, SingleSceneApplicationFlow& flow);
    ~MenuHandOverStandIn();
    MenuHandOverStandIn(const MenuHandOverStandIn&) = delete;
    MenuHandOverStandIn& operator=(const MenuHandOverStandIn&) = delete;

    // Starts the hand-over; false, and nothing done, unless the flow is at
    // "mainMenu" and no hand-over is under way.
    bool PlayDeck(const std::shared_ptr<DeckData>& deck);

    Outcome outcome() const noexcept { return outcome_; }

    // A deck a hand-over can start: loaded, with a record for the selected
    // language whose cards are loaded or still to be read from the deck's
    // folder (a custom deck has its words or none).
    static bool CanStart(const std::shared_ptr<DeckData>& deck);

  private:
    void Abort();
    void OnLoaded();

    Tavrix::GameComponents& registry_;
    SingleSceneApplicationFlow& flow_;
    Tavrix::CommandQueue commandQueue_;
    std::shared_ptr<DeckData> deck_;
    Outcome outcome_ = Outcome::Pending;
    bool started_ = false;
};

}  // namespace Charadix

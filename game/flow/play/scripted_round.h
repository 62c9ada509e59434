#pragma once
// One round of a deck played by a script (PlayScript) instead of a player,
// for runs without anyone at the device: CI, and trying a deck from the
// terminal. Made once the game's scene is up; Update, called once after
// every frame, moves it on:
//   1. it waits for the flow to reach the main menu and the menu to show
//      (the loading view gone), then finds the deck (by its id, or by its
//      short id as "Animals") among the loaded decks and opens it as a
//      player does: its box in the menu tapped, and once the box has
//      turned to its details, the play button pressed; the main menu then
//      reads the deck's cards and takes the flow to "gameplay";
//   2. the device is held upright until the first card; from that frame
//      on the script's poses play, one entry a frame, for frames of
//      1 / framesPerSecond seconds of game time (the run must step frames
//      of exactly that length);
//   3. "SHOW_RESULT_SCREEN" ends it, with the round's results.
// The recording-permission screen, when the round shows it, is answered a
// second later as the players answer by swiping the card up past it: the
// round goes on without replays.
// It fails, with a reason, when the deck is unknown or can't be played in
// the selected language (the playable decks are named), when the menu
// shows no box of it or the box does not open, when its cards can't be
// read (the menu takes the box back), or when the flow leaves the round
// before its results. It sets the motion source while it lives and puts
// the one it found back when destroyed.

#include <memory>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/scene/object.h"
#include "game/flow/play/play_script.h"

namespace Engine {
class IMotionSource;
}
namespace Tavrix {
class Event;
class GameComponents;
class IEventDispatcher;
}  // namespace Tavrix

namespace Charadix {

class DeckData;
class GameplaySessionResult;
class SingleSceneApplicationFlow;
class UIDeckIcon;

class ScriptedRound : public Engine::Lifetime {
  public:
    // Playing: from the deck's box tapped to the round's results.
    enum class Phase { WaitingForMenu, Playing, Finished, Failed };
    // Game seconds the box may take to open, and the menu to start the
    // round once play is pressed (its cards read, the box's animation).
    static constexpr float kOpenSeconds = 5.0f;
    static constexpr float kStartSeconds = 15.0f;

    ScriptedRound(Tavrix::GameComponents& registry, SingleSceneApplicationFlow& flow,
                  std::string deck, PlayScript script, int framesPerSecond);
    ~ScriptedRound();
    ScriptedRound(const ScriptedRound&) = delete;
    ScriptedRound& operator=(const ScriptedRound&) = delete;

    void Update();

    Phase phase() const noexcept { return phase_; }
    bool done() const noexcept { return phase_ == Phase::Finished || phase_ == Phase::Failed; }
    const std::string& failure() const noexcept { return failure_; }
    // It failed because the deck is not among the playable ones.
    bool deckNotFound() const noexcept { return deckNotFound_; }
    // The deck played, by its full id, once it was found.
    const std::string& deckId() const noexcept { return deckId_; }
    // The round's results once Finished.
    const std::shared_ptr<GameplaySessionResult>& results() const noexcept { return results_; }

    // A deck a round can be played of: loaded, with a record for the
    // selected language whose cards are loaded or still to be read from the
    // deck's folder (a custom deck has its words or none).
    static bool CanPlay(const std::shared_ptr<DeckData>& deck);

    // The results list as the terminal shows it: a heading naming the deck,
    // a line per card shown, in order ("  correct  WORD" or
    // "  passed   WORD"; a card still on show at the end counts as passed),
    // then "score: N of M". Control characters of a word are shown as
    // spaces.
    static std::string FormatResults(const std::string& deckId, const std::string& title,
                                     const GameplaySessionResult& results);

  private:
    // Where the deck's start is.
    enum class Step { Opening, PlayPressed, InRound };

    void StartRound();
    void MoveOn();
    void Fail(std::string reason);
    void OnFirstCard(Tavrix::Event& event);
    void OnResults(Tavrix::Event& event);
    void OnPermissionScreen(Tavrix::Event& event);
    void OnDeckReturned(Tavrix::Event& event);
    void AnswerPermissionScreen();
    void StopListening();

    Tavrix::GameComponents& registry_;
    SingleSceneApplicationFlow& flow_;
    Tavrix::IEventDispatcher* dispatcher_ = nullptr;
    std::string deck_;
    PlayScript script_;
    int framesPerSecond_;
    std::shared_ptr<Engine::IMotionSource> previousMotion_;
    Phase phase_ = Phase::WaitingForMenu;
    Step step_ = Step::Opening;
    // The deck's box in the menu, and the frames its step has taken.
    Engine::Ref<UIDeckIcon> box_;
    int stepFrames_ = 0;
    // The menu took the box back before the round (its cards can't be read).
    bool returned_ = false;
    bool listening_ = false;
    bool scriptStarted_ = false;
    bool deckNotFound_ = false;
    // The recording-permission screen waits for the players' swipe past it.
    bool answerPermission_ = false;
    int permissionFrames_ = 0;
    std::string failure_;
    std::string deckId_;
    std::shared_ptr<GameplaySessionResult> results_;
};

}  // namespace Charadix

/*
 * Plays one round of a deck by tapping the menu's own controls and swapping the engine's motion
 * source. Update is the only driver: phase_ tracks the whole run, and while it is Playing, step_
 * tracks how far the deck's start has got. The event handlers run between updates and leave flags,
 * results or a new motion source behind. The listeners are registered together in StartRound and
 * dropped together in StopListening, which a result, a failure and the destructor all reach.
 */
#include "game/flow/play/scripted_round.h"

#include <utility>

#include "engine/localization/localization.h"
#include "engine/motion/motion.h"
#include "engine/motion/scripted_motion.h"
#include "engine/ui/selectable.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/content/decks/deck_data.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/language_util.h"
#include "game/flow/states/single_scene_application_flow.h"
#include "game/flow/views/ui_init_loader.h"
#include "game/menu/controller/ui_main_menu_manager.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "game/menu/layout/ui_layout_manager.h"
#include "game/round/cards/gameplay_session_result.h"
#include "game/round/settings/gameplay_manager.h"
#include "game/round/state/gameplay_state.h"

namespace Charadix {

namespace {

// Replaces bytes below 0x20 and the byte 0x7f with spaces, so a word holding a line break still
// takes one line of output: "A\nB" becomes "A B". The cast to unsigned matters where char is
// signed: bytes of 0x80 and up, as in UTF-8 letters, would compare as negative and be blanked too.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return out;
}

}  // namespace

ScriptedRound::ScriptedRound(Tavrix::GameComponents& registry, SingleSceneApplicationFlow& flow,
                             std::string deck, PlayScript script, int framesPerSecond)
    : registry_(registry),
      flow_(flow),
      dispatcher_(&registry.Get<Tavrix::IEventDispatcher>()),
      deck_(std::move(deck)),
      script_(std::move(script)),
      framesPerSecond_(framesPerSecond),
      previousMotion_(Engine::Motion::source()) {
    // Held at the forehead until the first card.
    auto upright = std::make_shared<Engine::ScriptedMotion>();
    upright->Pose(Engine::DeviceOrientation::LandscapeLeft);
    // previousMotion_ was read in the initialiser list, before this call replaces the source, so
    // the destructor can put the earlier one back.
    Engine::Motion::SetSource(upright);
}

ScriptedRound::~ScriptedRound() {
    StopListening();
    Engine::Motion::SetSource(previousMotion_);
}

void ScriptedRound::Update() {
    switch (phase_) {
        case Phase::WaitingForMenu:
            // Once the menu shows: the loading view has slid away and left
            // the registry, and the menu's first showing is behind it.
            if (flow_.CurrentStateName() == "mainMenu" && !registry_.TryGet<UIInitLoader>()) StartRound();
            break;
        case Phase::Playing:
            MoveOn();
            break;
        default:
            break;
    }
}

// A null deck is simply not playable, so callers can pass a failed lookup straight in. A built-in
// deck needs only a record for the language, while a custom deck's record must also be valid.
bool ScriptedRound::CanPlay(const std::shared_ptr<DeckData>& deck) {
    if (!deck || !deck->isSuccessfullyLoaded) return false;
    const LocalizedDeckDataPtr language = deck->GetLocalizedData();
    if (!language) return false;
    return deck->isCustomDeck ? language->IsValid() : true;
}

void ScriptedRound::StartRound() {
    GameData& gameData = registry_.Get<GameData>();
    DeckDataPtr deck = gameData.GetDeckData(deck_);
    // The short id is tried only when no full id matches, so a full id wins if a text could be
    // both.
    if (!deck) deck = gameData.GetDeckDataShortId(deck_);
    if (!CanPlay(deck)) {
        std::string playable;
        for (const auto& entry : gameData.decks()) {
            const DeckDataPtr& d = entry.Value;
            if (!CanPlay(d)) continue;
            // The separator goes before every name but the first, giving "A, B" for two decks.
            playable += (playable.empty() ? "" : ", ") + d->shortDeckId();
        }
        const std::string language = LanguageUtil::GetLanguageCode(
            Engine::Localization::LocalizationSettings::SelectedLocale());
        // Set for an unknown deck and also for a known one that CanPlay refuses, which lets a
        // caller tell both from the failures that come later.
        deckNotFound_ = true;
        Fail("no deck '" + Printable(deck_) + "' plays in '" + language +
             "'; the playable decks: " + (playable.empty() ? "none" : playable));
        return;
    }
    deckId_ = deck->deckId();
    // The deck's box as the menu shows it, at rest in its slot: the one a
    // player taps.
    auto* menu = registry_.TryGet<UIMainMenuManager>();
    // With no menu or no layout the loop is skipped and box_ stays null, which the check below
    // reports. Boxes are compared by deckId_, not deck_, because deck_ may hold the short id.
    if (UILayoutManager* layout = menu ? menu->layoutManager() : nullptr)
        for (const auto& ref : layout->deckIcons)
            if (UIDeckIcon* b = ref.get(); b && b->isActiveAndEnabled() && b->deckData() &&
                                           b->deckData()->deckId() == deckId_ &&
                                           b->currentState() == UIDeckIcon::State::COVER) {
                box_ = b;
                break;
            }
    if (!box_) {
        Fail("the main menu shows no box of the deck '" + Printable(deckId_) + "'");
        return;
    }
    // The handlers, the phase and the step are all in place before the tap at the end, so an event
    // raised inside the click is already heard and finds the right step.
    dispatcher_->Register(GameplayEvent::START_GAMEPLAY_TIME,
                          Tavrix::EventListener(this, &ScriptedRound::OnFirstCard), 0);
    dispatcher_->Register(GameplayEvent::SHOW_RESULT_SCREEN,
                          Tavrix::EventListener(this, &ScriptedRound::OnResults), 0);
    dispatcher_->Register(GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN,
                          Tavrix::EventListener(this, &ScriptedRound::OnPermissionScreen), 0);
    dispatcher_->Register(DeckEvent::RETURN_DECK,
                          Tavrix::EventListener(this, &ScriptedRound::OnDeckReturned), 0);
    listening_ = true;
    phase_ = Phase::Playing;
    step_ = Step::Opening;
    stepFrames_ = 0;
    Engine::PointerEventData tap;
    box_->OnPointerClick(tap);
}

void ScriptedRound::MoveOn() {
    ++stepFrames_;
    switch (step_) {
        case Step::Opening: {
            UIDeckIcon* box = box_.get();
            if (!box) return Fail("the deck's box went from the menu before it opened");
            if (box->currentState() != UIDeckIcon::State::DETAILS) {
                // Limits are counted in updates, not clock time: at 60 frames a second 5 seconds
                // are 300, so update 300 still waits and update 301 fails.
                if (stepFrames_ > kOpenSeconds * framesPerSecond_)
                    Fail("the deck's box did not open");
                return;
            }
            Engine::SceneObject* play = box->playButton.get();
            auto* button = play ? play->GetComponent<Engine::Button>() : nullptr;
            // Once the box shows its details the button has to be ready at once; there is no
            // further waiting. A null button also covers a null play object, so play is not
            // dereferenced then.
            if (!button || !button->interactable() || !play->activeInHierarchy())
                return Fail("the deck's box shows no play button to press");
            // The step changes before the press, so whatever the press sets off sees PlayPressed.
            // The reset makes the start limit count from the press and not from the tap on the
            // box.
            step_ = Step::PlayPressed;
            stepFrames_ = 0;
            button->Press();
            return;
        }
        case Step::PlayPressed:
            if (returned_)
                return Fail("the deck's cards could not be read (the log file says why)");
            if (flow_.CurrentStateName() == GameplayState::kName) {
                step_ = Step::InRound;
                stepFrames_ = 0;
            } else if (stepFrames_ > kStartSeconds * framesPerSecond_) {
                Fail("the main menu did not start the round");
            }
            return;
        // This step has no time limit. OnResults moves phase_ to Finished, after which Update no
        // longer comes here, so leaving gameplay after the results is not taken for a failure.
        case Step::InRound:
            if (flow_.CurrentStateName() != GameplayState::kName)
                Fail("the round was left before its results");
            else
                AnswerPermissionScreen();
            return;
    }
}

// Only a return before the round means the start went wrong; once InRound is reached the event is
// ignored.
void ScriptedRound::OnDeckReturned(Tavrix::Event&) {
    if (step_ != Step::InRound) returned_ = true;
}

void ScriptedRound::OnFirstCard(Tavrix::Event&) {
    // A restarted round plays with the script where it is.
    if (scriptStarted_) return;
    scriptStarted_ = true;
    auto motion = std::make_shared<Engine::ScriptedMotion>();
    // Expands the script to one entry per frame, the first being for this card's frame: at 60
    // frames a second a step at 1.5 seconds starts at entry 90, counted from 0.
    motion->Append(script_.ToMotion(framesPerSecond_));
    Engine::Motion::SetSource(motion);
}

void ScriptedRound::OnResults(Tavrix::Event& event) {
    auto* g = dynamic_cast<GameplayEvent*>(&event);
    // An event of another type or one without results leaves the round playing.
    if (!g || !g->sessionResult()) return;
    results_ = g->sessionResult();
    phase_ = Phase::Finished;
    StopListening();
}

// Ends the run for good, since Update does nothing in the Failed phase. It may be called before
// any listener is registered, when StopListening returns at once.
void ScriptedRound::Fail(std::string reason) {
    failure_ = std::move(reason);
    phase_ = Phase::Failed;
    StopListening();
}

void ScriptedRound::StopListening() {
    if (!listening_) return;
    listening_ = false;
    // Each listener is built anew from the same object and method, so these pairs must mirror the
    // ones registered in StartRound.
    dispatcher_->Unregister(GameplayEvent::START_GAMEPLAY_TIME,
                            Tavrix::EventListener(this, &ScriptedRound::OnFirstCard));
    dispatcher_->Unregister(GameplayEvent::SHOW_RESULT_SCREEN,
                            Tavrix::EventListener(this, &ScriptedRound::OnResults));
    dispatcher_->Unregister(GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN,
                            Tavrix::EventListener(this, &ScriptedRound::OnPermissionScreen));
    dispatcher_->Unregister(DeckEvent::RETURN_DECK,
                            Tavrix::EventListener(this, &ScriptedRound::OnDeckReturned));
}

void ScriptedRound::OnPermissionScreen(Tavrix::Event&) {
    // A screen shown again before its answer starts the wait afresh.
    permissionFrames_ = 0;
    answerPermission_ = true;
}

void ScriptedRound::AnswerPermissionScreen() {
    // The players read the screen, then swipe the card up past it: the
    // round restarts without replays, as the card's swipe restarts it.
    if (!answerPermission_ || ++permissionFrames_ < framesPerSecond_) return;
    // At 60 frames a second this is reached on the 60th call after the screen showed, as the
    // counter rises before it is compared. Clearing the flag before dispatching gives one restart
    // per showing and lets a screen raised during the dispatch set it again.
    answerPermission_ = false;
    GameplayState* state = flow_.gameplay;
    GameplayManager* settings = state ? state->gameplayManager() : nullptr;
    GameplayEvent restart(GameplayEvent::RESTART_LEVEL, registry_.Get<GameData>().GetDeckData(deckId_),
                          Engine::Ref<GameplayManager>(settings));
    dispatcher_->Dispatch(restart);
}

std::string ScriptedRound::FormatResults(const std::string& deckId, const std::string& title,
                                         const GameplaySessionResult& results) {
    std::string out = "results of " + Printable(title.empty() ? deckId : title) + " (" +
                      Printable(deckId) + "):\n";
    int correct = 0, shown = 0;
    for (const GameplayPasswordResultPtr& card : results.results) {
        // Null cards count neither as shown nor as passed: one correct, one passed and one null
        // card give "score: 1 of 2".
        if (!card) continue;
        ++shown;
        correct += card->isCorrect ? 1 : 0;
        // Both labels are padded to 11 characters so that the words line up.
        out += card->isCorrect ? "  correct  " : "  passed   ";
        out += Printable(card->password) + "\n";
    }
    out += "score: " + std::to_string(correct) + " of " + std::to_string(shown) + "\n";
    return out;
}

}  // namespace Charadix

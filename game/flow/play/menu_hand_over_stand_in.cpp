/*
 * Hands one deck from the menu to the round without a box. PlayDeck stores the deck for the round
 * and fills a command queue, which ends either in OnLoaded, where the flow's transition is
 * performed, or in Abort, where the menu's two events go out. An object serves a single hand-over,
 * because the started flag is never set back.
 */
#include "game/flow/play/menu_hand_over_stand_in.h"

#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/time/time_utils.h"
#include "game/common/gameplay_state_data.h"
#include "game/content/deckassets/load_cards_from_disk_command.h"
#include "game/content/deckassets/load_sound_from_disk_command.h"
#include "game/content/deckassets/load_texture_command.h"
#include "game/content/decks/deck_data.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/flow/states/single_scene_application_flow.h"

namespace Charadix {

MenuHandOverStandIn::MenuHandOverStandIn(Tavrix::GameComponents& registry,
                                         SingleSceneApplicationFlow& flow)
    : registry_(registry), flow_(flow) {}

MenuHandOverStandIn::~MenuHandOverStandIn() {
    commandQueue_.Clear();
}

bool MenuHandOverStandIn::CanStart(const std::shared_ptr<DeckData>& deck) {
    if (!deck || !deck->isSuccessfullyLoaded) return false;
    const LocalizedDeckDataPtr language = deck->GetLocalizedData();
    if (!language) return false;
    // Only custom decks are asked for IsValid; for the others a record in the selected language is
    // enough.
    return deck->isCustomDeck ? language->IsValid() : true;
}

bool MenuHandOverStandIn::PlayDeck(const std::shared_ptr<DeckData>& deck) {
    if (started_ || !deck || !flow_.mainMenuToGameplay || !flow_.mainMenuToGameplay->IsActive())
        return false;
    started_ = true;
    deck_ = deck;
    flow_.StoreValue(GameplayStateData::kCacheKey,
                     std::make_shared<GameplayStateData>(deck->deckId(), true));
    commandQueue_.Clear();
    commandQueue_.PushCommand(std::make_shared<LoadSoundFromDiskCommand>(
        deck, registry_.TryGet<Tavrix::SFX::SoundManager>(),
        GameplaySoundList::GAMEPLAY_SOUND_NAMES));
    if (!deck->gameOverlay) {
        auto overlay = std::make_shared<LoadTextureCommand>(deck);
        if (overlay->IsValid()) {
            // The command owns this callback, so capturing a shared pointer to the command would
            // make a cycle that is never freed. The raw pointer holds because the command is alive
            // while it calls back.
            LoadTextureCommand* raw = overlay.get();
            overlay->onSuccess.Add(Tavrix::BaseCommand::Callback::Keyed(
                this, 1, [deck, raw](Tavrix::BaseCommand&) { deck->gameOverlay = raw->texture(); }));
            commandQueue_.PushCommand(overlay);
        }
    }
    if (!deck->HasLoadedCards()) {
        auto cards = std::make_shared<LoadCardsFromDiskCommand>(deck);
        if (!cards->IsValid()) {
            Abort();
            // True although the start was aborted: the hand-over did begin, and outcome() tells
            // how it ended.
            return true;
        }
        cards->onFail.Add(Tavrix::BaseCommand::Callback::Keyed(this, 2, [this](Tavrix::BaseCommand&) {
            Abort();
        }));
        commandQueue_.PushCommand(cards);
    }
    commandQueue_.onComplete.Clear();
    // Bound before StartProcessing, so a queue that finishes within that call is still heard.
    commandQueue_.onComplete.Add(Engine::Delegate<void()>(this, &MenuHandOverStandIn::OnLoaded));
    commandQueue_.StartProcessing();
    return true;
}

void MenuHandOverStandIn::Abort() {
    // Set before the queue is cleared and the events go out, since OnLoaded reads it to ignore a
    // completion that follows a failure.
    outcome_ = Outcome::Aborted;
    commandQueue_.Clear();
    auto& dispatcher = registry_.Get<Tavrix::IEventDispatcher>();
    Tavrix::EventDispatcherExtensions::Dispatch(dispatcher, MainMenuOverlayEvent::HIDE_OVERLAY);
    Tavrix::EventDispatcherExtensions::Dispatch(dispatcher, DeckEvent::RETURN_DECK);
}

void MenuHandOverStandIn::OnLoaded() {
    if (outcome_ == Outcome::Aborted) return;
    if (auto* localData = registry_.TryGet<CharadixLocalData>())
        localData->SetLastPlayTime(deck_->deckId(), Tavrix::TimeUtils::GetTimestampInMiliSeconds());
    outcome_ = Outcome::InRound;
    // No deck box animates here: the move is at once.
    if (flow_.mainMenuToGameplay->IsActive()) flow_.mainMenuToGameplay->Perform();
}

}  // namespace Charadix

/*
 * Ties the custom decks to their saving: Init walks the deck table and sets each custom deck's
 * update callback, which writes the record of the deck that reported a change. GameData must be
 * registered before Init runs, and Init hooks only the decks in the table at that moment.
 */
#include "game/content/deckfiles/custom_deck_data_manager.h"

#include <memory>

#include "engine/core/log.h"
#include "framework/services/registry/game_components.h"
#include "game/content/deckfiles/custom_deck_files.h"
#include "game/content/decks/game_data.h"

namespace Charadix {

CustomDeckDataManager::CustomDeckDataManager(Tavrix::GameComponents& gameComponents)
    : gameComponents_(&gameComponents) {}

void CustomDeckDataManager::Init() {
    // When this finds nothing, no deck is hooked and gameData() stays null.
    gameData_ = gameComponents_->TryGet<GameData>();
    if (!gameData_) {
        Engine::Debug::LogError("CustomDeckDataManager: no GameData is registered");
        return;
    }
    for (const auto& entry : gameData_->decks().Entries()) {
        // The cast gives null for a deck of another kind, which is skipped.
        auto custom = std::dynamic_pointer_cast<CustomDeckData>(entry.Value);
        if (!custom) continue;
        customDecks_.push_back(custom);
        custom->onDataUpdated =
            CustomDeckData::UpdatedCallback(this, &CustomDeckDataManager::OnCustomDeckDataUpdated);
    }
}

void CustomDeckDataManager::OnCustomDeckDataUpdated(CustomDeckData& deck) {
    // Every reported change writes the whole record once; the command logs
    // a failed write.
    auto save = std::make_shared<SaveCustomDeckDataToDiskCommand>(deck.customDeckSerializedData,
                                                                  deck.deckId());
    // Run directly and not queued, so the write has been tried before the callback returns.
    save->Execute();
}

}  // namespace Charadix

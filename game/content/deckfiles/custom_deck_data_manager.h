#pragma once
// Keeps the player's decks on disk: hooks every custom deck of the game's
// table so that each change the deck reports writes its file at once
// (custom_deck_file.h).

#include <vector>

#include "engine/core/system_object.h"
#include "game/content/decks/custom_deck_data.h"

namespace Tavrix {
class GameComponents;
}

namespace Charadix {

class GameData;

class CustomDeckDataManager : public Engine::SystemObject {
  public:
    explicit CustomDeckDataManager(Tavrix::GameComponents& gameComponents);

    // Hooks every custom deck of GameData's table, in table order.
    void Init();
    // Saves the deck's content at once.
    void OnCustomDeckDataUpdated(CustomDeckData& deck);

    Tavrix::GameComponents& gameComponents() const noexcept { return *gameComponents_; }
    GameData* gameData() const noexcept { return gameData_; }
    const std::vector<CustomDeckDataPtr>& customDecks() const noexcept { return customDecks_; }

  private:
    Tavrix::GameComponents* gameComponents_;
    GameData* gameData_ = nullptr;
    std::vector<CustomDeckDataPtr> customDecks_;
};

}  // namespace Charadix

#pragma once
// Whether a deck of the deck list may be installed or played now, by its
// dates and by the app version it needs.

#include "game/content/downloads/data_validator.h"

namespace Charadix {

class CharadixLocalData;
class DeckConfig;
class GameData;

class DeckValidator : public DataValidator {
  public:
    // The game data and local data are part of the rule's signature for its
    // callers; the rule itself reads only the deck record.
    static bool IsDeckValidToInstall(const DeckConfig& deck, const GameData* gameData,
                                     const CharadixLocalData* localData);
    // The same without the installing date.
    static bool IsDeckValidToPlay(const DeckConfig& deck, const GameData* gameData,
                                  const CharadixLocalData* localData);
};

}  // namespace Charadix

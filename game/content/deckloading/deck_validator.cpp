/*
 * Both public checks run one shared rule over the deck record and the current UTC time, differing
 * only in whether the installing deadline counts.
 */
#include "game/content/deckloading/deck_validator.h"

#include "framework/services/time/time_utils.h"
#include "game/content/decks/deck_config.h"

namespace Charadix {

namespace {

// A date counts as given when its tick count is above 0.
bool GivenAndPassed(const Engine::DateTime& date, const Engine::DateTime& now) {
    return date.Ticks() > 0 && date.Ticks() <= now.Ticks();
}

bool IsValid(const DeckConfig& deck, bool checkInstallDate) {
    const Engine::DateTime now = Tavrix::TimeUtils::UtcNow();
    // The deadline itself is already too late: with a date at tick 100, tick 99 passes and tick
    // 100 is refused.
    if (GivenAndPassed(deck.allowPlayingUntilDate, now)) return false;
    if (checkInstallDate && GivenAndPassed(deck.allowInstallingUntilDate, now)) return false;
    if (!deck.minimalAppVersion.empty() &&
        !DataValidator::IsVersionValid(deck.minimalAppVersion, true))
        return false;
    // Needs no test for a missing date, since 0 ticks is never later than now.
    return deck.displayAfterDate.Ticks() <= now.Ticks();
}

}  // namespace

bool DeckValidator::IsDeckValidToInstall(const DeckConfig& deck, const GameData*,
                                         const CharadixLocalData*) {
    return IsValid(deck, true);
}

bool DeckValidator::IsDeckValidToPlay(const DeckConfig& deck, const GameData*,
                                      const CharadixLocalData*) {
    // A deck past its installing date can still be played.
    return IsValid(deck, false);
}

}  // namespace Charadix

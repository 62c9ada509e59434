/*
 * Turns the serialized leaderboard answers into the public records. The result constructors carry
 * the status across and build the nested record only when the parts it needs are present, so a
 * caller tests the optional as well as the status. A page in turn builds its entries, and an entry
 * its player identity.
 */
#include "platform/sdk/player_service_records.h"

namespace Vantor {

namespace Models = SerializableLeaderboardsModels;

LeaderboardEntry::LeaderboardEntry(const Models::LeaderboardEntry& model)
    : position(model.position), rank(model.rank), score(model.score) {
    if (!model.playerIdentity) return;
    const Models::LeaderboardPlayerIdentity& identity = *model.playerIdentity;
    playerIdentity.emplace(identity.playerId, identity.handle.empty()
                                                  ? std::nullopt
                                                  : std::optional<std::string>(identity.handle));
}

LeaderboardEntryPage::LeaderboardEntryPage(const Models::LeaderboardEntryPage& model)
    : startCursor(model.startCursor.value_or(std::string())),
      endCursor(model.endCursor.value_or(std::string())),
      hasMoreBeforeStart(model.hasMoreBeforeStart),
      hasMoreAfterEnd(model.hasMoreAfterEnd) {
    // Returning here leaves the vector empty, while the cursors and flags set above stay valid.
    if (!model.leaderboardEntries) return;
    leaderboardEntries.reserve(model.leaderboardEntries->size());
    for (const Models::LeaderboardEntry& entry : *model.leaderboardEntries)
        leaderboardEntries.emplace_back(entry);
}

LeaderboardEntriesResult::LeaderboardEntriesResult(
    LeaderboardStatus status, const std::optional<Models::LeaderboardEntryPage>& model)
    : status(status) {
    // A list that is present but empty still makes a page, one with no entries.
    if (model && model->startCursor && model->endCursor && model->leaderboardEntries)
        page.emplace(*model);
}

// The number is cast unchecked: 1001 becomes ErrorUnknownLeaderboard, and a number without an
// enumerator is kept as it is.
LeaderboardEntryResult::LeaderboardEntryResult(const Models::LeaderboardEntryResult& model)
    : status(static_cast<LeaderboardStatus>(model.status)) {
    if (model.entry && model.entry->playerIdentity) entry.emplace(*model.entry);
}

LeaderboardInfoResult::LeaderboardInfoResult(const Models::LeaderboardInfoResult& model)
    : status(static_cast<LeaderboardStatus>(model.status)) {
    if (model.leaderboardInfo && model.leaderboardInfo->name)
        leaderboardInfo =
            LeaderboardInfo{model.leaderboardInfo->count, *model.leaderboardInfo->name};
}

}  // namespace Vantor

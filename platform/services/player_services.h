#pragma once
// The facades of the platform's per-profile services beside cloud save
// (whose facade is VantorCloudSave, with its records) and stats (Stats):
// player identities and leaderboards. Each operation forwards its
// arguments unchanged to the process's implementation; the answers come as
// pending results completed on the platform's thread, so a caller that
// needs the main thread moves there itself. The platform's errors arrive as
// status codes in the results; the offline platform refuses leaderboards
// with NotImplementedException.

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/pending_result.h"
#include "platform/sdk/player_service_records.h"

namespace Vantor {

class VantorPlayerIdentity {
  public:
    VantorPlayerIdentity() = delete;
    // At once; none when no player is signed in.
    static std::optional<PlayerIdentity> GetCurrentPlayer();
    static PendingResult<GetPlayerIdentitiesResult> GetPlayerIdentities(
        const std::vector<std::string>& playerIds);
};

class Leaderboards {
  public:
    Leaderboards() = delete;
    static PendingResult<LeaderboardEntriesResult> GetTopEntries(const std::string& leaderboardName,
                                                                 int maxEntries);
    // The cursor is a page's startCursor or endCursor, as the platform gave it.
    static PendingResult<LeaderboardEntriesResult> GetMoreEntries(
        const std::string& leaderboardName, int maxEntries, const std::string& cursor,
        FetchDirection direction);
    static PendingResult<LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(
        const std::string& leaderboardName, int maxEntries);
    static PendingResult<LeaderboardEntryResult> GetCurrentPlayerEntry(
        const std::string& leaderboardName);
    static PendingResult<LeaderboardInfoResult> GetLeaderboardInfo(
        const std::string& leaderboardName);
};

}  // namespace Vantor

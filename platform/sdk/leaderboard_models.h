#pragma once
// The serialized leaderboard answers: the intermediate form that the
// platform's converters fill and the public records are made from. A member
// that the platform may leave out is optional here; what the public record
// makes of an absent one is said at the record.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vantor::SerializableLeaderboardsModels {

struct LeaderboardPlayerIdentity {
    std::string playerId;
    std::string handle;
};

struct LeaderboardEntry {
    int position = 0;
    int rank = 0;
    std::int64_t score = 0;
    std::optional<LeaderboardPlayerIdentity> playerIdentity;
};

struct LeaderboardEntryPage {
    std::optional<std::string> startCursor;
    std::optional<std::string> endCursor;
    bool hasMoreBeforeStart = false;
    bool hasMoreAfterEnd = false;
    std::optional<std::vector<LeaderboardEntry>> leaderboardEntries;
};

struct LeaderboardEntriesResult {
    int status = 0;
    std::optional<LeaderboardEntryPage> page;
};

struct LeaderboardEntryResult {
    int status = 0;
    std::optional<LeaderboardEntry> entry;
};

struct LeaderboardInfo {
    int count = 0;
    std::optional<std::string> name;
};

struct LeaderboardInfoResult {
    int status = 0;
    std::optional<LeaderboardInfo> leaderboardInfo;
};

// Paging facts in another form; nothing fills it.
struct PageInfo {
    bool hasNextPage = false;
    bool hasPrevPage = false;
    std::string startCursor;
    std::string endCursor;
};

}  // namespace Vantor::SerializableLeaderboardsModels

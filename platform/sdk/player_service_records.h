#pragma once
// The records and status codes of the platform's per-profile services
// (cloud-save slots, player identities, leaderboards, stats) that the SDK
// interface hands back. The platform's errors arrive as these status codes;
// the wrapper never turns them into failures.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/leaderboard_models.h"
#include "platform/sdk/pending_result.h"

namespace Vantor {

// The numbering every service's status enumeration is drawn from.
enum class StatusCode : int {
    Ok = 0,
    ErrorUnknown = 1000,
    ErrorNotFound = 1001,
    ErrorSlotLimitExceeded = 1002,
    ErrorNetwork = 1003,
    ErrorPlatformNotInitialized = 1004,
    ErrorUserProfileNotSelected = 1005,
    ErrorInterruptedByProfileSwitch = 1006,
    ErrorSizeLimitExceeded = 1007,
    ErrorIO = 1008,
    ErrorInternal = 1009,
    ErrorValidation = 1010,
    ErrorTimedOut = 1011,
    ErrorUnavailable = 1012,
    ErrorCustomStart = 2000,  // codes of a single service start here
};

enum class CloudSaveStatus : int {
    Ok = 0,
    SlotConflict = 1,
    ErrorUnknown = 1000,
    ErrorUnknownSlotId = 1001,
    ErrorSlotLimitExceeded = 1002,
    ErrorNetwork = 1003,
    ErrorPlatformNotInitialized = 1004,
    ErrorUserProfileNotSelected = 1005,
    ErrorInterruptedByProfileSwitch = 1006,
    ErrorSizeLimitExceeded = 1007,
    ErrorIO = 1008,
    ErrorInternal = 1009,
    ErrorValidation = 1010,
};

enum class LeaderboardStatus : int {
    Ok = 0,
    ErrorUnknown = 1000,
    ErrorUnknownLeaderboard = 1001,
    ErrorNetwork = 1003,
    ErrorPlatformNotInitialized = 1004,
    ErrorUserProfileNotSelected = 1005,
    ErrorInterruptedByProfileSwitch = 1006,
    ErrorIO = 1008,
    ErrorInternal = 1009,
    ErrorValidation = 1010,
    ErrorTimedOut = 1011,
    ErrorEntryNotFound = 2000,
};

enum class RequestStatus : int {
    Ok = 0,
    ErrorUnknown = 1000,
    ErrorLimitExceeded = 1002,
    ErrorNetwork = 1003,
    ErrorPlatformNotInitialized = 1004,
};

enum class PlayerIdentityStatus : int { Ok = 0, NotFound = 1, Unavailable = 2 };
enum class CloudSaveResolution : int { KeepLocal = 0, KeepRemote = 1 };
enum class FetchDirection : int { Before = 0, After = 1 };

struct PlayerIdentity {
    PlayerIdentity(std::string playerId, std::optional<std::string> handle)
        : playerId(std::move(playerId)), handle(std::move(handle)) {}
    std::string playerId;
    std::optional<std::string> handle;
};

struct PlayerIdentityResult {
    PlayerIdentityStatus status = PlayerIdentityStatus::Ok;
    std::optional<PlayerIdentity> playerIdentity;
};

struct GetPlayerIdentitiesResult {
    RequestStatus status = RequestStatus::Ok;
    std::string description;
    std::optional<std::map<std::string, PlayerIdentityResult>> identities;
};

// The public leaderboard records are made from the serialized answers
// (SerializableLeaderboardsModels) by these constructors.
struct LeaderboardEntry {
    LeaderboardEntry() = default;
    // The player identity gets the model's id, and its handle unless that
    // is empty; a model without an identity gives none.
    explicit LeaderboardEntry(const SerializableLeaderboardsModels::LeaderboardEntry& model);
    int position = 0;
    int rank = 0;
    std::int64_t score = 0;
    std::optional<PlayerIdentity> playerIdentity;
};

struct LeaderboardEntryPage {
    LeaderboardEntryPage() = default;
    // Cursors and flags copied, every entry converted in order; a missing
    // list gives an empty one.
    explicit LeaderboardEntryPage(const SerializableLeaderboardsModels::LeaderboardEntryPage& model);
    std::string startCursor;
    std::string endCursor;
    bool hasMoreBeforeStart = false;
    bool hasMoreAfterEnd = false;
    // Never absent.
    std::vector<LeaderboardEntry> leaderboardEntries;
};

struct LeaderboardEntriesResult {
    LeaderboardEntriesResult() = default;
    // The page is made only when the model page is there with both cursors
    // and an entry list.
    LeaderboardEntriesResult(LeaderboardStatus status,
                             const std::optional<SerializableLeaderboardsModels::LeaderboardEntryPage>& page);
    LeaderboardStatus status = LeaderboardStatus::Ok;
    std::optional<LeaderboardEntryPage> page;
};

struct LeaderboardEntryResult {
    LeaderboardEntryResult() = default;
    // The entry is made only when the model entry is there with a player
    // identity.
    explicit LeaderboardEntryResult(const SerializableLeaderboardsModels::LeaderboardEntryResult& model);
    LeaderboardStatus status = LeaderboardStatus::Ok;
    std::optional<LeaderboardEntry> entry;
};

struct LeaderboardInfo {
    int count = 0;
    std::string name;
};

struct LeaderboardInfoResult {
    LeaderboardInfoResult() = default;
    // The info is made only when the model info is there with a name.
    explicit LeaderboardInfoResult(const SerializableLeaderboardsModels::LeaderboardInfoResult& model);
    LeaderboardStatus status = LeaderboardStatus::Ok;
    std::optional<LeaderboardInfo> leaderboardInfo;
};

}  // namespace Vantor

// The cloud-save facade and its records. Payloads are bytes here; the
// platform carries them as Base64 text. The operations, defined with the
// other player services (platform/services), forward to the process's
// implementation unchanged.
class VantorCloudSave {
  public:
    VantorCloudSave() = delete;

    struct SlotInfo {
        SlotInfo() = default;
        explicit SlotInfo(std::optional<std::vector<std::uint8_t>> bytes) : data(std::move(bytes)) {}
        const std::optional<std::vector<std::uint8_t>>& GetDataBytes() const noexcept {
            return data;
        }
        std::optional<std::vector<std::uint8_t>> data;
    };

    // The device's and the platform's copies when they disagree.
    struct ConflictResolution {
        SlotInfo local;
        SlotInfo remote;
    };

    struct GetSlotIdsResult {
        Vantor::CloudSaveStatus status = Vantor::CloudSaveStatus::Ok;
        std::optional<std::vector<std::string>> slotIds;
    };
    // Each conflict resolution is present only on SlotConflict.
    struct SaveSlotResult {
        Vantor::CloudSaveStatus status = Vantor::CloudSaveStatus::Ok;
        std::optional<ConflictResolution> conflictResolution;
    };
    struct ReadSlotResult {
        Vantor::CloudSaveStatus status = Vantor::CloudSaveStatus::Ok;
        std::optional<SlotInfo> slotInfo;
        std::optional<ConflictResolution> conflictResolution;
    };
    struct DeleteSlotResult {
        Vantor::CloudSaveStatus status = Vantor::CloudSaveStatus::Ok;
        std::optional<ConflictResolution> conflictResolution;
    };
    struct ResolveConflictResult {
        Vantor::CloudSaveStatus status = Vantor::CloudSaveStatus::Ok;
    };

    static Vantor::PendingResult<GetSlotIdsResult> GetSlotIds();
    static Vantor::PendingResult<SaveSlotResult> SaveSlot(const std::string& slotId,
                                                          const SlotInfo& slotInfo);
    static Vantor::PendingResult<ReadSlotResult> ReadSlot(const std::string& slotId);
    static Vantor::PendingResult<DeleteSlotResult> DeleteSlot(const std::string& slotId);
    static Vantor::PendingResult<ResolveConflictResult> ResolveConflict(
        const std::string& slotId, Vantor::CloudSaveResolution resolution);
};

#pragma once
// Turns the platform SDK's Java answers into the wrapper's records. Each
// answer comes from outside the game: a missing result object, a field that
// is missing or mistyped, a payload that is not Base64 all give a result
// with an error status, never an exception. Every conversion writes its log
// lines; they carry statuses, counts and lengths, never a payload, a player
// id or a handle.
//
// Called on the platform's threads; the conversions share no state.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/android/java_objects.h"
#include "platform/android/vx_game_sdk.h"
#include "platform/sdk/leaderboard_models.h"
#include "platform/sdk/player_service_records.h"
#include "platform/sdk/sdk_api.h"
#include "platform/sdk/stats.h"

namespace Vantor {

class VantorJavaConverter {
  public:
    VantorJavaConverter() = delete;

    using Bytes = std::vector<std::uint8_t>;

    // A cloud-save answer with its payloads decoded from Base64. A payload
    // that is not Base64 makes the answer ErrorValidation without payloads.
    struct CloudSaveAnswer {
        CloudSaveStatus status = CloudSaveStatus::Ok;
        std::optional<Bytes> local;
        std::optional<Bytes> remote;
    };

    // Null texts stay empty; a negative A/B count gives no memberships.
    static SdkApi::CrashReporterConfig ToCrashReporterConfig(
        const Java::CrashReporterConfigObject& config);

    static CloudSaveAnswer ToCloudSaveAnswer(std::int32_t status,
                                             const Java::JavaStringOrObject& data,
                                             const Java::JavaStringOrObject& remoteData);
    // An absent list gives an empty one; null items are no slot ids.
    static VantorCloudSave::GetSlotIdsResult ToGetSlotIdsResult(
        std::int32_t status, const Java::JavaStringList* slotIds);

    // No result object: ErrorUnknown without identities. An item without a
    // player id is skipped; a player id that stands twice keeps its first
    // answer.
    static GetPlayerIdentitiesResult ToGetPlayerIdentitiesResult(
        const Java::JavaResultObject* result);

    static LeaderboardEntriesResult ToLeaderboardEntriesResult(
        const Java::JavaResultObject* result);
    // An absent object gives an empty entry; an object without a player id
    // gives an entry without a player identity.
    static SerializableLeaderboardsModels::LeaderboardEntry ToLeaderboardEntry(
        const Java::JavaResultObject* entry);
    static LeaderboardEntryResult ToLeaderboardEntryResult(const Java::JavaResultObject* result);
    static LeaderboardInfoResult ToLeaderboardInfoResult(const Java::JavaResultObject* result);

    static Stats::SubmitStatResult ToSubmitStatResult(const Java::JavaResultObject* result);
    static Stats::AggregatedStatResult ToAggregatedStatResult(const Java::JavaResultObject* result);

    // A result whose "status" cannot be read counts as ErrorUnknown, as a
    // missing result does.
    static constexpr std::int32_t kUnreadableStatus = 1000;
};

}  // namespace Vantor

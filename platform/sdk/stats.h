#pragma once
// Stats: named 64-bit values that the platform aggregates per profile. The
// facade object (VantorSdk::GetVantorStats) forwards to the implementation's
// stats service; its records are nested here, as the platform names them.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/pending_result.h"

namespace Vantor {

// The serialized answers the records are made from.
namespace SerializableStatModels {
struct SerializedStatItem {
    std::string name;
    std::int64_t value = 0;
};
struct SerializedAggregatedStat {
    std::string name;
    std::int64_t value = 0;
};
struct SerializedSubmitStatResponse {
    int status = 0;
    std::optional<SerializedStatItem> submittedStat;
    std::optional<SerializedAggregatedStat> aggregatedStat;
};
struct SerializedAggregatedStatResult {
    int status = 0;
    std::optional<SerializedAggregatedStat> aggregatedStat;
};
}  // namespace SerializableStatModels

class Stats {
  public:
    enum class StatsStatus : int {
        Ok = 0,
        ErrorUnknown = 1000,
        ErrorStatValueNotFound = 1001,
        ErrorNetwork = 1003,
        ErrorPlatformNotInitialized = 1004,
        ErrorUserProfileNotSelected = 1005,
        ErrorInterruptedByProfileSwitch = 1006,
        ErrorInternal = 1009,
        ErrorTimedOut = 1011,
        ErrorUnavailable = 1012,
        ErrorUnknownStat = 2000,
        ErrorArchivedStat = 2001,
    };

    struct StatItem {
        StatItem(std::string name, std::int64_t value) : name(std::move(name)), value(value) {}
        std::string name;
        std::int64_t value = 0;
    };
    struct AggregatedStat {
        std::string name;
        std::int64_t value = 0;
    };

    // Each stat is made only when the serialized one is present with a name.
    struct SubmitStatResult {
        explicit SubmitStatResult(const SerializableStatModels::SerializedSubmitStatResponse& response);
        StatsStatus status = StatsStatus::Ok;
        std::optional<StatItem> submittedStat;
        std::optional<AggregatedStat> aggregatedStat;
    };
    struct AggregatedStatResult {
        explicit AggregatedStatResult(const SerializableStatModels::SerializedAggregatedStatResult& result);
        StatsStatus status = StatsStatus::Ok;
        std::optional<AggregatedStat> aggregatedStat;
    };

    // Sent in the background.
    void SubmitStat(const StatItem& stat);
    PendingResult<SubmitStatResult> SubmitStatNow(const StatItem& stat);
    PendingResult<AggregatedStatResult> GetAggregatedStat(const std::string& statName);
};

}  // namespace Vantor

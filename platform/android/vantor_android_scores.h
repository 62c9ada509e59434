#pragma once
// Leaderboards and stats on Android: each request logs what it asks, makes
// a proxy around a new pending result and hands it to the platform SDK's
// Java object, which answers through it on its own thread. Made once per
// implementation (on first use) and kept.

#include <memory>
#include <string>

#include "platform/android/one_shot_result.h"
#include "platform/android/vantor_java_converter.h"
#include "platform/android/vx_game_sdk.h"
#include "platform/sdk/sdk_api.h"

namespace Vantor {

class VantorAndroidLeaderboardEntriesCallback final : public Java::LeaderboardEntriesCallback {
  public:
    PendingResult<LeaderboardEntriesResult> Pending() const { return result_.Pending(); }
    void onResult(Java::JavaResultObject::Ref result) override;

  private:
    OneShotResult<LeaderboardEntriesResult> result_{"VantorAndroidLeaderboardEntriesCallback"};
};

class VantorAndroidLeaderboardEntryCallback final : public Java::LeaderboardEntryCallback {
  public:
    PendingResult<LeaderboardEntryResult> Pending() const { return result_.Pending(); }
    void onResult(Java::JavaResultObject::Ref result) override;

  private:
    OneShotResult<LeaderboardEntryResult> result_{"VantorAndroidLeaderboardEntryCallback"};
};

class VantorAndroidLeaderboardInfoCallback final : public Java::LeaderboardInfoCallback {
  public:
    PendingResult<LeaderboardInfoResult> Pending() const { return result_.Pending(); }
    void onResult(Java::JavaResultObject::Ref result) override;

  private:
    OneShotResult<LeaderboardInfoResult> result_{"VantorAndroidLeaderboardInfoCallback"};
};

class VantorAndroidSubmitStatCallback final : public Java::StatsCallback {
  public:
    PendingResult<Stats::SubmitStatResult> Pending() const { return result_.Pending(); }
    void onResult(Java::JavaResultObject::Ref result) override;

  private:
    OneShotResult<Stats::SubmitStatResult> result_{"VantorAndroidSubmitStatCallback"};
};

class VantorAndroidGetAggregatedStatCallback final : public Java::StatsCallback {
  public:
    PendingResult<Stats::AggregatedStatResult> Pending() const { return result_.Pending(); }
    void onResult(Java::JavaResultObject::Ref result) override;

  private:
    OneShotResult<Stats::AggregatedStatResult> result_{"VantorAndroidGetAggregatedStatCallback"};
};

class VantorAndroidLeaderboard final : public SdkApi::Leaderboards {
  public:
    explicit VantorAndroidLeaderboard(std::shared_ptr<Java::VxGameSdk> vxgSdk)
        : vxgSdk_(std::move(vxgSdk)) {}

    PendingResult<LeaderboardEntriesResult> GetTopEntries(const std::string& leaderboardName,
                                                          int maxEntries) override;
    PendingResult<LeaderboardEntriesResult> GetMoreEntries(const std::string& leaderboardName,
                                                           int maxEntries,
                                                           const std::string& cursor,
                                                           FetchDirection direction) override;
    PendingResult<LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(
        const std::string& leaderboardName, int maxEntries) override;
    PendingResult<LeaderboardEntryResult> GetCurrentPlayerEntry(
        const std::string& leaderboardName) override;
    PendingResult<LeaderboardInfoResult> GetLeaderboardInfo(
        const std::string& leaderboardName) override;

  private:
    std::shared_ptr<Java::VxGameSdk> vxgSdk_;
};

class VantorAndroidStats final : public SdkApi::Stats {
  public:
    explicit VantorAndroidStats(std::shared_ptr<Java::VxGameSdk> vxgSdk)
        : vxgSdk_(std::move(vxgSdk)) {}

    PendingResult<Vantor::Stats::SubmitStatResult> SubmitStatNow(
        const Vantor::Stats::StatItem& stat) override;
    // Sent in the background: nothing comes back.
    void SubmitStat(const Vantor::Stats::StatItem& stat) override;
    PendingResult<Vantor::Stats::AggregatedStatResult> GetAggregatedStat(
        const std::string& statName) override;

  private:
    std::shared_ptr<Java::VxGameSdk> vxgSdk_;
};

}  // namespace Vantor

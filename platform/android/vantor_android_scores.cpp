#include "platform/android/vantor_android_scores.h"

#include "platform/sdk/vx_log.h"

namespace Vantor {

void VantorAndroidLeaderboardEntriesCallback::onResult(Java::JavaResultObject::Ref result) {
    result_.Complete(VantorJavaConverter::ToLeaderboardEntriesResult(result.get()));
}

void VantorAndroidLeaderboardEntryCallback::onResult(Java::JavaResultObject::Ref result) {
    result_.Complete(VantorJavaConverter::ToLeaderboardEntryResult(result.get()));
}

void VantorAndroidLeaderboardInfoCallback::onResult(Java::JavaResultObject::Ref result) {
    result_.Complete(VantorJavaConverter::ToLeaderboardInfoResult(result.get()));
}

void VantorAndroidSubmitStatCallback::onResult(Java::JavaResultObject::Ref result) {
    result_.Complete(VantorJavaConverter::ToSubmitStatResult(result.get()));
}

void VantorAndroidGetAggregatedStatCallback::onResult(Java::JavaResultObject::Ref result) {
    result_.Complete(VantorJavaConverter::ToAggregatedStatResult(result.get()));
}

PendingResult<LeaderboardEntriesResult> VantorAndroidLeaderboard::GetTopEntries(
    const std::string& leaderboardName, int maxEntries) {
    VxLog::Log("GetTopEntries leaderboardName " + leaderboardName + " maxEntries " +
               std::to_string(maxEntries));
    return Request<VantorAndroidLeaderboardEntriesCallback>(
        [&](auto proxy) { vxgSdk_->getTopEntries(leaderboardName, maxEntries, std::move(proxy)); });
}

PendingResult<LeaderboardEntriesResult> VantorAndroidLeaderboard::GetMoreEntries(
    const std::string& leaderboardName, int maxEntries, const std::string& cursor,
    FetchDirection direction) {
    VxLog::Log("GetMoreEntries leaderboardName " + leaderboardName + " maxEntries " +
               std::to_string(maxEntries) + " cursor " + cursor);
    return Request<VantorAndroidLeaderboardEntriesCallback>([&](auto proxy) {
        vxgSdk_->getMoreEntries(leaderboardName, cursor, maxEntries,
                                static_cast<std::int32_t>(direction), std::move(proxy));
    });
}

PendingResult<LeaderboardEntriesResult> VantorAndroidLeaderboard::GetEntriesAroundCurrentPlayer(
    const std::string& leaderboardName, int maxEntries) {
    VxLog::Log("GetEntriesAroundCurrentPlayer leaderboardName " + leaderboardName + " maxEntries " +
               std::to_string(maxEntries));
    return Request<VantorAndroidLeaderboardEntriesCallback>([&](auto proxy) {
        vxgSdk_->getEntriesAroundCurrentPlayer(leaderboardName, maxEntries, std::move(proxy));
    });
}

PendingResult<LeaderboardEntryResult> VantorAndroidLeaderboard::GetCurrentPlayerEntry(
    const std::string& leaderboardName) {
    VxLog::Log("GetCurrentPlayerEntry leaderboardName " + leaderboardName);
    return Request<VantorAndroidLeaderboardEntryCallback>(
        [&](auto proxy) { vxgSdk_->getCurrentPlayerEntry(leaderboardName, std::move(proxy)); });
}

PendingResult<LeaderboardInfoResult> VantorAndroidLeaderboard::GetLeaderboardInfo(
    const std::string& leaderboardName) {
    VxLog::Log("GetLeaderboardInfo leaderboardName " + leaderboardName);
    return Request<VantorAndroidLeaderboardInfoCallback>(
        [&](auto proxy) { vxgSdk_->getLeaderboardInfo(leaderboardName, std::move(proxy)); });
}

void VantorAndroidStats::SubmitStat(const Vantor::Stats::StatItem& stat) {
    VxLog::Log("VantorAndroidStats SubmitStat: " + stat.name + " " + std::to_string(stat.value));
    vxgSdk_->submitStat(stat.name, stat.value);
}

PendingResult<Vantor::Stats::SubmitStatResult> VantorAndroidStats::SubmitStatNow(
    const Vantor::Stats::StatItem& stat) {
    VxLog::Log("VantorAndroidStats SubmitStatNow: " + stat.name + " " + std::to_string(stat.value));
    return Request<VantorAndroidSubmitStatCallback>(
        [&](auto proxy) { vxgSdk_->submitStatNow(stat.name, stat.value, std::move(proxy)); });
}

PendingResult<Vantor::Stats::AggregatedStatResult> VantorAndroidStats::GetAggregatedStat(
    const std::string& statName) {
    VxLog::Log("VantorAndroidStats GetAggregatedStat  statName: " + statName);
    return Request<VantorAndroidGetAggregatedStatCallback>(
        [&](auto proxy) { vxgSdk_->getAggregatedStat(statName, std::move(proxy)); });
}

}  // namespace Vantor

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
    auto proxy = std::make_shared<VantorAndroidLeaderboardEntriesCallback>();
    auto pending = proxy->Pending();
    vxgSdk_->getTopEntries(leaderboardName, maxEntries, std::move(proxy));
    return pending;
}

PendingResult<LeaderboardEntriesResult> VantorAndroidLeaderboard::GetMoreEntries(
    const std::string& leaderboardName, int maxEntries, const std::string& cursor,
    FetchDirection direction) {
    VxLog::Log("GetMoreEntries leaderboardName " + leaderboardName + " maxEntries " +
               std::to_string(maxEntries) + " cursor " + cursor);
    auto proxy = std::make_shared<VantorAndroidLeaderboardEntriesCallback>();
    auto pending = proxy->Pending();
    vxgSdk_->getMoreEntries(leaderboardName, cursor, maxEntries, static_cast<std::int32_t>(direction),
                            std::move(proxy));
    return pending;
}

PendingResult<LeaderboardEntriesResult> VantorAndroidLeaderboard::GetEntriesAroundCurrentPlayer(
    const std::string& leaderboardName, int maxEntries) {
    VxLog::Log("GetEntriesAroundCurrentPlayer leaderboardName " + leaderboardName + " maxEntries " +
               std::to_string(maxEntries));
    auto proxy = std::make_shared<VantorAndroidLeaderboardEntriesCallback>();
    auto pending = proxy->Pending();
    vxgSdk_->getEntriesAroundCurrentPlayer(leaderboardName, maxEntries, std::move(proxy));
    return pending;
}

PendingResult<LeaderboardEntryResult> VantorAndroidLeaderboard::GetCurrentPlayerEntry(
    const std::string& leaderboardName) {
    VxLog::Log("GetCurrentPlayerEntry leaderboardName " + leaderboardName);
    auto proxy = std::make_shared<VantorAndroidLeaderboardEntryCallback>();
    auto pending = proxy->Pending();
    vxgSdk_->getCurrentPlayerEntry(leaderboardName, std::move(proxy));
    return pending;
}

PendingResult<LeaderboardInfoResult> VantorAndroidLeaderboard::GetLeaderboardInfo(
    const std::string& leaderboardName) {
    VxLog::Log("GetLeaderboardInfo leaderboardName " + leaderboardName);
    auto proxy = std::make_shared<VantorAndroidLeaderboardInfoCallback>();
    auto pending = proxy->Pending();
    vxgSdk_->getLeaderboardInfo(leaderboardName, std::move(proxy));
    return pending;
}

void VantorAndroidStats::SubmitStat(const Vantor::Stats::StatItem& stat) {
    VxLog::Log("VantorAndroidStats SubmitStat: " + stat.name + " " + std::to_string(stat.value));
    vxgSdk_->submitStat(stat.name, stat.value);
}

PendingResult<Vantor::Stats::SubmitStatResult> VantorAndroidStats::SubmitStatNow(
    const Vantor::Stats::StatItem& stat) {
    VxLog::Log("VantorAndroidStats SubmitStatNow: " + stat.name + " " + std::to_string(stat.value));
    auto proxy = std::make_shared<VantorAndroidSubmitStatCallback>();
    auto pending = proxy->Pending();
    vxgSdk_->submitStatNow(stat.name, stat.value, std::move(proxy));
    return pending;
}

PendingResult<Vantor::Stats::AggregatedStatResult> VantorAndroidStats::GetAggregatedStat(
    const std::string& statName) {
    VxLog::Log("VantorAndroidStats GetAggregatedStat  statName: " + statName);
    auto proxy = std::make_shared<VantorAndroidGetAggregatedStatCallback>();
    auto pending = proxy->Pending();
    vxgSdk_->getAggregatedStat(statName, std::move(proxy));
    return pending;
}

}  // namespace Vantor

#pragma once
// The interface every platform implementation fulfils (the offline one on
// a desktop), in the platform's slot order. The game reaches it through the
// VantorSdk facade; SdkProvider makes the one implementation of the process.

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/pending_result.h"
#include "platform/sdk/player_service_records.h"
#include "platform/sdk/stats.h"
#include "platform/sdk/vantor_records.h"

namespace Vantor {

enum class MessagingEventType : int {
    PushNotificationReceived = 0,
    PushNotificationPresented = 1,
    PushNotificationAcknowledged = 2,
    PushNotificationDismissed = 3,
    PushNotificationIgnored = 4,
    LocalNotificationScheduled = 5,
};
// The member's name; its number for any other value.
std::string MessagingEventTypeName(MessagingEventType type);

class SdkApi {
  public:
    struct AbInfo {
        std::string testId;
        std::string cellId;
    };
    struct CrashReporterConfig {
        // The crash reporter's API key: never logged.
        std::string projectId;
        // The installation's identifier for crash reports.
        std::string guid;
        // The platform's A/B test memberships; carried, read by nothing.
        std::vector<AbInfo> abList;
    };

    class Leaderboards {
      public:
        virtual ~Leaderboards() = default;
        virtual PendingResult<LeaderboardEntriesResult> GetTopEntries(
            const std::string& leaderboardName, int maxEntries) = 0;
        virtual PendingResult<LeaderboardEntriesResult> GetMoreEntries(
            const std::string& leaderboardName, int maxEntries, const std::string& cursor,
            FetchDirection direction) = 0;
        virtual PendingResult<LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(
            const std::string& leaderboardName, int maxEntries) = 0;
        virtual PendingResult<LeaderboardEntryResult> GetCurrentPlayerEntry(
            const std::string& leaderboardName) = 0;
        virtual PendingResult<LeaderboardInfoResult> GetLeaderboardInfo(
            const std::string& leaderboardName) = 0;
    };

    class Stats {
      public:
        virtual ~Stats() = default;
        virtual PendingResult<Vantor::Stats::SubmitStatResult> SubmitStatNow(
            const Vantor::Stats::StatItem& stat) = 0;
        virtual void SubmitStat(const Vantor::Stats::StatItem& stat) = 0;
        virtual PendingResult<Vantor::Stats::AggregatedStatResult> GetAggregatedStat(
            const std::string& statName) = 0;
    };

    virtual ~SdkApi() = default;

    // The answer comes later, as an "onUserStateChange" event.
    virtual void CheckUserAuth() = 0;
    // A location of 1 to 5 (VantorSdk::TOP_LEFT ... CENTER_RIGHT).
    virtual void ShowVantorMenu(int location) = 0;
    virtual void HideVantorMenu() = 0;
    virtual void ShowVantorAccessButton() = 0;
    virtual void HideVantorAccessButton() = 0;
    virtual void SetLocale(const VantorSdk::Locale& locale) = 0;
    virtual void SetupCrashReporter() = 0;
    virtual CrashReporterConfig GetCrashReporterConfig() = 0;
    virtual void LogHandledException(const std::exception& exception) = 0;
    virtual void LeaveBreadcrumb(const std::string& message) = 0;
    virtual void UpdateCrashReporterConfig() = 0;
    virtual void OnPushToken(const std::string& pushDeviceToken) = 0;
    virtual void OnMessagingEvent(MessagingEventType eventType, const std::string& jsonString) = 0;
    virtual void OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) = 0;
    // A custom platform logging event.
    virtual void SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) = 0;
    virtual std::shared_ptr<Leaderboards> GetLeaderboards() = 0;
    virtual std::shared_ptr<Stats> GetStats() = 0;
    virtual PendingResult<VantorCloudSave::GetSlotIdsResult> GetSlotIds() = 0;
    virtual PendingResult<VantorCloudSave::SaveSlotResult> SaveSlot(
        const std::string& slotId, const VantorCloudSave::SlotInfo& slotInfo) = 0;
    virtual PendingResult<VantorCloudSave::ReadSlotResult> ReadSlot(const std::string& slotId) = 0;
    virtual PendingResult<VantorCloudSave::DeleteSlotResult> DeleteSlot(
        const std::string& slotId) = 0;
    virtual PendingResult<VantorCloudSave::ResolveConflictResult> ResolveConflict(
        const std::string& slotId, CloudSaveResolution resolution) = 0;
    virtual std::optional<PlayerIdentity> GetCurrentPlayer() = 0;
    virtual PendingResult<GetPlayerIdentitiesResult> GetPlayerIdentities(
        const std::vector<std::string>& playerIds) = 0;
};

}  // namespace Vantor

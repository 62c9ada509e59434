#pragma once
// The platform implementation of a desktop, where no platform SDK is at
// hand. It answers every operation at once and locally: a user check
// reports the profile set here (the development profile of the settings,
// unless a test or a tool sets another) as a platform state change through
// the event queue, screen operations only log, cloud saves succeed empty,
// identity requests fail, and the leaderboards and stats services refuse
// every call as not implemented. The crash reporter is never started.
//
// Pending results are completed on the implementation's worker thread.

#include <optional>
#include <string>

#include "platform/offline/completion_worker.h"
#include "platform/offline/development_profile.h"
#include "platform/sdk/sdk_api.h"

namespace Vantor {

// Every operation throws NotImplementedException.
class DummyLeaderboards final : public SdkApi::Leaderboards {
  public:
    PendingResult<LeaderboardEntriesResult> GetTopEntries(const std::string& leaderboardName,
                                                          int maxEntries) override;
    PendingResult<LeaderboardEntriesResult> GetMoreEntries(const std::string& leaderboardName,
                                                           int maxEntries, const std::string& cursor,
                                                           FetchDirection direction) override;
    PendingResult<LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(
        const std::string& leaderboardName, int maxEntries) override;
    PendingResult<LeaderboardEntryResult> GetCurrentPlayerEntry(
        const std::string& leaderboardName) override;
    PendingResult<LeaderboardInfoResult> GetLeaderboardInfo(
        const std::string& leaderboardName) override;
};

// Every operation throws NotImplementedException.
class DummyVantorStats final : public SdkApi::Stats {
  public:
    PendingResult<Vantor::Stats::SubmitStatResult> SubmitStatNow(
        const Vantor::Stats::StatItem& stat) override;
    void SubmitStat(const Vantor::Stats::StatItem& stat) override;
    PendingResult<Vantor::Stats::AggregatedStatResult> GetAggregatedStat(
        const std::string& statName) override;
};

class VantorSdkDummyImpl final : public SdkApi {
  public:
    explicit VantorSdkDummyImpl(
        std::string crashReporterKey = std::string(DevelopmentProfileSettings::DefaultCrashReporterKey));

    // The profile reported as signed in; none: no one is. Main thread.
    static const std::optional<VantorSdk::VantorProfile>& EditorCurrentProfile();
    static void SetEditorCurrentProfile(std::optional<VantorSdk::VantorProfile> profile);
    // The profile the previous user check reported.
    static const std::optional<VantorSdk::VantorProfile>& LastSentProfile();
    // No profile set, none sent.
    static void ResetForTests();

    void CheckUserAuth() override;
    void ShowVantorMenu(int location) override;
    void HideVantorMenu() override;
    void ShowVantorAccessButton() override;
    void HideVantorAccessButton() override;
    void SetLocale(const VantorSdk::Locale& locale) override;
    void SetupCrashReporter() override;
    CrashReporterConfig GetCrashReporterConfig() override;
    void LogHandledException(const std::exception& exception) override;
    void LeaveBreadcrumb(const std::string& message) override;
    void UpdateCrashReporterConfig() override;
    void OnPushToken(const std::string& pushDeviceToken) override;
    void OnMessagingEvent(MessagingEventType eventType, const std::string& jsonString) override;
    void OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) override;
    void SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) override;
    std::shared_ptr<Leaderboards> GetLeaderboards() override;
    std::shared_ptr<Stats> GetStats() override;
    PendingResult<VantorCloudSave::GetSlotIdsResult> GetSlotIds() override;
    PendingResult<VantorCloudSave::SaveSlotResult> SaveSlot(
        const std::string& slotId, const VantorCloudSave::SlotInfo& slotInfo) override;
    PendingResult<VantorCloudSave::ReadSlotResult> ReadSlot(const std::string& slotId) override;
    PendingResult<VantorCloudSave::DeleteSlotResult> DeleteSlot(const std::string& slotId) override;
    PendingResult<VantorCloudSave::ResolveConflictResult> ResolveConflict(
        const std::string& slotId, CloudSaveResolution resolution) override;
    std::optional<PlayerIdentity> GetCurrentPlayer() override;
    PendingResult<GetPlayerIdentitiesResult> GetPlayerIdentities(
        const std::vector<std::string>& playerIds) override;

    // Beside the interface; nothing in the game reaches them.
    void SubmitStat(const Vantor::Stats::StatItem& stat);
    PendingResult<Vantor::Stats::SubmitStatResult> SubmitStatNow(const Vantor::Stats::StatItem& stat);
    PendingResult<Vantor::Stats::AggregatedStatResult> GetAggregatedStat(const std::string& statValue);

  private:
    std::string crashReporterKey_;
    CompletionWorker worker_;
};

}  // namespace Vantor

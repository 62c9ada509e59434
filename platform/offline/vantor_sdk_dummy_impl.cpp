#include "platform/offline/vantor_sdk_dummy_impl.h"

#include "engine/core/errors.h"
#include "platform/sdk/platform_event_json.h"
#include "platform/sdk/vantor_event_sender.h"
#include "platform/sdk/vx_log.h"

namespace Vantor {

namespace {

std::optional<VantorSdk::VantorProfile>& EditorProfile() {
    static std::optional<VantorSdk::VantorProfile> profile;
    return profile;
}
std::optional<VantorSdk::VantorProfile>& LastSent() {
    static std::optional<VantorSdk::VantorProfile> profile;
    return profile;
}

[[noreturn]] void NotImplemented(const char* operation) {
    throw Engine::NotImplementedException(std::string(operation) +
                                          " is not implemented on the offline platform.");
}

}  // namespace

PendingResult<LeaderboardEntriesResult> DummyLeaderboards::GetTopEntries(const std::string&, int) {
    NotImplemented("GetTopEntries");
}
PendingResult<LeaderboardEntriesResult> DummyLeaderboards::GetMoreEntries(const std::string&, int,
                                                                          const std::string&,
                                                                          FetchDirection) {
    NotImplemented("GetMoreEntries");
}
PendingResult<LeaderboardEntriesResult> DummyLeaderboards::GetEntriesAroundCurrentPlayer(
    const std::string&, int) {
    NotImplemented("GetEntriesAroundCurrentPlayer");
}
PendingResult<LeaderboardEntryResult> DummyLeaderboards::GetCurrentPlayerEntry(const std::string&) {
    NotImplemented("GetCurrentPlayerEntry");
}
PendingResult<LeaderboardInfoResult> DummyLeaderboards::GetLeaderboardInfo(const std::string&) {
    NotImplemented("GetLeaderboardInfo");
}

PendingResult<Vantor::Stats::SubmitStatResult> DummyVantorStats::SubmitStatNow(const Vantor::Stats::StatItem&) {
    NotImplemented("SubmitStatNow");
}
void DummyVantorStats::SubmitStat(const Vantor::Stats::StatItem&) { NotImplemented("SubmitStat"); }
PendingResult<Vantor::Stats::AggregatedStatResult> DummyVantorStats::GetAggregatedStat(const std::string&) {
    NotImplemented("GetAggregatedStat");
}

VantorSdkDummyImpl::VantorSdkDummyImpl(std::string crashReporterKey)
    : crashReporterKey_(std::move(crashReporterKey)) {}

const std::optional<VantorSdk::VantorProfile>& VantorSdkDummyImpl::EditorCurrentProfile() {
    return EditorProfile();
}
void VantorSdkDummyImpl::SetEditorCurrentProfile(std::optional<VantorSdk::VantorProfile> profile) {
    EditorProfile() = std::move(profile);
}
const std::optional<VantorSdk::VantorProfile>& VantorSdkDummyImpl::LastSentProfile() {
    return LastSent();
}
void VantorSdkDummyImpl::ResetForTests() {
    EditorProfile().reset();
    LastSent().reset();
}

void VantorSdkDummyImpl::CheckUserAuth() {
    VxLog::Log("VantorSdkDummyImpl StartVantorSdk");
    VantorSdk::VantorSdkState state;
    state.currentProfile = EditorProfile();
    state.previousProfile = LastSent();
    Event::VantorEvent event{Event::ON_USER_STATE_CHANGE, PlatformEventJson::WriteState(state)};
    LastSent() = EditorProfile();
    VantorEventSenderImpl::AddVantorEvent(PlatformEventJson::WriteEvent(event));
}

void VantorSdkDummyImpl::ShowVantorMenu(int) { VxLog::Log("VantorSdkDummyImpl ShowVantorMenu."); }
void VantorSdkDummyImpl::HideVantorMenu() { VxLog::Log("VantorSdkDummyImpl HideVantorMenu."); }
void VantorSdkDummyImpl::ShowVantorAccessButton() {
    VxLog::Log("VantorSdkDummyImpl ShowVantorAccessButton.");
}
void VantorSdkDummyImpl::HideVantorAccessButton() {
    VxLog::Log("VantorSdkDummyImpl HideVantorAccessButton.");
}
void VantorSdkDummyImpl::SetLocale(const VantorSdk::Locale&) {
    VxLog::Log("VantorSdkDummyImpl SetLocale.");
}

void VantorSdkDummyImpl::SetupCrashReporter() { VxLog::Log("SetupCrashReporter"); }
void VantorSdkDummyImpl::UpdateCrashReporterConfig() { VxLog::Log("UpdateCrashReporterConfig"); }

SdkApi::CrashReporterConfig VantorSdkDummyImpl::GetCrashReporterConfig() {
    CrashReporterConfig config;
    config.projectId = crashReporterKey_;
    config.guid = "guid1";
    return config;
}

void VantorSdkDummyImpl::LogHandledException(const std::exception&) {
    VxLog::Log("VantorSdkDummyImpl LogHandledException");
}
void VantorSdkDummyImpl::LeaveBreadcrumb(const std::string&) {
    VxLog::Log("VantorSdkDummyImpl LeaveBreadcrumb.");
}
void VantorSdkDummyImpl::OnPushToken(const std::string&) {
    VxLog::Log("OnPushToken: a push token arrived");
}
void VantorSdkDummyImpl::OnMessagingEvent(MessagingEventType eventType, const std::string&) {
    VxLog::Log("OnMessagingEvent: " + MessagingEventTypeName(eventType));
}
void VantorSdkDummyImpl::OnDeeplinkReceived(const std::string& deepLinkURL, bool) {
    VxLog::Log("OnDeeplinkReceived: " + deepLinkURL);
}
void VantorSdkDummyImpl::SendCLEvent(const std::string& clTypeName,
                                     const std::string& eventDataJson) {
    VxLog::Log("VantorSdkDummyImpl SendCLEvent: " + clTypeName + " " + eventDataJson);
}

std::shared_ptr<SdkApi::Leaderboards> VantorSdkDummyImpl::GetLeaderboards() {
    return std::make_shared<DummyLeaderboards>();
}
std::shared_ptr<SdkApi::Stats> VantorSdkDummyImpl::GetStats() {
    return std::make_shared<DummyVantorStats>();
}

PendingResult<VantorCloudSave::GetSlotIdsResult> VantorSdkDummyImpl::GetSlotIds() {
    VxLog::Log("GetSlotIds: ");
    return worker_.Complete(VantorCloudSave::GetSlotIdsResult{CloudSaveStatus::Ok, std::nullopt});
}

PendingResult<VantorCloudSave::SaveSlotResult> VantorSdkDummyImpl::SaveSlot(
    const std::string& slotId, const VantorCloudSave::SlotInfo&) {
    VxLog::Log("SaveSlot: " + slotId);
    return worker_.Complete(VantorCloudSave::SaveSlotResult{CloudSaveStatus::Ok, std::nullopt});
}

PendingResult<VantorCloudSave::ReadSlotResult> VantorSdkDummyImpl::ReadSlot(
    const std::string& slotId) {
    VxLog::Log("ReadSlot: " + slotId);
    return worker_.Complete(
        VantorCloudSave::ReadSlotResult{CloudSaveStatus::Ok, std::nullopt, std::nullopt});
}

PendingResult<VantorCloudSave::DeleteSlotResult> VantorSdkDummyImpl::DeleteSlot(
    const std::string& slotId) {
    VxLog::Log("DeleteSlot: " + slotId);
    return worker_.Complete(VantorCloudSave::DeleteSlotResult{CloudSaveStatus::Ok, std::nullopt});
}

PendingResult<VantorCloudSave::ResolveConflictResult> VantorSdkDummyImpl::ResolveConflict(
    const std::string& slotId, CloudSaveResolution) {
    VxLog::Log("ResolveConflict: " + slotId);
    return worker_.Complete(VantorCloudSave::ResolveConflictResult{CloudSaveStatus::Ok});
}

std::optional<PlayerIdentity> VantorSdkDummyImpl::GetCurrentPlayer() {
    VxLog::Log("GetCurrentPlayer");
    return std::nullopt;
}

PendingResult<GetPlayerIdentitiesResult> VantorSdkDummyImpl::GetPlayerIdentities(
    const std::vector<std::string>&) {
    VxLog::Log("GetPlayerIdentities");
    return worker_.Complete(
        GetPlayerIdentitiesResult{RequestStatus::ErrorUnknown, std::string(), std::nullopt});
}

void VantorSdkDummyImpl::SubmitStat(const Vantor::Stats::StatItem& stat) {
    VxLog::Log("SubmitStat statName " + stat.name + " statValue " + std::to_string(stat.value));
}

PendingResult<Vantor::Stats::SubmitStatResult> VantorSdkDummyImpl::SubmitStatNow(
    const Vantor::Stats::StatItem& stat) {
    VxLog::Log("SubmitStatNow statValue " + std::to_string(stat.value) + " statName " + stat.name);
    return worker_.Complete(
        Vantor::Stats::SubmitStatResult(SerializableStatModels::SerializedSubmitStatResponse{}));
}

PendingResult<Vantor::Stats::AggregatedStatResult> VantorSdkDummyImpl::GetAggregatedStat(
    const std::string& statValue) {
    VxLog::Log("GetAggregatedStat statValue " + statValue);
    return worker_.Complete(
        Vantor::Stats::AggregatedStatResult(SerializableStatModels::SerializedAggregatedStatResult{}));
}

}  // namespace Vantor

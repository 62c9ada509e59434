/*
 * Carries the static facade's calls to the platform implementation. The forwarding functions and
 * the Stats methods go through SdkHolder, which asks SdkProvider once and then reuses the pointer
 * without a lock. The two result constructors turn the platform's serialized stat answers into the
 * game's types.
 */
#include "platform/sdk/vantor_sdk.h"

#include "platform/sdk/sdk_provider.h"

namespace Vantor {

namespace {
// Points at the provider's object and never deletes it; null until the first call and after
// ResetForTests.
SdkApi* vxsdkImpl = nullptr;
}  // namespace

SdkApi& SdkHolder::vxsdk() {
    if (!vxsdkImpl) vxsdkImpl = &SdkProvider::GetSdk();
    return *vxsdkImpl;
}

// Destroys nothing; the next call asks the provider again. Needed when a test replaces the
// provider's implementation, or calls would still go to the old object.
void SdkHolder::ResetForTests() { vxsdkImpl = nullptr; }

std::string MessagingEventTypeName(MessagingEventType type) {
    switch (type) {
        case MessagingEventType::PushNotificationReceived: return "PushNotificationReceived";
        case MessagingEventType::PushNotificationPresented: return "PushNotificationPresented";
        case MessagingEventType::PushNotificationAcknowledged: return "PushNotificationAcknowledged";
        case MessagingEventType::PushNotificationDismissed: return "PushNotificationDismissed";
        case MessagingEventType::PushNotificationIgnored: return "PushNotificationIgnored";
        case MessagingEventType::LocalNotificationScheduled: return "LocalNotificationScheduled";
    }
    // Reached only by a value that no case lists: one cast from 42, if unlisted, gives "42".
    return std::to_string(static_cast<int>(type));
}

// The status number is cast unchecked, so a code the enumeration lacks is kept as it came. A stat
// with an empty name counts as absent: name "" with value 5 leaves submittedStat empty.
Stats::SubmitStatResult::SubmitStatResult(
    const SerializableStatModels::SerializedSubmitStatResponse& response)
    : status(static_cast<StatsStatus>(response.status)) {
    if (response.submittedStat && !response.submittedStat->name.empty())
        submittedStat.emplace(response.submittedStat->name, response.submittedStat->value);
    if (response.aggregatedStat && !response.aggregatedStat->name.empty())
        aggregatedStat = AggregatedStat{response.aggregatedStat->name, response.aggregatedStat->value};
}

Stats::AggregatedStatResult::AggregatedStatResult(
    const SerializableStatModels::SerializedAggregatedStatResult& result)
    : status(static_cast<StatsStatus>(result.status)) {
    if (result.aggregatedStat && !result.aggregatedStat->name.empty())
        aggregatedStat = AggregatedStat{result.aggregatedStat->name, result.aggregatedStat->value};
}

// The shared_ptr from GetStats lives to the end of the statement, which keeps the service object
// alive during the call.
void Stats::SubmitStat(const StatItem& stat) { SdkHolder::vxsdk().GetStats()->SubmitStat(stat); }

PendingResult<Stats::SubmitStatResult> Stats::SubmitStatNow(const StatItem& stat) {
    return SdkHolder::vxsdk().GetStats()->SubmitStatNow(stat);
}

PendingResult<Stats::AggregatedStatResult> Stats::GetAggregatedStat(const std::string& statName) {
    return SdkHolder::vxsdk().GetStats()->GetAggregatedStat(statName);
}

}  // namespace Vantor

namespace VantorSdk {

using Vantor::SdkHolder;

void CheckUserAuth() { SdkHolder::vxsdk().CheckUserAuth(); }
void ShowVantorAccessButton() { SdkHolder::vxsdk().ShowVantorAccessButton(); }
void HideVantorAccessButton() { SdkHolder::vxsdk().HideVantorAccessButton(); }
void SetLocale(const Locale& locale) { SdkHolder::vxsdk().SetLocale(locale); }
void ShowVantorMenu(int location) { SdkHolder::vxsdk().ShowVantorMenu(location); }
void HideVantorMenu() { SdkHolder::vxsdk().HideVantorMenu(); }
void LogHandledException(const std::exception& exception) {
    SdkHolder::vxsdk().LogHandledException(exception);
}
void LeaveBreadcrumb(const std::string& message) { SdkHolder::vxsdk().LeaveBreadcrumb(message); }
void SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) {
    SdkHolder::vxsdk().SendCLEvent(clTypeName, eventDataJson);
}
Vantor::Stats GetVantorStats() { return Vantor::Stats(); }
// Asks the provider, because vxsdk() would make the implementation just by being called.
bool IsInitialized() { return Vantor::SdkProvider::IsInitialized(); }

}  // namespace VantorSdk

#include "platform/android/vantor_sdk_android_impl.h"

#include <mutex>

#include "engine/core/encoding.h"
#include "engine/core/errors.h"
#include "engine/system/application.h"
#include "platform/android/vantor_android_callback.h"
#include "platform/android/vantor_android_cloud_save.h"
#include "platform/android/vantor_android_scores.h"
#include "platform/android/vantor_java_converter.h"
#include "platform/sdk/sdk_provider.h"
#include "platform/sdk/vx_log.h"
#include "platform/services/status_names.h"

namespace Vantor {

namespace {

using Java::JavaString;

// The process's SDK object and the callback registered with it. The lock
// guards only their creation and is taken last: nothing inside it takes
// another lock of the wrapper (the first creation runs inside the
// provider's initialization lock).
std::mutex sdkObjectLock;
std::shared_ptr<Java::VxGameSdk> vxgSdkImpl;
std::shared_ptr<VantorAndroidCallback> gVantorCallback;

JavaString NullIfEmpty(const std::string& text) {
    return text.empty() ? JavaString() : JavaString(text);
}

}  // namespace

VantorSdkAndroidImpl::VantorSdkAndroidImpl(std::shared_ptr<Java::AndroidHost> host)
    : host_(std::move(host)) {}

void VantorSdkAndroidImpl::Register(std::shared_ptr<Java::AndroidHost> host) {
    SdkProvider::SetImplementationFactory(Engine::RuntimePlatform::Android, [host] {
        return std::make_unique<VantorSdkAndroidImpl>(host);
    });
}

void VantorSdkAndroidImpl::ResetForTests() {
    std::lock_guard lock(sdkObjectLock);
    vxgSdkImpl.reset();
    gVantorCallback.reset();
}

std::shared_ptr<Java::VxGameSdk> VantorSdkAndroidImpl::vxgSdk() {
    std::lock_guard lock(sdkObjectLock);
    if (vxgSdkImpl) return vxgSdkImpl;
    std::shared_ptr<Java::VxGameSdk> sdk = host_->NewVxGameSdk(VX_GAME_SDK_JAVA_OBJECT_NAME);
    if (!sdk) throw Java::JavaException("The platform SDK's object could not be made.");
    const auto activity = host_->GetCurrentActivity();
    if (!activity)
        throw Engine::InvalidOperationException(
            "There is no current activity to take a context from.");
    const Java::JavaRef context = activity->getApplicationContext();
    VxLog::Log("SdkBridge calling init");
    sdk->init(context);
    gVantorCallback = std::make_shared<VantorAndroidCallback>();
    sdk->registerVantorCallback(gVantorCallback);
    VxLog::Log("SdkBridge init called");
    vxgSdkImpl = std::move(sdk);
    return vxgSdkImpl;
}

Java::JavaRef VantorSdkAndroidImpl::GetAndroidActivity() {
    return host_->GetCurrentActivity();
}

void VantorSdkAndroidImpl::CheckUserAuth() {
    VxLog::Log("VantorSdkAndroidImpl CheckUserAuth");
    const auto sdk = vxgSdk();
    sdk->checkUserAuth(GetAndroidActivity());
}

void VantorSdkAndroidImpl::ShowVantorMenu(int location) {
    VxLog::Log("VantorSdkAndroidImpl ShowVantorMenu");
    const auto sdk = vxgSdk();
    sdk->showVantorMenu(GetAndroidActivity(), location);
}

void VantorSdkAndroidImpl::HideVantorMenu() {
    VxLog::Log("VantorSdkAndroidImpl HideVantorMenu");
    const auto sdk = vxgSdk();
    sdk->hideVantorMenu(GetAndroidActivity());
}

void VantorSdkAndroidImpl::ShowVantorAccessButton() {
    VxLog::Log("VantorSdkAndroidImpl ShowVantorAccessButton");
    const auto sdk = vxgSdk();
    sdk->showVantorAccessButton(GetAndroidActivity());
}

void VantorSdkAndroidImpl::HideVantorAccessButton() {
    VxLog::Log("VantorSdkAndroidImpl HideVantorAccessButton");
    const auto sdk = vxgSdk();
    sdk->hideVantorAccessButton(GetAndroidActivity());
}

void VantorSdkAndroidImpl::SetLocale(const VantorSdk::Locale& locale) {
    VxLog::Log("VantorSdkAndroidImpl SetLocale");
    vxgSdk()->setLocale(NullIfEmpty(locale.language), NullIfEmpty(locale.country),
                        NullIfEmpty(locale.variant));
}

void VantorSdkAndroidImpl::SendCLEvent(const std::string& clTypeName,
                                       const std::string& eventDataJson) {
    VxLog::Log("VantorSdkAndroidImpl SendInGameEvent");
    vxgSdk()->sendCLEvent(clTypeName, eventDataJson);
}

void VantorSdkAndroidImpl::OnPushToken(const std::string& pushDeviceToken) {
    VxLog::Log("Android OnPushToken:");
    vxgSdk()->onPushToken(pushDeviceToken);
}

void VantorSdkAndroidImpl::OnMessagingEvent(MessagingEventType eventType,
                                            const std::string& jsonString) {
    const int number = static_cast<int>(eventType);
    VxLog::Log("Android OnMessagingEvent: " + MessagingEventTypeName(eventType) +
               " intVal=" + std::to_string(number));
    vxgSdk()->onMessagingEvent(number, jsonString);
}

void VantorSdkAndroidImpl::OnDeeplinkReceived(const std::string& deepLinkURL,
                                              bool processedByGame) {
    VxLog::Log("Android OnDeeplinkReceived:" + deepLinkURL +
               " processedByGame:" + (processedByGame ? "True" : "False"));
    vxgSdk()->onDeeplinkReceived(deepLinkURL, processedByGame);
}

std::string VantorSdkAndroidImpl::GetNativeSdkVersion() {
    return vxgSdk()->getVxgSdkVersion().value_or(std::string());
}

std::string VantorSdkAndroidImpl::GetEngineSdkVersion() {
    return vxgSdk()->getEngineSdkVersion().value_or(std::string());
}

SdkApi::CrashReporterConfig VantorSdkAndroidImpl::GetCrashReporterConfig() {
    VxLog::Log("VantorSdkAndroidImpl GetCrashReporterConfig");
    const auto config = vxgSdk()->getCrashReporterConfig();
    if (!config) {
        VxLog::Log("VantorSdkAndroidImpl GetCrashReporterConfig: the platform gave none");
        return CrashReporterConfig{};
    }
    CrashReporterConfig converted = VantorJavaConverter::ToCrashReporterConfig(*config);
    VxLog::Log("VantorSdkAndroidImpl GetCrashReporterConfig guid=" + converted.guid);
    return converted;
}

PendingResult<VantorCloudSave::GetSlotIdsResult> VantorSdkAndroidImpl::GetSlotIds() {
    VxLog::Log("GetSlotIds:");
    const auto sdk = vxgSdk();
    return Request<VantorAndroidGetSlotIdsCallback>(
        [&](auto proxy) { sdk->getSlotIds(std::move(proxy)); });
}

PendingResult<VantorCloudSave::SaveSlotResult> VantorSdkAndroidImpl::SaveSlot(
    const std::string& slotId, const VantorCloudSave::SlotInfo& slotInfo) {
    VxLog::Log("SaveSlot id: " + slotId);
    JavaString base64;
    if (const auto& bytes = slotInfo.GetDataBytes()) {
        base64 = Engine::Base64Encode(*bytes);
        VxLog::Log("  base64String :(" + std::to_string(base64->size()) + ")");
    }
    const auto sdk = vxgSdk();
    return Request<VantorAndroidSaveSlotCallback>(
        [&](auto proxy) { sdk->saveSlot(slotId, base64, std::move(proxy)); });
}

PendingResult<VantorCloudSave::ReadSlotResult> VantorSdkAndroidImpl::ReadSlot(
    const std::string& slotId) {
    VxLog::Log("ReadSlot id: " + slotId);
    const auto sdk = vxgSdk();
    return Request<VantorAndroidReadSlotCallback>(
        [&](auto proxy) { sdk->readSlot(slotId, std::move(proxy)); });
}

PendingResult<VantorCloudSave::DeleteSlotResult> VantorSdkAndroidImpl::DeleteSlot(
    const std::string& slotId) {
    VxLog::Log("DeleteSlot id: " + slotId);
    const auto sdk = vxgSdk();
    return Request<VantorAndroidDeleteSlotCallback>(
        [&](auto proxy) { sdk->deleteSlot(slotId, std::move(proxy)); });
}

PendingResult<VantorCloudSave::ResolveConflictResult> VantorSdkAndroidImpl::ResolveConflict(
    const std::string& slotId, CloudSaveResolution resolution) {
    VxLog::Log("ResolveConflict id: " + slotId + ", resolution: " + ResolutionName(resolution));
    const auto sdk = vxgSdk();
    return Request<VantorAndroidResolveConflictCallback>([&](auto proxy) {
        sdk->resolveConflict(slotId, static_cast<std::int32_t>(resolution), std::move(proxy));
    });
}

std::optional<PlayerIdentity> VantorSdkAndroidImpl::GetCurrentPlayer() {
    VxLog::Log("GetCurrentPlayer");
    const auto player = vxgSdk()->getCurrentPlayer();
    if (!player) return std::nullopt;
    return PlayerIdentity(player->getPlayerId().value_or(std::string()), player->getHandle());
}

PendingResult<GetPlayerIdentitiesResult> VantorSdkAndroidImpl::GetPlayerIdentities(
    const std::vector<std::string>& playerIds) {
    // The ids are the players' own: the line counts them.
    VxLog::Log("calling GetPlayerIdentities (" + std::to_string(playerIds.size()) + " ids)");
    const std::vector<JavaString> ids(playerIds.begin(), playerIds.end());
    const auto sdk = vxgSdk();
    return Request<VantorAndroidGetPlayerIdentitiesCallback>(
        [&](auto proxy) { sdk->getPlayerIdentities(ids, std::move(proxy)); });
}

std::shared_ptr<SdkApi::Leaderboards> VantorSdkAndroidImpl::leaderboardsApi() {
    if (hasLeaderboards_.load(std::memory_order_acquire)) return leaderboards_;
    std::lock_guard lock(leaderboardsInitializationLock());
    if (!leaderboards_) {
        leaderboards_ = std::make_shared<VantorAndroidLeaderboard>(vxgSdk());
        hasLeaderboards_.store(true, std::memory_order_release);
    }
    return leaderboards_;
}

std::shared_ptr<SdkApi::Stats> VantorSdkAndroidImpl::statsApi() {
    if (hasStats_.load(std::memory_order_acquire)) return stats_;
    std::lock_guard lock(statInitializationLock());
    if (!stats_) {
        stats_ = std::make_shared<VantorAndroidStats>(vxgSdk());
        hasStats_.store(true, std::memory_order_release);
    }
    return stats_;
}

}  // namespace Vantor

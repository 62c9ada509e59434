#pragma once
// The platform implementation of Android: every operation becomes one call
// on the platform SDK's Java object, and the SDK's answers come back
// through proxies (cloud save, identities, leaderboards and stats complete
// pending results on the SDK's threads; events go through
// VantorAndroidCallback into the event queue).
//
// The SDK object is made on first use, which is the crash-reporter set-up
// while the provider makes this implementation: created with its
// no-argument constructor, given the application context, then the
// callback. It and the callback live for the process. A failure on the way
// leaves no object, so the next operation tries the whole creation again.
// A Java exception of any call comes back to the caller of the operation.
//
// Nothing selects it on a desktop: the start-up of an Android build calls
// Register with the engine's Android host.

#include <atomic>
#include <memory>
#include <string>

#include "platform/android/vx_game_sdk.h"
#include "platform/sdk/vantor_sdk_impl.h"

namespace Vantor {

class VantorSdkAndroidImpl final : public VantorSdkImpl {
  public:
    static constexpr const char* VX_GAME_SDK_JAVA_OBJECT_NAME = "com.vantor.gamesdk.api.VxGameSdk";

    explicit VantorSdkAndroidImpl(std::shared_ptr<Java::AndroidHost> host);

    // Makes the provider build this implementation over the host on Android.
    static void Register(std::shared_ptr<Java::AndroidHost> host);
    // Drops the process's SDK object and its callback.
    static void ResetForTests();

    void CheckUserAuth() override;
    void ShowVantorMenu(int location) override;
    void HideVantorMenu() override;
    void ShowVantorAccessButton() override;
    void HideVantorAccessButton() override;
    // An absent (empty) member goes as null.
    void SetLocale(const VantorSdk::Locale& locale) override;
    CrashReporterConfig GetCrashReporterConfig() override;
    void OnPushToken(const std::string& pushDeviceToken) override;
    void OnMessagingEvent(MessagingEventType eventType, const std::string& jsonString) override;
    void OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) override;
    void SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) override;
    PendingResult<VantorCloudSave::GetSlotIdsResult> GetSlotIds() override;
    // The bytes go as Base64 text; a slot without data as null.
    PendingResult<VantorCloudSave::SaveSlotResult> SaveSlot(
        const std::string& slotId, const VantorCloudSave::SlotInfo& slotInfo) override;
    PendingResult<VantorCloudSave::ReadSlotResult> ReadSlot(const std::string& slotId) override;
    PendingResult<VantorCloudSave::DeleteSlotResult> DeleteSlot(const std::string& slotId) override;
    PendingResult<VantorCloudSave::ResolveConflictResult> ResolveConflict(
        const std::string& slotId, CloudSaveResolution resolution) override;
    std::optional<PlayerIdentity> GetCurrentPlayer() override;
    PendingResult<GetPlayerIdentitiesResult> GetPlayerIdentities(
        const std::vector<std::string>& playerIds) override;

  protected:
    std::shared_ptr<Leaderboards> leaderboardsApi() override;
    std::shared_ptr<Stats> statsApi() override;
    std::string GetNativeSdkVersion() override;
    std::string GetEngineSdkVersion() override;

  private:
    // The process's SDK object, made first when there is none.
    std::shared_ptr<Java::VxGameSdk> vxgSdk();
    // Fetched anew from the host on every call.
    Java::JavaRef GetAndroidActivity();

    std::shared_ptr<Java::AndroidHost> host_;
    // Set once under their locks, read without them afterwards.
    std::shared_ptr<Leaderboards> leaderboards_;
    std::atomic<bool> hasLeaderboards_{false};
    std::shared_ptr<Stats> stats_;
    std::atomic<bool> hasStats_{false};
};

}  // namespace Vantor

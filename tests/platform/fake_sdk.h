/*
 * Lets tests of the platform layer run on the Linux desktop with a replaceable SDK behind the real
 * provider. UseFakeSdk registers a factory, the provider builds the fake from it, and both sides
 * share one settings object, so the test can change the crash reporter values or read the calls at
 * any time. The factory has to be registered before the provider builds its implementation. Crash
 * reporter set-up still runs through the base class, with a flag that keeps its own refresh out of
 * the record.
 */
#pragma once
// A platform implementation on the shared base that writes every call it
// gets into a journal the test reads (shared, so it outlives the
// implementation the provider owns). Requests are answered at once.

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/sdk_provider.h"
#include "platform/sdk/vantor_sdk_impl.h"

namespace PlatformTests {

struct FakeSdkSettings {
    // Read at each GetCrashReporterConfig() call, so a change made by the test shows at the next
    // refresh.
    std::string projectId = "crash-key-0000";
    std::string guid = "guid-A";
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
};

class FakeSdk final : public Vantor::VantorSdkImpl {
  public:
    explicit FakeSdk(std::shared_ptr<FakeSdkSettings> settings) : settings_(std::move(settings)) {}

    void CheckUserAuth() override { Note("CheckUserAuth"); }
    void ShowVantorMenu(int location) override { Note("ShowVantorMenu " + std::to_string(location)); }
    void HideVantorMenu() override { Note("HideVantorMenu"); }
    void ShowVantorAccessButton() override { Note("ShowVantorAccessButton"); }
    void HideVantorAccessButton() override { Note("HideVantorAccessButton"); }
    // Only the language is noted: a locale of "de" and "AT" becomes "SetLocale de".
    void SetLocale(const VantorSdk::Locale& locale) override { Note("SetLocale " + locale.language); }
    CrashReporterConfig GetCrashReporterConfig() override {
        return CrashReporterConfig{settings_->projectId, settings_->guid, {}};
    }
    // The journal starts after the set-up, which refreshes once itself.
    void SetupCrashReporter() override {
        // The base set-up calls the virtual UpdateCrashReporterConfig() below; the flag tells that
        // call from later ones.
        settingUp_ = true;
        VantorSdkImpl::SetupCrashReporter();
        settingUp_ = false;
    }
    // Only the note is held back during set-up; the base refresh runs either way.
    void UpdateCrashReporterConfig() override {
        if (!settingUp_) Note("UpdateCrashReporterConfig");
        VantorSdkImpl::UpdateCrashReporterConfig();
    }
    // The token is left out of the entry, as are the payloads of the messaging and CL events, so
    // tests can check that a call came but not what it carried.
    void OnPushToken(const std::string&) override { Note("OnPushToken"); }
    void OnMessagingEvent(Vantor::MessagingEventType type, const std::string&) override {
        Note("OnMessagingEvent " + Vantor::MessagingEventTypeName(type));
    }
    void OnDeeplinkReceived(const std::string& url, bool processed) override {
        Note("OnDeeplinkReceived " + url + (processed ? " true" : " false"));
    }
    void SendCLEvent(const std::string& type, const std::string&) override {
        Note("SendCLEvent " + type);
    }
    // The cloud-save and player requests make no journal entry and answer with default-made
    // results.
    Vantor::PendingResult<VantorCloudSave::GetSlotIdsResult> GetSlotIds() override {
        return Ready(VantorCloudSave::GetSlotIdsResult{});
    }
    Vantor::PendingResult<VantorCloudSave::SaveSlotResult> SaveSlot(
        const std::string&, const VantorCloudSave::SlotInfo&) override {
        return Ready(VantorCloudSave::SaveSlotResult{});
    }
    Vantor::PendingResult<VantorCloudSave::ReadSlotResult> ReadSlot(const std::string&) override {
        return Ready(VantorCloudSave::ReadSlotResult{});
    }
    Vantor::PendingResult<VantorCloudSave::DeleteSlotResult> DeleteSlot(const std::string&) override {
        return Ready(VantorCloudSave::DeleteSlotResult{});
    }
    Vantor::PendingResult<VantorCloudSave::ResolveConflictResult> ResolveConflict(
        const std::string&, Vantor::CloudSaveResolution) override {
        return Ready(VantorCloudSave::ResolveConflictResult{});
    }
    std::optional<Vantor::PlayerIdentity> GetCurrentPlayer() override { return std::nullopt; }
    Vantor::PendingResult<Vantor::GetPlayerIdentitiesResult> GetPlayerIdentities(
        const std::vector<std::string>&) override {
        return Ready(Vantor::GetPlayerIdentitiesResult{});
    }

  protected:
    // There is no leaderboards or stats object here, just a null pointer, so a test that goes on
    // to use either needs another implementation.
    std::shared_ptr<Leaderboards> leaderboardsApi() override { return nullptr; }
    std::shared_ptr<Stats> statsApi() override { return nullptr; }
    std::string GetNativeSdkVersion() override { return "native-9.1"; }
    std::string GetEngineSdkVersion() override { return "engine-2.3"; }

  private:
    // Appends without a lock, so calls are expected from one thread at a time.
    void Note(std::string call) { settings_->journal->push_back(std::move(call)); }
    template <class T>
    static Vantor::PendingResult<T> Ready(T value) {
        // The value is set before the future is handed out, so get() returns without waiting. The
        // shared state outlives this local promise, and share() allows several readers.
        std::promise<T> promise;
        promise.set_value(std::move(value));
        return promise.get_future().share();
    }
    std::shared_ptr<FakeSdkSettings> settings_;
    bool settingUp_ = false;
};

// Makes the provider build a FakeSdk on the Linux desktop; the settings
// (and the journal) stay the test's.
inline std::shared_ptr<FakeSdkSettings> UseFakeSdk() {
    auto settings = std::make_shared<FakeSdkSettings>();
    // The lambda holds its own shared pointer, so an implementation built again later writes to
    // the same journal.
    Vantor::SdkProvider::SetImplementationFactory(
        Engine::RuntimePlatform::LinuxPlayer, [settings] { return std::make_unique<FakeSdk>(settings); });
    return settings;
}

}  // namespace PlatformTests

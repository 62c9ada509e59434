/*
 * Keeps the process-wide state of the platform from leaking between tests and provides the data
 * they feed in. Profile() makes a user, StateEvent() and PlainEvent() turn a state or an id into
 * the text the event queue takes, and RecordingReceiver notes what the dispatch hands out. The
 * services under test are static, so a fixture has to reset them on both sides of a test; a test
 * that needs a second start can call ResetPlatform() itself.
 */
#pragma once
// A clean platform for every test: no implementation, no queued events or
// responses, no receiver, the offline platform's profiles unset, fresh
// in-memory telemetry services, the default development profile, no
// locales, and the Linux desktop as the running platform. The same again
// afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/system/application.h"
#include "engine/telemetry/analytics.h"
#include "engine/telemetry/crash_reporter.h"
#include "engine/telemetry/telemetry.h"
#include "platform/android/vantor_sdk_android_impl.h"
#include "platform/offline/development_profile.h"
#include "platform/offline/offline_sdk.h"
#include "platform/offline/vantor_sdk_dummy_impl.h"
#include "platform/sdk/platform_event_json.h"
#include "platform/sdk/response_manager.h"
#include "platform/sdk/sdk_provider.h"
#include "platform/sdk/vantor_event_sender.h"
#include "tests/support/scene_fixture.h"

namespace PlatformTests {

inline void ResetPlatform() {
    Vantor::SdkProvider::ResetForTests();
    Vantor::OfflineSdk::Install();
    Vantor::VantorEventSenderImpl::ResetForTests();
    Vantor::ResponseManager::ResetForTests();
    Vantor::VantorSdkDummyImpl::ResetForTests();
    Vantor::VantorSdkAndroidImpl::ResetForTests();
    Vantor::DevelopmentProfileSettings::Reset();
    // This drops the installed services as well, so after a reset in the middle of a test the
    // fixture's analytics and crashReporter no longer receive anything.
    Engine::Telemetry::ResetForTests();
    Engine::Localization::LocalizationSettings::ResetForTests();
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
}

class PlatformFixture : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Before the services are set, because the reset would remove them again.
        ResetPlatform();
        analytics = std::make_shared<Engine::Telemetry::RecordingAnalyticsService>();
        Engine::Telemetry::Analytics::SetService(analytics);
        crashReporter = std::make_shared<Engine::Telemetry::RecordingCrashReporter>();
        Engine::Telemetry::CrashReporting::SetReporter(crashReporter);
    }
    void TearDown() override {
        // The scene goes first, so whatever its objects still do to the platform while they are
        // destroyed is wiped by the reset.
        SceneFixture::TearDown();
        ResetPlatform();
    }

    std::shared_ptr<Engine::Telemetry::RecordingAnalyticsService> analytics;
    std::shared_ptr<Engine::Telemetry::RecordingCrashReporter> crashReporter;
};

inline VantorSdk::VantorProfile Profile(std::string id, std::string language = "en",
                                        std::string country = {}) {
    VantorSdk::VantorProfile profile;
    profile.gamerProfileId = std::move(id);
    // Reads the id from the profile, because the parameter was moved from above. Profile("P1")
    // gets log-P1 and token-P1, so a test can look for these prefixes in a text that must not show
    // them.
    profile.loggingId = "log-" + profile.gamerProfileId;
    profile.vantorAccessToken = "token-" + profile.gamerProfileId;
    profile.locale.language = std::move(language);
    profile.locale.country = std::move(country);
    return profile;
}

// The platform event text of a state change.
inline std::string StateEvent(const VantorSdk::VantorSdkState& state) {
    // The state is written as JSON text and then carried as a string inside the event's JSON, so
    // its quotes are escaped a second time.
    return Vantor::PlatformEventJson::WriteEvent(
        {Vantor::Event::ON_USER_STATE_CHANGE, Vantor::PlatformEventJson::WriteState(state)});
}
inline std::string PlainEvent(const std::string& id) {
    return Vantor::PlatformEventJson::WriteEvent({id, {}});
}

// Every call of the receiver, by name (and the current profile's id).
class RecordingReceiver : public Vantor::Event::VantorEventReceiver {
  public:
    struct Call {
        std::string what;
        VantorSdk::VantorSdkState state;
    };
    void OnVantorUIVisible() override { calls.push_back({"visible", {}}); }
    void OnVantorUIHidden() override { calls.push_back({"hidden", {}}); }
    void OnUserStateChange(const VantorSdk::VantorSdkState& state) override {
        // Noted before the callback runs, so the callback already finds this call in the list. The
        // two events above keep an empty state, as they carry none.
        calls.push_back({"state", state});
        if (onState) onState(state);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& c : calls) names.push_back(c.what);
        return names;
    }
    std::vector<Call> calls;
    // Optional: lets a test act in the middle of a dispatch. While unset it is skipped, since
    // calling an empty std::function throws.
    std::function<void(const VantorSdk::VantorSdkState&)> onState;
};

}  // namespace PlatformTests

/*
 * Covers how one SDK implementation is chosen and made, and what the provider component does with
 * the queues. Facade calls on VantorSdk and direct calls to SdkProvider::GetSdk() end at the same
 * object, which a factory for the current platform makes on first use and which is then kept. The
 * provider component adds the frame step: queued responses run first, then queued events go to the
 * receiver. Several tests put a FakeSdk behind the facade, and its journal records the forwarded
 * calls in order. The choice of platform and factory has to come before the first call that needs
 * the implementation.
 */
#include "platform/sdk/sdk_provider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "platform/sdk/response_manager.h"
#include "platform/sdk/vantor_messaging.h"
#include "platform/sdk/vantor_sdk.h"
#include "tests/platform/fake_sdk.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/log_capture.h"

namespace PlatformTests {
namespace {

using Engine::RuntimePlatform;
using Vantor::SdkProvider;

class SdkProviderTest : public PlatformFixture {
  protected:
    // Adding the component delivers nothing by itself. The queues are drained by Frame(), so tests
    // that expect delivery call it afterwards.
    SdkProvider* MakeProvider() {
        return Engine::SceneObject::Create("VantorSdk")->AddComponent<SdkProvider>();
    }
};

TEST_F(SdkProviderTest, EveryDesktopMakesTheOfflineImplementation) {
    for (RuntimePlatform platform :
         {RuntimePlatform::LinuxPlayer, RuntimePlatform::LinuxEditor, RuntimePlatform::OSXPlayer,
          RuntimePlatform::OSXEditor, RuntimePlatform::WindowsPlayer,
          RuntimePlatform::WindowsEditor}) {
        // An implementation is kept once made, so without this reset the second pass would get the
        // first platform's object and no set-up line would be logged.
        ResetPlatform();
        Engine::Application::SetPlatform(platform);
        // A new capture on each pass ties the set-up line to this platform's implementation, not
        // to one made in an earlier pass.
        TestSupport::LogCapture log;
        // The pointer form of dynamic_cast gives null for another type, so a wrong choice fails
        // the expectation and prints the platform instead of throwing.
        EXPECT_NE(dynamic_cast<Vantor::VantorSdkDummyImpl*>(&SdkProvider::GetSdk()), nullptr)
            << static_cast<int>(platform);
        EXPECT_TRUE(log.Contains(Engine::LogType::Log, "SetupCrashReporter"))
            << "the set-up runs when the implementation is made";
    }
}

TEST_F(SdkProviderTest, APlatformWithoutAnImplementationFailsEachTimeUntilOneIsSet) {
    Engine::Application::SetPlatform(RuntimePlatform::Android);
    // The second attempt shows that a failure leaves nothing half-made behind: the same exception
    // comes again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            SdkProvider::GetSdk();
            ADD_FAILURE() << "made one";
        } catch (const Engine::NotSupportedException& error) {
            EXPECT_EQ(error.message(), "unsupported platform");
        }
        EXPECT_THROW(VantorSdk::CheckUserAuth(), Engine::NotSupportedException);
        // IsInitialized() answers false here without throwing, so it can be asked even where
        // CheckUserAuth() throws.
        EXPECT_FALSE(VantorSdk::IsInitialized());
    }
    auto fake = std::make_shared<FakeSdkSettings>();
    // The factory belongs to one platform and takes effect without a reset, even after failed
    // attempts. The lambda shares ownership of the settings, so the test can read the journal that
    // the FakeSdk writes.
    SdkProvider::SetImplementationFactory(RuntimePlatform::Android,
                                          [fake] { return std::make_unique<FakeSdk>(fake); });
    VantorSdk::CheckUserAuth();
    EXPECT_TRUE(VantorSdk::IsInitialized());
    EXPECT_EQ(fake->journal->back(), "CheckUserAuth");
}

TEST_F(SdkProviderTest, AFacadeCallBeforeTheProviderMakesTheImplementationThatTheProviderKeeps) {
    auto fake = UseFakeSdk();
    // Counts factory runs. It must reach 1 at the facade call and stay 1 once the provider exists
    // and has had a frame.
    int made = 0;
    SdkProvider::SetImplementationFactory(RuntimePlatform::LinuxPlayer, [fake, &made] {
        ++made;
        return std::make_unique<FakeSdk>(fake);
    });
    VantorSdk::ShowVantorAccessButton();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(crashReporter->isStarted()) << "made with its crash-reporter set-up";
    MakeProvider();
    Frame();
    EXPECT_EQ(made, 1) << "the provider's creation finds the implementation";
    VantorSdk::HideVantorAccessButton();
    VantorSdk::SetLocale({"fr-FR", ""});
    // The journal writes the menu position as its number, so CENTER_RIGHT reads back as
    // "ShowVantorMenu 5".
    VantorSdk::ShowVantorMenu(VantorSdk::CENTER_RIGHT);
    VantorSdk::HideVantorMenu();
    VantorSdk::SendCLEvent("type-a", "{}");
    EXPECT_EQ(*fake->journal,
              (std::vector<std::string>{"ShowVantorAccessButton", "HideVantorAccessButton",
                                        "SetLocale fr-FR", "ShowVantorMenu 5", "HideVantorMenu",
                                        "SendCLEvent type-a"}));
    // The test thread made the provider and ran its frame, so it is the one expected as the main
    // thread.
    EXPECT_EQ(SdkProvider::GetMainThread(), std::this_thread::get_id());
}

TEST_F(SdkProviderTest, ThreadsRacingForTheImplementationMakeOne) {
    auto fake = std::make_shared<FakeSdkSettings>();
    std::atomic<int> made{0};
    SdkProvider::SetImplementationFactory(RuntimePlatform::LinuxPlayer, [fake, &made] {
        ++made;
        // Yielding inside the factory widens the gap in which another thread could enter while the
        // first is still making the object.
        std::this_thread::yield();
        return std::make_unique<FakeSdk>(fake);
    });
    std::vector<std::thread> threads;
    // Sized before any thread starts, so the vector never reallocates and each thread writes just
    // its own element, with no lock needed.
    std::vector<Vantor::SdkApi*> seen(8, nullptr);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[i] = &SdkProvider::GetSdk(); });
    // The joins have to come before the checks: they make the threads' writes to seen visible
    // here.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(made.load(), 1);
    for (Vantor::SdkApi* sdk : seen) EXPECT_EQ(sdk, seen[0]);
}

TEST_F(SdkProviderTest, EachFrameRunsTheResponsesThenTheEvents) {
    UseFakeSdk();
    MakeProvider();
    std::vector<std::string> order;
    // Writes its name into the shared order when dispatched. It holds a reference, so the vector
    // must outlive any queued response. The follow-up is made with addAnother false, which ends
    // the chain after one step.
    struct Response : Vantor::ResponseDispatcher {
        Response(std::vector<std::string>& order, std::string name, bool addAnother)
            : order(order), name(std::move(name)), addAnother(addAnother) {}
        void DispatchResponse() override {
            order.push_back(name);
            if (addAnother)
                Vantor::ResponseManager::AddNewResponseFromAnyThread(
                    std::make_shared<Response>(order, name + "+", false));
        }
        std::vector<std::string>& order;
        std::string name;
        bool addAnother;
    };
    auto receiver = std::make_shared<RecordingReceiver>();
    receiver->onState = [&order](const VantorSdk::VantorSdkState&) { order.push_back("event"); };
    Vantor::Event::RegisterEventReceiver(receiver);
    // Queued ahead of the responses, so its last place in the result comes from the frame's own
    // order and not from the time of posting.
    Vantor::VantorEventSenderImpl::AddVantorEvent(StateEvent({}));
    // Posting from another thread and joining it at once fixes the queue as a, b before the frame
    // starts.
    std::thread([&order] {
        Vantor::ResponseManager::AddNewResponseFromAnyThread(
            std::make_shared<Response>(order, "a", true));
        Vantor::ResponseManager::AddNewResponseFromAnyThread(
            std::make_shared<Response>(order, "b", false));
    }).join();
    Frame();
    // Running "a" queues "a+" behind the waiting "b", which gives a, b, a+. The event follows once
    // the responses are used up.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a+", "event"}))
        << "a response added during the drain runs in it";
}

TEST_F(SdkProviderTest, AnEngineMessageIsLoggedWithoutSecretsAndQueued) {
    UseFakeSdk();
    SdkProvider* provider = MakeProvider();
    TestSupport::LogCapture log;
    VantorSdk::VantorSdkState state;
    state.currentProfile = Profile("profile-secret-81");
    provider->OnVxEvent(StateEvent(state));
    // No frame has run, so the event is still in the queue: OnVxEvent() queues and does not
    // deliver.
    EXPECT_EQ(Vantor::VantorEventSenderImpl::QueuedEvents(), 1u);
    // Asserted first, because the search below would pass on a log that never received the message
    // line.
    ASSERT_TRUE(log.Contains(Engine::LogType::Log, "SdkBridge OnVxEvent msg="));
    for (const auto& m : log.Messages()) {
        EXPECT_EQ(m.message.find("profile-secret-81"), std::string::npos) << m.message;
        EXPECT_EQ(m.message.find("token-"), std::string::npos) << m.message;
    }
    // Text that does not read throws to the caller before anything is queued, so the count stays
    // at 1.
    EXPECT_THROW(provider->OnVxEvent("garbage"), Engine::FormatException);
    EXPECT_EQ(Vantor::VantorEventSenderImpl::QueuedEvents(), 1u);
}

TEST_F(SdkProviderTest, MessagingIsLoggedWithoutThePushTokenAndForwarded) {
    auto fake = UseFakeSdk();
    TestSupport::LogCapture log;
    Vantor::VantorMessaging::OnPushToken("push-secret-55");
    Vantor::VantorMessaging::OnMessagingEvent(Vantor::MessagingEventType::PushNotificationDismissed,
                                              "{}");
    Vantor::VantorMessaging::OnDeeplinkReceived("charadix://deck/1", true);
    EXPECT_EQ(*fake->journal, (std::vector<std::string>{
                                  "OnPushToken", "OnMessagingEvent PushNotificationDismissed",
                                  "OnDeeplinkReceived charadix://deck/1 true"}));
    // The token did reach the SDK call, so its absence here is down to what the logging writes.
    EXPECT_EQ(log.Count(Engine::LogType::Log, "push-secret-55"), 0u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "onMessagingEvent PushNotificationDismissed"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Log,
                             "OnDeeplinkReceived deepLinkURL=charadix://deck/1 processedByGame=True"));
}

}  // namespace
}  // namespace PlatformTests

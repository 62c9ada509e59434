/*
 * Follows a platform event from its text to the receiver. AddVantorEvent() reads the text on the
 * posting thread and queues the event; the provider's frame later drains the queue on the main
 * thread and calls the registered receiver. A state event that is a log-in or a log-out first
 * makes the SDK refresh its crash-reporter configuration. With no provider events stay queued,
 * while with no receiver the event being dispatched is lost. The fake SDK and the receiver write
 * to one journal, so the tests can compare the order of their calls.
 */
#include "platform/sdk/vantor_event_sender.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "tests/platform/fake_sdk.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/log_capture.h"

namespace PlatformTests {
namespace {

using Vantor::Event;
using Vantor::VantorEventSenderImpl;

class EventSenderTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        sdk = UseFakeSdk();
        receiver = std::make_shared<RecordingReceiver>();
        // The mark goes into the same journal as the SDK calls, which is what lets a test see
        // whether the refresh came before the receiver. The thread id shows where the delivery
        // ran.
        receiver->onState = [this](const VantorSdk::VantorSdkState&) {
            sdk->journal->push_back("receiver");
            stateThreads.push_back(std::this_thread::get_id());
        };
    }
    void MakeProvider() {
        Engine::SceneObject::Create("SdkProvider")->AddComponent<Vantor::SdkProvider>();
    }
    void Register() { Event::RegisterEventReceiver(receiver); }
    // A current profile alone reads as a log-in, a previous one alone as a log-out, and both
    // together as a switch.
    static VantorSdk::VantorSdkState State(std::optional<VantorSdk::VantorProfile> current,
                                           std::optional<VantorSdk::VantorProfile> previous) {
        return VantorSdk::VantorSdkState{std::move(current), std::move(previous)};
    }

    std::shared_ptr<FakeSdkSettings> sdk;
    std::shared_ptr<RecordingReceiver> receiver;
    std::vector<std::thread::id> stateThreads;
};

TEST_F(EventSenderTest, EventsPostedFromThreeThreadsArriveInPostingOrderOnTheMainThread) {
    MakeProvider();
    Register();
    const std::string posted[] = {PlainEvent(Event::ON_VANTOR_UI_VISIBLE),
                                  StateEvent(State(Profile("P1"), std::nullopt)),
                                  PlainEvent(Event::ON_VANTOR_UI_HIDDEN)};
    // Each thread is joined before the next one starts, so the posting order is fixed although
    // three threads take part.
    for (const std::string& text : posted)
        std::thread([&text] { VantorEventSenderImpl::AddVantorEvent(text); }).join();
    EXPECT_TRUE(receiver->calls.empty()) << "nothing before the frame";

    Frame();
    EXPECT_EQ(receiver->Names(), (std::vector<std::string>{"visible", "state", "hidden"}));
    // Three events arrive, but onState runs just for the state event, so one thread id is
    // recorded.
    ASSERT_EQ(stateThreads.size(), 1u);
    EXPECT_EQ(stateThreads[0], std::this_thread::get_id());
    EXPECT_EQ(VantorEventSenderImpl::QueuedEvents(), 0u);
}

TEST_F(EventSenderTest, ThreadsPostingTogetherLoseNothingAndKeepEachThreadsOrder) {
    MakeProvider();
    Register();
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // The profile id carries thread and index, so "2:17" is event 17 of thread 2 and the
            // receiver's side can rebuild each thread's order.
            for (int i = 0; i < kEach; ++i)
                VantorEventSenderImpl::AddVantorEvent(StateEvent(
                    State(Profile(std::to_string(t) + ":" + std::to_string(i)), std::nullopt)));
        });
    for (auto& thread : threads) thread.join();

    Frame();
    ASSERT_EQ(receiver->calls.size(), static_cast<std::size_t>(kThreads * kEach));
    // Holds the index expected next from each thread. The threads may interleave in any way, but
    // the indices of each must run from 0 to 199 without a gap. Together with the total of 800,
    // this rules out lost and doubled events.
    std::vector<int> next(kThreads, 0);
    for (const auto& call : receiver->calls) {
        const std::string& id = call.state.currentProfile->gamerProfileId;
        const int t = std::stoi(id.substr(0, id.find(':')));
        EXPECT_EQ(std::stoi(id.substr(id.find(':') + 1)), next[t]++) << id;
    }
}

TEST_F(EventSenderTest, EventsWaitForTheFirstFrameOfAProvider) {
    Register();
    VantorEventSenderImpl::AddVantorEvent(PlainEvent(Event::ON_VANTOR_UI_VISIBLE));
    // A frame without a provider drains nothing, so the event is still there when a provider gets
    // its first frame.
    Frame();
    EXPECT_TRUE(receiver->calls.empty());
    MakeProvider();
    Frame();
    EXPECT_EQ(receiver->Names(), std::vector<std::string>{"visible"});
}

TEST_F(EventSenderTest, AnUnknownEventIsDroppedWithAnErrorAndTheNextArrivesTheFrameAfter) {
    MakeProvider();
    Register();
    TestSupport::LogCapture log;
    // The text itself reads well, so AddVantorEvent() accepts it. The unknown name is noticed at
    // dispatch.
    VantorEventSenderImpl::AddVantorEvent(PlainEvent("onSomethingNew"));
    VantorEventSenderImpl::AddVantorEvent(StateEvent(State(Profile("P1"), std::nullopt)));
    // The unknown event ends this frame's drain, so the state event behind it stays queued until
    // the next Frame().
    Frame();
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "VantorEventSenderImpl onSomethingNew"));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "not implemented"), 1u);
    EXPECT_TRUE(receiver->calls.empty());
    Frame();
    EXPECT_EQ(receiver->Names(), std::vector<std::string>{"state"});
}

TEST_F(EventSenderTest, OnlyALogInOrALogOutRefreshesTheCrashReporterAndBeforeTheReceiver) {
    MakeProvider();
    Register();
    struct Case {
        const char* what;
        // What goes into the event. The two flags below say what the receiver should find, which
        // differs when an id is empty: such a profile arrives as no profile.
        std::optional<VantorSdk::VantorProfile> current, previous;
        bool current_seen, previous_seen;
        std::vector<std::string> journal;
    };
    // The refresh depends on one side being signed in and the other not. P1 to P2 has both, so
    // there is none; P2 to nothing has one. Leaving an empty id counts as nothing to nothing, so
    // it makes no refresh either.
    const std::vector<Case> cases = {
        {"empty id, nothing before", Profile(""), std::nullopt, false, false, {"receiver"}},
        {"log-in", Profile("P1"), std::nullopt, true, false,
         {"UpdateCrashReporterConfig", "receiver"}},
        {"switch", Profile("P2"), Profile("P1"), true, true, {"receiver"}},
        {"log-out", std::nullopt, Profile("P2"), false, true,
         {"UpdateCrashReporterConfig", "receiver"}},
        {"log-out of an empty id", std::nullopt, Profile(""), false, false, {"receiver"}},
        {"nothing", std::nullopt, std::nullopt, false, false, {"receiver"}},
    };
    for (const Case& c : cases) {
        // Both records are emptied for each case, so the single call and the whole journal
        // compared below belong to this case alone.
        sdk->journal->clear();
        receiver->calls.clear();
        VantorEventSenderImpl::AddVantorEvent(StateEvent(State(c.current, c.previous)));
        Frame();
        ASSERT_EQ(receiver->calls.size(), 1u) << c.what;
        EXPECT_EQ(receiver->calls[0].state.currentProfile.has_value(), c.current_seen) << c.what;
        EXPECT_EQ(receiver->calls[0].state.previousProfile.has_value(), c.previous_seen) << c.what;
        EXPECT_EQ(*sdk->journal, c.journal) << c.what;
    }
}

TEST_F(EventSenderTest, WithoutAReceiverAnEventIsDroppedAndTheRestWait) {
    MakeProvider();
    TestSupport::LogCapture log;
    VantorEventSenderImpl::AddVantorEvent(StateEvent(State(Profile("P1"), std::nullopt)));
    VantorEventSenderImpl::AddVantorEvent(PlainEvent(Event::ON_VANTOR_UI_HIDDEN));
    // The state event is taken out and lost for want of a receiver, and the drain stops there,
    // which keeps the second event for a later frame.
    Frame();
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "no receiver"));
    EXPECT_EQ(*sdk->journal, std::vector<std::string>{"UpdateCrashReporterConfig"})
        << "the refresh comes before the receiver is looked for";
    EXPECT_EQ(VantorEventSenderImpl::QueuedEvents(), 1u);
    Register();
    Frame();
    // Just the event that waited arrives. The dropped state event is not delivered again once a
    // receiver exists.
    EXPECT_EQ(receiver->Names(), std::vector<std::string>{"hidden"});
}

TEST_F(EventSenderTest, AnEventQueuedWhileTheDrainRunsArrivesInTheSameFrame) {
    MakeProvider();
    Register();
    // Replaces the fixture's callback with one that posts from inside the drain. This works only
    // if the drain holds no non-recursive lock on the queue while it calls the receiver, and if it
    // looks at the queue again afterwards.
    receiver->onState = [](const VantorSdk::VantorSdkState&) {
        VantorEventSenderImpl::AddVantorEvent(PlainEvent(Event::ON_VANTOR_UI_VISIBLE));
    };
    VantorEventSenderImpl::AddVantorEvent(StateEvent(State(Profile("P1"), Profile("P0"))));
    Frame();
    EXPECT_EQ(receiver->Names(), (std::vector<std::string>{"state", "visible"}));
}

TEST_F(EventSenderTest, AStateThatDoesNotReadLosesOnlyItsOwnEvent) {
    MakeProvider();
    Register();
    TestSupport::LogCapture log;
    // The outer event is well formed and only its message is broken, so posting succeeds and the
    // failure comes at dispatch. Unlike an unknown name or a missing receiver, it does not end the
    // drain: the next event arrives in the same frame.
    VantorEventSenderImpl::AddVantorEvent(
        Vantor::PlatformEventJson::WriteEvent({Event::ON_USER_STATE_CHANGE, "{not json"}));
    VantorEventSenderImpl::AddVantorEvent(PlainEvent(Event::ON_VANTOR_UI_HIDDEN));
    Frame();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "dropped"), 1u);
    EXPECT_EQ(receiver->Names(), std::vector<std::string>{"hidden"});
}

TEST_F(EventSenderTest, TextThatIsNoEventGoesBackToTheCallerAndQueuesNothing) {
    // Valid JSON without an event id is refused in the same way as text that is no JSON at all.
    EXPECT_THROW(VantorEventSenderImpl::AddVantorEvent("{\"eventMsg\":\"x\"}"),
                 Engine::FormatException);
    EXPECT_THROW(VantorEventSenderImpl::AddVantorEvent("nonsense"), Engine::FormatException);
    EXPECT_EQ(VantorEventSenderImpl::QueuedEvents(), 0u);
}

TEST_F(EventSenderTest, LogInAndLogOutTestsAnswerFalseForNoState) {
    // Both tests take a pointer and accept null, which counts as neither a log-in nor a log-out.
    EXPECT_FALSE(VantorEventSenderImpl::WasLoggedIn(nullptr));
    EXPECT_FALSE(VantorEventSenderImpl::WasLoggedOut(nullptr));
    const auto in = State(Profile("P"), std::nullopt);
    const auto out = State(std::nullopt, Profile("P"));
    EXPECT_TRUE(VantorEventSenderImpl::WasLoggedIn(&in));
    EXPECT_FALSE(VantorEventSenderImpl::WasLoggedOut(&in));
    EXPECT_TRUE(VantorEventSenderImpl::WasLoggedOut(&out));
    EXPECT_FALSE(VantorEventSenderImpl::WasLoggedIn(&out));
}

}  // namespace
}  // namespace PlatformTests

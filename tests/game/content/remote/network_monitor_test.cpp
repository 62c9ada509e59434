/*
 * Drives a NetworkMonitor against a local content server and checks how probe outcomes turn into a
 * static connection status, dispatcher events and one start callback. The fixture builds the
 * monitor on a scene object, points it at a probe address through ContentSettings, and counts
 * events and callbacks while the tests advance time with RunFor and RunUntil. Probes repeat every
 * second while offline and every five seconds while connected. Because the status is static and
 * outlives a monitor, tests reset it to Unset whenever they need to see a first outcome.
 */
#include "game/content/remote/network_monitor.h"

#include <gtest/gtest.h>

#include "engine/scene/scriptable_object.h"
#include "framework/services/registry/game_components.h"
#include "game/content/events/game_events.h"
#include "tests/game/content/remote/remote_fixture.h"

namespace RemoteTests {
namespace {

using Charadix::ConnectionStatus;
using Charadix::NetworkEvent;
using Charadix::NetworkMonitor;
using Engine::ContentServerFault;

// A monitor as the scene builds it: a registry holding the dispatcher,
// handed over through the components asset, probing the server's "probe".
class NetworkMonitorTest : public RemoteFixture {
  protected:
    // The status is static and may still hold an earlier test's result, so it goes back to Unset
    // before a monitor exists. The default probe address is a page that the server answers.
    void SetUp() override {
        RemoteFixture::SetUp();
        NetworkMonitor::SetStatusForTests(ConnectionStatus::Unset);
        components_.Register(&dispatcher_);
        provider_ = Engine::ScriptableObject::CreateInstance<Charadix::ComponentsProvider>();
        provider_->setComponents(&components_);
        Serve("probe", "ok");
        ProbeAt(Url("probe"));
    }
    void TearDown() override {
        StopMonitor();
        RemoteFixture::TearDown();
    }

    // Starts from the current settings and replaces only probeUrl, so the other addresses stay as
    // they were. Tests that need another address call it again before starting a monitor.
    void ProbeAt(const std::string& url) {
        Charadix::ContentSettings settings = Charadix::ContentSettings::Current();
        settings.probeUrl = url;
        Charadix::ContentSettings::SetCurrent(settings);
    }
    // The components are handed over before Init, because the monitor reaches its dispatcher
    // through them. Each call overwrites the object pointer, so a running monitor must be stopped
    // first or TearDown can no longer destroy it.
    NetworkMonitor& StartMonitor() {
        monitorObject_ = Engine::SceneObject::Create("Network");
        monitor_ = monitorObject_->AddComponent<NetworkMonitor>();
        monitor_->gameComponents = provider_;
        monitor_->Init([this] { ++initCalls_; });
        return *monitor_;
    }
    // Clearing the pointer makes a second call do nothing, which matters because TearDown calls
    // this again after tests that have already stopped their monitor.
    void StopMonitor() {
        if (monitorObject_) Engine::Object::DestroyImmediate(monitorObject_);
        monitorObject_ = nullptr;
    }
    // A case of a table starts as the test did: no status known yet,
    // nothing counted, the probe answered as `fault` says.
    void StartCase(const ContentServerFault& fault) {
        NetworkMonitor::SetStatusForTests(ConnectionStatus::Unset);
        connected_.count = disconnected_.count = initCalls_ = 0;
        server_.ClearFaults();
        server_.SetFault("/probe", fault);
    }
    // Counts requests for the default probe page only; probes sent to another address do not show
    // up here.
    std::size_t Probes() const { return server_.RequestCount("/probe"); }

    // Declared ahead of the counters because members are constructed in declaration order and both
    // counters are built on this dispatcher.
    Tavrix::EventDispatcher dispatcher_{"app"};
    Tavrix::GameComponents components_;
    Charadix::ComponentsProvider* provider_ = nullptr;
    Engine::SceneObject* monitorObject_ = nullptr;
    NetworkMonitor* monitor_ = nullptr;
    EventCounter connected_{dispatcher_, NetworkEvent::NETWORK_CONNECTED};
    EventCounter disconnected_{dispatcher_, NetworkEvent::NETWORK_DISCONNECTED};
    int initCalls_ = 0;
};

TEST_F(NetworkMonitorTest, OfflineAtStartAnnouncesOnceThenProbesEverySecondUntilBack) {
    server_.SetFault("/probe", ContentServerFault::Close());
    StartMonitor();
    // Init returns before the first probe has an outcome, so the status is still unknown at this
    // point.
    EXPECT_EQ(NetworkMonitor::status(), ConnectionStatus::Unset);
    ASSERT_TRUE(RunUntil([] { return NetworkMonitor::status() != ConnectionStatus::Unset; }));
    EXPECT_EQ(NetworkMonitor::status(), ConnectionStatus::Disconnected);
    EXPECT_EQ(disconnected_.count, 1);
    EXPECT_EQ(initCalls_, 1);

    // The first probe has already been counted, so the rate is taken as a difference. Five seconds
    // at one probe a second gives 5, or 4 when the last one falls just outside the window.
    const std::size_t before = Probes();
    RunFor(5.0f);
    const std::size_t during = Probes() - before;
    EXPECT_GE(during, 4u) << "one probe a second while offline";
    EXPECT_LE(during, 5u);
    EXPECT_EQ(disconnected_.count, 1) << "an unchanged status dispatches nothing";
    EXPECT_EQ(connected_.count, 0);

    server_.ClearFaults();
    ASSERT_TRUE(RunUntil([] { return NetworkMonitor::status() == ConnectionStatus::Connected; }));
    EXPECT_EQ(connected_.count, 1);
    // The callback was spent on the first outcome, which was the offline one; coming back raises
    // an event but does not call it again.
    EXPECT_EQ(initCalls_, 1);
}

TEST_F(NetworkMonitorTest, AnyAnswerCountsAsConnectedAndASecondOneDispatchesNothing) {
    struct Case {
        const char* name;
        ContentServerFault fault;
    };
    const Case cases[] = {
        {"plain answer", ContentServerFault{}},
        {"HTTP error status", ContentServerFault::Status(404)},
        {"server error", ContentServerFault::Status(500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCase(c.fault);
        // StartCase leaves the request counts alone, so without this the probes of the previous
        // case would be added to the exact counts below.
        server_.ResetCounts();
        StartMonitor();
        ASSERT_TRUE(RunUntil([] { return NetworkMonitor::status() != ConnectionStatus::Unset; }));
        EXPECT_EQ(NetworkMonitor::status(), ConnectionStatus::Connected);
        EXPECT_EQ(connected_.count, 1);
        EXPECT_EQ(initCalls_, 1);

        // The next probe goes out five seconds later and changes nothing.
        RunFor(4.5f);
        EXPECT_EQ(Probes(), 1u);
        // Together with the 4.5 seconds before, 5.5 seconds have passed: enough for the probe due
        // at five, too early for the one due at ten.
        RunFor(1.0f);
        EXPECT_EQ(Probes(), 2u);
        EXPECT_EQ(connected_.count, 1);
        EXPECT_EQ(disconnected_.count, 0);
        // A monitor left running would go on probing and could change the shared status during the
        // next case.
        StopMonitor();
    }
}

TEST_F(NetworkMonitorTest, AMissingPageCountsAsConnected) {
    // Nothing is served under this path, so the reply comes from the server's own handling of an
    // unknown page, not from an injected fault as in the table above.
    ProbeAt(Url("no-such-page"));
    StartMonitor();
    ASSERT_TRUE(RunUntil([] { return NetworkMonitor::status() != ConnectionStatus::Unset; }));
    EXPECT_EQ(NetworkMonitor::status(), ConnectionStatus::Connected);
}

TEST_F(NetworkMonitorTest, InitCallbackRunsOnceWhileTheStatusFlips) {
    StartMonitor();
    ASSERT_TRUE(RunUntil([] { return NetworkMonitor::status() == ConnectionStatus::Connected; }));
    server_.SetFault("/probe", ContentServerFault::Close());
    // The loss shows only at the next probe, which while connected is sent five seconds after the
    // last one.
    ASSERT_TRUE(
        RunUntil([] { return NetworkMonitor::status() == ConnectionStatus::Disconnected; }));
    server_.ClearFaults();
    ASSERT_TRUE(RunUntil([] { return NetworkMonitor::status() == ConnectionStatus::Connected; }));
    // The status goes connected, disconnected, connected, which makes two events of the first kind
    // and one of the second.
    EXPECT_EQ(connected_.count, 2);
    EXPECT_EQ(disconnected_.count, 1);
    EXPECT_EQ(initCalls_, 1);
}

// The status outlives a monitor; a later one (a second start-up in the
// same process) must still hear its own first probe, and a status that
// stays the same is not announced again.
TEST_F(NetworkMonitorTest, ASecondMonitorRunsItsInitCallbackOnItsFirstProbeWithoutANewEvent) {
    struct Case {
        const char* name;
        ContentServerFault fault;
        ConnectionStatus status;
    };
    const Case cases[] = {
        {"connected", ContentServerFault{}, ConnectionStatus::Connected},
        {"disconnected", ContentServerFault::Close(), ConnectionStatus::Disconnected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCase(c.fault);
        StartMonitor();
        // Waits for the callback, not the status, so that the first monitor has fully reported
        // before it is destroyed.
        ASSERT_TRUE(RunUntil([&] { return initCalls_ == 1; }));
        StopMonitor();
        EXPECT_EQ(NetworkMonitor::status(), c.status);

        server_.ResetCounts();
        StartMonitor();
        EXPECT_EQ(initCalls_, 1) << "the known status is not this monitor's answer";
        // Waiting on the status would return at once, since it still holds the first monitor's
        // result. Only the callback count shows that the second monitor's own probe has finished.
        ASSERT_TRUE(RunUntil([&] { return initCalls_ == 2; }));
        EXPECT_EQ(Probes(), 1u);
        EXPECT_EQ(NetworkMonitor::status(), c.status);
        // The sum covers both rows: the first monitor raised one event of the row's kind, and the
        // second found the same status.
        EXPECT_EQ(connected_.count + disconnected_.count, 1) << "no change, no second event";

        // A real change is still announced once, and the callback stays spent.
        server_.SetFault("/probe", c.status == ConnectionStatus::Connected
                                       ? ContentServerFault::Close()
                                       : ContentServerFault{});
        ASSERT_TRUE(RunUntil([&] { return NetworkMonitor::status() != c.status; }));
        // In the row that has just gone offline, probes now run each second, so 1.5 seconds leaves
        // room for another one that must not repeat the event.
        RunFor(1.5f);
        // Whichever status the row began with, it has now been through both, so each counter
        // stands at one.
        EXPECT_EQ(connected_.count, 1);
        EXPECT_EQ(disconnected_.count, 1);
        EXPECT_EQ(initCalls_, 2);
        StopMonitor();
    }
}

TEST_F(NetworkMonitorTest, AStalledProbeCountsAsDisconnectedOnceTheClientGivesUp) {
    server_.SetFault("/probe", ContentServerFault::Stall());
    StartMonitor();
    // A stalled reply brings no outcome by itself; the status changes only when the client's time
    // limit ends the request.
    ASSERT_TRUE(RunUntil([] { return NetworkMonitor::status() != ConnectionStatus::Unset; }));
    EXPECT_EQ(NetworkMonitor::status(), ConnectionStatus::Disconnected);
    EXPECT_EQ(initCalls_, 1);
    server_.ClearFaults();
}

TEST_F(NetworkMonitorTest, AnUnreachableOrRefusedAddressCountsAsDisconnected) {
    const std::string cases[] = {
        "http://127.0.0.1:1/",      // nothing listens there
        "http://example.invalid/",  // plain http to an outside host is refused
    };
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        // Without this reset the second address would pass on the Disconnected left behind by the
        // first, before its own probe had finished.
        NetworkMonitor::SetStatusForTests(ConnectionStatus::Unset);
        ProbeAt(url);
        StartMonitor();
        ASSERT_TRUE(RunUntil([] { return NetworkMonitor::status() != ConnectionStatus::Unset; }));
        EXPECT_EQ(NetworkMonitor::status(), ConnectionStatus::Disconnected);
        StopMonitor();
    }
}

TEST_F(NetworkMonitorTest, ProbingEndsWithTheComponentAndTheStatusStays) {
    StartMonitor();
    ASSERT_TRUE(RunUntil([] { return NetworkMonitor::status() == ConnectionStatus::Connected; }));
    StopMonitor();
    const std::size_t before = Probes();
    // Twelve seconds span two of the five-second intervals, so a probe loop that survived its
    // component would raise the count.
    RunFor(12.0f);
    EXPECT_EQ(Probes(), before);
    EXPECT_EQ(NetworkMonitor::status(), ConnectionStatus::Connected);
}

TEST_F(NetworkMonitorTest, ProbesTheContentServerWhenNoProbeAddressIsSet) {
    // No monitor is needed, because URL() is static and follows the current settings. An empty
    // probeUrl makes it fall back to the server's root.
    ProbeAt("");
    EXPECT_EQ(NetworkMonitor::URL(), server_.baseUrl() + "/");
}

}  // namespace
}  // namespace RemoteTests

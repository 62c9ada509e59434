#include "framework/services/registry/application_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/input.h"
#include "framework/foundation/scene/scene_components.h"
#include "framework/services/time/shared_scene_object.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;
using Tavrix::ApplicationUtils;

// Writes what it hears into one shared journal, so orders across events show.
struct Listener {
    Listener(std::vector<std::string>& journal, std::string name)
        : journal(journal), name(std::move(name)) {}
    void Back() { journal.push_back(name + ":back"); }
    void Tick() { journal.push_back(name + ":tick"); }
    void Quit() { journal.push_back(name + ":quit"); }
    void Focus(bool has) { journal.push_back(name + (has ? ":focus" : ":blur")); }
    void Pause(bool paused) { journal.push_back(name + (paused ? ":pause" : ":resume")); }
    void Net(NetworkReachability r) {
        journal.push_back(name + ":net" + std::to_string(static_cast<int>(r)));
    }
    std::vector<std::string>& journal;
    std::string name;
};

class ApplicationHooks : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Application::ResetForTests();
        ApplicationUtils::ResetForTests();
    }
    void TearDown() override {
        ApplicationUtils::ResetForTests();
        SceneFixture::TearDown();
        Application::ResetForTests();
    }
    // Starts the hooks with a reachability listener, then lets the first
    // frame's poll pass.
    void StartWithNetListener() {
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        ApplicationUtils::onInternetReachabilityChange() +=
            ApplicationUtils::InternetReachabilityChange(&a, &Listener::Net);
        Frame(0.25f);
    }
    static void Reach(NetworkReachability r) { Application::SetInternetReachability(r); }

    std::vector<std::string> journal;
    Listener a{journal, "a"};
    Listener b{journal, "b"};
};

TEST_F(ApplicationHooks, DormantUntilFirstUseThenHostedOnTheSharedObject) {
    EXPECT_EQ(SceneObject::Find(Tavrix::SharedSceneObject::INSTANCE_NAME), nullptr);

    ApplicationUtils::onUpdate() += Delegate<void()>(&a, &Listener::Tick);
    SceneObject* shared = SceneObject::Find(Tavrix::SharedSceneObject::INSTANCE_NAME);
    ASSERT_NE(shared, nullptr);
    EXPECT_NE(shared->GetComponent<Tavrix::ApplicationLifeCycleNotifications>(), nullptr);
    EXPECT_NE(shared->GetComponent<Tavrix::SceneObjectUpdateNotification>(), nullptr);
    // The set-up's own poll already read the engine's value (nobody heard it).
    EXPECT_EQ(ApplicationUtils::NetworkReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);

    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:tick", "a:tick"}));
    ApplicationUtils::onUpdate() -= Delegate<void()>(&a, &Listener::Tick);
    Frame();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ApplicationHooks, BackKeyReleaseCallsEverySubscriberInOrder) {
    ApplicationUtils::onEscapeButtonClick() += Delegate<void()>(&a, &Listener::Back);
    ApplicationUtils::onEscapeButtonClick() += Delegate<void()>(&b, &Listener::Back);

    Input::PressKey(KeyCode::Escape);
    Frame();  // going down is not a release
    EXPECT_TRUE(journal.empty());
    Input::ReleaseKey(KeyCode::Escape);
    Frame();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:back", "b:back"}));

    Input::TapKey(KeyCode::Escape);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:back", "b:back", "a:back", "b:back"}));

    ApplicationUtils::onEscapeButtonClick() -= Delegate<void()>(&a, &Listener::Back);
    ApplicationUtils::onEscapeButtonClick() -= Delegate<void()>(&b, &Listener::Back);
    Input::TapKey(KeyCode::Escape);
    Frame();
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(ApplicationHooks, ReachabilityIsPolledAboutOnceASecond) {
    StartWithNetListener();  // frame 1 polled
    Reach(NetworkReachability::ReachableViaCarrierDataNetwork);
    Frames(3, 0.25f);  // 0.75 s after the poll
    EXPECT_TRUE(journal.empty());
    Frame(0.25f);  // one second: polled again
    EXPECT_EQ(journal, std::vector<std::string>{"a:net1"});

    // An unchanged value is never reported.
    Frames(8, 0.25f);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ApplicationHooks, AtMostOnePollPerFrame) {
    StartWithNetListener();  // the countdown polled in this frame
    Reach(NetworkReachability::NotReachable);
    // A read in the same frame does not ask the engine again.
    EXPECT_EQ(ApplicationUtils::NetworkReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(journal.empty());

    Frame(0.25f);  // no countdown poll in this frame, so a read polls
    EXPECT_EQ(ApplicationUtils::NetworkReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(journal, std::vector<std::string>{"a:net0"});
}

TEST_F(ApplicationHooks, ResumeAndFocusPollAtOnceAndReportTheChangeFirst) {
    StartWithNetListener();
    ApplicationUtils::onApplicationPause() += Delegate<void(bool)>(&a, &Listener::Pause);
    ApplicationUtils::onApplicationFocus() += Delegate<void(bool)>(&a, &Listener::Focus);
    Frame(0.25f);

    Reach(NetworkReachability::ReachableViaCarrierDataNetwork);
    FrameDriver::SendApplicationPause(true);  // pausing polls nothing
    FrameDriver::SendApplicationPause(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:pause", "a:net1", "a:resume"}));

    // The resume started a new second: a change now waits for it.
    Frame(0.25f);
    Reach(NetworkReachability::ReachableViaLocalAreaNetwork);
    FrameDriver::SendApplicationFocus(false);
    Frames(2, 0.25f);
    EXPECT_EQ(journal.size(), 4u);
    Frame(0.25f);  // one second after the resume
    EXPECT_EQ(journal.back(), "a:net2");

    journal.clear();
    Frame(0.25f);
    Reach(NetworkReachability::NotReachable);
    FrameDriver::SendApplicationFocus(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:net0", "a:focus"}));
}

TEST_F(ApplicationHooks, QuitIsRelayed) {
    ApplicationUtils::onApplicationQuit() += Delegate<void()>(&a, &Listener::Quit);
    FrameDriver::SendApplicationQuit();
    EXPECT_EQ(journal, std::vector<std::string>{"a:quit"});
}

TEST_F(ApplicationHooks, AssertsOnlyLog) {
    TestSupport::LogCapture log;
    Tavrix::Assert::True(true, "quiet");
    Tavrix::Assert::True(false, "x");
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_EQ(log.Messages().at(0).message, "Value is false. x");

    Ref<SceneObject> gone = SceneObject::Create("gone");
    Tavrix::Assert::Null(gone, "kept");
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    Object::DestroyImmediate(gone.get());
    Tavrix::Assert::Null(gone, "after destroy");
    Tavrix::Assert::Null(static_cast<const SystemObject*>(nullptr));
    ASSERT_EQ(log.Count(LogType::Error), 3u);
    EXPECT_EQ(log.Messages().at(1).message, "Object is null or was destroyed. after destroy");
    EXPECT_EQ(log.Messages().at(2).message, "Object is null or was destroyed. ");
}

}  // namespace

#include "framework/services/time/thread_utils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/system/threading.h"
#include "framework/services/time/scheduler.h"
#include "framework/services/time/shared_scene_object.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using Engine::LogType;
using Engine::Thread;
using Tavrix::ThreadUtils;

class ThreadUtilsThreadTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ThreadUtils::Update();  // nothing left over from earlier tests
        // Making the shared object starts the queue.
        ASSERT_NE(Tavrix::SharedSceneObject::Instance(), nullptr);
    }
};

struct Ran {
    int index;
    int thread;
};

TEST_F(ThreadUtilsThreadTest, ActionsQueuedOnAWorkerRunOnTheMainThreadInOrderInTheNextFrame) {
    TestSupport::LogCapture logs;
    std::vector<Ran> ran;  // only touched on the main thread
    bool workerIsMain = true;
    std::thread worker([&] {
        workerIsMain = ThreadUtils::IsMainThread();
        ThreadUtils::QueueOnMainThread([&] { ran.push_back({1, Thread::CurrentThreadId()}); });
        ThreadUtils::QueueOnMainThread([&] {
            ran.push_back({2, Thread::CurrentThreadId()});
            throw std::runtime_error("second action failed");
        });
        ThreadUtils::ExecuteOnMainThread([&] { ran.push_back({3, Thread::CurrentThreadId()}); });
    });
    worker.join();
    EXPECT_FALSE(workerIsMain);
    EXPECT_TRUE(ThreadUtils::IsMainThread());
    EXPECT_TRUE(ran.empty());

    Frame();
    ASSERT_EQ(ran.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ran[i].index, i + 1);
        EXPECT_EQ(ran[i].thread, Thread::CurrentThreadId());
    }
    EXPECT_EQ(logs.Count(LogType::Exception, "second action failed"), 1u);
    Frame();
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(ThreadUtilsThreadTest, AThrowOfAnyKindLosesNoOtherActionAndLaterUpdatesRun) {
    TestSupport::LogCapture logs;
    std::vector<int> ran;
    ThreadUtils::QueueOnMainThread([&] {
        ran.push_back(1);
        throw 7;  // not a std::exception
    });
    ThreadUtils::QueueOnMainThread([&] { ran.push_back(2); });
    EXPECT_NO_THROW(Frame());
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(logs.Count(LogType::Exception, "unknown kind"), 1u);
    ThreadUtils::QueueOnMainThread([&] { ran.push_back(3); });
    EXPECT_NO_THROW(Frame());
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(ThreadUtilsThreadTest, ExecuteOnTheMainThreadRunsAtOnceAndMayHandOverMoreWork) {
    std::vector<std::string> ran;
    ThreadUtils::ExecuteOnMainThread([&] {
        ran.push_back("now");
        // Queueing from inside must neither block nor run at once.
        ThreadUtils::QueueOnMainThread([&] { ran.push_back("queued"); });
        // A worker that queues while this action waits for it.
        std::thread worker(
            [&] { ThreadUtils::QueueOnMainThread([&] { ran.push_back("worker"); }); });
        worker.join();
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "queued", "worker"}));
}

TEST_F(ThreadUtilsThreadTest, ActionQueuedByAnActionRunsInTheNextTick) {
    std::vector<std::string> ran;
    ThreadUtils::QueueOnMainThread([&] {
        ran.push_back("first");
        ThreadUtils::QueueOnMainThread([&] { ran.push_back("second"); });
    });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

// The drain belongs to the shared object's scheduler, not to its task
// list: clearing the tasks or setting up again neither stops it nor runs an
// action twice.
TEST_F(ThreadUtilsThreadTest, TheQueueDrainsOnceEveryTickWhateverTheTasksDo) {
    std::vector<int> ran;
    Tavrix::Scheduler* scheduler = Tavrix::Scheduler::Instance();
    ASSERT_NE(scheduler, nullptr);
    ThreadUtils::Initialize();
    scheduler->UnscheduleAll();
    std::thread worker([&] { ThreadUtils::QueueOnMainThread([&] { ran.push_back(1); }); });
    worker.join();
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{1}));

    // Queued work runs before the tick's tasks.
    scheduler->Schedule([&] { ran.push_back(3); }, 0.0f);
    ThreadUtils::QueueOnMainThread([&] { ran.push_back(2); });
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// A scheduler of one's own on another object runs its tasks but leaves the
// queue to the shared one, so an action never runs twice in a frame.
TEST_F(ThreadUtilsThreadTest, OnlyTheSharedSchedulerDrainsTheQueue) {
    auto* own = Engine::SceneObject::Create("Own")->AddComponent<Tavrix::Scheduler>();
    int runs = 0;
    ThreadUtils::QueueOnMainThread([&] { ++runs; });
    own->Tick();
    EXPECT_EQ(runs, 0);
    Frame();
    EXPECT_EQ(runs, 1);
}

TEST_F(ThreadUtilsThreadTest, MissingActionIsRefusedNamingIt) {
    for (auto* call : {&ThreadUtils::QueueOnMainThread, &ThreadUtils::ExecuteOnMainThread}) {
        try {
            call(ThreadUtils::Action());
            ADD_FAILURE() << "no error";
        } catch (const Engine::ArgumentNullException& e) {
            EXPECT_EQ(e.paramName(), "action");
        }
    }
}

}  // namespace

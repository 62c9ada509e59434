#include "engine/system/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Engine::WorkerPool;

// Holds every worker in its job until released, so a test knows which jobs
// a worker has begun and which still wait in the queue.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int inside = 0;

    void Pass() {
        std::unique_lock lock(mutex);
        ++inside;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    void WaitInside(int count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return inside >= count; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

TEST(WorkerPool, EveryJobRunsOnceWhoeverFinishesIt) {
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        WorkerPool pool(threads);
        EXPECT_EQ(pool.threadCount(), threads);
        std::vector<std::atomic<int>> runs(200);
        std::vector<WorkerPool::JobPtr> jobs;
        for (auto& count : runs) jobs.push_back(pool.Submit([&count] { ++count; }));
        // Finished in the caller's order, some on this thread, some not.
        for (auto& job : jobs) {
            job->Finish();
            EXPECT_TRUE(job->done());
        }
        for (auto& count : runs) EXPECT_EQ(count.load(), 1);
        // Finishing again neither waits nor runs the work again.
        jobs.front()->Finish();
        EXPECT_EQ(runs.front().load(), 1);
    }
}

// The first worker starts the others: every one of them must come up and
// take work, and a pool that goes while they are still starting must not
// leave one behind (the sanitizer runs would see the thread or the race).
TEST(WorkerPool, EveryWorkerAskedForTakesAJobAtOnce) {
    for (const int threads : {2, 7}) {
        SCOPED_TRACE(threads);
        WorkerPool pool(threads);
        Gate gate;
        std::vector<WorkerPool::JobPtr> held;
        for (int i = 0; i < threads; ++i) held.push_back(pool.Submit([&gate] { gate.Pass(); }));
        gate.WaitInside(threads);  // all inside at once: as many workers as asked
        gate.Open();
        for (auto& job : held) job->Finish();
    }
    for (int i = 0; i < 20; ++i) WorkerPool gone(8);
}

TEST(WorkerPool, AJobNoWorkerBeganRunsOnTheThreadThatFinishesIt) {
    WorkerPool pool(1);
    Gate gate;
    auto busy = pool.Submit([&gate] { gate.Pass(); });
    gate.WaitInside(1);  // the one worker is held in the first job
    std::thread::id ranOn;
    auto queued = pool.Submit([&ranOn] { ranOn = std::this_thread::get_id(); });
    queued->Finish();
    EXPECT_EQ(ranOn, std::this_thread::get_id()) << "no waiting behind the busy worker";
    gate.Open();
    busy->Finish();
    EXPECT_TRUE(busy->done());
}

// Waiting on a job a worker runs, the caller takes on the jobs no worker
// has begun: here the job that lets the busy worker go, which would never
// run if the caller only waited.
TEST(WorkerPool, ACallerWaitingOnABusyWorkerRunsTheJobsStillWaiting) {
    WorkerPool pool(1);
    Gate gate;
    auto busy = pool.Submit([&gate] { gate.Pass(); });
    gate.WaitInside(1);
    std::thread::id ranOn;
    auto opener = pool.Submit([&] {
        ranOn = std::this_thread::get_id();
        gate.Open();
    });
    busy->Finish();
    EXPECT_TRUE(busy->done());
    EXPECT_TRUE(opener->done());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // What the job taken on throws stays with it.
    Gate second;
    auto held = pool.Submit([&second] { second.Pass(); });
    second.WaitInside(1);
    auto thrower = pool.Submit([&second] {
        second.Open();
        throw std::runtime_error("its own");
    });
    EXPECT_NO_THROW(held->Finish());
    EXPECT_TRUE(thrower->done());
    EXPECT_THROW(thrower->Finish(), std::runtime_error);
}

// No worker begins a job while a batch is alive; the jobs queued wake them
// at its end, and one finished meanwhile runs on its caller rather than
// waiting for the batch.
TEST(WorkerPool, ABatchsJobsWakeTheWorkersAtItsEnd) {
    WorkerPool pool(2);
    std::atomic<int> runs{0};
    std::vector<WorkerPool::JobPtr> jobs;
    std::thread::id finishedOn;
    {
        WorkerPool::Batch batch(pool);
        for (int i = 0; i < 4; ++i) jobs.push_back(pool.Submit([&runs] { ++runs; }));
        auto mine = pool.Submit([&finishedOn] { finishedOn = std::this_thread::get_id(); });
        mine->Finish();
        EXPECT_EQ(finishedOn, std::this_thread::get_id());
        // The workers have not begun the jobs before it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(runs.load(), 0);
        {
            WorkerPool::Batch inner(pool);  // ending it leaves the outer one holding
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(runs.load(), 0);
    }
    // Woken now: the workers run them without any caller. A job is done a
    // moment after its work has run, so the wait is for the jobs.
    const auto allDone = [&jobs] {
        for (auto& job : jobs)
            if (!job->done()) return false;
        return true;
    };
    for (int waited = 0; !allDone() && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(runs.load(), 4);
    EXPECT_TRUE(allDone());
}

TEST(WorkerPool, WhatTheWorkThrowsReachesTheFinisherOnce) {
    WorkerPool pool(2);
    auto job = pool.Submit([] { throw std::runtime_error("broken"); });
    EXPECT_THROW(job->Finish(), std::runtime_error);
    EXPECT_TRUE(job->done());
    EXPECT_NO_THROW(job->Finish());
}

TEST(WorkerPool, ACancelledJobNeverRunsAndABegunOneIsNotStopped) {
    WorkerPool pool(1);
    Gate gate;
    std::atomic<bool> ranFirst{false}, ranSecond{false};
    auto first = pool.Submit([&] {
        gate.Pass();
        ranFirst = true;
    });
    auto second = pool.Submit([&] { ranSecond = true; });
    gate.WaitInside(1);
    first->Cancel();  // begun: runs to its end
    second->Cancel();
    gate.Open();
    first->Finish();
    second->Finish();
    EXPECT_TRUE(ranFirst.load());
    EXPECT_FALSE(ranSecond.load());
    EXPECT_FALSE(second->done());
}

TEST(WorkerPool, JobsLeftWhenThePoolGoesRunForTheirCallers) {
    Gate gate;
    std::atomic<int> runs{0};
    WorkerPool::JobPtr begun, waiting;
    std::thread opener;
    {
        WorkerPool pool(1);
        begun = pool.Submit([&] {
            gate.Pass();
            ++runs;
        });
        waiting = pool.Submit([&] { ++runs; });
        gate.WaitInside(1);
        // The destructor waits for the begun job and leaves the other,
        // unless the worker reached it before the pool began to go: either
        // way it runs exactly once.
        opener = std::thread([&gate] { gate.Open(); });
    }
    opener.join();
    EXPECT_TRUE(begun->done());
    waiting->Finish();
    EXPECT_TRUE(waiting->done());
    EXPECT_EQ(runs.load(), 2);
}

TEST(WorkerPool, UsesAtLeastOneProcessor) {
    EXPECT_GE(WorkerPool::UsableProcessorCount(), 1);
    WorkerPool pool(0);
    EXPECT_EQ(pool.threadCount(), 1);
}

}  // namespace

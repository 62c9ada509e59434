/*
 * Exercises the event, the reentrant lock and the thread ids with real threads, using joins and
 * events rather than sleeps to fix the order of what is checked.
 */
#include "engine/system/threading.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using Engine::ManualResetEvent;

TEST(ManualResetEvent, StaysSetUntilResetAndReleasesEveryWaiter) {
    ManualResetEvent event(false);
    EXPECT_FALSE(event.WaitOne(0));
    EXPECT_FALSE(event.WaitOne(1));
    EXPECT_FALSE(event.WaitOne(Engine::TimeSpan::FromMilliseconds(1)));

    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            // A waiter may arrive before or after Set; both must get through, because the event
            // stays set.
            if (event.WaitOne()) ++released;
        });
    }
    event.Set();
    for (auto& t : waiters) t.join();
    EXPECT_EQ(released.load(), 3);
    EXPECT_TRUE(event.IsSet());
    EXPECT_TRUE(event.WaitOne(0));  // still set
    event.Reset();
    EXPECT_FALSE(event.WaitOne(0));
    EXPECT_TRUE(ManualResetEvent(true).WaitOne(0));
}

TEST(ManualResetEvent, ASetFromAnotherThreadEndsATimedWait) {
    ManualResetEvent ready(false), go(false);
    std::thread setter([&] {
        ready.WaitOne();
        go.Set();
    });
    ready.Set();
    // The long limit turns a lost signal into a failed check instead of an endless wait.
    EXPECT_TRUE(go.WaitOne(60'000));
    setter.join();
}

TEST(Threads, ReentrantLockAndThreadIds) {
    Engine::ReentrantLock lock;
    {
        std::lock_guard outer(lock);
        std::lock_guard inner(lock);  // the holder may take it again
        int otherTook = -1;
        // Tried from a second thread, since the holder itself would succeed. The join comes before
        // the guards release the lock.
        std::thread other([&] { otherTook = lock.try_lock() ? 1 : 0; });
        other.join();
        EXPECT_EQ(otherTook, 0);
    }

    const int mine = Engine::Thread::CurrentThreadId();
    EXPECT_GT(mine, 0);
    EXPECT_EQ(Engine::Thread::CurrentThreadId(), mine);
    std::mutex idsMutex;
    std::set<int> ids{mine};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            const int id = Engine::Thread::CurrentThreadId();
            std::lock_guard guard(idsMutex);
            ids.insert(id);
        });
    }
    for (auto& t : threads) t.join();
    // The caller's id plus four new ones. A thread may end before the next starts, so a reused id
    // would shrink the set.
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_GE(Engine::Thread::ProcessorCount(), 1);
    Engine::Thread::Sleep(1);
}

}  // namespace

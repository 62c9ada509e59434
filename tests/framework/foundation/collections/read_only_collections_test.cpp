#include "framework/foundation/collections/read_only_collections.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "framework/foundation/collections/dictionary.h"
#include "framework/foundation/collections/list.h"
#include "framework/foundation/collections/safe_enumerator.h"

namespace {

using namespace Tavrix::Collections;
using Tavrix::ReadOnlyDictionary;
using Tavrix::ReadOnlyList;

TEST(ReadOnlyList, RefusesChangesAndShowsTheWrappedListsOwn) {
    auto list = std::make_shared<List<int>>(std::initializer_list<int>{1, 2});
    ReadOnlyList<int> view(list);
    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_THROW(view.Add(3), Engine::NotSupportedException);
    EXPECT_THROW(view.Insert(0, 3), Engine::NotSupportedException);
    EXPECT_THROW(view.RemoveAt(0), Engine::NotSupportedException);
    EXPECT_THROW(view.SetItem(0, 3), Engine::NotSupportedException);
    EXPECT_THROW(view.Clear(), Engine::NotSupportedException);
    EXPECT_THROW(view.Remove(1), Engine::NotSupportedException);
    EXPECT_EQ(list->Count(), 2);

    list->Add(3);
    EXPECT_EQ(view.Count(), 3);
    EXPECT_EQ(view[2], 3);
    EXPECT_EQ(view.IndexOf(2), 1);
    EXPECT_TRUE(view.Contains(3));
    EXPECT_EQ(ToVector(view), (std::vector<int>{1, 2, 3}));
    EXPECT_THROW(view.Item(5),
                 Engine::ArgumentOutOfRangeException);  // the wrapped list's own error

    try {
        ReadOnlyList<int> none(nullptr);
        ADD_FAILURE();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "list");
    }
}

TEST(ReadOnlyDictionary, RefusesChangesAndHandsOutTheLiveViews) {
    auto dict = std::make_shared<Dictionary<std::string, int>>();
    dict->Add("a", 1);
    ReadOnlyDictionary<std::string, int> view(dict);
    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_THROW(view.Add("b", 2), Engine::NotSupportedException);
    EXPECT_THROW(view.Add({"b", 2}), Engine::NotSupportedException);
    EXPECT_THROW(view.SetItem("a", 2), Engine::NotSupportedException);
    EXPECT_THROW(view.Remove("a"), Engine::NotSupportedException);
    EXPECT_THROW(view.Remove(KeyValuePair<std::string, int>{"a", 1}),
                 Engine::NotSupportedException);
    EXPECT_THROW(view.Clear(), Engine::NotSupportedException);
    EXPECT_EQ(dict->Item("a"), 1);

    auto keys = view.Keys();
    EXPECT_EQ(keys, dict->Keys());
    dict->Add("b", 2);
    EXPECT_EQ(ToVector(*keys), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(view.Contains({"b", 2}));
    EXPECT_FALSE(view.Contains({"b", 3}));
    int value = 0;
    EXPECT_TRUE(view.TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    EXPECT_THROW(view.Item("zz"), Engine::KeyNotFoundException);
    EXPECT_THROW((ReadOnlyDictionary<std::string, int>(nullptr)), Engine::ArgumentNullException);
}

TEST(SafeEnumerator, ChecksItsArgumentsInOrder) {
    std::recursive_mutex lock;
    try {
        SafeEnumerator<int> e(nullptr, nullptr);
        ADD_FAILURE();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "enumerator");
    }
    List<int> list{1};
    try {
        SafeEnumerator<int> e(list.GetEnumerator(), nullptr);
        ADD_FAILURE();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "lockObject");
    }
}

TEST(SafeEnumerator, EnumeratesAndReentersOnItsOwnThread) {
    std::recursive_mutex lock;
    List<int> list{1, 2};
    SafeEnumerator<int> e(list.GetEnumerator(), &lock);
    std::lock_guard<std::recursive_mutex> again(lock);  // same thread: enters again
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 1);
    EXPECT_EQ(e.CurrentValue(), Engine::Value(1));
    ASSERT_TRUE(e.MoveNext());
    EXPECT_FALSE(e.MoveNext());
    e.Dispose();
    e.Dispose();  // a second Dispose leaves nothing a second time
}

// Another thread entering the same lock waits until the enumerator is
// disposed. The handshake needs no timing: the other thread reports that it
// is about to enter, and while the lock is held it cannot have entered.
TEST(SafeEnumerator, AnotherThreadEnteringTheLockWaitsUntilDispose) {
    std::recursive_mutex lock;
    List<int> list{1, 2, 3};
    std::mutex m;
    std::condition_variable cv;
    bool aboutToEnter = false;
    std::atomic<bool> entered{false};
    bool triedWhileHeld = true;

    auto e = std::make_unique<SafeEnumerator<int>>(list.GetEnumerator(), &lock);
    std::thread other([&] {
        bool got = lock.try_lock();
        if (got) lock.unlock();
        {
            std::lock_guard<std::mutex> g(m);
            triedWhileHeld = got;
            aboutToEnter = true;
        }
        cv.notify_all();
        std::lock_guard<std::recursive_mutex> held(lock);
        {
            // Under the waiter's mutex, or the wake-up can fall between its
            // check and its wait.
            std::lock_guard<std::mutex> g(m);
            entered = true;
        }
        cv.notify_all();
    });
    {
        std::unique_lock<std::mutex> g(m);
        cv.wait(g, [&] { return aboutToEnter; });
    }
    EXPECT_FALSE(triedWhileHeld);
    ASSERT_TRUE(e->MoveNext());
    EXPECT_FALSE(entered.load());  // still held by the enumerator
    ASSERT_TRUE(e->MoveNext());
    EXPECT_FALSE(entered.load());

    e.reset();  // destruction releases the lock like Dispose
    {
        std::unique_lock<std::mutex> g(m);
        cv.wait(g, [&] { return entered.load(); });
    }
    other.join();
    EXPECT_TRUE(entered.load());
}

}  // namespace

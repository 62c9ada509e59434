/*
 * Checks three caches that differ in how they own their values. StrongCache keeps a limited number
 * alive and drops the one used longest ago, WeakCache only remembers values that someone else
 * holds, and RAMCache puts a small strong level in front of a weak one. Many values are created
 * inside the call to Set, so that the cache is their only possible owner and their survival shows
 * how it holds them.
 */
#include "framework/foundation/collections/caches.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Tavrix::Collections;
using Ptr = std::shared_ptr<std::string>;

Ptr Make(const char* s) {
    return std::make_shared<std::string>(s);
}

TEST(StrongCache, EvictsTheLeastRecentlyUsed) {
    // Set a, Set b, then a use of a (a Get, or a replacing Set) makes b the
    // oldest when c arrives.
    for (bool replaceA : {false, true}) {
        StrongCache<std::string, std::string> cache(2);
        cache.Set("a", Make("A"));
        cache.Set("b", Make("B"));
        if (replaceA) {
            cache.Set("a", Make("A2"));
        } else {
            EXPECT_EQ(*cache.Get("a"), "A");
        }
        cache.Set("c", Make("C"));
        EXPECT_EQ(cache.Count(), 2);
        EXPECT_EQ(cache.Get("b"), nullptr) << (replaceA ? "replace" : "get");
        EXPECT_EQ(*cache.Get("a"), replaceA ? "A2" : "A");
        EXPECT_EQ(*cache.Get("c"), "C");
    }
}

TEST(StrongCache, NeverHoldsMoreThanItsLimit) {
    StrongCache<int, int> cache(3);
    // The evicted key is always the one whose last use lies furthest back.
    cache.Set(1, std::make_shared<int>(1));
    cache.Set(2, std::make_shared<int>(2));
    cache.Set(3, std::make_shared<int>(3));
    cache.Get(1);
    cache.Get(3);                            // order of use: 2, 1, 3
    cache.Set(4, std::make_shared<int>(4));  // evicts 2
    cache.Get(3);                            // the newest: no change in order 1, 4, 3
    cache.Set(5, std::make_shared<int>(5));  // evicts 1
    EXPECT_EQ(cache.Count(), 3);
    EXPECT_EQ(cache.Get(2), nullptr);
    EXPECT_EQ(cache.Get(1), nullptr);
    for (int k : {3, 4, 5}) EXPECT_NE(cache.Get(k), nullptr) << k;

    // The loop above used 3, 4 and 5 in that order, so with 4 gone the oldest is 3: 6 takes the
    // free place and 7 pushes 3 out.
    EXPECT_TRUE(cache.Remove(4));
    EXPECT_FALSE(cache.Remove(4));
    cache.Set(6, std::make_shared<int>(6));
    cache.Set(7, std::make_shared<int>(7));  // full again: evicts 3
    EXPECT_EQ(cache.Get(3), nullptr);
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
    cache.Set(8, std::make_shared<int>(8));
    EXPECT_EQ(*cache.Get(8), 8);
}

TEST(StrongCache, RefusesNullAndStoresNothingWithoutCapacity) {
    StrongCache<std::string, std::string> cache(1);
    // Caught by hand, because EXPECT_THROW would check only the type and not the name of the
    // argument.
    try {
        cache.Set("a", nullptr);
        ADD_FAILURE();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "value");
    }
    EXPECT_EQ(cache.Count(), 0);
    StrongCache<std::string, std::string> none(0);
    // With no capacity, Set is accepted without an error and simply keeps nothing.
    none.Set("a", Make("A"));
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.Get("a"), nullptr);
    EXPECT_FALSE(none.Remove("a"));
}

TEST(WeakCache, ForgetsValuesNobodyHolds) {
    WeakCache<std::string, std::string> cache;
    Ptr held = Make("H");
    cache.Set("h", held);
    // The temporary is the only owner, so the value is dead as soon as this statement ends.
    cache.Set("gone", Make("G"));
    EXPECT_EQ(cache.Count(), 2);  // the dead entry still counts
    EXPECT_EQ(cache.Get("h"), held);
    EXPECT_EQ(cache.Get("gone"), nullptr);
    EXPECT_EQ(cache.Count(), 1);  // the Get removed it

    Ptr second = Make("H2");
    cache.Set("h", second);
    EXPECT_EQ(cache.Get("h"), second);
    cache.Set("x", Make("X"));
    // Sweeps without a Get: x died at once and is removed, while h is still held by second and
    // stays.
    cache.CheckAndRemoveDeadReferences();
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_THROW(cache.Set("n", nullptr), Engine::ArgumentNullException);
}

TEST(RAMCache, AWeaklyHeldValueIsPromotedWhileHeldAndGoneAfterRelease) {
    RAMCache<std::string, std::string> cache(1);
    Ptr a = Make("A");
    cache.Set("a", a);
    cache.Set("b", Make("B"));  // a now held only weakly (and by the caller)
    EXPECT_EQ(cache.Count(), 2);

    // The strong level has one place, so bringing a back pushes b out, and b dies with its last
    // owner.
    EXPECT_EQ(cache.Get("a"), a);  // promoted: b leaves the strong level
    ASSERT_NE(cache.Get("a"), nullptr);
    EXPECT_EQ(cache.Get("b"), nullptr);  // nothing else held b
    EXPECT_EQ(cache.Count(), 1);

    cache.Set("c", Make("C"));  // demotes a again
    std::weak_ptr<std::string> watch = a;
    // The caller's pointer was the last strong one. If the cache still held a strongly, the watch
    // would not have expired.
    a.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(cache.Get("a"), nullptr);
    // The failed Get also dropped the dead entry, which leaves only c.
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(*cache.Get("c"), "C");
}

TEST(RAMCache, RemoveOnlyFromTheStrongLevelKeepsTheWeakOne) {
    RAMCache<std::string, std::string> cache(2);
    Ptr a = Make("A");
    cache.Set("a", a);
    // With true as the second argument only the strong level lets go; the value lives on because
    // the test holds it.
    EXPECT_TRUE(cache.Remove("a", true));
    EXPECT_EQ(cache.Get("a"), a);  // found through the weak level
    // Without the second argument both levels forget the key, so the Get and the second Remove
    // find nothing.
    EXPECT_TRUE(cache.Remove("a"));
    EXPECT_EQ(cache.Get("a"), nullptr);
    EXPECT_FALSE(cache.Remove("a"));

    EXPECT_THROW(cache.Set("n", nullptr), Engine::ArgumentNullException);
    EXPECT_EQ(cache.Count(), 0);
    try {
        RAMCache<int, int> bad(-1);
        ADD_FAILURE();
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.paramName(), "entriesInStrongCache");
        EXPECT_EQ(e.message(), "value can't be negative");
    }
    // Zero strong places are allowed, unlike a negative number. The value is then found only as
    // long as v holds it.
    RAMCache<int, int> weakOnly(0);
    auto v = std::make_shared<int>(1);
    weakOnly.Set(1, v);
    EXPECT_EQ(weakOnly.Get(1), v);
}

}  // namespace

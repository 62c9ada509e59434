#include "framework/foundation/collections/dynamic_array.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Tavrix::Collections::DynamicArray;

struct Range {
    int first, last, size;
    friend bool operator==(const Range&, const Range&) = default;
};
template <class T>
Range RangeOf(const DynamicArray<T>& a) {
    return {a.firstIndex(), a.lastIndex(), a.size()};
}

TEST(DynamicArray, StoringOutsideTheRangeExtendsIt) {
    DynamicArray<int> a;
    EXPECT_EQ(RangeOf(a), (Range{0, -1, 0}));
    EXPECT_EQ(a[0], 0);

    struct Step {
        int index, value;
        Range after;
    };
    for (const Step& s : {Step{5, 50, {5, 5, 1}}, Step{2, 20, {2, 5, 4}}, Step{9, 90, {2, 9, 8}},
                          Step{4, 40, {2, 9, 8}}}) {
        a.SetItem(s.index, s.value);
        EXPECT_EQ(RangeOf(a), s.after) << "after storing at " << s.index;
    }
    EXPECT_EQ(a[2], 20);
    EXPECT_EQ(a[3], 0);  // a gap reads as the default value
    EXPECT_EQ(a[4], 40);
    EXPECT_EQ(a[5], 50);
    EXPECT_EQ(a[9], 90);
    EXPECT_EQ(a[1], 0);
    EXPECT_EQ(a[10], 0);
}

TEST(DynamicArray, RangesMayStartBelowZeroAndComeInEitherOrder) {
    DynamicArray<int> a(-3, 4);
    EXPECT_EQ(RangeOf(a), (Range{-3, 0, 4}));
    EXPECT_EQ(a[1], 0);
    EXPECT_EQ(a[-4], 0);

    DynamicArray<int> up, down;
    up.ExtendWithIndex(7, 2);
    down.ExtendWithIndex(2, 7);
    EXPECT_EQ(RangeOf(up), (Range{2, 7, 6}));
    EXPECT_EQ(RangeOf(down), (Range{2, 7, 6}));

    // A range apart from the current one is joined to it; values keep
    // their indexes.
    DynamicArray<int> joined(0, 2);
    joined.SetItem(1, 11);
    joined.ExtendWithSize(5, 2);
    EXPECT_EQ(RangeOf(joined), (Range{0, 6, 7}));
    EXPECT_EQ(joined[1], 11);
    joined.ExtendWithSize(2, 3);  // already inside: nothing changes
    joined.ExtendWithSize(-100, 0);
    EXPECT_EQ(RangeOf(joined), (Range{0, 6, 7}));

    try {
        joined.ExtendWithSize(0, -1);
        ADD_FAILURE();
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.paramName(), "size");
        EXPECT_EQ(e.message(), "is less than zero");
    }
    EXPECT_THROW(DynamicArray<int>(0, -1), Engine::ArgumentOutOfRangeException);
}

TEST(DynamicArray, SearchReportsIndexesInTheArraysOwnSpace) {
    DynamicArray<std::shared_ptr<int>> a(10, 5);
    auto seven = std::make_shared<int>(7);
    a.SetItem(12, seven);
    int index = -1;
    EXPECT_TRUE(a.TryGetIndexOf(seven, index));
    EXPECT_EQ(index, 12);
    EXPECT_TRUE(a.TryGetIndexOf(nullptr, index));  // never-written slots hold null
    EXPECT_EQ(index, 10);
    EXPECT_FALSE(a.Contains(std::make_shared<int>(7)));  // another object

    DynamicArray<int> empty;
    index = 5;
    EXPECT_FALSE(empty.TryGetIndexOf(0, index));
    EXPECT_EQ(index, 0);
}

TEST(DynamicArray, CopyToStartsAtAnIndexOfTheArray) {
    DynamicArray<int> a(10, 5);
    for (int i = 10; i <= 14; ++i) a.SetItem(i, i * 10);
    std::vector<int> two(2, 0);
    a.CopyTo(&two, 10);
    EXPECT_EQ(two, (std::vector<int>{100, 110}));
    std::vector<int> wide(4, -1);
    a.CopyTo(&wide, 13);
    EXPECT_EQ(wide, (std::vector<int>{130, 140, -1, -1}));

    struct Case {
        int start;
        const char* message;
    };
    for (const Case& c : {Case{9, "Start index is smaller than lowest available index (10)."},
                          Case{15, "Start index is bigger than largest available index (14)."}}) {
        try {
            a.CopyTo(&two, c.start);
            ADD_FAILURE() << c.start;
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    EXPECT_THROW(a.CopyTo(nullptr, 10), Engine::ArgumentNullException);
    DynamicArray<int> empty;
    std::vector<int> untouched(2, 3);
    empty.CopyTo(&untouched, 99);
    EXPECT_EQ(untouched, (std::vector<int>(2, 3)));
}

TEST(DynamicArray, EnumerationYieldsEverySlotAndRefusesAGrownRange) {
    DynamicArray<int> a;
    a.SetItem(1, 1);
    a.SetItem(3, 3);
    std::vector<int> seen;
    for (int v : a) seen.push_back(v);
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 3}));

    auto e = a.GetEnumerator();
    ASSERT_TRUE(e->MoveNext());
    a.SetItem(2, 2);  // inside the range: not a modification
    ASSERT_TRUE(e->MoveNext());
    EXPECT_EQ(e->Current(), 2);
    a.SetItem(7, 7);
    try {
        e->MoveNext();
        ADD_FAILURE();
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_EQ(error.message(), "Collection modified.");
    }
    EXPECT_FALSE(e->MoveNext());
    EXPECT_THROW(e->Reset(), Engine::NotSupportedException);

    DynamicArray<int> empty;
    EXPECT_FALSE(empty.GetEnumerator()->MoveNext());
}

}  // namespace

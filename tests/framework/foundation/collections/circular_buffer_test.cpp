/*
 * Checks a ring buffer of fixed capacity that drops elements when it is full. Positions are
 * counted from the current front, wherever that lies in the storage, so several tests first move
 * the front and then expect the same results. The contents are mostly read back through the
 * buffer's own enumerators, which makes these part of what is tested. The last tests cover how an
 * enumerator notices that the buffer was changed under it.
 */
#include "framework/foundation/collections/circular_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tavrix::CircularBuffer;

// Copies the elements from front to back through range-for, so a comparison with the result checks
// order and count together.
template <class T>
std::vector<T> Contents(const CircularBuffer<T>& buffer) {
    std::vector<T> out;
    for (const T& item : buffer) out.push_back(item);
    return out;
}

// The same from back to front. The enumerator starts before its first element, so MoveNext comes
// before each Current.
template <class T>
std::vector<T> Reversed(const CircularBuffer<T>& buffer) {
    std::vector<T> out;
    auto e = buffer.GetReverseEnumerator();
    while (e->MoveNext()) out.push_back(e->Current());
    return out;
}

// A buffer of the given capacity whose front has moved: it holds `items`
// but its storage wraps.
CircularBuffer<int> Wrapped(int capacity, std::vector<int> items) {
    CircularBuffer<int> buffer(capacity);
    for (int i = 0; i < capacity; ++i) buffer.PushBack(-1);
    for (int i = 0; i < capacity - 1; ++i) buffer.PopFront();
    buffer.PopFront();
    for (int v : items) buffer.PushBack(v);
    return buffer;
}

TEST(CircularBuffer, PushingPastCapacityKeepsTheNewest) {
    CircularBuffer<int> buffer(3);
    // The fourth push finds the buffer full and drops 1 from the front.
    for (int v : {1, 2, 3, 4}) buffer.PushBack(v);
    EXPECT_EQ(Contents(buffer), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(buffer.Count(), 3);
    EXPECT_TRUE(buffer.IsFull());
    EXPECT_EQ(buffer.Size(), 3);
    EXPECT_EQ(buffer.PopFront(), 2);
    EXPECT_EQ(Contents(buffer), (std::vector<int>{3, 4}));
    EXPECT_FALSE(buffer.IsFull());
}

TEST(CircularBuffer, WrappedStorageIsAddressedFromTheFront) {
    CircularBuffer<int> buffer(4);
    for (int v : {1, 2, 3, 4, 5, 6}) buffer.PushBack(v);  // front has moved by two
    ASSERT_EQ(Contents(buffer), (std::vector<int>{3, 4, 5, 6}));
    // 1 and 2 have been dropped, so index 0 is 3 and index 3 is 6.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(buffer[i], 3 + i);
    // Writes to the last and the first position, to show that SetItem counts from the front as
    // reading does.
    buffer.SetItem(3, 60);
    buffer.SetItem(0, 30);
    EXPECT_EQ(Contents(buffer), (std::vector<int>{30, 4, 5, 60}));
    EXPECT_EQ(Reversed(buffer), (std::vector<int>{60, 5, 4, 30}));
    EXPECT_EQ(buffer.IndexOf(60), 3);
    EXPECT_EQ(buffer.IndexOf(99), -1);
}

TEST(CircularBuffer, SettingAtCountAppends) {
    CircularBuffer<int> buffer(2);
    // The buffer is empty, so index 0 equals Count and the call appends; index 1 does the same on
    // the next line.
    buffer.SetItem(0, 1);
    buffer.SetItem(1, 2);
    EXPECT_EQ(Contents(buffer), (std::vector<int>{1, 2}));
    buffer.SetItem(2, 3);  // full: drops the front, like PushBack
    EXPECT_EQ(Contents(buffer), (std::vector<int>{2, 3}));
    // Count is 2, so index 3 is past the one place where an append is allowed.
    EXPECT_THROW(buffer.SetItem(3, 4), Engine::IndexOutOfRangeException);
    EXPECT_THROW(buffer.SetItem(-1, 4), Engine::IndexOutOfRangeException);
    // Reading is stricter than writing: index 2 equals Count, where SetItem would append but Item
    // has nothing to return.
    EXPECT_THROW(buffer.Item(2), Engine::IndexOutOfRangeException);
}

// Inserting into a buffer with room grows it instead of losing the last
// element; a full buffer keeps its count and loses its last element.
TEST(CircularBuffer, InsertGrowsABufferWithRoom) {
    CircularBuffer<int> buffer(5);
    for (int v : {10, 20, 30}) buffer.PushBack(v);
    buffer.Insert(1, 99);
    EXPECT_EQ(Contents(buffer), (std::vector<int>{10, 99, 20, 30}));
    EXPECT_EQ(buffer.Count(), 4);

    CircularBuffer<int> wrapped = Wrapped(4, {1, 2, 3});
    // Three of the four places are taken, so inserting at the front moves all three along and
    // loses none.
    wrapped.Insert(0, 0);
    EXPECT_EQ(Contents(wrapped), (std::vector<int>{0, 1, 2, 3}));
}

TEST(CircularBuffer, InsertIntoAFullBufferDropsTheLastAndPlacesTheItemAtIndex) {
    struct Case {
        int index;
        std::vector<int> expected;
    };
    // Insert at 1 into 1, 2, 3 drops the 3 and moves the 2 along, giving 1, 9, 2. At index 2 the
    // new item takes the place of the dropped one, giving 1, 2, 9.
    for (const Case& c : {Case{1, {1, 9, 2}}, Case{2, {1, 2, 9}}, Case{0, {9, 1, 2}}}) {
        for (bool moved : {false, true}) {
            // Also once the front has moved round the ring.
            CircularBuffer<int> buffer(3);
            // One push and one pop leave the buffer empty with its front one place further on, so
            // the three elements pushed next run past the end of the storage.
            if (moved) {
                buffer.PushBack(-1);
                buffer.PopFront();
            }
            for (int v : {1, 2, 3}) buffer.PushBack(v);
            buffer.Insert(c.index, 9);
            EXPECT_EQ(Contents(buffer), c.expected)
                << "insert at " << c.index << " moved " << moved;
            EXPECT_EQ(buffer.Count(), 3);
            EXPECT_EQ(buffer.Item(c.index), 9);
        }
    }
}

TEST(CircularBuffer, InsertAndRemoveAtRefuseBadIndexes) {
    CircularBuffer<int> buffer(5);
    for (int v : {10, 20, 30}) buffer.PushBack(v);
    // The unary plus turns each lambda into a plain function pointer. Both then have the same
    // type, which a braced list in a range-for needs.
    for (auto op : {+[](CircularBuffer<int>&b, int i) { b.Insert(i, 40); },
                    +[](CircularBuffer<int>&b, int i) { b.RemoveAt(i); }}) {
        try {
            // Index 3 equals Count. Insert refuses it although SetItem would append there, so an
            // element can be added at the end with PushBack but not with Insert.
            op(buffer, 3);
            ADD_FAILURE() << "index 3 accepted";
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.message(), "Index is to big.");
        }
        try {
            op(buffer, -1);
            ADD_FAILURE() << "index -1 accepted";
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.message(), "Index is smaller than 0.");
        }
    }
    // None of the four refused calls changed the contents.
    EXPECT_EQ(Contents(buffer), (std::vector<int>{10, 20, 30}));
}

TEST(CircularBuffer, RemovingAndClearing) {
    CircularBuffer<std::string> buffer(4);
    for (const char* s : {"a", "b", "c"}) buffer.Add(s);
    buffer.RemoveAt(1);
    EXPECT_EQ(Contents(buffer), (std::vector<std::string>{"a", "c"}));
    // Remove looks for a value and says whether it found one, while RemoveAt above takes a
    // position.
    EXPECT_TRUE(buffer.Remove("a"));
    EXPECT_FALSE(buffer.Remove("zz"));
    EXPECT_EQ(Contents(buffer), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(buffer.Contains("c"));
    buffer.Clear();
    EXPECT_EQ(buffer.Count(), 0);
    EXPECT_FALSE(buffer.Contains("c"));
    EXPECT_FALSE(buffer.IsReadOnly());
}

TEST(CircularBuffer, ConstructionAndPopFrontErrors) {
    // Zero is refused as well as a negative number: the smallest buffer holds one element.
    for (int capacity : {0, -2}) {
        try {
            CircularBuffer<int> b(capacity);
            ADD_FAILURE();
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.paramName(), "capacity");
            EXPECT_EQ(e.message(), "Capacity must be greater than 0.");
        }
    }
    CircularBuffer<int> buffer(1);
    try {
        buffer.PopFront();
        ADD_FAILURE();
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_EQ(e.message(), "Collection is empty.");
    }
}

TEST(CircularBuffer, CopyToChecksItsDestination) {
    CircularBuffer<int> buffer(3);
    for (int v : {1, 2, 3, 4}) buffer.PushBack(v);
    // Two places skipped and three elements copied fill the five exactly.
    std::vector<int> exact(5, 0);
    buffer.CopyTo(&exact, 2);
    EXPECT_EQ(exact, (std::vector<int>{0, 0, 2, 3, 4}));

    std::vector<int> shorter(4, 0);
    try {
        // From index 2 only two places are left for three elements.
        buffer.CopyTo(&shorter, 2);
        ADD_FAILURE();
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.message(), "Array is to small.");
    }
    // Still all zeros: the room is checked before anything is copied, so a refused call leaves no
    // partial result.
    EXPECT_EQ(shorter, (std::vector<int>(4, 0)));
    try {
        buffer.CopyTo(&exact, -1);
        ADD_FAILURE();
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.paramName(), "arrayIndex");
        EXPECT_EQ(e.message(), "is negative");
    }
    try {
        buffer.CopyTo(nullptr, 0);
        ADD_FAILURE();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "array");
    }
}

TEST(CircularBuffer, EnumeratorRefusesToGoOnAfterAChange) {
    CircularBuffer<int> buffer(4);
    for (int v : {1, 2, 3}) buffer.PushBack(v);
    auto e = buffer.GetEnumerator();
    ASSERT_TRUE(e->MoveNext());
    // There is room for this element, so nothing is dropped; the push alone makes the enumerator
    // invalid.
    buffer.PushBack(4);
    try {
        e->MoveNext();
        ADD_FAILURE();
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_EQ(error.message(), "Enumerator is invalid. Collection changed.");
    }
    // The error is raised once. After it the enumerator counts as finished and returns false
    // instead of raising again.
    EXPECT_FALSE(e->MoveNext());  // finished after raising
    EXPECT_THROW(e->Reset(), Engine::NotSupportedException);

    // The same through range-for and through the reverse enumerator.
    EXPECT_THROW(
        for (int v
             : buffer) {
            // The buffer is full, so this push drops the 1 and Count stays 4. The loop's next step
            // must notice the change itself, as the count does not show it.
            if (v == 2) buffer.PushBack(5);
        },
        Engine::InvalidOperationException);
    auto r = buffer.GetReverseEnumerator();
    ASSERT_TRUE(r->MoveNext());
    // Replacing a value counts as a change too, even though no element was added or removed.
    buffer.SetItem(0, 7);
    EXPECT_THROW(r->MoveNext(), Engine::InvalidOperationException);
}

TEST(CircularBuffer, ChangesThatEndTheRangeFinishEnumerationQuietly) {
    // Clear: the end test sees Count 0 before the version test.
    CircularBuffer<int> buffer(4);
    for (int v : {1, 2, 3}) buffer.PushBack(v);
    auto e = buffer.GetEnumerator();
    ASSERT_TRUE(e->MoveNext());
    buffer.Clear();
    EXPECT_FALSE(e->MoveNext());

    // PopFront after the first of three raises; after the second it ends.
    for (int yielded : {1, 2}) {
        CircularBuffer<int> b(4);
        for (int v : {1, 2, 3}) b.PushBack(v);
        auto it = b.GetEnumerator();
        for (int i = 0; i < yielded; ++i) ASSERT_TRUE(it->MoveNext());
        // After one step, position 1 is still inside the two elements left, so the change is
        // noticed and raised. After two steps, position 2 equals the new Count, so the end is
        // reached first and the enumeration stops quietly.
        b.PopFront();
        if (yielded == 1) {
            EXPECT_THROW(it->MoveNext(), Engine::InvalidOperationException);
        } else {
            EXPECT_FALSE(it->MoveNext());
        }
    }

    // A change before the first step goes unnoticed; a refused Remove or a
    // Clear of an empty buffer is no change at all.
    CircularBuffer<int> b(3);
    b.PushBack(1);
    auto early = b.GetEnumerator();
    b.PushBack(2);
    // The enumerator takes note of the buffer's state only at its first step, so the 2 pushed
    // after it was created is part of the enumeration.
    EXPECT_TRUE(early->MoveNext());
    // 42 is not in the buffer, so nothing changes and the enumerator can go on to the 2.
    EXPECT_FALSE(b.Remove(42));
    EXPECT_TRUE(early->MoveNext());
    EXPECT_EQ(early->Current(), 2);
    CircularBuffer<int> empty(2);
    auto onEmpty = empty.GetEnumerator();
    empty.Clear();
    EXPECT_FALSE(onEmpty->MoveNext());
}

TEST(CircularBuffer, UntypedEnumerationBoxesTheElements) {
    CircularBuffer<std::string> buffer(2);
    // The capacity is 2, so pushing z drops x and only y and z are enumerated.
    for (const char* s : {"x", "y", "z"}) buffer.PushBack(s);
    auto e = buffer.GetUntypedEnumerator();
    std::vector<Engine::Value> seen;
    while (e->MoveNext()) seen.push_back(e->CurrentValue());
    // The elements come out as Engine::Value through CurrentValue, so the expected strings are
    // wrapped in the same type to be compared.
    EXPECT_EQ(seen, (std::vector<Engine::Value>{"y", "z"}));
}

}  // namespace

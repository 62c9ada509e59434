// How a delegate holds its callable: inline or boxed, copied, moved and
// destroyed without losing state, leaking, or sharing what should be owned.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/delegate.h"

namespace {

using IntDelegate = Engine::Delegate<int()>;

// A counting callable whose size decides where it lives; the token tells how
// many copies of it are alive.
template <std::size_t PaddingInts>
struct Tally {
    std::shared_ptr<int> token;
    int count = 0;
    std::array<int, PaddingInts> padding{};
    int operator()() { return ++count + padding[0]; }
};
using SmallTally = Tally<1>;   // fits beside the delegate's own fields
using LargeTally = Tally<64>;  // too large: kept on the heap

template <class T>
class DelegateStorage : public ::testing::Test {};
using StorageKinds = ::testing::Types<SmallTally, LargeTally>;
TYPED_TEST_SUITE(DelegateStorage, StorageKinds);

TYPED_TEST(DelegateStorage, CopiesOwnTheirStateAndEveryCopyIsReleased) {
    auto token = std::make_shared<int>(0);
    {
        IntDelegate original(TypeParam{token});
        EXPECT_EQ(original(), 1);
        IntDelegate copy(original);
        EXPECT_EQ(token.use_count(), 3);
        // The copy starts from the state at copy time and goes its own way.
        EXPECT_EQ(copy(), 2);
        EXPECT_EQ(copy(), 3);
        EXPECT_EQ(original(), 2);
        EXPECT_TRUE(copy == original);

        IntDelegate assigned([] { return -1; });
        assigned = copy;
        EXPECT_EQ(assigned(), 4);
        EXPECT_EQ(copy(), 4);
        EXPECT_TRUE(assigned == original);
        EXPECT_EQ(token.use_count(), 4);
    }
    EXPECT_EQ(token.use_count(), 1);
}

TYPED_TEST(DelegateStorage, MovesCarryTheCallableAndLeaveTheSourceNull) {
    auto token = std::make_shared<int>(0);
    {
        IntDelegate source(TypeParam{token});
        const IntDelegate same(source);
        source();
        IntDelegate moved(std::move(source));
        EXPECT_TRUE(source.IsNull());  // NOLINT: the moved-from state is part of the contract
        EXPECT_EQ(moved(), 2);
        EXPECT_TRUE(moved == same);

        // Moving over a delegate that holds something releases what it held.
        IntDelegate target(TypeParam{token});
        EXPECT_EQ(token.use_count(), 4);
        target = std::move(moved);
        EXPECT_EQ(token.use_count(), 3);
        EXPECT_EQ(target(), 3);
        EXPECT_THROW(source(), std::bad_function_call);
    }
    EXPECT_EQ(token.use_count(), 1);
}

TYPED_TEST(DelegateStorage, SelfAssignmentKeepsTheCallable) {
    auto token = std::make_shared<int>(0);
    IntDelegate d(TypeParam{token});
    const IntDelegate before(d);
    IntDelegate& alias = d;
    d = alias;
    EXPECT_EQ(d(), 1);
    d = std::move(alias);
    EXPECT_EQ(d(), 2);
    EXPECT_TRUE(d == before);
    EXPECT_EQ(token.use_count(), 3);
}

TEST(DelegateStorage, ACopyThatThrowsLeavesTheTargetAsItWas) {
    struct Fragile {
        std::shared_ptr<bool> failCopies = std::make_shared<bool>(false);
        std::array<char, 128> bulk{};
        Fragile() = default;
        Fragile(const Fragile& other) : failCopies(other.failCopies), bulk(other.bulk) {
            if (*failCopies) throw std::runtime_error("copy refused");
        }
        int operator()() const { return 7; }
    };
    Fragile fragile;
    auto fail = fragile.failCopies;
    IntDelegate source(fragile);
    IntDelegate target([] { return 1; });
    const IntDelegate targetBefore(target);
    *fail = true;
    EXPECT_THROW(target = source, std::runtime_error);
    EXPECT_EQ(target(), 1);
    EXPECT_TRUE(target == targetBefore);
    *fail = false;
    target = source;
    EXPECT_EQ(target(), 7);
}

struct Base {
    virtual ~Base() = default;
    virtual int Which() { return 1; }
    int Plain(int x) const { return x + base; }
    int base = 10;
};
struct Other {
    virtual ~Other() = default;
    int pad = 0;
    int Offset(int x) { return x + offset; }
    int offset = 100;
};
struct Derived : Base, Other {
    int Which() override { return 2; }
};

TEST(DelegateStorage, MemberBindingsCallThroughTheRightReceiver) {
    Derived d;
    // A virtual member bound through the base still runs the override.
    Engine::Delegate<int()> which(static_cast<Base*>(&d), &Base::Which);
    EXPECT_EQ(which(), 2);
    // A member of a second base gets that base's address as its receiver.
    Engine::Delegate<int(int)> offset(&d, &Other::Offset);
    EXPECT_EQ(offset(1), 101);
    EXPECT_EQ(offset.Target(), static_cast<const void*>(static_cast<Other*>(&d)));
    const Derived& constant = d;
    Engine::Delegate<int(int)> plain(&constant, &Base::Plain);
    EXPECT_EQ(plain.Invoke(5), 15);
}

int Twice(int x) {
    return 2 * x;
}

TEST(DelegateStorage, EmptyTargetsMakeNullDelegates) {
    std::function<int()> emptyFunction;
    int (*noFunction)(int) = nullptr;
    EXPECT_TRUE(IntDelegate(emptyFunction).IsNull());
    EXPECT_TRUE(IntDelegate::Keyed(nullptr, 1, emptyFunction).IsNull());
    EXPECT_TRUE(Engine::Delegate<int(int)>(noFunction).IsNull());
    EXPECT_TRUE(IntDelegate(nullptr) == nullptr);
    EXPECT_THROW(IntDelegate()(), std::bad_function_call);

    // A filled std::function and a free function are called as such.
    IntDelegate wrapped(std::function<int()>([] { return 3; }));
    EXPECT_EQ(wrapped(), 3);
    Engine::Delegate<int(int)> twice(&Twice);
    EXPECT_EQ(twice(4), 8);
    EXPECT_TRUE(twice == Engine::Delegate<int(int)>(&Twice));
}

TEST(DelegateStorage, MoveOnlyAndReferenceArgumentsPassThrough) {
    // A move-only argument passes by value through the delegate to the callable.
    Engine::Delegate<int(std::unique_ptr<int>)> take([](std::unique_ptr<int> p) { return *p; });
    EXPECT_EQ(take(std::make_unique<int>(9)), 9);
    std::string text = "kept";
    Engine::Delegate<void(std::string&)> append([](std::string& s) { s += "!"; });
    append(text);
    EXPECT_EQ(text, "kept!");
}

// A bound member is held once, in the identity; a delegate stays well under
// a std::function plus an identity of its own.
static_assert(sizeof(Engine::Delegate<void(int)>) <= 64);

}  // namespace

// Lifetimes and what rests on them: weak handles, delegates that go quiet
// when their receiver dies, and callback lists that skip and drop them.
#include "engine/core/lifetime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "engine/core/delegate.h"

namespace {

using Action = Engine::Delegate<void()>;

int heard = 0;  // outside the receivers: a dead one cannot be asked

// Offers a plain, a const and a value-returning method, one for each kind of member a delegate can
// bind. Value() leaves the counter alone.
class Receiver : public Engine::Lifetime {
  public:
    void Hit() { ++heard; }
    void Look() const { ++heard; }
    int Value() { return 7; }
};

// Has no tie to Lifetime. A handle made from this type has to find the lifetime through the object
// behind the pointer.
class IHearing {
  public:
    virtual ~IHearing() = default;
    virtual void Hear() = 0;
};
// Lifetime is a second base, unrelated to IHearing, so neither base pointer converts to the other
// without going through the whole object.
class Hearer final : public IHearing, public Engine::Lifetime {
  public:
    void Hear() override { ++heard; }
};

TEST(Lifetime, EveryFormOfDelegateGoesQuietWhenItsReceiverDies) {
    // Wraps the construction of one delegate form, so that all forms run through the same checks
    // on a fresh receiver.
    struct Case {
        const char* form;
        std::function<Action(Receiver*)> make;
    };
    // The cast to const picks the const member form. The lambdas capture the raw pointer, which
    // dangles once the receiver is gone, so the delegate must test the lifetime before it runs
    // them.
    const Case cases[] = {
        {"member", [](Receiver* r) { return Action(r, &Receiver::Hit); }},
        {"const member",
         [](Receiver* r) { return Action(static_cast<const Receiver*>(r), &Receiver::Look); }},
        {"keyed lambda", [](Receiver* r) { return Action::Keyed(r, 3, [r] { r->Hit(); }); }},
        {"bound lambda", [](Receiver* r) { return Action::Bound(r, [r] { r->Hit(); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        auto receiver = std::make_unique<Receiver>();
        const Action d = c.make(receiver.get());
        // Taken while the receiver lives; the copy has to go quiet together with the original.
        const Action copy = d;
        heard = 0;
        d();
        EXPECT_EQ(heard, 1);
        EXPECT_FALSE(d.IsNull());
        EXPECT_EQ(d.Target(), receiver.get());

        receiver.reset();
        EXPECT_TRUE(d.IsNull());
        EXPECT_TRUE(d == nullptr);
        EXPECT_TRUE(d.ReceiverDied());
        EXPECT_FALSE(static_cast<bool>(copy));
        EXPECT_TRUE(copy == d) << "a dead delegate keeps its identity, so it can still be removed";
        d();  // nothing happens
        // Reports that no call was made. The counter stays at 1 from the one call before the
        // reset.
        EXPECT_FALSE(d.TryInvoke());
        EXPECT_EQ(heard, 1);
    }
}

TEST(Lifetime, ADelegateWithAResultRefusesTheCallOnceItsReceiverDied) {
    auto receiver = std::make_unique<Receiver>();
    // A void delegate can skip a call to a dead receiver, but this one would have no int to
    // return, so it throws instead.
    Engine::Delegate<int()> value(receiver.get(), &Receiver::Value);
    EXPECT_EQ(value(), 7);
    receiver.reset();
    EXPECT_THROW(value(), std::bad_function_call);
}

TEST(Lifetime, AReceiverKnownOnlyByItsInterfaceIsTrackedAllTheSame) {
    auto hearer = std::make_unique<Hearer>();
    IHearing* asInterface = hearer.get();
    // Both the delegate and the reference are made from the interface pointer alone, without
    // naming Hearer.
    Action d(asInterface, &IHearing::Hear);
    Engine::Ref<IHearing> ref(asInterface);
    EXPECT_TRUE(ref);
    hearer.reset();
    heard = 0;
    EXPECT_TRUE(d.IsNull());
    d();
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(ref);
    // Access through a dead reference throws, while the void delegate above just does nothing.
    EXPECT_THROW(ref->Hear(), Engine::NullReferenceException);
}

TEST(Lifetime, ANewObjectAtADeadOnesAddressIsAnotherReceiver) {
    // Sized and aligned for one Receiver, so that the second placement new lands on the very
    // address of the first. Comparing pointers alone would then take the two objects for one.
    alignas(Receiver) unsigned char room[sizeof(Receiver)];
    auto* first = ::new (room) Receiver();
    const Action toFirst(first, &Receiver::Hit);
    const Engine::Ref<Receiver> refToFirst(first);
    // The storage is a local array, so the destructor is called by hand; this ends the first
    // lifetime but keeps the room.
    first->~Receiver();
    auto* second = ::new (room) Receiver();
    // Without equal addresses the checks below would prove nothing.
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    const Action toSecond(second, &Receiver::Hit);
    EXPECT_FALSE(toFirst == toSecond);
    EXPECT_TRUE(toFirst.IsNull());
    EXPECT_FALSE(toSecond.IsNull());
    EXPECT_FALSE(refToFirst) << "the old handle does not see the new object";
    EXPECT_TRUE(Engine::Ref<Receiver>(second));
    // A list holding the dead one removes only the live one for the new handler.
    Engine::CallbackList<> list;
    list.Add(toSecond);
    EXPECT_FALSE(list.Remove(toFirst));
    EXPECT_EQ(list.Count(), 1u);
    // No owner destroys an object built in the array, so its lifetime has to be ended here.
    second->~Receiver();
}

TEST(Lifetime, ACopyIsAnObjectOfItsOwn) {
    auto original = std::make_unique<Receiver>();
    // The copy constructor must start a new lifetime. If it took over the original's, destroying
    // the original would silence toCopy as well.
    auto copy = std::make_unique<Receiver>(*original);
    EXPECT_NE(original->lifetime(), copy->lifetime());
    const Action toCopy(copy.get(), &Receiver::Hit);
    original.reset();
    EXPECT_FALSE(toCopy.IsNull());
}

TEST(CallbackList, HandlersOfDeadReceiversAreSkippedUncountedAndDropped) {
    auto a = std::make_unique<Receiver>();
    auto b = std::make_unique<Receiver>();
    Engine::CallbackList<> list;
    std::vector<int> order;
    // Each handler pushes its own number, so the vector shows which ones ran and in what order.
    // The key equals that number here.
    list.Add(Action::Keyed(a.get(), 1, [&order] { order.push_back(1); }));
    list.Add(Action::Keyed(b.get(), 2, [&order] { order.push_back(2); }));
    list.Add(Action::Keyed(a.get(), 3, [&order] { order.push_back(3); }));
    // Equal to the second handler although its lambda is empty: receiver and key decide equality,
    // not the code to run.
    const Action ofB = Action::Keyed(b.get(), 2, [] {});
    b.reset();
    // Three were added and the one of b died with it, which leaves 2.
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_FALSE(list.Contains(ofB));
    list.Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    // Adding a dead handler adds nothing; the semantics of the live ones stay.
    list.Add(ofB);
    // The list now holds 1, 3 and this second handler with key 1. Remove takes the last equal one,
    // so the raise gives 1, 3; taking the first would give 3, 4.
    list.Add(Action::Keyed(a.get(), 1, [&order] { order.push_back(4); }));
    EXPECT_TRUE(list.Remove(Action::Keyed(a.get(), 1, [] {})));  // the last equal one: 4
    order.clear();
    list.Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    // Both remaining handlers belong to a, so its death empties the list without any Remove.
    a.reset();
    EXPECT_TRUE(list.Empty());
    EXPECT_FALSE(list);
}

TEST(CallbackList, AReceiverKilledByAnEarlierHandlerIsSkippedInTheSameRaise) {
    auto victim = std::make_unique<Receiver>();
    Engine::CallbackList<> list;
    // Has to be added first, since handlers run in the order of adding and the victim must die
    // before its turn. It has no receiver of its own, so it is the one still counted afterwards.
    list.Add([&victim] { victim.reset(); });
    list.Add({victim.get(), &Receiver::Hit});
    heard = 0;
    list.Raise();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackList, AHandlerMayDestroyTheListItIsRaisedFrom) {
    // Holds the list by value, so destroying the owner destroys the list with it.
    struct Owner {
        Engine::CallbackList<> done;
    };
    auto owner = std::make_unique<Owner>();
    auto dies = std::make_unique<Receiver>();
    owner->done.Add({dies.get(), &Receiver::Hit});
    dies.reset();  // the raise will meet a dead handler after the owner went
    // Ends the list while Raise is still running on it. Raise must not touch the list's members
    // once this handler has returned.
    owner->done.Add([&owner] { owner.reset(); });
    owner->done.Raise();
    EXPECT_EQ(owner, nullptr);
}

TEST(LifetimeThreads, LifetimesBeginEndAndAreTestedOnAnyThread) {
    // Four threads plus the calling one run the work, so 5 x 2000 = 10000 receivers begin and end.
    constexpr int kThreads = 4, kRounds = 2000;
    // Shared by all workers, hence atomic; it is checked once, after they have joined.
    std::atomic<int> wrong{0};
    auto work = [&] {
        for (int i = 0; i < kRounds; ++i) {
            auto r = std::make_unique<Receiver>();
            // A copy held outside the object, so it can still be asked after the receiver is
            // destroyed.
            const Engine::LifetimeStamp stamp = r->lifetime();
            const Action d(r.get(), &Receiver::Hit);
            if (!stamp.alive() || d.IsNull()) ++wrong;
            r.reset();
            if (!stamp.ended() || !d.IsNull()) ++wrong;
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) threads.emplace_back(work);
    // The calling thread works alongside the others instead of only waiting for them.
    work();
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace

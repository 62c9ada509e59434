#include "framework/foundation/maths/ev_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tavrix::EvInt;
using Tavrix::EvIntDebug;
using Tavrix::EvIntDelegate;
using Tavrix::QuerryInt;
using Tavrix::QuerryIntDelegate;

// Each test uses identifiers of its own: the registries live for the whole process.
struct Recorder {
    std::vector<std::string>* log;
    std::string tag;
    void Hit() { log->push_back(tag); }
    void HitInt(int v) { log->push_back(tag + std::to_string(v)); }
};

std::uint64_t SubjectKeyOf(std::uint32_t id, const Engine::SystemObject& s) {
    std::int32_t h = s.GetHashCode();
    std::uint32_t low = h < 0 ? 0u - static_cast<std::uint32_t>(h) : static_cast<std::uint32_t>(h);
    return (std::uint64_t{id} << 32) | low;
}

TEST(EvInt, EmptyDebugRegistryListsNoKeys) {
    // The other tests take their debug registrations out again, so this holds in any order.
    EXPECT_EQ(EvIntDebug::listenersAlive(), "EvIntListeners Alive:\n");
}

TEST(EvInt, NoListenersMeansNoCallsAndDefaultAnswers) {
    EXPECT_NO_THROW(EvInt<>::Dispatch(1001));
    EXPECT_NO_THROW((EvInt<int, std::string>::Dispatch(1001, 1, "x")));
    EXPECT_EQ(QuerryInt<int>::Ask(1001), 0);
    EXPECT_EQ((QuerryInt<std::string, int>::Ask(1001, 4)), "");
    EXPECT_FALSE(EvInt<>::First(1001));
}

TEST(EvInt, ListenersRunInOrderOncePerRegistrationAndUnregisterTakesOneAtATime) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    EvIntDelegate<int> la(&a, &Recorder::HitInt), lb(&b, &Recorder::HitInt);
    EvInt<int>::Register(1002, la);
    EvInt<int>::Register(1002, lb);
    EvInt<int>::Register(1002, la);
    EvInt<int>::Dispatch(1002, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7", "a7"}));

    // A delegate made again from the same receiver and operation removes the first registration.
    log.clear();
    EvInt<int>::Unregister(1002, EvIntDelegate<int>(&a, &Recorder::HitInt));
    EvInt<int>::Dispatch(1002, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1"}));

    log.clear();
    EvInt<int>::Unregister(1002, la);
    EvInt<int>::Unregister(1002, la);  // nothing left to remove
    EvInt<int>::Unregister(9999, la);  // unknown key
    EvInt<int>::Dispatch(1002, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"b2"}));
    EvInt<int>::Unregister(1002, lb);
}

TEST(EvInt, EachListenerTypeHasItsOwnRegistry) {
    int ints = 0, texts = 0, plain = 0;
    EvInt<int>::Register(1003, EvIntDelegate<int>([&](int) { ++ints; }));
    EvInt<std::string>::Register(1003, EvIntDelegate<std::string>([&](std::string) { ++texts; }));
    EvInt<>::Register(1003, EvIntDelegate<>([&] { ++plain; }));
    EvInt<int>::Dispatch(1003, 1);
    EXPECT_EQ(ints, 1);
    EXPECT_EQ(texts, 0);
    EXPECT_EQ(plain, 0);
    EvInt<>::Dispatch(1003);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(QuerryInt<int>::Ask(1003), 0);
}

TEST(EvInt, ChangesDuringADispatchTakeEffectFromTheNextOne) {
    std::vector<std::string> log;
    Recorder late{&log, "late"};
    EvIntDelegate<> lateListener(&late, &Recorder::Hit);
    EvIntDelegate<> self;
    self = EvIntDelegate<>(EvIntDelegate<>::Base::Keyed(&log, 1, [&] {
        log.push_back("self");
        EvInt<>::Unregister(1004, self);
        EvInt<>::Register(1004, lateListener);
    }));
    Recorder other{&log, "other"};
    EvInt<>::Register(1004, self);
    EvInt<>::Register(1004, EvIntDelegate<>(&other, &Recorder::Hit));

    EvInt<>::Dispatch(1004);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "other"}));
    log.clear();
    EvInt<>::Dispatch(1004);
    EXPECT_EQ(log, (std::vector<std::string>{"other", "late"}));
}

TEST(EvInt, AListenerErrorEndsTheDispatchAndReachesTheCaller) {
    int after = 0;
    EvInt<>::Register(1005, EvIntDelegate<>([] { throw std::runtime_error("listener failed"); }));
    EvInt<>::Register(1005, EvIntDelegate<>([&] { ++after; }));
    EXPECT_THROW(EvInt<>::Dispatch(1005), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST(EvInt, SubjectNotificationsReachOnlyThatSubjectsListeners) {
    Engine::SystemObject s, other;
    int aboutS = 0, bare = 0;
    EvInt<>::Register(5, &s, EvIntDelegate<>([&] { ++aboutS; }));
    EvInt<>::Register(5, EvIntDelegate<>([&] { ++bare; }));

    EvInt<>::Notify(5, &s);
    EXPECT_EQ(aboutS, 1);
    EXPECT_EQ(bare, 0);

    EvInt<>::Dispatch(SubjectKeyOf(5, s));  // the subject key addressed directly
    EXPECT_EQ(aboutS, 2);

    EvInt<>::Dispatch(5);
    EXPECT_EQ(aboutS, 2);
    EXPECT_EQ(bare, 1);

    EvInt<>::Notify(5, &other);
    EXPECT_EQ(aboutS, 2);
    EXPECT_EQ(bare, 1);
}

TEST(EvInt, SubjectListenersGetTheArgumentsAndCanBeRemoved) {
    Engine::SystemObject s;
    std::vector<std::string> log;
    Recorder r{&log, "r"};
    EvIntDelegate<int> listener(&r, &Recorder::HitInt);
    EvInt<int>::Register(1006, &s, listener);
    EvInt<int>::Notify(1006, &s, 9);
    EvInt<int>::Unregister(1006, &s, listener);
    EvInt<int>::Notify(1006, &s, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"r9"}));
}

TEST(EvInt, MissingSubjectIsANullReferenceExceptOnUnregister) {
    EvIntDelegate<> listener([] {});
    EXPECT_THROW(EvInt<>::Register(1007, nullptr, listener), Engine::NullReferenceException);
    EXPECT_THROW(EvInt<>::Notify(1007, nullptr), Engine::NullReferenceException);
    EXPECT_NO_THROW(EvInt<>::Unregister(1007, nullptr, listener));
}

TEST(EvInt, ArgumentsArriveInOrder) {
    std::string got;
    using E5 = EvInt<int, std::string, double, bool, char>;
    E5::Register(1008, EvIntDelegate<int, std::string, double, bool, char>(
                           [&](int a, std::string b, double c, bool d, char e) {
                               got =
                                   std::to_string(a) + b + std::to_string(c) + (d ? "T" : "F") + e;
                           }));
    E5::Dispatch(1008, 1, "two", 3.5, true, 'z');
    EXPECT_EQ(got, "1two3.500000Tz");
}

TEST(QuerryInt, OnlyTheFirstListenerAnswers) {
    int secondAsked = 0;
    QuerryInt<int>::Register(1009, QuerryIntDelegate<int>([] { return 11; }));
    QuerryInt<int>::Register(1009, QuerryIntDelegate<int>([&] {
                                 ++secondAsked;
                                 return 22;
                             }));
    EXPECT_EQ(QuerryInt<int>::Ask(1009), 11);
    EXPECT_EQ(secondAsked, 0);

    QuerryInt<std::string, int, int>::Register(
        1009, QuerryIntDelegate<std::string, int, int>(
                  [](int a, int b) { return std::to_string(a - b); }));
    EXPECT_EQ((QuerryInt<std::string, int, int>::Ask(1009, 5, 2)), "3");
}

TEST(EvIntDebugRegistry, ASecondQuestionListenerIsRefusedButStaysFiled) {
    QuerryIntDelegate<int> first([] { return 1; }), second([] { return 2; });
    std::vector<QuerryIntDelegate<int>> list;
    QuerryInt<int>::RegisterDebug(77, first, list);
    list.push_back(first);
    try {
        QuerryInt<int>::RegisterDebug(77, second, list);
        FAIL() << "no error";
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.message(), "You can't register more than 1 listener for QuerryIntName=77.");
    }
    std::string alive = EvIntDebug::listenersAlive();
    EXPECT_NE(alive.find(" = 2\n"), std::string::npos) << alive;
    EXPECT_EQ(alive.rfind("EvIntListeners Alive:\n", 0), 0u);

    // Events may have any number of listeners.
    EvIntDelegate<> e1([] {}), e2([] {});
    std::vector<EvIntDelegate<>> events{e1};
    EXPECT_NO_THROW(EvInt<>::RegisterDebug(77, e2, events));

    QuerryInt<int>::UnregisterDebug(77, first);
    QuerryInt<int>::UnregisterDebug(77, second);
    EvInt<>::UnregisterDebug(77, e2);
    EvInt<>::UnregisterDebug(78, e2);  // no list under that key
    EXPECT_EQ(EvIntDebug::listenersAlive(), "EvIntListeners Alive:\n");
}

TEST(EvIntDebugRegistry, KeysCombineIdentifierAndListenerType) {
    EvIntDelegate<> a([] {}), b([] {});
    std::vector<EvIntDelegate<>> none;
    EvInt<>::RegisterDebug(3, a, none);
    EvInt<>::RegisterDebug(3, b, none);
    EvIntDelegate<int> c([](int) {});
    EvInt<int>::RegisterDebug(3, c, {});
    std::string alive = EvIntDebug::listenersAlive();
    std::string plainKey = std::to_string(EvIntDebug::DebugKey(3, typeid(EvIntDelegate<>)));
    std::string intKey = std::to_string(EvIntDebug::DebugKey(3, typeid(EvIntDelegate<int>)));
    EXPECT_EQ(alive, "EvIntListeners Alive:\n" + plainKey + " = 2\n" + intKey + " = 1\n");
    EXPECT_EQ(EvIntDebug::DebugKey(3, typeid(EvIntDelegate<>)) -
                  EvIntDebug::DebugKey(2, typeid(EvIntDelegate<>)),
              std::uint64_t{1} << 32);
    EvInt<>::UnregisterDebug(3, a);
    EvInt<>::UnregisterDebug(3, b);
    EXPECT_EQ(EvIntDebug::listenersAlive(), "EvIntListeners Alive:\n" + intKey + " = 1\n");
    EvInt<int>::UnregisterDebug(3, c);
}

TEST(EvInt, GetNamesEventsByEnumerationValueOrObject) {
    enum class Ev : int { Start = 12, Negative = -1 };
    enum class Wide : std::int64_t { Big = (std::int64_t{3} << 32) | 5 };
    EXPECT_EQ(EvInt<>::Get(Ev::Start), 12u);
    EXPECT_EQ(EvInt<>::Get(Ev::Negative), 0xFFFFFFFFu);
    EXPECT_EQ(EvInt<>::Get(Wide::Big), 3u ^ 5u);
    Engine::SystemObject o;
    EXPECT_EQ(EvInt<>::Get(o), static_cast<std::uint32_t>(o.GetHashCode()));
}

}  // namespace

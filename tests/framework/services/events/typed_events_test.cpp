/*
 * Exercises typed publish/subscribe through listener lists found by event name, lists owned by a
 * signal object, a join that fires once enough calls have come in, and dispatcher events named
 * after a marker class. Listeners mostly append to a log that is compared as an ordered list, so a
 * wrong call order fails just like a missing call. Some listeners change the registrations while
 * they are being called, which pins down where a copy of the list is walked and where the live
 * list is. The Evt and Querry calls are static, so what a test registers there outlasts it, while
 * Signal and Handler state ends with its object.
 */
#include "framework/services/events/typed_events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/services/events/event_dispatcher.h"
#include "framework/services/events/handler.h"
#include "framework/services/events/typed_event.h"

namespace {

// The marker hands itself to its base as the template argument, and the name expected from it is
// the bare class name, without the unnamed namespace around it.
struct Started : Tavrix::EventName<Started> {};
struct Scored : Tavrix::EventName<Scored> {};

using Tavrix::Evt;
using Tavrix::EvtDelegate;
using Tavrix::Handler;
using Tavrix::Querry;
using Tavrix::QuerryDelegate;
using Tavrix::Signal;

// The static stores live for the whole process: every test uses names of its own.
struct Recorder {
    // A pointer, so that several recorders can append to one vector and their relative order shows
    // up in it.
    std::vector<std::string>* log;
    std::string tag;
    void Hit() { log->push_back(tag); }
    // Joins the tag and the argument in one entry: "a" called with "!" logs "a!", which shows both
    // who ran and what was passed.
    void HitText(std::string s) { log->push_back(tag + s); }
};

TEST(Evt, ListenersRunInRegistrationOrderWithTheirArguments) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    // The same listener is registered twice around another one. Duplicates are not merged, so one
    // dispatch calls it twice, each time at its own place. The delegates point to locals of this
    // test and stay registered afterwards, so no other test may dispatch this name.
    Evt<std::string>::Register("evt.order", EvtDelegate<std::string>(&a, &Recorder::HitText));
    Evt<std::string>::Register("evt.order", EvtDelegate<std::string>(&b, &Recorder::HitText));
    Evt<std::string>::Register("evt.order", EvtDelegate<std::string>(&a, &Recorder::HitText));
    Evt<std::string>::Dispatch("evt.order", "!");
    EXPECT_EQ(log, (std::vector<std::string>{"a!", "b!", "a!"}));

    // A delegate made anew from the same receiver and operation removes the first registration.
    log.clear();
    // The list goes from a, b, a to b, a. Removing the last match would log "a?", "b?" instead,
    // and removing both matches would leave only "b?".
    Evt<std::string>::Unregister("evt.order", EvtDelegate<std::string>(&a, &Recorder::HitText));
    Evt<std::string>::Dispatch("evt.order", "?");
    EXPECT_EQ(log, (std::vector<std::string>{"b?", "a?"}));

    // A name without registrations is quiet for dispatching and for unregistering alike.
    EXPECT_NO_THROW(Evt<>::Dispatch("evt.nobody"));
    EXPECT_NO_THROW(Evt<>::Unregister("evt.nobody", EvtDelegate<>(&a, &Recorder::Hit)));

    std::string got;
    Evt<int, char, bool, double, std::string>::Register(
        "evt.five", EvtDelegate<int, char, bool, double, std::string>(
                        [&](int i, char c, bool f, double d, std::string s) {
                            got = std::to_string(i) + c + (f ? "T" : "F") + std::to_string(d) + s;
                        }));
    // Five different types show that each argument keeps its place and value: 1, 'c', false as
    // "F", and 0.5, which std::to_string prints with six decimals as "0.500000".
    Evt<int, char, bool, double, std::string>::Dispatch("evt.five", 1, 'c', false, 0.5, "s");
    EXPECT_EQ(got, "1cF0.500000s");
}

TEST(Evt, AListenerRemovedDuringADispatchIsStillCalledByIt) {
    std::vector<std::string> log;
    Recorder other{&log, "other"}, late{&log, "late"};
    // Kept in a variable because the listener below has to remove exactly the delegate that is
    // registered after it.
    EvtDelegate<> otherListener(&other, &Recorder::Hit);
    Evt<>::Register("evt.copy", EvtDelegate<>([&] {
                        log.push_back("first");
                        Evt<>::Unregister("evt.copy", otherListener);
                        Evt<>::Register("evt.copy", EvtDelegate<>(&late, &Recorder::Hit));
                    }));
    Evt<>::Register("evt.copy", otherListener);
    Evt<>::Dispatch("evt.copy");
    // The dispatch walks the list as it was at its start: "other" is still called although already
    // removed, and "late" is not called although already added.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "other"}));
    log.clear();
    // The second "late" registered by this dispatch waits for the next one.
    Evt<>::Dispatch("evt.copy");
    // The stored list is now the changer and one "late". The changer's repeated Unregister finds
    // nothing to remove and does no harm.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST(Evt, NotifyReachesOnlyThatSubjectsListeners) {
    Engine::SystemObject s, t;
    std::vector<std::string> log;
    // One recorder for each way of registering: under s, under t and without a subject. A call
    // that reaches the wrong group shows up by its tag.
    Recorder onS{&log, "S"}, onT{&log, "T"}, bare{&log, "bare"};
    Evt<>::Register("evt.subject", &s, EvtDelegate<>(&onS, &Recorder::Hit));
    Evt<>::Register("evt.subject", &t, EvtDelegate<>(&onT, &Recorder::Hit));
    Evt<>::Register("evt.subject", EvtDelegate<>(&bare, &Recorder::Hit));

    Evt<>::Notify("evt.subject", &s);
    EXPECT_EQ(log, (std::vector<std::string>{"S"}));
    log.clear();
    Evt<>::Dispatch("evt.subject");
    EXPECT_EQ(log, (std::vector<std::string>{"bare"}));
    log.clear();
    // The subject's registrations are filed under the name followed by its hash text.
    Evt<>::Dispatch("evt.subject" + std::to_string(s.GetHashCode()));
    EXPECT_EQ(log, (std::vector<std::string>{"S"}));

    log.clear();
    Evt<>::Unregister("evt.subject", &s, EvtDelegate<>(&onS, &Recorder::Hit));
    Evt<>::Notify("evt.subject", &s);
    EXPECT_TRUE(log.empty());

    // A null subject is refused by Register and Notify, while Unregister accepts it quietly.
    // Signal is stricter and throws on unregistering too.
    EXPECT_THROW(Evt<>::Register("evt.subject", nullptr, EvtDelegate<>(&onS, &Recorder::Hit)),
                 Engine::NullReferenceException);
    EXPECT_THROW(Evt<>::Notify("evt.subject", nullptr), Engine::NullReferenceException);
    EXPECT_NO_THROW(Evt<>::Unregister("evt.subject", nullptr, EvtDelegate<>(&onS, &Recorder::Hit)));
}

TEST(Evt, AListenerErrorEndsTheDispatch) {
    int after = 0;
    // The exception leaves Dispatch and reaches its caller, so listeners registered after the one
    // that throws are skipped and the counter stays at 0.
    Evt<>::Register("evt.error", EvtDelegate<>([] { throw std::runtime_error("boom"); }));
    Evt<>::Register("evt.error", EvtDelegate<>([&] { ++after; }));
    EXPECT_THROW(Evt<>::Dispatch("evt.error"), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST(Querry, AskReturnsTheFirstAnswerOnlyAndTheDefaultWithoutListeners) {
    // With nobody to answer, the result is the default value of the first template argument, 0 for
    // int and empty text for a string. The remaining template arguments are the parameter types.
    EXPECT_EQ(Querry<int>::Ask("q.none"), 0);
    EXPECT_EQ((Querry<std::string, int>::Ask("q.none", 3)), "");

    int secondAsked = 0;
    // The first listener answers 21 * 2 = 42. The second would return -1 and count its call, so
    // both the result and the counter show that asking stops at the first answer.
    Querry<int, int>::Register("q.two", QuerryDelegate<int, int>([](int x) { return x * 2; }));
    Querry<int, int>::Register("q.two", QuerryDelegate<int, int>([&](int) {
                                   ++secondAsked;
                                   return -1;
                               }));
    EXPECT_EQ((Querry<int, int>::Ask("q.two", 21)), 42);
    EXPECT_EQ(secondAsked, 0);

    Engine::SystemObject s;
    Querry<std::string>::Register("q.subject", &s,
                                  QuerryDelegate<std::string>([] { return std::string("mine"); }));
    // A subject's answer is filed as with Evt, under the name followed by the hash text, so asking
    // for the bare name does not find it.
    EXPECT_EQ(Querry<std::string>::Ask("q.subject" + std::to_string(s.GetHashCode())), "mine");
    EXPECT_EQ(Querry<std::string>::Ask("q.subject"), "");
}

TEST(Signal, DispatchCallsAllListenersAndNotifyOnlyTheSubjects) {
    Signal<int> signal;
    Engine::SystemObject s, t;
    std::vector<std::string> log;
    // These two are held in variables because the same delegates are handed to Unregister further
    // down.
    EvtDelegate<int> all([&](int v) { log.push_back("all" + std::to_string(v)); });
    EvtDelegate<int> forS([&](int v) { log.push_back("S" + std::to_string(v)); });
    signal.Register(all);
    signal.Register(&s, forS);
    signal.Register(&t, EvtDelegate<int>([&](int v) { log.push_back("T" + std::to_string(v)); }));

    signal.Dispatch(1);
    signal.Notify(&s, 2);
    // Dispatch(1) reaches only the listener registered without a subject, and Notify(&s, 2) only
    // the one of s. The listener of t sees neither value.
    EXPECT_EQ(log, (std::vector<std::string>{"all1", "S2"}));

    log.clear();
    signal.Unregister(&s, forS);
    signal.Unregister(all);
    signal.Dispatch(3);
    signal.Notify(&s, 4);
    signal.Notify(&t, 5);
    // The values 3 and 4 find no listener any more, while the registration of t is untouched by
    // the removals and still receives 5.
    EXPECT_EQ(log, (std::vector<std::string>{"T5"}));

    EXPECT_THROW(signal.Register(nullptr, forS), Engine::NullReferenceException);
    EXPECT_THROW(signal.Unregister(nullptr, forS), Engine::NullReferenceException);
    EXPECT_THROW(signal.Notify(nullptr, 1), Engine::NullReferenceException);
}

TEST(Signal, ChangingTheListDuringDispatchIsAnInvalidOperationButTheChangeStays) {
    struct Row {
        const char* what;
        bool removeInsteadOfAdd;
    };
    for (Row row : {Row{"add", false}, Row{"remove", true}}) {
        SCOPED_TRACE(row.what);
        Signal<> signal;
        std::vector<std::string> log;
        EvtDelegate<> extra([&] { log.push_back("extra"); });
        EvtDelegate<> last([&] { log.push_back("last"); });
        // The listener to be removed has to stand before the changer, so that it has already run
        // when it is taken out. The lists are extra, changer, last for removing and changer, last
        // for adding.
        if (row.removeInsteadOfAdd) signal.Register(extra);
        signal.Register(EvtDelegate<>([&] {
            log.push_back("changer");
            if (row.removeInsteadOfAdd)
                signal.Unregister(extra);
            else
                signal.Register(extra);
        }));
        signal.Register(last);
        log.clear();
        // Unlike Evt, Signal::Dispatch does not tolerate a change of its list under way. The
        // changer still gets to log its entry, but "last" is not reached in either row.
        EXPECT_THROW(signal.Dispatch(), Engine::InvalidOperationException);
        std::vector<std::string> expected = row.removeInsteadOfAdd
                                                ? std::vector<std::string>{"extra", "changer"}
                                                : std::vector<std::string>{"changer"};
        EXPECT_EQ(log, expected);
    }
    // The change stays: the added listener runs on the next dispatch.
    Signal<> signal;
    int extraCalls = 0, dispatches = 0;
    EvtDelegate<> extra([&] { ++extraCalls; });
    signal.Register(EvtDelegate<>([&] {
        // Only the first dispatch changes the list, because the counter is 0 just once. The second
        // dispatch therefore runs to its end and calls the added listener, which makes one call in
        // total.
        if (dispatches++ == 0) signal.Register(extra);
    }));
    EXPECT_THROW(signal.Dispatch(), Engine::InvalidOperationException);
    EXPECT_NO_THROW(signal.Dispatch());
    EXPECT_EQ(extraCalls, 1);
}

TEST(Signal, SubjectNotificationWalksACopy) {
    Signal<> signal;
    Engine::SystemObject s;
    std::vector<std::string> log;
    EvtDelegate<> second([&] { log.push_back("second"); });
    // The same kind of change that ends a Dispatch is allowed in Notify: "second" is removed while
    // the notification runs, is still called by it, and is gone from the next one.
    signal.Register(&s, EvtDelegate<>([&] {
        log.push_back("first");
        signal.Unregister(&s, second);
    }));
    signal.Register(&s, second);
    EXPECT_NO_THROW(signal.Notify(&s));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    signal.Notify(&s);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST(Handler, RunsOnTheCallThatBringsTheCountToZeroOnly) {
    std::vector<int> got;
    Handler<int> handler(Engine::Delegate<void(int)>([&](int v) { got.push_back(v); }), 7);
    // Collect returns the handler, so calls can be chained. Three of them announce three calls,
    // and the three Handle calls count 3 down to 2, 1 and 0, where the callback runs with the
    // stored 7.
    handler.Collect().Collect().Collect();
    handler.Handle();
    handler.Handle();
    EXPECT_TRUE(got.empty());
    handler.Handle();
    EXPECT_EQ(got, std::vector<int>{7});
    handler.Handle();  // beyond the announced calls
    EXPECT_EQ(got, std::vector<int>{7});

    // Once below zero, collecting has to make up the surplus first.
    handler.Collect(2);
    // The surplus call left the count at -1, so Collect(2) brings it to 1 and this single Handle
    // reaches zero and runs the callback again.
    handler.Handle();
    EXPECT_EQ(got, (std::vector<int>{7, 7}));

    // Without Collect the count goes from 0 to -1 and -2. It never arrives at zero from above, so
    // the callback does not run.
    Handler<int> neverCollected(Engine::Delegate<void(int)>([&](int v) { got.push_back(v); }), 1);
    neverCollected.Handle();
    neverCollected.Handle();
    EXPECT_EQ(got, (std::vector<int>{7, 7}));
}

TEST(Handler, PassesEveryStoredArgumentAndToleratesAMissingCallback) {
    std::string got;
    Handler<int, std::string, char, bool> handler(
        Engine::Delegate<void(int, std::string, char, bool)>(
            [&](int a, std::string b, char c, bool d) {
                got = std::to_string(a) + b + c + (d ? "T" : "F");
            }),
        4, "x", 'y', true);
    EXPECT_EQ(&handler.Collect(3), &handler);
    // The stored arguments are public and are read when the callback runs, not fixed at
    // construction, so a change made before the last Handle is what the callback receives.
    handler.a2 = "changed";
    handler.Handle();
    handler.Handle();
    handler.Handle();
    EXPECT_EQ(got, "4changedyT");

    Handler<int, int> empty(nullptr, 1, 2);
    empty.Collect();
    EXPECT_NO_THROW(empty.Handle());
}

TEST(TypedEvent, TheMarkerClassNameIsTheDispatchedName) {
    EXPECT_EQ(Started::Name(), "Started");
    EXPECT_EQ(Tavrix::EventBase<Started>::Name(), "Started");

    Tavrix::EventDispatcher dispatcher("app");
    std::vector<std::string> seen;
    dispatcher.Register(Started::Name(),
                        Tavrix::EventListener([&](Tavrix::Event& e) { seen.push_back(e.name()); }),
                        0);
    int score = 0;
    std::string who;
    // The listener is given the base Event, so it casts to reach the payload. The template
    // arguments must match those of the dispatched event exactly; with others, dynamic_cast to a
    // reference throws std::bad_cast.
    dispatcher.Register(Scored::Name(), Tavrix::EventListener([&](Tavrix::Event& e) {
                            auto& typed =
                                dynamic_cast<Tavrix::Typed::Event<Scored, int, std::string>&>(e);
                            score = typed.o1;
                            who = typed.o2;
                        }),
                        0);

    Tavrix::Typed::Event<Started> started;
    EXPECT_FALSE(started.cancelable());
    EXPECT_FALSE(started.dontLog());
    dispatcher.Dispatch(started);
    EXPECT_EQ(seen, std::vector<std::string>{"Started"});

    // The values fill o1 and o2 in order, and the flag after them makes the event cancelable,
    // which it is not when the flag is left out. The dispatcher takes a shared pointer as well as
    // a reference.
    auto scored = std::make_shared<Tavrix::Typed::Event<Scored, int, std::string>>(3, "ann", true);
    EXPECT_TRUE(scored->cancelable());
    EXPECT_EQ(scored->name(), "Scored");
    dispatcher.Dispatch(scored);
    EXPECT_EQ(score, 3);
    EXPECT_EQ(who, "ann");

    // One marker can carry different payloads, since the name depends on the marker alone and
    // stays "Scored" with five integers.
    Tavrix::Typed::Event<Scored, int, int, int, int, int> five(1, 2, 3, 4, 5);
    EXPECT_EQ(five.o1 + five.o2 + five.o3 + five.o4 + five.o5, 15);
    EXPECT_EQ(five.name(), "Scored");
}

}  // namespace

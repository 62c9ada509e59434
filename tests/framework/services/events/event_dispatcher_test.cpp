/*
 * Pins down how EventDispatcher orders, calls and drops listeners, and when an event counts as
 * completed. Listeners are registered under a name with a priority; a dispatch walks that name's
 * list, and the event's callback runs once the walk and any handlings announced by listeners are
 * over. Many cases change the list, dispatch again or throw from inside a listener, since that is
 * where a running walk could skip or repeat an entry. The listeners append labels or raise counts,
 * and the tests compare those with the expected order. No dispatcher is shared between tests.
 */
#include "framework/services/events/event_dispatcher.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace DispatchCases {
// An event class that leaves its name to its class.
class DeckEvent : public Tavrix::Event {
  public:
    DeckEvent() : Event("") {}
};
}  // namespace DispatchCases

namespace {

using Tavrix::Event;
using Tavrix::EventDispatcher;
using Tavrix::EventDispatcherExtensions;
using Tavrix::EventListener;

// Listeners with a stable identity, each recording its label when called.
struct Recorder {
    // Grows across dispatches; a test that wants to see one dispatch alone clears it first.
    std::vector<std::string> calls;
    // Identity is this recorder plus `key`; the label plays no part in it. Calling this again with
    // the same key therefore gives an equal listener that can unregister the first. The callback
    // holds a plain pointer to the recorder, which has to outlive the dispatches that use it.
    EventListener Listener(std::uintptr_t key, std::string label) {
        return EventListener::Keyed(this, key, [this, label](Event&) { calls.push_back(label); });
    }
};

// Lower numbers run first, and equal numbers keep the order in which they were registered.
TEST(EventDispatcher, PrioritiesRunLowFirstAndEqualOnesInRegistrationOrder) {
    EventDispatcher d("app");
    Recorder r;
    // Registered in the order 100, 0, -5, 0, so that call order and registration order differ and
    // a list that is merely appended to would fail.
    d.Register("GO", r.Listener(1, "100"), 100);
    d.Register("GO", r.Listener(2, "0a"), 0);
    d.Register("GO", r.Listener(3, "-5"), -5);
    d.Register("GO", r.Listener(4, "0b"), 0);
    EventDispatcherExtensions::Dispatch(d, "GO");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"-5", "0a", "0b", "100"}));
    // A later registration sorts into its place, after equal ones already there.
    d.Register("GO", r.Listener(5, "0c"), 0);
    r.calls.clear();
    EventDispatcherExtensions::Dispatch(d, "GO");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"-5", "0a", "0b", "0c", "100"}));
}

// A key is registered for an event name together with a number, and a listener given that key is
// sorted as if it had been given the number.
TEST(EventDispatcher, PriorityKeysStandForTheirNumber) {
    EventDispatcher d;
    Recorder r;
    // "early" stands for -1 under "GO". The keyed listener is registered second but sorts as -1
    // against 0, so it runs before "plain".
    d.RegisterPriority("GO", -1, Engine::Value("early"));
    d.Register("GO", r.Listener(1, "plain"), 0);
    d.Register("GO", r.Listener(2, "keyed"), Engine::Value("early"));
    EventDispatcherExtensions::Dispatch(d, "GO");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"keyed", "plain"}));
    // Written as try and catch because the text is checked too, which EXPECT_THROW alone cannot
    // do. The whole message travels in the exception's parameter name.
    try {
        d.Register("GO", r.Listener(3, "x"), Engine::Value("unknown"));
        FAIL();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "priorityKey has not been registered");
    }
    EXPECT_THROW(d.RegisterPriority("GO", 1, Engine::Value()), Engine::ArgumentNullException);
}

// A running dispatch does not call listeners added during it, and it skips those removed before it
// reaches them.
TEST(EventDispatcher, ChangesDuringADispatch) {
    EventDispatcher d;
    Recorder r;
    // Held in a variable so that the first listener can unregister exactly this one from inside
    // its callback.
    EventListener third = r.Listener(3, "third");
    bool once = false;
    d.Register("GO",
               EventListener::Keyed(&r, 1,
                                    [&](Event&) {
                                        r.calls.push_back("first");
                                        // The second dispatch calls this listener again; without
                                        // the guard it would register "late" a second time.
                                        if (once) return;
                                        once = true;
                                        d.Register("GO", r.Listener(9, "late"),
                                                   0);              // not called by this dispatch
                                        d.Unregister("GO", third);  // further down: not called
                                    }),
               0);
    d.Register("GO", r.Listener(2, "second"), 0);
    d.Register("GO", third, 0);
    EventDispatcherExtensions::Dispatch(d, "GO");
    // "third" was removed while the walk was still at "first", and "late" joined after the walk
    // began, so neither shows up here.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"first", "second"}));
    r.calls.clear();
    EventDispatcherExtensions::Dispatch(d, "GO");
    // "late" has priority 0 like the others and was registered last, so it comes after "second".
    EXPECT_EQ(r.calls, (std::vector<std::string>{"first", "second", "late"}));
}

// Removing the last listener during a dispatch leaves the name known, unlike the same removal
// outside a dispatch, which the next test covers.
TEST(EventDispatcher, ListenerUnregisteringItselfIsNotCalledAgain) {
    EventDispatcher d;
    int calls = 0;
    // Declared empty and assigned afterwards, because the callback refers to the listener it
    // belongs to. It captures by reference, so by the time it runs `self` holds the finished
    // value.
    EventListener self;
    self = EventListener::Keyed(&calls, 1, [&](Event&) {
        ++calls;
        d.Unregister("GO", self);
    });
    d.Register("GO", self, 0);
    bool handled = false;
    auto dispatch = [&] {
        // Each call builds a new event, so the second completion cannot be left over from the
        // first.
        auto e =
            std::make_shared<Event>("GO", Event::HandleCallback([&](Event&) { handled = true; }));
        d.Dispatch(e);
    };
    dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(handled);
    // The name's set stayed, so a dispatch of it still completes the event.
    handled = false;
    dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(handled);
}

// Here the name itself goes away, so the dispatch finds nothing to walk and returns without
// completing the event: no callback, and dispatchFinished() stays false.
TEST(EventDispatcher, UnregisteringTheOnlyListenerOutsideADispatchDropsTheName) {
    EventDispatcher d;
    Recorder r;
    d.Register("GO", r.Listener(1, "a"), 0);
    d.Unregister("GO", r.Listener(1, "made again"));  // equal: same receiver and key
    bool handled = false;
    Event e("GO", Event::HandleCallback([&](Event&) { handled = true; }));
    d.Dispatch(e);
    EXPECT_FALSE(handled);
    EXPECT_FALSE(e.dispatchFinished());
    EXPECT_TRUE(r.calls.empty());
}

// Registering does not filter duplicates. Two equal entries give two calls, and one Unregister
// takes away one of them, leaving one call.
TEST(EventDispatcher, SameListenerTwiceIsCalledTwiceAndRemovedOnceAtATime) {
    EventDispatcher d;
    Recorder r;
    d.Register("GO", r.Listener(1, "a"), 0);
    d.Register("GO", r.Listener(1, "a"), 0);
    EventDispatcherExtensions::Dispatch(d, "GO");
    EXPECT_EQ(r.calls.size(), 2u);
    d.Unregister("GO", r.Listener(1, "a"));
    r.calls.clear();
    EventDispatcherExtensions::Dispatch(d, "GO");
    EXPECT_EQ(r.calls.size(), 1u);
}

// Cancelling ends the walk but not the event's life: the remaining two listeners are skipped and
// the completion callback still runs, exactly once.
TEST(EventDispatcher, CancellingStopsTheRestAndStillCompletes) {
    EventDispatcher d;
    Recorder r;
    d.Register("GO",
               EventListener::Keyed(&r, 1,
                                    [&](Event& e) {
                                        r.calls.push_back("first");
                                        e.Cancel();
                                    }),
               0);
    d.Register("GO", r.Listener(2, "second"), 0);
    d.Register("GO", r.Listener(3, "third"), 0);
    int handled = 0;
    // The last argument makes the event cancelable; without it, Cancel() throws, as the next test
    // shows.
    Event e("GO", Event::HandleCallback([&](Event&) { ++handled; }), true);
    d.Dispatch(e);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(e.canceled());
    EXPECT_EQ(handled, 1);
}

TEST(EventDispatcher, CancelOnANonCancelableEventIsAnError) {
    Event e("GO");
    try {
        e.Cancel();
        FAIL();
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_EQ(error.message(), "Event is not cancelable.");
    }
    // The exception must come before any change of state, so a refused Cancel() leaves the event
    // as it was.
    EXPECT_FALSE(e.canceled());
}

// The class name includes its namespace, joined with a dot: DispatchCases::DeckEvent becomes
// "DispatchCases.DeckEvent". Renaming or moving the class therefore changes the name that
// listeners have to register under.
TEST(EventDispatcher, EventsWithoutANameUseTheirClassName) {
    DispatchCases::DeckEvent deck;
    EXPECT_EQ(deck.name(), "DispatchCases.DeckEvent");
    EventDispatcher d;
    Recorder r;
    d.Register("Tavrix.Event", r.Listener(1, "plain"), 0);
    d.Register("DispatchCases.DeckEvent", r.Listener(2, "deck"), 0);
    d.Dispatch(deck);
    EventDispatcherExtensions::Dispatch(d, "");
    // The order follows the two dispatches and not the registrations, which were made the other
    // way round; each event reached just the listener of its own name.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"deck", "plain"}));
}

// An exception from a listener passes through Dispatch to the caller. Later listeners are not
// called and the event is not completed, but the dispatcher has to stay usable.
TEST(EventDispatcher, ListenerErrorSkipsTheRestAndTheNextDispatchWorks) {
    EventDispatcher d;
    Recorder r;
    bool fail = true;
    d.Register("GO", r.Listener(1, "a"), 0);
    d.Register(
        "GO",
        EventListener::Keyed(&r, 2,
                             [&](Event&) {
                                 // Switched off after the first dispatch, so the same registered
                                 // listener can then run normally and record "b".
                                 if (fail)
                                     throw Engine::InvalidOperationException("listener failed");
                                 r.calls.push_back("b");
                             }),
        0);
    d.Register("GO", r.Listener(3, "c"), 0);
    int handled = 0;
    Event first("GO", Event::HandleCallback([&](Event&) { ++handled; }));
    EXPECT_THROW(d.Dispatch(first), Engine::InvalidOperationException);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(handled, 0);
    // The throw came from the second of three listeners, so "a" is recorded, "c" is not, and the
    // event stays unfinished.
    EXPECT_FALSE(first.dispatchFinished());

    fail = false;
    r.calls.clear();
    // A registration after the failed dispatch goes in place, not to a leftover copy.
    d.Register("GO", r.Listener(4, "d"), 0);
    Event second("GO", Event::HandleCallback([&](Event&) { ++handled; }));
    d.Dispatch(second);
    // "d" shares priority 0 and was registered last, so it closes the list; the failed dispatch
    // lost none of the earlier three.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(handled, 1);
}

// Two walks over the same name are active at once while an entry ahead of both has been removed.
// Cleaning up that entry in the inner walk must not shift the position of the outer one.
TEST(EventDispatcher, NestedSameNameDispatchWithUnregisterCallsEachRemainingListenerOnce) {
    EventDispatcher d;
    std::vector<std::string> outer, inner;
    bool nested = false;
    // The listeners capture this pointer by reference, so switching it sends their labels to the
    // list of whichever dispatch is running.
    std::vector<std::string>* log = &outer;
    EventListener b = EventListener::Keyed(&d, 2, [&](Event&) { log->push_back("b"); });
    EventListener c = EventListener::Keyed(&d, 3, [&](Event&) { log->push_back("c"); });
    d.Register("GO",
               EventListener::Keyed(&d, 1,
                                    [&](Event&) {
                                        log->push_back("a");
                                        if (nested) return;
                                        // Set before the nested dispatch, which calls this
                                        // listener again; otherwise it would keep dispatching into
                                        // itself.
                                        nested = true;
                                        d.Unregister("GO", b);  // dead entry ahead of both walks
                                        log = &inner;
                                        EventDispatcherExtensions::Dispatch(
                                            d, "GO");  // reaches the dead entry first
                                        log = &outer;
                                    }),
               0);
    d.Register("GO", b, 0);
    d.Register("GO", c, 0);
    d.Register("GO", EventListener::Keyed(&d, 4, [&](Event&) { log->push_back("d"); }), 0);
    EventDispatcherExtensions::Dispatch(d, "GO");
    EXPECT_EQ(inner, (std::vector<std::string>{"a", "c", "d"}));
    // The outer walk records "a", waits for the nested one to finish, then goes on with "c" and
    // "d". A walk that lost its place would miss "c" or call a listener twice.
    EXPECT_EQ(outer, (std::vector<std::string>{"a", "c", "d"}));

    // Afterwards the list holds exactly the remaining listeners.
    outer.clear();
    EventDispatcherExtensions::Dispatch(d, "GO");
    EXPECT_EQ(outer, (std::vector<std::string>{"a", "c", "d"}));
}

// The inner dispatch starts after the registration and sees the new listener, while the outer one
// keeps to the list it started with.
TEST(EventDispatcher, NestedDispatchAfterARegistrationSeesTheNewListenerInItsPlace) {
    EventDispatcher d;
    std::vector<std::string> calls;
    bool nested = false;
    d.Register("GO",
               EventListener::Keyed(&d, 1,
                                    [&](Event&) {
                                        calls.push_back("a");
                                        if (nested) return;
                                        nested = true;
                                        d.Register(
                                            "GO",
                                            EventListener::Keyed(
                                                &d, 9, [&](Event&) { calls.push_back("early"); }),
                                            -1);
                                        // The brackets mark where the inner dispatch begins and
                                        // ends, so a single list shows which walk made each call.
                                        calls.push_back("[");
                                        EventDispatcherExtensions::Dispatch(d, "GO");
                                        calls.push_back("]");
                                    }),
               0);
    d.Register("GO", EventListener::Keyed(&d, 2, [&](Event&) { calls.push_back("b"); }), 5);
    EventDispatcherExtensions::Dispatch(d, "GO");
    // Priority -1 puts "early" in front, so the inner walk runs early, a, b. The outer walk then
    // continues with "b" alone: it neither goes back for "early" nor repeats "a", although the new
    // entry sits ahead of its position.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "[", "early", "a", "b", "]", "b"}));
}

// A listener can hold back the completion by calling HandleEnter() and release it later with
// HandleExit(), even after Dispatch has returned.
TEST(EventDispatcher, HandlingsAnnouncedByListenersDelayTheCompletion) {
    EventDispatcher d;
    std::shared_ptr<Event> kept;
    d.Register("GO",
               EventListener::Keyed(&d, 1,
                                    [&](Event& e) {
                                        e.HandleEnter();
                                        // Keeps the event alive past the dispatch.
                                        // shared_from_this() needs an event already owned by a
                                        // shared_ptr, which is why this test uses make_shared and
                                        // not a local Event.
                                        kept = e.shared_from_this();
                                    }),
               0);
    int handled = 0;
    auto e = std::make_shared<Event>("GO", Event::HandleCallback([&](Event&) { ++handled; }));
    d.Dispatch(e);
    // The walk is over, but one announced handling is still open, so the callback has to wait for
    // the HandleExit() below.
    EXPECT_EQ(handled, 0);
    kept->HandleExit();
    EXPECT_EQ(handled, 1);
    kept->HandleExit();  // unbalanced: negative, no completion
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(kept->handleCounter(), -1);
}

// Per name, how many times its own listener ran; each listener knows its name.
struct NameCounts {
    std::map<std::string, int> calls;
    // The name is captured by value, so the callback can check that the event it receives carries
    // the name it was registered for, and then counts the call under that name.
    EventListener For(const std::string& name, std::uintptr_t key) {
        return EventListener::Keyed(this, key, [this, name](Event& e) {
            EXPECT_EQ(e.name(), name);
            ++calls[name];
        });
    }
};

// Fills the dispatcher with 300 names and drops every third, so that lookups have to work around
// the removed ones.
TEST(EventDispatcher, ManyNamesComingAndGoingEachReachOnlyTheirOwnListeners) {
    EventDispatcher d;
    NameCounts counts;
    const auto name = [](int i) { return "EVENT_" + std::to_string(i); };
    constexpr int kNames = 300;
    // `i` serves as the key as well, so every listener has its own identity although all share the
    // receiver `counts`.
    for (int i = 0; i < kNames; ++i) d.Register(name(i), counts.For(name(i), i), 0);
    // Dropping names out of the middle of the table must not hide the rest.
    for (int i = 0; i < kNames; i += 3) d.Unregister(name(i), counts.For(name(i), i));
    // Dropped names are dispatched too and must reach nobody. Of the 300, those with i = 0, 3, ...
    // 297 are gone, which leaves 200 names with one call each.
    for (int i = 0; i < kNames; ++i) EventDispatcherExtensions::Dispatch(d, name(i));
    // For a name whose listener did not run, the map's operator[] creates an entry of 0, which is
    // the expected count.
    for (int i = 0; i < kNames; ++i)
        EXPECT_EQ(counts.calls[name(i)], i % 3 == 0 ? 0 : 1) << name(i);

    // A dropped name comes back like a new one.
    d.Register(name(0), counts.For(name(0), 0), 0);
    EventDispatcherExtensions::Dispatch(d, name(0));
    // "EVENT_0" had 0 calls before, so the 1 comes from the dispatch after it was registered
    // again.
    EXPECT_EQ(counts.calls[name(0)], 1);
}

// Adding other names must not disturb a walk in progress, even if the table that holds the names
// has to grow meanwhile.
TEST(EventDispatcher, NamesRegisteredDuringADispatchLeaveTheRunningWalkIntact) {
    EventDispatcher d;
    NameCounts counts;
    std::vector<std::string> order;
    d.Register("GO",
               EventListener::Keyed(&d, 1,
                                    [&](Event&) {
                                        order.push_back("a");
                                        // Two hundred new names are meant to force growth while
                                        // "GO" is being walked. A walk that relied on storage
                                        // moved by that growth would lose "b" and "c".
                                        for (int i = 0; i < 200; ++i) {
                                            const std::string added = "ADDED_" + std::to_string(i);
                                            d.Register(added, counts.For(added, i), 0);
                                        }
                                    }),
               0);
    d.Register("GO", EventListener::Keyed(&d, 2, [&](Event&) { order.push_back("b"); }), 1);
    d.Register("GO", EventListener::Keyed(&d, 3, [&](Event&) { order.push_back("c"); }), 2);
    bool handled = false;
    Event e("GO", Event::HandleCallback([&](Event&) { handled = true; }));
    d.Dispatch(e);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(handled);
    // The first and the last added name are tried, to show that names registered from inside a
    // listener work afterwards.
    EventDispatcherExtensions::Dispatch(d, "ADDED_0");
    EventDispatcherExtensions::Dispatch(d, "ADDED_199");
    EXPECT_EQ(counts.calls["ADDED_0"], 1);
    EXPECT_EQ(counts.calls["ADDED_199"], 1);
}

// Bad arguments are reported by exception, with the parameter named, while unregistering under an
// unknown name is quietly accepted.
TEST(EventDispatcher, ArgumentErrors) {
    EventDispatcher d;
    // A default-constructed listener has no callback and counts as null.
    EventListener none;
    auto listener = EventListener::Keyed(&d, 1, [](Event&) {});
    try {
        d.Register("", listener, 0);
        FAIL();
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.message(), "null or empty");
        EXPECT_EQ(e.paramName(), "name");
    }
    try {
        d.Unregister("GO", none);
        FAIL();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "listener");
    }
    // An empty event pointer raises a different type from the argument errors above, so a caller
    // that catches ArgumentException for those would not see it here.
    EXPECT_THROW(d.Dispatch(std::shared_ptr<Event>()), Engine::NullReferenceException);
    d.Unregister("NOBODY", listener);  // ignored
}

}  // namespace

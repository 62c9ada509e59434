/*
 * Drives a state machine, its transitions, its keyed cache and its lookup of constructors by type
 * name, mostly by comparing logs, so the order of steps is tested along with their effects.
 * Recording states and event handlers append lines to one shared log, and a test usually enters
 * the machine, drains the log, acts and then compares what was added. Transitions can also call
 * operations of their target state by name, which works through the type registrations placed
 * between the test helpers and the tests. Several tests stop a step halfway, by an exception or a
 * nested transition, and pin down which state is current and which parts are active afterwards.
 */
#include "framework/services/state/state_machine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "framework/services/events/typed_events.h"
#include "tests/support/log_capture.h"

namespace {

using Lines = std::vector<std::string>;
using Tavrix::State;
using Tavrix::StateMachine;
using Tavrix::Transition;

// A state that writes every hook call into a shared log.
class RecState : public State {
  public:
    RecState(StateMachine* machine, std::string stateName, Lines* log)
        : State(machine, std::move(stateName)), log_(log) {}
    using State::IsActive;

    // Both callbacks start empty and are tested before use, since calling an empty std::function
    // throws std::bad_function_call. This one runs after the base OnUpdate, and the machine may
    // already be in another state when it returns.
    std::function<void()> whenUpdated;
    // Runs before the base OnExit, so an exception thrown here leaves the base hook uncalled.
    std::function<void()> whenExiting;

    // Logs the active flag so that a test can tell whether the call came before or after the state
    // was entered.
    void Prepare() { Write("Prepare active=" + std::string(IsActive() ? "1" : "0")); }
    void Take(int count, std::string text) { Write("Take " + std::to_string(count) + " " + text); }
    void Other() { Write("Other"); }

  protected:
    // Each hook override writes its line before it calls the base hook, so lines caused by the
    // base or by a callback come after it.
    void OnCheckIntegrity() override { Write("Check"); }
    void OnFirstEnter() override { Write("OnFirstEnter"); }
    void OnEnter() override {
        Write("OnEnter");
        State::OnEnter();
    }
    void OnExit() override {
        Write("OnExit");
        if (whenExiting) whenExiting();
        State::OnExit();
    }
    void OnUpdate() override {
        Write("OnUpdate");
        State::OnUpdate();
        if (whenUpdated) whenUpdated();
    }

  private:
    // The name prefix keeps states apart in a shared log: state B writing "OnEnter" gives
    // "B.OnEnter".
    void Write(const std::string& what) { log_->push_back(name() + "." + what); }
    // Borrowed, not owned. The log has to outlive the state, so tests declare it before the
    // machine that makes the states.
    Lines* log_;
};

// Inherits RecState's operations through its registration.
class DerivedState : public RecState {
  public:
    using RecState::RecState;
    // Leaves the same log line as a direct Prepare call, so a test that calls both by name expects
    // that line twice.
    void Own() { Prepare(); }
};

// Has operations of its own but no registration: nothing is reachable by name.
class UnregisteredState : public RecState {
  public:
    using RecState::RecState;
};

}  // namespace

// Only the names listed here can be called by name. "Twice" is deliberately bound to two methods,
// so a lookup of that name is ambiguous.
ENGINE_REGISTER_TYPE(RecState, Tavrix::State)
    .Operation("Prepare", &RecState::Prepare)
    .Operation("Take", &RecState::Take)
    .Operation("Twice", &RecState::Prepare)
    .Operation("Twice", &RecState::Other);
// Naming RecState as the base is what lets "Prepare" be found on a DerivedState, although only
// "Own" is listed here.
ENGINE_REGISTER_TYPE(DerivedState, RecState).Operation("Own", &DerivedState::Own);

namespace {

// A machine with states A (index 0) and B, and the transitions A->B, A->A, B->A.
struct Flow {
    // Member order matters: members are built from top to bottom and destroyed in reverse. The log
    // comes first because the states take its address, and the machine has to exist before it can
    // make states and transitions.
    Lines log;
    StateMachine machine;
    RecState& a = machine.MakeState<RecState>("A", &log);
    RecState& b = machine.MakeState<RecState>("B", &log);
    // The order of these two lines is visible in the logs: A enters, updates and exits its
    // transitions in the order they were made, A->B before A->A.
    Transition& aToB = a.MakeTransition(&b);
    Transition& aToA = a.MakeTransition(&a);
    Transition& bToA = b.MakeTransition(&a);

    // The handlers capture this, so a Flow must stay at the address where it was built.
    Flow() {
        machine.onEnter += [this] { log.push_back("machine.onEnter"); };
        machine.onExit += [this] { log.push_back("machine.onExit"); };
        // The name is read when the event fires, not when the handler is added, so the logged line
        // shows that the new state is already current by then.
        machine.onStateChanged +=
            [this] { log.push_back("machine.onStateChanged " + machine.CurrentStateName()); };
        Hook(aToB, "A->B");
        Hook(aToA, "A->A");
        Hook(bToA, "B->A");
    }
    // The tag is captured by value because the parameter is gone long before the handlers run.
    void Hook(Transition& t, const std::string& tag) {
        t.onEnter += [this, tag] { log.push_back(tag + ".onEnter"); };
        t.onExit += [this, tag] { log.push_back(tag + ".onExit"); };
        t.onUpdate += [this, tag] { log.push_back(tag + ".onUpdate"); };
        t.onTransition += [this, tag] { log.push_back(tag + ".onTransition"); };
    }
    // Swapping with an empty list hands over the lines and clears the log in one step, so the next
    // comparison sees only what happened since.
    Lines Take() {
        Lines out;
        out.swap(log);
        return out;
    }
};

TEST(StateMachine, EnterEntersTheFirstStateAndChecksIntegrityOnlyOnce) {
    Flow f;
    f.machine.Enter();
    // Both states are checked before the machine's own enter event. A's transitions then enter
    // before A's own hooks, so they are already active when OnFirstEnter and OnEnter run.
    EXPECT_EQ(f.Take(), (Lines{"A.Check", "B.Check", "machine.onEnter", "machine.onStateChanged A",
                               "A->B.onEnter", "A->A.onEnter", "A.OnFirstEnter", "A.OnEnter"}));
    EXPECT_EQ(f.machine.CurrentState(), &f.a);
    EXPECT_TRUE(f.machine.IsActive());

    f.machine.Enter();  // already active
    EXPECT_TRUE(f.Take().empty());

    f.machine.Exit();
    // Exit does not mirror entry: the state's hook comes first, then its transitions, and the
    // machine's event last.
    EXPECT_EQ(f.Take(), (Lines{"A.OnExit", "A->B.onExit", "A->A.onExit", "machine.onExit"}));
    EXPECT_EQ(f.machine.CurrentState(), nullptr);
    EXPECT_EQ(f.machine.CurrentStateName(), "");

    // No second integrity pass, and no second first entry of A.
    f.machine.Enter();
    EXPECT_EQ(f.Take(), (Lines{"machine.onEnter", "machine.onStateChanged A", "A->B.onEnter",
                               "A->A.onEnter", "A.OnEnter"}));
}

TEST(StateMachine, EnterByNameSkipsTheIntegrityPassAndComparesExactly) {
    Flow f;
    // No Check lines are expected here, unlike with Enter() on a fresh machine, and B is entered
    // directly without passing through A.
    f.machine.Enter("B");
    EXPECT_EQ(f.Take(), (Lines{"machine.onEnter", "machine.onStateChanged B", "B->A.onEnter",
                               "B.OnFirstEnter", "B.OnEnter"}));
    f.machine.Exit();
    f.Take();

    try {
        // The state is called "B", so a lookup that ignored case would wrongly succeed here.
        f.machine.Enter("b");
        FAIL() << "no error";
    } catch (const Engine::ArgumentException& e) {
        EXPECT_STREQ(e.kind(), "ArgumentException");
        EXPECT_EQ(e.message(), "Invalid state name.");
    }
    // Without the cast the braced list would mix nullptr_t with const char*, and its element type
    // could not be deduced.
    for (const char* missing : {static_cast<const char*>(nullptr), ""}) {
        try {
            f.machine.Enter(missing);
            FAIL() << "no error";
        } catch (const Engine::ArgumentNullException& e) {
            EXPECT_EQ(e.paramName(), "Missing state name.");
        }
    }
    EXPECT_THROW(f.machine.Enter(std::string()), Engine::ArgumentNullException);
    // The checks come before anything runs.
    EXPECT_TRUE(f.Take().empty());
    EXPECT_FALSE(f.machine.IsActive());
}

TEST(StateMachine, ATransitionPerformedInOnUpdateRunsItsStepsInOrder) {
    Flow f;
    f.machine.onUpdate += [&f] { f.log.push_back("machine.onUpdate"); };
    f.machine.Enter();
    // Perform does its whole work before it returns, so A exits and B enters while A's update is
    // still on the call stack.
    f.a.whenUpdated = [&f] { f.aToB.Perform(); };
    f.Take();

    f.machine.Update();
    EXPECT_EQ(f.Take(), (Lines{"machine.onUpdate", "A.OnUpdate", "A.OnExit", "A->B.onExit",
                               "A->A.onExit", "A->B.onTransition", "machine.onStateChanged B",
                               "B->A.onEnter", "B.OnFirstEnter", "B.OnEnter"}));
    // A's transitions were not updated after the perform, and B's first update waits for the next
    // frame.
    EXPECT_EQ(f.machine.CurrentStateName(), "B");

    f.machine.Update();
    EXPECT_EQ(f.Take(), (Lines{"machine.onUpdate", "B.OnUpdate", "B->A.onUpdate"}));

    // The transition became inactive when A exited: performing it again does nothing.
    f.aToB.Perform();
    EXPECT_TRUE(f.Take().empty());
    EXPECT_EQ(f.machine.CurrentStateName(), "B");
}

TEST(StateMachine, ATransitionPerformedByAnotherTransitionsUpdateEndsThePass) {
    Flow f;
    f.machine.Enter();
    // The transition performs itself from its own update event. The logging handler was added
    // earlier and runs first, which is why "A->B.onUpdate" is logged before the exit lines.
    f.aToB.onUpdate += [&f] { f.aToB.Perform(); };
    f.Take();
    f.machine.Update();
    Lines got = f.Take();
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], "A.OnUpdate");
    EXPECT_EQ(got[1], "A->B.onUpdate");
    // A->A is next in A's list, but A has exited by then, so the rest of the list must be left
    // alone.
    for (const auto& line : got) EXPECT_NE(line, "A->A.onUpdate");
    EXPECT_EQ(f.machine.CurrentStateName(), "B");
}

// A transition to the same state is a full exit and entry: both of A's transitions go through exit
// and enter, and onStateChanged fires although the current state ends up the same. Only
// OnFirstEnter is left out, as A has been entered before.
TEST(StateMachine, ATransitionToItselfReentersWithoutASecondFirstEnter) {
    Flow f;
    f.machine.Enter();
    f.Take();
    f.aToA.Perform();
    EXPECT_EQ(f.Take(),
              (Lines{"A.OnExit", "A->B.onExit", "A->A.onExit", "A->A.onTransition",
                     "machine.onStateChanged A", "A->B.onEnter", "A->A.onEnter", "A.OnEnter"}));
    EXPECT_EQ(f.machine.CurrentState(), &f.a);
}

TEST(StateMachine, EnteringAStateWhileAnotherIsCurrentIsRefused) {
    Flow f;
    f.machine.Enter();
    f.Take();
    try {
        // The refusal comes before any hook or event, so the log stays empty, B stays inactive and
        // A remains current.
        f.b.Enter();
        FAIL() << "no error";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_EQ(e.message(), "Can't enter state 'B'. Other state ('A') is currently active.");
    }
    EXPECT_FALSE(f.b.IsActive());
    EXPECT_EQ(f.machine.CurrentState(), &f.a);
    EXPECT_TRUE(f.Take().empty());
    EXPECT_THROW(f.machine.StateDidEnter(nullptr), Engine::ArgumentNullException);
    EXPECT_THROW(f.machine.StateWillExit(nullptr), Engine::ArgumentNullException);
}

TEST(StateMachine, ToStringAndNames) {
    StateMachine machine;
    EXPECT_EQ(machine.ToString(), "[StateMachine: name='' CurrentStateName='']");
    EXPECT_EQ(machine.CurrentStateName(), "");
    State& idle = machine.MakeState("idle");
    State& unnamed = machine.MakeState();
    machine.name("flow");
    EXPECT_EQ(machine.name(), "flow");
    // The machine picks "idle" because it was made first; the lookups below also show that names
    // are matched by exact case.
    machine.Enter();
    EXPECT_EQ(machine.ToString(), "[StateMachine: name='flow' CurrentStateName='idle']");
    EXPECT_EQ(machine.GetState("idle"), &idle);
    EXPECT_EQ(machine.GetState(""), nullptr);
    EXPECT_EQ(machine.GetState("Idle"), nullptr);
    EXPECT_EQ(unnamed.name(), "");
    EXPECT_EQ(idle.parent(), &machine);
}

// The machine becomes active and raises onEnter before it looks for its first state. The error
// therefore does not undo the entry: the machine stays active with no current state.
TEST(StateMachine, EnteringAMachineWithoutStatesIsOutOfRangeAfterOnEnter) {
    StateMachine machine;
    int entered = 0;
    machine.onEnter += [&] { ++entered; };
    EXPECT_THROW(machine.Enter(), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(machine.IsActive());
    EXPECT_EQ(machine.CurrentState(), nullptr);
}

// Get leaves the key in place and Pop removes it. GetStruct and PopStruct give the default for an
// absent key, here 0, so a stored 0 and a missing key look the same to the caller.
TEST(StateMachineCache, PopsTakeTheKeyAndReadsOfTheWrongKindLeaveIt) {
    StateMachine machine;
    machine.StoreValue("n", 5);
    EXPECT_EQ(machine.PopStruct<int>("n"), 5);
    EXPECT_EQ(machine.PopStruct<int>("n"), 0);

    machine.StoreValue("n", 5);
    // The object form reports a wrong kind as "none" instead of throwing, and the stored 5
    // survives the attempt.
    EXPECT_EQ(machine.GetObject<std::string>("n"), std::nullopt);
    EXPECT_EQ(machine.GetStruct<int>("n"), 5);  // still there
    EXPECT_EQ(machine.PopObject<std::string>("n"), std::nullopt);
    EXPECT_EQ(machine.GetStruct<int>("n"), 0);  // a pop takes the key even when the kind differs

    machine.StoreValue("s", "text");
    machine.StoreValue("s", "replaced");
    EXPECT_EQ(machine.GetObject<std::string>("s"), "replaced");
    machine.CleanValue("s");
    // Cleaning a key that was not stored is allowed and does nothing.
    machine.CleanValue("absent");
    EXPECT_EQ(machine.GetObject<std::string>("s"), std::nullopt);
}

// GetStruct converts nothing: the stored kind has to match the requested one, or it throws. Only
// an absent key gives the default, while a stored null read as a number is an error of its own.
TEST(StateMachineCache, StructReadsUnboxExactly) {
    enum class Level : std::int32_t { First = 1, Second = 2 };
    StateMachine machine;
    machine.StoreValue("int", 7);
    machine.StoreValue("long", std::int64_t{7});
    machine.StoreValue("null", Engine::Value());
    machine.StoreValue("text", "t");

    // An enum can be read from a stored int because its underlying type is int32. The value 7
    // matches no enumerator, yet it comes back unchanged.
    EXPECT_EQ(machine.GetStruct<Level>("int"), Level{7});
    EXPECT_EQ(machine.GetStruct<std::int64_t>("long"), 7);
    // The 7 would fit in 64 bits, but it was stored as an int, so it is not widened.
    EXPECT_THROW(machine.GetStruct<std::int64_t>("int"), Engine::InvalidCastException);
    EXPECT_THROW(machine.GetStruct<double>("int"), Engine::InvalidCastException);
    EXPECT_THROW(machine.GetStruct<int>("null"), Engine::NullReferenceException);
    EXPECT_THROW(machine.GetStruct<int>("text"), Engine::InvalidCastException);
    EXPECT_EQ(machine.GetStruct<bool>("absent"), false);

    // Reference kinds: null gives none, another kind is an invalid cast.
    EXPECT_EQ(machine.GetStruct<std::string>("null"), std::nullopt);
    EXPECT_EQ(machine.GetStruct<std::string>("text"), "t");
    EXPECT_THROW(machine.GetStruct<std::string>("int"), Engine::InvalidCastException);

    // The key goes before the conversion, also when it fails.
    EXPECT_THROW(machine.PopStruct<int>("text"), Engine::InvalidCastException);
    EXPECT_EQ(machine.GetObject<std::string>("text"), std::nullopt);
}

struct RoundData : Engine::SystemObject {
    int deck = 0;
};
struct OtherData : Engine::SystemObject {};

TEST(StateMachineCache, ObjectsComeBackAsTheirClass) {
    StateMachine machine;
    auto data = std::make_shared<RoundData>();
    data->deck = 12;
    machine.StoreValue("GameplayStateData", data);
    EXPECT_EQ(machine.GetObject<OtherData>("GameplayStateData"), nullptr);
    EXPECT_THROW(machine.GetStruct<OtherData>("GameplayStateData"), Engine::InvalidCastException);
    auto back = machine.PopObject<RoundData>("GameplayStateData");
    ASSERT_NE(back, nullptr);
    // The same object comes back, not a copy, so changes made through either pointer are seen by
    // both.
    EXPECT_EQ(back.get(), data.get());
    EXPECT_EQ(machine.GetObject<RoundData>("GameplayStateData"), nullptr);

    // Keys need not be text; an integer works too. A list is found as ValueList only, and asking
    // for a ValueMap gives null.
    machine.StoreValue(3, Engine::Value::NewList({1, 2}));
    ASSERT_NE(machine.GetObject<Engine::ValueList>(3), nullptr);
    EXPECT_EQ(machine.GetObject<Engine::ValueList>(3)->size(), 2u);
    EXPECT_EQ(machine.GetObject<Engine::ValueMap>(3), nullptr);
}

// The cache lasts for one run of the machine. The 4 stored before Exit is gone after the next
// Enter, so the pop gives the default 0.
TEST(StateMachineCache, ExitClearsTheCache) {
    Flow f;
    f.machine.Enter();
    f.machine.StoreValue("LEVEL_INDEX", 4);
    f.machine.Exit();
    f.machine.Enter();
    EXPECT_EQ(f.machine.PopStruct<int>("LEVEL_INDEX"), 0);
}

TEST(Transition, PerformCallsNamedOperationsOfTheTargetBeforeItEnters) {
    Flow f;
    f.machine.Enter();
    f.Take();
    // The operation runs between onTransition and onStateChanged, when A has exited and B is not
    // yet active, hence "active=0". A name that B does not have is skipped without an error.
    f.aToB.Perform({"Prepare", "", "NoSuchOperation"});
    EXPECT_EQ(f.Take(), (Lines{"A.OnExit", "A->B.onExit", "A->A.onExit", "A->B.onTransition",
                               "B.Prepare active=0", "machine.onStateChanged B", "B->A.onEnter",
                               "B.OnFirstEnter", "B.OnEnter"}));
}

TEST(Transition, PerformWithParametersPassesTheArguments) {
    Flow f;
    f.machine.Enter();
    f.Take();
    using Entry = Transition::NameAndParameters;
    f.aToB.PerformWithParameters(
        {Entry("Take", {3, "cards"}), Entry("", {1}), Entry("Missing", {}), Entry("Prepare", {})});
    Lines got = f.Take();
    // Stops the test before the indexing below could run past the end. Entries 0 to 2 are the exit
    // lines of A and its two transitions, so the transition's own line is at index 3.
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(got[3], "A->B.onTransition");
    EXPECT_EQ(got[4], "B.Take 3 cards");
    EXPECT_EQ(got[5], "B.Prepare active=0");
    EXPECT_EQ(f.machine.CurrentStateName(), "B");
}

TEST(Transition, FaultsInNamedCallsLeaveTheMachineWithoutACurrentState) {
    using Entry = Transition::NameAndParameters;
    // Each case gets a fresh machine. The check receives the call as a closure because
    // EXPECT_THROW needs the exception type at compile time, so each case has to write its own.
    auto run = [](const char* what, auto perform, auto check) {
        SCOPED_TRACE(what);
        Flow f;
        f.machine.Enter();
        check([&] { perform(f.aToB); });
        // A has already exited and B has not been entered when the named call fails. Nothing is
        // rolled back, so the machine is active without a current state.
        EXPECT_EQ(f.machine.CurrentState(), nullptr);
        EXPECT_TRUE(f.machine.IsActive());
    };
    run(
        "overloaded name", [](Transition& t) { t.Perform({"Twice"}); },
        [](auto call) { EXPECT_THROW(call(), Engine::AmbiguousMatchException); });
    // Take has two parameters, and the plain Perform passes no arguments.
    run(
        "missing arguments", [](Transition& t) { t.Perform({"Take"}); },
        [](auto call) { EXPECT_THROW(call(), Engine::TargetParameterCountException); });
    run(
        "wrong argument kind",
        [](Transition& t) {
            // The count of arguments is right, but "x" is text where Take expects an int.
            t.PerformWithParameters({Entry("Take", {"x", "y"})});
        },
        [](auto call) { EXPECT_THROW(call(), Engine::ArgumentException); });
}

TEST(Transition, OperationsAreFoundOnlyThroughTheTargetsRegisteredTable) {
    Lines log;
    StateMachine machine;
    auto& a = machine.MakeState<RecState>("A", &log);
    auto& derived = machine.MakeState<DerivedState>("D", &log);
    auto& unregistered = machine.MakeState<UnregisteredState>("U", &log);
    auto& toDerived = a.MakeTransition(&derived);
    auto& back = derived.MakeTransition(&a);
    auto& toUnregistered = a.MakeTransition(&unregistered);
    machine.Enter();

    log.clear();
    toDerived.Perform({"Own", "Prepare"});  // its own, then one inherited from RecState
    EXPECT_EQ(log, (Lines{"A.OnExit", "D.Prepare active=0", "D.Prepare active=0", "D.OnFirstEnter",
                          "D.OnEnter"}));

    // The next transition starts at A and does something only while A is active, so the machine
    // has to go back first.
    back.Perform();
    log.clear();
    // The class inherits Prepare in C++, but it has no registration of its own, so the name is not
    // found. The call is skipped and the transition still completes.
    toUnregistered.Perform({"Prepare"});
    for (const auto& line : log) EXPECT_EQ(line.find("Prepare"), std::string::npos) << line;
    EXPECT_EQ(machine.CurrentState(), &unregistered);
}

TEST(Transition, ConstructionAndAddChecks) {
    StateMachine machine;
    State& a = machine.MakeState("A");
    struct Row {
        State* from;
        State* to;
        const char* param;
    };
    // The row with two nulls expects "_from", which fixes the order of the checks: the source is
    // checked before the target.
    for (Row row :
         {Row{nullptr, &a, "_from"}, Row{nullptr, nullptr, "_from"}, Row{&a, nullptr, "_to"}}) {
        try {
            Transition t(row.from, row.to);
            FAIL() << "no error";
        } catch (const Engine::ArgumentNullException& e) {
            EXPECT_EQ(e.paramName(), row.param);
        }
    }
    // None of the failed constructions may leave an entry in A's list, not even the one that had a
    // valid source.
    EXPECT_TRUE(a.transitions().empty());

    try {
        a.Add(nullptr);
        FAIL() << "no error";
    } catch (const Tavrix::MissingTransitionException& e) {
        EXPECT_EQ(e.message(), "Missing transition 'transition is null in State.Add name=A'.");
        EXPECT_EQ(e.transitionName(), "transition is null in State.Add name=A");
    }
}

TEST(StateMachine, ASecondStateOfTheSameNameIsADuplicateKey) {
    Lines log;
    StateMachine machine;
    auto& first = machine.MakeState<RecState>("A", &log);
    EXPECT_THROW(machine.MakeState<RecState>("A", &log), Engine::ArgumentException);
    // The refused state no longer exists, so the machine keeps only the first.
    machine.Enter();
    EXPECT_EQ(machine.CurrentState(), &first);
    EXPECT_EQ(machine.GetState("A"), &first);
    EXPECT_EQ(log, (Lines{"A.Check", "A.OnFirstEnter", "A.OnEnter"}));
}

TEST(Transition, EventNamedTransitionsPerformOnDispatchWhileActive) {
    Lines log;
    StateMachine machine;
    auto& a = machine.MakeState<RecState>("A", &log);
    auto& b = machine.MakeState<RecState>("B", &log);
    auto& c = machine.MakeState<RecState>("C", &log);
    auto& aToB = a.MakeTransition(&b, "sm.go");
    auto& aToC = a.MakeTransition(&c, "sm.go");
    auto& bToA = b.MakeTransition(&a, "sm.go");
    EXPECT_EQ(aToB.performEventName(), "sm.go");

    Tavrix::Evt<>::Dispatch("sm.go");  // inactive: nothing
    EXPECT_TRUE(log.empty());

    machine.Enter();
    // A->B was made first, so it hears the event first. Performing it exits A, which stops A->C,
    // and B->A starts listening only during this dispatch. If it were called in the same pass, the
    // machine would bounce straight back to A.
    Tavrix::Evt<>::Dispatch("sm.go");
    // The first listener performs; A's other transition has exited and B's was not yet listening.
    EXPECT_EQ(machine.CurrentState(), &b);
    EXPECT_FALSE(aToC.IsActive());
    EXPECT_TRUE(bToA.IsActive());

    Tavrix::Evt<>::Dispatch("sm.go");
    EXPECT_EQ(machine.CurrentState(), &a);

    // Exiting A ends the listening of its transitions, so the dispatch that follows changes
    // nothing.
    machine.Exit();
    Tavrix::Evt<>::Dispatch("sm.go");
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_FALSE(aToB.IsActive());
}

TEST(Transition, DestroyingAnActiveEventTransitionStopsItsListener) {
    Lines log;
    StateMachine machine;
    auto& a = machine.MakeState<RecState>("A", &log);
    auto& b = machine.MakeState<RecState>("B", &log);
    {
        // This transition belongs to the block, not to the machine. Its constructor adds it to A's
        // list and its destructor takes it out again, even while it is active.
        Transition temporary(&a, &b, "sm.gone");
        machine.Enter();
        EXPECT_TRUE(temporary.IsActive());
    }
    EXPECT_TRUE(a.transitions().empty());
    // A listener left behind would now call into a destroyed object.
    Tavrix::Evt<>::Dispatch("sm.gone");
    EXPECT_EQ(machine.CurrentState(), &a);
}

TEST(State, ATransitionThatPerformsWhileBeingEnteredEndsTheEntry) {
    class Eager : public Transition {
      public:
        using Transition::Transition;

      protected:
        // Performs while A is still entering its transitions, so the whole move to B runs nested
        // inside A's entry.
        void OnEnter() override { Perform(); }
    };
    Lines log;
    StateMachine machine;
    auto& a = machine.MakeState<RecState>("A", &log);
    auto& b = machine.MakeState<RecState>("B", &log);
    a.MakeTransition<Eager>(&b);
    machine.Enter();
    // A left before its entry finished: its entry hooks do not run after its exit.
    EXPECT_EQ(log, (Lines{"A.Check", "B.Check", "A.OnExit", "B.OnFirstEnter", "B.OnEnter"}));
    EXPECT_EQ(machine.CurrentState(), &b);
}

// A is marked inactive before its OnExit runs, but the machine lets go of it only afterwards. The
// exception falls in between, so A stays current although inactive, and B is not entered.
TEST(State, AnErrorInOnExitLeavesTheStateInactiveButCurrent) {
    Flow f;
    f.machine.Enter();
    f.a.whenExiting = [] { throw Engine::InvalidOperationException("exit failed"); };
    EXPECT_THROW(f.aToB.Perform(), Engine::InvalidOperationException);
    EXPECT_FALSE(f.a.IsActive());
    EXPECT_EQ(f.machine.CurrentState(), &f.a);
}

}  // namespace

// ---- constructors by name

namespace SupremeCases {
struct Widest : Engine::SystemObject {
    Widest() = default;
    Widest(int, std::string) {}
    Widest(std::string, int) {}
    explicit Widest(int) {}
};
struct OnlyDefault : Engine::SystemObject {};
// C++ gives this class a default constructor, but the lookup sees only registered ones, and none
// is registered.
struct NoConstructors : Engine::SystemObject {};
}  // namespace SupremeCases

// Two constructors share the largest parameter count, so their order here decides: the int and
// string one comes first and is the one the test expects.
ENGINE_REGISTER_TYPE(SupremeCases::Widest, Engine::SystemObject)
    .Constructor<>()
    .Constructor<int>()
    .Constructor<int, std::string>()
    .Constructor<std::string, int>();
ENGINE_REGISTER_TYPE(SupremeCases::OnlyDefault, Engine::SystemObject).Constructor<>();
ENGINE_REGISTER_TYPE(SupremeCases::NoConstructors, Engine::SystemObject);

namespace {

TEST(StateMachine, GetSupremeConstructorPicksTheFirstWidestConstructor) {
    TestSupport::LogCapture capture;
    const std::vector<const Engine::Type*>* params = nullptr;

    // The type is looked up by its name with a dot, not with the C++ "::".
    const Engine::Constructor* widest =
        StateMachine::GetSupremeConstructor("SupremeCases.Widest", params);
    ASSERT_NE(widest, nullptr);
    ASSERT_NE(params, nullptr);
    ASSERT_EQ(params->size(), 2u);
    EXPECT_EQ((*params)[0], &Engine::TypeOf<int>());
    EXPECT_EQ((*params)[1], &Engine::TypeOf<std::string>());

    // A type whose only constructor takes no parameters gives null. The list pointer still refers
    // to the previous result at this point, so the call has to reset it.
    EXPECT_EQ(StateMachine::GetSupremeConstructor("SupremeCases.OnlyDefault", params), nullptr);
    EXPECT_EQ(params, nullptr);
    EXPECT_EQ(StateMachine::GetSupremeConstructor("", params), nullptr);
    EXPECT_EQ(StateMachine::GetSupremeConstructor("SupremeCases.Nowhere", params), nullptr);
    // An unknown type is not logged. This check must stay ahead of the next lookup, which does log
    // an error because the type exists without constructors.
    EXPECT_EQ(capture.Messages().size(), 0u);

    EXPECT_EQ(StateMachine::GetSupremeConstructor("SupremeCases.NoConstructors", params), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error,
                                 "No constructors found in SupremeCases.NoConstructors"));
}

}  // namespace

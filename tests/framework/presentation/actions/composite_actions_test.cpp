/*
 * Runs the composite actions frame by frame and checks in which pass their children are stepped,
 * finished, aborted and handed back. A test builds an action through its pooled Get, calls Start,
 * then advances the clock with Frame or Frames, whose argument is the frame time in seconds. Probe
 * children record the progress they are given in rates, and CallPasses records when a Call fires.
 * Pass counts follow from summing the frame times, so changing a frame length means working out
 * the expected numbers again.
 */
#include "framework/presentation/actions/composite_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/application.h"
#include "tests/framework/presentation/actions/action_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using ActionTests::ActionFixture;
using ActionTests::Probe;
using Engine::LogType;
using namespace Tavrix;

using Sequences = ActionFixture;

// The pass in which each call runs, counting passes from 1.
struct CallPasses {
    std::vector<int> passes;
    // The test's own loop sets this before each frame; nothing here advances it.
    int pass = 0;
    // The returned call holds a pointer to this object, so the object must stay in place and
    // outlive any sequence that may still run the call.
    std::shared_ptr<Call> Step() {
        return Call::Get([this] { passes.push_back(pass); });
    }
};

// Frames of 0.4 s give totals of 0.4, 0.8 and 1.2, so the 1 s delay ends in pass 3 and the call
// runs in that same pass. The fourth pass shows that the call does not run again.
TEST_F(Sequences, ADelayThenACallRunsTheCallInThePassTheDelayEnds) {
    CallPasses calls;
    std::shared_ptr<Sequence> s = Sequence::Get({DelayTime::Get(1.f), calls.Step()});
    s->Start();
    EXPECT_FLOAT_EQ(s->duration(), 1.f);
    for (calls.pass = 1; calls.pass <= 4; ++calls.pass) {
        Frame(0.4f);
        if (calls.pass == 3) {
            EXPECT_FALSE(s->active()) << "removed in the pass of its call";
        }
    }
    EXPECT_EQ(calls.passes, (std::vector<int>{3}));
}

// The first call has no delay before it and runs in pass 1. At 0.25 s the totals hit 1, 2 and 3
// exactly in passes 4, 8 and 12. At 1.5 s pass 1 covers second 1, and pass 2 reaches 3.0, so it
// covers seconds 2 and 3 together.
TEST_F(Sequences, TheCountdownCallsWhenTheTotalFirstReachesEachSecond) {
    struct Case {
        float frame;
        std::vector<int> passes;
    };
    // 0.4 s frames: totals 0.4, 0.8, 1.2 | 1.6, 2.0 | 2.4, 2.8, 3.2; the
    // surplus of each delay goes on to the next.
    for (const Case& c :
         {Case{0.4f, {1, 3, 5, 8}}, Case{0.25f, {1, 4, 8, 12}}, Case{1.5f, {1, 1, 2, 2}}}) {
        SCOPED_TRACE(c.frame);
        CallPasses calls;
        std::shared_ptr<Sequence> s =
            Sequence::Get({calls.Step(), DelayTime::Get(1.f), calls.Step(), DelayTime::Get(1.f),
                           calls.Step(), DelayTime::Get(1.f), calls.Step()});
        s->Start();
        // Fourteen passes outlast the slowest case, which needs twelve, so a surplus call would
        // show up too.
        for (calls.pass = 1; calls.pass <= 14; ++calls.pass) Frame(c.frame);
        EXPECT_EQ(calls.passes, c.passes);
        EXPECT_FALSE(s->active());
    }
}

TEST_F(Sequences, ACallbackAbortingItsSequenceStopsItAtOnce) {
    std::shared_ptr<Sequence> s;
    int later = 0;
    std::shared_ptr<Probe> after = Probe::Get(1.f);
    // The lambda captures s by reference because s is still empty while the list is being built;
    // it is read when the call runs. Capturing by value would copy the null pointer.
    s = Sequence::Get({Call::Get([&] { s->Abort(0); }), Call::Get([&] { ++later; }), after});
    s->Start();
    Frame();
    EXPECT_TRUE(s->aborted());
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(after->active());
    EXPECT_TRUE(after->rates.empty());
}

// One capture spans both rounds, so a count of 1 means that the debug round reported and the other
// stayed silent. The return values are the same in both.
TEST_F(Sequences, EmptyOrBrokenSequencesReportInADevelopmentBuildOnly) {
    TestSupport::LogCapture logs;
    const bool wasDebug = Engine::Application::IsDebugBuild();
    for (bool debug : {true, false}) {
        Engine::Application::SetDebugBuild(debug);
        std::shared_ptr<Sequence> empty = Sequence::Get();
        empty->Start();
        EXPECT_TRUE(empty->isDone());
        Frame();
        EXPECT_FALSE(empty->active());

        std::shared_ptr<Sequence> neverEntered = Sequence::Get({DelayTime::Get(1.f)});
        // Stepping without Start leaves the index at -1, which is the state the second message
        // reports.
        neverEntered->Step(0.1f);
        EXPECT_EQ(neverEntered->currentIndex(), -1);
    }
    Engine::Application::SetDebugBuild(wasDebug);
    EXPECT_EQ(logs.Count(LogType::Error, "Sequence is empty. This action has not any sense."), 1u);
    EXPECT_EQ(logs.Count(LogType::Error,
                         "Sequence has invalid current action index or actions list are null."),
              1u);
}

TEST_F(Sequences, BuildingAndHandingBackTheChildren) {
    auto list = std::make_shared<FiniteTimeActionList>();
    list->push_back(DelayTime::Get(0.5f));
    std::shared_ptr<Sequence> s = Sequence::Get(list);
    EXPECT_EQ(s->actions(), list) << "the list object is adopted, not copied";
    // A null passed to AddAction is skipped without an error, so the amount is 2 and the duration
    // 0.5 + 0.25 = 0.75.
    s->AddAction(nullptr).AddAction(DelayTime::Get(0.25f));
    EXPECT_EQ(s->amount(), 2);
    EXPECT_FLOAT_EQ(s->duration(), 0.75f);
    std::shared_ptr<DelayTime> replacement = DelayTime::Get(5.f);
    s->ReplaceActionAtIndex(1, replacement);
    // Replacing a child leaves the stored duration alone: the 0.25 s delay gives way to one of 5 s
    // and the total still reads 0.75.
    EXPECT_FLOAT_EQ(s->duration(), 0.75f);

    // A separate handle, because the sequence gives up its list when it goes back to the pool and
    // the child is still checked after that.
    std::shared_ptr<FiniteTimeAction> first = (*list)[0];
    s->Start();
    Frames(3, 0.25f);  // the first child ends; the replacement runs
    EXPECT_FALSE(first->active());
    s->Abort(0);
    // The abort does not hand anything back by itself here; the frames after it give the manager
    // time to return the sequence together with its children.
    Frames(2);
    EXPECT_TRUE(s->unused());
    EXPECT_TRUE(first->unused());
    EXPECT_TRUE(replacement->unused());
    EXPECT_EQ(s->actions(), nullptr);

    // Unlike AddAction, building from a braced list rejects a null entry by throwing.
    EXPECT_THROW(Sequence::Get({DelayTime::Get(1.f), nullptr}), Engine::ArgumentNullException);
    EXPECT_THROW(Simultaneity::Get({nullptr}), Engine::ArgumentNullException);
}

using Composites = ActionFixture;

TEST_F(Composites, SimultaneityLastsItsLongestChildAndKeepsShorterOnesEntered) {
    std::shared_ptr<Probe> shortOne = Probe::Get(1.f), longOne = Probe::Get(2.f);
    std::shared_ptr<Simultaneity> both = Simultaneity::Get({shortOne, longOne});
    EXPECT_FLOAT_EQ(both->duration(), 2.f);
    both->Start();
    // After 1.5 s the 1 s child has been done since the second frame, while the 2 s child is at
    // three quarters.
    Frames(3, 0.5f);
    EXPECT_TRUE(shortOne->isDone());
    EXPECT_TRUE(shortOne->active()) << "entered until the composite exits";
    EXPECT_EQ(shortOne->rates.size(), 2u) << "not stepped after it finished";
    EXPECT_TRUE(both->active());
    Frame(0.5f);
    EXPECT_FALSE(both->active());
    EXPECT_FALSE(shortOne->active());
    EXPECT_FALSE(longOne->active());
    EXPECT_EQ(longOne->rates.back(), 1.f);
}

TEST_F(Composites, RepeatReachesItsCountWhenTheTotalFirstReachesItsDuration) {
    struct Case {
        float frame;
        int passes;
    };
    for (const Case& c : {Case{0.4f, 8}, Case{0.25f, 12}, Case{1.f, 3}, Case{2.5f, 2}}) {
        SCOPED_TRACE(c.frame);
        std::shared_ptr<Repeat> r = Repeat::Get(DelayTime::Get(1.f), 3);
        EXPECT_FLOAT_EQ(r->duration(), 3.f);
        r->Start();
        // Stops one pass short, so the checks below can prove that the repeat is still running
        // just before its last pass.
        for (int pass = 1; pass < c.passes; ++pass) Frame(c.frame);
        EXPECT_LT(r->count(), 3);
        EXPECT_TRUE(r->active());
        Frame(c.frame);
        EXPECT_EQ(r->count(), 3);
        EXPECT_FALSE(r->active());
    }
}

// A zero-length action uses up no time, so looping until the frame time is spent would never end.
// The number of steps is bounded instead: three passes give six.
TEST_F(Composites, RepeatForeverStepsAZeroLengthActionTwicePerPass) {
    std::shared_ptr<Probe> zero = Probe::Get(0.f);
    std::shared_ptr<RepeatForever> forever = RepeatForever::Get(zero);
    forever->Start();
    Frames(3);
    EXPECT_EQ(zero->rates.size(), 6u);
    EXPECT_TRUE(forever->active());

    std::shared_ptr<Probe> second = Probe::Get(1.f);
    std::shared_ptr<RepeatForever> looping = RepeatForever::Get(second);
    looping->Start();
    // The 2.5 s frame holds two full rounds of 1 s and leaves 0.5 s for the third.
    Frame(2.5f);
    EXPECT_FLOAT_EQ(second->interval(), 0.5f) << "time left goes on to the next round";
}

TEST_F(Composites, RepeatForeverWithoutOrWithAnAbortedInnerAction) {
    TestSupport::LogCapture logs;
    std::shared_ptr<RepeatForever> none = RepeatForever::Get(nullptr);
    // With no inner action the error is logged and the action is inactive as soon as Start
    // returns, before any frame.
    none->Start();
    EXPECT_FALSE(none->active());
    EXPECT_EQ(logs.Count(LogType::Error, "innerAction is null"), 1u);

    int aborts = 0;
    std::shared_ptr<Probe> inner = Probe::Get(1.f);
    std::shared_ptr<RepeatForever> r = RepeatForever::Get(inner);
    r->SetOnAbort([&] { ++aborts; });
    r->Start();
    Frame();
    inner->Abort(0);
    // The wrapper notices the aborted inner action in the next pass, then aborts itself and fires
    // its own callback once.
    Frame();
    EXPECT_FALSE(r->active());
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(logs.Count(LogType::Error, "innerAction was aborted."), 1u);

    RepeatForever::GiveDebug(Probe::Get(0.f));
    EXPECT_EQ(
        logs.Count(LogType::Error, "Inner action has very small duration. Please check this."), 1u);
}

using TimeWrappers = ActionFixture;

TEST_F(TimeWrappers, ReverseTimeDrivesItsInnerActionBackwards) {
    std::shared_ptr<Probe> inner = Probe::Get(2.f);
    std::shared_ptr<ReverseTime> back = ReverseTime::Get(inner);
    back->Start();
    Frame(0.5f);
    // After 0.5 s of 2 s the wrapper is at 0.25, so the inner action receives 1 - 0.25 = 0.75,
    // which is 1.5 s on its clock.
    EXPECT_EQ(inner->rates, (std::vector<float>{0.75f}));
    EXPECT_FLOAT_EQ(inner->interval(), 1.5f);
}

TEST_F(TimeWrappers, SpeedConstKeepsItsDurationSpeedEndsWithTheInnerAction) {
    std::shared_ptr<SpeedConst> fixed = SpeedConst::Get(Probe::Get(2.f), 2.f);
    EXPECT_FLOAT_EQ(fixed->duration(), 1.f);
    fixed->Start();
    Frame(0.5f);
    // From here 0.25 s at speed 4 would already complete the inner action, yet the wrapper keeps
    // the 1 s fixed when it was built.
    fixed->setSpeed(4.f);
    Frame(0.25f);
    EXPECT_TRUE(fixed->active()) << "its own clock decides";
    Frame(0.25f);
    EXPECT_FALSE(fixed->active());

    struct Case {
        float raisedTo;
        int frames;
    };
    // One second of the inner action remains. At speed 2 a 0.25 s frame covers 0.5 s, so two more
    // frames are needed; at speed 6 it covers 1.5 s and one is enough.
    for (const Case& c : {Case{2.f, 4}, Case{6.f, 3}}) {
        std::shared_ptr<Speed> s = Speed::Get(Probe::Get(2.f), 2.f);
        s->Start();
        Frames(2, 0.25f);  // 1 s of the inner action
        s->setSpeed(c.raisedTo);
        int frames = 2;
        // The cap keeps a wrapper that fails to end from hanging the test.
        while (s->active() && frames < 10) {
            Frame(0.25f);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "raised to " << c.raisedTo;
    }
}

// From 10 to 20 in 2 s. At half scale the independent action needs 2 real seconds and the scaled
// one 4. A scale of 0 stops both kinds: they are still stepped, but the value stays at 10.
TEST_F(TimeWrappers, UpdateValueOnScaledOrRealTime) {
    struct Case {
        float timeScale;
        bool independent;
        int realSeconds;  // whole seconds of real time until it ends; 0 = never
    };
    for (const Case& c :
         {Case{0.5f, true, 2}, Case{0.5f, false, 4}, Case{0.f, true, 0}, Case{0.f, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.timeScale << " " << c.independent);
        Engine::Time::setTimeScale(c.timeScale);
        std::vector<float> values;
        std::shared_ptr<UpdateValue> u = UpdateValue::Get(
            10.f, 20.f, 2.f, [&](float v) { values.push_back(v); }, c.independent);
        u->Start();
        EXPECT_TRUE(values.empty()) << "entry delivers no value";
        int seconds = 0;
        while (u->active() && seconds < 6) {
            Frame(1.f);
            ++seconds;
        }
        if (c.realSeconds == 0) {
            EXPECT_TRUE(u->active());
            EXPECT_EQ(values.back(), 10.f);
        } else {
            EXPECT_EQ(seconds, c.realSeconds);
            EXPECT_EQ(values.back(), 20.f);
        }
        // The callback writes to values, which dies with this round, so an action that never ends
        // must be stopped here.
        u->Abort(0);
    }
}

TEST_F(TimeWrappers, ScheduleStepsItsInnerActionWithTheFrameTimeForever) {
    std::shared_ptr<Probe> inner = Probe::Get(0.5f);
    std::shared_ptr<Schedule> s = Schedule::Get(inner);
    s->Start();
    Frames(4, 0.25f);
    EXPECT_TRUE(s->active());
    EXPECT_EQ(inner->rates.size(), 4u) << "stepped after it is done";
    // The inner action was done after two of the four frames, and this direct call still adds a
    // fifth step.
    s->Step(100.f);  // the given time is ignored
    EXPECT_EQ(inner->rates.back(), 1.f);
    EXPECT_EQ(inner->rates.size(), 5u);
}

}  // namespace

/*
 * Drives TweenBase through a probe tween that records each progress value, and checks its state
 * machine: IN, OUT and WAIT parts, reversing, stopping, pausing and completing. Tests configure a
 * tween, start it, advance simulated frames and compare the state, the elapsed time, the recorded
 * values and the callback counts. Parts last 0.5 s unless a test sets other durations, and the
 * curves are linear unless replaced, so the expected progress is elapsed time divided by duration.
 * Many tests use 0.125 s frames, which floats hold exactly, so that a part ends precisely on its
 * fourth frame.
 */
#include "framework/presentation/tweens/tween_base.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/errors.h"
#include "engine/system/time.h"
#include "tests/framework/presentation/tweens/tween_fixture.h"

namespace {

using namespace TweenTests;

using TweenRun = TweenFixture;

TEST_F(TweenRun, SingleInEndsOnTheFrameTheAccumulatedTimeReachesItsDuration) {
    ProbeTween* t = MakeTween();
    int completions = 0;
    // Starts as true so that the later check fails unless the callback ran and saw the tween
    // already stopped.
    bool playingInside = true;
    t->onComplete += [&] {
        ++completions;
        playingInside = t->isPlaying();
    };
    t->StartIn();
    ASSERT_EQ(t->values.size(), 1u) << "the curve's start is applied at once";
    EXPECT_EQ(t->values[0], 0.f);
    EXPECT_TRUE(t->enabled());

    // The tween adds each frame's time in floats, as this loop does.
    float accumulated = 0;
    int frames = 0;
    // The end frame is found by summing the same floats rather than by a fixed count, since
    // rounding may push the sum past 0.5 one frame later than plain arithmetic suggests. That is
    // also why the frame count below has a lower bound and no exact value.
    while (accumulated < 0.5f) {
        ASSERT_EQ(completions, 0) << "completed early, at frame " << frames;
        Frame();
        accumulated += Engine::Time::deltaTime();
        ++frames;
        if (accumulated < 0.5f) {
            EXPECT_LT(t->last(), 1.f);
        }
    }
    EXPECT_GE(frames, 30);
    EXPECT_FLOAT_EQ(t->last(), 1.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(playingInside);
    EXPECT_EQ(t->currentState(), State::STOPPED);
    EXPECT_FALSE(t->enabled());

    // More frames must neither complete the tween again nor apply another value.
    Frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(t->last(), 1.f);
}

// One run of a tween and the parts it should report. The two wait flags choose which part's end
// may be followed by WAIT, and a waitTime of 0 removes the WAIT altogether.
struct PartCase {
    const char* name;
    Type type;
    bool startOut;
    float waitTime;
    bool waitOnInEnd, waitOnOutEnd;
    // For a type that does not complete, this is just the beginning of an endless sequence.
    std::vector<State> parts;  // onPartComplete in order
    bool completes;
};

class TweenParts : public TweenFixture, public ::testing::WithParamInterface<PartCase> {};

TEST_P(TweenParts, RaisePartsInOrderAndCompleteOnlyWhereTheTypeEnds) {
    const PartCase& c = GetParam();
    ProbeTween* t = MakeTween();
    t->type = c.type;
    t->waitTime = c.waitTime;
    t->waitOnInEnd = c.waitOnInEnd;
    t->waitOnOutEnd = c.waitOnOutEnd;
    std::vector<State> parts;
    std::vector<int> partFrames;
    int frame = 0, completedAt = -1, completions = 0;
    t->onPartComplete += [&](State s) {
        parts.push_back(s);
        partFrames.push_back(frame);
    };
    t->onComplete += [&] {
        ++completions;
        // Stores how many parts had been reported when onComplete ran. If the last part were
        // reported after completion, this would be one short, for example 2 instead of 3 for OUT,
        // WAIT, IN.
        completedAt = static_cast<int>(parts.size());
    };
    if (c.startOut)
        t->StartOut();
    else
        t->StartIn();
    // 0.1 s frames: 0.5 s parts end on their 5th frame.
    while (frame < 60 && completions == 0) {
        Frame(0.1f);
        ++frame;
    }
    // A loop reports more parts than are listed: without waits, 60 frames hold about twelve. The
    // surplus is cut off before comparing, and the assertion first makes sure that resize cannot
    // pad a short list with default states.
    ASSERT_GE(parts.size(), c.parts.size());
    parts.resize(c.parts.size());
    EXPECT_EQ(parts, c.parts);
    EXPECT_EQ(completions, c.completes ? 1 : 0);
    if (c.completes) {
        EXPECT_EQ(completedAt, static_cast<int>(c.parts.size())) << "onComplete after the parts";
        EXPECT_FALSE(t->isPlaying());
    } else {
        EXPECT_TRUE(t->isPlaying());
    }
}

// Flags and type work together here. A SINGLE reports nothing even with both flags set, and a
// ping-pong does not wait after its second part: started from OUT with just waitOnInEnd set, it
// reports OUT and IN with no WAIT, because IN is already the end.
INSTANTIATE_TEST_SUITE_P(
    , TweenParts,
    ::testing::Values(
        PartCase{"SingleRaisesNoParts", Type::SINGLE, false, 1.f, true, true, {}, true},
        PartCase{"PingPongFromOutWaitsOnOutEnd",
                 Type::PING_PONG,
                 true,
                 1.f,
                 false,
                 true,
                 {State::OUT, State::WAIT, State::IN},
                 true},
        PartCase{"PingPongFromInWithoutWait",
                 Type::PING_PONG,
                 false,
                 0.f,
                 true,
                 true,
                 {State::IN, State::OUT},
                 true},
        PartCase{"PingPongWaitOnlyAfterIn",
                 Type::PING_PONG,
                 true,
                 1.f,
                 true,
                 false,
                 {State::OUT, State::IN},
                 true},
        PartCase{"LoopWithoutWaitAlternatesForever",
                 Type::LOOP,
                 false,
                 0.f,
                 true,
                 true,
                 {State::IN, State::OUT, State::IN, State::OUT, State::IN, State::OUT},
                 false},
        PartCase{"LoopWaitsAtBothEnds",
                 Type::LOOP,
                 false,
                 0.3f,
                 true,
                 true,
                 {State::IN, State::WAIT, State::OUT, State::WAIT, State::IN, State::WAIT},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenRun, PingPongHoldsForTheWaitTimeBetweenItsParts) {
    ProbeTween* t = MakeTween();
    t->type = Type::PING_PONG;
    t->waitTime = 1.f;
    t->StartOut();
    // 4 * 0.125 = 0.5 s uses up OUT exactly, which leaves the whole second of waiting still to
    // come.
    Frames(4, 0.125f);
    ASSERT_EQ(t->currentState(), State::WAIT);
    const std::size_t applied = t->values.size();
    // 7 * 0.125 = 0.875 s is still short of the wait; the eighth frame brings it to 1.0 and
    // switches to IN.
    Frames(7, 0.125f);
    EXPECT_EQ(t->currentState(), State::WAIT);
    EXPECT_EQ(t->values.size(), applied) << "nothing is applied while waiting";
    Frame(0.125f);
    EXPECT_EQ(t->currentState(), State::IN);
    EXPECT_EQ(t->values.size(), applied) << "the part after a wait begins on the next frame";
    // The first frame of IN counts in full: 0.125 / 0.5 = 0.25.
    Frame(0.125f);
    EXPECT_FLOAT_EQ(t->last(), 0.25f);
}

TEST_F(TweenRun, PartSwitchesWithoutWaitGoThroughTheStartAndDropTheRestOfTheFrame) {
    ProbeTween* t = MakeTween();
    t->type = Type::LOOP;
    t->StartIn();
    EXPECT_EQ(t->inits, 1);
    Frame(0.7f);  // IN ends with 0.2 s to spare
    EXPECT_EQ(t->currentState(), State::OUT);
    // Init runs again for the new part, so whatever a tween prepares there is refreshed at each
    // ordinary switch.
    EXPECT_EQ(t->inits, 2);
    EXPECT_FLOAT_EQ(t->values.back(), 0.f) << "OUT's start applied at once";
    // The spare 0.2 s is not carried over: OUT begins at 0, so a long frame lengthens the overall
    // run.
    EXPECT_FLOAT_EQ(t->elapsed(), 0.f);
}

TEST_F(TweenRun, AnOnCompleteThatRestartsAPingPongGetsAWholeRun) {
    ProbeTween* t = MakeTween();
    t->type = Type::PING_PONG;
    int completions = 0;
    t->onComplete += [&] {
        // Restarts from inside the completion callback, and just once, so that the second
        // completion ends the test run. The tween must have finished its own bookkeeping before it
        // calls out, or it would overwrite the state this start sets.
        if (++completions == 1) t->StartIn();
    };
    t->StartIn();
    // 8 * 0.125 = 1 s covers IN and OUT, so the restart happens on the last of these frames.
    Frames(8, 0.125f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->currentState(), State::IN);
    Frames(4, 0.125f);
    EXPECT_EQ(t->currentState(), State::OUT) << "the restarted run plays its second part";
    Frames(4, 0.125f);
    EXPECT_EQ(completions, 2);
}

struct ReverseCase {
    const char* name;
    float inDuration, outDuration;
    bool fromOut;
    float elapsed;       // into the running part
    float expectedTime;  // into the new part
};

class TweenReverse : public TweenFixture, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(TweenReverse, ContinuesFromTheReachedPoint) {
    const ReverseCase& c = GetParam();
    ProbeTween* t = MakeTween();
    t->inDuration = c.inDuration;
    t->outDuration = c.outDuration;
    if (c.fromOut)
        t->StartOut();
    else
        t->StartIn();
    // One frame carries the run to the point of reversal. The counts are taken after it, so what
    // follows shows the effect of the reversal alone.
    Frame(c.elapsed);
    const int inits = t->inits;
    const std::size_t applied = t->values.size();
    if (c.fromOut)
        t->StartIn(true);
    else
        t->StartOut(true);
    EXPECT_EQ(t->currentState(), c.fromOut ? State::IN : State::OUT);
    EXPECT_NEAR(t->elapsed(), c.expectedTime, 1e-5f);
    EXPECT_EQ(t->inits, inits) << "no Init on a reverse";
    EXPECT_EQ(t->values.size(), applied) << "no immediate update on a reverse";
    EXPECT_TRUE(t->enabled());
    Frame(0.05f);
    const float duration = c.fromOut ? c.inDuration : c.outDuration;
    // Progress is clamped at both ends. With the time at -0.3 in a 0.25 s part, 0.05 s more gives
    // -1, shown as 0; with 0.3 it gives 1.4, shown as 1.
    const float expected = std::max(0.f, (c.expectedTime + 0.05f) / duration);
    EXPECT_NEAR(t->last(), std::min(expected, 1.f), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(, TweenReverse,
                         ::testing::Values(
                             // 0.1 s into a 0.5 s OUT continues 0.4 s into IN.
                             ReverseCase{"OutToInEqual", 0.5f, 0.5f, true, 0.1f, 0.4f},
                             ReverseCase{"InToOutEqual", 0.5f, 0.5f, false, 0.3f, 0.2f},
                             // out * (in - t) / in, not in * (out - t) / out.
                             ReverseCase{"OutToInUnequal", 0.25f, 0.5f, true, 0.1f, 0.3f},
                             ReverseCase{"InToOutUnequal", 0.5f, 1.0f, false, 0.2f, 0.4f},
                             // The time may go negative: the progress holds at 0 longer.
                             ReverseCase{"OutToInNegative", 0.25f, 0.5f, true, 0.4f, -0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenRun, StartingARunningTweenWithoutReverseDoesNothing) {
    struct Case {
        bool startOut, againOut, allowReverse;
    };
    // Two ways to be ignored: asking for the direction already running, even with reversing
    // allowed, and asking for the opposite one without allowing it.
    for (Case c : {Case{false, false, true}, Case{false, true, false}, Case{true, false, false},
                   Case{true, true, true}}) {
        ProbeTween* t = MakeTween();
        c.startOut ? t->StartOut() : t->StartIn();
        Frame(0.1f);
        const State before = t->currentState();
        const std::size_t applied = t->values.size();
        c.againOut ? t->StartOut(c.allowReverse) : t->StartIn(c.allowReverse);
        EXPECT_EQ(t->currentState(), before);
        // The elapsed time is checked as well, because a silent restart would keep the same state
        // but set the time back to 0.
        EXPECT_NEAR(t->elapsed(), 0.1f, 1e-6f);
        EXPECT_EQ(t->values.size(), applied);
    }
}

TEST_F(TweenRun, ForcePercentShowsOnePointOfTheInThenOutRun) {
    ProbeTween* t = MakeTween();
    t->animationOut = Engine::AnimationCurve::Linear(0, 1, 1, 0);  // tell the curves apart
    struct Case {
        float percent, expected;
    };
    // The first half of the range maps to IN and the second to OUT: 0.25 is halfway through IN,
    // and 0.75 is halfway through OUT. Values outside 0..1 are clamped, so 2 shows OUT's end and
    // -1 shows IN's start, both 0 here.
    for (Case c : {Case{0.f, 0.f}, Case{0.25f, 0.5f}, Case{0.5f, 1.f}, Case{0.75f, 0.5f},
                   Case{1.f, 0.f}, Case{2.f, 0.f}, Case{-1.f, 0.f}}) {
        // Takes effect on each pass because ForcePercent left the tween stopped. These starts
        // account for one Init per case, seven in all.
        t->StartIn();
        t->ForcePercent(c.percent);
        EXPECT_NEAR(t->last(), c.expected, 1e-6f) << c.percent;
        EXPECT_EQ(t->currentState(), State::STOPPED);
        EXPECT_TRUE(t->enabled()) << "the enabled flag is left alone";
    }
    EXPECT_EQ(t->inits, 7) << "only the starts ran Init";
}

TEST_F(TweenRun, StopVariants) {
    struct Case {
        const char* name;
        Type type;
        bool setFinish, dispatch;
        State after;
        bool applied1, completes;
    };
    // setFinish applies the running part's end value, and dispatch raises onComplete; neither
    // needs the other. Finishing the IN of a ping-pong or loop without dispatch moves the state on
    // to OUT, while dispatch leaves the tween STOPPED for every type listed.
    for (Case c :
         {Case{"plain", Type::SINGLE, false, false, State::STOPPED, false, false},
          Case{"finishAndDispatch", Type::SINGLE, true, true, State::STOPPED, true, true},
          Case{"dispatchOnly", Type::SINGLE, false, true, State::STOPPED, false, true},
          Case{"pingPongFinish", Type::PING_PONG, true, false, State::OUT, true, false},
          Case{"loopFinish", Type::LOOP, true, false, State::OUT, true, false},
          Case{"loopFinishDispatch", Type::LOOP, true, true, State::STOPPED, true, true}}) {
        ProbeTween* t = MakeTween();
        t->type = c.type;
        int completions = 0;
        t->onComplete += [&] { ++completions; };
        t->StartIn();
        Frame(0.1f);
        // Taken just before the stop, so that a single extra entry can be put down to setFinish.
        const std::size_t applied = t->values.size();
        t->Stop(c.setFinish, c.dispatch);
        EXPECT_EQ(t->currentState(), c.after) << c.name;
        EXPECT_FALSE(t->enabled()) << c.name;
        EXPECT_EQ(t->values.size(), applied + (c.applied1 ? 1 : 0)) << c.name;
        if (c.applied1) {
            EXPECT_EQ(t->last(), 1.f) << c.name;
        }
        EXPECT_EQ(completions, c.completes ? 1 : 0) << c.name;
        // A stop that leaves OUT behind keeps isPlaying, with nothing advancing.
        Frames(10, 0.1f);
        EXPECT_EQ(t->currentState(), c.after) << c.name;
        EXPECT_EQ(t->isPlaying(), c.after != State::STOPPED) << c.name;
        EXPECT_EQ(t->values.size(), applied + (c.applied1 ? 1 : 0)) << c.name;
    }
}

TEST_F(TweenRun, StopOnANeverStartedTweenInitsItFirst) {
    ProbeTween* t = MakeTween();
    t->Stop(true, false);
    EXPECT_EQ(t->inits, 1);
    // The second stop finds the tween already initialized and does not repeat Init.
    t->Stop(true, false);
    EXPECT_EQ(t->inits, 1);
}

TEST_F(TweenRun, FastForwardAndResetApplyTheCurveEndsAndSkipAMissingCurve) {
    ProbeTween* t = MakeTween();
    // The curve ends differ from 0 and 1 and from each other, so a recorded value tells which
    // curve was read and that the curve, not the raw progress, was applied.
    t->animationIn = Engine::AnimationCurve::Linear(0, 0.1f, 1, 0.9f);
    t->animationOut = Engine::AnimationCurve::Linear(0, 0.2f, 1, 0.8f);
    int completions = 0;
    t->onComplete += [&] { ++completions; };

    t->StartIn();
    t->FastForwardIn(false);
    EXPECT_FLOAT_EQ(t->last(), 0.9f);
    EXPECT_EQ(t->currentState(), State::STOPPED);
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(completions, 0);

    t->StartIn();
    t->FastForwardOut(true);
    EXPECT_FLOAT_EQ(t->last(), 0.8f);
    EXPECT_EQ(completions, 1);

    // Started in OUT on purpose: Reset goes to the start of IN whichever part was running.
    t->StartOut();
    t->Reset();
    EXPECT_FLOAT_EQ(t->last(), 0.1f) << "Reset shows the IN curve's start";
    EXPECT_EQ(t->currentState(), State::STOPPED);
    EXPECT_FALSE(t->enabled());

    ProbeTween* bare = MakeTween();
    // With no curve there is no value to apply, so these calls skip the update instead of
    // throwing, unlike a start.
    bare->animationIn.reset();
    bare->animationOut.reset();
    bare->FastForwardIn(true);
    bare->FastForwardOut(false);
    bare->Reset();
    EXPECT_TRUE(bare->values.empty());
    EXPECT_EQ(bare->inits, 1) << "Init once, when it never ran";
}

TEST_F(TweenRun, RunningOrForcingAPartWithoutItsCurveIsANullReference) {
    ProbeTween* t = MakeTween();
    t->animationOut.reset();
    EXPECT_THROW(t->StartOut(), Engine::NullReferenceException);
    EXPECT_THROW(t->ForcePercent(0.75f), Engine::NullReferenceException);
    // 0.25 falls in the IN half, so the missing OUT curve is not touched.
    EXPECT_NO_THROW(t->ForcePercent(0.25f));
}

TEST_F(TweenRun, PauseHoldsTheRunAndResumeContinuesIt) {
    ProbeTween* t = MakeTween();
    t->StartIn();
    Frame(0.1f);
    t->Pause();
    EXPECT_TRUE(t->isPaused());
    // A paused tween still counts as playing; being disabled is what keeps the frames from
    // stepping it.
    EXPECT_TRUE(t->isPlaying());
    EXPECT_FALSE(t->enabled());
    t->EditorDebugUpdate(0.2f);  // a paused tween ignores steps too
    Frames(5, 0.1f);
    EXPECT_NEAR(t->elapsed(), 0.1f, 1e-6f);
    t->Resume();
    EXPECT_FALSE(t->isPaused());
    EXPECT_TRUE(t->enabled());
    Frame(0.1f);
    // The time before and after the pause adds up: (0.1 + 0.1) / 0.5 = 0.4. The paused stretch
    // adds nothing.
    EXPECT_NEAR(t->last(), 0.4f, 1e-5f);
}

TEST_F(TweenRun, NormalizedTimeCountsInWaitAndOut) {
    ProbeTween* t = MakeTween();
    t->type = Type::PING_PONG;
    t->waitTime = 1.f;
    // IN, the wait and OUT together: 0.5 + 1 + 0.5 = 2 s. A tween that has not started reports 0.
    EXPECT_FLOAT_EQ(t->TotalTime(), 2.f);
    EXPECT_EQ(t->CurrentNormalizedTime(), 0.f);
    t->StartIn();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(t->CurrentNormalizedTime(), 0.25f / 2.f);
    Frame(0.25f);  // IN ends: WAIT
    Frame(0.5f);
    EXPECT_FLOAT_EQ(t->CurrentNormalizedTime(), (0.5f + 0.5f) / 2.f);
    Frame(0.5f);  // WAIT ends: OUT
    Frame(0.25f);
    // Finished parts count with their full length: (0.5 + 1 + 0.25) / 2 = 0.875.
    EXPECT_FLOAT_EQ(t->CurrentNormalizedTime(), (0.5f + 1.f + 0.25f) / 2.f);
}

TEST_F(TweenRun, FirstFrameHooks) {
    ProbeTween* idle = MakeTween("Idle");
    ProbeTween* auto_ = MakeTween("Auto");
    auto_->autoStart = true;
    ProbeTween* early = MakeTween("Early");
    // Started before the first frame runs. The step that switches idle tweens off must leave this
    // one enabled, or code could not start a tween on the frame it creates it.
    early->StartOut();
    EXPECT_TRUE(auto_->values.empty()) << "autoStart waits for the first frame";
    Frame(0.1f);
    EXPECT_FALSE(idle->enabled()) << "an idle tween switches itself off";
    EXPECT_EQ(auto_->currentState(), State::IN);
    EXPECT_TRUE(auto_->enabled());
    EXPECT_FLOAT_EQ(auto_->values.front(), 0.f);
    EXPECT_TRUE(early->enabled()) << "started by code before its first frame";
    EXPECT_EQ(early->currentState(), State::OUT);
    // The first frame already advances the run: 0.1 / 0.5 = 0.2.
    EXPECT_NEAR(early->last(), 0.2f, 1e-5f);
}

TEST_F(TweenRun, ZeroLengthPartEndsAtOnce) {
    ProbeTween* t = MakeTween();
    // With no duration to divide by, the part has to go straight to its end value. It completes
    // inside StartIn, so a callback must be attached beforehand to be told.
    t->inDuration = 0;
    int completions = 0;
    t->onComplete += [&] { ++completions; };
    t->StartIn();
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(t->last(), 1.f);
}

TEST_F(TweenRun, ACloneTakesTheSettingsButNotTheCallbacksNorTheRun) {
    ProbeTween* t = MakeTween();
    t->inDuration = 0.3f;
    t->type = Type::LOOP;
    t->label = "zoom";
    int completions = 0;
    t->onComplete += [&] { ++completions; };
    t->StartIn();
    // Cloned in the middle of a run, with a callback attached. The copy must start out stopped and
    // with an empty list, otherwise its completion would call into the original's listeners.
    Engine::SceneObject* copy = Engine::SceneObject::Instantiate(t->sceneObject());
    auto* c = copy->GetComponent<ProbeTween>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->inDuration, 0.3f);
    EXPECT_EQ(c->type, Type::LOOP);
    EXPECT_EQ(c->label, "zoom");
    EXPECT_EQ(c->currentState(), State::STOPPED);
    EXPECT_TRUE(c->onComplete.Empty());
}

}  // namespace

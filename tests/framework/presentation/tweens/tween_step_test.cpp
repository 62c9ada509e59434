// The frame step of tweens deriving through Tavrix::Tween: an object whose
// class is the one named to the template, keeping the base's ProcessUpdate,
// is stepped with its own UpdateValue called directly; an object of any
// class below it must still see its overrides called.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/math/animation_curve.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "framework/presentation/tweens/tween_base.h"
#include "framework/presentation/tweens/tween_group.h"
#include "tests/framework/presentation/tweens/tween_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace TweenTests;

// Each records what the frame step called on it, in order.
struct Record {
    std::vector<std::string> calls;
    std::vector<float> values;
};

// A concrete tween of the test's own: nothing to cache.
template <class Self>
class TestTween : public Tavrix::Tween<Self> {
  public:
    void CacheCurrentAsStartValue() override {}
    void CacheCurrentAsFinishValue() override {}
    void CacheForPreview() override {}
    void RestoreAfterPreview() override {}
};

// Final and without a ProcessUpdate of its own: the inline step.
class DirectTween final : public TestTween<DirectTween> {
  public:
    void UpdateValue(float percent) override { record.values.push_back(percent); }
    Record record;
};

// Not final, like the framework's tweens: what derives from it may
// override either step operation.
class OpenTween : public TestTween<OpenTween> {
  public:
    void UpdateValue(float percent) override {
        record.calls.push_back("open value");
        record.values.push_back(percent);
    }
    Record record;
};

// Below one of the framework's own tweens, as a game may put one.
class ScaleBelow : public Tavrix::TweenScale {
  public:
    void UpdateValue(float percent) override {
        values.push_back(percent);
        Tavrix::TweenScale::UpdateValue(percent);
    }
    std::vector<float> values;
};

class ValueBelowOpen final : public OpenTween {
  public:
    void UpdateValue(float percent) override {
        record.calls.push_back("own value");
        record.values.push_back(percent);
    }
};

class StepBelowOpen final : public OpenTween {
  public:
    void ProcessUpdate(float deltaTime) override {
        record.calls.push_back("own step");
        OpenTween::ProcessUpdate(deltaTime);
    }
};

// Final, with a step of its own that never reaches the base's.
class OwnStepTween final : public TestTween<OwnStepTween> {
  public:
    void ProcessUpdate(float deltaTime) override {
        record.calls.push_back("own step");
        steps.push_back(deltaTime);
    }
    void UpdateValue(float percent) override {
        record.calls.push_back("own value");
        record.values.push_back(percent);
    }
    Record record;
    std::vector<float> steps;
};

// Final and stepped inline, with its time set directly, so a run can
// begin anywhere in a part, before its start included.
class TimedTween final : public TestTween<TimedTween> {
  public:
    void UpdateValue(float percent) override { values.push_back(percent); }
    void SetElapsed(float seconds) { timePassed = seconds; }
    std::vector<float> values;
};

// A group below which a value override would show a step reaching it.
class RecordingGroup final : public Tavrix::TweenGroup {
  public:
    void UpdateValue(float percent) override { values.push_back(percent); }
    std::vector<float> values;
};

using TweenStep = TweenFixture;

// What one run of a SINGLE IN tween of 0.5 s at 60 fps shows.
struct SingleRun {
    std::vector<float> values;
    int completedOnFrame = -1;
    int completions = 0;
    bool playingInside = true;
};

template <class T>
SingleRun RunSingleIn(T* t, const Record* record = nullptr) {
    SingleRun run;
    int frame = 0;
    t->onComplete += [&] {
        ++run.completions;
        run.completedOnFrame = frame;
        run.playingInside = t->isPlaying();
    };
    t->StartIn();
    for (frame = 1; frame <= 40; ++frame) Engine::FrameDriver::Step(1.f / 60.f);
    if (record) run.values = record->values;
    return run;
}

TEST_F(TweenStep, EveryWayOfDerivingRunsTheSameStateMachine) {
    // The reference: the base's own virtual step.
    ProbeTween* probe = MakeTween<ProbeTween>("Probe");
    SingleRun reference = RunSingleIn(probe);
    reference.values = probe->values;
    ASSERT_EQ(reference.completions, 1);
    ASSERT_GE(reference.completedOnFrame, 30);
    ASSERT_FALSE(reference.playingInside);

    struct Case {
        const char* name;
        SingleRun run;
    };
    auto* direct = MakeTween<DirectTween>("Direct");
    auto* open = MakeTween<OpenTween>("Open");
    auto* value = MakeTween<ValueBelowOpen>("Value");
    auto* step = MakeTween<StepBelowOpen>("Step");
    const Case cases[] = {
        {"final, stepped inline", RunSingleIn(direct, &direct->record)},
        {"open, stepped inline", RunSingleIn(open, &open->record)},
        {"value override below", RunSingleIn(value, &value->record)},
        {"step override below", RunSingleIn(step, &step->record)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run.values, reference.values);
        EXPECT_EQ(c.run.completions, 1);
        EXPECT_EQ(c.run.completedOnFrame, reference.completedOnFrame);
        EXPECT_FALSE(c.run.playingInside);
    }
    EXPECT_FALSE(direct->enabled()) << "stopped, off the frame";
}

TEST_F(TweenStep, OverridesBelowAConcreteTweenAreCalledByTheFrame) {
    auto* value = MakeTween<ValueBelowOpen>("Value");
    auto* step = MakeTween<StepBelowOpen>("Step");
    auto* own = MakeTween<OwnStepTween>("Own");
    auto* scale = MakeTween<ScaleBelow>("Scale");
    scale->startScale = Engine::Vector3::zero();
    scale->endScale = Engine::Vector3::one() * 2.f;
    value->StartIn();
    step->StartIn();
    own->StartIn();
    scale->StartIn();
    value->record.calls.clear();
    step->record.calls.clear();
    own->record.calls.clear();
    own->steps.clear();
    scale->values.clear();
    Frames(2, 0.125f);

    EXPECT_EQ(value->record.calls, (std::vector<std::string>{"own value", "own value"}));
    EXPECT_EQ(step->record.calls,
              (std::vector<std::string>{"own step", "open value", "own step", "open value"}));
    EXPECT_EQ(own->record.calls, (std::vector<std::string>{"own step", "own step"}))
        << "its own step only: the base's is never reached";
    EXPECT_EQ(own->steps, (std::vector<float>{0.125f, 0.125f}));
    ASSERT_EQ(scale->values.size(), 2u) << "the override below the framework's tween";
    EXPECT_EQ(scale->transform()->localScale(), Engine::Vector3::one() * 2.f * scale->values[1])
        << "and the framework's own value reached its transform";
}

TEST_F(TweenStep, AGroupIsNeverStepped) {
    auto* group = MakeTween<RecordingGroup>("Group");
    group->inDuration = 0.25f;
    group->type = Type::SINGLE;
    int completions = 0;
    group->onComplete += [&] { ++completions; };
    auto* child = MakeTween<DirectTween>("Child");
    child->type = Type::LOOP;
    group->tweens.emplace_back(child);
    group->StartIn();
    // Longer than the group's part, which a step of the group would end.
    child->inDuration = child->outDuration = 10.f;
    ASSERT_EQ(group->currentState(), State::IN);
    ASSERT_TRUE(group->enabled());

    Frames(30, 0.125f);
    EXPECT_TRUE(group->values.empty());
    EXPECT_EQ(group->CurrentNormalizedTime(), 0.f) << "no time passes in the group";
    EXPECT_EQ(group->currentState(), State::IN);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(child->record.values.empty()) << "the child runs on its own";
}

// The frame step takes a short way when the progress lies inside the part
// and inside the curve's first segment; every frame elsewhere must still get
// the curve's value at the clamped time, in both parts.
TEST_F(TweenStep, EveryFrameGivesTheCurveAtTheClampedTimeOfItsPart) {
    struct Case {
        const char* name;
        Engine::AnimationCurve curve;
        float startTime;
    };
    const Case cases[] = {
        {"inside the first segment", LinearCurve(), 0.f},
        {"past the first segment", Overshoot(), 0.f},
        {"a first segment starting before the part",
         Engine::AnimationCurve({{-1, -0.5f, 0.5f, 0.5f}, {2, 1, 0.5f, 0.5f}}), 0.f},
        {"a curve ending inside the part", Engine::AnimationCurve::Linear(0, 0, 0.5f, 1), 0.f},
        {"a time before the part's start, as a reversal leaves", Dip(), -0.3f},
        {"a time before the part's start inside a segment starting earlier",
         Engine::AnimationCurve({{-1, -0.5f, 0.5f, 0.5f}, {2, 1, 0.5f, 0.5f}}), -0.3f},
        {"a curve without keys", Engine::AnimationCurve(), 0.f},
    };
    constexpr float kDuration = 1.f, kFrame = 0.0625f;
    constexpr int kFrames = 15;  // the last one at 15/16 of the part, so it never ends
    for (const bool outPart : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (outPart ? ", OUT" : ", IN"));
            auto* t = MakeTween<TimedTween>("Timed");
            t->type = Type::LOOP;
            t->inDuration = t->outDuration = kDuration;
            (outPart ? t->animationOut : t->animationIn) = c.curve;
            if (outPart)
                t->StartOut();
            else
                t->StartIn();
            t->SetElapsed(c.startTime);
            t->values.clear();
            Frames(kFrames, kFrame);

            std::vector<float> expected;
            float elapsed = c.startTime;
            for (int i = 0; i < kFrames; ++i) {
                elapsed += kFrame;
                expected.push_back(c.curve.Evaluate(Engine::Mathf::Clamp01(elapsed / kDuration)));
            }
            EXPECT_EQ(t->values, expected);
            EXPECT_EQ(t->currentState(), outPart ? State::OUT : State::IN);
        }
    }

    // A first segment reaching past the part's end still ends the part on
    // time, at the curve's value for the part's end.
    const Engine::AnimationCurve longer({{-1, -0.5f, 0.5f, 0.5f}, {2, 1, 0.5f, 0.5f}});
    auto* t = MakeTween<TimedTween>("Timed");
    t->inDuration = kDuration;
    t->animationIn = longer;
    int completions = 0;
    t->onComplete += [&] { ++completions; };
    t->StartIn();
    Frames(kFrames, kFrame);
    EXPECT_EQ(completions, 0);
    Frame(kFrame);
    EXPECT_EQ(completions, 1) << "ended on the frame reaching 1";
    EXPECT_EQ(t->values.back(), longer.Evaluate(1));
}

TEST_F(TweenStep, AMissingCurveAtTheInlineStepIsANullReference) {
    auto* t = MakeTween<DirectTween>("Direct");
    t->StartIn();
    t->animationIn.reset();
    t->record.values.clear();
    TestSupport::LogCapture logs;
    Frame();
    EXPECT_EQ(logs.Count(Engine::LogType::Exception, "NullReferenceException"), 1u);
    EXPECT_TRUE(t->record.values.empty());
    EXPECT_EQ(t->currentState(), State::IN);
}

}  // namespace

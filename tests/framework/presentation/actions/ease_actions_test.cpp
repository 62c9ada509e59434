/*
 * Checks the easing wrappers: which class an enum value selects, what their static curves return,
 * and how a wrapper turns its own clock into the progress of its inner action. A wrapper takes its
 * elapsed share of the duration, puts it through its curve and passes the result on, so a Probe
 * inside shows the curved value in rates. Wrappers are pooled, and some tests empty the pool first
 * to control whether Get builds a new object or reuses one. Parameters such as scale, threshold
 * and shares must not survive that reuse.
 */
#include "framework/presentation/actions/ease_actions.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

#include "tests/framework/presentation/actions/action_fixture.h"

namespace {

using ActionTests::ActionFixture;
using ActionTests::Probe;
using namespace Tavrix;

using Easing = ActionFixture;

// Numbers are cast to the enum instead of using its names, which ties each class to its stored
// value. The values 17, -1 and 1000 all end at EaseExponentialOut, so an unmatched number still
// yields a working wrapper.
TEST_F(Easing, GetEaseGivesTheWrapperOfEachValue) {
    struct Case {
        int value;
        // A type_info cannot be copied into a table; type_index wraps it in a value that can be
        // copied and compared.
        std::type_index type;
    };
    const Case cases[] = {
        {1, typeid(EaseBackInOut)},
        {2, typeid(EaseBackOut)},
        {3, typeid(EaseBounceIn)},
        {4, typeid(EaseElasticIn)},
        {5, typeid(EaseElasticOut)},
        {6, typeid(EaseElasticInOut)},
        {7, typeid(EaseExponentialIn)},
        {8, typeid(EaseExponentialOut)},
        {9, typeid(EaseSine01Concave)},
        {10, typeid(EaseSine01Convex)},
        {11, typeid(EaseSine10Concave)},
        {12, typeid(EaseSine10Convex)},
        {13, typeid(EaseSineInOut)},
        {14, typeid(EaseSineInOutSqrt)},
        {15, typeid(EaseSinIn)},
        {16, typeid(EaseSinOut)},
        {17, typeid(EaseExponentialOut)},
        {-1, typeid(EaseExponentialOut)},
        {1000, typeid(EaseExponentialOut)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::shared_ptr<Probe> inner = Probe::Get(2.f);
        std::shared_ptr<ActionInterval> eased =
            ActionEase::GetEase(inner, static_cast<EaseEnum>(c.value));
        ASSERT_NE(eased, nullptr);
        // Dereferencing makes typeid report the class of the object itself, not the ActionInterval
        // that the pointer is declared with.
        EXPECT_EQ(std::type_index(typeid(*eased)), c.type);
        auto* wrapper = dynamic_cast<ActionEase*>(eased.get());
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->innerAction(), inner);
        EXPECT_FLOAT_EQ(eased->duration(), 2.f);
        if (auto* e = dynamic_cast<EaseExponentialOut*>(eased.get())) {
            EXPECT_EQ(e->scale(), 1.f);
            EXPECT_EQ(e->threshold(), 0.7f);
        }
    }
    std::shared_ptr<Probe> plain = Probe::Get(1.f);
    // Linear needs no curve, so the action comes back as it is, without a wrapper around it.
    EXPECT_EQ(ActionEase::GetEase(plain, EaseEnum::Linear), plain);
}

// Mostly fixed points: where a curve starts, ends or crosses the middle. The two ExponentialIn
// rows around 0.1 check that the straight first piece meets the exponential one without a jump, as
// 2^(10 * (0.1 - 1)) = 2^-9 = 0.001953125. At 0.5 SinIn gives 0.5 * 0.5 = 0.25 and SinOut gives 1
// - 0.25 = 0.75.
TEST_F(Easing, CurveValues) {
    struct Case {
        const char* name;
        float (*curve)(float);
        float t, expected;
    };
    const Case cases[] = {
        {"BounceIn is BackIn", EaseBounceIn::Curve, 0.5f, -0.0876975f},
        {"BackOut end", EaseBackOut::Curve, 1.f, 1.f},
        {"BackInOut middle", EaseBackInOut::Curve, 0.5f, 0.5f},
        {"ElasticOut end", EaseElasticOut::Curve, 1.f, 1.f},
        {"ElasticIn start", EaseElasticIn::Curve, 0.f, 0.f},
        {"ExponentialIn line end", EaseExponentialIn::Curve, 0.1f, 0.001953125f},
        {"ExponentialIn just after", EaseExponentialIn::Curve, 0.1000001f, 0.001953125f},
        {"ExponentialIn end", EaseExponentialIn::Curve, 1.f, 1.f},
        {"Sine01Concave start", EaseSine01Concave::Curve, 0.f, 0.f},
        {"Sine01Concave end", EaseSine01Concave::Curve, 1.f, 1.f},
        {"Sine01Convex end", EaseSine01Convex::Curve, 1.f, 1.f},
        {"Sine10Concave start", EaseSine10Concave::Curve, 0.f, 1.f},
        {"Sine10Concave end", EaseSine10Concave::Curve, 1.f, 0.f},
        {"Sine10Convex start", EaseSine10Convex::Curve, 0.f, 1.f},
        {"Sine10Convex end", EaseSine10Convex::Curve, 1.f, 0.f},
        {"SineInOut middle", EaseSineInOut::Curve, 0.5f, 0.5f},
        {"SineInOutSqrt end", EaseSineInOutSqrt::Curve, 1.f, 1.f},
        {"SineInOutSqrt start", EaseSineInOutSqrt::Curve, 0.f, 0.f},
        {"SineInOutPow middle", EaseSineInOutPow::Curve, 0.5f, 0.03125f},
        {"SinIn is quadratic", EaseSinIn::Curve, 0.5f, 0.25f},
        {"SinOut is quadratic", EaseSinOut::Curve, 0.5f, 0.75f},
    };
    // The small tolerance absorbs float rounding, for instance where a sine or a power should land
    // on 0 or 1.
    for (const Case& c : cases) EXPECT_NEAR(c.curve(c.t), c.expected, 2e-6f) << c.name;
    // The back curves leave the range 0 to 1 on purpose, so an inner action must cope with
    // progress below 0 and above 1.
    EXPECT_LT(EaseBounceIn::Curve(0.5f), 0.f);
    EXPECT_GT(EaseBackOut::Curve(0.7f), 1.f);
}

TEST_F(Easing, ExponentialOutClosesItsGapAndMixesWithTimeWhenScaled) {
    // A bare exponential only approaches 1, so exact equality at the end shows that the remaining
    // gap is closed.
    EXPECT_EQ(EaseExponentialOut::Curve(1.f, 1.f, 0.7f), 1.f);
    for (float t : {0.2f, 0.5f, 0.9f}) {
        const float plain = EaseExponentialOut::Curve(t, 1.f, 0.7f);
        // With a scale of 0.5 the result is half curve and half plain time, hence the average of
        // the two.
        EXPECT_FLOAT_EQ(EaseExponentialOut::Curve(t, 0.5f, 0.7f), (plain + t) / 2) << t;
    }
    std::shared_ptr<EaseExponentialOut> scaled = EaseExponentialOut::Get(Probe::Get(1.f), 0.5f);
    // The order of the arguments picks the overload: a number before the action is the threshold,
    // one after it is the scale.
    std::shared_ptr<EaseExponentialOut> early = EaseExponentialOut::Get(0.2f, Probe::Get(1.f));
    EXPECT_EQ(scaled->scale(), 0.5f);
    EXPECT_EQ(early->threshold(), 0.2f);
    // Empties the pool so that the wrapper handed back below is the one the next Get finds.
    PooledQueue<EaseExponentialOut>::Clear();
    scaled->Start();
    scaled->Abort(0);
    Frames(2);
    ASSERT_TRUE(scaled->unused());
    std::shared_ptr<EaseExponentialOut> reused = EaseExponentialOut::Get(Probe::Get(1.f));
    // Fatal when it fails, because the default values below prove something only if this is the
    // same object that held a scale of 0.5.
    ASSERT_EQ(reused, scaled);
    EXPECT_EQ(reused->scale(), 1.f) << "a pooled wrapper restarts from the defaults";
    EXPECT_EQ(reused->threshold(), 0.7f);
}

// With a share of 0.25 the ease-in is t * t / 0.25, so 0.125 gives 0.0625, and the ease-out
// mirrors it: 1 - 0.0625 = 0.9375. Between them the curve equals t.
TEST_F(Easing, CombinedSharesAndCurve) {
    std::shared_ptr<EaseCombined> c = EaseCombined::Get(Probe::Get(1.f), 0.25f, 0.5f, 0.25f);
    for (auto [t, f] : {std::pair{0.125f, 0.0625f}, {0.5f, 0.5f}, {0.875f, 0.9375f}, {1.f, 1.f}})
        EXPECT_FLOAT_EQ(c->Curve(t), f) << t;

    // Shares are relative. 2, 0 and 2 add up to 4 and become 0.5, 0 and 0.5, so the linear part
    // ends where it begins, and 0.25 gives 0.0625 / 0.5 = 0.125.
    std::shared_ptr<EaseCombined> halves = EaseCombined::Get(Probe::Get(1.f), 2.f, 0.f, 2.f);
    EXPECT_FLOAT_EQ(halves->easeInPercent(), 0.5f);
    EXPECT_FLOAT_EQ(halves->easeOutPercent(), 0.5f);
    EXPECT_FLOAT_EQ(halves->linearPercentEnd(), 0.5f);
    EXPECT_FLOAT_EQ(halves->Curve(0.25f), 0.125f);

    // Negative shares count as 0, which leaves the linear part alone.
    std::shared_ptr<EaseCombined> negative = EaseCombined::Get(Probe::Get(1.f), -1.f, 1.f, -1.f);
    EXPECT_EQ(negative->easeInPercent(), 0.f);
    EXPECT_EQ(negative->easeOutPercent(), 0.f);
    EXPECT_FLOAT_EQ(negative->Curve(0.3f), 0.3f);
}

TEST_F(Easing, CombinedWithoutSharesRunsLinearlyNewOrPooled) {
    // Takes out pooled wrappers until none is left, so the next Get has to construct one.
    while (EaseCombined::_pool().Dequeue()) {
    }
    std::shared_ptr<Probe> inner = Probe::Get(2.f);
    std::shared_ptr<EaseCombined> fresh = EaseCombined::Get(inner);
    EXPECT_EQ(fresh->duration(), 2.f);
    EXPECT_EQ(fresh->easeInPercent(), 0.f);
    EXPECT_EQ(fresh->linearPercentEnd(), 0.f);
    fresh->Start();
    Frame(0.5f);
    EXPECT_EQ(inner->rates, (std::vector<float>{0.25f}));

    // A wrapper with shares, handed back, comes out of the pool without them.
    std::shared_ptr<EaseCombined> shaped = EaseCombined::Get(Probe::Get(1.f), 0.25f, 0.5f, 0.25f);
    ASSERT_TRUE(shaped->GiveBack());
    std::shared_ptr<EaseCombined> reused = EaseCombined::Get(Probe::Get(1.f));
    EXPECT_EQ(reused, shaped);
    for (float t : {0.1f, 0.5f, 0.9f}) EXPECT_FLOAT_EQ(reused->Curve(t), t) << t;
}

TEST_F(Easing, TheWrapperDrivesItsInnerActionOnItsOwnClock) {
    std::shared_ptr<Probe> inner = Probe::Get(2.f);
    std::shared_ptr<ActionInterval> eased = EaseSinIn::Get(inner);
    eased->Start();
    Frame(1.f);
    // Half of the 2 s has passed, and 0.5 squared is 0.25.
    EXPECT_EQ(inner->rates, (std::vector<float>{0.25f}));
    Frame(1.f);
    EXPECT_FALSE(eased->active());
    EXPECT_FALSE(inner->active());
    Frames(2);
    EXPECT_TRUE(eased->unused());
    EXPECT_TRUE(inner->unused()) << "handed back with its wrapper";

    std::shared_ptr<Probe> reversed = Probe::Get(1.f);
    std::shared_ptr<ActionInterval> back = EaseSine10Convex::Get(reversed);
    back->Start();
    // A zero step leaves the time at 0, where this falling curve is 1, so the inner action begins
    // at its end.
    back->Step(0.f);
    EXPECT_FLOAT_EQ(reversed->rates.back(), 1.f) << "starts from the end state";
}

// Constructing around null is accepted and gives a duration of 0; the error comes with the first
// Update, which needs the inner action.
TEST_F(Easing, AWrapperAroundNothingFailsWhenItDrives) {
    EaseBackOut bare(nullptr);
    EXPECT_EQ(bare.duration(), 0.f);
    EXPECT_THROW(bare.Update(0.5f), Engine::NullReferenceException);
}

}  // namespace

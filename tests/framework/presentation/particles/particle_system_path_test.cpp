// ParticleSystemPath: a path of points becomes the effect's lifetime and
// velocity over lifetime, so that particles travel the segments in order;
// loops ease in and out of the start; degenerate paths change nothing; the
// rotation over lifetime is stretched to the lifetime.

#include "framework/presentation/particles/particle_system_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;
using Tavrix::ParticleSystemPath;

namespace {

using Mode = ParticleSystemCurveMode;
using Keys = std::vector<std::pair<float, float>>;

Keys KeysOf(const MinMaxCurve& value) {
    Keys keys;
    if (value.curve)
        for (const Keyframe& k : value.curve->keys()) keys.emplace_back(k.time, k.value);
    return keys;
}

void ExpectKeys(const MinMaxCurve& value, const Keys& expected, const std::string& what) {
    EXPECT_EQ(value.mode, Mode::Curve) << what;
    const Keys actual = KeysOf(value);
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, 1e-5f) << what << " key " << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, 1e-5f) << what << " key " << i;
    }
}

class PathFixture : public TestSupport::SceneFixture {
  protected:
    Transform* Point(Vector3 at) {
        Transform* t = SceneObject::Create("point")->transform();
        t->setPosition(at);
        return t;
    }
    // An effect at `at` that emits only when told to.
    ParticleSystemPath* Effect(Vector3 at = {}) {
        SceneObject* o = SceneObject::Create("fx");
        o->transform()->setPosition(at);
        system = o->AddComponent<ParticleSystem>();
        system->main().playOnAwake = false;
        system->main().simulationSpace = ParticleSystemSimulationSpace::World;
        system->emission().enabled = false;
        return o->AddComponent<ParticleSystemPath>();
    }
    ParticleSystem* system = nullptr;
};

TEST_F(PathFixture, AnOpenPathBecomesLifetimeAndVelocityKeys) {
    ParticleSystemPath* path = Effect();
    path->path = {Point({0, 0, 0}), Point({3, 0, 0}), Point({3, 4, 0})};
    system->velocityOverLifetime().x.curveMultiplier = 1;
    path->Initialize();

    EXPECT_EQ(system->main().startLifetime.mode, Mode::Constant);
    EXPECT_FLOAT_EQ(system->main().startLifetime.constant, 7);
    EXPECT_FLOAT_EQ(system->main().startSpeed.constant, 0);
    EXPECT_TRUE(system->velocityOverLifetime().enabled);
    const float h = 0.5f / 7, corner = 3.0f / 7;
    ExpectKeys(system->velocityOverLifetime().x, {{0, 1}, {corner - h, 1}, {corner + h, 0}, {1, 0}},
               "x");
    ExpectKeys(system->velocityOverLifetime().y, {{0, 0}, {corner - h, 0}, {corner + h, 1}, {1, 1}},
               "y");
    ExpectKeys(system->velocityOverLifetime().z, {{0, 0}, {corner - h, 0}, {corner + h, 0}, {1, 0}},
               "z");
    EXPECT_FLOAT_EQ(system->velocityOverLifetime().x.curveMultiplier, 1);
}

TEST_F(PathFixture, LiveParticlesTravelTheSegmentsInOrder) {
    // The path starts where the effect is; one unit per second along it.
    const Vector3 start{1, 1, 0};
    ParticleSystemPath* path = Effect(start);
    path->path = {Point(start), Point({4, 1, 0}), Point({4, 5, 0}), Point({1, 5, 0})};
    path->Initialize();
    system->Play();
    system->Emit(1);

    struct Step {
        float until;
        Vector3 expected;
    };
    // L = 10, so a turn takes from 0.5 s before a corner to 0.5 s after it;
    // the ramps give one segment what they take from the other, so once a
    // turn is over the particle is where the corner would have put it.
    const Step steps[] = {
        {1.5f, {2.5f, 1, 0}},         // straight on
        {3.0f, {3.875f, 1.125f, 0}},  // half way through the first turn
        {5.0f, {4, 3, 0}},           {8.0f, {3, 5, 0}}, {9.0f, {2, 5, 0}},
    };
    const float dt = 1.0f / 60;
    float elapsed = 0;
    std::vector<Particle> live;
    for (const Step& s : steps) {
        while (elapsed + dt / 2 < s.until) {
            Frame(dt);
            elapsed += dt;
        }
        live.clear();
        ASSERT_EQ(system->GetParticles(live), 1) << "at " << s.until;
        EXPECT_NEAR(live[0].position.x, s.expected.x, 0.03f) << "at " << s.until;
        EXPECT_NEAR(live[0].position.y, s.expected.y, 0.03f) << "at " << s.until;
        EXPECT_NEAR(live[0].position.z, 0, 1e-5f) << "at " << s.until;
    }
    // The lifetime is the path's length: the particle ends with the path.
    Frames(70, dt);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(PathFixture, AClosedPathEasesOutOfAndBackIntoTheStart) {
    ParticleSystemPath* path = Effect();
    Transform* a = Point({0, 0, 0});
    path->path = {a, Point({1, 0, 0}), Point({1, 1, 0}), Point({0, 1, 0}), a};
    path->slope = 0.5f;
    path->Initialize();

    EXPECT_FLOAT_EQ(system->main().startLifetime.constant, 4);
    // h = max(0.5 / 4, 0.001) / 2; corners at 1/4, 2/4 and 3/4.
    const float h = 0.0625f;
    ExpectKeys(system->velocityOverLifetime().x,
               {{0, 0},
                {h, 1},
                {0.25f - h, 1},
                {0.25f + h, 0},
                {0.5f - h, 0},
                {0.5f + h, -1},
                {0.75f - h, -1},
                {0.75f + h, 0},
                {1 - h, 0},
                {1, 0}},
               "x");
    ExpectKeys(system->velocityOverLifetime().y,
               {{0, 0},
                {h, 0},
                {0.25f - h, 0},
                {0.25f + h, 1},
                {0.5f - h, 1},
                {0.5f + h, 0},
                {0.75f - h, 0},
                {0.75f + h, -1},
                {1 - h, -1},
                {1, 0}},
               "y");
}

TEST_F(PathFixture, PathsWithoutLengthOrWithALostPointChangeNothing) {
    struct Case {
        const char* name;
        int points;  // 0: none, 1: one, 2: two at one place, -1: a destroyed point
    };
    for (const Case c : {Case{"no point", 0}, Case{"one point", 1}, Case{"no length", 2},
                         Case{"a destroyed point", -1}}) {
        ParticleSystemPath* path = Effect();
        if (c.points >= 1) path->path.push_back(Point({1, 2, 3}));
        if (c.points == 2) path->path.push_back(Point({1, 2, 3}));
        if (c.points == -1) {
            Transform* lost = Point({5, 0, 0});
            path->path = {Point({0, 0, 0}), lost};
            Object::DestroyImmediate(lost->sceneObject());
            EXPECT_THROW(path->Initialize(), NullReferenceException) << c.name;
        } else {
            path->Initialize();
        }
        EXPECT_FLOAT_EQ(system->main().startLifetime.constant, 5) << c.name;
        EXPECT_FLOAT_EQ(system->main().startSpeed.constant, 5) << c.name;
        EXPECT_FALSE(system->velocityOverLifetime().enabled) << c.name;
        EXPECT_EQ(system->velocityOverLifetime().x.mode, Mode::Constant) << c.name;
    }
}

TEST(ParticleSystemPathScale, ConstantsOrTheCurveMultiplierAreScaled) {
    MinMaxCurve curve(2.0f, AnimationCurve::Linear(0, 1, 1, 1));
    MinMaxCurve twoCurves = curve;
    twoCurves.mode = Mode::TwoCurves;
    struct Case {
        const char* name;
        MinMaxCurve value;
        float constant, constantMin, multiplier;
    };
    const Case cases[] = {
        {"constant", MinMaxCurve(1.5f), 4.5f, 0, 1},
        {"two constants", MinMaxCurve(1.0f, 2.0f), 6, 3, 1},
        {"curve", curve, 0, 0, 6},
        {"two curves", twoCurves, 0, 0, 6},
    };
    for (const Case& c : cases) {
        const MinMaxCurve scaled = ParticleSystemPath::ScaleMinMaxCurve(c.value, 3);
        EXPECT_EQ(scaled.mode, c.value.mode) << c.name;
        EXPECT_FLOAT_EQ(scaled.constant, c.constant) << c.name;
        EXPECT_FLOAT_EQ(scaled.constantMin, c.constantMin) << c.name;
        EXPECT_FLOAT_EQ(scaled.curveMultiplier, c.multiplier) << c.name;
    }
}

TEST_F(PathFixture, TheRotationOverLifetimeIsStretchedToTheLifetimeWhenAsked) {
    for (bool multiply : {true, false}) {
        ParticleSystemPath* path = Effect();
        path->path = {Point({0, 0, 0}), Point({0, 2, 0})};
        path->multiplyRotationOverLifetime = multiply;
        auto& rotation = system->rotationOverLifetime();
        rotation.enabled = true;
        rotation.separateAxes = true;
        rotation.x = MinMaxCurve(1.0f, 2.0f);
        rotation.y = MinMaxCurve(0.5f, AnimationCurve::Linear(0, 0, 1, 1));
        rotation.z = 0.25f;
        path->Initialize();
        const float f = multiply ? 2 : 1;
        EXPECT_FLOAT_EQ(rotation.x.constantMin, 1 * f) << multiply;
        EXPECT_FLOAT_EQ(rotation.x.constantMax(), 2 * f) << multiply;
        EXPECT_FLOAT_EQ(rotation.y.curveMultiplier, 0.5f * f) << multiply;
        EXPECT_FLOAT_EQ(rotation.z.constant, 0.25f * f) << multiply;
    }
    // Without separate axes only z is the rotation.
    ParticleSystemPath* path = Effect();
    path->path = {Point({0, 0, 0}), Point({0, 2, 0})};
    system->rotationOverLifetime().enabled = true;
    system->rotationOverLifetime().x = 1.0f;
    path->Initialize();
    EXPECT_FLOAT_EQ(system->rotationOverLifetime().x.constant, 1);
    EXPECT_FLOAT_EQ(system->rotationOverLifetime().z.constant, 0.7853982f * 2);
}

TEST_F(PathFixture, AGivenParticleSystemIsUsedInsteadOfTheObjectsOwn) {
    ParticleSystemPath* path = Effect();
    ParticleSystem* own = system;
    EXPECT_EQ(path->ps(), own);
    ParticleSystem* other = SceneObject::Create("other")->AddComponent<ParticleSystem>();
    path->setPs(other);
    path->path = {Point({0, 0, 0}), Point({2, 0, 0})};
    path->Initialize();
    EXPECT_FLOAT_EQ(other->main().startLifetime.constant, 2);
    EXPECT_FLOAT_EQ(own->main().startLifetime.constant, 5);
}

}  // namespace

// Particle systems: min-max values in their four modes, particles falling
// under gravity frame by frame, drifting by their velocity over lifetime,
// dying, and being read and written back.

#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;

namespace {

class Particles : public TestSupport::SceneFixture {
  protected:
    // A system that only emits when told to.
    ParticleSystem* Quiet() {
        // With playOnAwake and emission both off, no particle appears on its own and the tests can
        // count exactly what they emit.
        auto* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
        ps->main().playOnAwake = false;
        ps->emission().enabled = false;
        return ps;
    }
};

TEST(MinMaxCurveTest, EachModeEvaluates) {
    // t is the place on the curve and lerp the blend between two bounds; each mode uses what it
    // needs. Two constants 2 and 6 at lerp 0.5 give 2 + 4 x 0.5 = 4 whatever t is, while the curve
    // at t 0.25 gives 2 x 0.25 = 0.5 whatever lerp is.
    struct Case {
        const char* name;
        MinMaxCurve value;
        float t, lerp, expected;
    };
    const Case cases[] = {
        {"constant", MinMaxCurve(3.0f), 0.7f, 0.5f, 3},
        {"two constants, middle", MinMaxCurve(2.0f, 6.0f), 0.1f, 0.5f, 4},
        {"two constants, lower", MinMaxCurve(2.0f, 6.0f), 0.1f, 0, 2},
        {"curve times multiplier", MinMaxCurve(2.0f, AnimationCurve::Linear(0, 0, 1, 1)), 0.25f,
         0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value.Evaluate(c.t, c.lerp), c.expected, 1e-5f) << c.name;

    MinMaxCurve two;
    two.mode = ParticleSystemCurveMode::TwoCurves;
    two.curveMin = AnimationCurve::Constant(0, 1, 1);
    two.curve = AnimationCurve::Constant(0, 1, 3);
    two.curveMultiplier = 10;
    // Without a lerp argument the result lies midway between the curves: (1 + 3) / 2 x 10 = 20.
    EXPECT_NEAR(two.Evaluate(0.5f), 20, 1e-4f);
    MinMaxCurve none;
    // A missing curve evaluates to 0 instead of failing.
    none.mode = ParticleSystemCurveMode::Curve;  // a curve mode without a curve
    EXPECT_EQ(none.Evaluate(0.5f), 0);
    EXPECT_EQ(MinMaxCurve(2.0f, 6.0f).constantMax(), 6);
}

TEST_F(Particles, AParticleStartingAtRestFallsByHalfGTimesTSquared) {
    ParticleSystem* ps = Quiet();
    ps->main().gravityModifier = 1.0f;
    ps->main().startSpeed = 0.0f;
    ps->main().startLifetime = 10.0f;
    ps->Play();
    ps->Emit(1);
    // Gravity points down, so the sign is turned to make g positive.
    const float g = -Physics::gravity().y;
    // 90 frames of 1/60 s make 1.5 s, well inside the lifetime of 10 s.
    const int frames = 90;
    const float step = 1.0f / 60.0f;
    Frames(frames, step);

    std::vector<Particle> live;
    ASSERT_EQ(ps->GetParticles(live), 1);
    const float t = frames * step;
    // Moving in steps misses the exact parabola by about g x step x t / 2, so the tolerance is
    // twice that, about 0.25. The velocity grows by the same amount in each step and can be
    // checked far more tightly.
    EXPECT_NEAR(live[0].position.y, -g * t * t / 2, g * step * t);
    EXPECT_NEAR(live[0].position.x, 0, 1e-5f);
    EXPECT_NEAR(live[0].velocity.y, -g * t, 1e-3f);
    EXPECT_NEAR(live[0].remainingLifetime, 10 - t, 1e-3f);
}

TEST_F(Particles, ParticlesSetBackRoundTripTheirPositions) {
    ParticleSystem* ps = Quiet();
    ps->Emit(3);
    std::vector<Particle> live;
    // An empty buffer receives all the particles; one that already has a size, like the one
    // further down, is filled only up to that size.
    ASSERT_EQ(ps->GetParticles(live), 3);
    for (int i = 0; i < 3; ++i) live[i].position = {float(i), float(2 * i), -1};
    ps->SetParticles(live);

    std::vector<Particle> back;
    ASSERT_EQ(ps->GetParticles(back), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i].position, live[i].position) << i;

    // A given count takes that many; a short buffer reads that many.
    ps->SetParticles(live, 2);
    EXPECT_EQ(ps->particleCount(), 2);
    std::vector<Particle> one(1);
    EXPECT_EQ(ps->GetParticles(one), 1);
    EXPECT_EQ(one[0].position, live[0].position);
    // The limit holds for particles written back too: three are given and one is kept.
    ps->main().maxParticles = 1;
    ps->SetParticles(live);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(Particles, ParticlesMoveAlongForwardDriftAndDie) {
    ParticleSystem* ps = Quiet();
    ps->main().startSpeed = 2.0f;
    ps->main().startLifetime = 1.0f;
    ps->velocityOverLifetime().enabled = true;
    ps->velocityOverLifetime().x = 1.0f;
    ps->Play();
    ps->Emit(1);
    // After 0.5 s the start speed has carried the particle 2 x 0.5 = 1 along z, and the velocity
    // over lifetime 1 x 0.5 = 0.5 along x.
    ps->Simulate(0.5f);
    std::vector<Particle> live;
    ASSERT_EQ(ps->GetParticles(live), 1);
    EXPECT_NEAR(live[0].position.z, 1, 1e-5f);  // start speed along forward
    EXPECT_NEAR(live[0].position.x, 0.5f, 1e-5f);
    // 1.1 s in all, past the lifetime of 1 s.
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, EmissionFollowsTheRateAndStopsWithPlayback) {
    auto* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->emission().rateOverTime = 10.0f;
    ps->main().startLifetime = 100.0f;
    Frame(0.05f);  // Start plays it
    EXPECT_TRUE(ps->isPlaying());
    Frames(10, 0.1f);
    // Ten frames of 0.1 s at 10 per second give 10; the short first frame and rounding may shift
    // that by one.
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    std::vector<Particle> before;
    ps->GetParticles(before);
    Frames(5, 0.1f);
    std::vector<Particle> after;
    ps->GetParticles(after);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.back().position, before.back().position);  // paused: nothing moves
    ps->Stop();
    EXPECT_TRUE(ps->isStopped());
    // Stopping leaves the living particles in place. They last 100 s, so none dies in the second
    // simulated below, and an equal count means that none was born either.
    const int count = ps->particleCount();
    ps->Play();
    ps->Stop();
    ps->Simulate(1);
    EXPECT_EQ(ps->particleCount(), count);  // stopped: no more are born
}

TEST_F(Particles, WorldSpaceParticlesStartAtTheEmitter) {
    ParticleSystem* ps = Quiet();
    ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main().startSpeed = 0.0f;
    ps->transform()->setPosition({4, 5, 6});
    // Emitted without Play and read before any frame, so the position is the pure starting point:
    // the emitter's own place, not the origin.
    ps->Emit(1);
    std::vector<Particle> live;
    ps->GetParticles(live);
    EXPECT_EQ(live.at(0).position, (Vector3{4, 5, 6}));
}

}  // namespace

// Values between bounds, starts inside the shape, and the colour and size
// over a particle's life.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;

namespace {

class ParticleLooks : public TestSupport::SceneFixture {
  protected:
    // Builds a playing system with spread-out start values. Emission is off, so Emit alone creates
    // particles, and the limit of 10000 leaves room for the 2000 that a test asks for. Radius and
    // box are both set whatever the shape, so one helper serves them all.
    ParticleSystem* Make(ParticleSystemShapeType shape) {
        auto* s = SceneObject::Create("effect")->AddComponent<ParticleSystem>();
        s->main().sampleBounds = true;
        s->main().startLifetime = MinMaxCurve(1.0f, 3.0f);
        s->main().startSize = MinMaxCurve(0.5f, 2.0f);
        s->main().maxParticles = 10000;
        s->emission().enabled = false;
        s->shape().shapeType = shape;
        s->shape().radius = 2;
        s->shape().box = {4, 2, 0};
        s->Play();
        return s;
    }
};

TEST_F(ParticleLooks, SampledValuesSpreadBetweenTheirBoundsAndStartsInsideTheShape) {
    // The checks capture nothing, which lets the lambdas turn into plain function pointers.
    struct Case {
        ParticleSystemShapeType shape;
        bool (*inside)(Vector3);
    };
    // The box of 4 x 2 x 0 is centred, so x stays within 2 and y within 1. The round shapes have
    // radius 2, with 0.0001 left for rounding; the cone is checked as a flat disc at z 0, where
    // its particles start.
    const Case cases[] = {
        {ParticleSystemShapeType::Box,
         [](Vector3 p) { return std::fabs(p.x) <= 2 && std::fabs(p.y) <= 1 && p.z == 0; }},
        {ParticleSystemShapeType::Circle,
         [](Vector3 p) { return p.magnitude() <= 2.0001f && p.z == 0; }},
        {ParticleSystemShapeType::Sphere, [](Vector3 p) { return p.magnitude() <= 2.0001f; }},
        {ParticleSystemShapeType::Cone,
         [](Vector3 p) { return std::hypot(p.x, p.y) <= 2.0001f && p.z == 0; }},
    };
    for (const Case& c : cases) {
        ParticleSystem* s = Make(c.shape);
        s->Emit(2000);
        // Starts beyond any possible value, so the first particle replaces all four.
        float lo = 1e9f, hi = -1e9f, sizeLo = 1e9f, sizeHi = -1e9f;
        for (const Particle& p : s->particles()) {
            EXPECT_TRUE(c.inside(p.position)) << static_cast<int>(c.shape);
            lo = std::min(lo, p.startLifetime), hi = std::max(hi, p.startLifetime);
            sizeLo = std::min(sizeLo, p.startSize), sizeHi = std::max(sizeHi, p.startSize);
        }
        EXPECT_GE(lo, 1);
        EXPECT_LE(hi, 3);
        // The lowest 0.1 is a twentieth of the range from 1 to 3. With 2000 evenly spread samples
        // about 100 fall there, so a miss by chance is out of the question.
        EXPECT_LT(lo, 1.1f);  // spread over the range, not bunched in its middle
        EXPECT_GT(hi, 2.9f);
        EXPECT_LT(sizeLo, 0.6f);
        EXPECT_GT(sizeHi, 1.9f);
    }
    // Without sampling every particle starts at the centre with the middle values.
    ParticleSystem* plain = Make(ParticleSystemShapeType::Box);
    plain->main().sampleBounds = false;
    plain->Emit(3);
    for (const Particle& p : plain->particles()) {
        EXPECT_EQ(p.position, Vector3::zero());
        // The middle of 1 and 3.
        EXPECT_FLOAT_EQ(p.startLifetime, 2);
    }
}

TEST_F(ParticleLooks, ColourAndSizeFollowAParticlesAge) {
    ParticleSystem* s = Make(ParticleSystemShapeType::Box);
    s->main().sampleBounds = false;
    s->main().startColor = Color(1, 0.5f, 0, 1);
    s->colorOverLifetime().enabled = true;
    s->colorOverLifetime().start = Color(1, 1, 1, 1);
    s->colorOverLifetime().end = Color(1, 1, 1, 0);
    s->sizeOverLifetime().enabled = true;
    // The curve falls from 1 to 0 over the life, so at half the age the size is multiplied by 0.5.
    s->sizeOverLifetime().size = MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 0));
    s->Emit(1);
    s->Simulate(1);  // half of its two seconds
    const Particle& p = s->particles()[0];
    EXPECT_NEAR(p.age(), 0.5f, 1e-5f);
    // The start colour is multiplied by the colour for the age: green 0.5 x 1 stays 0.5, and alpha
    // 1 x 0.5 becomes 0.5.
    Color c = s->ColorOf(p);
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    EXPECT_NEAR(s->SizeOf(p), p.startSize * 0.5f, 1e-5f);
}

}  // namespace

// ParticleScaleFix: the designed values of an effect follow its object's
// scale in every min-max mode and come back when the scale does; live
// particles follow by the change since the last fix; the camera's pixel size
// and StaticToggle trigger a fix; a zero designed scale is refused.

#include "framework/presentation/particles/particle_scale_fix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;
using Tavrix::ParticleScaleFix;

namespace {

using Mode = ParticleSystemCurveMode;

MinMaxCurve InMode(Mode mode, float base) {
    switch (mode) {
        case Mode::Constant:
            return MinMaxCurve(base);
        case Mode::Curve:
            return MinMaxCurve(base, AnimationCurve::Linear(0, 1, 1, 3));
        case Mode::TwoCurves: {
            MinMaxCurve two;
            two.mode = Mode::TwoCurves;
            two.curveMin = AnimationCurve::Linear(0, 0, 1, 1);
            two.curve = AnimationCurve::Linear(0, 2, 1, 5);
            two.curveMultiplier = base;
            return two;
        }
        case Mode::TwoConstants:
            return MinMaxCurve(base, base * 3);
    }
    return {};
}

// The value at a few times and at both bounds of a range: a scaled curve
// is the designed one times the factor everywhere.
void ExpectScaled(const MinMaxCurve& actual, const MinMaxCurve& designed, float factor,
                  const std::string& what) {
    EXPECT_EQ(actual.mode, designed.mode) << what;
    for (float t : {0.0f, 0.3f, 1.0f})
        for (float lerp : {0.0f, 1.0f})
            EXPECT_NEAR(actual.Evaluate(t, lerp), designed.Evaluate(t, lerp) * factor, 1e-4f)
                << what << " at t=" << t << " lerp=" << lerp;
}

class ScaleFix : public TestSupport::SceneFixture {
  protected:
    void TearDown() override {
        Screen::ResetForTests();
        SceneFixture::TearDown();
    }
    // An effect on an object of the given scale, designed at scale 1, that
    // emits only when told to.
    ParticleSystem* Effect(float scale, const char* name = "fx") {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setLocalScale(Vector3(scale, scale, scale));
        ParticleSystem* ps = o->AddComponent<ParticleSystem>();
        ps->main().playOnAwake = false;
        ps->emission().enabled = false;
        return ps;
    }
    static void SetScale(ParticleSystem* ps, float s) {
        ps->transform()->setLocalScale(Vector3(s, s, s));
    }
};

TEST_F(ScaleFix, DesignedValuesFollowTheScaleInEveryModeAndComeBack) {
    for (Mode mode : {Mode::Constant, Mode::Curve, Mode::TwoCurves, Mode::TwoConstants}) {
        const std::string name = "mode " + std::to_string(static_cast<int>(mode));
        ParticleSystem* ps = Effect(2);
        const MinMaxCurve size = InMode(mode, 0.5f), speed = InMode(mode, 4),
                          gravity = InMode(mode, 0.25f), arc = InMode(mode, 1.5f),
                          radius = InMode(mode, 0.75f);
        ps->main().startSize = size;
        ps->main().startSpeed = speed;
        ps->main().gravityModifier = gravity;
        auto& shape = ps->shape();
        shape.radius = 1.5f;
        shape.box = Vector3(1, 2, 3);
        shape.length = 4;
        shape.meshScale = 0.5f;
        shape.normalOffset = 0.25f;
        shape.arcSpeed = arc;
        shape.radiusSpeed = radius;

        // Created on an object of scale 2: the first fix doubles everything.
        ParticleScaleFix* fix = ps->sceneObject()->AddComponent<ParticleScaleFix>();
        ExpectScaled(ps->main().startSize, size, 2, name + " size");
        ExpectScaled(ps->main().startSpeed, speed, 2, name + " speed");
        ExpectScaled(ps->main().gravityModifier, gravity, 2, name + " gravity");
        EXPECT_FLOAT_EQ(shape.radius, 3) << name;
        EXPECT_FLOAT_EQ(shape.box.z, 6) << name;
        EXPECT_FLOAT_EQ(shape.length, 8) << name;
        EXPECT_FLOAT_EQ(shape.meshScale, 1) << name;
        EXPECT_FLOAT_EQ(shape.normalOffset, 0.5f) << name;
        EXPECT_FLOAT_EQ(shape.arcSpeedMultiplier(), arc.curveMultiplier * 2) << name;
        EXPECT_FLOAT_EQ(shape.radiusSpeedMultiplier(), radius.curveMultiplier * 2) << name;

        SetScale(ps, 1);
        fix->Fix();
        ExpectScaled(ps->main().startSize, size, 1, name + " size restored");
        ExpectScaled(ps->main().startSpeed, speed, 1, name + " speed restored");
        ExpectScaled(ps->main().gravityModifier, gravity, 1, name + " gravity restored");
        EXPECT_FLOAT_EQ(shape.radius, 1.5f) << name;
        EXPECT_FLOAT_EQ(shape.box.y, 2) << name;
        EXPECT_FLOAT_EQ(shape.arcSpeedMultiplier(), arc.curveMultiplier) << name;
    }
}

TEST_F(ScaleFix, LiveParticlesFollowOnlyTheChangeSinceTheLastFix) {
    ParticleSystem* ps = Effect(2);
    ps->main().startSize = 1.0f;
    ps->Play();
    Particle p;
    p.position = {1, 2, 0};
    p.velocity = {0, 4, 0};
    p.startSize = 0.5f;
    p.remainingLifetime = p.startLifetime = 10;
    ps->SetParticles({p, p});

    // The first fix rescales the settings, not what is already flying.
    ps->sceneObject()->AddComponent<ParticleScaleFix>();
    std::vector<Particle> live;
    ASSERT_EQ(ps->GetParticles(live), 2);
    EXPECT_FLOAT_EQ(live[1].position.y, 2);
    EXPECT_FLOAT_EQ(live[1].startSize, 0.5f);
    EXPECT_FLOAT_EQ(ps->main().startSize.constant, 2);

    SetScale(ps, 3);
    ParticleScaleFix::StaticToggle();
    EXPECT_FLOAT_EQ(ps->main().startSize.constant, 3);
    live.clear();
    ASSERT_EQ(ps->GetParticles(live), 2);
    for (const Particle& q : live) {
        EXPECT_FLOAT_EQ(q.position.x, 1.5f);
        EXPECT_FLOAT_EQ(q.position.y, 3);
        EXPECT_FLOAT_EQ(q.velocity.y, 6);
        EXPECT_FLOAT_EQ(q.startSize, 0.75f);
    }
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ScaleFix, AnUnchangedScaleChangesNothingEvenWhenTheScreenDid) {
    Screen::SetResolution(800, 600);
    SceneObject* cameraObject = SceneObject::Create("camera");
    cameraObject->setTag(Camera::kMainCameraTag);
    cameraObject->AddComponent<Camera>();
    ParticleSystem* ps = Effect(2);
    ParticleScaleFix* fix = ps->sceneObject()->AddComponent<ParticleScaleFix>();
    Frame();
    ASSERT_FLOAT_EQ(ps->main().startSize.constant, 2);

    // Edited by hand: only a fix that finds a new scale writes over it.
    ps->main().startSize = 7.0f;
    fix->Fix();
    Screen::SetResolution(1024, 768);
    Frame();
    EXPECT_FLOAT_EQ(ps->main().startSize.constant, 7);

    // A new scale alone waits for a fix; the camera's next size change fixes.
    SetScale(ps, 4);
    Frame();
    EXPECT_FLOAT_EQ(ps->main().startSize.constant, 7);
    Screen::SetResolution(800, 600);
    Frame();
    EXPECT_FLOAT_EQ(ps->main().startSize.constant, 4);
}

TEST_F(ScaleFix, TheFirstFrameFixesAScaleSetAfterCreation) {
    ParticleSystem* ps = Effect(1);
    ps->sceneObject()->AddComponent<ParticleScaleFix>();
    SetScale(ps, 5);
    Frame();
    EXPECT_FLOAT_EQ(ps->main().startSize.constant, 5);
}

TEST_F(ScaleFix, WhichScaleIsMeasured) {
    // root (2) / middle (5) / fx (3): the world scale is 30.
    SceneObject* root = SceneObject::Create("root");
    root->transform()->setLocalScale(Vector3(2, 2, 2));
    SceneObject* middle = SceneObject::Create("middle");
    middle->transform()->SetParent(root->transform(), false);
    middle->transform()->setLocalScale(Vector3(5, 5, 5));
    ParticleSystem* ps = Effect(3);
    ps->transform()->SetParent(middle->transform(), false);
    ps->transform()->setLocalScale(Vector3(3, 3, 3));
    ParticleScaleFix* fix = ps->sceneObject()->AddComponent<ParticleScaleFix>();

    struct Case {
        bool indirect, root, local;
        float expected;
    };
    const Case cases[] = {
        {true, true, true, 30},  {true, false, false, 30}, {false, true, true, 6},
        {false, true, false, 2}, {false, false, true, 3},  {false, false, false, 30},
    };
    for (const Case& c : cases) {
        fix->indirectScale = c.indirect;
        fix->rootScale = c.root;
        fix->localScale = c.local;
        EXPECT_FLOAT_EQ(fix->GetScale(), c.expected) << c.indirect << c.root << c.local;
    }
}

TEST_F(ScaleFix, AZeroDesignedScaleIsRefusedWithTheEffectsPath) {
    SceneObject* parent = SceneObject::Create("Effects");
    ParticleSystem* ps = Effect(2, "Sparks");
    ps->transform()->SetParent(parent->transform(), false);
    ParticleScaleFix* fix = ps->sceneObject()->AddComponent<ParticleScaleFix>();
    fix->designedGlobalScale = 0;
    fix->Fix();  // the scale did not change: nothing to divide

    SetScale(ps, 3);
    try {
        fix->Fix();
        FAIL() << "no error";
    } catch (const DivideByZeroException& e) {
        EXPECT_EQ(e.message(), "designedGlobalScale is zero. Effects/Sparks");
    }
    EXPECT_FLOAT_EQ(ps->main().startSize.constant, 2);
}

TEST_F(ScaleFix, OnlyLiveComponentsAreToggledTogether) {
    ParticleSystem* a = Effect(1, "a");
    ParticleSystem* b = Effect(1, "b");
    ParticleScaleFix* fa = a->sceneObject()->AddComponent<ParticleScaleFix>();
    ParticleScaleFix* fb = b->sceneObject()->AddComponent<ParticleScaleFix>();
    EXPECT_EQ(ParticleScaleFix::objects().size(), 2u);

    Object::DestroyImmediate(fb);
    EXPECT_EQ(ParticleScaleFix::objects().size(), 1u);
    EXPECT_EQ(ParticleScaleFix::objects().count(fa), 1u);
    SetScale(a, 2);
    SetScale(b, 2);
    ParticleScaleFix::StaticToggle();
    EXPECT_FLOAT_EQ(a->main().startSize.constant, 2);
    EXPECT_FLOAT_EQ(b->main().startSize.constant, 1);
}

}  // namespace

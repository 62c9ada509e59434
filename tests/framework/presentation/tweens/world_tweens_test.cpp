/*
 * Checks tweens that move, scale and rotate transforms, write material properties and resize a
 * sphere collider. Tweens are driven through StartIn and Frame, or by UpdateValue with a percent
 * of the test's choosing, and the result is read from the component they act on. The main
 * difference between them is what happens outside 0..1: some extrapolate, some clamp, and the
 * position tween does one at each end.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/graphics/renderers.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/tweens/material_tweens.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "tests/framework/presentation/tweens/tween_fixture.h"

namespace {

using namespace TweenTests;
using namespace Tavrix;
using Engine::Color;
using Engine::Quaternion;
using Engine::Vector3;

// The tolerance leaves room for Euler angles, which can lose some precision when read back from a
// rotation.
void ExpectVec(Vector3 actual, Vector3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

using WorldTweens = TweenFixture;

// The two ends differ: at -0.2 an open tween would reach (-1, -2, -3), but this one stays at the
// start, while 1.1 does extrapolate, for instance x = 1 + 1.1 * 10 = 12.
TEST_F(WorldTweens, TransformPositionHoldsBelowZeroAndOvershootsAboveOne) {
    auto* t = MakeTween<TweenTransformPosition>();
    t->startPosition = {1, 2, 3};
    t->endPosition = {11, 22, 33};
    Engine::Transform* tr = t->transform();
    t->animationIn = Dip();
    t->StartIn();
    Frame(0.125f);  // the curve's dip, -0.2
    ExpectVec(tr->localPosition(), {1, 2, 3}, "held at the start");
    t->UpdateValue(1.1f);
    ExpectVec(tr->localPosition(), {12, 24, 36}, "a tenth past the end");
    EXPECT_EQ(t->Lerp({0, 0, 0}, {1, 1, 1}, -1), (Vector3{0, 0, 0}));

    tr->setLocalPosition({4, 5, 6});
    t->CacheCurrentAsStartValue();
    ExpectVec(t->startPosition, {4, 5, 6});
    t->CacheForPreview();
    // Moves the object away to the end position, so the restore has something to bring back.
    t->UpdateValue(1);
    t->RestoreAfterPreview();
    ExpectVec(tr->localPosition(), {4, 5, 6});
}

// Unlike the position tween, scale also extrapolates below zero: 1 - 0.5 * 2 = 0 on each axis.
TEST_F(WorldTweens, ScaleIsOpenAndCachesTheLocalScale) {
    auto* t = MakeTween<TweenScale>();
    t->startScale = {1, 1, 1};
    t->endScale = {3, 3, 3};
    t->UpdateValue(-0.5f);
    ExpectVec(t->transform()->localScale(), {0, 0, 0});
    t->transform()->setLocalScale({2, 4, 6});
    t->CacheCurrentAsFinishValue();
    ExpectVec(t->endScale, {2, 4, 6});
}

// StartIn turns the Euler fields into rotations, and UpdateValue interpolates between those, not
// between the fields.
TEST_F(WorldTweens, TransformRotationInterpolatesRotationsBuiltAtStart) {
    auto* t = MakeTween<TweenTransformRotation>();
    t->startRotation = {0, 0, 0};
    t->endRotation = {0, 0, 90};
    t->StartIn();
    Frame(0.25f);
    ExpectVec(t->transform()->eulerAngles(), {0, 0, 45});
    t->UpdateValue(1.5f);
    ExpectVec(t->transform()->eulerAngles(), {0, 0, 90}, "clamped");

    // Changed settings take effect at the next start only.
    t->endRotation = {0, 0, 180};
    // Still 90: the rotation built by the last StartIn is in use, and the new 180 is not read
    // until another start.
    t->UpdateValue(1);
    ExpectVec(t->transform()->eulerAngles(), {0, 0, 90});

    t->transform()->setRotation(Quaternion::Euler(0, 0, -90));
    t->CacheCurrentAsStartValue();
    ExpectVec(t->startRotation, {0, 0, 270}, "brought into 0..360");
    t->CacheForPreview();
    // The start rotation in use is still the one built from 0, although the field now holds 270,
    // so this turns the object away before the restore.
    t->UpdateValue(0);
    t->RestoreAfterPreview();
    ExpectVec(t->transform()->eulerAngles(), {0, 0, 270});
}

// These tweens interpolate the angles as numbers, so 1.2 of the way to 100 gives 120 degrees. The
// parent's turn of 30 separates local from world angles, which would otherwise agree.
TEST_F(WorldTweens, EulerAngleTweensInterpolateAnglesOpenly) {
    auto* parent = Engine::SceneObject::Create("Parent");
    parent->transform()->setLocalEulerAngles({0, 0, 30});

    auto* local = MakeTween<Vaduzad::TweenLocalRotation>();
    local->transform()->SetParent(parent->transform(), false);
    local->startRotation = {0, 0, 0};
    local->endRotation = {0, 0, 100};
    local->UpdateValue(0.5f);
    ExpectVec(local->transform()->localEulerAngles(), {0, 0, 50});
    local->UpdateValue(1.2f);
    ExpectVec(local->transform()->localEulerAngles(), {0, 0, 120});

    auto* world = MakeTween<::Vaduzad::TweenRotation>();
    world->transform()->SetParent(parent->transform(), false);
    world->startRotation = {0, 0, 10};
    world->endRotation = {0, 0, 110};
    // Halfway from 10 to 110 is 60 in world space; under a parent turned by 30 that leaves a local
    // angle of 30.
    world->UpdateValue(0.5f);
    ExpectVec(world->transform()->eulerAngles(), {0, 0, 60});
    ExpectVec(world->transform()->localEulerAngles(), {0, 0, 30});
    world->transform()->setEulerAngles({0, 0, -20});
    world->CacheCurrentAsFinishValue();
    ExpectVec(world->endRotation, {0, 0, 340});
}

// Playing gives the renderer a material of its own, so other renderers using the shared one are
// not recoloured. Caching and the preview pair read whatever material the renderer holds at the
// time.
TEST_F(WorldTweens, ShaderTweensWriteTheOwnInstanceAndCacheFromTheShared) {
    Engine::Material* shared = Engine::CreateAsset<Engine::Material>();
    shared->SetColor("_Tint", Color::red());
    shared->SetFloat("_Glow", 2.f);
    auto* other = Engine::SceneObject::Create("Other")->AddComponent<Engine::MeshRenderer>();
    other->setSharedMaterial(shared);

    auto* color = MakeTween<TweenShaderColor>();
    auto* renderer = color->sceneObject()->AddComponent<Engine::MeshRenderer>();
    renderer->setSharedMaterial(shared);
    color->proprtyName = "_Tint";
    color->startColor = Color::black();
    color->endColor = Color::white();
    // Sits on the same object as the colour tween, so both write to one renderer and must end up
    // in the same material instance.
    auto* value = color->sceneObject()->AddComponent<TweenShaderValue>();
    value->animationIn = LinearCurve();
    value->proprtyName = "_Glow";
    value->startValue = 0;
    value->endValue = 10;

    color->StartIn();
    value->StartIn();
    Frame(0.25f);
    // Must be read after the step: by then the renderer holds its own copy, and the checks below
    // depend on that pointer.
    Engine::Material* own = renderer->sharedMaterial();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->GetColor("_Tint"), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(own->GetFloat("_Glow"), 5.f);
    EXPECT_EQ(shared->GetColor("_Tint"), Color::red()) << "the other users keep theirs";
    value->UpdateValue(2);
    EXPECT_FLOAT_EQ(own->GetFloat("_Glow"), 10.f) << "clamped";

    own->SetFloat("_Glow", 7.f);
    // Reads 7 from the renderer's own copy; the original material still has 2.
    value->CacheCurrentAsStartValue();
    EXPECT_FLOAT_EQ(value->startValue, 7.f);
    value->CacheForPreview();
    own->SetFloat("_Glow", 1.f);
    value->RestoreAfterPreview();
    EXPECT_FLOAT_EQ(own->GetFloat("_Glow"), 7.f);

    // The preview pair works on the shared material and makes no copy.
    auto* fresh = MakeTween<TweenShaderColor>("Fresh");
    auto* freshRenderer = fresh->sceneObject()->AddComponent<Engine::MeshRenderer>();
    freshRenderer->setSharedMaterial(shared);
    fresh->proprtyName = "_Tint";
    // This tween has not been started, so its renderer still holds the original material. Finding
    // that same pointer afterwards proves that neither preview call made a copy.
    fresh->CacheForPreview();
    shared->SetColor("_Tint", Color::blue());
    fresh->RestoreAfterPreview();
    EXPECT_EQ(freshRenderer->sharedMaterial(), shared);
    EXPECT_EQ(shared->GetColor("_Tint"), Color::red());

    // No renderer or no material: skipped.
    auto* bare = MakeTween<TweenShaderValue>("Bare");
    bare->proprtyName = "_Glow";
    EXPECT_NO_THROW(bare->StartIn());
    EXPECT_NO_THROW(bare->CacheCurrentAsStartValue());
    EXPECT_NO_THROW(bare->RestoreAfterPreview());
    // Here the renderer exists but has no material, a separate case from having no renderer at
    // all.
    auto* noMaterial = MakeTween<TweenShaderColor>("NoMaterial");
    noMaterial->sceneObject()->AddComponent<Engine::MeshRenderer>();
    EXPECT_NO_THROW(noMaterial->StartIn());
}

// Halfway from 1 to 3 the radius is 2. The object must still be active and the tween enabled after
// that step, or the second frame could not finish the part.
TEST_F(WorldTweens, SphereColliderTweensTheRadius) {
    auto* t = MakeTween<TweenSphereCollider>();
    auto* collider = t->sceneObject()->AddComponent<Engine::SphereCollider>();
    t->startRadius = 1;
    t->endRadius = 3;
    t->StartIn();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(collider->radius(), 2.f);
    EXPECT_TRUE(t->sceneObject()->activeSelf());
    EXPECT_TRUE(t->isActiveAndEnabled()) << "still running after the reactivation";
    Frame(0.25f);
    EXPECT_FLOAT_EQ(collider->radius(), 3.f);
    EXPECT_FALSE(t->isPlaying());
    // A direct call still works after the tween has ended; unclamped, a percent of 5 would give a
    // radius of 11.
    t->UpdateValue(5);
    EXPECT_FLOAT_EQ(collider->radius(), 3.f) << "clamped";
}

// Init finds no collider and turns the tween off. A later StartIn throws, and must not leave the
// tween enabled behind it.
TEST_F(WorldTweens, SphereColliderWithoutAColliderDisablesItself) {
    auto* t = MakeTween<TweenSphereCollider>();
    t->Init();
    EXPECT_FALSE(t->enabled());
    EXPECT_THROW(t->StartIn(), Engine::NullReferenceException);
    EXPECT_FALSE(t->enabled());
}

}  // namespace

/*
 * Moves, scales and turns objects and resizes sphere colliders, each tween mapping a progress
 * value to a blend of its start and end settings. The cache methods copy the live value into the
 * start setting, the end setting or a separate preview slot, and the restore method writes that
 * slot back, so it must follow CacheForPreview. Tweens that hold a target reference fill it in
 * Init, which their cache methods therefore call first.
 */
#include "framework/presentation/tweens/transform_tweens.h"

#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/tweens/tween_targets.h"

namespace Tavrix {

using detail::ClampedLerp;
using detail::Required;

// --- TweenScale ---

void TweenScale::UpdateValue(float percent) {
    // The progress is passed on unclamped.
    transform()->setLocalScale(Lerp(startScale, endScale, percent));
}

void TweenScale::CacheCurrentAsStartValue() {
    TweenBase::Init();
    startScale = transform()->localScale();
}

void TweenScale::CacheCurrentAsFinishValue() {
    TweenBase::Init();
    endScale = transform()->localScale();
}

void TweenScale::CacheForPreview() {
    TweenBase::Init();
    cached = transform()->localScale();
}

void TweenScale::RestoreAfterPreview() {
    transform()->setLocalScale(cached);
}

// --- TweenTransformPosition ---

void TweenTransformPosition::Init() {
    // Target() reads this reference, so Init has to run before any step or restore.
    _transform = transform();
    inited = true;
}

Engine::Transform& TweenTransformPosition::Target() const {
    return Required(_transform);
}

// Only the lower end is clamped. From 0 to 100, progress -0.2 gives 0 and 1.1 gives 110.
Engine::Vector3 TweenTransformPosition::Lerp(Engine::Vector3 start, Engine::Vector3 end,
                                             float progress) {
    if (progress < 0) progress = 0;
    return start + (end - start) * progress;
}

void TweenTransformPosition::UpdateValue(float percent) {
    Target().setLocalPosition(Lerp(startPosition, endPosition, percent));
}

void TweenTransformPosition::CacheCurrentAsStartValue() {
    Init();
    startPosition = Target().localPosition();
}

void TweenTransformPosition::CacheCurrentAsFinishValue() {
    Init();
    endPosition = Target().localPosition();
}

void TweenTransformPosition::CacheForPreview() {
    Init();
    cached = Target().localPosition();
}

void TweenTransformPosition::RestoreAfterPreview() {
    Target().setLocalPosition(cached);
}

// --- TweenTransformRotation ---

void TweenTransformRotation::Init() {
    // The steps use these rotations and not the angle settings, so a setting changed after Init
    // has no effect until Init runs again.
    startRotationQuaternion = Engine::Quaternion::Euler(startRotation);
    endRotationQuaternion = Engine::Quaternion::Euler(endRotation);
    inited = true;
}

void TweenTransformRotation::UpdateValue(float percent) {
    transform()->setRotation(Engine::Quaternion::Lerp(
        startRotationQuaternion, endRotationQuaternion, Engine::Mathf::Clamp01(percent)));
}

void TweenTransformRotation::CacheCurrentAsStartValue() {
    // Changes the angle setting only; startRotationQuaternion keeps its old value until the next
    // Init.
    startRotation = detail::Wrap360(transform()->eulerAngles());
}

void TweenTransformRotation::CacheCurrentAsFinishValue() {
    endRotation = detail::Wrap360(transform()->eulerAngles());
}

void TweenTransformRotation::CacheForPreview() {
    // Kept as a rotation rather than as angles, so the restore writes back just what was read,
    // with no conversion between.
    cached = transform()->rotation();
}

void TweenTransformRotation::RestoreAfterPreview() {
    transform()->setRotation(cached);
}

// --- TweenSphereCollider ---

void TweenSphereCollider::Init() {
    tweenCollider = GetComponent<Engine::SphereCollider>();
    // Only switches the component off; Init still completes and marks the tween as initialised.
    if (!tweenCollider) setEnabled(false);
    inited = true;
}

Engine::SphereCollider& TweenSphereCollider::Target() const {
    return Required(tweenCollider);
}

void TweenSphereCollider::UpdateValue(float percent) {
    // The radius has to be set before the object is switched off and on, since it is the
    // reactivation that makes physics take it up.
    Target().setRadius(ClampedLerp(startRadius, endRadius, percent));
    Engine::SceneObject* self = sceneObject();
    // Affects the whole object, so whatever reacts to its activation runs again at each step. The
    // object ends up active whatever its own flag was before.
    self->SetActive(false);
    self->SetActive(true);
}

void TweenSphereCollider::CacheCurrentAsStartValue() {
    Init();
    startRadius = Target().radius();
}

void TweenSphereCollider::CacheCurrentAsFinishValue() {
    Init();
    endRadius = Target().radius();
}

void TweenSphereCollider::CacheForPreview() {
    Init();
    cached = Target().radius();
}

void TweenSphereCollider::RestoreAfterPreview() {
    Target().setRadius(cached);
}

namespace Vaduzad {

// --- TweenLocalRotation ---

void TweenLocalRotation::UpdateValue(float percent) {
    // Angles are blended as plain numbers, so the path follows them literally: 350 to 10 passes
    // through 180 at the halfway point, and 0 to 360 makes a full turn. TweenTransformRotation
    // blends rotations instead.
    transform()->setLocalEulerAngles(Lerp(startRotation, endRotation, percent));
}

void TweenLocalRotation::CacheCurrentAsStartValue() {
    // Reads the transform directly, so no Init is needed first.
    startRotation = transform()->localEulerAngles();
}

void TweenLocalRotation::CacheCurrentAsFinishValue() {
    endRotation = transform()->localEulerAngles();
}

void TweenLocalRotation::CacheForPreview() {
    cachedValue = transform()->localEulerAngles();
}

void TweenLocalRotation::RestoreAfterPreview() {
    transform()->setLocalEulerAngles(cachedValue);
}

// --- TweenRotation ---

void TweenRotation::UpdateValue(float percent) {
    // Blends the angles as TweenLocalRotation does, but in world space, so a turned parent does
    // not change the resulting orientation.
    transform()->setEulerAngles(Lerp(startRotation, endRotation, percent));
}

void TweenRotation::CacheCurrentAsStartValue() {
    // The settings go through Wrap360, and as the blend is numeric, the range they are stored in
    // decides which way the object turns.
    startRotation = detail::Wrap360(transform()->eulerAngles());
}

void TweenRotation::CacheCurrentAsFinishValue() {
    endRotation = detail::Wrap360(transform()->eulerAngles());
}

void TweenRotation::CacheForPreview() {
    // Stored as read, without Wrap360, because it is only written back and never blended.
    cachedValue = transform()->eulerAngles();
}

void TweenRotation::RestoreAfterPreview() {
    transform()->setEulerAngles(cachedValue);
}

}  // namespace Vaduzad
}  // namespace Tavrix

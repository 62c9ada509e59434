#pragma once
// Tweens of an object's transform (position, scale, rotation) and of a
// sphere collider's radius.

#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "framework/presentation/tweens/tween_base.h"

namespace Tavrix {

// Local scale, open at both ends: an overshooting curve overshoots the scale.
class TweenScale : public Tween<TweenScale> {
  public:
    Engine::Vector3 startScale = Engine::Vector3::one();
    Engine::Vector3 endScale = Engine::Vector3::one();

    void UpdateValue(float percent) override;
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    void CacheForPreview() override;
    void RestoreAfterPreview() override;

  protected:
    Engine::Vector3 cached = Engine::Vector3::one();
};

// Local position: progress below 0 holds at the start, above 1 overshoots.
class TweenTransformPosition : public Tween<TweenTransformPosition> {
  public:
    Engine::Vector3 startPosition;
    Engine::Vector3 endPosition;

    void Init() override;
    void UpdateValue(float percent) override;
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    void CacheForPreview() override;
    void RestoreAfterPreview() override;
    Engine::Vector3 Lerp(Engine::Vector3 start, Engine::Vector3 end, float progress) override;

  protected:
    Engine::Transform& Target() const;

    Engine::NotCloned<Engine::Ref<Engine::Transform>> _transform;
    Engine::Vector3 cached;
};

// World rotation between two Euler-angle settings (degrees), interpolated
// as normalised rotations with progress clamped to 0..1.
class TweenTransformRotation : public Tween<TweenTransformRotation> {
  public:
    Engine::Vector3 startRotation;
    Engine::Vector3 endRotation;

    // Turns the two settings into rotations.
    void Init() override;
    void UpdateValue(float percent) override;
    // Read the world rotation into the settings; the rotations follow at
    // the next start.
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    void CacheForPreview() override;
    void RestoreAfterPreview() override;

  protected:
    Engine::Quaternion startRotationQuaternion = Engine::Quaternion::identity();
    Engine::Quaternion endRotationQuaternion = Engine::Quaternion::identity();
    Engine::Quaternion cached = Engine::Quaternion::identity();
};

// Radius of the object's sphere collider. Each step deactivates and
// reactivates the object so the physics world takes the new radius.
class TweenSphereCollider : public Tween<TweenSphereCollider> {
  public:
    float startRadius = 0;
    float endRadius = 0;

    // Without a sphere collider the tween disables itself.
    void Init() override;
    void UpdateValue(float percent) override;
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    void CacheForPreview() override;
    void RestoreAfterPreview() override;

  protected:
    Engine::SphereCollider& Target() const;

    Engine::NotCloned<Engine::Ref<Engine::SphereCollider>> tweenCollider;
    float cached = 0;
};

namespace Vaduzad {

// Local Euler angles, interpolated per angle and open at both ends.
class TweenLocalRotation : public Tween<TweenLocalRotation> {
  public:
    Engine::Vector3 startRotation;
    Engine::Vector3 endRotation;

    void UpdateValue(float percent) override;
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    void CacheForPreview() override;
    void RestoreAfterPreview() override;

  protected:
    Engine::Vector3 cachedValue;
};

// World Euler angles, interpolated per angle and open at both ends.
class TweenRotation : public Tween<TweenRotation> {
  public:
    Engine::Vector3 startRotation;
    Engine::Vector3 endRotation;

    void UpdateValue(float percent) override;
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    void CacheForPreview() override;
    void RestoreAfterPreview() override;

  protected:
    Engine::Vector3 cachedValue;
};

}  // namespace Vaduzad
}  // namespace Tavrix

// The two Euler-angle tweens are known by this namespace on its own too.
namespace Vaduzad = Tavrix::Vaduzad;

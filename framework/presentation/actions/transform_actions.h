#pragma once
// Actions that change one spatial or visibility property of their target:
// world or local position, a UI rectangle's anchored position, world or
// local rotation, local scale, a sprite widget's height, or whether the
// renderer draws. The "To" and "By" moves, rotations and scales do not clamp
// their progress, so an ease wrapper that overshoots moves past the end.
// Position writes are checked: a change within 1e-5 writes nothing, so the
// engine does not see the transform as moved.

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"
#include "framework/foundation/scene/sprite_interfaces.h"
#include "framework/presentation/actions/composite_actions.h"

namespace Tavrix {

class MoveTo final : public detail::Pooled<MoveTo, ActionInterval> {
  public:
    MoveTo(Engine::Vector3 position, float _duration, bool markWidgets);
    static std::shared_ptr<MoveTo> Get(Engine::Vector3 position, float _duration,
                                       bool markWidgets = false) {
        return Take(position, _duration, markWidgets);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 position, float _duration, bool markWidgets);
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    // Aims at the transform's present world position; the start stays.
    void SetTargetPosition(const Engine::Transform* target);

    Engine::Vector3 originalPosition() const noexcept { return originalPosition_; }
    void setOriginalPosition(Engine::Vector3 v) noexcept { originalPosition_ = v; }
    Engine::Vector3 targetPosition() const noexcept { return targetPosition_; }
    void setTargetPosition(Engine::Vector3 v) noexcept { targetPosition_ = v; }
    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    bool markWidgets = false;

  private:
    Engine::Vector3 originalPosition_, targetPosition_;
    Engine::Ref<Engine::Transform> targetTransform_;
};

class MoveLocalTo final : public detail::Pooled<MoveLocalTo, ActionInterval> {
  public:
    MoveLocalTo(Engine::Vector3 pos, float _duration, bool markWidgets);
    static std::shared_ptr<MoveLocalTo> Get(Engine::Vector3 pos, float _duration,
                                            bool markWidgets = false) {
        return Take(pos, _duration, markWidgets);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 pos, float _duration, bool markWidgets);
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;

    Engine::Vector3 originalPosition() const noexcept { return originalPosition_; }
    void setOriginalPosition(Engine::Vector3 v) noexcept { originalPosition_ = v; }
    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    Engine::Vector3 targetPosition;
    bool markWidgets = false;

  private:
    Engine::Vector3 originalPosition_;
    Engine::Ref<Engine::Transform> targetTransform_;
};

class MoveBy final : public detail::Pooled<MoveBy, ActionInterval> {
  public:
    // Progress to eased progress; the one-argument ease functions fit.
    using EaseDelegate = std::function<float(float)>;

    MoveBy(Engine::Vector3 offset, float _duration, EaseDelegate xEase = nullptr,
           EaseDelegate yEase = nullptr, EaseDelegate zEase = nullptr);
    static std::shared_ptr<MoveBy> Get(Engine::Vector3 offset, float _duration,
                                       EaseDelegate xEase = nullptr, EaseDelegate yEase = nullptr,
                                       EaseDelegate zEase = nullptr) {
        return Take(offset, _duration, std::move(xEase), std::move(yEase), std::move(zEase));
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 offset, float _duration, EaseDelegate xEase = nullptr,
              EaseDelegate yEase = nullptr, EaseDelegate zEase = nullptr);
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;

    Engine::Vector3 originalPosition() const noexcept { return originalPosition_; }
    void setOriginalPosition(Engine::Vector3 v) noexcept { originalPosition_ = v; }
    Engine::Vector3 totalOffset() const noexcept { return totalOffset_; }
    void setTotalOffset(Engine::Vector3 v) noexcept { totalOffset_ = v; }
    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    EaseDelegate xDelegate, yDelegate, zDelegate;
    bool anyDelegate = false;

  private:
    Engine::Vector3 originalPosition_, totalOffset_;
    Engine::Ref<Engine::Transform> targetTransform_;
};

class MoveLocalBy final : public detail::Pooled<MoveLocalBy, ActionInterval> {
  public:
    MoveLocalBy(Engine::Vector3 offset, float _duration);
    static std::shared_ptr<MoveLocalBy> Get(Engine::Vector3 offset, float _duration) {
        return Take(offset, _duration);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 offset, float _duration);
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;

    Engine::Vector3 originalPosition() const noexcept { return originalPosition_; }
    void setOriginalPosition(Engine::Vector3 v) noexcept { originalPosition_ = v; }
    Engine::Vector3 totalOffset() const noexcept { return totalOffset_; }
    void setTotalOffset(Engine::Vector3 v) noexcept { totalOffset_ = v; }
    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

  private:
    Engine::Vector3 originalPosition_, totalOffset_;
    Engine::Ref<Engine::Transform> targetTransform_;
};

class MoveAnchoredPositionTo final : public detail::Pooled<MoveAnchoredPositionTo, ActionInterval> {
  public:
    MoveAnchoredPositionTo(Engine::Vector2 pos, float _duration);
    static std::shared_ptr<MoveAnchoredPositionTo> Get(Engine::Vector2 pos, float _duration) {
        return Take(pos, _duration);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector2 pos, float _duration);
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;

    Engine::Vector2 originalPosition() const noexcept { return originalPosition_; }
    void setOriginalPosition(Engine::Vector2 v) noexcept { originalPosition_ = v; }
    Engine::RectTransform* targetTransform() const noexcept { return targetTransform_.get(); }

    Engine::Vector2 targetPosition;

  private:
    Engine::Vector2 originalPosition_;
    Engine::Ref<Engine::RectTransform> targetTransform_;
};

// Travels t times the whole path at progress t, re-aimed at every step at
// the fixed end point: when other code moves the object, the rest of the
// path is measured from where it is.
class MoveLocalMagnetic final : public detail::Pooled<MoveLocalMagnetic, ActionInterval> {
  public:
    MoveLocalMagnetic(Engine::Vector3 pos, float _duration, bool strict, bool markWidgets);
    static std::shared_ptr<MoveLocalMagnetic> Get(Engine::Vector3 pos, float _duration,
                                                  bool strict = false, bool markWidgets = false) {
        return Take(pos, _duration, strict, markWidgets);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 pos, float _duration, bool strict, bool markWidgets);
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    Engine::Vector3 targetPosition;
    bool strict = false;
    bool markWidgets = false;
    float accumulatedDistance = 0;

  private:
    Engine::Ref<Engine::Transform> targetTransform_;
};

using Vector3Array = std::vector<Engine::Vector3>;

// Every segment between neighbouring points takes the same share of the
// duration. The points are shared with the caller and read at every step.
class MoveLocalThroughPoints final : public detail::Pooled<MoveLocalThroughPoints, ActionInterval> {
  public:
    MoveLocalThroughPoints(std::shared_ptr<const Vector3Array> positions, float _duration);
    static std::shared_ptr<MoveLocalThroughPoints> Get(
        std::shared_ptr<const Vector3Array> positions, float _duration) {
        return Take(std::move(positions), _duration);
    }
    using ActionInterval::Init;
    void Init(std::shared_ptr<const Vector3Array> positions, float _duration);
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;

    const std::shared_ptr<const Vector3Array>& positions() const noexcept { return positions_; }
    // Leaves amount as it was.
    void setPositions(std::shared_ptr<const Vector3Array> p) { positions_ = std::move(p); }
    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    float amount = 0;

  private:
    std::shared_ptr<const Vector3Array> positions_;
    Engine::Ref<Engine::Transform> targetTransform_;
};

namespace detail {
// RotateTo, RotateLocalTo and RotateBy: Euler angles blended component by
// component, with no wrap-around.
class EulerRotation : public ActionInterval {
  public:
    Engine::Vector3 originalRotation() const noexcept { return originalRotation_; }
    void setOriginalRotation(Engine::Vector3 v) noexcept { originalRotation_ = v; }
    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }
    void Clean() override;

  protected:
    EulerRotation(Engine::Vector3 rotation, float duration)
        : ActionInterval(duration), rotation_(rotation) {}
    void InitRotation(Engine::Vector3 rotation, float duration);
    // Caches the transform and the start angles; false for a missing target.
    bool EnterRotation(Engine::SceneObject* target, const char* error, bool local);
    bool Present() const { return Engine::IsAlive(targetTransform_.get()); }

    Engine::Vector3 originalRotation_, rotation_;
    Engine::Ref<Engine::Transform> targetTransform_;
};
}  // namespace detail

#define TAVRIX_EULER_ROTATION(Name, DeltaName, SetDelta)                                        \
    class Name final : public detail::EulerRotation {                                           \
      public:                                                                                   \
        Name(Engine::Vector3 rotation, float _duration) : EulerRotation(rotation, _duration) {} \
        static PooledQueue<Name>& _pool() {                                                     \
            static PooledQueue<Name> pool;                                                      \
            return pool;                                                                        \
        }                                                                                       \
        static std::shared_ptr<Name> Get(Engine::Vector3 rotation, float _duration) {           \
            return BaseAction::TakeFromPool<Name>(rotation, _duration);                         \
        }                                                                                       \
        bool GiveBack() override { return GiveBackInto(*this); }                                \
        using ActionInterval::Init;                                                             \
        void Init(Engine::Vector3 rotation, float _duration) {                                  \
            InitRotation(rotation, _duration);                                                  \
        }                                                                                       \
        void OnEnter(Engine::SceneObject* target) override;                                     \
        void Update(float timeRate) override;                                                   \
        Engine::Vector3 DeltaName() const noexcept { return rotation_; }                        \
        void SetDelta(Engine::Vector3 v) noexcept { rotation_ = v; }                            \
    }

TAVRIX_EULER_ROTATION(RotateTo, targetRotation, setTargetRotation);
TAVRIX_EULER_ROTATION(RotateLocalTo, targetRotation, setTargetRotation);
TAVRIX_EULER_ROTATION(RotateBy, totalRotation, setTotalRotation);
#undef TAVRIX_EULER_ROTATION

class RotateQuaternionSpherically final
    : public detail::Pooled<RotateQuaternionSpherically, ActionInterval> {
  public:
    RotateQuaternionSpherically(Engine::Quaternion rotation, float _duration, bool _local);
    static std::shared_ptr<RotateQuaternionSpherically> Get(Engine::Quaternion rotation,
                                                            float _duration, bool _local) {
        return Take(rotation, _duration, _local);
    }
    using ActionInterval::Init;
    void Init(Engine::Quaternion rotation, float _duration, bool _local);
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;

    Engine::Quaternion originalRotation() const noexcept { return originalRotation_; }
    void setOriginalRotation(Engine::Quaternion q) noexcept { originalRotation_ = q; }
    Engine::Quaternion targetRotation() const noexcept { return targetRotation_; }
    void setTargetRotation(Engine::Quaternion q) noexcept { targetRotation_ = q; }
    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    bool local = false;

  private:
    Engine::Quaternion originalRotation_, targetRotation_;
    Engine::Ref<Engine::Transform> targetTransform_;
};

// Changes the axes whose flag is set; the others keep whatever the
// transform has at each step.
class ScaleTo final : public detail::Pooled<ScaleTo, ActionInterval> {
  public:
    ScaleTo(Engine::Vector3 scale, float _duration, bool markWidgets, bool x, bool y, bool z);
    static std::shared_ptr<ScaleTo> Get(Engine::Vector3 scale, float _duration,
                                        bool markWidgets = false, bool x = true, bool y = true,
                                        bool z = true) {
        return Take(scale, _duration, markWidgets, x, y, z);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 scale, float _duration, bool markWidgets, bool x, bool y, bool z);
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;

    Engine::Vector3 originalScale() const noexcept { return originalScale_; }
    void setOriginalScale(Engine::Vector3 v) noexcept { originalScale_ = v; }
    Engine::Vector3 targetScale() const noexcept { return targetScale_; }
    void setTargetScale(Engine::Vector3 v) noexcept { targetScale_ = v; }
    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    bool markWidgets = false;
    bool x = true, y = true, z = true, xyz = true;

  private:
    Engine::Vector3 originalScale_, targetScale_;
    Engine::Ref<Engine::Transform> targetTransform_;
};

class ScaleBy final : public detail::Pooled<ScaleBy, ActionInterval> {
  public:
    ScaleBy(Engine::Vector3 scale, float _duration, bool _mult);
    static std::shared_ptr<ScaleBy> Get(Engine::Vector3 scale, float _duration,
                                        bool _mult = false) {
        return Take(scale, _duration, _mult);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 scale, float _duration, bool _mult);
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;

    Engine::Vector3 originalScale() const noexcept { return originalScale_; }
    void setOriginalScale(Engine::Vector3 v) noexcept { originalScale_ = v; }
    Engine::Vector3 offsetScale() const noexcept { return offsetScale_; }
    void setOffsetScale(Engine::Vector3 v) noexcept { offsetScale_ = v; }
    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    bool mult = false;

  private:
    Engine::Vector3 originalScale_, offsetScale_;
    Engine::Ref<Engine::Transform> targetTransform_;
};

// The height of the target's sprite widget, rounded half to even.
class HeightTo final : public detail::Pooled<HeightTo, ActionInterval> {
  public:
    HeightTo(int height, float _duration);
    static std::shared_ptr<HeightTo> Get(int height, float _duration) {
        return Take(height, _duration);
    }
    using ActionInterval::Init;
    void Init(int height, float _duration);
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;

    int originalHeight() const noexcept { return originalHeight_; }
    void setOriginalHeight(int h) noexcept { originalHeight_ = h; }
    int targetHeight() const noexcept { return targetHeight_; }
    void setTargetHeight(int h) noexcept { targetHeight_ = h; }
    // Null once the widget's component has been destroyed.
    ISprite* widget() const;

  private:
    int originalHeight_ = 0, targetHeight_ = 0;
    ISprite* widget_ = nullptr;
    Engine::Ref<Engine::Component> widgetComponent_;
    bool componentBacked_ = false;
};

class Place final : public detail::Pooled<Place, ActionInstant> {
  public:
    explicit Place(Engine::Vector3 position) { placeTo = position; }
    static std::shared_ptr<Place> Get(Engine::Vector3 position) { return Take(position); }
    using ActionInstant::Init;
    void Init(Engine::Vector3 position);
    void Update(float timeRate) override;
    void Clean() override;

    Engine::Vector3 placeTo;
};

class Show final : public detail::Pooled<Show, ActionInstant> {
  public:
    Show() = default;
    static std::shared_ptr<Show> Get() { return Take(); }
    void Update(float timeRate) override;
};

class Hide final : public detail::Pooled<Hide, ActionInstant> {
  public:
    Hide() = default;
    static std::shared_ptr<Hide> Get() { return Take(); }
    void Update(float timeRate) override;
};

}  // namespace Tavrix

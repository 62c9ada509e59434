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
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"
#include "framework/foundation/scene/sprite_interfaces.h"
#include "framework/presentation/actions/composite_actions.h"

namespace Tavrix {

namespace detail {
// The transform of a live target, else the class's error and none.
Engine::Transform* EnterTransform(Engine::SceneObject* target, std::string_view error);

// One property of the target's transform (or of a narrower component on it),
// driven from the value it had when the action entered. Self gives its
// missing-target error (kMissingTarget), Read (the start value) and Write
// (the write at progress t); it may hide Find to narrow the target. Self's
// own fields (the end value, flags) are its to initialise and clean.
template <class Self, class V, class T = Engine::Transform>
class TransformProperty : public Pooled<Self, ActionInterval> {
  public:
    T* targetTransform() const noexcept { return targetTransform_.get(); }
    void OnEnter(Engine::SceneObject* target) override {
        ActionInterval::OnEnter(target);
        targetTransform_ = Self::Find(target);
        if (targetTransform_) start_ = self().Read(*targetTransform_);
    }
    void Update(float t) override {
        ActionInterval::Update(t);
        if (!Engine::IsAlive(targetTransform_.get())) return;
        self().Write(*targetTransform_, t);
    }
    void Clean() override {
        ActionInterval::Clean();
        targetTransform_ = nullptr;
        start_ = V();
    }
    static T* Find(Engine::SceneObject* target) {
        return EnterTransform(target, Self::kMissingTarget);
    }

  protected:
    using Pooled<Self, ActionInterval>::Pooled;
    Self& self() { return static_cast<Self&>(*this); }

    V start_{};
    Engine::Ref<T> targetTransform_;
};
}  // namespace detail

// The members after "the property" serve TransformProperty.

class MoveTo final : public detail::TransformProperty<MoveTo, Engine::Vector3> {
  public:
    MoveTo(Engine::Vector3 position, float _duration, bool markWidgets);
    static std::shared_ptr<MoveTo> Get(Engine::Vector3 position, float _duration,
                                       bool markWidgets = false) {
        return Take(position, _duration, markWidgets);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 position, float _duration, bool markWidgets);
    void Clean() override;
    // Aims at the transform's present world position; the start stays.
    void SetTargetPosition(const Engine::Transform* target);

    Engine::Vector3 originalPosition() const noexcept { return start_; }
    void setOriginalPosition(Engine::Vector3 v) noexcept { start_ = v; }
    Engine::Vector3 targetPosition() const noexcept { return targetPosition_; }
    void setTargetPosition(Engine::Vector3 v) noexcept { targetPosition_ = v; }

    bool markWidgets = false;

    // the property
    static constexpr const char* kMissingTarget = "MoveTo action require game object target.";
    static Engine::Vector3 Read(const Engine::Transform& t) { return t.position(); }
    void Write(Engine::Transform& t, float progress);

  private:
    Engine::Vector3 targetPosition_;
};

class MoveLocalTo final : public detail::TransformProperty<MoveLocalTo, Engine::Vector3> {
  public:
    MoveLocalTo(Engine::Vector3 pos, float _duration, bool markWidgets);
    static std::shared_ptr<MoveLocalTo> Get(Engine::Vector3 pos, float _duration,
                                            bool markWidgets = false) {
        return Take(pos, _duration, markWidgets);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 pos, float _duration, bool markWidgets);
    void Clean() override;

    Engine::Vector3 originalPosition() const noexcept { return start_; }
    void setOriginalPosition(Engine::Vector3 v) noexcept { start_ = v; }

    Engine::Vector3 targetPosition;
    bool markWidgets = false;

    // the property
    static constexpr const char* kMissingTarget = "MoveLocalTo action require game object target.";
    static Engine::Vector3 Read(const Engine::Transform& t) { return t.localPosition(); }
    void Write(Engine::Transform& t, float progress);
};

class MoveBy final : public detail::TransformProperty<MoveBy, Engine::Vector3> {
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
    void Clean() override;

    Engine::Vector3 originalPosition() const noexcept { return start_; }
    void setOriginalPosition(Engine::Vector3 v) noexcept { start_ = v; }
    Engine::Vector3 totalOffset() const noexcept { return totalOffset_; }
    void setTotalOffset(Engine::Vector3 v) noexcept { totalOffset_ = v; }

    EaseDelegate xDelegate, yDelegate, zDelegate;
    bool anyDelegate = false;

    // the property
    static constexpr const char* kMissingTarget = "MoveBy require game object target.";
    static Engine::Vector3 Read(const Engine::Transform& t) { return t.position(); }
    void Write(Engine::Transform& t, float progress);

  private:
    Engine::Vector3 totalOffset_;
};

class MoveLocalBy final : public detail::TransformProperty<MoveLocalBy, Engine::Vector3> {
  public:
    MoveLocalBy(Engine::Vector3 offset, float _duration);
    static std::shared_ptr<MoveLocalBy> Get(Engine::Vector3 offset, float _duration) {
        return Take(offset, _duration);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 offset, float _duration);
    void Clean() override;

    Engine::Vector3 originalPosition() const noexcept { return start_; }
    void setOriginalPosition(Engine::Vector3 v) noexcept { start_ = v; }
    Engine::Vector3 totalOffset() const noexcept { return totalOffset_; }
    void setTotalOffset(Engine::Vector3 v) noexcept { totalOffset_ = v; }

    // the property
    static constexpr const char* kMissingTarget = "MoveLocalBy require game object target.";
    static Engine::Vector3 Read(const Engine::Transform& t) { return t.localPosition(); }
    void Write(Engine::Transform& t, float progress);

  private:
    Engine::Vector3 totalOffset_;
};

class MoveAnchoredPositionTo final
    : public detail::TransformProperty<MoveAnchoredPositionTo, Engine::Vector2,
                                       Engine::RectTransform> {
  public:
    MoveAnchoredPositionTo(Engine::Vector2 pos, float _duration);
    static std::shared_ptr<MoveAnchoredPositionTo> Get(Engine::Vector2 pos, float _duration) {
        return Take(pos, _duration);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector2 pos, float _duration);
    void Clean() override;

    Engine::Vector2 originalPosition() const noexcept { return start_; }
    void setOriginalPosition(Engine::Vector2 v) noexcept { start_ = v; }

    Engine::Vector2 targetPosition;

    // the property
    static constexpr const char* kMissingTarget =
        "MoveAnchoredPositionTo action require game object target.";
    static Engine::RectTransform* Find(Engine::SceneObject* target);
    static Engine::Vector2 Read(const Engine::RectTransform& t) { return t.anchoredPosition(); }
    void Write(Engine::RectTransform& t, float progress);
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
template <class Self>
class EulerRotation : public TransformProperty<Self, Engine::Vector3> {
  public:
    static std::shared_ptr<Self> Get(Engine::Vector3 rotation, float _duration) {
        return BaseAction::TakeFromPool<Self>(rotation, _duration);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 rotation, float _duration) {
        ActionInterval::Init(_duration);
        rotation_ = rotation;
    }
    void Clean() override {
        TransformProperty<Self, Engine::Vector3>::Clean();
        rotation_ = Engine::Vector3();
    }
    Engine::Vector3 originalRotation() const noexcept { return this->start_; }
    void setOriginalRotation(Engine::Vector3 v) noexcept { this->start_ = v; }

  protected:
    EulerRotation(Engine::Vector3 rotation, float duration)
        : TransformProperty<Self, Engine::Vector3>(duration), rotation_(rotation) {}

    Engine::Vector3 rotation_;
};
}  // namespace detail

class RotateTo final : public detail::EulerRotation<RotateTo> {
  public:
    RotateTo(Engine::Vector3 rotation, float _duration) : EulerRotation(rotation, _duration) {}
    Engine::Vector3 targetRotation() const noexcept { return rotation_; }
    void setTargetRotation(Engine::Vector3 v) noexcept { rotation_ = v; }

    // the property
    static constexpr const char* kMissingTarget = "RotateTo require game object target.";
    static Engine::Vector3 Read(const Engine::Transform& t) { return t.eulerAngles(); }
    void Write(Engine::Transform& t, float progress);
};

class RotateLocalTo final : public detail::EulerRotation<RotateLocalTo> {
  public:
    RotateLocalTo(Engine::Vector3 rotation, float _duration) : EulerRotation(rotation, _duration) {}
    Engine::Vector3 targetRotation() const noexcept { return rotation_; }
    void setTargetRotation(Engine::Vector3 v) noexcept { rotation_ = v; }

    // the property
    static constexpr const char* kMissingTarget = "RotateLocalTo require game object target.";
    static Engine::Vector3 Read(const Engine::Transform& t) { return t.localEulerAngles(); }
    void Write(Engine::Transform& t, float progress);
};

class RotateBy final : public detail::EulerRotation<RotateBy> {
  public:
    RotateBy(Engine::Vector3 rotation, float _duration) : EulerRotation(rotation, _duration) {}
    Engine::Vector3 totalRotation() const noexcept { return rotation_; }
    void setTotalRotation(Engine::Vector3 v) noexcept { rotation_ = v; }

    // the property
    static constexpr const char* kMissingTarget = "RotateBy require game object target.";
    static Engine::Vector3 Read(const Engine::Transform& t) { return t.eulerAngles(); }
    void Write(Engine::Transform& t, float progress);
};

class RotateQuaternionSpherically final
    : public detail::TransformProperty<RotateQuaternionSpherically, Engine::Quaternion> {
  public:
    RotateQuaternionSpherically(Engine::Quaternion rotation, float _duration, bool _local);
    static std::shared_ptr<RotateQuaternionSpherically> Get(Engine::Quaternion rotation,
                                                            float _duration, bool _local) {
        return Take(rotation, _duration, _local);
    }
    using ActionInterval::Init;
    void Init(Engine::Quaternion rotation, float _duration, bool _local);
    void Clean() override;

    Engine::Quaternion originalRotation() const noexcept { return start_; }
    void setOriginalRotation(Engine::Quaternion q) noexcept { start_ = q; }
    Engine::Quaternion targetRotation() const noexcept { return targetRotation_; }
    void setTargetRotation(Engine::Quaternion q) noexcept { targetRotation_ = q; }

    bool local = false;

    // the property
    static constexpr const char* kMissingTarget =
        "RotateQuaternionSpherically require game object target.";
    Engine::Quaternion Read(const Engine::Transform& t) const {
        return local ? t.localRotation() : t.rotation();
    }
    void Write(Engine::Transform& t, float progress);

  private:
    Engine::Quaternion targetRotation_;
};

// Changes the axes whose flag is set; the others keep whatever the
// transform has at each step.
class ScaleTo final : public detail::TransformProperty<ScaleTo, Engine::Vector3> {
  public:
    ScaleTo(Engine::Vector3 scale, float _duration, bool markWidgets, bool x, bool y, bool z);
    static std::shared_ptr<ScaleTo> Get(Engine::Vector3 scale, float _duration,
                                        bool markWidgets = false, bool x = true, bool y = true,
                                        bool z = true) {
        return Take(scale, _duration, markWidgets, x, y, z);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 scale, float _duration, bool markWidgets, bool x, bool y, bool z);
    void Clean() override;

    Engine::Vector3 originalScale() const noexcept { return start_; }
    void setOriginalScale(Engine::Vector3 v) noexcept { start_ = v; }
    Engine::Vector3 targetScale() const noexcept { return targetScale_; }
    void setTargetScale(Engine::Vector3 v) noexcept { targetScale_ = v; }

    bool markWidgets = false;
    bool x = true, y = true, z = true, xyz = true;

    // the property
    static constexpr const char* kMissingTarget = "ScaleTo action require game object target.";
    static Engine::Vector3 Read(const Engine::Transform& t) { return t.localScale(); }
    void Write(Engine::Transform& t, float progress);

  private:
    Engine::Vector3 targetScale_;
};

class ScaleBy final : public detail::TransformProperty<ScaleBy, Engine::Vector3> {
  public:
    ScaleBy(Engine::Vector3 scale, float _duration, bool _mult);
    static std::shared_ptr<ScaleBy> Get(Engine::Vector3 scale, float _duration,
                                        bool _mult = false) {
        return Take(scale, _duration, _mult);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 scale, float _duration, bool _mult);
    void Clean() override;

    Engine::Vector3 originalScale() const noexcept { return start_; }
    void setOriginalScale(Engine::Vector3 v) noexcept { start_ = v; }
    Engine::Vector3 offsetScale() const noexcept { return offsetScale_; }
    void setOffsetScale(Engine::Vector3 v) noexcept { offsetScale_ = v; }

    bool mult = false;

    // the property
    static constexpr const char* kMissingTarget = "ScaleBy require game object target.";
    static Engine::Vector3 Read(const Engine::Transform& t) { return t.localScale(); }
    void Write(Engine::Transform& t, float progress);

  private:
    Engine::Vector3 offsetScale_;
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

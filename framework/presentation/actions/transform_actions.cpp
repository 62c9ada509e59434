#include "framework/presentation/actions/transform_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/render.h"
#include "framework/foundation/maths/math_utils.h"
#include "framework/foundation/scene/scene_object_extensions.h"
#include "framework/foundation/scene/transform_extension.h"
#include "framework/presentation/actions/target_checks.h"

namespace Tavrix {

namespace {

using Engine::Vector3;

bool Gone(const Engine::Transform* t) {
    return !Engine::IsAlive(t);
}

// The transform of a live target, else the class's error and none.
Engine::Transform* EnterTransform(Engine::SceneObject* target, std::string_view error) {
    if (detail::MissingTarget(target)) {
        detail::DevelopmentError(error);
        return nullptr;
    }
    return target->transform();
}

Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return MathUtils::Interpolate(a, b, t);
}

}  // namespace

// -------------------------------------------------------------------- MoveTo

MoveTo::MoveTo(Vector3 position, float _duration, bool markWidgets_)
    : Pooled(_duration), markWidgets(markWidgets_), targetPosition_(position) {}

void MoveTo::Init(Vector3 position, float _duration, bool markWidgets_) {
    ActionInterval::Init(_duration);
    targetPosition_ = position;
    markWidgets = markWidgets_;
}

void MoveTo::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    targetTransform_ = EnterTransform(target, "MoveTo action require game object target.");
    if (targetTransform_) originalPosition_ = targetTransform_->position();
}

void MoveTo::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_.get())) return;
    TransformExtension::SetPositionChecked(targetTransform_.get(),
                                           Interpolate(originalPosition_, targetPosition_, t));
    if (markWidgets) MarkAsChangedRecursive(target());
}

void MoveTo::SetTargetPosition(const Engine::Transform* t) {
    targetPosition_ = t->position();
}

void MoveTo::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    originalPosition_ = targetPosition_ = Vector3();
    markWidgets = false;
}

// --------------------------------------------------------------- MoveLocalTo

MoveLocalTo::MoveLocalTo(Vector3 pos, float _duration, bool markWidgets_)
    : Pooled(_duration), targetPosition(pos), markWidgets(markWidgets_) {}

void MoveLocalTo::Init(Vector3 pos, float _duration, bool markWidgets_) {
    ActionInterval::Init(_duration);
    targetPosition = pos;
    markWidgets = markWidgets_;
}

void MoveLocalTo::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    targetTransform_ = EnterTransform(target, "MoveLocalTo action require game object target.");
    if (targetTransform_) originalPosition_ = targetTransform_->localPosition();
}

void MoveLocalTo::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_.get())) return;
    TransformExtension::SetLocalPositionChecked(targetTransform_.get(),
                                                Interpolate(originalPosition_, targetPosition, t));
    if (markWidgets) MarkAsChangedRecursive(target());
}

void MoveLocalTo::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    originalPosition_ = targetPosition = Vector3();
    markWidgets = false;
}

// -------------------------------------------------------------------- MoveBy

MoveBy::MoveBy(Vector3 offset, float _duration, EaseDelegate xEase, EaseDelegate yEase,
               EaseDelegate zEase)
    : Pooled(_duration) {
    Init(offset, _duration, std::move(xEase), std::move(yEase), std::move(zEase));
}

void MoveBy::Init(Vector3 offset, float _duration, EaseDelegate xEase, EaseDelegate yEase,
                  EaseDelegate zEase) {
    ActionInterval::Init(_duration);
    totalOffset_ = offset;
    xDelegate = std::move(xEase);
    yDelegate = std::move(yEase);
    zDelegate = std::move(zEase);
    anyDelegate = xDelegate || yDelegate || zDelegate;
}

void MoveBy::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    targetTransform_ = EnterTransform(target, "MoveBy require game object target.");
    if (targetTransform_) originalPosition_ = targetTransform_->position();
}

void MoveBy::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_.get())) return;
    Vector3 e(t, t, t);
    if (anyDelegate) {
        if (xDelegate) e.x = xDelegate(t);
        if (yDelegate) e.y = yDelegate(t);
        if (zDelegate) e.z = zDelegate(t);
    }
    const Vector3 p(originalPosition_.x + e.x * totalOffset_.x,
                    originalPosition_.y + e.y * totalOffset_.y,
                    originalPosition_.z + e.z * totalOffset_.z);
    TransformExtension::SetPositionChecked(targetTransform_.get(), p);
}

void MoveBy::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    originalPosition_ = totalOffset_ = Vector3();
    xDelegate = yDelegate = zDelegate = nullptr;
    anyDelegate = false;
}

// --------------------------------------------------------------- MoveLocalBy

MoveLocalBy::MoveLocalBy(Vector3 offset, float _duration)
    : Pooled(_duration), totalOffset_(offset) {}

void MoveLocalBy::Init(Vector3 offset, float _duration) {
    ActionInterval::Init(_duration);
    totalOffset_ = offset;
}

void MoveLocalBy::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    targetTransform_ = EnterTransform(target, "MoveLocalBy require game object target.");
    if (targetTransform_) originalPosition_ = targetTransform_->localPosition();
}

void MoveLocalBy::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_.get())) return;
    TransformExtension::SetLocalPositionChecked(targetTransform_.get(),
                                                originalPosition_ + totalOffset_ * t);
}

void MoveLocalBy::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    originalPosition_ = totalOffset_ = Vector3();
}

// ---------------------------------------------------- MoveAnchoredPositionTo

MoveAnchoredPositionTo::MoveAnchoredPositionTo(Engine::Vector2 pos, float _duration)
    : Pooled(_duration), targetPosition(pos) {}

void MoveAnchoredPositionTo::Init(Engine::Vector2 pos, float _duration) {
    ActionInterval::Init(_duration);
    targetPosition = pos;
}

void MoveAnchoredPositionTo::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    targetTransform_ = nullptr;
    Engine::Transform* t =
        EnterTransform(target, "MoveAnchoredPositionTo action require game object target.");
    if (!t) return;
    targetTransform_ = dynamic_cast<Engine::RectTransform*>(t);
    if (!targetTransform_) {
        detail::DevelopmentError(
            "MoveAnchoredPositionTo require game object target with RectTransform.");
        return;
    }
    originalPosition_ = targetTransform_->anchoredPosition();
}

void MoveAnchoredPositionTo::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_.get())) return;
    const Engine::Vector2 p(originalPosition_.x * (1 - t) + targetPosition.x * t,
                            originalPosition_.y * (1 - t) + targetPosition.y * t);
    if ((targetTransform_->anchoredPosition() - p).sqrMagnitude() <
        TransformExtension::kDistanceTolerance)
        return;
    targetTransform_->setAnchoredPosition(p);
}

void MoveAnchoredPositionTo::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    originalPosition_ = targetPosition = Engine::Vector2();
}

// --------------------------------------------------------- MoveLocalMagnetic

MoveLocalMagnetic::MoveLocalMagnetic(Vector3 pos, float _duration, bool strict_, bool markWidgets_)
    : Pooled(_duration), targetPosition(pos), strict(strict_), markWidgets(markWidgets_) {}

void MoveLocalMagnetic::Init(Vector3 pos, float _duration, bool strict_, bool markWidgets_) {
    ActionInterval::Init(_duration);
    targetPosition = pos;
    strict = strict_;
    markWidgets = markWidgets_;
}

void MoveLocalMagnetic::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    targetTransform_ = EnterTransform(target, "MoveLocalMagnetic require game object target.");
    if (targetTransform_) accumulatedDistance = 0;
}

void MoveLocalMagnetic::Update(float t) {
    ActionInterval::Update(t);
    Engine::Transform* transform = targetTransform_.get();
    if (Gone(transform)) return;
    if (t == 1.f && strict) {
        TransformExtension::SetLocalPositionChecked(transform, targetPosition);
    } else {
        const Vector3 c = transform->localPosition();
        const Vector3 d = targetPosition - c;
        const float length = d.magnitude();
        const Vector3 u = length > 1e-5f ? d / length : Vector3();
        const float total = length + accumulatedDistance;
        const float s = total == 0.f ? 0.f : total * std::max(t - accumulatedDistance / total, 0.f);
        TransformExtension::SetLocalPositionChecked(transform, c + u * s);
        accumulatedDistance += s;
    }
    if (markWidgets) MarkAsChangedRecursive(target());
}

void MoveLocalMagnetic::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    targetPosition = Vector3();
    markWidgets = strict = false;
    accumulatedDistance = 0;
}

// ---------------------------------------------------- MoveLocalThroughPoints

MoveLocalThroughPoints::MoveLocalThroughPoints(std::shared_ptr<const Vector3Array> positions,
                                               float _duration)
    : Pooled(_duration),
      amount(positions ? static_cast<float>(positions->size()) - 1.f : 0.f),
      positions_(std::move(positions)) {}

void MoveLocalThroughPoints::Init(std::shared_ptr<const Vector3Array> positions, float _duration) {
    ActionInterval::Init(_duration);
    amount = positions ? static_cast<float>(positions->size()) - 1.f : 0.f;
    positions_ = std::move(positions);
}

void MoveLocalThroughPoints::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    targetTransform_ = EnterTransform(target, "MoveLocalTroughPoints require game object target.");
}

void MoveLocalThroughPoints::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_.get())) return;
    // Without points there is nowhere to go.
    if (!positions_ || positions_->empty()) return;
    const Vector3Array& points = *positions_;
    const float last = static_cast<float>(points.size() - 1);
    const float s = amount * t;
    const auto index = [&](float v) { return static_cast<std::size_t>(std::clamp(v, 0.f, last)); };
    const std::size_t i0 = index(std::floor(s));
    const std::size_t i1 = index(std::ceil(s));
    const float f = std::clamp(s - std::floor(s), 0.f, 1.f);
    TransformExtension::SetLocalPositionChecked(targetTransform_.get(),
                                                points[i0] + (points[i1] - points[i0]) * f);
}

void MoveLocalThroughPoints::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    positions_ = nullptr;
    amount = 0;
}

// ----------------------------------------------------------- Euler rotations

void detail::EulerRotation::InitRotation(Vector3 rotation, float duration) {
    ActionInterval::Init(duration);
    rotation_ = rotation;
}

bool detail::EulerRotation::EnterRotation(Engine::SceneObject* target, const char* error,
                                          bool local) {
    ActionInterval::OnEnter(target);
    targetTransform_ = EnterTransform(target, error);
    if (!targetTransform_) return false;
    originalRotation_ =
        local ? targetTransform_->localEulerAngles() : targetTransform_->eulerAngles();
    return true;
}

void detail::EulerRotation::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    originalRotation_ = rotation_ = Vector3();
}

void RotateTo::OnEnter(Engine::SceneObject* target) {
    EnterRotation(target, "RotateTo require game object target.", false);
}
void RotateTo::Update(float t) {
    ActionInterval::Update(t);
    if (!Present()) return;
    targetTransform_->setEulerAngles(Interpolate(originalRotation_, rotation_, t));
}

void RotateLocalTo::OnEnter(Engine::SceneObject* target) {
    EnterRotation(target, "RotateLocalTo require game object target.", true);
}
void RotateLocalTo::Update(float t) {
    ActionInterval::Update(t);
    if (!Present()) return;
    targetTransform_->setLocalEulerAngles(Interpolate(originalRotation_, rotation_, t));
}

void RotateBy::OnEnter(Engine::SceneObject* target) {
    EnterRotation(target, "RotateBy require game object target.", false);
}
void RotateBy::Update(float t) {
    ActionInterval::Update(t);
    if (!Present()) return;
    targetTransform_->setEulerAngles(originalRotation_ + rotation_ * t);
}

// ----------------------------------------------- RotateQuaternionSpherically

RotateQuaternionSpherically::RotateQuaternionSpherically(Engine::Quaternion rotation,
                                                         float _duration, bool _local)
    : Pooled(_duration), local(_local), targetRotation_(rotation) {}

void RotateQuaternionSpherically::Init(Engine::Quaternion rotation, float _duration, bool _local) {
    ActionInterval::Init(_duration);
    targetRotation_ = rotation;
    local = _local;
}

void RotateQuaternionSpherically::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    targetTransform_ =
        EnterTransform(target, "RotateQuaternionSpherically require game object target.");
    if (targetTransform_)
        originalRotation_ =
            local ? targetTransform_->localRotation() : targetTransform_->rotation();
}

void RotateQuaternionSpherically::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_.get())) return;
    const Engine::Quaternion q =
        Engine::Quaternion::Slerp(originalRotation_, targetRotation_, std::clamp(t, 0.f, 1.f));
    if (local)
        targetTransform_->setLocalRotation(q);
    else
        targetTransform_->setRotation(q);
}

void RotateQuaternionSpherically::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    originalRotation_ = targetRotation_ = Engine::Quaternion::identity();
    local = false;
}

// ------------------------------------------------------------------- ScaleTo

ScaleTo::ScaleTo(Vector3 scale, float _duration, bool markWidgets_, bool x_, bool y_, bool z_)
    : Pooled(_duration) {
    Init(scale, _duration, markWidgets_, x_, y_, z_);
}

void ScaleTo::Init(Vector3 scale, float _duration, bool markWidgets_, bool x_, bool y_, bool z_) {
    ActionInterval::Init(_duration);
    targetScale_ = scale;
    markWidgets = markWidgets_;
    x = x_, y = y_, z = z_;
    xyz = x && y && z;
}

void ScaleTo::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    targetTransform_ = EnterTransform(target, "ScaleTo action require game object target.");
    if (targetTransform_) originalScale_ = targetTransform_->localScale();
}

void ScaleTo::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_.get())) return;
    const Vector3 blended = Interpolate(originalScale_, targetScale_, t);
    if (xyz) {
        targetTransform_->setLocalScale(blended);
    } else {
        const Vector3 now = targetTransform_->localScale();
        targetTransform_->setLocalScale(
            Vector3(x ? blended.x : now.x, y ? blended.y : now.y, z ? blended.z : now.z));
    }
    if (markWidgets) MarkAsChangedRecursive(target());
}

void ScaleTo::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    originalScale_ = targetScale_ = Vector3();
    markWidgets = false;
}

// ------------------------------------------------------------------- ScaleBy

ScaleBy::ScaleBy(Vector3 scale, float _duration, bool _mult)
    : Pooled(_duration), mult(_mult), offsetScale_(scale) {}

void ScaleBy::Init(Vector3 scale, float _duration, bool _mult) {
    ActionInterval::Init(_duration);
    offsetScale_ = scale;
    mult = _mult;
}

void ScaleBy::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    targetTransform_ = EnterTransform(target, "ScaleBy require game object target.");
    if (targetTransform_) originalScale_ = targetTransform_->localScale();
}

void ScaleBy::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_.get())) return;
    if (mult)
        targetTransform_->setLocalScale(
            Interpolate(originalScale_, Vector3::Scale(originalScale_, offsetScale_), t));
    else
        targetTransform_->setLocalScale(originalScale_ + offsetScale_ * t);
}

void ScaleBy::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    originalScale_ = offsetScale_ = Vector3();
    mult = false;
}

// ------------------------------------------------------------------ HeightTo

HeightTo::HeightTo(int height, float _duration) : Pooled(_duration), targetHeight_(height) {}

void HeightTo::Init(int height, float _duration) {
    ActionInterval::Init(_duration);
    targetHeight_ = height;
}

ISprite* HeightTo::widget() const {
    // A widget that is a component is looked at only while it lives.
    if (componentBacked_ && !widgetComponent_) return nullptr;
    return widget_;
}

void HeightTo::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    widget_ = nullptr;
    widgetComponent_ = nullptr;
    componentBacked_ = false;
    if (detail::MissingTarget(target)) {
        detail::DevelopmentError("HeightTo require game object target.");
        return;
    }
    widget_ = SceneObjectExtensions::GetComponentByInterface<ISprite>(target);
    if (!widget_) {
        detail::DevelopmentError(
            "HeightTo require game object target with attached component implementing ISprite "
            "interface.");
        return;
    }
    widgetComponent_ = dynamic_cast<Engine::Component*>(widget_);
    componentBacked_ = widgetComponent_.get() != nullptr;
    originalHeight_ = widget_->height();
}

void HeightTo::Update(float t) {
    ActionInterval::Update(t);
    ISprite* sprite = widget();
    if (!sprite) return;
    const float h = static_cast<float>(originalHeight_) +
                    static_cast<float>(targetHeight_ - originalHeight_) * std::clamp(t, 0.f, 1.f);
    sprite->setHeight(static_cast<int>(std::nearbyint(h)));
}

void HeightTo::Clean() {
    ActionInterval::Clean();
    widget_ = nullptr;
    widgetComponent_ = nullptr;
    componentBacked_ = false;
    originalHeight_ = targetHeight_ = 0;
}

// ----------------------------------------------------- Place, Show and Hide

void Place::Init(Vector3 position) {
    ActionInstant::Init();
    placeTo = position;
}

// The instant actions check nothing themselves; a missing target or
// renderer simply leaves nothing to change.
void Place::Update(float /*timeRate*/) {
    if (Engine::SceneObject* t = target(); Engine::IsAlive(t)) t->transform()->setPosition(placeTo);
}

void Place::Clean() {
    FiniteTimeAction::Clean();
    placeTo = Vector3();
}

namespace {
void SetRendererEnabled(Engine::SceneObject* target, bool on) {
    if (!Engine::IsAlive(target)) return;
    if (auto* renderer = target->GetComponent<Engine::Renderer>()) renderer->setEnabled(on);
}
}  // namespace

void Show::Update(float /*timeRate*/) {
    SetRendererEnabled(target(), true);
}

void Hide::Update(float /*timeRate*/) {
    SetRendererEnabled(target(), false);
}

}  // namespace Tavrix

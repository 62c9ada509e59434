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

Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return MathUtils::Interpolate(a, b, t);
}

}  // namespace

Engine::Transform* detail::EnterTransform(Engine::SceneObject* target, std::string_view error) {
    if (MissingTarget(target)) {
        DevelopmentError(error);
        return nullptr;
    }
    return target->transform();
}

// -------------------------------------------------------------------- MoveTo

MoveTo::MoveTo(Vector3 position, float _duration, bool markWidgets_)
    : TransformProperty(_duration), markWidgets(markWidgets_), targetPosition_(position) {}

void MoveTo::Init(Vector3 position, float _duration, bool markWidgets_) {
    ActionInterval::Init(_duration);
    targetPosition_ = position;
    markWidgets = markWidgets_;
}

void MoveTo::Write(Engine::Transform& t, float progress) {
    TransformExtension::SetPositionChecked(&t, Interpolate(start_, targetPosition_, progress));
    if (markWidgets) MarkAsChangedRecursive(target());
}

void MoveTo::SetTargetPosition(const Engine::Transform* t) {
    targetPosition_ = t->position();
}

void MoveTo::Clean() {
    TransformProperty::Clean();
    targetPosition_ = Vector3();
    markWidgets = false;
}

// --------------------------------------------------------------- MoveLocalTo

MoveLocalTo::MoveLocalTo(Vector3 pos, float _duration, bool markWidgets_)
    : TransformProperty(_duration), targetPosition(pos), markWidgets(markWidgets_) {}

void MoveLocalTo::Init(Vector3 pos, float _duration, bool markWidgets_) {
    ActionInterval::Init(_duration);
    targetPosition = pos;
    markWidgets = markWidgets_;
}

void MoveLocalTo::Write(Engine::Transform& t, float progress) {
    TransformExtension::SetLocalPositionChecked(&t, Interpolate(start_, targetPosition, progress));
    if (markWidgets) MarkAsChangedRecursive(target());
}

void MoveLocalTo::Clean() {
    TransformProperty::Clean();
    targetPosition = Vector3();
    markWidgets = false;
}

// -------------------------------------------------------------------- MoveBy

MoveBy::MoveBy(Vector3 offset, float _duration, EaseDelegate xEase, EaseDelegate yEase,
               EaseDelegate zEase)
    : TransformProperty(_duration) {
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

void MoveBy::Write(Engine::Transform& t, float progress) {
    Vector3 e(progress, progress, progress);
    if (anyDelegate) {
        if (xDelegate) e.x = xDelegate(progress);
        if (yDelegate) e.y = yDelegate(progress);
        if (zDelegate) e.z = zDelegate(progress);
    }
    const Vector3 p(start_.x + e.x * totalOffset_.x, start_.y + e.y * totalOffset_.y,
                    start_.z + e.z * totalOffset_.z);
    TransformExtension::SetPositionChecked(&t, p);
}

void MoveBy::Clean() {
    TransformProperty::Clean();
    totalOffset_ = Vector3();
    xDelegate = yDelegate = zDelegate = nullptr;
    anyDelegate = false;
}

// --------------------------------------------------------------- MoveLocalBy

MoveLocalBy::MoveLocalBy(Vector3 offset, float _duration)
    : TransformProperty(_duration), totalOffset_(offset) {}

void MoveLocalBy::Init(Vector3 offset, float _duration) {
    ActionInterval::Init(_duration);
    totalOffset_ = offset;
}

void MoveLocalBy::Write(Engine::Transform& t, float progress) {
    TransformExtension::SetLocalPositionChecked(&t, start_ + totalOffset_ * progress);
}

void MoveLocalBy::Clean() {
    TransformProperty::Clean();
    totalOffset_ = Vector3();
}

// ---------------------------------------------------- MoveAnchoredPositionTo

MoveAnchoredPositionTo::MoveAnchoredPositionTo(Engine::Vector2 pos, float _duration)
    : TransformProperty(_duration), targetPosition(pos) {}

void MoveAnchoredPositionTo::Init(Engine::Vector2 pos, float _duration) {
    ActionInterval::Init(_duration);
    targetPosition = pos;
}

Engine::RectTransform* MoveAnchoredPositionTo::Find(Engine::SceneObject* target) {
    Engine::Transform* t = detail::EnterTransform(target, kMissingTarget);
    if (!t) return nullptr;
    auto* rect = dynamic_cast<Engine::RectTransform*>(t);
    if (!rect)
        detail::DevelopmentError(
            "MoveAnchoredPositionTo require game object target with RectTransform.");
    return rect;
}

void MoveAnchoredPositionTo::Write(Engine::RectTransform& t, float progress) {
    const Engine::Vector2 p(start_.x * (1 - progress) + targetPosition.x * progress,
                            start_.y * (1 - progress) + targetPosition.y * progress);
    if ((t.anchoredPosition() - p).sqrMagnitude() < TransformExtension::kDistanceTolerance) return;
    t.setAnchoredPosition(p);
}

void MoveAnchoredPositionTo::Clean() {
    TransformProperty::Clean();
    targetPosition = Engine::Vector2();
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
    targetTransform_ =
        detail::EnterTransform(target, "MoveLocalMagnetic require game object target.");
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
    targetTransform_ =
        detail::EnterTransform(target, "MoveLocalTroughPoints require game object target.");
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

void RotateTo::Write(Engine::Transform& t, float progress) {
    t.setEulerAngles(Interpolate(start_, rotation_, progress));
}

void RotateLocalTo::Write(Engine::Transform& t, float progress) {
    t.setLocalEulerAngles(Interpolate(start_, rotation_, progress));
}

void RotateBy::Write(Engine::Transform& t, float progress) {
    t.setEulerAngles(start_ + rotation_ * progress);
}

// ----------------------------------------------- RotateQuaternionSpherically

RotateQuaternionSpherically::RotateQuaternionSpherically(Engine::Quaternion rotation,
                                                         float _duration, bool _local)
    : TransformProperty(_duration), local(_local), targetRotation_(rotation) {}

void RotateQuaternionSpherically::Init(Engine::Quaternion rotation, float _duration, bool _local) {
    ActionInterval::Init(_duration);
    targetRotation_ = rotation;
    local = _local;
}

void RotateQuaternionSpherically::Write(Engine::Transform& t, float progress) {
    const Engine::Quaternion q =
        Engine::Quaternion::Slerp(start_, targetRotation_, std::clamp(progress, 0.f, 1.f));
    if (local)
        t.setLocalRotation(q);
    else
        t.setRotation(q);
}

void RotateQuaternionSpherically::Clean() {
    TransformProperty::Clean();
    targetRotation_ = Engine::Quaternion::identity();
    local = false;
}

// ------------------------------------------------------------------- ScaleTo

ScaleTo::ScaleTo(Vector3 scale, float _duration, bool markWidgets_, bool x_, bool y_, bool z_)
    : TransformProperty(_duration) {
    Init(scale, _duration, markWidgets_, x_, y_, z_);
}

void ScaleTo::Init(Vector3 scale, float _duration, bool markWidgets_, bool x_, bool y_, bool z_) {
    ActionInterval::Init(_duration);
    targetScale_ = scale;
    markWidgets = markWidgets_;
    x = x_, y = y_, z = z_;
    xyz = x && y && z;
}

void ScaleTo::Write(Engine::Transform& t, float progress) {
    const Vector3 blended = Interpolate(start_, targetScale_, progress);
    if (xyz) {
        t.setLocalScale(blended);
    } else {
        const Vector3 now = t.localScale();
        t.setLocalScale(
            Vector3(x ? blended.x : now.x, y ? blended.y : now.y, z ? blended.z : now.z));
    }
    if (markWidgets) MarkAsChangedRecursive(target());
}

void ScaleTo::Clean() {
    TransformProperty::Clean();
    targetScale_ = Vector3();
    markWidgets = false;
}

// ------------------------------------------------------------------- ScaleBy

ScaleBy::ScaleBy(Vector3 scale, float _duration, bool _mult)
    : TransformProperty(_duration), mult(_mult), offsetScale_(scale) {}

void ScaleBy::Init(Vector3 scale, float _duration, bool _mult) {
    ActionInterval::Init(_duration);
    offsetScale_ = scale;
    mult = _mult;
}

void ScaleBy::Write(Engine::Transform& t, float progress) {
    if (mult)
        t.setLocalScale(Interpolate(start_, Vector3::Scale(start_, offsetScale_), progress));
    else
        t.setLocalScale(start_ + offsetScale_ * progress);
}

void ScaleBy::Clean() {
    TransformProperty::Clean();
    offsetScale_ = Vector3();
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

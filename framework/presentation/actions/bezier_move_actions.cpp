#include "framework/presentation/actions/bezier_move_actions.h"

#include <limits>

#include "engine/core/errors.h"
#include "framework/foundation/maths/math_utils.h"
#include "framework/foundation/maths/vector_extensions.h"
#include "framework/presentation/actions/target_checks.h"

namespace Tavrix {

namespace {

constexpr float kSmallest = std::numeric_limits<float>::denorm_min();

Engine::Quaternion AboutZ(float degrees) {
    return Engine::Quaternion::Euler(0, 0, degrees);
}

bool Gone(const Engine::Ref<Engine::Transform>& t) {
    return !Engine::IsAlive(t.get());
}

// The heading of a single segment at its start: towards the first control
// point, or towards the end when that point sits on the start.
void FaceSegmentStart(Engine::Transform* t, Engine::Vector3 a, Engine::Vector3 c1,
                      Engine::Vector3 b) {
    Engine::Vector3 direction = c1 - a;
    if (direction.sqrMagnitude() <= kSmallest) {
        direction = b - a;
        if (direction.sqrMagnitude() <= kSmallest) return;
    }
    t->setLocalRotation(AboutZ(Vector3Extensions::Angle2(direction)));
}

// Turns towards the last move that counted; smaller moves keep the heading.
void FaceMove(Engine::Transform* t, Engine::Vector3 p, Engine::Vector3& prevPosition) {
    const Engine::Vector3 d = p - prevPosition;
    if (d.sqrMagnitude() <= kSmallest) return;
    t->setLocalRotation(AboutZ(Vector3Extensions::Angle2(d)));
    prevPosition = p;
}

float AngleFromUp(Engine::Vector3 v) {
    return MathUtils::GetAngleFromUp(Engine::Vector2(v.x, v.y));
}

template <class Spline>
const Spline& RequiredSpline(const std::shared_ptr<Spline>& spline) {
    if (!spline)
        throw Engine::NullReferenceException(
            "Object reference not set to an instance of an object.");
    return *spline;
}

// Entry common to the five moves: the transform when the target lives,
// else the class's error and none.
bool EnterTarget(Engine::SceneObject* target, Engine::Ref<Engine::Transform>& cached,
                 std::string_view error) {
    if (detail::MissingTarget(target)) {
        detail::DevelopmentError(error);
        cached = nullptr;
        return false;
    }
    cached = target->transform();
    return true;
}

// One step along a spline: the point, and with rotateToPath the heading.
template <class Spline>
Engine::Vector3 SplineStep(const Spline& spline, float t, bool rotateToPath, float offset,
                           Engine::Transform* transform) {
    if (!rotateToPath) return MathUtils::BezierSplineValue(spline, t);
    Engine::Vector3 p, v;
    MathUtils::GetBezierSplineValueAndDerivative(spline, t, p, v);
    transform->setLocalRotation(AboutZ(AngleFromUp(v) + offset));
    return p;
}

}  // namespace

// ------------------------------------------------------ BezierLocalMoveCubic

BezierLocalMoveCubic::BezierLocalMoveCubic(Engine::Vector3 begin, Engine::Vector3 controlPoint1,
                                           Engine::Vector3 controlPoint2, Engine::Vector3 end,
                                           float duration, bool rotateToPath_)
    : Pooled(duration),
      a(begin),
      c1(controlPoint1),
      c2(controlPoint2),
      b(end),
      rotateToPath(rotateToPath_) {}

void BezierLocalMoveCubic::Init(Engine::Vector3 begin, Engine::Vector3 controlPoint1,
                                Engine::Vector3 controlPoint2, Engine::Vector3 end, float duration,
                                bool rotateToPath_) {
    ActionInterval::Init(duration);
    a = begin, c1 = controlPoint1, c2 = controlPoint2, b = end;
    rotateToPath = rotateToPath_;
}

void BezierLocalMoveCubic::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    if (!EnterTarget(target, targetTransform_, "BezierLocalMoveCubic require game object target."))
        return;
    targetTransform_->setLocalPosition(a);
    if (rotateToPath) {
        prevPosition = a;
        SetStartRotation();
    }
}

void BezierLocalMoveCubic::SetStartRotation() {
    if (Gone(targetTransform_)) return;
    FaceSegmentStart(targetTransform_.get(), a, c1, b);
}

void BezierLocalMoveCubic::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_)) return;
    const Engine::Vector3 p = MathUtils::BezierCubic(a, c1, c2, b, t);
    if (rotateToPath) FaceMove(targetTransform_.get(), p, prevPosition);
    targetTransform_->setLocalPosition(p);
}

void BezierLocalMoveCubic::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    rotateToPath = false;
    a = c1 = c2 = b = prevPosition = Engine::Vector3();
}

// -------------------------------------------------- BezierLocalMoveQuadratic

BezierLocalMoveQuadratic::BezierLocalMoveQuadratic(Engine::Vector3 begin,
                                                   Engine::Vector3 controlPoint1,
                                                   Engine::Vector3 end, float duration,
                                                   bool rotateToPath_)
    : Pooled(duration), a(begin), c1(controlPoint1), b(end), rotateToPath(rotateToPath_) {}

void BezierLocalMoveQuadratic::Init(Engine::Vector3 begin, Engine::Vector3 controlPoint1,
                                    Engine::Vector3 end, float duration, bool rotateToPath_) {
    ActionInterval::Init(duration);
    a = begin, c1 = controlPoint1, b = end;
    rotateToPath = rotateToPath_;
}

void BezierLocalMoveQuadratic::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    if (!EnterTarget(target, targetTransform_,
                     "BezierLocalMoveQuadratic require game object target."))
        return;
    targetTransform_->setLocalPosition(a);
    if (rotateToPath) {
        prevPosition = a;
        SetStartRotation();
    }
}

void BezierLocalMoveQuadratic::SetStartRotation() {
    if (Gone(targetTransform_)) return;
    FaceSegmentStart(targetTransform_.get(), a, c1, b);
}

void BezierLocalMoveQuadratic::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_)) return;
    const Engine::Vector3 p = MathUtils::BezierQuadratic(a, c1, b, t);
    if (rotateToPath) FaceMove(targetTransform_.get(), p, prevPosition);
    targetTransform_->setLocalPosition(p);
}

void BezierLocalMoveQuadratic::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    rotateToPath = false;
    a = c1 = b = prevPosition = Engine::Vector3();
}

// ------------------------------------------------ BezierSplineLocalMoveCubic

BezierSplineLocalMoveCubic::BezierSplineLocalMoveCubic(std::shared_ptr<BezierSplineCubic> s,
                                                       float duration, bool rotateToPath_,
                                                       float rotateOffset_)
    : Pooled(duration),
      spline(std::move(s)),
      rotateToPath(rotateToPath_),
      rotateOffset(rotateOffset_) {}

void BezierSplineLocalMoveCubic::Init(std::shared_ptr<BezierSplineCubic> s, float duration,
                                      bool rotateToPath_, float rotateOffset_) {
    ActionInterval::Init(duration);
    spline = std::move(s);
    rotateToPath = rotateToPath_;
    rotateOffset = rotateOffset_;
}

void BezierSplineLocalMoveCubic::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    if (!EnterTarget(target, targetTransform_,
                     "BezierSplineLocalMoveCubic require game object target."))
        return;
    targetTransform_->setLocalPosition(RequiredSpline(spline).Start());
    if (rotateToPath) SetStartRotation();
}

void BezierSplineLocalMoveCubic::SetStartRotation() {
    if (Gone(targetTransform_)) return;
    const Engine::Vector3 v = MathUtils::BezierSplineDerivative1(RequiredSpline(spline), 0.f);
    targetTransform_->setLocalRotation(AboutZ(AngleFromUp(v) + rotateOffset));
}

Engine::Quaternion BezierSplineLocalMoveCubic::GetStartingRotation() const {
    const Engine::Vector3 v = MathUtils::BezierSplineDerivative1(RequiredSpline(spline), 0.001f);
    return AboutZ(AngleFromUp(v) + rotateOffset);
}

void BezierSplineLocalMoveCubic::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_)) return;
    targetTransform_->setLocalPosition(
        SplineStep(RequiredSpline(spline), t, rotateToPath, rotateOffset, targetTransform_.get()));
}

void BezierSplineLocalMoveCubic::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    rotateToPath = false;
    spline = nullptr;
}

// -------------------------------------------- BezierSplineLocalMoveQuadratic

BezierSplineLocalMoveQuadratic::BezierSplineLocalMoveQuadratic(
    std::shared_ptr<BezierSplineQuadratic> s, float duration, bool rotateToPath_)
    : Pooled(duration), spline(std::move(s)), rotateToPath(rotateToPath_) {}

void BezierSplineLocalMoveQuadratic::Init(std::shared_ptr<BezierSplineQuadratic> s, float duration,
                                          bool rotateToPath_) {
    ActionInterval::Init(duration);
    spline = std::move(s);
    rotateToPath = rotateToPath_;
}

void BezierSplineLocalMoveQuadratic::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    if (!EnterTarget(target, targetTransform_,
                     "BezierSplineLocalMoveQuadratic require game object target."))
        return;
    targetTransform_->setLocalPosition(RequiredSpline(spline).Start());
    if (rotateToPath) SetStartRotation();
}

void BezierSplineLocalMoveQuadratic::SetStartRotation() {
    if (Gone(targetTransform_)) return;
    const Engine::Vector3 v = MathUtils::BezierSplineDerivative1(RequiredSpline(spline), 0.f);
    targetTransform_->setLocalRotation(AboutZ(AngleFromUp(v)));
}

void BezierSplineLocalMoveQuadratic::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_)) return;
    targetTransform_->setLocalPosition(
        SplineStep(RequiredSpline(spline), t, rotateToPath, 0.f, targetTransform_.get()));
}

void BezierSplineLocalMoveQuadratic::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    rotateToPath = false;
    spline = nullptr;
}

// ----------------------------------------------------- BezierSplineMoveCubic

BezierSplineMoveCubic::BezierSplineMoveCubic(std::shared_ptr<BezierSplineCubic> s, float duration,
                                             bool rotateToPath_, float rotateOffset_)
    : Pooled(duration),
      spline(std::move(s)),
      rotateToPath(rotateToPath_),
      rotateOffset(rotateOffset_) {}

void BezierSplineMoveCubic::Init(std::shared_ptr<BezierSplineCubic> s, float duration,
                                 bool rotateToPath_, float rotateOffset_) {
    ActionInterval::Init(duration);
    spline = std::move(s);
    rotateToPath = rotateToPath_;
    rotateOffset = rotateOffset_;
}

void BezierSplineMoveCubic::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    if (!EnterTarget(target, targetTransform_, "BezierSplineMoveCubic require game object target."))
        return;
    targetTransform_->setPosition(RequiredSpline(spline).Start());
    if (rotateToPath) SetStartRotation();
}

void BezierSplineMoveCubic::SetStartRotation() {
    if (Gone(targetTransform_)) return;
    const Engine::Vector3 v = MathUtils::BezierSplineDerivative1(RequiredSpline(spline), 0.f);
    targetTransform_->setLocalRotation(AboutZ(AngleFromUp(v) + rotateOffset));
}

Engine::Quaternion BezierSplineMoveCubic::GetStartingRotation() const {
    const Engine::Vector3 v = MathUtils::BezierSplineDerivative1(RequiredSpline(spline), 0.001f);
    return AboutZ(AngleFromUp(v) + rotateOffset);
}

void BezierSplineMoveCubic::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_)) return;
    targetTransform_->setPosition(
        SplineStep(RequiredSpline(spline), t, rotateToPath, rotateOffset, targetTransform_.get()));
}

void BezierSplineMoveCubic::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    rotateToPath = false;
    spline = nullptr;
}

}  // namespace Tavrix

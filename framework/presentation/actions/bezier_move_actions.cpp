/*
 * Places a scene object along a Bezier segment or spline as progress runs. OnEnter caches the
 * target's transform, puts it on the start of the curve and, with rotateToPath, gives it a first
 * heading; Update then turns progress into a point and writes it. Segments take their heading from
 * the distance travelled between updates, splines from the derivative of the curve. Update does
 * nothing without a live cached transform, so OnEnter has to come first, and Clean drops that
 * transform together with the curve data.
 */
#include "framework/presentation/actions/bezier_move_actions.h"

#include <limits>

#include "engine/core/errors.h"
#include "framework/foundation/maths/math_utils.h"
#include "framework/foundation/maths/vector_extensions.h"
#include "framework/presentation/actions/target_checks.h"

namespace Tavrix {

namespace {

// The smallest positive float, so a squared length at or below it is zero for practical purposes:
// a step of 1e-10 squares to 1e-20 and still counts as a move.
constexpr float kSmallest = std::numeric_limits<float>::denorm_min();

Engine::Quaternion AboutZ(float degrees) {
    return Engine::Quaternion::Euler(0, 0, degrees);
}

// Tested at each use, since the target can go away while the action runs. Update also relies on it
// after a failed entry, which leaves the reference null.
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
        // With start, control point and end all in one place there is no direction to take, and
        // the rotation stays as it was.
        if (direction.sqrMagnitude() <= kSmallest) return;
    }
    t->setLocalRotation(AboutZ(Vector3Extensions::Angle2(direction)));
}

// Turns towards the last move that counted; smaller moves keep the heading.
void FaceMove(Engine::Transform* t, Engine::Vector3 p, Engine::Vector3& prevPosition) {
    const Engine::Vector3 d = p - prevPosition;
    if (d.sqrMagnitude() <= kSmallest) return;
    t->setLocalRotation(AboutZ(Vector3Extensions::Angle2(d)));
    // Only a counted move shifts the reference point, so steps too small to count add up against
    // it instead of being lost.
    prevPosition = p;
}

// Only x and y count; the depth of a curve has no part in the heading.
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
        // Cleared so that an action entered again cannot go on moving the transform of its earlier
        // target.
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

// ---------------------------------------------------------- single segments

namespace detail {

BezierSegmentMove::BezierSegmentMove(Engine::Vector3 begin, Engine::Vector3 controlPoint1,
                                     Engine::Vector3 end, float duration, bool rotateToPath_,
                                     const char* missingTarget)
    : ActionInterval(duration),
      a(begin),
      c1(controlPoint1),
      b(end),
      rotateToPath(rotateToPath_),
      missingTarget_(missingTarget) {}

void BezierSegmentMove::InitSegment(Engine::Vector3 begin, Engine::Vector3 controlPoint1,
                                    Engine::Vector3 end, float duration, bool rotateToPath_) {
    // Leaves out prevPosition, which OnEnter sets, and the error text, which is fixed at
    // construction.
    ActionInterval::Init(duration);
    a = begin, c1 = controlPoint1, b = end;
    rotateToPath = rotateToPath_;
}

void BezierSegmentMove::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    if (!EnterTarget(target, targetTransform_, missingTarget_)) return;
    targetTransform_->setLocalPosition(a);
    if (rotateToPath) {
        // Update measures its first move from here; a point left from an earlier run would turn
        // the target the wrong way.
        prevPosition = a;
        SetStartRotation();
    }
}

void BezierSegmentMove::SetStartRotation() {
    if (Gone(targetTransform_)) return;
    FaceSegmentStart(targetTransform_.get(), a, c1, b);
}

void BezierSegmentMove::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_)) return;
    const Engine::Vector3 p = PointAt(t);
    // The heading follows the chord from the last counted point, not the tangent. From (0,0) to
    // (3,4) it points along (3,4), and when progress runs backwards the target turns round, which
    // the spline moves do not do.
    if (rotateToPath) FaceMove(targetTransform_.get(), p, prevPosition);
    targetTransform_->setLocalPosition(p);
}

void BezierSegmentMove::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    rotateToPath = false;
    a = c1 = b = prevPosition = Engine::Vector3();
}

}  // namespace detail

BezierLocalMoveCubic::BezierLocalMoveCubic(Engine::Vector3 begin, Engine::Vector3 controlPoint1,
                                           Engine::Vector3 controlPoint2, Engine::Vector3 end,
                                           float duration, bool rotateToPath_)
    : Pooled(begin, controlPoint1, end, duration, rotateToPath_,
             "BezierLocalMoveCubic require game object target."),
      c2(controlPoint2) {}

void BezierLocalMoveCubic::Init(Engine::Vector3 begin, Engine::Vector3 controlPoint1,
                                Engine::Vector3 controlPoint2, Engine::Vector3 end, float duration,
                                bool rotateToPath_) {
    InitSegment(begin, controlPoint1, end, duration, rotateToPath_);
    c2 = controlPoint2;
}

void BezierLocalMoveCubic::Clean() {
    BezierSegmentMove::Clean();
    c2 = Engine::Vector3();
}

Engine::Vector3 BezierLocalMoveCubic::PointAt(float t) const {
    return MathUtils::BezierCubic(a, c1, c2, b, t);
}

BezierLocalMoveQuadratic::BezierLocalMoveQuadratic(Engine::Vector3 begin,
                                                   Engine::Vector3 controlPoint1,
                                                   Engine::Vector3 end, float duration,
                                                   bool rotateToPath_)
    : Pooled(begin, controlPoint1, end, duration, rotateToPath_,
             "BezierLocalMoveQuadratic require game object target.") {}

Engine::Vector3 BezierLocalMoveQuadratic::PointAt(float t) const {
    return MathUtils::BezierQuadratic(a, c1, b, t);
}

// ------------------------------------------------------------------- splines

namespace detail {

template <class Spline>
BezierSplineMove<Spline>::BezierSplineMove(std::shared_ptr<Spline> s, float duration,
                                           bool rotateToPath_, bool world,
                                           const char* missingTarget)
    : ActionInterval(duration),
      spline(std::move(s)),
      rotateToPath(rotateToPath_),
      world_(world),
      missingTarget_(missingTarget) {}

template <class Spline>
void BezierSplineMove<Spline>::InitSpline(std::shared_ptr<Spline> s, float duration,
                                          bool rotateToPath_) {
    // Whether the world or the local position is used stays as constructed.
    ActionInterval::Init(duration);
    spline = std::move(s);
    rotateToPath = rotateToPath_;
}

template <class Spline>
void BezierSplineMove<Spline>::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    if (!EnterTarget(target, targetTransform_, missingTarget_)) return;
    // A null spline throws only here, after the target check, so with a missing target the entry
    // ends with the reported error instead.
    const Engine::Vector3 start = RequiredSpline(spline).Start();
    if (world_)
        targetTransform_->setPosition(start);
    else
        targetTransform_->setLocalPosition(start);
    if (rotateToPath) SetStartRotation();
}

template <class Spline>
void BezierSplineMove<Spline>::SetStartRotation() {
    if (Gone(targetTransform_)) return;
    const Engine::Vector3 v = MathUtils::BezierSplineDerivative1(RequiredSpline(spline), 0.f);
    // The offset is in degrees and adds to the path angle: 30 with an offset of -90 gives -60.
    targetTransform_->setLocalRotation(AboutZ(AngleFromUp(v) + HeadingOffset()));
}

template <class Spline>
void BezierSplineMove<Spline>::Update(float t) {
    ActionInterval::Update(t);
    if (Gone(targetTransform_)) return;
    // The heading goes into the local rotation inside this call, even when the position below is a
    // world one.
    const Engine::Vector3 p = SplineStep(RequiredSpline(spline), t, rotateToPath, HeadingOffset(),
                                         targetTransform_.get());
    if (world_)
        targetTransform_->setPosition(p);
    else
        targetTransform_->setLocalPosition(p);
}

// The offset stays: the next Init sets it.
template <class Spline>
void BezierSplineMove<Spline>::Clean() {
    ActionInterval::Clean();
    targetTransform_ = nullptr;
    rotateToPath = false;
    spline = nullptr;
}

// The member bodies live in this source file, so each spline type in use needs an instantiation
// here and a matching extern line in the header; another type would otherwise fail to link.
template class BezierSplineMove<BezierSplineCubic>;
template class BezierSplineMove<BezierSplineQuadratic>;

Engine::Quaternion BezierSplineCubicMove::GetStartingRotation() const {
    // Sampled slightly past the start, so on a curved path it can differ a little from the heading
    // SetStartRotation applies at 0. It needs the spline but no target.
    const Engine::Vector3 v = MathUtils::BezierSplineDerivative1(RequiredSpline(spline), 0.001f);
    return AboutZ(AngleFromUp(v) + rotateOffset);
}

}  // namespace detail

}  // namespace Tavrix

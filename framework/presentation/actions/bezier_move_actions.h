#pragma once
// Moves along Bezier curves: one cubic or quadratic segment given by its
// points, or a spline of segments with stored lengths. All place the target
// by its local position except BezierSplineMoveCubic, which uses the world
// position; with rotateToPath they turn the target about z to face along
// the path. An ease wrapper may drive them with progress outside 0..1: a
// single segment then extrapolates along its polynomial, a spline stays at
// its ends.

#include <memory>

#include "engine/math/vector.h"
#include "engine/scene/transform.h"
#include "framework/foundation/maths/bezier.h"
#include "framework/presentation/actions/composite_actions.h"

namespace Tavrix {

namespace detail {
// A single segment from a through c1 (and for the cubic c2) to b, placed by
// the local position; the curve itself is the concrete class's.
class BezierSegmentMove : public ActionInterval {
  public:
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    // Faces the first control point, or the end when that point is the start.
    void SetStartRotation();

    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    Engine::Vector3 a, c1, b;
    Engine::Vector3 prevPosition;
    bool rotateToPath = false;

  protected:
    BezierSegmentMove(Engine::Vector3 begin, Engine::Vector3 controlPoint1, Engine::Vector3 end,
                      float duration, bool rotateToPath, const char* missingTarget);
    void InitSegment(Engine::Vector3 begin, Engine::Vector3 controlPoint1, Engine::Vector3 end,
                     float duration, bool rotateToPath);
    virtual Engine::Vector3 PointAt(float t) const = 0;

  private:
    const char* missingTarget_;
    Engine::Ref<Engine::Transform> targetTransform_;
};

// A spline followed from its start, by the local or the world position.
template <class Spline>
class BezierSplineMove : public ActionInterval {
  public:
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    void SetStartRotation();

    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    std::shared_ptr<Spline> spline;
    bool rotateToPath = false;

  protected:
    BezierSplineMove(std::shared_ptr<Spline> spline, float duration, bool rotateToPath, bool world,
                     const char* missingTarget);
    void InitSpline(std::shared_ptr<Spline> spline, float duration, bool rotateToPath);
    // The turn added to the heading along the path.
    virtual float HeadingOffset() const { return 0.f; }

  private:
    bool world_;
    const char* missingTarget_;
    Engine::Ref<Engine::Transform> targetTransform_;
};

// The two cubic spline moves, which turn by an offset of the caller's.
class BezierSplineCubicMove : public BezierSplineMove<BezierSplineCubic> {
  public:
    // The heading just after the start, plus the offset; not applied.
    Engine::Quaternion GetStartingRotation() const;

    float rotateOffset = 0;

  protected:
    BezierSplineCubicMove(std::shared_ptr<BezierSplineCubic> spline, float duration,
                          bool rotateToPath, float rotateOffset, bool world,
                          const char* missingTarget)
        : BezierSplineMove(std::move(spline), duration, rotateToPath, world, missingTarget),
          rotateOffset(rotateOffset) {}
    void InitCubic(std::shared_ptr<BezierSplineCubic> s, float duration, bool rotateToPath_,
                   float rotateOffset_) {
        InitSpline(std::move(s), duration, rotateToPath_);
        rotateOffset = rotateOffset_;
    }
    float HeadingOffset() const override { return rotateOffset; }
};

extern template class BezierSplineMove<BezierSplineCubic>;
extern template class BezierSplineMove<BezierSplineQuadratic>;
}  // namespace detail

class BezierLocalMoveCubic final
    : public detail::Pooled<BezierLocalMoveCubic, detail::BezierSegmentMove> {
  public:
    BezierLocalMoveCubic(Engine::Vector3 begin, Engine::Vector3 controlPoint1,
                         Engine::Vector3 controlPoint2, Engine::Vector3 end, float duration,
                         bool rotateToPath);
    static std::shared_ptr<BezierLocalMoveCubic> Get(Engine::Vector3 begin,
                                                     Engine::Vector3 controlPoint1,
                                                     Engine::Vector3 controlPoint2,
                                                     Engine::Vector3 end, float duration,
                                                     bool rotateToPath) {
        return Take(begin, controlPoint1, controlPoint2, end, duration, rotateToPath);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 begin, Engine::Vector3 controlPoint1, Engine::Vector3 controlPoint2,
              Engine::Vector3 end, float duration, bool rotateToPath);
    void Clean() override;

    Engine::Vector3 c2;

  private:
    Engine::Vector3 PointAt(float t) const override;
};

class BezierLocalMoveQuadratic final
    : public detail::Pooled<BezierLocalMoveQuadratic, detail::BezierSegmentMove> {
  public:
    BezierLocalMoveQuadratic(Engine::Vector3 begin, Engine::Vector3 controlPoint1,
                             Engine::Vector3 end, float duration, bool rotateToPath);
    static std::shared_ptr<BezierLocalMoveQuadratic> Get(Engine::Vector3 begin,
                                                         Engine::Vector3 controlPoint1,
                                                         Engine::Vector3 end, float duration,
                                                         bool rotateToPath) {
        return Take(begin, controlPoint1, end, duration, rotateToPath);
    }
    using ActionInterval::Init;
    void Init(Engine::Vector3 begin, Engine::Vector3 controlPoint1, Engine::Vector3 end,
              float duration, bool rotateToPath) {
        InitSegment(begin, controlPoint1, end, duration, rotateToPath);
    }

  private:
    Engine::Vector3 PointAt(float t) const override;
};

// The spline is shared with the caller, not copied; a null spline fails on
// entry with a null-reference error.
class BezierSplineLocalMoveCubic final
    : public detail::Pooled<BezierSplineLocalMoveCubic, detail::BezierSplineCubicMove> {
  public:
    BezierSplineLocalMoveCubic(std::shared_ptr<BezierSplineCubic> spline, float duration,
                               bool rotateToPath, float rotateOffset)
        : Pooled(std::move(spline), duration, rotateToPath, rotateOffset, false,
                 "BezierSplineLocalMoveCubic require game object target.") {}
    static std::shared_ptr<BezierSplineLocalMoveCubic> Get(
        std::shared_ptr<BezierSplineCubic> spline, float duration, bool rotateToPath,
        float rotateOffset) {
        return Take(std::move(spline), duration, rotateToPath, rotateOffset);
    }
    using ActionInterval::Init;
    void Init(std::shared_ptr<BezierSplineCubic> spline, float duration, bool rotateToPath,
              float rotateOffset) {
        InitCubic(std::move(spline), duration, rotateToPath, rotateOffset);
    }
};

class BezierSplineLocalMoveQuadratic final
    : public detail::Pooled<BezierSplineLocalMoveQuadratic,
                            detail::BezierSplineMove<BezierSplineQuadratic>> {
  public:
    BezierSplineLocalMoveQuadratic(std::shared_ptr<BezierSplineQuadratic> spline, float duration,
                                   bool rotateToPath)
        : Pooled(std::move(spline), duration, rotateToPath, false,
                 "BezierSplineLocalMoveQuadratic require game object target.") {}
    static std::shared_ptr<BezierSplineLocalMoveQuadratic> Get(
        std::shared_ptr<BezierSplineQuadratic> spline, float duration, bool rotateToPath) {
        return Take(std::move(spline), duration, rotateToPath);
    }
    using ActionInterval::Init;
    void Init(std::shared_ptr<BezierSplineQuadratic> spline, float duration, bool rotateToPath) {
        InitSpline(std::move(spline), duration, rotateToPath);
    }
};

class BezierSplineMoveCubic final
    : public detail::Pooled<BezierSplineMoveCubic, detail::BezierSplineCubicMove> {
  public:
    BezierSplineMoveCubic(std::shared_ptr<BezierSplineCubic> spline, float duration,
                          bool rotateToPath, float rotateOffset)
        : Pooled(std::move(spline), duration, rotateToPath, rotateOffset, true,
                 "BezierSplineMoveCubic require game object target.") {}
    static std::shared_ptr<BezierSplineMoveCubic> Get(std::shared_ptr<BezierSplineCubic> spline,
                                                      float duration, bool rotateToPath,
                                                      float rotateOffset) {
        return Take(std::move(spline), duration, rotateToPath, rotateOffset);
    }
    using ActionInterval::Init;
    void Init(std::shared_ptr<BezierSplineCubic> spline, float duration, bool rotateToPath,
              float rotateOffset) {
        InitCubic(std::move(spline), duration, rotateToPath, rotateOffset);
    }
};

}  // namespace Tavrix

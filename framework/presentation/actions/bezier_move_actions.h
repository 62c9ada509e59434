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

class BezierLocalMoveCubic final : public detail::Pooled<BezierLocalMoveCubic, ActionInterval> {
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

    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    // Faces the first control point, or the end when that point is the start.
    void SetStartRotation();

    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    Engine::Vector3 a, c1, c2, b;
    Engine::Vector3 prevPosition;
    bool rotateToPath = false;

  private:
    Engine::Ref<Engine::Transform> targetTransform_;
};

class BezierLocalMoveQuadratic final
    : public detail::Pooled<BezierLocalMoveQuadratic, ActionInterval> {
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
              float duration, bool rotateToPath);

    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    void SetStartRotation();

    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    Engine::Vector3 a, c1, b;
    Engine::Vector3 prevPosition;
    bool rotateToPath = false;

  private:
    Engine::Ref<Engine::Transform> targetTransform_;
};

// The spline is shared with the caller, not copied; a null spline fails on
// entry with a null-reference error.
class BezierSplineLocalMoveCubic final
    : public detail::Pooled<BezierSplineLocalMoveCubic, ActionInterval> {
  public:
    BezierSplineLocalMoveCubic(std::shared_ptr<BezierSplineCubic> spline, float duration,
                               bool rotateToPath, float rotateOffset);
    static std::shared_ptr<BezierSplineLocalMoveCubic> Get(
        std::shared_ptr<BezierSplineCubic> spline, float duration, bool rotateToPath,
        float rotateOffset) {
        return Take(std::move(spline), duration, rotateToPath, rotateOffset);
    }
    using ActionInterval::Init;
    void Init(std::shared_ptr<BezierSplineCubic> spline, float duration, bool rotateToPath,
              float rotateOffset);

    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    void SetStartRotation();
    // The heading just after the start, plus the offset; not applied.
    Engine::Quaternion GetStartingRotation() const;

    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    std::shared_ptr<BezierSplineCubic> spline;
    bool rotateToPath = false;
    float rotateOffset = 0;

  private:
    Engine::Ref<Engine::Transform> targetTransform_;
};

class BezierSplineLocalMoveQuadratic final
    : public detail::Pooled<BezierSplineLocalMoveQuadratic, ActionInterval> {
  public:
    BezierSplineLocalMoveQuadratic(std::shared_ptr<BezierSplineQuadratic> spline, float duration,
                                   bool rotateToPath);
    static std::shared_ptr<BezierSplineLocalMoveQuadratic> Get(
        std::shared_ptr<BezierSplineQuadratic> spline, float duration, bool rotateToPath) {
        return Take(std::move(spline), duration, rotateToPath);
    }
    using ActionInterval::Init;
    void Init(std::shared_ptr<BezierSplineQuadratic> spline, float duration, bool rotateToPath);

    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    void SetStartRotation();

    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    std::shared_ptr<BezierSplineQuadratic> spline;
    bool rotateToPath = false;

  private:
    Engine::Ref<Engine::Transform> targetTransform_;
};

class BezierSplineMoveCubic final : public detail::Pooled<BezierSplineMoveCubic, ActionInterval> {
  public:
    BezierSplineMoveCubic(std::shared_ptr<BezierSplineCubic> spline, float duration,
                          bool rotateToPath, float rotateOffset);
    static std::shared_ptr<BezierSplineMoveCubic> Get(std::shared_ptr<BezierSplineCubic> spline,
                                                      float duration, bool rotateToPath,
                                                      float rotateOffset) {
        return Take(std::move(spline), duration, rotateToPath, rotateOffset);
    }
    using ActionInterval::Init;
    void Init(std::shared_ptr<BezierSplineCubic> spline, float duration, bool rotateToPath,
              float rotateOffset);

    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    void SetStartRotation();
    Engine::Quaternion GetStartingRotation() const;

    Engine::Transform* targetTransform() const noexcept { return targetTransform_.get(); }

    std::shared_ptr<BezierSplineCubic> spline;
    bool rotateToPath = false;
    float rotateOffset = 0;

  private:
    Engine::Ref<Engine::Transform> targetTransform_;
};

}  // namespace Tavrix

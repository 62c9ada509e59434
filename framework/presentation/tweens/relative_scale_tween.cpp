/*
 * Zooms a rect from the ratio of two sizes up to an end scale that can depend on the screen's
 * shape. The size setters and Init both lead to RecomputeStartScale, so the start scale follows
 * whichever changed last. UpdateValue then blends the two scales, and Finish sets the resting one.
 */
#include "framework/presentation/tweens/relative_scale_tween.h"

#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "framework/presentation/tweens/tween_targets.h"

namespace Tavrix {

namespace {
// Below this squared length a size counts as zero.
constexpr float kZeroSize = 9.9999994e-11f;
}  // namespace

void TweenRelativeScale::StartSize(Engine::Vector2 size) {
    startSize = size;
    RecomputeStartScale();
}

void TweenRelativeScale::EndSize(Engine::Vector2 size) {
    endSize = size;
    RecomputeStartScale();
}

// A size of 100x100 going into 400x200 starts at (0.25, 0.5). While either size is still zero,
// start equals end and the tween shows no zoom; this also avoids dividing by a zero size.
void TweenRelativeScale::RecomputeStartScale() {
    if (startSize.sqrMagnitude() < kZeroSize || endSize.sqrMagnitude() < kZeroSize)
        startScale = endScale;  // nothing to zoom from
    else
        startScale = {startSize.x / endSize.x, startSize.y / endSize.y, 0};
}

void TweenRelativeScale::Init() {
    TweenBase::Init();
    // Overwrites any end scale set before Init.
    endScale = Engine::Vector3::one();
    if (adjustForAspectRatio) {
        const float aspect = static_cast<float>(Engine::Screen::width()) /
                             static_cast<float>(Engine::Screen::height());
        const float span = maxAspectRatio - minAspectRatio;
        // Equal bounds make a step at the bound instead of a division by zero.
        const float k = span != 0 ? Engine::Mathf::Clamp01((aspect - minAspectRatio) / span)
                                  : (aspect >= maxAspectRatio ? 1.f : 0.f);
        // With bounds 1.5 and 2.5, a percentage of 1.2 and a 2000x1000 screen, k is 0.5 and the
        // factor is 1.1.
        const float f = 1 + (maxAspectRatioPercentage - 1) * k;
        endScale = {f, f, f};
    }
    // Has to follow the end scale, which it copies when there is no size to zoom from.
    RecomputeStartScale();
    if (!_transform) _transform = detail::OwnRect(*this);
}

void TweenRelativeScale::UpdateValue(float percent) {
    // Clamped, so an overshooting curve stops at the end scale.
    const float p = Engine::Mathf::Clamp01(percent);
    detail::Required(_transform).setLocalScale(startScale + (endScale - startScale) * p);
}

void TweenRelativeScale::Finish() {
    // Does nothing to the scale if there is no rect, and sets it outright, so the result does not
    // depend on the last step's percent.
    if (Engine::RectTransform* rect = _transform.get())
        rect->setLocalScale(_currentState == TweenState::IN ? endScale : Engine::Vector3::one());
    TweenBase::Finish();
}

void TweenRelativeScale::RemapReferences(const Engine::CloneMap& map) {
    _transform = map.Remap(_transform);
}

}  // namespace Tavrix

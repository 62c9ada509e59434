#pragma once
// The deck icon's zoom between two rect sizes: the icon moves into a larger
// container and first shows at its old visual size (scale = old size / new
// size), then grows to full size, scaled up further on wide screens.

#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "framework/presentation/tweens/tween_base.h"

namespace Tavrix {

class TweenRelativeScale : public Tween<TweenRelativeScale> {
  public:
    // Scale the end up by up to maxAspectRatioPercentage between the two
    // screen aspects (width / height).
    bool adjustForAspectRatio = false;
    float minAspectRatio = 0;
    float maxAspectRatio = 0;
    float maxAspectRatioPercentage = 1;

    // Sizes of the zoomed rect before and after the zoom; each recomputes
    // the start scale.
    void StartSize(Engine::Vector2 size);
    void EndSize(Engine::Vector2 size);

    // Recomputes the end scale from the screen and the start scale from the sizes.
    void Init() override;
    void UpdateValue(float percent) override;
    void CacheCurrentAsStartValue() override {}
    void CacheCurrentAsFinishValue() override {}
    void CacheForPreview() override {}
    void RestoreAfterPreview() override {}
    // A zoom in rests at the end scale, anything else at unit scale.
    void Finish() override;

    Engine::Vector3 endScale = Engine::Vector3::one();
    // Set by the scene; else the object's own transform when it is a rect.
    Engine::Ref<Engine::RectTransform> _transform;

  protected:
    void RemapReferences(const Engine::CloneMap& map) override;

    Engine::Vector2 startSize;
    Engine::Vector2 endSize;
    Engine::Vector3 startScale = Engine::Vector3::one();

  private:
    void RecomputeStartScale();
};

}  // namespace Tavrix

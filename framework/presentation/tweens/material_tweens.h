#pragma once
// Tweens of one named value of the renderer's own material instance. The
// steps write the instance (so other users of the shared material are left
// alone); the caches read, and the restore writes, the shared material.

#include <string>

#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/render.h"
#include "framework/presentation/tweens/tween_base.h"

namespace Tavrix {

class TweenShaderColor : public Tween<TweenShaderColor> {
  public:
    std::string proprtyName;
    Engine::Color startColor = Engine::Color::white();
    Engine::Color endColor = Engine::Color::white();

    void Init() override;
    void UpdateValue(float percent) override;
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    void CacheForPreview() override;
    void RestoreAfterPreview() override;

  protected:
    Engine::NotCloned<Engine::Ref<Engine::Material>> mat;
    Engine::Color cached;
};

class TweenShaderValue : public Tween<TweenShaderValue> {
  public:
    std::string proprtyName;
    float startValue = 0;
    float endValue = 0;

    void Init() override;
    void UpdateValue(float percent) override;
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    void CacheForPreview() override;
    void RestoreAfterPreview() override;

  protected:
    Engine::NotCloned<Engine::Ref<Engine::Material>> mat;
    float cached = 0;
};

}  // namespace Tavrix

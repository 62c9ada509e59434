#pragma once
// Tweens of one named value of the renderer's own material instance. The
// steps write the instance (so other users of the shared material are left
// alone); the caches read, and the restore writes, the shared material.

#include <string>

#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/render.h"
#include "framework/presentation/tweens/value_tween.h"

namespace Tavrix {

class TweenShaderColor
    : public detail::ValueTween<TweenShaderColor, Engine::Material, Engine::Color> {
  public:
    std::string proprtyName;
    Engine::Color startColor = Engine::Color::white();
    Engine::Color endColor = Engine::Color::white();

    // the value
    Engine::Color& StartValue() { return startColor; }
    Engine::Color& EndValue() { return endColor; }
    static Engine::Material* Find(TweenShaderColor& self);
    Engine::Material* Source() const;
    Engine::Color Read(const Engine::Material& m) const { return m.GetColor(proprtyName); }
    void Write(Engine::Material& m, Engine::Color v) const { m.SetColor(proprtyName, v); }
    static constexpr detail::Absent kAbsent = detail::Absent::Skip;
    static constexpr bool kFindEachStep = false;
    static constexpr bool kFindForPreview = false;
};

class TweenShaderValue : public detail::ValueTween<TweenShaderValue, Engine::Material, float> {
  public:
    std::string proprtyName;
    float startValue = 0;
    float endValue = 0;

    // the value
    float& StartValue() { return startValue; }
    float& EndValue() { return endValue; }
    static Engine::Material* Find(TweenShaderValue& self);
    Engine::Material* Source() const;
    float Read(const Engine::Material& m) const { return m.GetFloat(proprtyName); }
    void Write(Engine::Material& m, float v) const { m.SetFloat(proprtyName, v); }
    static constexpr detail::Absent kAbsent = detail::Absent::Skip;
    static constexpr bool kFindEachStep = false;
    static constexpr bool kFindForPreview = false;
};

}  // namespace Tavrix

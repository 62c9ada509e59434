/*
 * Animates colours and shader values through pooled actions: Get or Init fills in the values,
 * OnEnter picks what to write to, Update writes a blend and Clean lets go of it. The tints keep
 * their two colours and the alpha flag in TintBase and differ in what they hold. The shader-value
 * actions take their whole cycle from the Uniform template and add a resting value, an error text
 * and the material setter. The held references start out empty, so OnEnter has to run before
 * Update can reach anything.
 */
#pragma once
// Actions that change a colour or a shader value of their target: tints of
// a sprite widget, sprite renderer, UI graphic or canvas group (TintTo), of a
// UI shadow effect (TintEffect) and of a mesh's vertex colours (TintMeshTo);
// a colour for a colour widget, a renderer's own material or a light
// (ColorWidgetObject); and four actions that drive a named shader value of
// the target renderer's material. Unlike the transform actions, every blend
// here limits its progress to 0..1, so an overshooting ease holds the end.

#include <memory>
#include <string>

#include "engine/graphics/light.h"
#include "engine/graphics/renderers.h"
#include "engine/math/vector.h"
#include "engine/scene/render.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/foundation/scene/sprite_interfaces.h"
#include "framework/presentation/actions/composite_actions.h"

namespace Tavrix {

namespace detail {
// start + (end - start) * clamp(t, 0, 1), per channel.
Engine::Color BlendClamped(Engine::Color start, Engine::Color end, float t);
// Uniform::Blend picks one of these overloads by its value type, so a shader value of a new type
// needs an overload here, declared ahead of that template.
float BlendClamped(float start, float end, float t);
Engine::Vector4 BlendClamped(Engine::Vector4 start, Engine::Vector4 end, float t);

// A widget found by interface. When it is a component, it counts as
// present only while that component lives.
template <class I>
class WidgetHandle {
  public:
    // Null is a valid argument: the cast of null gives null, so the pointer, the component
    // reference and the flag are cleared together, which is how Reset works.
    void Set(I* widget) {
        widget_ = widget;
        component_ = dynamic_cast<Engine::Component*>(widget);
        // Recorded now because an empty component_ could later mean two things: the component has
        // been destroyed, or the widget was not a component at all. The flag tells them apart.
        backed_ = component_.get() != nullptr;
    }
    void Reset() { Set(nullptr); }
    // The end of a widget that is not a component cannot be noticed here, so its pointer is
    // returned as it was set and its owner must keep it valid.
    I* get() const { return backed_ && !component_ ? nullptr : widget_; }
    explicit operator bool() const { return get() != nullptr; }

  private:
    I* widget_ = nullptr;
    Engine::Ref<Engine::Component> component_;
    bool backed_ = false;
};

// The colour, its target and noAlpha of the three tints.
class TintBase : public ActionInterval {
  public:
    Engine::Color targetColor() const noexcept { return targetColor_; }
    void setTargetColor(Engine::Color c) noexcept { targetColor_ = c; }
    Engine::Color originalColor() const noexcept { return originalColor_; }
    void setOriginalColor(Engine::Color c) noexcept { originalColor_ = c; }

    bool noAlpha = false;

  protected:
    TintBase(Engine::Color color, float duration, bool noAlpha_)
        : ActionInterval(duration), noAlpha(noAlpha_), targetColor_(color) {}
    void InitTint(Engine::Color color, float duration, bool noAlpha_);
    void CleanTint();
    // With noAlpha, the alpha follows what the component has now.
    Engine::Color Blend(float currentAlpha, float t);

    Engine::Color targetColor_, originalColor_;
};
}  // namespace detail

// Pooled receives the class itself, so TintTo gets a queue of its own and GiveBack returns it
// there. One reference is kept for each kind of component it can colour, with an update method to
// match.
class TintTo final : public detail::Pooled<TintTo, detail::TintBase> {
  public:
    TintTo(Engine::Color color, float _duration, bool noAlpha = false)
        : Pooled(color, _duration, noAlpha) {}
    static std::shared_ptr<TintTo> Get(Engine::Color color, float _duration, bool noAlpha) {
        return Take(color, _duration, noAlpha);
    }
    static std::shared_ptr<TintTo> Get(Engine::Color color, float _duration) {
        return Take(color, _duration, false);
    }
    using ActionInterval::Init;
    // An Init declared here would hide the base overloads by name; the using-declaration above
    // keeps them callable. The flag is passed on even when it is defaulted, so a reused instance
    // is told about it again.
    void Init(Engine::Color color, float _duration, bool noAlpha = false) {
        InitTint(color, _duration, noAlpha);
    }
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    void UpdateWidget(float t);
    void UpdateSpriteRenderer(float t);
    void UpdateGraphic(float t);
    void UpdateCanvasGroup(float t);

    ISprite* widget() const { return widget_.get(); }
    Engine::SpriteRenderer* spriteRenderer() const { return spriteRenderer_.get(); }
    Engine::Graphic* graphic() const { return graphic_.get(); }
    Engine::CanvasGroup* canvasGroup() const { return canvasGroup_.get(); }

  private:
    detail::WidgetHandle<ISprite> widget_;
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer_;
    Engine::Ref<Engine::Graphic> graphic_;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
};

class TintEffect final : public detail::Pooled<TintEffect, detail::TintBase> {
  public:
    TintEffect(Engine::Color color, float _duration, bool noAlpha = false)
        : Pooled(color, _duration, noAlpha) {}
    static std::shared_ptr<TintEffect> Get(Engine::Color color, float _duration, bool noAlpha) {
        return Take(color, _duration, noAlpha);
    }
    static std::shared_ptr<TintEffect> Get(Engine::Color color, float _duration) {
        return Take(color, _duration, false);
    }
    using ActionInterval::Init;
    void Init(Engine::Color color, float _duration, bool noAlpha = false) {
        InitTint(color, _duration, noAlpha);
    }
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    void UpdateEffect(float t);

    Engine::Shadow* effect() const { return effect_.get(); }

  private:
    Engine::Ref<Engine::Shadow> effect_;
};

class TintMeshTo final : public detail::Pooled<TintMeshTo, detail::TintBase> {
  public:
    TintMeshTo(Engine::Color color, float _duration, bool noAlpha = false)
        : Pooled(color, _duration, noAlpha) {}
    static std::shared_ptr<TintMeshTo> Get(Engine::Color color, float _duration, bool noAlpha) {
        return Take(color, _duration, noAlpha);
    }
    static std::shared_ptr<TintMeshTo> Get(Engine::Color color, float _duration) {
        return Take(color, _duration, false);
    }
    using ActionInterval::Init;
    void Init(Engine::Color color, float _duration, bool noAlpha = false) {
        InitTint(color, _duration, noAlpha);
    }
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;

    Engine::Mesh* mesh() const { return mesh_.get(); }

  private:
    Engine::Ref<Engine::Mesh> mesh_;
};

// Colours the first of: a colour widget of the target, the own material of
// its renderer, its light, a colour widget among its active descendants.
class ColorWidgetObject final : public ActionInterval {
  public:
    ColorWidgetObject(Engine::Color color, float duration);
    // Built on the first call and shared by the whole program. This class derives from
    // ActionInterval directly, so it has to supply the pool and GiveBack that the tints inherit
    // from Pooled.
    static PooledQueue<ColorWidgetObject>& pool() {
        static PooledQueue<ColorWidgetObject> queue;
        return queue;
    }
    static PooledQueue<ColorWidgetObject>& _pool() { return pool(); }
    static std::shared_ptr<ColorWidgetObject> Get(Engine::Color color, float duration) {
        return TakeFromPool<ColorWidgetObject>(color, duration);
    }
    bool GiveBack() override { return GiveBackInto(*this); }
    using ActionInterval::Init;
    void Init(Engine::Color color, float duration);
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    void OnEnterDebug() const;

    Engine::Color targetColor() const noexcept { return targetColor_; }
    void setTargetColor(Engine::Color c) noexcept { targetColor_ = c; }
    Engine::Color originalColor() const noexcept { return originalColor_; }
    void setOriginalColor(Engine::Color c) noexcept { originalColor_ = c; }

    IColorWidget* targetWidget() const { return targetWidget_.get(); }
    Engine::Material* targetMaterial() const { return targetMaterial_.get(); }
    Engine::Light* targetLight() const { return targetLight_.get(); }

  private:
    detail::WidgetHandle<IColorWidget> targetWidget_;
    Engine::Ref<Engine::Material> targetMaterial_;
    Engine::Ref<Engine::Light> targetLight_;
    Engine::Color targetColor_ = Engine::Color::white();
    Engine::Color originalColor_ = Engine::Color::white();
};

namespace detail {
// The material and property id of the four shader-value actions. The start
// value is what the caller gave; the material's own value is never read.
class UniformBase : public ActionInterval {
  public:
    // When false, writes go to a material that other renderers may also be using, so they change
    // with it; when true, only this renderer changes.
    bool copyMaterial = false;
    int propertyId = 0;
    Engine::Material* material() const { return material_.get(); }

  protected:
    explicit UniformBase(float duration) : ActionInterval(duration) {}
    void InitUniform(float duration, const std::string& propertyName, bool copyMaterial_);
    // The target's renderer's shared material, or a fresh copy of it that
    // becomes this renderer's alone.
    void GetMaterial();
    // False (after the class's error) for a missing target.
    bool EnterUniform(Engine::SceneObject* target, const char* error);

    Engine::Ref<Engine::Material> material_;
};

// Self is the concrete action and V its value type. Self must provide kMissingTarget, Rest() and
// Write(material, id, value); they are bound at compile time, so a missing one is a compile error
// where it is used.
template <class Self, class V>
class Uniform : public UniformBase {
  public:
    // One queue for each Self: UniformFloat and UniformInt both blend floats, yet their instances
    // do not mix.
    static PooledQueue<Self>& _pool() {
        static PooledQueue<Self> pool;
        return pool;
    }
    static std::shared_ptr<Self> Get(V from, V to, float _duration, const std::string& propertyName,
                                     bool copyMaterial = false) {
        return BaseAction::TakeFromPool<Self>(from, to, _duration, propertyName, copyMaterial);
    }
    bool GiveBack() override { return BaseAction::GiveBackInto(static_cast<Self&>(*this)); }
    using ActionInterval::Init;
    void Init(V from, V to, float _duration, const std::string& propertyName,
              bool copyMaterial_ = false) {
        InitUniform(_duration, propertyName, copyMaterial_);
        sourceValue_ = from;
        targetValue_ = to;
    }
    void OnEnter(Engine::SceneObject* target) override {
        // With no target both ends are set to the resting value, so a blend taken afterwards gives
        // that value for every progress.
        if (!EnterUniform(target, Self::kMissingTarget)) sourceValue_ = targetValue_ = Self::Rest();
    }
    void Update(float t) override {
        ActionInterval::Update(t);
        // The material can be destroyed while the action runs. The check is repeated for each
        // update, and a dead or absent material skips the write only, after the base class has
        // handled the progress.
        if (Engine::Material* m = material_.get(); Engine::IsAlive(m))
            Self::Write(*m, propertyId, Blend(t));
    }
    // Drops the material reference and both values, so an instance waiting in the pool neither
    // refers to its last material nor carries old values into the next use.
    void Clean() override {
        ActionInterval::Clean();
        sourceValue_ = targetValue_ = Self::Rest();
        material_ = nullptr;
    }

    V sourceValue() const noexcept { return sourceValue_; }
    void setSourceValue(V v) noexcept { sourceValue_ = v; }
    V targetValue() const noexcept { return targetValue_; }
    void setTargetValue(V v) noexcept { targetValue_ = v; }

  protected:
    // The body calls the Init of this template, even while a UniformInt is being built, because
    // the name is looked up here. The members have their resting values by then, and Init
    // overwrites them.
    Uniform(V from, V to, float duration, const std::string& propertyName, bool copyMaterial_)
        : UniformBase(duration) {
        Init(from, to, duration, propertyName, copyMaterial_);
    }
    // Example: from 2 to 6 at t = 0.25 gives 2 + 4 * 0.25 = 3, and t = 1.2 gives 6 because the
    // progress is limited.
    V Blend(float t) const { return BlendClamped(sourceValue_, targetValue_, t); }

    // Self is still incomplete when this base is instantiated; calling Self::Rest() works because
    // default member initialisers are instantiated only when a constructor needs them.
    V sourceValue_ = Self::Rest(), targetValue_ = Self::Rest();
};
}  // namespace detail

class UniformColor final : public detail::Uniform<UniformColor, Engine::Color> {
  public:
    UniformColor(Engine::Color from, Engine::Color to, float _duration,
                 const std::string& propertyName, bool copyMaterial = false)
        : Uniform(from, to, _duration, propertyName, copyMaterial) {}
    static constexpr const char* kMissingTarget = "UniformColor action require game object target.";
    static Engine::Color Rest() { return Engine::Color(0, 0, 0, 1); }
    static void Write(Engine::Material& m, int id, Engine::Color v) { m.SetColor(id, v); }
};

class UniformFloat final : public detail::Uniform<UniformFloat, float> {
  public:
    UniformFloat(float from, float to, float _duration, const std::string& propertyName,
                 bool copyMaterial = false)
        : Uniform(from, to, _duration, propertyName, copyMaterial) {}
    static constexpr const char* kMissingTarget = "UniformFloat action require game object target.";
    static float Rest() { return 0.f; }
    static void Write(Engine::Material& m, int id, float v) { m.SetFloat(id, v); }
};

// The values are kept as floats; each step rounds half to even.
class UniformInt final : public detail::Uniform<UniformInt, float> {
  public:
    // A float holds every whole number exactly only up to 16777216 in magnitude; 16777217 becomes
    // 16777216, so larger ends may be reached inexactly.
    UniformInt(int from, int to, float _duration, const std::string& propertyName,
               bool copyMaterial = false)
        : Uniform(static_cast<float>(from), static_cast<float>(to), _duration, propertyName,
                  copyMaterial) {}
    static std::shared_ptr<UniformInt> Get(int from, int to, float _duration,
                                           const std::string& propertyName,
                                           bool copyMaterial = false) {
        return TakeFromPool<UniformInt>(from, to, _duration, propertyName, copyMaterial);
    }
    using Uniform::Init;
    // Both this and the float overload are visible. Two ints choose this one; one int with one
    // float is ambiguous and does not compile.
    void Init(int from, int to, float _duration, const std::string& propertyName,
              bool copyMaterial_ = false) {
        Uniform::Init(static_cast<float>(from), static_cast<float>(to), _duration, propertyName,
                      copyMaterial_);
    }
    static constexpr const char* kMissingTarget = "UniformInt action require game object target.";
    static float Rest() { return 0.f; }
    // Example: from 0 to 5 at t = 0.5 the blend is 2.5 and 2 is written; from 0 to 7 it is 3.5 and
    // 4 is written.
    static void Write(Engine::Material& m, int id, float v);
};

class UniformVector4 final : public detail::Uniform<UniformVector4, Engine::Vector4> {
  public:
    UniformVector4(Engine::Vector4 from, Engine::Vector4 to, float _duration,
                   const std::string& propertyName, bool copyMaterial = false)
        : Uniform(from, to, _duration, propertyName, copyMaterial) {}
    static constexpr const char* kMissingTarget =
        "UniformVector4 action require game object target.";
    static Engine::Vector4 Rest() { return Engine::Vector4(0, 0, 0, 0); }
    static void Write(Engine::Material& m, int id, Engine::Vector4 v) { m.SetVector(id, v); }
};

}  // namespace Tavrix

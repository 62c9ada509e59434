#pragma once
// Fades of an opacity value over a duration. FadeCanvasGroupTo, FadeSpriteTo
// and FadeWidgetTo fade a component they know; FadeTo fades the first
// readable and writable float "alpha" or colour "color" found in the
// target's hierarchy, FadeToRecursive every one of them. Those two find the
// properties through the engine's component property table, which only
// code fills. The blend limits progress to 0..1.

#include <memory>
#include <optional>
#include <vector>

#include "engine/graphics/component_properties.h"
#include "engine/ui/canvas.h"
#include "framework/foundation/scene/sprite_interfaces.h"
#include "framework/presentation/actions/color_actions.h"

namespace Tavrix {

namespace detail {
// One opacity value of one component.
class AlphaPropertyBinding {
  public:
    AlphaPropertyBinding(Engine::Component* component, const Engine::ComponentProperty* property,
                         bool useAlphaProp);

    // The "alpha" value, or the alpha of the "color" value; 0 once the
    // component has been destroyed.
    float GetAlpha() const;
    // Nothing once the component has been destroyed; a colour keeps its
    // red, green and blue.
    void SetAlpha(float value) const;

    Engine::Component* component() const { return component_.get(); }
    const Engine::ComponentProperty* property() const noexcept { return property_; }
    bool useAlphaProp() const noexcept { return useAlphaProp_; }

  private:
    Engine::Ref<Engine::Component> component_;
    const Engine::ComponentProperty* property_;
    bool useAlphaProp_;
};

// The alpha pair of the five fades.
class FadeBase : public ActionInterval {
  public:
    float targetAlpha() const noexcept { return targetAlpha_; }
    void setTargetAlpha(float a) noexcept { targetAlpha_ = a; }
    float originalAlpha() const noexcept { return originalAlpha_; }
    void setOriginalAlpha(float a) noexcept { originalAlpha_ = a; }

  protected:
    FadeBase(float alpha, float duration) : ActionInterval(duration), targetAlpha_(alpha) {}
    void InitFade(float alpha, float duration) {
        ActionInterval::Init(duration);
        targetAlpha_ = alpha;
    }
    void CleanFade() {
        ActionInterval::Clean();
        targetAlpha_ = originalAlpha_ = 0;
    }
    float Blend(float t) const { return BlendClamped(originalAlpha_, targetAlpha_, t); }

    float targetAlpha_ = 0, originalAlpha_ = 0;
};

template <class Self>
class PooledFade : public Pooled<Self, FadeBase> {
  public:
    PooledFade(float alpha, float duration) : Pooled<Self, FadeBase>(alpha, duration) {}
    static std::shared_ptr<Self> Get(float alpha, float _duration) {
        return BaseAction::TakeFromPool<Self>(alpha, _duration);
    }
    using ActionInterval::Init;
    void Init(float alpha, float _duration) { this->InitFade(alpha, _duration); }
};
}  // namespace detail

class FadeTo final : public detail::PooledFade<FadeTo> {
  public:
    using AlphaProperty = detail::AlphaPropertyBinding;

    FadeTo(float alpha, float _duration) : PooledFade(alpha, _duration) {}
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;

    const std::optional<AlphaProperty>& property() const noexcept { return property_; }

    // The first property of the object's components, else of its children
    // depth first; none when the hierarchy has none.
    static std::optional<AlphaProperty> TryCacheSetterAndGetter(Engine::SceneObject* target);
    // Search at every call; raise when the hierarchy has no property.
    static float GetAlpha(Engine::SceneObject* target);
    static void SetAlpha(Engine::SceneObject* target, float value);

  private:
    std::optional<AlphaProperty> property_;
};

class FadeToRecursive final : public detail::PooledFade<FadeToRecursive> {
  public:
    using AlphaProperty = detail::AlphaPropertyBinding;
    using AlphaPropertyList = std::vector<AlphaProperty>;

    FadeToRecursive(float alpha, float _duration) : PooledFade(alpha, _duration) {}
    void OnEnter(Engine::SceneObject* target) override;
    void OnExit() override;
    void Update(float timeRate) override;
    void Clean() override;

    const std::shared_ptr<AlphaPropertyList>& alphaProperties() const noexcept {
        return alphaProperties_;
    }

    static std::optional<AlphaProperty> TryCacheSetterAndGetter(Engine::SceneObject* target) {
        return FadeTo::TryCacheSetterAndGetter(target);
    }
    // The first property of the object and of every descendant, in
    // pre-order; an object without one of its own contributes the first
    // found below it, so a component may stand in the list more than once.
    static std::shared_ptr<AlphaPropertyList> TryCacheSettersAndGetters(
        Engine::SceneObject* target, std::shared_ptr<AlphaPropertyList> list = nullptr);
    static float GetAlpha(Engine::SceneObject* target);
    static void SetAlpha(Engine::SceneObject* target, float value) {
        SetAlpha(target, value, nullptr);
    }
    static void SetAlpha(Engine::SceneObject* target, float value,
                         std::shared_ptr<AlphaPropertyList> alphaProperties);

  private:
    std::shared_ptr<AlphaPropertyList> alphaProperties_;
};

// Ends at once, without a word, on a target that has no canvas group.
class FadeCanvasGroupTo final : public detail::PooledFade<FadeCanvasGroupTo> {
  public:
    FadeCanvasGroupTo(float alpha, float _duration) : PooledFade(alpha, _duration) {}
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    Engine::CanvasGroup* widget() const { return widget_.get(); }

  private:
    Engine::Ref<Engine::CanvasGroup> widget_;
};

class FadeSpriteTo final : public detail::PooledFade<FadeSpriteTo> {
  public:
    FadeSpriteTo(float alpha, float _duration) : PooledFade(alpha, _duration) {}
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    ISprite* widget() const { return widget_.get(); }

  private:
    detail::WidgetHandle<ISprite> widget_;
};

class FadeWidgetTo final : public detail::PooledFade<FadeWidgetTo> {
  public:
    FadeWidgetTo(float alpha, float _duration) : PooledFade(alpha, _duration) {}
    void OnEnter(Engine::SceneObject* target) override;
    void Update(float timeRate) override;
    void Clean() override;
    IWidget* targetWidget() const { return targetWidget_.get(); }

  private:
    detail::WidgetHandle<IWidget> targetWidget_;
};

}  // namespace Tavrix

#pragma once
// Tweens of UI properties: a rect's anchored position or insets, a canvas
// group's alpha, the colour of an image, raw image or text, an outline
// effect. Each looks its target up on its own object in Init (which runs at
// every start); the optional targets (canvas group, images, outline) are
// skipped when missing, the others are required at the first step.

#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/presentation/tweens/tween_base.h"
#include "framework/presentation/tweens/tween_targets.h"
#include "framework/presentation/tweens/value_tween.h"

namespace Tavrix {

// Where a rect's anchors sit while one part of a tween runs.
struct AnchorContainer {
    Engine::Vector2 AnchorMin;
    Engine::Vector2 AnchorMax;
};

class TweenAnchoredPosition : public Tween<TweenAnchoredPosition> {
  public:
    // z is carried along but never applied.
    Engine::Vector3 startPosition;
    Engine::Vector3 endPosition;
    // Set the anchors from inAnchor / outAnchor before each start.
    bool changeAnchors = false;
    AnchorContainer inAnchor;
    AnchorContainer outAnchor;

    void SetInAnchors();
    void SetOutAnchors();

    void Init() override;
    void StartIn(bool allowReverse = false) override;
    void StartOut(bool allowReverse = false) override;
    void UpdateValue(float percent) override;
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    void CacheForPreview() override;
    void RestoreAfterPreview() override;

  protected:
    Engine::RectTransform& Target() const;

    Engine::NotCloned<Engine::Ref<Engine::RectTransform>> _transform;
    Engine::Vector2 cached;

  private:
    void ApplyAnchors(const AnchorContainer& anchors);
};

class TweenCanvasGroupAlpha
    : public detail::ValueTween<TweenCanvasGroupAlpha, Engine::CanvasGroup, float> {
  public:
    float startAlpha = 0;
    float endAlpha = 1;

    // the value
    float& StartValue() { return startAlpha; }
    float& EndValue() { return endAlpha; }
    static Engine::CanvasGroup* Find(TweenCanvasGroupAlpha& self) {
        return self.GetComponent<Engine::CanvasGroup>();
    }
    static float Read(const Engine::CanvasGroup& g) { return g.alpha(); }
    static void Write(Engine::CanvasGroup& g, float v) { g.setAlpha(v); }
    static constexpr detail::Absent kAbsent = detail::Absent::Skip;
    static constexpr bool kFindEachStep = true;
};

// Colours the UI image and the raw image of the object, each that exists.
class TweenImageColor : public Tween<TweenImageColor> {
  public:
    Engine::Color startColor = Engine::Color::white();
    Engine::Color endColor = Engine::Color::white();

    void Init() override;
    void UpdateValue(float percent) override;
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    void CacheForPreview() override;
    void RestoreAfterPreview() override;

  protected:
    // The raw image's colour when both exist.
    bool ReadColor(Engine::Color& out) const;

    Engine::NotCloned<Engine::Ref<Engine::Image>> image;
    Engine::NotCloned<Engine::Ref<Engine::RawImage>> rawImage;
    Engine::Color cached;
};

class TweenOutline : public Tween<TweenOutline> {
  public:
    Engine::Color startColor = Engine::Color::black();
    Engine::Color endColor = Engine::Color::black();
    Engine::Vector2 startDistance;
    Engine::Vector2 endDistance;

    void Init() override;
    void UpdateValue(float percent) override;
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    void CacheForPreview() override;
    void RestoreAfterPreview() override;

  protected:
    Engine::NotCloned<Engine::Ref<Engine::Outline>> outline;
    Engine::Vector3 cachedDistance;
    Engine::Color cachedColor;
};

class TweenOutlineColor
    : public detail::ValueTween<TweenOutlineColor, Engine::Outline, Engine::Color> {
  public:
    Engine::Color startColor = Engine::Color::black();
    Engine::Color endColor = Engine::Color::black();

    // the value
    Engine::Color& StartValue() { return startColor; }
    Engine::Color& EndValue() { return endColor; }
    static Engine::Outline* Find(TweenOutlineColor& self) {
        return self.GetComponent<Engine::Outline>();
    }
    static Engine::Color Read(const Engine::Outline& o) { return o.effectColor(); }
    static void Write(Engine::Outline& o, Engine::Color v) { o.setEffectColor(v); }
    static constexpr detail::Absent kAbsent = detail::Absent::Skip;
    static constexpr bool kFindEachStep = true;
};

// Insets from the anchor area, counted inwards on every side: offset
// minimum = (left, bottom), offset maximum = (-right, -top).
class TweenRectTransformSize : public Tween<TweenRectTransformSize> {
  public:
    float startLeft = 0, startBottom = 0, startRight = 0, startTop = 0;
    float endLeft = 0, endBottom = 0, endRight = 0, endTop = 0;

    void Init() override;
    void UpdateValue(float percent) override;
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    // The preview pair keeps the start insets, not the rect.
    void CacheForPreview() override;
    void RestoreAfterPreview() override;

  protected:
    Engine::RectTransform& Target() const;

    Engine::NotCloned<Engine::Ref<Engine::RectTransform>> _transform;
    float cachedStartLeft = 0, cachedStartBottom = 0, cachedStartRight = 0, cachedStartTop = 0;
};

// The rect's offsets as they are: offset minimum = (left, bottom), offset
// maximum = (right, top).
class TweenRectTransformSizeUpdated : public Tween<TweenRectTransformSizeUpdated> {
  public:
    float startLeft = 0, startBottom = 0, startRight = 0, startTop = 0;
    float endLeft = 0, endBottom = 0, endRight = 0, endTop = 0;

    void Init() override;
    void UpdateValue(float percent) override;
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    void CacheForPreview() override;
    void RestoreAfterPreview() override;

  protected:
    Engine::RectTransform& Target() const;

    Engine::NotCloned<Engine::Ref<Engine::RectTransform>> _transform;
    Engine::Vector2 cachedOffsetMin;
    Engine::Vector2 cachedOffsetMax;
};

class TweenTextColor : public detail::ValueTween<TweenTextColor, Engine::Text, Engine::Color> {
  public:
    Engine::Color startColor = Engine::Color::white();
    Engine::Color endColor = Engine::Color::white();

    // the value
    Engine::Color& StartValue() { return startColor; }
    Engine::Color& EndValue() { return endColor; }
    static Engine::Text* Find(TweenTextColor& self) { return self.GetComponent<Engine::Text>(); }
    static Engine::Color Read(const Engine::Text& t) { return t.color(); }
    static void Write(Engine::Text& t, Engine::Color v) { t.setColor(v); }
    static constexpr detail::Absent kAbsent = detail::Absent::Throws;
    static constexpr bool kFindEachStep = false;
};

}  // namespace Tavrix

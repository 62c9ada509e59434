#pragma once
// Switches for very tall screens: each looks at the screen's width-to-height
// ratio once it exists (the image swapper every frame) and, when the ratio
// passes its threshold (by default a portrait ratio of 0.5 or less), puts
// its object in the tall-screen form, else in the ordinary one.

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_fitter.h"

namespace Tavrix {

class KeepSpriteAspectRatio;
class AdjustRawImageWithRatio;

// The screen's pixel width over its pixel height.
float ScreenRatio();

class TallScreenAdjuster : public Engine::Behaviour {
  public:
    float ratio = 0.5f;
    bool isLess = true;

    // isLess: the ratio at most `ratio`; else at least `ratio`.
    virtual bool IsMatched() const;

  protected:
    TallScreenAdjuster() = default;
};

class AdjustAspectRatioFitter : public TallScreenAdjuster {
  public:
    float targetRatio = 0.5f;
    Engine::Ref<Engine::AspectRatioFitter> aspectRatioFitter;
    float originalValue = 0;

    void UpdateImage();

  protected:
    void Awake() override;
};

class IPhoneAdjustRectSize : public TallScreenAdjuster {
  public:
    float ratioMax = 0.6f;
    // Matches ratio <= R <= ratioMax instead, whatever isLess says.
    bool ratioRange = false;
    Engine::Vector2 minAnchor{0, 1};
    Engine::Vector2 maxAnchor{0, 1};

    bool IsMatched() const override;
    void UpdateObjects();

  protected:
    void Awake() override { UpdateObjects(); }
};

class IPhoneObjectSwitcher : public TallScreenAdjuster {
  public:
    Engine::Ref<Engine::SceneObject> defaultObject;
    Engine::Ref<Engine::SceneObject> iPhoneObject;

    void UpdateObjects();

  protected:
    void Awake() override { UpdateObjects(); }
    void RemapReferences(const Engine::CloneMap& map) override;
};

class IPhonePositionAdjust : public TallScreenAdjuster {
  public:
    Engine::Vector2 anchoredPosition;
    bool disableUpdateEditorCheck = false;  // an editor setting
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Vector2 cachedPosition;

    void UpdateObjects();

  protected:
    void Awake() override;
};

class IPhoneRatioImageSwapper : public TallScreenAdjuster {
  public:
    Engine::Ref<Engine::Sprite> overrideSprite;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<KeepSpriteAspectRatio> keepSpriteAspectRatio;
    Engine::Ref<AdjustRawImageWithRatio> adjustRawImageAspectRatio;

    virtual Engine::Sprite* GetOverrideSprite() { return overrideSprite.get(); }
    virtual Engine::Sprite* GetRegularSprite() { return nullptr; }
    void UpdateImage();

  protected:
    void Awake() override;
    void Update() override { UpdateImage(); }
};

class IPhoneScaleAdjust : public TallScreenAdjuster {
  public:
    float scale = 0.85f;

    void UpdateObjects();

  protected:
    void Awake() override { UpdateObjects(); }
};

}  // namespace Tavrix

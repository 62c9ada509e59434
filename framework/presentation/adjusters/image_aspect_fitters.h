#pragma once
// Fitters that size an image's rectangle so that it keeps its picture's
// shape: a raw image against a reference sprite and the screen, a tiled raw
// image's repeat, and a sprite or texture inside its parent's width.

#include <memory>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/graphic.h"

namespace Tavrix {

class AdjustRawImageWithRatio : public Engine::Behaviour {
  public:
    // The reference height the sizes are worked out at.
    static constexpr float CANVAS_SIZE = 1280;

    Engine::Ref<Engine::Sprite> ratioSprite;
    bool overflow = false;
    bool invertAxis = false;
    Engine::Ref<Engine::RawImage> image;

    void UpdateViewSize();
    void SetTargetSprite(Engine::Sprite* overrideSprite);

  protected:
    void Start() override { UpdateViewSize(); }
};

class TiledAspectRatioFitter : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::RawImage> tiledImage;
    Engine::Ref<Engine::Sprite> originalImage;

  protected:
    // The image's rectangle is final only once the frame's layout ran.
    void OnEnable() override;

  private:
    static Engine::Routine FitAtEndOfFrame(TiledAspectRatioFitter* self);
    void Fit();
};

// What the two aspect keepers share: the limits and the sizing rule.
class AspectKeeperBase : public Engine::Behaviour {
  public:
    float maxHeight = 0;
    float widthDelta = 0;
    bool replaceAxis = false;

    Engine::RectTransform* rectTransform();
    Engine::RectTransform* parentRectTarnsform();

  protected:
    AspectKeeperBase() = default;
    // Sizes `target` for a picture of this width over height; `current` is
    // the ratio the own rectangle shows now.
    void Preserve(float pictureRatio, float current, Engine::RectTransform* target);

  private:
    Engine::Ref<Engine::RectTransform> _rectTransform;
};

class KeepSpriteAspectRatio : public AspectKeeperBase {
  public:
    Engine::Ref<Engine::Sprite> targetSprite;

    Engine::Graphic* graphic();
    void SetTargetSprite(Engine::Sprite* sprite);
    void PreserveSpriteAspectRatio();

  protected:
    void OnEnable() override { PreserveSpriteAspectRatio(); }

  private:
    Engine::Ref<Engine::Graphic> _graphic;
};

class KeepTextureAspectRatio : public AspectKeeperBase {
  public:
    std::shared_ptr<Engine::Texture2D> targetTexture;

    void SetTargetTexture(std::shared_ptr<Engine::Texture2D> texture);
    void PreserveSpriteAspectRatio();

  protected:
    void OnEnable() override { PreserveSpriteAspectRatio(); }
};

}  // namespace Tavrix

#pragma once
// A 2D camera with a virtual resolution: one side of the view is fixed in
// virtual pixels (the width in portrait mode, else the height), the other
// follows the screen's shape, and the camera is sized (orthographic) or
// moved back (perspective) so that one virtual pixel covers
// 1 / targetPixelsPerUnit scene units. A world-space canvas that carries a
// PixelCanvas2D follows the camera's virtual size.

#include "engine/core/delegate.h"
#include "engine/graphics/camera.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/canvas.h"

namespace Tavrix {

class PixelCamera2D : public Engine::Behaviour {
  public:
    bool portraitMode = false;
    float targetPixelWidth = 1024;
    float targetPixelHeight = 768;
    float targetPixelsPerUnit = 100;
    bool checkOnUpdate = true;
    bool worksInEditMode = false;  // an editor setting

    void AddOnChange(const Engine::CallbackList<>::Handler& handler) { onChange_.Add(handler); }
    void RemoveOnChange(const Engine::CallbackList<>::Handler& handler) {
        onChange_.Remove(handler);
    }

    bool started() const noexcept { return started_; }
    void setStarted(bool on) noexcept { started_ = on; }
    float width() const noexcept { return width_; }
    void setWidth(float w) noexcept { width_ = w; }
    float height() const noexcept { return height_; }
    void setHeight(float h) noexcept { height_ = h; }
    float virtualWidth() const noexcept { return virtualWidth_; }
    void setVirtualWidth(float w) noexcept { virtualWidth_ = w; }
    float virtualHeight() const noexcept { return virtualHeight_; }
    void setVirtualHeight(float h) noexcept { virtualHeight_ = h; }
    Engine::Camera* camera() const noexcept { return camera_.get(); }
    float scale() const noexcept { return myScale_; }
    // A different zoom re-fits the camera at once.
    void setScale(float s);
    // Screen pixels per virtual pixel; 1 until both heights are known.
    float pixelsPerViertualPixel() const {
        return height_ > 0 && virtualHeight_ > 0 ? height_ / virtualHeight_ : 1;
    }

    void UpdateCamera();
    void CacheReferences();

  protected:
    void Awake() override { CacheReferences(); }
    void Start() override;
    void Update() override;

  private:
    Engine::CallbackList<> onChange_;
    Engine::Ref<Engine::Camera> camera_;
    Engine::Ref<Engine::Transform> transform_;
    bool started_ = false;
    float width_ = 0, height_ = 0;
    float virtualWidth_ = 0, virtualHeight_ = 0;
    float myScale_ = 1;
};

class PixelCanvas2D : public Engine::Behaviour {
  public:
    Engine::Ref<PixelCamera2D> targetCamera;

    Engine::Canvas* canvas() const noexcept { return canvas_.get(); }
    Engine::CanvasScaler* canvasScaler() const noexcept { return canvasScaler_.get(); }
    Engine::RectTransform* rectTransform() const noexcept { return rectTransform_.get(); }

    void UpdateCanvas();
    void CacheReferences();

  protected:
    void Awake() override { CacheReferences(); }
    void OnEnable() override;
    void OnDisable() override;

  private:
    Engine::Ref<Engine::Canvas> canvas_;
    Engine::Ref<Engine::CanvasScaler> canvasScaler_;
    Engine::Ref<Engine::RectTransform> rectTransform_;
    // The camera whose notice this canvas listens to, to leave the same one.
    Engine::Ref<PixelCamera2D> listenedTo_;
};

}  // namespace Tavrix

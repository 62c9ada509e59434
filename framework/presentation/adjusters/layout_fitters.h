#pragma once
// A content-size fitter with a cap on either axis, and a scaler that
// follows the canvas's width against its reference resolution.

#include "engine/scene/behaviour.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_fitter.h"

namespace Tavrix {

class LimitedContentSizeFitter : public Engine::ContentSizeFitter {
  public:
    // 0 or less: no cap on that axis.
    float maxHorizontalSize = 0;
    float maxVerticalSize = 0;
    // The caps follow the parent's rectangle (both read in the horizontal pass).
    bool takeHorizontalSizeFromParent = false;
    bool takeVerticalSizeFromParent = false;

    Engine::RectTransform* rectTransform();

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  private:
    void Fit(int axis, float limit);
    Engine::Ref<Engine::RectTransform> m_Rect;
};

class ScaleWithCanvas : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::RectTransform> canvas;
    Engine::Ref<Engine::CanvasScaler> scaler;

    void Rescale();

  protected:
    void Awake() override;
    // Once per drawn frame, after the canvases' layout.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tavrix

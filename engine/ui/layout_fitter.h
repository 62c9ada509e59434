#pragma once
// Controllers of an object's own rect: fit to content, or keep an aspect ratio.

#include "engine/ui/layout.h"

namespace Engine {

class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
  public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const noexcept { return fit_[0]; }
    void setHorizontalFit(FitMode m) noexcept { UIDetail::AssignAt(this, fit_[0], m); }
    FitMode verticalFit() const noexcept { return fit_[1]; }
    void setVerticalFit(FitMode m) noexcept { UIDetail::AssignAt(this, fit_[1], m); }

    void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
    void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }

    RectTransform* rectTransform() const { return ComponentCast<RectTransform>(transform()); }

  protected:
    // Sets the rect's size along the axis (keeping its anchors) to the size
    // the fit mode asks for; unconstrained leaves it.
    void HandleSelfFittingAlongAxis(int axis);

  private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

class AspectRatioFitter : public Behaviour, public ILayoutSelfController {
  public:
    enum class AspectMode {
        None = 0,
        WidthControlsHeight,
        HeightControlsWidth,
        FitInParent,
        EnvelopeParent
    };

    AspectMode aspectMode() const noexcept { return mode_; }
    void setAspectMode(AspectMode m) noexcept { UIDetail::AssignAt(this, mode_, m); }
    // Width divided by height; kept above a tiny positive value.
    float aspectRatio() const noexcept { return ratio_; }
    void setAspectRatio(float r) noexcept {
        UIDetail::AssignAt(this, ratio_, r < 0.001f ? 0.001f : (r > 1000.f ? 1000.f : r));
    }

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override { UpdateRect(); }
    // Applies the ratio now; the layout passes call it too.
    void UpdateRect();

  protected:
    void OnEnable() override { UpdateRect(); }

  private:
    AspectMode mode_ = AspectMode::None;
    float ratio_ = 1;
};

}  // namespace Engine

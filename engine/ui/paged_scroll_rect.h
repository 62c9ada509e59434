#pragma once
// A scroll view that rests on pages: after a drag it glides to a page. A
// short fast drag (released faster than the flick speed) moves one page on
// in its direction; a slower one goes to the nearest page, so a drag under
// half a page returns. Pages are `pageSize` canvas units apart along the
// view's one scrolling axis (the view's own size when 0), the first with
// the content's start at the view's start. The flick speed is in reference
// units per second, where the screen's height is 1280 units, so a flick
// feels the same on every screen.

#include <deque>

#include "engine/core/delegate.h"
#include "engine/math/animation_curve.h"
#include "engine/ui/scroll_rect.h"

namespace Engine {

class PagedScrollRect : public ScrollRect {
  public:
    PagedScrollRect();
    PagedScrollRect(const PagedScrollRect& o);
    PagedScrollRect& operator=(const PagedScrollRect& o);

    float pageSize() const noexcept { return pageSize_; }
    void setPageSize(float s) noexcept { pageSize_ = s > 0 ? s : 0; }
    // The page spacing in use: pageSize, or the view's size along the axis.
    float PageSpacing() const;
    float flickSpeed() const noexcept { return flickSpeed_; }
    void setFlickSpeed(float unitsPerSecond) noexcept { flickSpeed_ = unitsPerSecond; }
    float glideDuration() const noexcept { return glideDuration_; }
    void setGlideDuration(float seconds) noexcept { glideDuration_ = seconds > 0 ? seconds : 0; }
    // Progress of a glide over its normalised time (0..1), clamped to 0..1.
    const AnimationCurve& glideCurve() const noexcept { return glideCurve_; }
    void setGlideCurve(AnimationCurve c) { glideCurve_ = std::move(c); }

    int pageCount() const;
    // The page the view rests on, or is gliding to.
    int currentPage() const noexcept { return page_; }
    bool isGliding() const noexcept { return gliding_; }
    // Raised when the page it rests on or glides to changes.
    CallbackList<int>& onPageChanged() noexcept { return onPageChanged_; }

    // Glides to the page (kept within the pages); at once without animate.
    void GoToPage(int page, bool animate = true);
    void NextPage() { GoToPage(page_ + 1); }
    void PreviousPage() { GoToPage(page_ - 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  protected:
    void LateUpdate() override;

  private:
    int Axis() const { return horizontal() ? 0 : 1; }
    void SetPage(int page);
    // The pointer's speed over the last tenth of a second, in reference units per second.
    float ReleaseSpeed() const;

    float pageSize_ = 0;
    float flickSpeed_ = 500;
    float glideDuration_ = 0.25f;
    AnimationCurve glideCurve_;
    CallbackList<int> onPageChanged_;

    // Run-time.
    int page_ = 0;
    bool gliding_ = false;
    float glideFrom_ = 0, glideTo_ = 0, glideTime_ = 0;
    struct Sample {
        float time;
        float position;  // along the axis, screen pixels
    };
    std::deque<Sample> samples_;
};

}  // namespace Engine

/*
 * Makes a scroll rect come to rest on pages. A drag collects pointer samples, its release picks a
 * page from the offset and the speed, and GoToPage either jumps there or starts a glide that
 * LateUpdate carries on. A new press or drag ends the glide.
 */
#include "engine/ui/paged_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "engine/ui/event_system.h"

namespace Engine {

namespace {
// Seconds of pointer movement behind the release speed. Trimming in OnDrag leaves at least two
// samples, so the oldest may lie outside the window.
constexpr float kSampleWindow = 0.1f;
}

PagedScrollRect::PagedScrollRect() : glideCurve_(AnimationCurve::EaseInOut(0, 0, 1, 1)) {
    setInertia(false);
    setMovementType(MovementType::Clamped);
}

PagedScrollRect::PagedScrollRect(const PagedScrollRect& o)
    : ScrollRect(o),
      pageSize_(o.pageSize_),
      flickSpeed_(o.flickSpeed_),
      glideDuration_(o.glideDuration_),
      glideCurve_(o.glideCurve_) {}

PagedScrollRect& PagedScrollRect::operator=(const PagedScrollRect& o) {
    ScrollRect::operator=(o);
    pageSize_ = o.pageSize_;
    flickSpeed_ = o.flickSpeed_;
    glideDuration_ = o.glideDuration_;
    glideCurve_ = o.glideCurve_;
    return *this;
}

float PagedScrollRect::PageSpacing() const {
    if (pageSize_ > 0) return pageSize_;
    return ViewSize(Axis());
}

int PagedScrollRect::pageCount() const {
    float spacing = PageSpacing();
    if (spacing <= 0) return 1;
    // A range of 250 with spacing 100 gives 4 pages, the last one short. The small subtraction
    // keeps rounding noise, such as 2.0005 spacings, from adding a page.
    return 1 + static_cast<int>(std::ceil(ScrollRange(Axis()) / spacing - 1e-3f));
}

void PagedScrollRect::SetPage(int page) {
    if (page == page_) return;
    page_ = page;
    onPageChanged_.Raise(page_);
}

void PagedScrollRect::GoToPage(int page, bool animate) {
    page = std::clamp(page, 0, pageCount() - 1);
    // In that example page 3 would start at 300 and is held at 250, the end of the range.
    float target = std::min(static_cast<float>(page) * PageSpacing(), ScrollRange(Axis()));
    StopMovement();
    // Listeners hear the new page before the content starts to move.
    SetPage(page);
    if (!animate || glideDuration_ <= 0) {
        gliding_ = false;
        SetScrollOffset(Axis(), target);
        return;
    }
    gliding_ = true;
    glideFrom_ = ScrollOffset(Axis());
    glideTo_ = target;
    glideTime_ = 0;
}

void PagedScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    ScrollRect::OnInitializePotentialDrag(e);
    // A press stops a glide where it is; the release decides the page again.
    gliding_ = false;
}

void PagedScrollRect::OnBeginDrag(PointerEventData& e) {
    gliding_ = false;
    samples_.clear();
    samples_.push_back({Time::unscaledTime(), e.pressPosition[Axis()]});
    ScrollRect::OnBeginDrag(e);
}

void PagedScrollRect::OnDrag(PointerEventData& e) {
    ScrollRect::OnDrag(e);
    float now = Time::unscaledTime();
    samples_.push_back({now, e.position[Axis()]});
    while (samples_.size() > 2 && now - samples_[1].time > kSampleWindow) samples_.pop_front();
}

float PagedScrollRect::ReleaseSpeed() const {
    if (samples_.size() < 2) return 0;
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    float dt = last.time - first.time;
    // Samples taken at almost the same time would give a huge speed from the division.
    if (dt <= 1e-4f) return 0;
    return PixelsToReferenceUnits(last.position - first.position) / dt;
}

void PagedScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.position[Axis()] != (samples_.empty() ? 0.f : samples_.back().position))
        samples_.push_back({Time::unscaledTime(), e.position[Axis()]});
    ScrollRect::OnEndDrag(e);
    float spacing = PageSpacing();
    if (spacing <= 0) return;
    float at = ScrollOffset(Axis()) / spacing;
    float speed = ReleaseSpeed();
    int target;
    if (std::fabs(speed) >= flickSpeed_) {
        // Content follows the finger: a finger moving left (or up) shows what comes after.
        bool onwards = Axis() == 0 ? speed < 0 : speed > 0;
        // From 1.3 a flick goes to 2 or back to 1; from exactly 2 it goes to 3 or 1. The tolerance
        // makes 1.9995 count as 2. GoToPage clamps results past either end.
        target = onwards ? static_cast<int>(std::floor(at + 1e-3f)) + 1
                         : static_cast<int>(std::ceil(at - 1e-3f)) - 1;
    } else {
        target = static_cast<int>(std::lround(at));
    }
    samples_.clear();
    GoToPage(target, true);
}

void PagedScrollRect::LateUpdate() {
    if (gliding_) {
        // Unscaled time keeps the glide running while the game's time scale is 0.
        glideTime_ += Time::unscaledDeltaTime();
        float t = glideDuration_ > 0 ? std::min(glideTime_ / glideDuration_, 1.f) : 1.f;
        float k = std::clamp(glideCurve_.Evaluate(t), 0.f, 1.f);
        StopMovement();
        // The last step uses the target itself, so a curve that does not end at 1 still lands on
        // the page.
        SetScrollOffset(Axis(), t >= 1 ? glideTo_ : glideFrom_ + (glideTo_ - glideFrom_) * k);
        if (t >= 1) gliding_ = false;
    }
    ScrollRect::LateUpdate();
}

}  // namespace Engine

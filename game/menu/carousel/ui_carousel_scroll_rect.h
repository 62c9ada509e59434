#pragma once
// The carousel's strip: a horizontal scroll view that pages one card at a
// time. When a drag ends, the strip finds the card it rests on and, for a
// drag of at least `minimumDragValue` screen widths, moves one page on in
// the drag's direction, else back to where it rests. A move sets the
// view's velocity every frame (scaled by `slowdownAnimation` over the
// move) and stops exactly on its target.
//
// The scroll position is the negated x of the content's anchored position;
// it grows towards later cards. The paging geometry counts in the strip's
// content units: a page is 600 (a card of 540 and half the 120 spacing),
// with the first slot's anchored x above `_padding`. In a right-to-left
// language the strip is mirrored (its scale x is -1): later cards lie to
// the left, and pointer positions are mirrored before they are compared.

#include <vector>

#include "engine/core/delegate.h"
#include "engine/math/animation_curve.h"
#include "game/menu/scroll/freezable_scroll_rect.h"

namespace Charadix {

class UICarouselIcon;

class UICarouselScrollRect : public FreezableScrollRect, public Engine::IPointerDownHandler {
  public:
    UICarouselScrollRect();
    UICarouselScrollRect(const UICarouselScrollRect& o);
    UICarouselScrollRect& operator=(const UICarouselScrollRect& o);

    Engine::Delegate<void(UICarouselIcon*)> onElementFocused;
    float autoScrollSpeed = -600;
    float minimumDragValue = 0.3f;
    bool lockInput = false;
    // The manager's cards, in strip order.
    std::vector<Engine::Ref<UICarouselIcon>> carouselIconList;
    int activeIcon = 0;
    int _padding = 120;
    int _leftStart = -90;
    int _shift = -30;
    int _cardWidth = 540;
    bool isAutoScroll = false;
    float target = 0;
    float dragStartedPosition = 0;
    Engine::Vector2 startVelocity;
    float startDistance = 0;
    Engine::AnimationCurve slowdownAnimation;
    int currentActiveIcon = 0;
    // Pointer x is mirrored across the screen (right-to-left strips); the
    // strip's reading part sets it as the language changes.
    bool mirrored = false;

    void Init(std::vector<Engine::Ref<UICarouselIcon>> list) { carouselIconList = std::move(list); }

    float positionX() const;
    // (cards - 1) x page - padding, not below 0.
    float MaxPosition() const;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;

    void MoveLeft();
    void MoveRight();
    // After the card at `index` left the list.
    void RemoveAt(int index);
    void UpdateCurrentActiveIcon(int index);

  protected:
    void Update() override;
    void LateUpdate() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    float PointerX(const Engine::PointerEventData& eventData) const;
    void EndDragOfBase(Engine::PointerEventData& eventData);
};

}  // namespace Charadix

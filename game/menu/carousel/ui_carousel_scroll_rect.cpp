/*
 * Turns a finished drag, or a call to MoveLeft or MoveRight, into a glide to one page of a
 * horizontal card strip. Whatever starts a glide sets `target`, `startVelocity` and
 * `startDistance` and raises `isAutoScroll`; Update then rewrites the view's velocity while the
 * flag stands, and LateUpdate ends the glide once the position has passed the target. `activeIcon`
 * is the page being worked out, `currentActiveIcon` the last one announced through
 * `onElementFocused`.
 */
#include "game/menu/carousel/ui_carousel_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "game/menu/carousel/ui_carousel_icon.h"

namespace Charadix {

using Engine::Vector2;

namespace {
// Zero gives 0, so in LateUpdate a view at rest exactly on its target compares 0 with 0 and ends
// its glide.
float Sign(float v) { return v > 0 ? 1.f : (v < 0 ? -1.f : 0.f); }
}  // namespace

UICarouselScrollRect::UICarouselScrollRect() {
    // The strip pages by itself; the row's glide to a slot stays off.
    snapToEntries = false;
}

// Copies settings only. The card list, the focus delegate, the page indices and a glide in
// progress start at their defaults, so the copy needs its own Init.
UICarouselScrollRect::UICarouselScrollRect(const UICarouselScrollRect& o)
    : FreezableScrollRect(o),
      autoScrollSpeed(o.autoScrollSpeed),
      minimumDragValue(o.minimumDragValue),
      lockInput(o.lockInput),
      _padding(o._padding),
      _leftStart(o._leftStart),
      _shift(o._shift),
      _cardWidth(o._cardWidth),
      slowdownAnimation(o.slowdownAnimation),
      mirrored(o.mirrored) {}

UICarouselScrollRect& UICarouselScrollRect::operator=(const UICarouselScrollRect& o) {
    FreezableScrollRect::operator=(o);
    autoScrollSpeed = o.autoScrollSpeed;
    minimumDragValue = o.minimumDragValue;
    lockInput = o.lockInput;
    _padding = o._padding;
    _leftStart = o._leftStart;
    _shift = o._shift;
    _cardWidth = o._cardWidth;
    slowdownAnimation = o.slowdownAnimation;
    mirrored = o.mirrored;
    return *this;
}

void UICarouselScrollRect::RemapReferences(const Engine::CloneMap& map) {
    FreezableScrollRect::RemapReferences(map);
    for (auto& icon : carouselIconList) icon = map.Remap(icon);
}

float UICarouselScrollRect::positionX() const {
    Engine::RectTransform* c = content();
    return c ? -c->anchoredPosition().x : 0.f;
}

// With the default fields a page is 540 + 90 - 30 = 600, so three cards give 2 x 600 - 120 = 1080.
// The size is cast to int before the subtraction, because an empty list would wrap round as
// unsigned.
float UICarouselScrollRect::MaxPosition() const {
    const float page = float(_cardWidth - _leftStart + _shift);
    return std::max(float(int(carouselIconList.size()) - 1) * page - float(_padding), 0.f);
}

// On a mirrored strip and a screen 1000 wide, x 200 becomes 800, so the drag comparisons in
// OnEndDrag need no case of their own for reading direction.
float UICarouselScrollRect::PointerX(const Engine::PointerEventData& eventData) const {
    return mirrored ? float(Engine::Screen::width()) - eventData.position.x : eventData.position.x;
}

void UICarouselScrollRect::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (lockInput) {
        routeToParent = true;
        DoForParents<Engine::IBeginDragHandler>([&](Engine::IBeginDragHandler* h) { h->OnBeginDrag(eventData); });
        return;
    }
    dragStartedPosition = PointerX(eventData);
    FreezableScrollRect::OnBeginDrag(eventData);
}

void UICarouselScrollRect::EndDragOfBase(Engine::PointerEventData& eventData) {
    FreezableScrollRect::OnEndDrag(eventData);
}

void UICarouselScrollRect::OnEndDrag(Engine::PointerEventData& eventData) {
    const float maxPosition = MaxPosition();
    const float minPosition = 0;
    // A locked strip, and a drag across the strip that went to the menu
    // from its start, end where they began: with the parents.
    if (lockInput || routeToParent) {
        DoForParents<Engine::IEndDragHandler>([&](Engine::IEndDragHandler* h) { h->OnEndDrag(eventData); });
        routeToParent = false;
        return;
    }
    float left = float(_leftStart);
    float right = 0;
    // Counted afresh from the scroll position on each drag: the loop below adds one for each
    // active card whose page ends before it.
    activeIcon = 0;
    const float position = positionX();
    const auto stayWithBase = [&] {
        EndDragOfBase(eventData);
        UpdateCurrentActiveIcon(activeIcon);
    };
    // Pulled before the first card, or with a single card, there is no page to choose; the base
    // ends the drag and card 0 takes the focus.
    if (position < 0 || carouselIconList.size() == 1) return stayWithBase();

    bool found = false;
    for (const auto& ref : carouselIconList) {
        UICarouselIcon* icon = ref.get();
        if (!icon || !icon->sceneObject()->activeSelf()) continue;
        // Right end of this card's page. With the defaults the first card gives -90 + 60 + 540 +
        // 30 = 540, but with only two cards MaxPosition is 480 and caps it.
        right = std::min(left + float(_padding / 2) + float(_cardWidth) - float(_shift), maxPosition);
        if (position <= right) {
            // The left end is widened by the shift and kept at 0 or above: for the first card -90
            // + 30 = -60 becomes 0.
            left = std::max(left - float(_shift), minPosition);
            found = true;
            break;
        }
        UICarouselContainer* slot = icon->carouselContainer.get();
        const float slotX = slot ? slot->rectTransform->anchoredPosition().x : 0.f;
        left = slotX - float(_padding);
        if (left > 0) ++activeIcon;
    }
    if (!found) return stayWithBase();

    // Drag length as a share of the screen width: 300 on a screen of 1000 is 0.3. The lower bound
    // of 1 avoids a division by zero.
    const float d = std::fabs(PointerX(eventData) - dragStartedPosition) / float(std::max(Engine::Screen::width(), 1));
    Vector2 velocity;
    if (d >= minimumDragValue) {
        if (dragStartedPosition - PointerX(eventData) < 0) {
            // The pointer moved right, so the strip goes back. `autoScrollSpeed` is negative by
            // default: -1 x -600 gives a velocity of 600, which raises the content's x and lowers
            // the scroll position.
            target = left;
            velocity = Vector2(-1, 0) * autoScrollSpeed;
        } else {
            target = right;
            velocity = Vector2(1, 0) * autoScrollSpeed;
            ++activeIcon;
        }
        UpdateCurrentActiveIcon(activeIcon);
    } else {
        float page = 0;
        if (carouselIconList.size() > 1) {
            UICarouselIcon* first = carouselIconList[0].get();
            UICarouselIcon* second = carouselIconList[1].get();
            // The page length comes from the distance between the first two slots, multiplied by
            // the last announced card and not by the index just counted.
            if (first && second && first->carouselContainer && second->carouselContainer)
                page = std::fabs(first->carouselContainer->rectTransform->anchoredPosition().x -
                                 second->carouselContainer->rectTransform->anchoredPosition().x) *
                       float(currentActiveIcon);
        }
        if (position == page) return EndDragOfBase(eventData);
        target = position < page ? right : left;
        const Vector2 direction = target == left ? Vector2(-1, 0) : Vector2(1, 0);
        // A short drag returns at half speed or less, by its share of the minimum, with a floor of
        // 0.2. At d = 0.15 and a minimum of 0.3 the factor is 0.5, so 600 becomes 150.
        velocity = direction * autoScrollSpeed * 0.5f *
                   std::max(1 - (minimumDragValue - d) / minimumDragValue, 0.2f);
    }
    startVelocity = velocity;
    setVelocity(velocity);
    isAutoScroll = true;
    startDistance = std::fabs(position - target);
    EndDragOfBase(eventData);
}

void UICarouselScrollRect::OnPointerDown(Engine::PointerEventData& eventData) {
    isAutoScroll = false;
    for (Engine::Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* handler = p->sceneObject()->GetComponent<Engine::IPointerDownHandler>()) {
            handler->OnPointerDown(eventData);
            return;
        }
}

void UICarouselScrollRect::Update() {
    if (!isAutoScroll) return;
    // A glide that starts on its target has distance 0, which the next line would divide by.
    if (startDistance <= 0) startDistance = 0.1f;
    // Runs from about 0 at the start towards 1: 150 left of 600 gives 0.75. The 0.01 floor keeps
    // it below 1.
    const float progress = (startDistance - std::max(std::fabs(positionX() - target), 0.01f)) / startDistance;
    setVelocity(startVelocity * slowdownAnimation.Evaluate(progress));
}

void UICarouselScrollRect::LateUpdate() {
    FreezableScrollRect::LateUpdate();
    if (!isAutoScroll) return;
    // Equal signs mean the target has been passed. Towards 600 with velocity -600, position 590
    // compares 1 with -1 and goes on; 605 compares 1 with 1 and is set back to 600.
    if (Sign(-velocity().x) != Sign(positionX() - target)) return;
    setVelocity(Vector2::zero());
    Engine::RectTransform* c = content();
    const float width = c ? c->sizeDelta().x : 0.f;
    target = std::clamp(target, 0.f, std::max(width, 0.f));
    if (c) SetContentAnchoredPosition(Vector2(-target, 0));
    isAutoScroll = false;
}

void UICarouselScrollRect::MoveLeft() {
    if (activeIcon <= 0) return;
    // One page back from the page of the card in focus, not from where the
    // strip happens to be: the last page rests short of its slot (the
    // strip ends there), and a page counted from that rest would leave
    // every card before it off its place.
    target = float(activeIcon - 1) * float(_cardWidth + _padding / 2);
    startVelocity = Vector2(-1, 0) * autoScrollSpeed;
    setVelocity(startVelocity);
    startDistance = std::fabs(positionX() - target);
    --activeIcon;
    UpdateCurrentActiveIcon(activeIcon);
    isAutoScroll = true;
    Engine::Debug::Log("Is Auto scroll");
}

void UICarouselScrollRect::MoveRight() {
    if (activeIcon >= int(carouselIconList.size()) - 1) return;
    target = float(activeIcon + 1) * float(_cardWidth + _padding / 2);
    startVelocity = Vector2(1, 0) * autoScrollSpeed;
    setVelocity(startVelocity);
    isAutoScroll = true;
    startDistance = std::fabs(positionX() - target);
    ++activeIcon;
    Engine::Debug::Log("Is Auto scroll");
    UpdateCurrentActiveIcon(activeIcon);
}

// Expects the card to be gone from the list already. With focus on index 3 of four cards, removing
// that card leaves a size of 3, so the focus steps back to 2. No focus event is raised here.
void UICarouselScrollRect::RemoveAt(int index) {
    if (index < activeIcon || activeIcon == int(carouselIconList.size())) --activeIcon;
}

// Announces changes only, and passes null for an index outside the list, so the listener must
// accept null.
void UICarouselScrollRect::UpdateCurrentActiveIcon(int index) {
    if (index == currentActiveIcon) return;
    currentActiveIcon = index;
    if (!onElementFocused) return;
    UICarouselIcon* icon = index >= 0 && index < int(carouselIconList.size()) ? carouselIconList[index].get() : nullptr;
    onElementFocused(icon);
}

}  // namespace Charadix

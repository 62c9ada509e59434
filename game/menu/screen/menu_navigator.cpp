/*
 * Moves the menu's focus by keys, scrolls to keep it in view and draws a ring around it. Update
 * reads the keys and hands them to moving, paging, going home or pressing; these pick a deck box
 * or the carousel as the focus and start the scroll, and LateUpdate then fits the ring to the
 * result. The focus is either a box or the carousel, and taking one gives up the other. Rows and
 * the carousel are looked up afresh from the layout's children whenever they are needed, so
 * sections may come and go between calls.
 */
#include "game/menu/screen/menu_navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/system/time.h"
#include "engine/ui/event_system.h"
#include "game/menu/carousel/carousel_template.h"
#include "game/menu/carousel/ui_carousel_manager.h"
#include "game/menu/sections/decks_section.h"
#include "game/menu/sections/footer_section.h"
#include "game/menu/sections/my_decks_section.h"
#include "game/ui/look/space.h"

namespace Charadix {

using Engine::Input;
using Engine::KeyCode;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Seconds the key hints stay once the player has started using the keys.
constexpr float kHintsAfterUse = 8;
}  // namespace

// Copies just the wiring. The focus, the keyboard mode and the hints' countdown are left out, so a
// clone does not begin with the original's box in focus.
MenuNavigator::MenuNavigator(const MenuNavigator& o)
    : Engine::Behaviour(o),
      view(o.view),
      layout(o.layout),
      focusRing(o.focusRing),
      hints(o.hints),
      hub(o.hub) {}

MenuNavigator& MenuNavigator::operator=(const MenuNavigator& o) {
    view = o.view;
    layout = o.layout;
    focusRing = o.focusRing;
    hints = o.hints;
    hub = o.hub;
    return *this;
}

// After cloning, the copied references still name the original's objects; passing them through the
// map points them at their clones. The focus needs no such step because it is not copied.
void MenuNavigator::RemapReferences(const Engine::CloneMap& map) {
    view = map.Remap(view);
    layout = map.Remap(layout);
    focusRing = map.Remap(focusRing);
    hints = map.Remap(hints);
    hub = map.Remap(hub);
}

// Without a hub nothing can be held, so the keys work.
bool MenuNavigator::held() const {
    const DeckDetailsAnimationManager* h = hub.get();
    return h && (h->currentDeck() || h->clickBlockerOn());
}

// Lists the deck rows in the order of the layout's children, which is top to bottom on screen.
// Inactive sections and those without a deck list, such as the carousel, are left out. The
// pointers are meant for use within the call that asked for them, since the layout may change
// afterwards.
std::vector<MenuNavigator::Row> MenuNavigator::Rows() const {
    std::vector<Row> rows;
    Engine::RectTransform* parent = layout.get();
    if (!parent) return rows;
    for (Engine::Transform* child : parent->children()) {
        Engine::SceneObject* object = child->sceneObject();
        if (!object->activeInHierarchy()) continue;
        auto* list = object->GetComponentInChildren<DeckScrollList>();
        if (!list || !list->container) continue;
        Row row;
        row.section = Engine::ComponentCast<Engine::RectTransform>(child);
        row.list = list;
        for (Engine::Transform* slot : list->container->children()) {
            if (!slot->sceneObject()->activeInHierarchy()) continue;
            // A slot with no box in it is passed over, so columns count boxes and not slots: when
            // the second slot is empty, the box in the third is column 1.
            if (auto* box = slot->sceneObject()->GetComponentInChildren<UIDeckIcon>()) row.boxes.push_back(box);
        }
        // A listed row has at least one box. Callers rely on this when they take boxes.size() - 1
        // as the last column without checking.
        if (!row.boxes.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

UICarouselManager* MenuNavigator::Carousel() const {
    Engine::RectTransform* parent = layout.get();
    if (!parent) return nullptr;
    for (Engine::Transform* child : parent->children()) {
        Engine::SceneObject* object = child->sceneObject();
        if (!object->activeInHierarchy()) continue;
        auto* carousel = object->GetComponent<UICarouselManager>();
        // A carousel without cards counts as none. ShownCard depends on this, as its clamp would
        // otherwise run from 0 to -1, which std::clamp does not allow.
        if (!carousel || !carousel->carouselScrollRect || carousel->cardCount() == 0) continue;
        Engine::SceneObject* root = carousel->carouselRoot.get();
        if (root && root->activeInHierarchy()) return carousel;
    }
    return nullptr;
}

// The flag may outlast the carousel, so both are asked. Move clears a flag left over in this way.
bool MenuNavigator::carouselFocused() const { return carouselFocused_ && Carousel(); }

UICarouselIcon* MenuNavigator::ShownCard() const {
    UICarouselManager* carousel = carouselFocused() ? Carousel() : nullptr;
    if (!carousel) return nullptr;
    const int last = carousel->cardCount() - 1;
    // activeIcon is held within the list: with three cards, 5 gives card 2 and -1 gives card 0.
    const int shown = std::clamp(carousel->carouselScrollRect->activeIcon, 0, last);
    return carousel->carouselIconList[std::size_t(shown)].get();
}

// Walks the layout's children and the rows side by side, which works because both are in the same
// order, and stops at the carousel. For children "row, section without boxes, carousel, row" it
// returns 1. The result is also the index of the row just under the carousel, and one less is the
// row just above. The carousel must not be null.
int MenuNavigator::RowsAbove(const UICarouselManager* carousel, const std::vector<Row>& rows) const {
    int above = 0;
    for (Engine::Transform* child : layout->children()) {
        if (child == carousel->transform()) break;
        if (std::size_t(above) < rows.size() && rows[std::size_t(above)].section == child) ++above;
    }
    return above;
}

// Gives -1 when no box has the focus or when the focused one is no longer listed; focusedColumn
// does the same.
int MenuNavigator::focusedRow() const {
    const auto rows = Rows();
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (UIDeckIcon* box : rows[r].boxes)
            if (box == focused()) return int(r);
    return -1;
}

int MenuNavigator::focusedColumn() const {
    for (const Row& row : Rows())
        for (std::size_t c = 0; c < row.boxes.size(); ++c)
            if (row.boxes[c] == focused()) return int(c);
    return -1;
}

float MenuNavigator::TopBarHeight() const {
    UIMainMenuManagerScrollRect* v = view.get();
    return v && v->topBar ? v->topBar->rect().height : 0;
}

float MenuNavigator::ScrollRange() const {
    UIMainMenuManagerScrollRect* v = view.get();
    if (!v || !v->content() || !v->viewRect()) return 0;
    // A column of 3000 units in a view of 1280 can scroll 1720. One shorter than the view gives 0,
    // which keeps the clamps that use this as their upper bound valid.
    return std::max(0.0f, v->content()->rect().height - v->viewRect()->rect().height);
}

// Gives the top and bottom edges in the scrolled column's own space, where 0 is the column's top
// and lower means more negative, so the values do not change while the page scrolls. The view and
// its content must be set.
void MenuNavigator::Span(const Engine::RectTransform* rect, float& top, float& bottom) const {
    Engine::RectTransform* content = view->content();
    const auto corners = rect->GetWorldCorners();
    top = content->InverseTransformPoint(corners[1]).y;
    bottom = content->InverseTransformPoint(corners[0]).y;
}

// Null clears the box focus and hides the ring, but does not take the focus from the carousel.
void MenuNavigator::Focus(UIDeckIcon* box) {
    if (carouselFocused_ && box) {
        carouselFocused_ = false;
        // The carousel's keys are of no use once the focus has left it.
        KeyHints* h = hints.get();
        if (h && h->set() == HintSet::Carousel) h->Dismiss();
    }
    focused_ = box;
    keyboardMode_ = box != nullptr;
}

// Takes the focus and scrolls to it. Page and Home call TakeCarouselFocus directly, because they
// have already started a scroll of their own.
void MenuNavigator::FocusCarousel() {
    UICarouselManager* carousel = Carousel();
    if (!carousel || !view) return;
    TakeCarouselFocus();
    SectionIntoView(Engine::ComponentCast<Engine::RectTransform>(carousel->transform()));
}

void MenuNavigator::TakeCarouselFocus() {
    // The box and its column are noted only on the way in, and before the reset below. A second
    // call would otherwise overwrite them with no box and column 0. Coming in with no box focused
    // gives column 0 from the -1.
    if (!carouselFocused_) {
        belowCarousel_ = focused_;
        belowColumn_ = std::max(0, focusedColumn());
    }
    carouselFocused_ = true;
    focused_.reset();
    keyboardMode_ = true;
    KeyHints* h = hints.get();
    if (!h) return;
    // Tells a new strip from one that is already up, so that taking the focus again does not
    // restart its countdown.
    const bool before = h->shown() && h->set() == HintSet::Carousel;
    h->ShowOnce(Input::lastInputDevice(), HintSet::Carousel);
    // Shown now: they stay a while, then go as the decks' keys do.
    if (!before && h->shown() && h->set() == HintSet::Carousel) hintsCountdown_ = kHintsAfterUse;
}

// Left and right go to the carousel's arrows, up and down leave it for a row. Move has checked
// that the carousel is there, and this does not check again.
void MenuNavigator::MoveFromCarousel(int rows, int columns) {
    if (columns != 0) {
        PressArrow(columns > 0);
        return;
    }
    UICarouselManager* carousel = Carousel();
    const auto all = Rows();
    const int above = RowsAbove(carousel, all);
    // With two rows above the carousel, down leads to row 2 and up to row 1. With none above, up
    // gives -1 and the focus stays.
    const int r = rows > 0 ? above : above - 1;
    if (rows == 0 || r < 0 || r >= int(all.size())) {
        // The end holds: the carousel stays in view with its focus.
        SectionIntoView(Engine::ComponentCast<Engine::RectTransform>(carousel->transform()));
        return;
    }
    const Row& row = all[std::size_t(r)];
    UIDeckIcon* box = nullptr;
    for (UIDeckIcon* b : row.boxes)
        if (b == belowCarousel_.get()) box = b;
    // The box that was left is taken again when it is in this row. Otherwise the old column is
    // used, cut to the row's length: column 6 in a row of four boxes becomes 3.
    if (!box) box = row.boxes[std::size_t(std::min(belowColumn_, int(row.boxes.size()) - 1))];
    Focus(box);
    BringIntoView(row, box);
}

void MenuNavigator::PressArrow(bool right) {
    UICarouselManager* carousel = Carousel();
    if (!carousel) return;
    for (CarouselArrow* arrow : carousel->sceneObject()->GetComponentsInChildren<CarouselArrow>()) {
        if (arrow->right != right) continue;
        // As a click on it: whatever the arrow does, the key does.
        Engine::PointerEventData data;
        Engine::ExecuteEvents::Execute<Engine::IPointerClickHandler>(
            arrow->sceneObject(), data, &Engine::IPointerClickHandler::OnPointerClick);
        return;
    }
}

// Steps the focus by rows or by columns. With no focus yet, any call, Move(0, 0) included, just
// gives the first one.
void MenuNavigator::Move(int rows, int columns) {
    UIMainMenuManagerScrollRect* v = view.get();
    if (!v || !v->content()) return;
    if (carouselFocused_ && !Carousel()) carouselFocused_ = false;
    if (carouselFocused_) {
        MoveFromCarousel(rows, columns);
        return;
    }
    const auto all = Rows();
    UICarouselManager* carousel = Carousel();
    if (all.empty()) {
        if (carousel) FocusCarousel();
        return;
    }
    int r = focusedRow();
    int c = focusedColumn();
    if (r >= 0 && rows != 0 && carousel) {
        // The carousel lies between the row above it and the one under it.
        const int above = RowsAbove(carousel, all);
        // With two rows above the carousel, up from row 2 and down from row 1 both stop at it.
        // Other steps go straight to the next row.
        if ((rows < 0 && r == above) || (rows > 0 && r == above - 1)) {
            FocusCarousel();
            return;
        }
    }
    if (r < 0) {
        // The first row on screen takes the first focus, wherever the keys point.
        const float scrolled = v->content()->anchoredPosition().y;
        // The lower edge of the top bar in the column's space: scrolled by 500 under a bar of 128
        // it is -628. A row starting at -400 is passed over and one at -700 is taken. If no row
        // starts below the edge, row 0 stays chosen.
        const float windowTop = -scrolled - TopBarHeight();
        r = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            float top = 0, bottom = 0;
            Span(all[i].section, top, bottom);
            if (top <= windowTop + 1) {
                r = int(i);
                break;
            }
        }
        c = 0;
    } else if (rows != 0) {
        // The ends hold, without wrapping. A shorter row cuts the column, from 5 to 2 in a row of
        // three, and the old column is not remembered for the way back.
        r = std::clamp(r + rows, 0, int(all.size()) - 1);
        c = std::min(c, int(all[std::size_t(r)].boxes.size()) - 1);
    } else {
        c = std::clamp(c + columns, 0, int(all[std::size_t(r)].boxes.size()) - 1);
    }
    const Row& row = all[std::size_t(r)];
    Focus(row.boxes[std::size_t(c)]);
    BringIntoView(row, focused());
}

void MenuNavigator::BringIntoView(const Row& row, UIDeckIcon* box) {
    UIMainMenuManagerScrollRect* v = view.get();
    if (!v || !box) return;
    SectionIntoView(row.section);
    BoxIntoView(row, box);
}

void MenuNavigator::SectionIntoView(Engine::RectTransform* section) {
    UIMainMenuManagerScrollRect* v = view.get();
    if (!v || !section) return;
    // When any of the section is out of view, glide to show it.
    float top = 0, bottom = 0;
    Span(section, top, bottom);
    // During a glide its goal counts, not the present position, so quick presses are judged by
    // where the page is going to stop.
    const float scrolled = v->isAutoScroll ? v->scrollTo.y : v->content()->anchoredPosition().y;
    const float windowTop = -scrolled - TopBarHeight();
    const float windowBottom = -scrolled - v->viewRect()->rect().height;
    // Scrolled by 500 in a view of 1280 with a bar of 128, the window runs from -628 to -1780, so
    // a section ending at -1900 starts a glide. The one unit of slack keeps rounding from starting
    // one.
    if (top > windowTop + 1 || bottom < windowBottom - 1) {
        const float target =
            std::clamp(-v->GetAnchoredPosition(section, true).y, 0.0f, ScrollRange());
        v->StopMovement();
        v->AutoScrollTo(Vector2(0, target));
    }
}

void MenuNavigator::BoxIntoView(const Row& row, UIDeckIcon* box) {
    // The row moves at once to show the box whole.
    FreezableScrollRect* scroll = row.list->scroll.get();
    Engine::RectTransform* rowRect = scroll ? Engine::ComponentCast<Engine::RectTransform>(scroll->transform()) : nullptr;
    Engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    UIDeckContainer* slot = box->deckContainer();
    Engine::RectTransform* slotRect = slot ? slot->rectTransform() : box->rectTransform();
    if (!rowRect || !content || !slotRect) return;
    const auto corners = slotRect->GetWorldCorners();
    const float left = rowRect->InverseTransformPoint(corners[0]).x;
    const float right = rowRect->InverseTransformPoint(corners[2]).x;
    const Engine::Rect shown = rowRect->rect();
    float shift = 0;
    if (left < shown.xMin() + Look::Space::m) shift = shown.xMin() + Look::Space::m - left;
    // With a margin of 20 and a row showing -500 to 500, a box from 450 to 650 gives a shift of
    // 480 - 650 = -170. This test comes second, so for a box wider than the row the right edge
    // decides.
    if (right > shown.xMax() - Look::Space::m) shift = shown.xMax() - Look::Space::m - right;
    if (shift == 0) return;
    const float width = content->rect().width;
    // The position at which the content's left edge meets the row's, for content pivoted at its
    // centre. Content of 1600 in a row of 1000 may go from 800 down to 200; content that fits has
    // equal limits and stays at the start.
    const float start = width / 2;
    const float farthest = start - std::max(0.0f, width - shown.width);
    Vector2 p = content->anchoredPosition();
    p.x = std::clamp(p.x + shift, farthest, start);
    scroll->StopMovement();
    content->setAnchoredPosition(p);
}

void MenuNavigator::Page(int direction) {
    UIMainMenuManagerScrollRect* v = view.get();
    if (!v || !v->content() || !v->viewRect()) return;
    // A page is the part of the view not covered by the bar: 1280 - 128 = 1152 units. It is added
    // to the goal of a running glide, so two quick presses go two pages.
    const float step = v->viewRect()->rect().height - TopBarHeight();
    const float from = v->isAutoScroll ? v->scrollTo.y : v->content()->anchoredPosition().y;
    const float target = std::clamp(from + float(direction) * step, 0.0f, ScrollRange());
    v->StopMovement();
    v->AutoScrollTo(Vector2(0, target));
    const auto all = Rows();
    UICarouselManager* carousel = Carousel();
    // A page up that reaches the top reaches the carousel when nothing is above it.
    if (carousel && target <= 0 && direction < 0 && RowsAbove(carousel, all) == 0) {
        TakeCarouselFocus();
        return;
    }
    if (all.empty()) return;
    // The focus goes to the first row whose top shows once the page has moved.
    const float windowTop = -target - TopBarHeight();
    std::size_t r = all.size() - 1;
    for (std::size_t i = 0; i < all.size(); ++i) {
        float top = 0, bottom = 0;
        Span(all[i].section, top, bottom);
        if (top <= windowTop + 1) {
            r = i;
            break;
        }
    }
    const int c = std::max(0, std::min(focusedColumn(), int(all[r].boxes.size()) - 1));
    Focus(all[r].boxes[std::size_t(c)]);
    // The page has placed the section; only the row may move.
    BoxIntoView(all[r], focused());
}

// Glides to the top and focuses whatever comes first there, the carousel or the first row, keeping
// the column as far as that row allows.
void MenuNavigator::Home() {
    UIMainMenuManagerScrollRect* v = view.get();
    if (!v || !v->content()) return;
    v->StopMovement();
    v->AutoScrollTo(Vector2(0, 0));
    const auto all = Rows();
    UICarouselManager* carousel = Carousel();
    if (carousel && RowsAbove(carousel, all) == 0) {
        TakeCarouselFocus();
        return;
    }
    if (all.empty()) return;
    const int c = std::max(0, std::min(focusedColumn(), int(all[0].boxes.size()) - 1));
    Focus(all[0].boxes[std::size_t(c)]);
    BoxIntoView(all[0], focused());
}

void MenuNavigator::Press() {
    if (UICarouselIcon* card = carouselFocused() ? ShownCard() : nullptr) {
        // A tap on the card: its link, its event, its deck.
        Engine::PointerEventData data;
        Engine::ExecuteEvents::Execute<Engine::IPointerClickHandler>(card->sceneObject(), data,
                                                                     &Engine::IPointerClickHandler::OnPointerClick);
        return;
    }
    UIDeckIcon* box = focused();
    if (!box || !box->rectTransform()) return;
    Engine::PointerEventData data;
    Engine::ExecuteEvents::Execute<Engine::IPointerClickHandler>(
        box->rectTransform()->sceneObject(), data, &Engine::IPointerClickHandler::OnPointerClick);
}

bool MenuNavigator::ringShown() const {
    const Engine::Image* ring = focusRing.get();
    return ring && ring->enabled();
}

// Raises a flag and leaves the showing to Update, because the builder adds this component before
// it sets the hints.
void MenuNavigator::OnEnable() {
    // The hints come with the menu's first frame on screen.
    showHints_ = true;
}

void MenuNavigator::KeysUsed() {
    keyboardMode_ = true;
    // Below zero means no countdown is running. Further keys do not prolong one that is.
    if (hintsCountdown_ < 0) hintsCountdown_ = kHintsAfterUse;
}

void MenuNavigator::Update() {
    // Using the pointer hides the ring but keeps the focus, so the next arrow key goes on from the
    // same box.
    if (Input::GetMouseButtonDown(0) || Input::mouseScrollDelta().sqrMagnitude() > 0 ||
        Input::touchCount() > 0)
        keyboardMode_ = false;
    KeyHints* h = hints.get();
    if (h && showHints_) {
        showHints_ = false;
        h->ShowOnce(Input::lastInputDevice());
    }
    if (h && Input::lastInputDevice() != h->device() && !h->shown()) {
        h->ShowOnce(Input::lastInputDevice(), carouselFocused() ? HintSet::Carousel : HintSet::Decks);
        if (h->shown()) hintsCountdown_ = -1;
    }
    // While a box is out of its slot (open, in a round or flying back) the
    // keys are the box's and the round's: a press here would open another
    // box under the one that holds the menu.
    if (held()) return;
    const auto down = [](KeyCode k) { return Input::GetKeyDown(k); };
    // The keys are tested one by one, so two pressed in the same frame both act, in this order.
    if (down(KeyCode::UpArrow)) KeysUsed(), Move(-1, 0);
    if (down(KeyCode::DownArrow)) KeysUsed(), Move(1, 0);
    if (down(KeyCode::LeftArrow)) KeysUsed(), Move(0, -1);
    if (down(KeyCode::RightArrow)) KeysUsed(), Move(0, 1);
    if (down(KeyCode::PageUp)) KeysUsed(), Page(-1);
    if (down(KeyCode::PageDown)) KeysUsed(), Page(1);
    if (down(KeyCode::Home)) KeysUsed(), Home();
    // Space taps the carousel's card as Enter does; on a deck row it is left alone.
    const bool space = down(KeyCode::Space) && carouselFocused();
    if (down(KeyCode::Return) || down(KeyCode::KeypadEnter) || space) {
        KeysUsed();
        if (!focused() && !carouselFocused()) Move(0, 0);
        else Press();
        // Opening a deck with the keys: they are known now.
        if (h) h->Dismiss();
    }
    // Runs only in frames that get past the held check above, so the time stops while a deck box
    // is out. Once below zero it stays idle until it is set again.
    if (hintsCountdown_ >= 0) {
        hintsCountdown_ -= Engine::Time::deltaTime();
        if (hintsCountdown_ < 0 && h) h->Dismiss();
    }
}

// Prefers the slot's rect to that of the card or box in it. Null means there is nothing to ring.
Engine::RectTransform* MenuNavigator::RingTarget() const {
    if (UICarouselIcon* card = ShownCard()) {
        UICarouselContainer* slot = card->carouselContainer.get();
        return slot && slot->rectTransform ? slot->rectTransform.get()
                                           : Engine::ComponentCast<Engine::RectTransform>(card->transform());
    }
    UIDeckIcon* box = focused();
    UIDeckContainer* slot = box ? box->deckContainer() : nullptr;
    return slot ? slot->rectTransform() : (box ? box->rectTransform() : nullptr);
}

// Runs after the frame's Updates and fits the ring anew each time, so it keeps to its target while
// the page glides.
void MenuNavigator::LateUpdate() {
    Engine::Image* ring = focusRing.get();
    if (!ring) return;
    Engine::RectTransform* slotRect = RingTarget();
    bool show = keyboardMode_ && slotRect && slotRect->sceneObject()->activeInHierarchy();
    if (show) {
        auto* ringRect = ring->rectTransform();
        auto* parent = Engine::ComponentCast<Engine::RectTransform>(ringRect->parent());
        const auto corners = slotRect->GetWorldCorners();
        const Vector3 a = parent->InverseTransformPoint(corners[0]);
        const Vector3 b = parent->InverseTransformPoint(corners[2]);
        const float grow = Look::Size::focusRing + Look::Space::xxs;
        ringRect->setAnchorMin(Vector2(0.5f, 0.5f));
        ringRect->setAnchorMax(Vector2(0.5f, 0.5f));
        ringRect->setPivot(Vector2(0.5f, 0.5f));
        // The margin is added on both sides: a slot of 200 x 240 with a margin of 10 gets a ring
        // of 220 x 260.
        ringRect->setSizeDelta(Vector2(std::fabs(b.x - a.x) + 2 * grow, std::fabs(b.y - a.y) + 2 * grow));
        // The corners are measured from the parent's pivot but the ring is anchored at the
        // parent's centre, so the centre's offset is taken off. It is zero when the pivot is
        // central.
        ringRect->setAnchoredPosition(Vector2((a.x + b.x) / 2, (a.y + b.y) / 2) -
                                      Vector2(parent->rect().center().x, parent->rect().center().y));
        // Only while the box shows: inside its row and on the screen.
        const Vector3 centre = slotRect->TransformPoint(Vector3(slotRect->rect().center().x,
                                                               slotRect->rect().center().y, 0));
        const Vector3 screen = view ? view->ToScreen(centre) : centre;
        // Climbs to the nearest scrolling row around the slot. The test uses the slot's centre, so
        // the ring stays while a slot is partly cut off and goes once its centre leaves the row.
        Engine::RectTransform* rowRect = nullptr;
        for (Engine::Transform* t = slotRect->parent(); t && !rowRect; t = t->parent())
            if (t->sceneObject()->GetComponent<FreezableScrollRect>())
                rowRect = Engine::ComponentCast<Engine::RectTransform>(t);
        if (rowRect && !Engine::RectContainsScreenPoint(rowRect, Vector2(screen.x, screen.y))) show = false;
    }
    if (ring->enabled() != show) ring->setEnabled(show);
}

}  // namespace Charadix

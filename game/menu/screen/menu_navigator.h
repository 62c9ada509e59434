#pragma once
// The menu with keys or a gamepad: a focus on one deck box, drawn as the
// look's focus ring. Up and down move to the row of the section above or
// below (the nearest box of it), left and right along the row, Page Up and
// Page Down scroll a screen and move the focus onto the first row then in
// view, Enter (a gamepad's A) opens the focused deck as a tap would. The
// vertical view glides to bring the focused section into view; a row
// moves at once to show the focused box. The mouse and touch take the
// focus ring away until the next key.
//
// The carousel is a stop of its own, in its place among the sections (the
// top one in the bundled menu): up from the row under it, or Home and a
// Page Up that reach the top, focus its shown card. There left and right
// press the carousel's arrow on that side of the screen (so they page as
// the arrows do, mirrored with them in a right-to-left language), Enter or
// Space taps the card, and down goes back to the box the focus came from
// (else the nearest place of the row under the carousel).

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/ui/graphic.h"
#include "game/menu/deckbox/deck_details_animation_manager.h"
#include "game/menu/scroll/main_menu_scroll_rect.h"
#include "game/menu/screen/key_hints.h"
#include "game/menu/sections/menu_deck_box.h"

namespace Charadix {

class DeckScrollList;
class UICarouselIcon;
class UICarouselManager;

class MenuNavigator : public Engine::Behaviour {
  public:
    MenuNavigator() = default;
    MenuNavigator(const MenuNavigator& o);
    MenuNavigator& operator=(const MenuNavigator& o);

    Engine::Ref<UIMainMenuManagerScrollRect> view;
    // The sections' parent, in screen order.
    Engine::Ref<Engine::RectTransform> layout;
    // Drawn over the focused box; its parent covers the menu.
    Engine::Ref<Engine::Image> focusRing;
    Engine::Ref<KeyHints> hints;
    // The deck event hub: while it holds a box the keys move nothing here.
    Engine::Ref<DeckDetailsAnimationManager> hub;

    // One row of the menu a focus can move along.
    struct Row {
        Engine::RectTransform* section = nullptr;
        DeckScrollList* list = nullptr;
        std::vector<UIDeckIcon*> boxes;
    };
    // The rows with at least one shown box, top to bottom.
    std::vector<Row> Rows() const;

    UIDeckIcon* focused() const { return focused_.get(); }
    // The carousel shown in the menu (with at least one card), or none.
    UICarouselManager* Carousel() const;
    // The carousel's shown card holds the focus.
    bool carouselFocused() const;
    UICarouselIcon* ShownCard() const;
    // Row and place of the focus in Rows(); -1 when none.
    int focusedRow() const;
    int focusedColumn() const;

    // The moves the keys make; each shows the focus ring.
    void Move(int rows, int columns);
    void Page(int direction);
    // Glides to the top and focuses the top stop.
    void Home();
    void Press();
    void Focus(UIDeckIcon* box);
    void FocusCarousel();
    bool ringShown() const;
    // A box is out of its slot (open, in a round, on its way back).
    bool held() const;

  protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void KeysUsed();
    void BringIntoView(const Row& row, UIDeckIcon* box);
    void SectionIntoView(Engine::RectTransform* section);
    // The rows above the carousel's section, in screen order.
    int RowsAbove(const UICarouselManager* carousel, const std::vector<Row>& rows) const;
    void MoveFromCarousel(int rows, int columns);
    // The carousel's focus without moving the view; the carousel's keys shown once.
    void TakeCarouselFocus();
    // The carousel's arrow on the right of the screen, or on the left.
    void PressArrow(bool right);
    // The rectangle the ring goes round, or none.
    Engine::RectTransform* RingTarget() const;
    void BoxIntoView(const Row& row, UIDeckIcon* box);
    float ScrollRange() const;
    float TopBarHeight() const;
    // The section's top and bottom in the content's space (down is negative).
    void Span(const Engine::RectTransform* rect, float& top, float& bottom) const;

    Engine::Ref<UIDeckIcon> focused_;
    bool carouselFocused_ = false;
    // The box the focus left for the carousel, and its place in its row.
    Engine::Ref<UIDeckIcon> belowCarousel_;
    int belowColumn_ = 0;
    bool keyboardMode_ = false;
    // Seconds left before the key hints go; negative until the keys are used.
    float hintsCountdown_ = -1;
    bool showHints_ = false;
};

}  // namespace Charadix

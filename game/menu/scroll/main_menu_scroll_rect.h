#pragma once
// The main menu's vertical scroll view. It works out where the content
// must stand to bring a section or a deck slot into view (centred in the
// 1280-unit reference height, below the top bar), runs an auto-scroll of
// its own towards such a place, and freezes every horizontal deck row that
// lies wholly above or below the screen, so that only visible rows do their
// per-frame scroll work. A press on it stops its auto-scroll.

#include <vector>

#include "engine/graphics/camera.h"
#include "engine/ui/scroll_rect.h"
#include "game/menu/scroll/freezable_scroll_rect.h"

namespace Charadix {

class UIMainMenuManagerScrollRect : public Engine::ScrollRect, public Engine::IPointerDownHandler {
  public:
    // The reference canvas height.
    static constexpr float CANVAS_HEIGHT = 1280.0f;

    UIMainMenuManagerScrollRect();
    UIMainMenuManagerScrollRect(const UIMainMenuManagerScrollRect& o);
    UIMainMenuManagerScrollRect& operator=(const UIMainMenuManagerScrollRect& o);

    // The menu's top bar, drawn over the top of the view; its height is
    // added to every scroll target. Optional.
    Engine::Ref<Engine::RectTransform> topBar;
    // Units per second.
    float autoScrollSpeed = 4000;

    // Run-time.
    Engine::Vector2 scrollTo;
    bool isAutoScroll = false;
    Engine::Vector2 lastAnchoredPosition;
    // The parent canvas's camera; null for an overlay canvas, whose world
    // space is the screen's pixels.
    Engine::Ref<Engine::Camera> canvasCamera;
    std::vector<Engine::Ref<FreezableScrollRect>> deckScrollRects;

    // Called once the menu is ready: remembers where the content stands and
    // collects every deck row under the view, inactive ones included.
    void Init();

    // The negation of the content position that brings the target into
    // place: its pivot at (1280 - its height) / 2 below the top bar when
    // inMiddle, right below the top bar otherwise.
    Engine::Vector2 GetAnchoredPosition(const Engine::RectTransform* target, bool inMiddle) const;
    // Starts this view's auto-scroll towards the target.
    void ScrollToChild(const Engine::RectTransform* rect);
    // Starts the auto-scroll towards a content position.
    void AutoScrollTo(Engine::Vector2 position);
    // Puts the content at once where the target is in the middle.
    void JumpToChild(const Engine::RectTransform* rect);
    void ScrollUp(float value);
    void ScrollDown(float value);

    void OnPointerDown(Engine::PointerEventData& eventData) override;

    // Where a world point lands on the screen through the canvas camera.
    Engine::Vector3 ToScreen(Engine::Vector3 world) const;

  protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void StepAutoScroll();
    void FreezeRows();
};

}  // namespace Charadix

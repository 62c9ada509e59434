#pragma once
// The carousel's template in the game's look: the section (a separator at
// its top and the strip under it), the strip's scroll view in its own
// 1380-unit-wide frame centred on the screen (the paging geometry counts in
// those units), the neighbouring cards showing either side, the arrows
// under it, and the
// templates of a slot, a card and a card's deck box. In a right-to-left
// language the strip is mirrored: later cards lie to the left, each card's
// face reads the right way round. A language chosen after the menu was
// built turns the strip, its cards, its arrows and its drags round with the
// rest of the menu.

#include <string>

#include "engine/scene/rect_transform.h"
#include "engine/ui/event_system.h"
#include "game/menu/carousel/ui_carousel_manager.h"
#include "game/menu/panels/reading_side.h"

namespace Charadix {

class ComponentsProvider;

// An arrow of the strip: one page back or on. It points where the view
// goes, so the one on the right pages forward left to right and back right
// to left.
class CarouselArrow : public Engine::Behaviour, public Engine::IPointerClickHandler {
  public:
    Engine::Ref<UICarouselScrollRect> strip;
    Engine::Ref<Engine::Image> icon;
    // The side of the strip's middle it sits on.
    bool right = true;
    bool forward = true;

    // Pages and points as it must for the reading direction.
    void Read(bool rightToLeft);
    void OnPointerClick(Engine::PointerEventData& eventData) override;

  protected:
    void RemapReferences(const Engine::CloneMap& map) override;
};

// On the strip's turning node: a language of the other direction turns the
// strip round (the node's x scale), tells the strip its drags are mirrored
// and swaps what the arrows do. The cards' faces turn on their own.
class CarouselReading : public ReadingSide {
  public:
    Engine::Ref<UICarouselScrollRect> strip;
    std::vector<Engine::Ref<CarouselArrow>> arrows;

    void Follow(bool toRightToLeft, const std::string& language) override;

  protected:
    void RemapReferences(const Engine::CloneMap& map) override;
};

struct CarouselMetrics {
    // The strip's frame in its own units: three page positions of 600.
    static constexpr float frameWidth = 1380;
    static constexpr float cardWidth = 540;
    static constexpr float cardHeight = 300;
    static constexpr float cardGap = 60;
    // The first slot's left edge: its centre sits at 630, the paging
    // geometry's first slot.
    static constexpr float leadingPadding = 360;
    static constexpr float padding = 24;
    static constexpr float separatorHeight = 4;
    // The frame's scale on the menu's canvas (1280 units high).
    static constexpr float scale = 1.2f;
    static float SectionHeight();
};

// An inactive template root under `holder`, texts in `language`.
UICarouselManager* BuildCarouselTemplate(Engine::Transform* holder, ComponentsProvider* provider,
                                         const std::string& language);

}  // namespace Charadix

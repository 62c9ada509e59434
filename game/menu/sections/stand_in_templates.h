#pragma once
// STAND-IN templates, in the game's look, for the stand-in sections and
// deck box: what the menu's scene gives the layout until the real sections
// and deck box bring templates of their own. Each maker builds an
// inactive template root under `holder` and returns its component.
//
// A section is a rounded panel across the screen (the screen margin in from
// each side) with its header at the top left and one horizontal row of deck
// slots under it; the panel is the section's themed background.

#include <string>

#include "engine/scene/rect_transform.h"
#include "game/menu/sections/stand_in_sections.h"

namespace Charadix {

class ComponentsProvider;

struct StandInMetrics {
    // One deck slot: the box's cover and its title under it.
    static constexpr float slotWidth = 240;
    static constexpr float slotHeight = 360;
    static constexpr float slotGap = 32;
    static constexpr float headerHeight = 96;
    // A section's panel: its inner padding and the gap below it.
    static constexpr float padding = 32;
    static constexpr float sectionHeight = headerHeight + slotHeight + 2 * padding;
    static constexpr float footerHeight = 160;
};

struct StandInTemplates {
    Engine::SceneObject* deckSlot = nullptr;
    Engine::SceneObject* deckBox = nullptr;
    Engine::SceneObject* featuredDeckBox = nullptr;
    MyDecksSection* myDecks = nullptr;
    DecksSection* deckGrid = nullptr;
    FeaturedDecksSection* featured = nullptr;
    FooterSection* footer = nullptr;

    // Every template under `holder`, texts in `language`.
    static StandInTemplates Make(Engine::Transform* holder, ComponentsProvider* provider,
                                 const std::string& language);
};

}  // namespace Charadix

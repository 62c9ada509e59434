#pragma once
// The templates, in the game's look, that the menu's scene gives the
// layout: the sections, the deck slot and the deck boxes (plain and
// featured). Each maker builds an inactive template root under `holder`;
// the carousel brings its own (game/menu/carousel).
//
// A section is a rounded panel across the screen (the screen margin in from
// each side) with its header at the top left and a row of deck slots under
// it; the panel is the section's themed background. My Decks has a toggle
// at its top right that opens the row into a grid of every deck.

#include <string>

#include "engine/scene/rect_transform.h"
#include "game/menu/deckbox/deck_box_prefab.h"
#include "game/menu/sections/decks_section.h"
#include "game/menu/sections/footer_section.h"
#include "game/menu/sections/my_decks_section.h"

namespace Charadix {

class ComponentsProvider;

struct SectionMetrics {
    // One deck slot: a box at rest.
    static constexpr float slotWidth = DeckBoxPrefab::kSlotSize.x;
    static constexpr float slotHeight = DeckBoxPrefab::kSlotSize.y;
    static constexpr float slotGap = 32;
    static constexpr float rowGap = 32;
    static constexpr float headerHeight = 96;
    // A section's panel: its inner padding.
    static constexpr float padding = 32;
    static constexpr float sectionHeight = headerHeight + slotHeight + 2 * padding;
    // A deck grid's three rows.
    static constexpr float gridHeight = headerHeight + 3 * slotHeight + 2 * rowGap + 2 * padding;
    static constexpr float footerHeight = 160;
};

struct SectionTemplates {
    Engine::SceneObject* deckSlot = nullptr;
    Engine::SceneObject* deckBox = nullptr;
    Engine::SceneObject* featuredDeckBox = nullptr;
    MyDecksSection* myDecks = nullptr;
    DecksSection* deckGrid = nullptr;
    FeaturedDecksSection* featured = nullptr;
    FooterSection* footer = nullptr;

    // Every template under `holder`, texts in `language`.
    static SectionTemplates Make(Engine::Transform* holder, ComponentsProvider* provider,
                                 const std::string& language);
};

}  // namespace Charadix

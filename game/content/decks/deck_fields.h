#pragma once
// Every appearance field of a deck, listed once: its key in the deck's
// property lists, its key in the deck's JSON copy, what kind of value it
// holds and how later readings treat it. The property-list reader, the JSON
// copy, Merge and ClearLoadData all walk this list, so a field added here
// reaches all four.

#include <string_view>
#include <type_traits>

#include "game/content/decks/deck_data.h"

namespace Charadix::DeckFieldTable {

// The kinds of value, as tags.
struct Text {};     // a string
struct Number {};   // an int
struct Color {};    // a DeckColor
struct Flag {};     // a bool; once a reading sets it, Merge keeps it set
struct Set {};      // a text attribute set (a dictionary in the property list)
struct Words {};    // a list of strings; the property list adds one at a time
struct Records {};  // the languages of the JSON copy

// What later readings do with a field.
enum Keep : unsigned {
    kNone = 0,
    kMerged = 1,   // Merge takes the newer reading's value when it has one
    kCleared = 2,  // ClearLoadData forgets it
};

struct Info {
    std::string_view plist;  // empty: not in the property lists
    const char* json;        // null: not kept in the JSON copy
    unsigned keep;
};

// Calls visit(info, member of each deck..., kind) for every field, in the
// JSON copy's order.
template <class Visit, class... D>
void ForEach(Visit&& visit,
             D&... d) requires(std::is_same_v<std::remove_const_t<D>, DeckData>&&...) {
    constexpr unsigned both = kMerged | kCleared;
    visit(Info{{}, "backTexturePath", both}, d.backTexturePath..., Text{});
    visit(Info{{}, "bannerTexturePath", kNone}, d.bannerTexturePath..., Text{});
    visit(Info{"IMPDeckTextColor", "deckTextColor", both}, d.deckTextColor..., Color{});
    visit(Info{"IMPCustomRoundLength", "customRoundLength", kMerged}, d.customRoundLength...,
          Number{});
    visit(Info{"PlayInOrder", "playInOrder", both}, d.playInOrder..., Flag{});
    visit(Info{"DeckGridPerspectiveTopTintColor", "deckGridPerspectiveTopTintColor", both},
          d.deckGridPerspectiveTopTintColor..., Color{});
    visit(Info{"DeckGridPerspectiveBottomTintColor", "deckGridPerspectiveBottomTintColor", both},
          d.deckGridPerspectiveBottomTintColor..., Color{});
    visit(Info{"CardColorNormal", "cardColorNormal", both}, d.cardColorNormal..., Color{});
    visit(Info{"CardColorCorrect", "cardColorCorrect", both}, d.cardColorCorrect..., Color{});
    visit(Info{"CardColorPass", "cardColorPass", both}, d.cardColorPass..., Color{});
    visit(Info{"CardColorTimeIsUp", "cardColorTimeIsUp", both}, d.cardColorTimeIsUp..., Color{});
    visit(Info{"ScoreCardWordLabelTextColorCorrect", "scoreCardWordLabelTextColorCorrect", both},
          d.scoreCardWordLabelTextColorCorrect..., Color{});
    visit(Info{"ScoreCardWordLabelTextColorPass", "scoreCardWordLabelTextColorPass", both},
          d.scoreCardWordLabelTextColorPass..., Color{});
    visit(Info{"ScoreCardBackgroundColor", "scoreCardBackgroundColor", both},
          d.scoreCardBackgroundColor..., Color{});
    visit(Info{"ScoreCardAssetTintColor", "scoreCardAssetTintColor", both},
          d.scoreCardAssetTintColor..., Color{});
    visit(Info{"ScoreCardHeaderTintColor", "scoreCardHeaderTintColor", both},
          d.scoreCardHeaderTintColor..., Color{});
    visit(Info{"DescriptionTopMarginPhone", nullptr, kMerged}, d.descriptionTopMarginPhone...,
          Number{});
    visit(Info{"DescriptionTopMarginPad", "descriptionTopMarginPad", both},
          d.descriptionTopMarginPad..., Number{});
    visit(Info{"PromotionURL", "promotionURL", both}, d.promotionURL..., Text{});
    visit(Info{"CardCopyFontName", "cardCopyFontName", both}, d.cardCopyFontName..., Text{});
    visit(Info{"CardCopyFontFileName", "cardCopyFontFileName", both}, d.cardCopyFontFileName...,
          Text{});
    visit(Info{"CardCopyFontSizePhone", nullptr, both}, d.cardCopyFontSizePhone..., Number{});
    visit(Info{"CardCopyFontSizePad", "cardCopyFontSizePad", both}, d.cardCopyFontSizePad...,
          Number{});
    visit(Info{"DescriptionCopyFontName", "descriptionCopyFontName", both},
          d.descriptionCopyFontName..., Text{});
    visit(Info{"DescriptionCopyFontFileName", "descriptionCopyFontFileName", both},
          d.descriptionCopyFontFileName..., Text{});
    visit(Info{"DescriptionCopyFontSizePhone", nullptr, both}, d.descriptionCopyFontSizePhone...,
          Number{});
    visit(Info{"DescriptionCopyFontSizePad", "descriptionCopyFontSizePad", both},
          d.descriptionCopyFontSizePad..., Number{});
    visit(Info{"ScoreCardWordLabelTextAttributesCorrect", "scoreCardWordLabelTextAttributesCorrect",
               both},
          d.scoreCardWordLabelTextAttributesCorrect..., Set{});
    visit(Info{"CardTextAttributes", "cardTextAttributes", both}, d.cardTextAttributes..., Set{});
    visit(Info{"DescriptionTextAttributes", "descriptionTextAttributes", both},
          d.descriptionTextAttributes..., Set{});
    visit(Info{{}, "serializedLocalizedDeckData", kCleared}, d.serializedLocalizedDeckData...,
          Records{});
    visit(Info{"DeckCategoryKeys", "categoryStringKeys", both}, d.categoryStringKeys..., Words{});
    visit(Info{"DeckCountryKeys", "countryStringKeys", both}, d.countryStringKeys..., Words{});
}

}  // namespace Charadix::DeckFieldTable

#pragma once
// The words a deck box itself prints on its cover, in the languages the
// game ships; any other language reads English.

#include <string_view>

namespace Charadix {

struct DeckBoxTexts {
    // The banner of a deck new to the menu.
    const char* newBanner;
    // The sticker of a deck with new cards, after its plus icon.
    const char* newCards;
    // What a player's deck's empty title and description fields say.
    const char* titleHint;
    const char* descriptionHint;

    // The language's texts ("fr-FR" reads "fr").
    static const DeckBoxTexts& For(std::string_view language);
};

}  // namespace Charadix

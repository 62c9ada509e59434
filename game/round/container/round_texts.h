#pragma once
// The texts of the round's scene (the cards, the restart card's prompts,
// the permission and name screens, the back key's prompt) in the game's
// languages, as entries of the game's string table. The game adds them
// once at start; a text the table already holds (a translation loaded
// from elsewhere) is kept.

#include <string>
#include <utility>
#include <vector>

namespace Charadix {

struct RoundTexts {
    RoundTexts() = delete;

    using Entries = std::vector<std::pair<std::string, std::string>>;
    // The languages these texts come in (the game's locale codes).
    static const std::vector<std::string>& Languages();
    // Key and text of each of the round's texts in that language; empty
    // for another language.
    static const Entries& For(const std::string& language);
    // Adds each language's texts to its string table (the locale made
    // available when it is not), keeping any entry already there.
    static void Add();
};

}  // namespace Charadix

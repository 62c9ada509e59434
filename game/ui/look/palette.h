#pragma once
// The game's colours: one palette that every screen of the round and the
// menus reads, the card faces of the four card states with the text that
// reads on each, the score card's colours, the menu's section themes and
// the particle colours. A deck's own colours, where it has them, replace
// the palette's (CardColors::ForDeck, ScoreCardColors::ForDeck).
//
// Text colours are chosen so that text on its surface keeps a contrast
// ratio of at least 4.5 (the word cards and buttons are large text and
// could go lower; they do not).

#include <array>
#include <optional>
#include <string_view>

#include "engine/math/vector.h"
#include "game/common/color_wrapper.h"

namespace Charadix {
class DeckData;
}

namespace Charadix::Look {

// "#RRGGBB" or "#RRGGBBAA" at compile time; anything else fails to compile
// when used in a constant expression.
constexpr Engine::Color Hex(std::string_view hex) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw "not a hex digit";
    };
    if (hex.size() != 7 && hex.size() != 9) throw "not #RRGGBB or #RRGGBBAA";
    if (hex[0] != '#') throw "no leading #";
    auto byte = [&](std::size_t at) { return float(nibble(hex[at]) * 16 + nibble(hex[at + 1])) / 255.0f; };
    return Engine::Color(byte(1), byte(3), byte(5), hex.size() == 9 ? byte(7) : 1.0f);
}

struct Palette {
    // Surfaces, darkest first. Night is the screens' background.
    static constexpr Engine::Color night = Hex("#1A1640");
    static constexpr Engine::Color nightRaised = Hex("#2B2563");
    static constexpr Engine::Color nightLine = Hex("#433B8F");
    // Light surfaces: popups, the results sheet, bottom cards.
    static constexpr Engine::Color paper = Hex("#FFF7EC");
    static constexpr Engine::Color paperShade = Hex("#F0E4D2");

    // Text on light surfaces and on dark ones, each with a quieter form.
    static constexpr Engine::Color ink = Hex("#1A1640");
    static constexpr Engine::Color inkMuted = Hex("#565078");
    static constexpr Engine::Color snow = Hex("#FFFFFF");
    static constexpr Engine::Color snowMuted = Hex("#C9C3F0");

    // Card faces of the round, one per card state.
    static constexpr Engine::Color cardNormal = Hex("#5B3FD9");
    static constexpr Engine::Color cardCorrect = Hex("#0E8350");
    static constexpr Engine::Color cardPass = Hex("#FF8C1A");
    static constexpr Engine::Color cardTimeUp = Hex("#D7263D");

    // Accents: the primary action (sun), highlights and decoration.
    static constexpr Engine::Color sun = Hex("#FFC93C");
    static constexpr Engine::Color pink = Hex("#FF4D8D");
    static constexpr Engine::Color teal = Hex("#1FC8C8");
    static constexpr Engine::Color sky = Hex("#4DA3FF");
    static constexpr Engine::Color lime = Hex("#8BE04E");
    // Destructive actions (erase, delete).
    static constexpr Engine::Color danger = Hex("#D7263D");
    // The keyboard and gamepad focus ring.
    static constexpr Engine::Color focus = Hex("#4DA3FF");

    // Words on the results sheet (paper).
    static constexpr Engine::Color resultCorrect = Hex("#0B6E43");
    static constexpr Engine::Color resultPass = Hex("#B8510A");

    // The dimming layer under popups and drawers, and the soft shadows.
    static constexpr Engine::Color dim = Hex("#0A081EA8");
    static constexpr Engine::Color shadow = Hex("#08061873");
};

// The round's card states.
enum class CardState { Normal = 0, Correct = 1, Pass = 2, TimeUp = 3 };

// A surface colour and the text colour that reads on it.
struct Swatch {
    Engine::Color fill;
    Engine::Color text;
    bool operator==(const Swatch&) const = default;
};

// The four card faces. A deck's colours replace the palette's one state at
// a time: a deck that gives only the correct colour changes only that face.
// The text on a face is the deck's card text colour when it has one, else
// whichever of ink and snow reads better on that face.
struct CardColors {
    std::array<Swatch, 4> states;

    const Swatch& operator[](CardState s) const { return states[std::size_t(s)]; }
    static CardColors Default();
    static CardColors ForDeck(const DeckData& deck);
    // The same from the four overrides alone (each absent or unset keeps the palette's face).
    static CardColors WithOverrides(const std::optional<ColorWrapper>& normal,
                                    const std::optional<ColorWrapper>& correct,
                                    const std::optional<ColorWrapper>& pass,
                                    const std::optional<ColorWrapper>& timeUp,
                                    const std::optional<ColorWrapper>& text = std::nullopt);
};

// The score card after a round: its background, the tint of its pictures,
// its header and the colours of correct and passed words.
struct ScoreCardColors {
    Engine::Color background = Palette::paper;
    Engine::Color assetTint = Palette::nightRaised;
    Engine::Color header = Palette::ink;
    Engine::Color wordCorrect = Palette::resultCorrect;
    Engine::Color wordPass = Palette::resultPass;

    static ScoreCardColors Default() { return {}; }
    static ScoreCardColors ForDeck(const DeckData& deck);
};

// The menu's category sections, themed in turn (a category's theme number
// picks one, modulo their count).
struct SectionThemeColors {
    Engine::Color background;
    Engine::Color text;
};
const std::array<SectionThemeColors, 4>& SectionThemes();
// The Featured section's theme and the theme of categories without a number.
SectionThemeColors FeaturedTheme();
SectionThemeColors AllDecksTheme();

// Confetti takes these in turn; snow these.
const std::array<Engine::Color, 6>& ConfettiColors();
const std::array<Engine::Color, 2>& SnowColors();

// The relative luminance of a colour (alpha ignored) and the contrast ratio
// of two colours, from 1 (the same) to 21 (black on white).
float Luminance(Engine::Color c);
float Contrast(Engine::Color a, Engine::Color b);
// Ink or snow, whichever has the higher contrast on the fill.
Engine::Color TextOn(Engine::Color fill);
// A colour's present override: the wrapper's colour when it is there and
// set, else the fallback.
Engine::Color Override(const std::optional<ColorWrapper>& deckColor, Engine::Color fallback);

}  // namespace Charadix::Look

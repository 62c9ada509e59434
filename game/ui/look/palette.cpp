/*
 * Turns the palette and a deck's optional colours into the sets of colours that screens read. Each
 * deck colour passes through Override, which falls back to the palette, and a card's text is then
 * picked by contrast against the fill that resulted. The contrast comes from relative luminance,
 * computed on linearised channels. The theme and particle tables are built once, on the first
 * call, and handed out by reference.
 */
#include "game/ui/look/palette.h"

#include <algorithm>
#include <cmath>

#include "game/content/decks/deck_data.h"

namespace Charadix::Look {

namespace {

float Linear(float channel) {
    channel = std::clamp(channel, 0.0f, 1.0f);
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// The text is judged against the fill passed in, so a deck that changes only a face's fill also
// gets text chosen for that new fill.
Swatch Face(Engine::Color fill, const std::optional<ColorWrapper>& text) {
    return Swatch{fill, Override(text, TextOn(fill))};
}

}  // namespace

float Luminance(Engine::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

// Taking the larger luminance on top makes the order of the arguments irrelevant. The 0.05 keeps
// black from dividing by zero: white on black is 1.05 / 0.05 = 21.
float Contrast(Engine::Color a, Engine::Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Ink wins a tie. On cardPass ink reaches about 7.3 and snow about 2.3, so that face gets ink.
Engine::Color TextOn(Engine::Color fill) {
    return Contrast(Palette::ink, fill) >= Contrast(Palette::snow, fill) ? Palette::ink
                                                                          : Palette::snow;
}

Engine::Color Override(const std::optional<ColorWrapper>& deckColor, Engine::Color fallback) {
    return deckColor && deckColor->inited ? deckColor->color : fallback;
}

CardColors CardColors::Default() {
    return WithOverrides(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

CardColors CardColors::WithOverrides(const std::optional<ColorWrapper>& normal,
                                     const std::optional<ColorWrapper>& correct,
                                     const std::optional<ColorWrapper>& pass,
                                     const std::optional<ColorWrapper>& timeUp,
                                     const std::optional<ColorWrapper>& text) {
    // The indices follow CardState's values, which operator[] uses directly.
    CardColors c;
    c.states[0] = Face(Override(normal, Palette::cardNormal), text);
    c.states[1] = Face(Override(correct, Palette::cardCorrect), text);
    c.states[2] = Face(Override(pass, Palette::cardPass), text);
    c.states[3] = Face(Override(timeUp, Palette::cardTimeUp), text);
    return c;
}

CardColors CardColors::ForDeck(const DeckData& deck) {
    // Stays empty when the deck has no text attributes, and each face then picks ink or snow for
    // itself.
    std::optional<ColorWrapper> text;
    if (deck.cardTextAttributes) text = deck.cardTextAttributes->foregroundColor;
    return WithOverrides(deck.cardColorNormal, deck.cardColorCorrect, deck.cardColorPass,
                         deck.cardColorTimeIsUp, text);
}

ScoreCardColors ScoreCardColors::ForDeck(const DeckData& deck) {
    // Starts from the member defaults, so each field serves as its own fallback below.
    ScoreCardColors c;
    c.background = Override(deck.scoreCardBackgroundColor, c.background);
    c.assetTint = Override(deck.scoreCardAssetTintColor, c.assetTint);
    c.header = Override(deck.scoreCardHeaderTintColor, c.header);
    c.wordCorrect = Override(deck.scoreCardWordLabelTextColorCorrect, c.wordCorrect);
    c.wordPass = Override(deck.scoreCardWordLabelTextColorPass, c.wordPass);
    return c;
}

const std::array<SectionThemeColors, 4>& SectionThemes() {
    static const std::array<SectionThemeColors, 4> themes{{
        {Hex("#3A2A8C"), Palette::snow},
        {Hex("#0F6E74"), Palette::snow},
        {Hex("#8C1F4F"), Palette::snow},
        {Palette::sun, Palette::ink},
    }};
    return themes;
}

SectionThemeColors FeaturedTheme() {
    return {Palette::nightRaised, Palette::sun};
}

SectionThemeColors AllDecksTheme() {
    return {Palette::nightRaised, Palette::snow};
}

const std::array<Engine::Color, 6>& ConfettiColors() {
    static const std::array<Engine::Color, 6> colors{
        Palette::sun, Palette::pink, Palette::teal, Palette::sky, Palette::lime, Palette::snow};
    return colors;
}

const std::array<Engine::Color, 2>& SnowColors() {
    static const std::array<Engine::Color, 2> colors{Palette::snow, Hex("#DDEBFF")};
    return colors;
}

}  // namespace Charadix::Look

/*
 * Checks the colours of the game's look by number: hex parsing, contrast ratios, text against its
 * surface, and what a deck may override on its cards and score card. The plain tests read the
 * palette and the default sets directly. The deck tests set a colour on a DeckData, build a colour
 * set with ForDeck and look at which parts moved. ExpectColor compares channels within a
 * tolerance, while swatches that must come through untouched are compared with ==.
 */
#include "game/ui/look/palette.h"

#include <gtest/gtest.h>

#include <string>

#include "game/content/decks/deck_config.h"
#include "game/content/decks/deck_data.h"
#include "game/ui/look/build.h"

namespace Charadix::Look {
namespace {

using Engine::Color;

// The tolerance is far below one 8-bit step (1/255 is about 0.0039), so a channel that is off by
// one still fails. EXPECT rather than ASSERT lets one call report several wrong channels.
void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

TEST(LookPalette, HexReadsChannelsAndAlpha) {
    // constexpr makes the compiler do the parsing, so the test stops building if Hex can no longer
    // be used in a constant expression.
    constexpr Color c = Hex("#FF8C1A");
    ExpectColor(c, Color(1.0f, 140 / 255.0f, 26 / 255.0f, 1), "#FF8C1A");
    // Lower-case digits and the eight-digit form: the last pair is alpha, a8 = 10 x 16 + 8 = 168.
    // The six-digit form above has to give alpha 1.
    constexpr Color d = Hex("#0a081ea8");
    ExpectColor(d, Color(10 / 255.0f, 8 / 255.0f, 30 / 255.0f, 168 / 255.0f), "#0a081ea8");
}

TEST(LookPalette, ContrastRatioHasItsKnownEnds) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so white on black
    // gives 1.05 / 0.05 = 21, and a colour on itself gives 1.
    EXPECT_NEAR(Contrast(Color::black(), Color::white()), 21.0f, 0.01f);
    EXPECT_NEAR(Contrast(Palette::sun, Palette::sun), 1.0f, 1e-6f);
    // Symmetric.
    EXPECT_FLOAT_EQ(Contrast(Palette::ink, Palette::paper), Contrast(Palette::paper, Palette::ink));
}

// Every text the palette puts on a surface reads at 4.5:1 or better.
TEST(LookPalette, EveryTextReadsOnItsSurface) {
    struct Pair {
        const char* name;
        Color text, surface;
    };
    // Only the pairs named here are listed by hand. The rest are read below from the functions
    // that supply cards, buttons and themes, so a changed colour there is checked without an edit
    // here.
    std::vector<Pair> pairs = {
        {"ink on paper", Palette::ink, Palette::paper},
        {"muted ink on paper", Palette::inkMuted, Palette::paper},
        {"ink on shaded paper", Palette::ink, Palette::paperShade},
        {"snow on night", Palette::snow, Palette::night},
        {"muted snow on night", Palette::snowMuted, Palette::night},
        {"snow on raised night", Palette::snow, Palette::nightRaised},
        {"correct word on paper", Palette::resultCorrect, Palette::paper},
        {"passed word on paper", Palette::resultPass, Palette::paper},
    };
    CardColors cards = CardColors::Default();
    // The names follow the numeric order of CardState, because s indexes both arrays; a reordered
    // enum would put the wrong name in a failure.
    const char* states[] = {"normal card", "correct card", "pass card", "time-up card"};
    for (int s = 0; s < 4; ++s)
        pairs.push_back({states[s], cards.states[std::size_t(s)].text, cards.states[std::size_t(s)].fill});
    const char* kinds[] = {"primary button", "secondary button", "quiet button", "danger button"};
    for (int k = 0; k < 4; ++k) {
        // The cast relies on the button kinds being numbered from 0 in the order of the names
        // above. A kind numbered 4 or higher is reached only if the loop's bound and the names
        // grow with it.
        Swatch b = ButtonColors(ButtonKind(k));
        pairs.push_back({kinds[k], b.text, b.fill});
    }
    for (const SectionThemeColors& t : SectionThemes())
        pairs.push_back({"section theme", t.text, t.background});
    pairs.push_back({"featured theme", FeaturedTheme().text, FeaturedTheme().background});
    pairs.push_back({"all-decks theme", AllDecksTheme().text, AllDecksTheme().background});
    for (const Pair& p : pairs) EXPECT_GE(Contrast(p.text, p.surface), 4.5f) << p.name;
}

TEST(LookPalette, CardStatesAreTellableApartWithoutHue) {
    // Correct and pass differ in lightness too, for players who cannot tell green from orange.
    CardColors c = CardColors::Default();
    // The comparison is strict: luminances of 0.40 and 0.25 give 0.45 / 0.30 = 1.5, which is not
    // enough.
    EXPECT_GT(Contrast(c[CardState::Correct].fill, c[CardState::Pass].fill), 1.5f);
    EXPECT_NE(c[CardState::Correct].text, c[CardState::Pass].text);
}

TEST(LookPalette, TextOnPicksTheBetterOfInkAndSnow) {
    struct Case {
        Color fill;
        Color expected;
    };
    for (Case c : {Case{Palette::paper, Palette::ink}, Case{Palette::night, Palette::snow},
                   Case{Palette::sun, Palette::ink}, Case{Hex("#000000"), Palette::snow},
                   Case{Hex("#FFFFFF"), Palette::ink}})
        ExpectColor(TextOn(c.fill), c.expected, "text on a fill");
}

// GoogleTest builds a new fixture object for each test, so a colour set on the deck in one test
// does not reach the next. The deck starts with an id and no colours.
class DeckColours : public ::testing::Test {
  protected:
    DeckColours() {
        auto config = std::make_shared<DeckConfig>();
        config->deckId = "com.acme.Deck.Colours";
        deck = std::make_shared<DeckData>(config);
    }
    std::shared_ptr<DeckData> deck;
};

TEST_F(DeckColours, ADeckReplacesOnlyTheFacesItGives) {
    const Color green = Hex("#00FF00");
    struct Case {
        const char* name;
        // A pointer to member lets one loop set a different optional field in each row, through
        // d.*(c.field).
        std::optional<ColorWrapper> DeckData::*field;
        CardState state;
    };
    const Case cases[] = {
        {"normal", &DeckData::cardColorNormal, CardState::Normal},
        {"correct", &DeckData::cardColorCorrect, CardState::Correct},
        {"pass", &DeckData::cardColorPass, CardState::Pass},
        {"time up", &DeckData::cardColorTimeIsUp, CardState::TimeUp},
    };
    CardColors palette = CardColors::Default();
    for (const Case& c : cases) {
        // Each row gets a new deck, so only one face is given at a time. With a shared deck the
        // second row would already find the first row's face green.
        auto config = std::make_shared<DeckConfig>();
        DeckData d(config);
        d.*(c.field) = ColorWrapper(green);
        CardColors colors = CardColors::ForDeck(d);
        for (int s = 0; s < 4; ++s) {
            const Swatch& got = colors.states[std::size_t(s)];
            // The given face takes the deck's fill and a text colour chosen for that fill, not the
            // palette's text. The other three must equal the palette exactly, text included.
            if (CardState(s) == c.state) {
                ExpectColor(got.fill, green, c.name);
                ExpectColor(got.text, TextOn(green), c.name);
            } else {
                EXPECT_EQ(got, palette.states[std::size_t(s)]) << c.name << " changed state " << s;
            }
        }
    }
}

TEST_F(DeckColours, AnUnsetColourKeepsThePalettes) {
    // The optional holds a value here, so asking it alone would count this as a given colour;
    // ForDeck has to look inside the wrapper as well.
    deck->cardColorCorrect = ColorWrapper();  // present, never set
    EXPECT_EQ(CardColors::ForDeck(*deck)[CardState::Correct], CardColors::Default()[CardState::Correct]);
}

TEST_F(DeckColours, TheDecksCardTextColourIsUsedOnEveryFace) {
    auto attributes = std::make_shared<ColorSetData>();
    attributes->foregroundColor = ColorWrapper(Hex("#FFEE00"));
    deck->cardTextAttributes = attributes;
    // The loop names the data member itself, so a CardColors returned by value lives until the
    // loop ends. An accessor returning a reference would not keep it alive before C++23.
    for (const Swatch& s : CardColors::ForDeck(*deck).states) ExpectColor(s.text, Hex("#FFEE00"), "text");
}

TEST_F(DeckColours, TheScoreCardTakesEachColourTheDeckGives) {
    // One word colour is given and its neighbour is left out, so a mix-up between passed and
    // correct words shows in the checks below.
    deck->scoreCardBackgroundColor = ColorWrapper(Hex("#101010"));
    deck->scoreCardWordLabelTextColorPass = ColorWrapper(Hex("#FF0000"));
    ScoreCardColors c = ScoreCardColors::ForDeck(*deck);
    ScoreCardColors d = ScoreCardColors::Default();
    ExpectColor(c.background, Hex("#101010"), "background");
    ExpectColor(c.wordPass, Hex("#FF0000"), "passed words");
    ExpectColor(c.wordCorrect, d.wordCorrect, "correct words");
    ExpectColor(c.header, d.header, "header");
    ExpectColor(c.assetTint, d.assetTint, "asset tint");
}

}  // namespace
}  // namespace Charadix::Look

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/text/fonts.h"
#include "engine/ui/text_metrics.h"
#include "game/ui/look/fonts.h"
#include "game/ui/look/type.h"

namespace Charadix::Look {
namespace {

// The default metrics: each code point advances half the size, a line is the size high.
class FitSize : public ::testing::Test {
  protected:
    void SetUp() override { Engine::TextMetrics::ResetForTests(); }
};

TEST_F(FitSize, TakesTheLargestSizeThatFitsTheBox) {
    struct Case {
        const char* name;
        std::string text;
        float width, height, largest, smallest;
        bool wrap;
        float expected;
    };
    const Case cases[] = {
        // 4 characters are 2 x size wide: 400 wide allows 200.
        {"width bound", "ABCD", 400, 1000, 300, 50, true, 200},
        // One line is the size high.
        {"height bound", "AB", 1000, 120, 300, 50, true, 120},
        {"the largest when it fits", "A", 1000, 1000, 300, 50, true, 300},
        // Two words wrap onto two lines: each 3 characters (1.5 x size), two lines (2 x size).
        {"two words wrap", "ABC DEF", 300, 400, 300, 50, true, 200},
        // Without wrapping they share one line of 7 characters (3.5 x size).
        {"two words on one line", "ABC DEF", 700, 400, 300, 50, false, 200},
        // Nothing fits: the smallest size, never below it.
        {"too long for any size", "ABCDEFGHIJ", 100, 100, 300, 50, true, 50},
        {"smallest above largest", "A", 100, 100, 40, 60, true, 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Type::FitSize(c.text, "", Engine::FontStyle::Bold, c.width, c.height, c.largest,
                                c.smallest, c.wrap),
                  c.expected)
            << c.name;
}

// Sizes found before are kept: asked again, each gives what a first fit
// gives, and other metrics, another box or another text are fitted anew.
TEST_F(FitSize, AKeptSizeFollowsTheMetricsTheBoxAndTheText) {
    auto fit = [](const std::string& text, float width) {
        return Type::FitSize(text, "", Engine::FontStyle::Bold, width, 1000, 300, 50, true);
    };
    EXPECT_EQ(fit("ABCD", 400), 200);
    EXPECT_EQ(fit("ABCD", 400), 200) << "asked again";
    EXPECT_EQ(fit("ABCD", 200), 100) << "a narrower box";
    EXPECT_EQ(fit("ABCDEFGH", 400), 100) << "a longer text";
    // Each code point a whole size wide: half the size that fitted.
    Engine::TextMetrics::Set(std::make_shared<Engine::FixedAdvanceTextMetrics>(1.0f));
    EXPECT_EQ(fit("ABCD", 400), 100) << "other metrics";
    Engine::TextMetrics::ResetForTests();
    EXPECT_EQ(fit("ABCD", 400), 200) << "the first metrics again";
}

TEST(LookFonts, RightToLeftLanguages) {
    struct Case {
        const char* code;
        bool rtl;
    };
    for (Case c : {Case{"ar", true}, Case{"he", true}, Case{"ar-EG", true}, Case{"he_IL", true},
                   Case{"en", false}, Case{"fr-FR", false}, Case{"", false}, Case{"heb", false}})
        EXPECT_EQ(Fonts::IsRightToLeft(c.code), c.rtl) << c.code;
}

// With the Debian font packages installed (scripts/install-deps).
TEST(LookFonts, EachTextTakesTheFirstFaceThatDrawsAllOfIt) {
    struct Case {
        const char* name;
        const char* language;
        FaceUse use;
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"Latin text", "en", FaceUse::Text, "Hello there", "Noto Sans"},
        {"Latin display", "fr-FR", FaceUse::Display, "Éléphant", "Noto Sans Display"},
        {"Cyrillic and Greek", "en", FaceUse::Text, "Привет Γειά", "Noto Sans"},
        {"Arabic", "ar", FaceUse::Text, "مرحبا بكم", "Noto Sans Arabic"},
        {"Arabic digits and colon", "ar", FaceUse::Display, "1:00", "Noto Sans Arabic"},
        // Noto's Arabic face has no Latin letters.
        {"Arabic with a Latin name", "ar", FaceUse::Text, "مرحبا Charadix", "DejaVu Sans"},
        {"Hebrew", "he", FaceUse::Text, "שלום עולם", "Noto Sans Hebrew"},
        // Noto's Hebrew face has no comma or question mark.
        {"Hebrew with punctuation", "he", FaceUse::Text, "שלום, עולם?", "DejaVu Sans"},
        // Digits and Latin alone take the Latin face, in the display style where asked.
        {"Hebrew locale, digits", "he", FaceUse::Display, "0:20", "Noto Sans Display"},
        {"Arabic locale, Latin", "ar", FaceUse::Text, "OK", "Noto Sans"},
        {"rich-text tags are not drawn", "he", FaceUse::Text, "<b>שלום</b>", "Noto Sans Hebrew"},
        {"an empty text", "he", FaceUse::Text, "", "Noto Sans Hebrew"},
        {"no face draws it all: the most", "en", FaceUse::Text, "A\xE3\x81\xAD", "Noto Sans"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fonts::FamilyFor(c.language, c.use, c.text), c.expected) << c.name;
}

TEST(LookFonts, EveryChainEndsWithTheFallbackThatDrawsEveryScriptWeShip) {
    for (const char* language : {"en", "ar", "he", "es", "fr-FR"})
        for (FaceUse use : {FaceUse::Text, FaceUse::Display})
            EXPECT_EQ(Fonts::Chain(language, use).back(), Fonts::fallback) << language;
    EXPECT_TRUE(Fonts::Covers(Fonts::fallback, "Word مرحبا שלום Привет"));
}

TEST(LookFonts, WrappedLinesSitAtMostOneAndAHalfSizesApart) {
    EXPECT_FLOAT_EQ(Fonts::LineSpacingScale("Noto Sans"), 1);
    EXPECT_FLOAT_EQ(Fonts::LineSpacingScale("DejaVu Sans"), 1);
    float arabic = Fonts::LineSpacingScale("Noto Sans Arabic");
    Engine::FontFace* face =
        Engine::FontLibrary::Shared().Face("Noto Sans Arabic", Engine::FontStyle::Normal, 100);
    ASSERT_NE(face, nullptr);
    EXPECT_NEAR(face->lineHeight() * arabic, 160, 0.5f);
}

TEST(LookFonts, TheChosenFacesAreTheDebianOnes) {
    // A missing package would leave fontconfig to offer a look-alike: say so plainly.
    for (const char* family : {"Noto Sans", "Noto Sans Display", "Noto Sans Arabic",
                               "Noto Sans Hebrew", "DejaVu Sans"}) {
        Engine::FontFace* face =
            Engine::FontLibrary::Shared().Face(family, Engine::FontStyle::Bold, 40);
        ASSERT_NE(face, nullptr) << family;
        std::string file = face->file();
        std::string expected = std::string(family);
        expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
        EXPECT_NE(file.find(expected), std::string::npos)
            << family << " resolved to " << file << " (is fonts-noto-core installed?)";
    }
}

}  // namespace
}  // namespace Charadix::Look

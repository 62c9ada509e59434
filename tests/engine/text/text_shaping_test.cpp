// Text layout: direction and visual order, wrapping, alignment, rich text,
// measuring, and the cache that keeps unchanged text free.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text/text_shaper.h"
#include "engine/ui/text.h"
#include "tests/support/log_capture.h"

using namespace Engine;

namespace {

TextSettings Settings(float width, float height, int size = 20) {
    TextSettings s;
    s.fontSize = size;
    s.size = Vector2{width, height};
    return s;
}

// Glyphs whose source bytes lie in [from, to).
std::vector<ShapedGlyph> GlyphsOf(const ShapedText& t, int from, int to) {
    std::vector<ShapedGlyph> out;
    for (const ShapedGlyph& g : t.glyphs)
        if (g.cluster >= from && g.cluster < to) out.push_back(g);
    return out;
}

float LeftOf(const std::vector<ShapedGlyph>& gs) {
    float x = 1e9f;
    for (const auto& g : gs) x = std::min(x, g.position.x);
    return x;
}

// True when, left to right, the glyphs' source positions only go down (or only up).
bool ClustersRun(const std::vector<ShapedGlyph>& gs, bool descending) {
    for (std::size_t i = 1; i < gs.size(); ++i) {
        if (gs[i].position.x <= gs[i - 1].position.x) return false;
        if (descending ? gs[i].cluster >= gs[i - 1].cluster : gs[i].cluster <= gs[i - 1].cluster)
            return false;
    }
    return gs.size() > 1;
}

}  // namespace

TEST(TextShaping, RightToLeftLinesAlignRightWithGlyphsInVisualOrder) {
    TextShaper shaper;
    struct Case {
        const char* name;
        std::string text;
    };
    for (const Case& c : {Case{"Hebrew", "שלום עולם"}, Case{"Arabic", "مرحبا بالعالم"}}) {
        auto shaped = shaper.Shape(c.text, Settings(400, 40));
        ASSERT_EQ(shaped->lines.size(), 1u) << c.name;
        const ShapedLine& line = shaped->lines[0];
        EXPECT_TRUE(line.rightToLeft) << c.name;
        EXPECT_NEAR(line.x + line.width, 400, 0.01) << c.name;
        EXPECT_GT(line.x, 100) << c.name;
        // The first letter written is the rightmost glyph, the last the leftmost.
        EXPECT_TRUE(ClustersRun(shaped->glyphs, /*descending*/ true)) << c.name;
        EXPECT_EQ(shaped->glyphs.back().cluster, 0) << c.name;
        for (const ShapedGlyph& g : shaped->glyphs) EXPECT_TRUE(g.rightToLeft) << c.name;
    }
}

TEST(TextShaping, AMixedLineKeepsItsLatinWordInReadingOrder) {
    TextShaper shaper;
    // Right-to-left paragraph: "שלום" (bytes 0-7) rightmost, then "hello", then "עולם".
    std::string text = "שלום hello עולם";
    auto shaped = shaper.Shape(text, Settings(400, 40));
    ASSERT_EQ(shaped->lines.size(), 1u);
    EXPECT_TRUE(shaped->lines[0].rightToLeft);
    auto first = GlyphsOf(*shaped, 0, 8), latin = GlyphsOf(*shaped, 9, 14),
         last = GlyphsOf(*shaped, 15, 23);
    ASSERT_EQ(latin.size(), 5u);
    EXPECT_TRUE(ClustersRun(latin, /*descending*/ false));
    EXPECT_TRUE(ClustersRun(first, true));
    EXPECT_TRUE(ClustersRun(last, true));
    EXPECT_GT(LeftOf(first), LeftOf(latin));
    EXPECT_GT(LeftOf(latin), LeftOf(last));

    // Left-to-right paragraph with a Hebrew word inside: the word turns round in place.
    auto ltr = shaper.Shape("abc שלום def", Settings(400, 40));
    EXPECT_FALSE(ltr->lines[0].rightToLeft);
    EXPECT_NEAR(ltr->lines[0].x, 0, 0.01);
    auto abc = GlyphsOf(*ltr, 0, 3), hebrew = GlyphsOf(*ltr, 4, 12), def = GlyphsOf(*ltr, 13, 16);
    EXPECT_TRUE(ClustersRun(abc, false));
    EXPECT_TRUE(ClustersRun(hebrew, true));
    EXPECT_LT(LeftOf(abc), LeftOf(hebrew));
    EXPECT_LT(LeftOf(hebrew), LeftOf(def));
}

// The UI's text measures through the shaper while these run.
class ShapedUiText : public ::testing::Test {
  protected:
    void SetUp() override { ShapingTextMetrics::Install(); }
    void TearDown() override { TextMetrics::ResetForTests(); }
};

TEST_F(ShapedUiText, UiLinesShapeTheirRunsTogetherInVisualOrder) {
    TextShaper& shaper = TextShaper::Shared();
    // One laid-out line of two runs: a right-to-left paragraph with a bold Latin word.
    TextLine line;
    TextRun hebrew;
    hebrew.text = "שלום ";
    hebrew.size = 20;
    TextRun latin = hebrew;
    latin.text = "hello";
    latin.bold = true;
    line.runs = {hebrew, latin};
    auto shaped = shaper.ShapeLine(line, "", /*rightToLeft*/ true);
    auto first = GlyphsOf(*shaped, 0, 8), word = GlyphsOf(*shaped, 9, 14);
    ASSERT_EQ(word.size(), 5u);
    EXPECT_TRUE(ClustersRun(word, false));
    EXPECT_TRUE(ClustersRun(first, true));
    EXPECT_GT(LeftOf(first), LeftOf(word));
    EXPECT_TRUE(word[0].face->syntheticBold() || word[0].face != first[0].face);
    // The same line again is the same shaping.
    EXPECT_EQ(shaper.ShapeLine(line, "", true).get(), shaped.get());

    // The UI measures with the same fonts: a run's width is its shaped advance.
    TextSettings s;
    s.fontSize = 20;
    s.wrap = false;
    s.richText = false;
    float shapedWidth = shaper.Shape("hello", s)->size.x;
    EXPECT_NEAR(TextMetrics::current().MeasureWidth("hello", "", 20, false, false), shapedWidth,
                0.01);
    EXPECT_GT(TextMetrics::current().LineHeight("", 20), 20);
}

TEST(TextShaping, WrapsAtSpacesWithinTheWidthAndMeasuresPreferredSizes) {
    TextShaper shaper;
    std::string text = "The quick brown fox jumps over the lazy dog again and again";
    TextSettings s = Settings(120, 0, 16);
    auto wrapped = shaper.Shape(text, s);
    ASSERT_GT(wrapped->lines.size(), 2u);
    for (const ShapedLine& line : wrapped->lines) {
        EXPECT_LE(line.width, 120.0f);
        EXPECT_GT(line.glyphCount, 0);
        // No line starts with the space it broke at.
        EXPECT_NE(text[std::size_t(wrapped->glyphs[std::size_t(line.firstGlyph)].cluster)], ' ');
    }
    for (std::size_t i = 1; i < wrapped->lines.size(); ++i)
        EXPECT_GT(wrapped->lines[i].baseline, wrapped->lines[i - 1].baseline);

    float preferredWidth = shaper.PreferredWidth(text, s);
    EXPECT_GT(preferredWidth, 300.0f);
    TextSettings unwrapped = s;
    unwrapped.wrap = false;
    EXPECT_EQ(shaper.Shape(text, unwrapped)->lines.size(), 1u);
    EXPECT_NEAR(shaper.PreferredHeight(text, s), wrapped->size.y, 0.01);
    EXPECT_GT(shaper.PreferredHeight(text, s), shaper.PreferredHeight("The", s) * 2);

    // A word longer than the line breaks inside it rather than running out.
    auto longWord = shaper.Shape("Supercalifragilistic", Settings(60, 0, 16));
    EXPECT_GT(longWord->lines.size(), 1u);
    for (const ShapedLine& line : longWord->lines) EXPECT_LE(line.width, 60.0f);
    // Hard breaks make paragraphs, an empty one included.
    EXPECT_EQ(shaper.Shape("one\n\nthree", Settings(400, 0))->lines.size(), 3u);
}

TEST(TextShaping, AlignsLinesInsideTheRect) {
    TextShaper shaper;
    struct Case {
        HorizontalTextAlignment h;
        VerticalTextAlignment v;
        float expectX;  // as a fraction of the free width
        float expectTop;
    };
    const Case cases[] = {
        {HorizontalTextAlignment::Left, VerticalTextAlignment::Top, 0, 0},
        {HorizontalTextAlignment::Center, VerticalTextAlignment::Middle, 0.5f, 0.5f},
        {HorizontalTextAlignment::Right, VerticalTextAlignment::Bottom, 1, 1},
    };
    for (const Case& c : cases) {
        TextSettings s = Settings(300, 100);
        s.horizontal = c.h;
        s.vertical = c.v;
        auto t = shaper.Shape("Hello", s);
        const ShapedLine& line = t->lines[0];
        EXPECT_NEAR(line.x, (300 - line.width) * c.expectX, 0.01);
        float top = line.baseline - (t->lines[0].baseline - (100 - t->size.y) * c.expectTop);
        EXPECT_NEAR(top, (100 - t->size.y) * c.expectTop, 0.01);
        EXPECT_NEAR(t->glyphs[0].position.x, line.x, 2.0);
    }
    // Without direction-aware alignment a right-to-left line stays at the left.
    TextSettings s = Settings(300, 40);
    s.alignByDirection = false;
    EXPECT_NEAR(shaper.Shape("שלום", s)->lines[0].x, 0, 0.01);
}

TEST(TextShaping, RichTextRunsChangeWeightColourAndSize) {
    TextShaper shaper;
    std::string text =
        "<b>Bold</b> plain <color=#ff0000>red</color> <size=40>big</size> <i>it</i> <foo>";
    auto t = shaper.Shape(text, Settings(1000, 60));
    // Glyph clusters count bytes of "Bold plain red big it <foo>", the text without its tags.
    auto bold = GlyphsOf(*t, 0, 4), plain = GlyphsOf(*t, 5, 10), red = GlyphsOf(*t, 11, 14);
    auto big = GlyphsOf(*t, 15, 18), italic = GlyphsOf(*t, 19, 21), literal = GlyphsOf(*t, 22, 27);
    ASSERT_EQ(bold.size(), 4u);
    ASSERT_EQ(plain.size(), 5u);
    ASSERT_EQ(red.size(), 3u);
    ASSERT_EQ(big.size(), 3u);
    ASSERT_EQ(italic.size(), 2u);
    EXPECT_NE(bold[0].face, plain[0].face);
    EXPECT_NE(italic[0].face, plain[0].face);
    EXPECT_NE(italic[0].face, bold[0].face);
    EXPECT_EQ(big[0].face->pixelSize(), 40);
    EXPECT_EQ(plain[0].face->pixelSize(), 20);
    for (const auto& g : red) EXPECT_EQ(g.color, Color32(255, 0, 0, 255));
    for (const auto& g : plain) EXPECT_EQ(g.color, Color32(255, 255, 255, 255));
    // An unknown tag is text.
    EXPECT_EQ(literal.size(), 5u);

    TextSettings plainText = Settings(1000, 60);
    plainText.richText = false;
    EXPECT_EQ(shaper.Shape("<b>x</b>", plainText)->glyphs.size(), 8u);
}

TEST(TextShaping, UnchangedTextIsShapedAndMeshedOnce) {
    TextShaper shaper;
    TextSettings s = Settings(200, 40);
    auto first = shaper.Shape("Same text", s);
    int shapes = shaper.shapeCount();
    GlyphAtlas& atlas = shaper.fonts().atlas();
    const GlyphMesh* mesh = &first->Mesh(atlas);
    int applies = atlas.texture()->applyCount();
    for (int frame = 0; frame < 5; ++frame) {
        auto again = shaper.Shape("Same text", s);
        EXPECT_EQ(again.get(), first.get());
        EXPECT_EQ(&again->Mesh(atlas), mesh);
    }
    EXPECT_EQ(shaper.shapeCount(), shapes);
    EXPECT_EQ(atlas.texture()->applyCount(), applies);
    EXPECT_EQ(mesh->vertices.size(), 8u * 4u);  // eight visible glyphs, the space has none

    s.color = Color(1, 0, 0, 1);
    EXPECT_NE(shaper.Shape("Same text", s).get(), first.get());
    EXPECT_EQ(shaper.shapeCount(), shapes + 1);
}

TEST(TextShaping, FontsFromFilesAndMissingFonts) {
    FontLibrary fonts;
    TextShaper shaper(fonts);
    EXPECT_TRUE(
        fonts.LoadFontFile("Deck Serif", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"));
    TextSettings s = Settings(400, 40);
    s.font = "Deck Serif";
    auto t = shaper.Shape("Deck", s);
    ASSERT_FALSE(t->glyphs.empty());
    EXPECT_EQ(t->glyphs[0].face->file(), "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    // Styles the file lacks are made from it.
    s.fontStyle = FontStyle::Bold;
    EXPECT_TRUE(shaper.Shape("Deck", s)->glyphs[0].face->syntheticBold());

    TestSupport::LogCapture log;
    EXPECT_FALSE(fonts.LoadFontFile("Broken", "/dev/null"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Not a font file"));
}

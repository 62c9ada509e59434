#pragma once
// Text shaping: rich-text runs (bold, italic, colour, size), bidirectional
// reordering with FriBidi, shaping with HarfBuzz, wrapping at a width,
// horizontal and vertical alignment inside a rect, and measuring for the
// layout's preferred sizes. Shaped results are cached by text and settings,
// and each keeps the glyph mesh built from it, so text that does not change
// costs one look-up per frame.
//
// Layout space: x to the right from the rect's left edge, y downwards from
// its top edge, glyph positions on their baseline. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/vector.h"
#include "engine/text/fonts.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text_metrics.h"

namespace Engine {

enum class HorizontalTextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Middle, Bottom };
// Auto takes each paragraph's direction from its first strong character.
enum class TextDirection { Auto, LeftToRight, RightToLeft };

struct TextSettings {
    std::string font;  // "" is the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color(1, 1, 1, 1);
    bool richText = true;
    // Wrap at size.x; otherwise lines run on past the rect.
    bool wrap = true;
    Vector2 size;  // the rect the text is aligned in
    HorizontalTextAlignment horizontal = HorizontalTextAlignment::Left;
    VerticalTextAlignment vertical = VerticalTextAlignment::Top;
    // Left and Right swap for a right-to-left paragraph, so that "Left"
    // means "where lines start" in both directions.
    bool alignByDirection = true;
    TextDirection direction = TextDirection::Auto;
    float lineSpacing = 1.0f;
};

struct ShapedGlyph {
    FontFace* face = nullptr;
    std::uint32_t glyph = 0;
    // Pen position on the baseline, in layout space.
    Vector2 position;
    float advance = 0;
    // Byte offset of the character it came from, in the text without its
    // rich-text tags (for a UI line: in its runs' texts laid end to end).
    int cluster = 0;
    Color32 color;
    bool rightToLeft = false;
};

struct ShapedLine {
    float x = 0;         // left edge after alignment
    float baseline = 0;  // y of the baseline
    float width = 0;
    float height = 0;
    int firstGlyph = 0;
    int glyphCount = 0;
    bool rightToLeft = false;  // the paragraph's direction
};

// Glyph quads: four vertices each (lower left, upper left, upper right,
// lower right), two triangles.
struct GlyphMesh {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
};

class ShapedText {
  public:
    std::vector<ShapedGlyph> glyphs;  // line by line, each line in visual order
    std::vector<ShapedLine> lines;
    // The widest line and the height of all lines.
    Vector2 size;

    // Glyph quads with the origin at the rect's top left corner and y up
    // (draw them translated to that corner), tinted with the run colours,
    // from the glyph atlas; built once, and again only when the atlas has
    // started over.
    const GlyphMesh& Mesh(GlyphAtlas& atlas) const;

  private:
    mutable GlyphMesh mesh_;
    mutable int meshGeneration_ = -1;
};

class TextShaper {
  public:
    explicit TextShaper(FontLibrary& fonts = FontLibrary::Shared());
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    static TextShaper& Shared();

    // The cached result for this text and these settings.
    std::shared_ptr<const ShapedText> Shape(const std::string& text, const TextSettings& settings);
    // One line the UI laid out: its runs shaped together, so that a
    // right-to-left run and the Latin word inside it reorder as one line.
    // Glyph x from the line's start, the baseline at the line's ascent
    // (lines[0].baseline). Auto direction unless rightToLeft.
    std::shared_ptr<const ShapedText> ShapeLine(const TextLine& line, const std::string& font,
                                                bool rightToLeft);

    // The text's size on one line per paragraph (the preferred width) and,
    // wrapped at settings.size.x, its height (the preferred height).
    float PreferredWidth(const std::string& text, const TextSettings& settings);
    float PreferredHeight(const std::string& text, const TextSettings& settings);

    // How many shapings ran (cache misses).
    int shapeCount() const { return shapes_; }
    void ClearCache() { cache_.clear(); }

    FontLibrary& fonts() { return fonts_; }

  private:
    std::shared_ptr<ShapedText> Layout(const std::vector<TextRun>& runs,
                                       const TextSettings& settings);
    std::shared_ptr<const ShapedText> Cached(std::string key, const std::vector<TextRun>& runs,
                                             const TextSettings& s);

    FontLibrary& fonts_;
    std::unordered_map<std::string, std::shared_ptr<const ShapedText>> cache_;
    struct HbBuffer;
    std::unique_ptr<HbBuffer> buffer_;
    int shapes_ = 0;
};

// The UI's text metrics from real fonts: widths are shaped advances, line
// heights the fonts' own. Install() makes it the metrics every Text uses.
class ShapingTextMetrics : public ITextMetrics {
  public:
    explicit ShapingTextMetrics(TextShaper& shaper = TextShaper::Shared()) : shaper_(&shaper) {}
    float MeasureWidth(std::string_view text, std::string_view font, float size, bool bold,
                       bool italic) const override;
    float LineHeight(std::string_view font, float size) const override;
    // Shapes each laid-out line and places its glyphs from the shaper's atlas.
    std::shared_ptr<Texture2D> MeshText(const TextDraw& text, VertexHelper& mesh) const override;
    static void Install(TextShaper& shaper = TextShaper::Shared());

  private:
    TextShaper* shaper_;
};

}  // namespace Engine

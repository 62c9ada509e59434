#pragma once
// Measuring and laying out text. The metrics interface gives advances and
// line heights; the renderer installs one that shapes with real fonts
// (right-to-left included), tests use the fixed-advance metrics. Rich text
// tags are parsed here, so every metric sees the same styled runs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A stretch of text with one style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color = Color::white();
    float size = 14;
    int link = -1;    // the run's link, counted from 0 in text order; -1 none
    float x = 0;      // on its line, from the line's start
    float width = 0;  // as measured
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float height = 0;
    float x = 0;  // offset of the line from the rect's left edge (alignment)
    float y = 0;  // offset of the line's top below the rect's top edge
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;   // the widest line
    float height = 0;  // all lines with their spacing
};

class Texture2D;
class VertexHelper;
struct TextDraw;

class ITextMetrics {
  public:
    virtual ~ITextMetrics() = default;
    // The advance of a run of text (UTF-8) in a font at a size.
    virtual float MeasureWidth(std::string_view text, std::string_view font, float size, bool bold,
                               bool italic) const = 0;
    virtual float LineHeight(std::string_view font, float size) const = 0;
    // The glyph quads of a laid-out text, coloured, in the text's local space,
    // appended to mesh; returns the texture they sample. Metrics that have no
    // glyphs to draw (the fixed-advance ones) append nothing and return null,
    // and the text is left out of the picture.
    virtual std::shared_ptr<Texture2D> MeshText(const TextDraw& text, VertexHelper& mesh) const;
};

// Every code point advances advanceRatio x size (bold ones boldExtra more);
// a line is lineRatio x size high. Deterministic, for tests and tools.
class FixedAdvanceTextMetrics : public ITextMetrics {
  public:
    explicit FixedAdvanceTextMetrics(float advanceRatio = 0.5f, float lineRatio = 1.0f,
                                     float boldExtra = 0.0f)
        : advance_(advanceRatio), line_(lineRatio), bold_(boldExtra) {}
    float MeasureWidth(std::string_view text, std::string_view font, float size, bool bold,
                       bool italic) const override;
    float LineHeight(std::string_view, float size) const override { return line_ * size; }

  private:
    float advance_, line_, bold_;
};

class TextMetrics {
  public:
    TextMetrics() = delete;
    // The metrics every text uses; the fixed-advance one until another is set.
    static const ITextMetrics& current();
    static void Set(std::shared_ptr<const ITextMetrics> metrics);
    static void ResetForTests();
    // Moves on whenever other metrics are installed: what was measured before is stale.
    static std::uint64_t generation();
};

// <b>, <i>, <color=#RRGGBB[AA] or a name>, <size=n>, <link> or <link=id>
// and their closing tags.
// Anything else that looks like a tag stays text, as do tags when rich text is off.
std::vector<TextRun> ParseRichText(std::string_view text, bool richText, float baseSize,
                                   bool baseBold, bool baseItalic);
// The text without the tags ParseRichText understands.
std::string StripRichText(std::string_view text);

struct TextLayoutSettings {
    std::string font;
    float fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    bool wrap = true;       // wrap at the width; otherwise lines only break at '\n'
    float width = 0;        // the rect's width
    float height = 0;       // the rect's height, for vertical alignment
    float lineSpacing = 1;  // a multiple of the line height
    int alignment = 0;      // a TextAnchor value
    // A word wider than the line is cut between its characters (ids,
    // codes, addresses); otherwise it runs past the width on its own line.
    bool breakLongWords = false;
    bool operator==(const TextLayoutSettings&) const = default;
};

TextLayout LayOutText(std::string_view text, const TextLayoutSettings& settings,
                      const ITextMetrics& metrics);

}  // namespace Engine

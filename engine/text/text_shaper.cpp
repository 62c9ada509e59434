/*
 * Turns rich text into positioned glyphs, and those into textured quads for the UI. Shape and
 * ShapeLine look in a cache first; on a miss Layout reads the runs into characters and styles,
 * gives each paragraph to a ParagraphLayout, which finds directions, shapes, breaks lines and
 * orders them visually, and then aligns the lines. Mesh places the glyphs in the atlas and keeps
 * its quads until the atlas generation changes. ShapingTextMetrics measures and draws through
 * these. The cache and the one HarfBuzz buffer have no lock, so a shaper must stay on one thread.
 */
#include "engine/text/text_shaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "engine/core/encoding.h"

namespace Engine {

// Lives as long as the shaper and is cleared and refilled for each run, so its storage is reused.
struct TextShaper::HbBuffer {
    hb_buffer_t* buffer = hb_buffer_create();
    ~HbBuffer() { hb_buffer_destroy(buffer); }
};

namespace {

// Size, bold and italic have already gone into choosing the face, so face and colour are what
// remains of a run's style.
struct RunStyle {
    FontFace* face = nullptr;
    Color32 color;
};

struct Char {
    char32_t cp;
    int byte;   // offset in the source text
    int style;  // index into the style list
};

// Where a line may break; a no-break space is not one.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// The characters of the runs with their styles; cluster offsets count
// bytes of the runs' text laid end to end.
void ReadRuns(FontLibrary& fonts, const TextSettings& s, const std::vector<TextRun>& runs,
              std::vector<Char>& chars, std::vector<RunStyle>& styles) {
    int offset = 0;
    for (const TextRun& run : runs) {
        FontStyle fs = run.bold ? (run.italic ? FontStyle::BoldAndItalic : FontStyle::Bold)
                                : (run.italic ? FontStyle::Italic : FontStyle::Normal);
        Color color = run.hasColor ? run.color : s.color;
        // A null face is let through; ParagraphLayout::Shape puts the fallback in its place.
        RunStyle style{fonts.Face(s.font, fs, int(std::lround(run.size))), Color32(color)};
        int index = -1;
        for (std::size_t k = 0; k < styles.size(); ++k)
            if (styles[k].face == style.face && styles[k].color == style.color) index = int(k);
        if (index < 0) {
            styles.push_back(style);
            index = int(styles.size()) - 1;
        }
        for (std::size_t i = 0; i < run.text.size();) {
            int at = offset + int(i);
            char32_t c = DecodeUtf8(run.text, i);
            // Dropping the carriage return makes "\r\n" one break at the newline, while the byte
            // offsets still count it.
            if (c != U'\r') chars.push_back(Char{c, at, index});
        }
        offset += int(run.text.size());
    }
}

// Lengths are in pixels, y up as in HarfBuzz. Several glyphs may share a cluster, and a ligature
// carries that of its first character.
struct Glyph {
    std::uint32_t id;
    int cluster;  // index in the paragraph
    float advance, xOffset, yOffset;
};

// A stretch of one level, face and script, shaped as a whole. Line breaks don't split it: EmitLine
// picks out the glyphs of its line by cluster.
struct Run {
    int start, end;  // characters of the paragraph
    int level;
    FontFace* face;
    std::vector<Glyph> glyphs;  // in visual order, as HarfBuzz gives them
};

// Stands for a run on one line. EmitLine reorders these and not the runs, because a run may reach
// over several lines.
struct Piece {
    const Run* run;
    int level;
};

// Lays out one paragraph. Levels, widths and clusters are indexed from the paragraph's start,
// while chars_ is read at base_ + k. runs_ is only added to, so each paragraph needs a fresh
// object, and the lists and settings it refers to must outlive it.
class ParagraphLayout {
  public:
    ParagraphLayout(const std::vector<Char>& chars, const std::vector<RunStyle>& styles,
                    const TextSettings& settings, hb_buffer_t* buffer, FontFace* fallback)
        : chars_(chars),
          styles_(styles),
          settings_(settings),
          buffer_(buffer),
          fallback_(fallback) {}

    // Lays out chars[a, b) as lines appended to out, from the top at y.
    void Run(int a, int b, ShapedText& out, float& y) {
        int n = b - a;
        base_ = a;
        // At least one element, so that an empty paragraph still has valid data pointers.
        std::vector<FriBidiChar> cps(std::size_t(std::max(n, 1)));
        for (int k = 0; k < n; ++k)
            cps[std::size_t(k)] = FriBidiChar(chars_[std::size_t(a + k)].cp);
        std::vector<FriBidiLevel> levels(cps.size(), 0);
        // With FRIBIDI_PAR_ON, FriBidi takes the direction from the first strong character and
        // writes what it settled on back to dir.
        FriBidiParType dir = settings_.direction == TextDirection::LeftToRight   ? FRIBIDI_PAR_LTR
                             : settings_.direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                                 : FRIBIDI_PAR_ON;
        if (n > 0) {
            std::vector<FriBidiCharType> types(cps.size());
            std::vector<FriBidiBracketType> brackets(cps.size());
            fribidi_get_bidi_types(cps.data(), n, types.data());
            fribidi_get_bracket_types(cps.data(), n, types.data(), brackets.data());
            // Zero means failure; every level is then 0 and the text runs left to right.
            if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &dir,
                                                     levels.data()))
                std::fill(levels.begin(), levels.end(), 0);
        }
        rtl_ = FRIBIDI_IS_RTL(dir);
        if (settings_.direction == TextDirection::Auto && n == 0) rtl_ = false;

        Itemize(cps, levels, n);
        std::vector<float> widths(std::size_t(n), 0.0f);
        // Summed by cluster: an "fi" ligature puts its whole advance on the f and leaves the i at
        // 0, and a combining mark adds to the cluster it belongs to.
        for (const auto& run : runs_)
            for (const Glyph& g : run.glyphs) widths[std::size_t(g.cluster)] += g.advance;

        for (auto [ls, le] : BreakLines(widths, n)) {
            // A line that ends at n keeps its trailing spaces, and they count in its width.
            int visibleEnd = le;
            if (le < n)  // a soft break: the spaces it broke at take no room
                while (visibleEnd > ls && IsSpace(chars_[std::size_t(base_ + visibleEnd - 1)].cp))
                    --visibleEnd;
            EmitLine(ls, visibleEnd, out, y);
        }
    }

  private:
    // Cuts the paragraph into runs and shapes each. In "ab 12 где" the space and digits have no
    // script of their own and stay with the Latin letters, so the runs are [0, 6) and [6, 9).
    // Neutral characters at the start of a run take the script of the first letter after them.
    void Itemize(const std::vector<FriBidiChar>& cps, const std::vector<FriBidiLevel>& levels,
                 int n) {
        hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
        int start = 0;
        hb_script_t script = HB_SCRIPT_COMMON;
        auto faceAt = [&](int k) {
            return styles_[std::size_t(chars_[std::size_t(base_ + k)].style)].face;
        };
        for (int k = 0; k <= n; ++k) {
            hb_script_t s = k < n ? hb_unicode_script(ufuncs, hb_codepoint_t(cps[std::size_t(k)]))
                                  : HB_SCRIPT_COMMON;
            bool neutral =
                s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
            // k == n comes first: it closes the last run and keeps levels[k] and faceAt(k) inside
            // the paragraph. Colour isn't compared, so letters still join and form ligatures
            // across a change of colour.
            bool split =
                k == n || (k > start && (levels[std::size_t(k)] != levels[std::size_t(start)] ||
                                         faceAt(k) != faceAt(start) ||
                                         (!neutral && script != HB_SCRIPT_COMMON && s != script)));
            if (split && k > start) {
                Shape(cps, start, k, levels[std::size_t(start)], script, faceAt(start));
                start = k;
                script = HB_SCRIPT_COMMON;
            }
            if (k < n && !neutral && script == HB_SCRIPT_COMMON) script = s;
        }
    }

    void Shape(const std::vector<FriBidiChar>& cps, int start, int end, int level,
               hb_script_t script, FontFace* face) {
        // With no fallback either, the run is kept without glyphs and takes no width.
        struct Run run {
            start, end, level, face ? face : fallback_, {}
        };
        if (run.face) {
            hb_buffer_clear_contents(buffer_);
            // HarfBuzz gets the whole paragraph with the run marked in it: it sees the
            // neighbouring characters, which decide how Arabic letters join, and its clusters come
            // out as paragraph indices.
            hb_buffer_add_utf32(buffer_, reinterpret_cast<const std::uint32_t*>(cps.data()),
                                int(cps.size()), unsigned(start), end - start);
            // Odd levels run right to left, and HarfBuzz then returns the glyphs already in visual
            // order.
            hb_buffer_set_direction(buffer_, (level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            // A run of digits or punctuation alone found no script in Itemize.
            hb_buffer_set_script(buffer_, script == HB_SCRIPT_COMMON ? HB_SCRIPT_LATIN : script);
            hb_buffer_set_language(buffer_, hb_language_get_default());
            hb_shape(run.face->hbFont(), buffer_, nullptr, 0);
            unsigned count = 0;
            hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
            hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
            run.glyphs.reserve(count);
            // Positions are in 1/64 pixel: an x_advance of 640 is 10 pixels.
            for (unsigned g = 0; g < count; ++g)
                run.glyphs.push_back(Glyph{
                    infos[g].codepoint, int(infos[g].cluster), float(pos[g].x_advance) / 64.0f,
                    float(pos[g].x_offset) / 64.0f, float(pos[g].y_offset) / 64.0f});
        }
        runs_.push_back(std::move(run));
    }

    // Returns [start, end) pairs that cover the paragraph without gaps. With a width of 100 and 30
    // for each character, "ab cd" reaches 90 after the space; c would make 120, so the lines are
    // [0, 3) and [3, 5). "abcd" has no space and is cut before the d.
    std::vector<std::pair<int, int>> BreakLines(const std::vector<float>& widths, int n) const {
        std::vector<std::pair<int, int>> lines;
        float maxWidth = settings_.size.x;
        int start = 0, lastBreak = -1;
        float width = 0;
        bool wrap = settings_.wrap && maxWidth > 0;
        for (int k = 0; k < n && wrap; ++k) {
            bool space = IsSpace(chars_[std::size_t(base_ + k)].cp);
            float w = widths[std::size_t(k)];
            // A space doesn't cause a break; it may hang over the edge, and Run trims it. k >
            // start puts at least one character before each break, however narrow the box.
            if (!space && width + w > maxWidth && k > start) {
                // A break already used equals start and fails this test, so it isn't taken twice.
                if (lastBreak > start) {
                    lines.emplace_back(start, lastBreak);
                    start = lastBreak;
                    width = 0;
                    // The part of the word already passed moves to the new line, so its width is
                    // counted again there.
                    for (int j = start; j < k; ++j) width += widths[std::size_t(j)];
                } else {
                    lines.emplace_back(start, k);
                    start = k;
                    width = 0;
                }
            }
            width += w;
            // The break lies after the space, which therefore stays on the line it ends.
            if (space) lastBreak = k + 1;
        }
        // Also gives an empty paragraph its one line, [0, 0).
        lines.emplace_back(start, n);
        return lines;
    }

    void EmitLine(int ls, int le, ShapedText& out, float& y) {
        std::vector<Piece> pieces;
        // A run counts when it overlaps the line at all; the glyphs outside are left out below.
        for (const auto& run : runs_)
            if (run.end > ls && run.start < le) pieces.push_back(Piece{&run, run.level});
        // Reverse every stretch at or above each level, from the highest
        // level down to the lowest odd one: the visual order of the runs.
        int maxLevel = 0, minOdd = 1000;
        // Without a right-to-left piece minOdd stays 1000, above the levels FriBidi gives, and the
        // loop below does nothing.
        for (const Piece& p : pieces) {
            maxLevel = std::max(maxLevel, p.level);
            if (p.level & 1) minOdd = std::min(minOdd, p.level);
        }
        // Pieces A B C D E at levels 0 1 2 1 0: level 2 turns C alone, level 1 turns B C D, and
        // the line reads A D C B E.
        for (int level = maxLevel; level >= minOdd && level > 0; --level) {
            for (std::size_t k = 0; k < pieces.size();) {
                if (pieces[k].level < level) {
                    ++k;
                    continue;
                }
                std::size_t j = k;
                while (j < pieces.size() && pieces[j].level >= level) ++j;
                std::reverse(pieces.begin() + std::ptrdiff_t(k),
                             pieces.begin() + std::ptrdiff_t(j));
                k = j;
            }
        }

        ShapedLine line;
        line.rightToLeft = rtl_;
        line.firstGlyph = int(out.glyphs.size());
        float ascender = 0, descender = 0, height = 0;
        // Takes the largest extents of the line's faces, so that text of mixed sizes shares one
        // baseline.
        auto measure = [&](const FontFace* f) {
            if (!f) return;
            ascender = std::max(ascender, f->ascender());
            descender = std::min(descender, f->descender());
            height = std::max(height, f->lineHeight());
        };
        for (const Piece& p : pieces) measure(p.run->face);
        // An empty line takes its height from the style of the character at its start, which for a
        // blank line is the newline itself. After the last character there is none, and the
        // fallback is measured.
        if (pieces.empty()) {
            int k = base_ + ls;
            measure(k < int(chars_.size()) ? styles_[std::size_t(chars_[std::size_t(k)].style)].face
                                           : fallback_);
        }

        float pen = 0;
        for (const Piece& p : pieces) {
            for (const Glyph& g : p.run->glyphs) {
                if (g.cluster < ls || g.cluster >= le) continue;
                const Char& c = chars_[std::size_t(base_ + g.cluster)];
                ShapedGlyph sg;
                sg.face = p.run->face;
                sg.glyph = g.id;
                // HarfBuzz offsets point up while positions here run down from the top, hence the
                // sign.
                sg.position = Vector2{pen + g.xOffset, -g.yOffset};  // baseline added below
                sg.advance = g.advance;
                sg.cluster = c.byte;
                sg.color = styles_[std::size_t(c.style)].color;
                sg.rightToLeft = (p.level & 1) != 0;
                out.glyphs.push_back(sg);
                pen += g.advance;
            }
        }
        line.width = pen;
        line.height = height * settings_.lineSpacing;
        // Line spacing stretches the distance to the next line, not this baseline. With ascender
        // 19, height 24 and spacing 1.5 the first baseline is at 19 and the second at 36 + 19 =
        // 55.
        line.baseline = y + ascender;
        line.glyphCount = int(out.glyphs.size()) - line.firstGlyph;
        y += line.height;
        out.lines.push_back(line);
    }

    const std::vector<Char>& chars_;
    const std::vector<RunStyle>& styles_;
    const TextSettings& settings_;
    hb_buffer_t* buffer_;
    FontFace* fallback_;
    std::vector<struct Run> runs_;
    int base_ = 0;
    bool rtl_ = false;
};

// Appends raw bytes, so two keys match only when the values are equal bit for bit.
void AppendKey(std::string& key, const void* data, std::size_t size) {
    key.append(static_cast<const char*>(data), size);
}

}  // namespace

TextShaper::TextShaper(FontLibrary& fonts) : fonts_(fonts), buffer_(std::make_unique<HbBuffer>()) {}
TextShaper::~TextShaper() = default;

TextShaper& TextShaper::Shared() {
    static TextShaper shaper;
    return shaper;
}

// The key holds the text and the settings that Layout reads, colour and box size included. A
// setting that starts to affect the layout has to be added to it, or texts that differ only in it
// would share a result.
std::shared_ptr<const ShapedText> TextShaper::Shape(const std::string& text,
                                                    const TextSettings& s) {
    std::string key;
    key.reserve(text.size() + s.font.size() + 64);
    key.append(text).push_back('\0');
    key.append(s.font).push_back('\0');
    int ints[] = {s.fontSize,        int(s.fontStyle), int(s.richText),         int(s.wrap),
                  int(s.horizontal), int(s.vertical),  int(s.alignByDirection), int(s.direction)};
    float floats[] = {s.color.r, s.color.g, s.color.b,    s.color.a,
                      s.size.x,  s.size.y,  s.lineSpacing};
    AppendKey(key, ints, sizeof ints);
    AppendKey(key, floats, sizeof floats);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    bool bold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    bool italic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
    // The markup is parsed only on a miss; the key was made from the unparsed text.
    return Cached(std::move(key), ParseRichText(text, s.richText, float(s.fontSize), bold, italic),
                  s);
}

std::shared_ptr<const ShapedText> TextShaper::Cached(std::string key,
                                                     const std::vector<TextRun>& runs,
                                                     const TextSettings& s) {
    // The whole cache goes at 4096 entries. Results that callers still hold live on through their
    // shared pointers.
    if (cache_.size() >= 4096) cache_.clear();
    std::shared_ptr<const ShapedText> shaped = Layout(runs, s);
    cache_.emplace(std::move(key), shaped);
    return shaped;
}

// Shapes a line the UI has already broken and parsed, so wrapping and rich text are off.
// alignByDirection is off too, which leaves placing the line to the caller.
std::shared_ptr<const ShapedText> TextShaper::ShapeLine(const TextLine& line,
                                                        const std::string& font, bool rightToLeft) {
    TextSettings s;
    s.font = font;
    s.wrap = false;
    s.richText = false;
    s.direction = rightToLeft ? TextDirection::RightToLeft : TextDirection::Auto;
    s.alignByDirection = false;
    std::string key = "\x01line\0" + font + '\0' + char(rightToLeft ? 1 : 0);
    // The runs' x and width aren't part of the key because Layout doesn't read them: the same
    // words elsewhere on the screen find the same entry.
    for (const TextRun& run : line.runs) {
        key.append(run.text).push_back('\0');
        float values[] = {run.size, run.color.r, run.color.g, run.color.b, run.color.a};
        char flags[] = {char(run.bold), char(run.italic), char(run.hasColor)};
        AppendKey(key, values, sizeof values);
        AppendKey(key, flags, sizeof flags);
    }
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    // The runs bring their own sizes; this one only sets the size of the fallback face in Layout.
    if (!line.runs.empty()) s.fontSize = int(std::lround(line.runs.front().size));
    return Cached(std::move(key), line.runs, s);
}

// Places everything from the top left first and aligns in a second pass, because the offsets need
// the finished widths and the total height.
std::shared_ptr<ShapedText> TextShaper::Layout(const std::vector<TextRun>& runs,
                                               const TextSettings& settings) {
    // Counts layouts made, so a cache hit leaves it unchanged.
    ++shapes_;
    auto out = std::make_shared<ShapedText>();
    std::vector<Char> chars;
    std::vector<RunStyle> styles;
    ReadRuns(fonts_, settings, runs, chars, styles);
    FontFace* fallback = fonts_.Face(settings.font, settings.fontStyle, settings.fontSize);

    float y = 0;
    int start = 0, n = int(chars.size());
    // Going up to n handles the last paragraph, which no newline ends. "a\nb" gives [0, 1) and [2,
    // 3); an empty text gives one empty paragraph, and so one line.
    for (int k = 0; k <= n; ++k) {
        if (k < n && chars[std::size_t(k)].cp != U'\n') continue;
        ParagraphLayout(chars, styles, settings, buffer_->buffer, fallback).Run(start, k, *out, y);
        start = k + 1;
    }

    float widest = 0;
    for (const ShapedLine& line : out->lines) widest = std::max(widest, line.width);
    float total = y;
    out->size = Vector2{widest, total};

    float offsetY = 0;
    // A text 40 high in a box of 100 starts at 30 in the middle and at 60 at the bottom. One
    // taller than the box gets a negative offset and sticks out at the top.
    if (settings.vertical == VerticalTextAlignment::Middle) offsetY = (settings.size.y - total) / 2;
    if (settings.vertical == VerticalTextAlignment::Bottom) offsetY = settings.size.y - total;
    for (ShapedLine& line : out->lines) {
        HorizontalTextAlignment h = settings.horizontal;
        // Left and right are taken as start and end here, so they swap on a right-to-left line;
        // each line decides for itself.
        if (settings.alignByDirection && line.rightToLeft && h != HorizontalTextAlignment::Center)
            h = h == HorizontalTextAlignment::Left ? HorizontalTextAlignment::Right
                                                   : HorizontalTextAlignment::Left;
        float x = 0;
        if (h == HorizontalTextAlignment::Center) x = (settings.size.x - line.width) / 2;
        if (h == HorizontalTextAlignment::Right) x = settings.size.x - line.width;
        line.x = x;
        line.baseline += offsetY;
        // Until here x counted from the line's start and y from its baseline; now both count from
        // the top left of the box.
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            ShapedGlyph& glyph = out->glyphs[std::size_t(g)];
            glyph.position = Vector2{glyph.position.x + x, glyph.position.y + line.baseline};
        }
    }
    return out;
}

// With wrapping off, alignment and box size can't change the widest line. Setting them to fixed
// values lets labels that differ only in these share a cache entry.
float TextShaper::PreferredWidth(const std::string& text, const TextSettings& settings) {
    TextSettings unwrapped = settings;
    unwrapped.wrap = false;
    unwrapped.horizontal = HorizontalTextAlignment::Left;
    unwrapped.vertical = VerticalTextAlignment::Top;
    unwrapped.size = Vector2::zero();
    return Shape(text, unwrapped)->size.x;
}

// The width stays as given, since wrapping depends on it; the box height and vertical alignment
// don't affect the result.
float TextShaper::PreferredHeight(const std::string& text, const TextSettings& settings) {
    TextSettings top = settings;
    top.vertical = VerticalTextAlignment::Top;
    top.size.y = 0;
    return Shape(text, top)->size.y;
}

// Builds the quads only when the atlas has moved on since the last build. The reference is to the
// text's own mesh, which a later call may refill.
const GlyphMesh& ShapedText::Mesh(GlyphAtlas& atlas) const {
    for (int attempt = 0; attempt < 2 && meshGeneration_ != atlas.generation(); ++attempt) {
        int generation = atlas.generation();
        mesh_.vertices.clear();
        mesh_.indices.clear();
        float size = float(atlas.texture()->width());
        for (const ShapedGlyph& g : glyphs) {
            if (!g.face) continue;
            // The entry is read before the next Glyph call, which may start the atlas over and
            // invalidate it.
            const AtlasGlyph& a = atlas.Glyph(*g.face, g.glyph);
            if (a.empty) continue;
            // Whole pixels keep atlas texels on screen pixels. The quad flips to y up: a baseline
            // at 20, a.top 12 and height 12 give top 8 and a quad from -20 to -8.
            float left = std::round(g.position.x) + float(a.left);
            float top = std::round(g.position.y) - float(a.top);
            Rect quad(left, -top - a.pixels.height, a.pixels.width, a.pixels.height);
            Rect uv(a.pixels.x / size, a.pixels.y / size, a.pixels.width / size,
                    a.pixels.height / size);
            Color c(g.color.r / 255.0f, g.color.g / 255.0f, g.color.b / 255.0f, g.color.a / 255.0f);
            const UIVertex corners[4] = {
                {Vector3(quad.xMin(), quad.yMin(), 0), c, Vector2(uv.xMin(), uv.yMin())},
                {Vector3(quad.xMin(), quad.yMax(), 0), c, Vector2(uv.xMin(), uv.yMax())},
                {Vector3(quad.xMax(), quad.yMax(), 0), c, Vector2(uv.xMax(), uv.yMax())},
                {Vector3(quad.xMax(), quad.yMin(), 0), c, Vector2(uv.xMax(), uv.yMin())}};
            auto base = std::uint32_t(mesh_.vertices.size());
            mesh_.vertices.insert(mesh_.vertices.end(), std::begin(corners), std::end(corners));
            // Corners go bottom left, top left, top right, bottom right, and make the triangles 0
            // 1 2 and 2 3 0.
            for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) mesh_.indices.push_back(base + i);
        }
        // Starting over mid-way moves the glyphs placed before it: build again.
        meshGeneration_ = atlas.generation() == generation ? generation : -1;
    }
    // After the loop, so that all new glyphs go to the texture in one Apply.
    atlas.Flush();
    return mesh_;
}

// Goes through Shape, so measuring the same text again is a cache look-up. A text with newlines
// measures as its widest line.
float ShapingTextMetrics::MeasureWidth(std::string_view text, std::string_view font, float size,
                                       bool bold, bool italic) const {
    TextSettings s;
    s.font = std::string(font);
    s.fontSize = int(std::lround(size));
    s.fontStyle = bold ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold)
                       : (italic ? FontStyle::Italic : FontStyle::Normal);
    s.richText = false;
    s.wrap = false;
    s.alignByDirection = false;
    return shaper_->Shape(std::string(text), s)->size.x;
}

// Without a face the font size itself stands in for the line height.
float ShapingTextMetrics::LineHeight(std::string_view font, float size) const {
    FontFace* face =
        shaper_->fonts().Face(std::string(font), FontStyle::Normal, int(std::lround(size)));
    return face ? face->lineHeight() : size;
}

// Shapes the lines, gets all their glyphs into one atlas texture, and only then copies the quads
// out, because placing a later line may move the glyphs of an earlier one.
std::shared_ptr<Texture2D> ShapingTextMetrics::MeshText(const TextDraw& text,
                                                        VertexHelper& mesh) const {
    GlyphAtlas& atlas = shaper_->fonts().atlas();
    // Glyphs are shaped and rasterised at the pixel size they are shown at
    // and scaled back into the text's local space, so that each texel of
    // the atlas lands on one pixel of the screen.
    // The scale goes in eighths: a text zooming in and out (a deck box flying
    // to the middle) is shaped and rasterised at a few sizes, not at a new
    // one every frame; at rest a canvas's scale is one of them (1, 1.5, 2, 3).
    float scale = std::max(0.125f, std::round((text.pixelScale > 0 ? text.pixelScale : 1) * 8) / 8);
    bool scaled = scale != 1;
    struct Line {
        std::shared_ptr<const ShapedText> shaped;
        Vector3 origin;
    };
    std::vector<Line> lines;
    TextLine at;
    for (const TextLine& line : text.layout.lines) {
        if (line.runs.empty()) continue;
        const TextLine* shapedLine = &line;
        if (scaled) {
            // The layout is the caller's and stays as it is; the sizes are changed in a copy.
            at = line;
            for (TextRun& run : at.runs) run.size *= scale, run.x *= scale, run.width *= scale;
            at.width *= scale;
            at.height *= scale;
            shapedLine = &at;
        }
        auto shaped = shaper_->ShapeLine(*shapedLine, text.font, text.rightToLeft);
        if (shaped->lines.empty()) continue;
        // The shaped line's origin is its top left corner; the UI's line
        // tops run down from the rect's top.
        lines.push_back({std::move(shaped),
                         Vector3(text.localRect.xMin() + line.x, text.localRect.yMax() - line.y, 0)});
    }
    // Every line samples the one texture returned: the atlas starting over
    // while a later line is placed leaves the earlier lines' glyphs in the
    // old texture, so their meshes are placed again in the new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int generation = atlas.generation();
        for (const Line& line : lines) line.shaped->Mesh(atlas);
        // An unchanged generation over a whole pass means that all lines lie in the current
        // texture.
        if (atlas.generation() == generation) break;
    }
    float inverse = 1 / scale;
    for (const Line& line : lines) {
        const GlyphMesh& glyphs = line.shaped->Mesh(atlas);
        // Taken before the vertices are added, since the line's indices count from its own first
        // vertex.
        int base = mesh.currentVertCount();
        // The text's colour is applied here and not passed to ShapeLine, so lines that differ only
        // in it share one shaped result.
        for (const UIVertex& v : glyphs.vertices) {
            // Runs with their own colour keep it, under the text's alpha.
            Color c = v.color == Color::white()
                          ? text.color
                          : Color(v.color.r, v.color.g, v.color.b, v.color.a * text.color.a);
            // At scale 2 a vertex 30 pixels along lands 15 units from the line's origin.
            mesh.AddVert(v.position * inverse + line.origin, c, v.uv0);
        }
        for (std::size_t i = 0; i + 2 < glyphs.indices.size(); i += 3)
            mesh.AddTriangle(base + int(glyphs.indices[i]), base + int(glyphs.indices[i + 1]),
                             base + int(glyphs.indices[i + 2]));
    }
    // Asked for last, because starting over replaces the texture and an earlier pointer could be
    // the old one.
    return atlas.texture();
}

// The metrics object goes on using this shaper, which therefore has to outlive it.
void ShapingTextMetrics::Install(TextShaper& shaper) {
    TextMetrics::Set(std::make_shared<ShapingTextMetrics>(shaper));
}

}  // namespace Engine

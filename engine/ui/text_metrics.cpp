/*
 * Parses rich text into styled runs and arranges them in lines, using whichever metrics are
 * installed for the widths and heights. ParseRichText applies tags to a running style and cuts a
 * run at each one it accepts. LayOutText splits the runs into words, spaces and line breaks, fills
 * lines with them, then places the lines by spacing and alignment. The installed metrics are
 * shared by the whole process, and replacing them raises a generation number by which cached
 * layouts notice that they are out of date.
 */
#include "engine/ui/text_metrics.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/change_count.h"

namespace Engine {

// The default for metrics that only measure: a null texture tells the caller there are no glyphs
// to add.
std::shared_ptr<Texture2D> ITextMetrics::MeshText(const TextDraw&, VertexHelper&) const {
    return nullptr;
}

float FixedAdvanceTextMetrics::MeasureWidth(std::string_view text, std::string_view, float size,
                                            bool bold, bool) const {
    std::size_t codePoints = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++codePoints;
    return static_cast<float>(codePoints) * size * (advance_ + (bold ? bold_ : 0.f));
}

namespace {

std::shared_ptr<const ITextMetrics>& installed() {
    // Made on first use, and never null afterwards because Set ignores null; current() relies on
    // that when it dereferences.
    static std::shared_ptr<const ITextMetrics> m = std::make_shared<FixedAdvanceTextMetrics>();
    return m;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts a colour name in lower case, or # with 6 or 8 hex digits, optionally in matching quotes.
// On failure the output is left untouched. For example, #FF8000 gives red 1, green 128/255, blue 0
// and alpha 1.
bool ParseColor(std::string_view v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return false;
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); i += 2) {
            int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
            if (hi < 0 || lo < 0) return false;
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        out = Color(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    static const std::pair<std::string_view, Color> names[] = {
        {"red", Color::red()},     {"green", Color::green()},     {"blue", Color::blue()},
        {"white", Color::white()}, {"black", Color::black()},     {"yellow", Color::yellow()},
        {"cyan", Color::cyan()},   {"magenta", Color::magenta()}, {"grey", Color::gray()},
        {"gray", Color::gray()},   {"clear", Color::clear()},
    };
    for (const auto& [name, c] : names)
        if (v == name) {
            out = c;
            return true;
        }
    return false;
}

struct Style {
    bool bold, italic;
    std::vector<Color> colors;
    // The bottom entry is the base size and is never popped, so back() is valid.
    std::vector<float> sizes;
    int link = -1;
    int linksOpened = 0;
};

// Applies a tag to the style; false when it is no tag this parser knows.
bool ApplyTag(std::string_view tag, Style& s) {
    // The assignment's own value, true, is the result. Bold and italic are flags, not stacks: one
    // closing tag ends them however many were opened, even when the base style is bold.
    if (tag == "b") return s.bold = true;
    if (tag == "i") return s.italic = true;
    if (tag == "/b") return !(s.bold = false);
    if (tag == "/i") return !(s.italic = false);
    if (tag == "/color") {
        if (s.colors.empty()) return false;
        s.colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (s.sizes.size() <= 1) return false;
        s.sizes.pop_back();
        return true;
    }
    if (tag == "link" || tag.starts_with("link=")) {
        // Numbers follow the order of opening and are not reused after a closing tag. A link
        // opened inside another replaces it, and the next closing tag ends linking altogether.
        s.link = s.linksOpened++;
        return true;
    }
    if (tag == "/link") {
        if (s.link < 0) return false;
        s.link = -1;
        return true;
    }
    if (tag.starts_with("color=")) {
        Color c;
        if (!ParseColor(tag.substr(6), c)) return false;
        s.colors.push_back(c);
        return true;
    }
    if (tag.starts_with("size=")) {
        std::string_view v = tag.substr(5);
        float size = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        // The whole value must be a positive number; something like 12px is no tag and stays
        // visible as text.
        if (ec != std::errc() || p != v.data() + v.size() || size <= 0) return false;
        s.sizes.push_back(size);
        return true;
    }
    return false;
}

std::uint64_t& generationCount() {
    static std::uint64_t generation = 0;
    return generation;
}

}  // namespace

const ITextMetrics& TextMetrics::current() {
    return *installed();
}
void TextMetrics::Set(std::shared_ptr<const ITextMetrics> metrics) {
    if (!metrics) return;
    installed() = std::move(metrics);
    ++generationCount();
    SceneChanges::Note();  // every text measures anew
}
void TextMetrics::ResetForTests() {
    installed() = std::make_shared<FixedAdvanceTextMetrics>();
    ++generationCount();
    SceneChanges::Note();
}
std::uint64_t TextMetrics::generation() {
    return generationCount();
}

std::vector<TextRun> ParseRichText(std::string_view text, bool richText, float baseSize,
                                   bool baseBold, bool baseItalic) {
    std::vector<TextRun> runs;
    Style s{baseBold, baseItalic, {}, {baseSize}, -1, 0};
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        // The run takes the style in force while its characters were read, with the innermost
        // colour and size.
        TextRun r;
        r.text = std::move(pending);
        r.bold = s.bold;
        r.italic = s.italic;
        r.hasColor = !s.colors.empty();
        if (r.hasColor) r.color = s.colors.back();
        r.size = s.sizes.back();
        r.link = s.link;
        runs.push_back(std::move(r));
        pending.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            std::size_t end = text.find('>', i + 1);
            if (end != std::string_view::npos) {
                // Works on a copy, since flush still needs the old style for the text before the
                // tag.
                Style next = s;
                if (ApplyTag(text.substr(i + 1, end - i - 1), next)) {
                    flush();
                    s = std::move(next);
                    i = end + 1;
                    continue;
                }
            }
        }
        // A tag that was not accepted gives up only its opening bracket as text, and the scan goes
        // on right behind it. In "1 < 2 <b>x</b>" the first bracket fails, yet the later tag is
        // still found, giving "1 < 2 " and a bold "x".
        pending.push_back(text[i++]);
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // Styles are thrown away here, so the base size of 1 has no effect on the result.
    for (const TextRun& r : ParseRichText(text, true, 1, false, false)) out += r.text;
    return out;
}

TextLayout LayOutText(std::string_view text, const TextLayoutSettings& st,
                      const ITextMetrics& metrics) {
    bool bold = st.fontStyle == FontStyle::Bold || st.fontStyle == FontStyle::BoldAndItalic;
    bool italic = st.fontStyle == FontStyle::Italic || st.fontStyle == FontStyle::BoldAndItalic;
    std::vector<TextRun> runs = ParseRichText(text, st.richText, st.fontSize, bold, italic);

    // Break the runs into words, spaces and line breaks, each with its style.
    struct Atom {
        // Points into runs, which must therefore not change while atoms are in use.
        const TextRun* style;
        std::string text;
        bool space, newline;
        float width;
    };
    std::vector<Atom> atoms;
    for (const TextRun& r : runs) {
        std::size_t i = 0;
        while (i < r.text.size()) {
            char c = r.text[i];
            std::size_t j = i + 1;
            bool space = c == ' ' || c == '\t', newline = c == '\n';
            // Each space, tab or line break is an atom of its own, while other characters gather
            // into a word. A word ends with its run too, so a line may break where a tag changes
            // the style inside a word.
            if (!space && !newline)
                while (j < r.text.size() && r.text[j] != ' ' && r.text[j] != '\t' &&
                       r.text[j] != '\n')
                    ++j;
            Atom a{&r, r.text.substr(i, j - i), space, newline, 0};
            if (!newline) a.width = metrics.MeasureWidth(a.text, st.font, r.size, r.bold, r.italic);
            if (st.wrap && st.breakLongWords && !space && !newline && a.width > st.width + 0.001f) {
                // Pieces as wide as a line allows, cut between characters;
                // each piece holds one character at least.
                std::size_t from = 0;
                while (from < a.text.size()) {
                    std::size_t fits = from;
                    float fitsWidth = 0;
                    while (fits < a.text.size()) {
                        std::size_t next = fits + 1;
                        while (next < a.text.size() && (static_cast<unsigned char>(a.text[next]) & 0xC0) == 0x80)
                            ++next;
                        const float w = metrics.MeasureWidth(a.text.substr(from, next - from), st.font,
                                                             r.size, r.bold, r.italic);
                        // The first character is accepted even when it is too wide, so each round
                        // moves forward and the loop ends. With a width of 25 and characters 10
                        // wide, "abcde" becomes "ab", "cd" and "e".
                        if (w > st.width + 0.001f && fits > from) break;
                        fits = next;
                        fitsWidth = w;
                    }
                    atoms.push_back(Atom{&r, a.text.substr(from, fits - from), false, false, fitsWidth});
                    from = fits;
                }
            } else {
                atoms.push_back(std::move(a));
            }
            i = j;
        }
    }

    TextLayout layout;
    if (atoms.empty()) return layout;
    TextLine line;
    float lineMaxSize = 0;
    auto endLine = [&] {
        // Goes back through several runs if need be, but takes off spaces only, not tabs.
        while (!line.runs.empty() && !line.runs.back().text.empty() &&
               line.runs.back().text.back() == ' ') {
            // Trailing spaces take no room at the end of a line.
            TextRun& last = line.runs.back();
            float one = metrics.MeasureWidth(" ", st.font, last.size, last.bold, last.italic);
            last.text.pop_back();
            last.width -= one;
            line.width -= one;
            if (last.text.empty()) line.runs.pop_back();
        }
        // The tallest size on the line decides; an empty line, as between two line breaks, uses
        // the base size.
        line.height = metrics.LineHeight(st.font, lineMaxSize > 0 ? lineMaxSize : st.fontSize);
        layout.lines.push_back(std::move(line));
        line = TextLine{};
        lineMaxSize = 0;
    };
    for (const Atom& a : atoms) {
        if (a.newline) {
            endLine();
            continue;
        }
        // A word too wide for the rect stays on a line that is still empty, since breaking there
        // would only add a blank line. The small tolerance keeps rounding from wrapping a word
        // that just fits.
        if (st.wrap && !a.space && !line.runs.empty() && line.width + a.width > st.width + 0.001f)
            endLine();
        // This also drops spaces after an explicit line break while wrapping; those at the start
        // of the first line are kept.
        if (a.space && line.runs.empty() && !layout.lines.empty() && st.wrap)
            continue;  // no space opens a wrapped line
        const TextRun* s = a.style;
        // Neighbouring atoms of equal style join into one run; a new run starts where the line's
        // width has got to.
        if (line.runs.empty() || line.runs.back().bold != s->bold ||
            line.runs.back().italic != s->italic || line.runs.back().size != s->size ||
            line.runs.back().hasColor != s->hasColor || !(line.runs.back().color == s->color) ||
            line.runs.back().link != s->link) {
            TextRun r = *s;
            r.text.clear();
            r.width = 0;
            r.x = line.width;
            line.runs.push_back(std::move(r));
        }
        line.runs.back().text += a.text;
        line.runs.back().width += a.width;
        line.width += a.width;
        lineMaxSize = std::max(lineMaxSize, s->size);
    }
    // Closes the last line, so there is at least one below, and a text ending in a line break gets
    // an empty last line.
    endLine();

    float y = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        TextLine& l = layout.lines[i];
        // Spacing scales the step between line tops, not the last line's height: three lines of
        // height 20 at spacing 1.5 start at 0, 30 and 60, for a total of 80.
        if (i > 0) y += layout.lines[i - 1].height * st.lineSpacing;
        l.y = y;
        layout.width = std::max(layout.width, l.width);
    }
    layout.height = y + layout.lines.back().height;
    // The alignment counts through rows of three, left to right and then downwards. Value 5 gives
    // a remainder of 2 and a quotient of 1, so 1.0 across (right) and 0.5 down (middle).
    float h = static_cast<float>(st.alignment % 3) * 0.5f,
          v = static_cast<float>(st.alignment / 3) * 0.5f;
    // Negative when the text is taller than the rect and not aligned to the top: centred text then
    // sticks out equally at both ends.
    float top = (st.height - layout.height) * v;
    for (TextLine& l : layout.lines) {
        l.x = (st.width - l.width) * h;
        l.y += top;
    }
    return layout;
}

}  // namespace Engine

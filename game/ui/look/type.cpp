/*
 * Holds the fixed table of text styles and finds the font size at which a text fills a box.
 * FitSize answers from a process-wide cache keyed by everything the result depends on; on a miss
 * it calls Fit, which lays the text out at trial sizes in a binary search. The switches over
 * TypeRole and the list in All have to be extended together when a role is added.
 */
#include "game/ui/look/type.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace Charadix::Look {

using Engine::FontStyle;

TypeStyle Type::Style(TypeRole role) {
    switch (role) {
        case TypeRole::Word: return {300, FontStyle::Bold, 1.0f, FaceUse::Display};
        case TypeRole::Countdown: return {420, FontStyle::Bold, 1.0f, FaceUse::Display};
        case TypeRole::Timer: return {88, FontStyle::Bold, 1.0f, FaceUse::Display};
        case TypeRole::Title: return {80, FontStyle::Bold, 1.05f, FaceUse::Display};
        case TypeRole::Heading: return {60, FontStyle::Bold, 1.1f, FaceUse::Text};
        case TypeRole::Body: return {44, FontStyle::Normal, 1.2f, FaceUse::Text};
        case TypeRole::Button: return {48, FontStyle::Bold, 1.0f, FaceUse::Text};
        case TypeRole::Label: return {40, FontStyle::Bold, 1.1f, FaceUse::Text};
        case TypeRole::Caption: return {34, FontStyle::Normal, 1.2f, FaceUse::Text};
        case TypeRole::Fine: return {28, FontStyle::Normal, 1.25f, FaceUse::Text};
    }
    // Reached only by a value outside the enum, which gets the body style. With no default label
    // in the switch, compilers can warn about a role that was left out.
    return {44, FontStyle::Normal, 1.2f, FaceUse::Text};
}

// The array is static, so the pointer stays valid for the whole run; count tells how many roles
// may be read from it.
const TypeRole* Type::All(int& count) {
    static constexpr TypeRole roles[] = {
        TypeRole::Countdown, TypeRole::Word,  TypeRole::Timer, TypeRole::Title,
        TypeRole::Heading,   TypeRole::Button, TypeRole::Body, TypeRole::Label,
        TypeRole::Caption,   TypeRole::Fine};
    count = int(std::size(roles));
    return roles;
}

std::string_view Type::Name(TypeRole role) {
    switch (role) {
        case TypeRole::Word: return "Word";
        case TypeRole::Countdown: return "Countdown";
        case TypeRole::Timer: return "Timer";
        case TypeRole::Title: return "Title";
        case TypeRole::Heading: return "Heading";
        case TypeRole::Body: return "Body";
        case TypeRole::Button: return "Button";
        case TypeRole::Label: return "Label";
        case TypeRole::Caption: return "Caption";
        case TypeRole::Fine: return "Fine";
    }
    return "?";
}

namespace {

// The sizes found, by everything they depend on: a box's text is fitted
// again on every change of its language, role or text, and boxes built
// from one template fit the same texts in the same rects. The metrics'
// generation is part of the key, so other metrics measure anew.
struct FitKey {
    // Each argument of Fit needs a field here: two calls differing only in something left out
    // would share one size. Floats compare exactly, so a width of 400.001 is a different key from
    // 400.
    std::string text, font;
    FontStyle style;
    float width, height, largest, smallest, lineSpacing;
    bool wrap;
    std::uint64_t generation;
    bool operator==(const FitKey&) const = default;
};

struct FitKeyHash {
    std::size_t operator()(const FitKey& k) const noexcept {
        std::size_t h = std::hash<std::string>()(k.text);
        // Folds a value into the running hash so that order counts: a box of 300 by 100 and one of
        // 100 by 300 mix differently.
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::hash<std::string>()(k.font));
        for (float f : {k.width, k.height, k.largest, k.smallest, k.lineSpacing})
            mix(std::hash<float>()(f));
        // Doubling the style leaves the lowest bit for wrap: style value 1 gives 3 with wrapping
        // and 2 without.
        mix(std::size_t(k.style) * 2 + std::size_t(k.wrap));
        mix(std::size_t(k.generation));
        return h;
    }
};

// Far more than a session's distinct fits; dropped whole when full.
constexpr std::size_t kFitsKept = 4096;

std::unordered_map<FitKey, float, FitKeyHash>& Fits() {
    static std::unordered_map<FitKey, float, FitKeyHash> fits;
    return fits;
}

float Fit(std::string_view text, const std::string& font, FontStyle style, float width,
          float height, float largest, float smallest, bool wrap, float lineSpacing);

}  // namespace

float Type::FitSize(std::string_view text, const std::string& font, FontStyle style, float width,
                    float height, float largest, float smallest, bool wrap, float lineSpacing) {
    // The values follow the order of FitKey's fields. Five of them are neighbouring floats, so
    // swapping two would still compile and quietly mix up the cache.
    FitKey key{std::string(text), font,     style,       width, height, largest,
               smallest,          lineSpacing, wrap, Engine::TextMetrics::generation()};
    auto& fits = Fits();
    if (auto it = fits.find(key); it != fits.end()) return it->second;
    const float size = Fit(text, font, style, width, height, largest, smallest, wrap, lineSpacing);
    // Emptied before the insert, so the new size is kept; size is a plain float and does not
    // depend on the cleared entries.
    if (fits.size() >= kFitsKept) fits.clear();
    fits.emplace(std::move(key), size);
    return size;
}

namespace {

float Fit(std::string_view text, const std::string& font, FontStyle style, float width,
          float height, float largest, float smallest, bool wrap, float lineSpacing) {
    // Rounds inwards to whole sizes: 300.7 down to 95.2 gives 300 and 96. When no whole size lies
    // between, as with 20.5 and 20.2, hi is 20 and lo 21, and 21 is returned unmeasured.
    int hi = int(std::floor(largest)), lo = int(std::ceil(smallest));
    if (lo < 1) lo = 1;
    if (hi < lo) return float(lo);
    const Engine::ITextMetrics& metrics = Engine::TextMetrics::current();
    auto fits = [&](int size) {
        Engine::TextLayoutSettings s;
        s.font = font;
        s.fontSize = float(size);
        s.fontStyle = style;
        // Markup characters are measured as ordinary text.
        s.richText = false;
        s.wrap = wrap;
        s.width = width;
        s.height = height;
        s.lineSpacing = lineSpacing;
        Engine::TextLayout layout = Engine::LayOutText(text, s, metrics);
        // The hundredth absorbs rounding in the measured sums: a line of 400.005 still fits a box
        // of 400.
        return layout.width <= width + 0.01f && layout.height <= height + 0.01f;
    };
    // Testing both ends first sets up the search: from here on lo is known to fit and hi known not
    // to. If even lo is too large it is returned anyway, and the text overflows its box.
    if (fits(hi)) return float(hi);
    if (!fits(lo)) return float(lo);
    // Larger text is never narrower or shorter, so the sizes that fit run
    // from lo up to some size: search for its end.
    while (hi - lo > 1) {
        // With a gap of at least 2, mid lies strictly between the ends, so each round narrows the
        // range. From 96 and 300, if 150 is the largest that fits, mid goes 198, 147, 172, 159,
        // 153, 150, 151 and leaves lo at 150.
        int mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return float(lo);
}

}  // namespace

}  // namespace Charadix::Look

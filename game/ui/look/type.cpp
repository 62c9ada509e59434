#include "game/ui/look/type.h"

#include <cmath>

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
    return {44, FontStyle::Normal, 1.2f, FaceUse::Text};
}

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

float Type::FitSize(std::string_view text, const std::string& font, FontStyle style, float width,
                    float height, float largest, float smallest, bool wrap, float lineSpacing) {
    int hi = int(std::floor(largest)), lo = int(std::ceil(smallest));
    if (lo < 1) lo = 1;
    if (hi < lo) return float(lo);
    const Engine::ITextMetrics& metrics = Engine::TextMetrics::current();
    auto fits = [&](int size) {
        Engine::TextLayoutSettings s;
        s.font = font;
        s.fontSize = float(size);
        s.fontStyle = style;
        s.richText = false;
        s.wrap = wrap;
        s.width = width;
        s.height = height;
        s.lineSpacing = lineSpacing;
        Engine::TextLayout layout = Engine::LayOutText(text, s, metrics);
        return layout.width <= width + 0.01f && layout.height <= height + 0.01f;
    };
    if (fits(hi)) return float(hi);
    if (!fits(lo)) return float(lo);
    // Larger text is never narrower or shorter, so the sizes that fit run
    // from lo up to some size: search for its end.
    while (hi - lo > 1) {
        int mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return float(lo);
}

}  // namespace Charadix::Look

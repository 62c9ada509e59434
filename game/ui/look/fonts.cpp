#include "game/ui/look/fonts.h"

#include <map>

#include "engine/core/encoding.h"
#include "engine/scene/object.h"
#include "engine/text/fonts.h"
#include "engine/ui/text_metrics.h"

namespace Charadix::Look {

namespace {

// The language part of a code: "fr-FR" -> "fr", "pt_BR" -> "pt".
std::string_view Base(std::string_view language) {
    std::size_t cut = language.find_first_of("-_");
    return cut == std::string_view::npos ? language : language.substr(0, cut);
}

// Characters that draw nothing and so need no glyph: spaces, controls and
// the invisible format characters of bidirectional text and joining.
bool Invisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || Engine::IsWhiteSpace(c) ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

// How many of the text's visible characters the family's face draws, and how many there are.
std::pair<int, int> Coverage(const std::string& family, std::string_view text) {
    Engine::FontFace* face =
        Engine::FontLibrary::Shared().Face(family, Engine::FontStyle::Normal, 32);
    std::string plain = Engine::StripRichText(text);
    int drawn = 0, visible = 0;
    for (std::size_t i = 0; i < plain.size();) {
        char32_t c = Engine::DecodeUtf8(plain, i);
        if (Invisible(c)) continue;
        ++visible;
        if (face && face->HasGlyphFor(c)) ++drawn;
    }
    return {face ? drawn : -1, visible};
}

}  // namespace

bool Fonts::IsRightToLeft(std::string_view language) {
    std::string_view base = Base(language);
    return base == "ar" || base == "he";
}

std::vector<std::string> Fonts::Chain(std::string_view language, FaceUse use) {
    std::string_view base = Base(language);
    // Noto's Arabic and Hebrew faces lack Latin letters (and the Hebrew one
    // digits and most punctuation): texts of those alone take the Latin face.
    std::vector<std::string> latin = use == FaceUse::Display
                                         ? std::vector<std::string>{"Noto Sans Display", "Noto Sans"}
                                         : std::vector<std::string>{"Noto Sans"};
    std::vector<std::string> chain;
    if (base == "ar") chain.push_back("Noto Sans Arabic");
    if (base == "he") chain.push_back("Noto Sans Hebrew");
    chain.insert(chain.end(), latin.begin(), latin.end());
    chain.push_back(fallback);
    return chain;
}

bool Fonts::Covers(const std::string& family, std::string_view text) {
    auto [drawn, visible] = Coverage(family, text);
    return drawn >= 0 && drawn == visible;
}

std::string Fonts::FamilyFor(std::string_view language, FaceUse use, std::string_view text) {
    std::vector<std::string> chain = Chain(language, use);
    std::string best;
    int bestDrawn = -1;
    for (const std::string& family : chain) {
        auto [drawn, visible] = Coverage(family, text);
        if (drawn < 0) continue;  // not installed, nor anything fontconfig could offer
        if (drawn == visible) return family;
        if (drawn > bestDrawn) best = family, bestDrawn = drawn;
    }
    return best.empty() ? chain.back() : best;
}

float Fonts::LineSpacingScale(const std::string& family) {
    static std::map<std::string, float> scales;
    if (auto it = scales.find(family); it != scales.end()) return it->second;
    Engine::FontFace* face = Engine::FontLibrary::Shared().Face(family, Engine::FontStyle::Normal, 100);
    float ratio = face ? face->lineHeight() / 100.0f : 1.0f;
    float scale = ratio > 1.6f ? 1.6f / ratio : 1.0f;
    scales[family] = scale;
    return scale;
}

Engine::Font* Fonts::Asset(const std::string& family) {
    static std::map<std::string, Engine::Ref<Engine::Font>> assets;
    Engine::Ref<Engine::Font>& asset = assets[family];
    if (!asset) asset = Engine::Font::Create(family);
    return asset.get();
}

}  // namespace Charadix::Look

#pragma once
// The game's fonts, all from Debian packages (fonts-noto-core and the DejaVu
// packages), chosen per language with a fallback. Each language has a chain
// of families; a text takes the first family whose face draws every one of
// its characters, so a Hebrew word with a comma or a Latin brand name in an
// Arabic sentence falls back to DejaVu Sans (which draws Latin, Greek,
// Cyrillic, Arabic and Hebrew) instead of showing empty boxes. When no
// family covers the text, the one that draws the most of it wins.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text.h"
#include "game/ui/look/type.h"

namespace Charadix::Look {

struct Fonts {
    // The family every chain ends with.
    static constexpr const char* fallback = "DejaVu Sans";

    // Families to try for a language code ("en", "fr-FR", "ar", "he", ...),
    // best first; unknown codes take the Latin chain.
    static std::vector<std::string> Chain(std::string_view language, FaceUse use);
    // The first family of the chain that is installed with all of the
    // characters of `text` (the chain's first installed family for an
    // empty text).
    static std::string FamilyFor(std::string_view language, FaceUse use, std::string_view text = {});
    // The engine's font asset for a family, made once per family and made
    // again after a scene reset.
    static Engine::Font* Asset(const std::string& family);
    // Whether a family's face is installed and draws every character of the text.
    static bool Covers(const std::string& family, std::string_view text);
    // What a family's line spacing is multiplied by so that its lines sit
    // no further apart than 1.6 times the size (Noto's Arabic face asks for
    // 2.1, which leaves wrapped Arabic looking double spaced); 1 for most.
    static float LineSpacingScale(const std::string& family);
    // Arabic and Hebrew read right to left.
    static bool IsRightToLeft(std::string_view language);
};

}  // namespace Charadix::Look

#pragma once
// The type scale: a role for every text the screens show, with its size in
// the units of the 1280-unit reference height, its weight and line spacing,
// and the face it takes (display or text, see fonts.h). The round's word is
// fitted: as large as its box allows, between the word role's largest and
// smallest size.

#include <string>
#include <string_view>

#include "engine/ui/text_metrics.h"

namespace Charadix::Look {

enum class TypeRole {
    Word,       // the round's card: fitted, at most its size
    Countdown,  // 3-2-1
    Timer,      // the round's m:ss
    Title,      // a screen's or a popup's title
    Heading,    // a section's header
    Body,       // messages, descriptions
    Button,     // button labels
    Label,      // pills, chips, rows of the results
    Caption,    // hints, key prompts
    Fine,       // legal text, version
};

// Display faces are the heavy, narrow ones for big short texts; text faces
// for reading.
enum class FaceUse { Display, Text };

struct TypeStyle {
    float size = 0;  // reference units
    Engine::FontStyle style = Engine::FontStyle::Normal;
    float lineSpacing = 1;
    FaceUse face = FaceUse::Text;
};

struct Type {
    static TypeStyle Style(TypeRole role);
    // The smallest size a fitted word may take before it wraps or is cut.
    static constexpr float wordMinimum = 96;
    // Every role, largest first (for sheets and checks).
    static const TypeRole* All(int& count);
    static std::string_view Name(TypeRole role);

    // The largest whole size from `largest` down to `smallest` at which the
    // text fits a box of width x height in the installed text metrics
    // (wrapping at spaces when `wrap`); `smallest` when none does.
    static float FitSize(std::string_view text, const std::string& font, Engine::FontStyle style,
                         float width, float height, float largest, float smallest,
                         bool wrap = true, float lineSpacing = 1);
};

}  // namespace Charadix::Look

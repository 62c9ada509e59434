#pragma once
// A text in the look: its role gives its size, weight and line spacing,
// its language the face (chosen anew whenever the text changes, so the
// characters it holds are drawn), the reading direction and which side
// "start" is. A fitted text (the round's word) takes the largest size of
// its role that fits its rect, down to a smallest size.

#include <string>

#include "engine/ui/text.h"
#include "game/ui/look/type.h"

namespace Charadix::Look {

enum class Align { Start, Center, End };
enum class VAlign { Top, Middle, Bottom };

class LookText : public Engine::Text {
  public:
    LookText() = default;
    LookText(const LookText&) = default;
    LookText& operator=(const LookText&) = default;

    void setText(std::string text) override;

    TypeRole role() const noexcept { return role_; }
    void SetRole(TypeRole role);
    const std::string& language() const noexcept { return language_; }
    // Also sets right to left for Arabic and Hebrew and mirrors the alignment.
    void SetLanguage(std::string language);
    void SetAlign(Align horizontal, VAlign vertical = VAlign::Middle);
    // Numbers, times and codes read left to right in every language.
    void SetLeftToRight(bool always);
    Align align() const noexcept { return align_; }

    // Fitted texts take the largest size up to the role's that fits the
    // rect, at least `smallest`; they fit again when the text changes or on
    // Refit. A text changed while it is not active fits when it next is (a
    // deck box's back, a template's texts are filled long before they show).
    void SetFitted(bool fitted, float smallest = Type::wordMinimum);
    bool fitted() const noexcept { return fitted_; }
    void Refit();

  protected:
    void OnEnable() override;

  private:
    void Restyle();

    TypeRole role_ = TypeRole::Body;
    std::string language_ = "en";
    Align align_ = Align::Start;
    VAlign valign_ = VAlign::Middle;
    bool fitted_ = false;
    bool alwaysLeftToRight_ = false;
    float smallest_ = Type::wordMinimum;
    bool refitWhenActive_ = false;
};

// The anchor for an alignment in a reading direction ("start" is the right
// in right-to-left text).
Engine::TextAnchor AnchorFor(Align horizontal, VAlign vertical, bool rightToLeft);

}  // namespace Charadix::Look

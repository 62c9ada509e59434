/*
 * Styles a text from its role, language and alignment, and sizes it to its rect when it is fitted.
 * Most setters store a value and run Restyle, which sets font, direction, anchor and size again
 * from the stored fields. Restyle ends in Refit when the text is active, or else leaves a flag
 * that OnEnable acts on.
 */
#include "game/ui/look/look_text.h"

#include <cmath>

#include "game/ui/look/fonts.h"

namespace Charadix::Look {

// Relies on TextAnchor's values running row by row, left to right. Start and Top in right-to-left
// text turn column 0 into 2, which gives 0 * 3 + 2 = 2; the centre column stays as it is.
Engine::TextAnchor AnchorFor(Align horizontal, VAlign vertical, bool rightToLeft) {
    int column = horizontal == Align::Center ? 1 : (horizontal == Align::Start ? 0 : 2);
    if (rightToLeft && column != 1) column = 2 - column;
    int row = vertical == VAlign::Top ? 0 : (vertical == VAlign::Middle ? 1 : 2);
    return Engine::TextAnchor(row * 3 + column);
}

void LookText::setText(std::string text) {
    Engine::Text::setText(std::move(text));
    Restyle();
}

void LookText::SetRole(TypeRole role) {
    role_ = role;
    Restyle();
}

void LookText::SetLanguage(std::string language) {
    language_ = std::move(language);
    Restyle();
}

void LookText::SetAlign(Align horizontal, VAlign vertical) {
    align_ = horizontal;
    valign_ = vertical;
    setAlignment(AnchorFor(align_, valign_, rightToLeft()));
}

void LookText::SetLeftToRight(bool always) {
    alwaysLeftToRight_ = always;
    Restyle();
}

void LookText::SetFitted(bool fitted, float smallest) {
    fitted_ = fitted;
    smallest_ = smallest;
    if (fitted) setVerticalOverflow(VerticalWrapMode::Overflow);
    Restyle();
}

void LookText::Restyle() {
    TypeStyle style = Type::Style(role_);
    std::string family = Fonts::FamilyFor(language_, style.face, text());
    setFont(Fonts::Asset(family));
    setFontStyle(style.style);
    setLineSpacing(style.lineSpacing * Fonts::LineSpacingScale(family));
    // Must come before the alignment, since rightToLeft() on the next line has to give the new
    // direction.
    setRightToLeft(!alwaysLeftToRight_ && Fonts::IsRightToLeft(language_));
    setAlignment(AnchorFor(align_, valign_, rightToLeft()));
    // Back to the role's full size first, so a text that is no longer fitted drops its shrunken
    // size.
    setFontSize(int(std::lround(style.size)));
    if (!fitted_) return;
    if (isActiveAndEnabled()) {
        Refit();
    } else {
        refitWhenActive_ = true;
    }
}

void LookText::OnEnable() {
    Engine::Text::OnEnable();
    if (!refitWhenActive_) return;
    refitWhenActive_ = false;
    if (fitted_) Refit();
}

void LookText::Refit() {
    refitWhenActive_ = false;
    Engine::RectTransform* r = rectTransform();
    if (!r || !font()) return;
    TypeStyle style = Type::Style(role_);
    Engine::Rect area = r->rect();
    // A face with a tall line box (Noto's Arabic: 2.1 sizes) is measured by
    // the 1.6 sizes its glyphs use; the rest of the box may overflow the
    // rect, empty.
    float height = area.height / Fonts::LineSpacingScale(font()->name());
    // The lower bound is held to the role's size, so a role smaller than smallest_ still gives a
    // valid range.
    float size = Type::FitSize(text(), font()->name(), style.style, area.width, height,
                               style.size, std::min(smallest_, style.size),
                               horizontalOverflow() == HorizontalWrapMode::Wrap, lineSpacing());
    setFontSize(int(std::lround(size)));
}

}  // namespace Charadix::Look

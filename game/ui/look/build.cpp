/*
 * Builds buttons, pills, word cards and popups out of plain nodes, shapes and labels. Node creates
 * each rect centred on its parent, and backgrounds are then re-anchored to follow that parent's
 * size. Text is measured first, because widths and heights are derived from it before the parts
 * are placed. Positions count from the parent's centre with y upwards, and right-to-left languages
 * mirror x while sizes stay the same. Shadows and icons are optional, so their pointers can be
 * null.
 */
#include "game/ui/look/build.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "game/ui/look/fonts.h"

namespace Charadix::Look {

using Engine::Color;
using Engine::Image;
using Engine::RectTransform;
using Engine::Vector2;

namespace {

// Lays the text out with its role's style to learn its size. The font depends on the language and
// on the text itself, and the font size is rounded to a whole number, so 17.6 is measured as 18.
Engine::TextLayout Measure(const std::string& text, TypeRole role, const std::string& language,
                           bool wrap, float width) {
    TypeStyle style = Type::Style(role);
    Engine::TextLayoutSettings s;
    s.font = Fonts::FamilyFor(language, style.face, text);
    s.fontSize = std::round(style.size);
    s.fontStyle = style.style;
    // The scale depends on the chosen font, so s.font must be set before this.
    s.lineSpacing = style.lineSpacing * Fonts::LineSpacingScale(s.font);
    s.wrap = wrap;
    s.width = width;
    return Engine::LayOutText(text, s, Engine::TextMetrics::current());
}

// Puts a rect's centre at (x, y) from its parent's centre; x mirrored in
// right-to-left layouts.
void At(RectTransform* r, float x, float y, bool rightToLeft = false) {
    r->setAnchoredPosition(Vector2(rightToLeft ? -x : x, y));
}

// Ties the image to all four edges of its parent. Positive margins shrink it and negative ones let
// it reach outside: with -8 left and right, a parent 100 wide gets an image 116 wide. Right and
// top are negated because their offsets count outwards from the upper right corner.
Image* Stretched(Engine::Transform* parent, const std::string& name, const Shape& shape,
                 Color color, float left, float bottom, float right, float top) {
    Image* image = ShapeGraphic(parent, name, shape, color, Vector2(0, 0));
    RectTransform* r = image->rectTransform();
    r->setAnchorMin(Vector2(0, 0));
    r->setAnchorMax(Vector2(1, 1));
    r->setOffsetMin(Vector2(left, bottom));
    r->setOffsetMax(Vector2(-right, -top));
    return image;
}

// The shadow of a rounded rect filling `rect`: reaching past it by the
// blur, dropped by the elevation. Null for a flat one.
Image* SoftShadow(RectTransform* rect, float radius, Elevation e) {
    if (e.none()) return nullptr;
    Shape shadow = Shape::Shadow(radius, e.blur);
    float reach = shadow.shadowReach();
    Color c = Palette::shadow;
    c.a *= e.alpha;
    // With a reach of 20 and a drop of 6, the shadow extends 26 below the rect and 14 above it: 40
    // taller in all, and shifted down by 6.
    return Stretched(rect, "Shadow", shadow, c, -reach, -reach - e.drop, -reach, -reach + e.drop);
}

Engine::ColorBlock ButtonTints() {
    Engine::ColorBlock c;
    c.normalColor = Color::white();
    c.highlightedColor = Color(0.93f, 0.93f, 0.93f, 1);
    c.pressedColor = Color(0.80f, 0.80f, 0.80f, 1);
    c.selectedColor = Color(0.93f, 0.93f, 0.93f, 1);
    // The button look fades the whole button instead, label and icon with it.
    c.disabledColor = Color::white();
    c.fadeDuration = 0.08f;
    return c;
}

// The pill, its shadow, focus ring, fade and behaviour; content comes after.
StyledButton ButtonBody(Engine::Transform* parent, const std::string& name, ButtonKind kind,
                        Vector2 size) {
    StyledButton b;
    b.rect = Node(parent, name, size);
    Engine::SceneObject* object = b.rect->sceneObject();
    float radius = size.y / 2;
    const float gap = 4, ring = Size::focusRing;
    // The ring's radius grows with its distance from the pill, which keeps both curves concentric.
    // For a height of 80 and a ring of 4, the radius is 40 + 4 + 4 = 48, half of the ring's own
    // height of 96.
    b.focusRing = Stretched(b.rect, "Focus ring", Shape::Outline(radius + gap + ring, ring),
                            Palette::focus, -(gap + ring), -(gap + ring), -(gap + ring),
                            -(gap + ring));
    b.shadow = SoftShadow(b.rect, radius,
                          kind == ButtonKind::Primary ? Elevation::Low() : Elevation::Flat());
    b.face = Stretched(b.rect, "Face", Shape::Pill(size.y), ButtonColors(kind).fill, 0, 0, 0, 0);
    // ShapeGraphic turns pointer hits off, so the face has to turn them on again for the button to
    // be pressed.
    b.face->setRaycastTarget(true);
    b.button = object->AddComponent<Engine::Button>();
    b.button->setTargetGraphic(b.face);
    b.button->setColors(ButtonTints());
    auto* look = object->AddComponent<ButtonLook>();
    look->target = b.button;
    look->focusRing = b.focusRing;
    look->group = object->AddComponent<Engine::CanvasGroup>();
    // Comes after the references are set, since Apply does nothing without a target. It brings the
    // ring and the fade in line with the button's state from the start.
    look->Apply();
    return b;
}

}  // namespace

RectTransform* Node(Engine::Transform* parent, const std::string& name, Vector2 size) {
    auto* r = Engine::SceneObject::Create(name)->AddComponent<RectTransform>();
    if (parent) r->SetParent(parent, false);
    // With both anchors and the pivot at the centre, sizeDelta is the real size and the position
    // is the distance between the two centres, which At relies on.
    r->setAnchorMin(Vector2(0.5f, 0.5f));
    r->setAnchorMax(Vector2(0.5f, 0.5f));
    r->setPivot(Vector2(0.5f, 0.5f));
    r->setSizeDelta(size);
    r->setAnchoredPosition(Vector2(0, 0));
    return r;
}

// Fills the parent less the inset on each side: an inset of 10 in a parent 200 wide leaves 180.
// The size given to Node no longer counts.
void Stretch(RectTransform* rect, float inset) {
    rect->setAnchorMin(Vector2(0, 0));
    rect->setAnchorMax(Vector2(1, 1));
    rect->setOffsetMin(Vector2(inset, inset));
    rect->setOffsetMax(Vector2(-inset, -inset));
}

Image* ShapeGraphic(Engine::Transform* parent, const std::string& name, const Shape& shape,
                    Color color, Vector2 size) {
    RectTransform* r = Node(parent, name, size);
    Image* image = r->sceneObject()->AddComponent<Image>();
    image->setColor(color);
    // Shapes let pointers through by default; a button's face and a card's fill switch this on for
    // themselves.
    image->setRaycastTarget(false);
    r->sceneObject()->AddComponent<ShapeImage>()->SetShape(shape);
    return image;
}

Image* IconGraphic(Engine::Transform* parent, const std::string& name, Icon icon, float size,
                   Color color, bool rightToLeft) {
    // Being in a right-to-left layout is not enough: an icon that does not follow the reading
    // direction keeps its shape.
    bool mirrored = rightToLeft && Icons::FollowsReadingDirection(icon);
    return ShapeGraphic(parent, name, Shape::IconShape(icon, size, mirrored), color,
                        Vector2(size, size));
}

// Uses the size as given and measures nothing, so callers that want a close fit must work out the
// width first.
LookText* Label(Engine::Transform* parent, const std::string& name, const std::string& text,
                TypeRole role, Color color, const std::string& language, Vector2 size,
                Align align) {
    RectTransform* r = Node(parent, name, size);
    auto* label = r->sceneObject()->AddComponent<LookText>();
    label->setRaycastTarget(false);
    label->setColor(color);
    label->SetRole(role);
    label->SetLanguage(language);
    label->SetAlign(align);
    label->setText(text);
    return label;
}

Surface Card(Engine::Transform* parent, const std::string& name, Vector2 size, Color fill,
             float radius, Elevation elevation) {
    Surface s;
    s.rect = Node(parent, name, size);
    // Null for a flat elevation, so users of the returned surface must allow for a missing shadow.
    s.shadow = SoftShadow(s.rect, radius, elevation);
    s.fill = Stretched(s.rect, "Fill", Shape::RoundedRect(radius), fill, 0, 0, 0, 0);
    s.fill->setRaycastTarget(true);
    return s;
}

Swatch ButtonColors(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Primary: return {Palette::sun, Palette::ink};
        case ButtonKind::Secondary: return {Palette::nightRaised, Palette::snow};
        case ButtonKind::Quiet: return {Palette::paperShade, Palette::ink};
        case ButtonKind::Danger: return {Palette::danger, Palette::snow};
    }
    // A value outside the listed kinds gets the primary colours, so the function never ends
    // without returning a swatch.
    return {Palette::sun, Palette::ink};
}

// Shows the focus ring only on a button that is both selected and usable, so disabling a selected
// button hides it. The ring and the group may each be missing; without a target nothing changes.
void ButtonLook::Apply() {
    Engine::Selectable* s = target.get();
    if (!s) return;
    bool usable = s->IsInteractable();
    if (Engine::Graphic* ring = focusRing.get())
        ring->setEnabled(usable &&
                         s->currentSelectionState() == Engine::Selectable::SelectionState::Selected);
    if (Engine::CanvasGroup* g = group.get()) g->setAlpha(usable ? 1.0f : disabledAlpha);
}

// Points a cloned look at the clone's own button, ring and group. Otherwise the copy would go on
// reading and fading the button it was made from.
void ButtonLook::RemapReferences(const Engine::CloneMap& map) {
    target = map.Remap(target);
    focusRing = map.Remap(focusRing);
    group = map.Remap(group);
}

StyledButton MakeButton(Engine::Transform* parent, const std::string& name,
                        const std::string& label, ButtonKind kind, const std::string& language,
                        std::optional<Icon> icon, float width, float height) {
    // Rounded up with 2 to spare, so a measured width of 71.2 becomes 74 and the label's box is
    // wider than its text.
    float labelWidth = std::ceil(TextWidth(label, TypeRole::Button, language)) + 2;
    float iconSize = Size::icon, gap = Space::xs;
    float content = labelWidth + (icon ? iconSize + gap : 0);
    // A width of zero or less asks for a fitted button: content plus padding, but at least twice
    // the height, so a height of 80 gives no less than 160.
    if (width <= 0) width = std::max(content + 2 * Space::l, height * 2);
    StyledButton b = ButtonBody(parent, name, kind, Vector2(width, height));
    bool rtl = Fonts::IsRightToLeft(language);
    Color ink = ButtonColors(kind).text;
    // The label shrinks with the button; its text is never cut mid-way.
    float room = std::min(labelWidth, width - 2 * Space::s - (icon ? iconSize + gap : 0));
    b.label = Label(b.rect, "Label", label, TypeRole::Button, ink, language, Vector2(room, height),
                    Align::Center);
    // Icon and label are centred as one group. Take a width of 150, side padding of 10, an icon of
    // 32, a gap of 8 and a label of 120: the room is 150 - 20 - 40 = 90 and the group starts at
    // -65. The icon's centre is then -49 and the label's 20, so the label ends at 65.
    // Right-to-left turns these into 49 and -20.
    float start = -std::min(content, width - 2 * Space::s) / 2;
    if (icon) {
        b.icon = IconGraphic(b.rect, "Icon", *icon, iconSize, ink, rtl);
        At(b.icon->rectTransform(), start + iconSize / 2, 0, rtl);
        At(b.label->rectTransform(), start + iconSize + gap + room / 2, 0, rtl);
    }
    return b;
}

StyledButton MakeIconButton(Engine::Transform* parent, const std::string& name, Icon icon,
                            ButtonKind kind, const std::string& language, float diameter) {
    StyledButton b = ButtonBody(parent, name, kind, Vector2(diameter, diameter));
    // Half the diameter, rounded to a whole size: 65 gives 32.5 and so 33.
    b.icon = IconGraphic(b.rect, "Icon", icon, std::round(diameter * 0.5f),
                         ButtonColors(kind).text, Fonts::IsRightToLeft(language));
    return b;
}

StyledPill MakePill(Engine::Transform* parent, const std::string& name, const std::string& text,
                    Swatch colors, const std::string& language, std::optional<Icon> icon) {
    StyledPill p;
    // Only the height is final here. The pill starts out square and its label has no width until
    // FitPill has measured the text.
    p.rect = Node(parent, name, Vector2(Size::pill, Size::pill));
    p.fill = Stretched(p.rect, "Fill", Shape::Pill(Size::pill), colors.fill, 0, 0, 0, 0);
    bool rtl = Fonts::IsRightToLeft(language);
    p.label = Label(p.rect, "Label", text, TypeRole::Label, colors.text, language,
                    Vector2(0, Size::pill), Align::Center);
    if (icon) p.icon = IconGraphic(p.rect, "Icon", *icon, Size::iconSmall, colors.text, rtl);
    FitPill(p.rect, p.label, p.icon);
    return p;
}

// Takes the height, text and language from the parts themselves and sets only widths and
// positions, so it can be run again after the label's text has changed.
void FitPill(RectTransform* pill, LookText* label, Image* icon) {
    const float height = pill->sizeDelta().y, iconSize = Size::iconSmall, gap = Space::xxs;
    const std::string& language = label->language();
    const float labelWidth = std::ceil(TextWidth(label->text(), TypeRole::Label, language)) + 2;
    const float content = labelWidth + (icon ? iconSize + gap : 0);
    // Never narrower than it is high, so a very short text gives a round pill.
    pill->setSizeDelta(Vector2(std::max(content + 2 * Space::s, height), height));
    label->rectTransform()->setSizeDelta(Vector2(labelWidth, height));
    const bool rtl = Fonts::IsRightToLeft(language);
    // With a label of 60, an icon of 20 and a gap of 4, the content is 84 wide and starts at -42.
    // The icon's centre lands on -32 and the label's on 12. Without an icon the label stays in the
    // middle.
    At(label->rectTransform(), icon ? -content / 2 + iconSize + gap + labelWidth / 2 : 0, 0, rtl);
    if (icon) At(icon->rectTransform(), -content / 2 + iconSize / 2, 0, rtl);
}

WordCard MakeWordCard(Engine::Transform* parent, const std::string& name, Vector2 size,
                      const std::string& word, const std::string& language) {
    WordCard card;
    card.surface = Card(parent, name, size, Palette::cardNormal, Radius::card, Elevation::High());
    bool rtl = Fonts::IsRightToLeft(language);
    // The word gets the face less a margin, and the timer's band at the top.
    float band = Type::Style(TypeRole::Timer).size + Space::m;
    // The band is taken off twice, at the top for the timer and at the bottom to keep the word
    // centred: a card 600 high with a band of 80 leaves 440.
    card.word = Label(card.surface.rect, "Word", word, TypeRole::Word, Palette::snow, language,
                      Vector2(size.x - 2 * Space::xl, size.y - 2 * band), Align::Center);
    card.word->SetFitted(true);
    card.timer = Label(card.surface.rect, "Timer", "1:00", TypeRole::Timer, Palette::snow, language,
                       Vector2(240, Type::Style(TypeRole::Timer).size * 1.3f), Align::End);
    card.timer->SetLeftToRight(true);
    card.timer->SetAlign(rtl ? Align::Start : Align::End, VAlign::Top);
    RectTransform* t = card.timer->rectTransform();
    // Anchor and pivot use the same upper corner, left for right-to-left and right otherwise, so
    // the timer keeps its margin whatever the card's size. The sign of x below follows the corner
    // and always points inwards.
    t->setAnchorMin(Vector2(rtl ? 0.0f : 1.0f, 1));
    t->setAnchorMax(Vector2(rtl ? 0.0f : 1.0f, 1));
    t->setPivot(Vector2(rtl ? 0.0f : 1.0f, 1));
    t->setAnchoredPosition(Vector2(rtl ? Space::l : -Space::l, -Space::m));
    // Comes last, because SetCardState skips parts that do not exist yet.
    SetCardState(card, CardColors::Default(), CardState::Normal);
    return card;
}

// Word and timer take the same text colour, and the shadow keeps its own. Missing parts are
// skipped.
void SetCardState(WordCard& card, const CardColors& colors, CardState state) {
    const Swatch& s = colors[state];
    if (card.surface.fill) card.surface.fill->setColor(s.fill);
    if (card.word) card.word->setColor(s.text);
    if (card.timer) card.timer->setColor(s.text);
}

StyledPopup MakePopup(Engine::Transform* parent, const std::string& name, const std::string& title,
                      const std::string& message, const std::vector<PopupChoice>& buttons,
                      const std::string& language, float width) {
    StyledPopup p;
    bool rtl = Fonts::IsRightToLeft(language);
    // This node is the popup's root: it covers the whole parent and holds the panel, so removing
    // it takes the panel along.
    p.dim = Node(parent, name, Vector2(0, 0));
    Stretch(p.dim);
    auto* dim = p.dim->sceneObject()->AddComponent<Image>();
    dim->setColor(Palette::dim);  // blocks pointers from what lies under the popup

    const float pad = Size::popupPadding, inner = width - 2 * pad, gap = Space::s;
    float titleH = title.empty() ? 0 : std::ceil(TextHeight(title, TypeRole::Heading, language, inner));
    float messageH =
        message.empty() ? 0 : std::ceil(TextHeight(message, TypeRole::Body, language, inner));
    std::size_t n = buttons.size();
    // Two buttons in an inner width of 480 with a gap of 12 get (480 - 12) / 2 = 234 each. The
    // test for n avoids a division by zero and keeps the unsigned n - 1 from wrapping round.
    float each = n ? (inner - gap * float(n - 1)) / float(n) : 0;
    bool stacked = false;
    // A single label that does not fit its share with padding is enough to stack all the buttons.
    for (const PopupChoice& b : buttons)
        if (TextWidth(b.label, TypeRole::Button, language) + 2 * Space::l > each) stacked = true;
    float rowH = n == 0 ? 0
                 : stacked ? float(n) * Size::button + float(n - 1) * gap
                           : Size::button;
    // These gaps must match those taken off top further down, or the last row would miss the
    // bottom padding. The space between title and message counts only when both are there.
    float height = pad + titleH + (titleH > 0 && messageH > 0 ? Space::s : 0) + messageH +
                   (n ? Space::l : 0) + rowH + pad;

    p.panel = Card(p.dim, "Panel", Vector2(width, height), Palette::paper, Radius::large,
                   Elevation::High());
    // The upper edge of the free space, moving down as parts are placed, each centred half its
    // height below it. In a panel 400 high with padding of 30 it starts at 170, and a title 40
    // high is centred at 150.
    float top = height / 2 - pad;
    if (titleH > 0) {
        p.title = Label(p.panel.rect, "Title", title, TypeRole::Heading, Palette::ink, language,
                        Vector2(inner, titleH), Align::Center);
        At(p.title->rectTransform(), 0, top - titleH / 2);
        top -= titleH + (messageH > 0 ? Space::s : 0);
    }
    if (messageH > 0) {
        p.message = Label(p.panel.rect, "Message", message, TypeRole::Body, Palette::inkMuted,
                          language, Vector2(inner, messageH), Align::Center);
        At(p.message->rectTransform(), 0, top - messageH / 2);
        top -= messageH;
    }
    top -= n ? Space::l : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const PopupChoice& choice = buttons[i];
        // The width is fixed here, so a label too long even for a stacked button gets a narrower
        // box instead of widening the button.
        StyledButton b = MakeButton(p.panel.rect, "Button " + std::to_string(i), choice.label,
                                    choice.kind, language, std::nullopt, stacked ? inner : each);
        if (stacked) {
            // The last (primary) button on top.
            At(b.rect, 0, top - Size::button / 2 - float(n - 1 - i) * (Size::button + gap));
        } else {
            // With an inner width of 480 and two buttons of 234, the centres are -240 + 117 = -123
            // and 123. Right-to-left swaps the sides, so the first button stands on the right.
            At(b.rect, -inner / 2 + each / 2 + float(i) * (each + gap), top - Size::button / 2, rtl);
        }
        p.buttons.push_back(b);
    }
    return p;
}

float TextWidth(const std::string& text, TypeRole role, const std::string& language) {
    return Measure(text, role, language, false, 0).width;
}

float TextHeight(const std::string& text, TypeRole role, const std::string& language, float width) {
    // The height holds only for a label created at this same width, as MakePopup does by using its
    // inner width for both.
    return Measure(text, role, language, true, width).height;
}

}  // namespace Charadix::Look

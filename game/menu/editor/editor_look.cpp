/*
 * Small builders shared by the editor's panels: placing, rounded shapes, slide timing, hint lines
 * and rows of keys. Horizontal offsets are given as for left-to-right reading and turned by
 * Reading, or by a flag in ArrangeKeyRow. MakeKeyRow creates a row's parts with provisional sizes
 * and passes them to ArrangeKeyRow, which measures the texts and sets the final layout.
 * ArrangeKeyRow finds the parts by child index, so the two must agree on the nesting.
 */
#include "game/menu/editor/editor_look.h"

#include <cmath>
#include <utility>

#include "engine/math/animation_curve.h"
#include "game/ui/look/fonts.h"

namespace Charadix::EditorLook {

using namespace Look;
using Engine::Vector2;

// The direction is looked up from the member, as the parameter has been moved from by then. This
// needs language to be declared before rightToLeft in the class, because members initialise in
// that order.
Reading::Reading(std::string code) : language(std::move(code)), rightToLeft(Fonts::IsRightToLeft(language)) {}

// Returns its argument, so a node can be created and placed in one expression.
Engine::RectTransform* At(Engine::RectTransform* r, float x, float y) {
    r->setAnchoredPosition(Vector2(x, y));
    return r;
}

Engine::Image* Rounded(Engine::Transform* parent, const char* name, Vector2 size, float radius, Engine::Color color) {
    return ShapeGraphic(parent, name, Shape::RoundedRect(radius), color, size);
}

void SetSlideCurves(Tavrix::TweenBase& t, float in, float out, const char* label) {
    t.inDuration = in;
    t.outDuration = out;
    // Starts steeply and ends flat, so a part arrives fast and settles. With cubic interpolation
    // it is at 0.5 + 0.125 * 2.2 = 0.775 of the way at half time.
    t.animationIn = Engine::AnimationCurve({Engine::Keyframe{0, 0, 0, 2.2f}, Engine::Keyframe{1, 1, 0, 0}});
    // The same curve run backwards, from 1 to 0: it leaves slowly and speeds up. Value 1 stands
    // for the tween's end position and 0 for its start.
    t.animationOut = Engine::AnimationCurve({Engine::Keyframe{0, 1, 0, 0}, Engine::Keyframe{1, 0, -2.2f, 0}});
    t.label = label;
    // Left disabled, so the tween does not run merely because its object becomes active.
    t.setEnabled(false);
}

Engine::SceneObject* Hint(Engine::Transform* parent, const char* name, Icon icon, const std::string& text,
                          float x, float y, float width, const Reading& reading, bool iconFollowsReading) {
    Engine::RectTransform* hint = At(Node(parent, name, Vector2(width, 48)), x, y);
    // The picture is flipped only if the icon follows the reading, but its place changes sides in
    // either case.
    Engine::Image* mark = IconGraphic(hint, "Icon", icon, Size::iconSmall, Palette::inkMuted,
                                      reading.rightToLeft && iconFollowsReading);
    At(mark->rectTransform(), reading.X(-width / 2 + Size::iconSmall / 2), 0);
    LookText* label = Label(hint, "Text", text, TypeRole::Caption, Palette::inkMuted, reading.language,
                            Vector2(width - Size::iconSmall - Space::xs, 48), Align::Start);
    // One line whatever the language: a long hint takes a smaller size.
    label->SetFitted(true, 18);
    // Moving the label by half of what the icon and gap take makes it fill the rest. With a width
    // of 620, an icon of 32 and a gap of 8, the label is 580 wide around 20, from -270 to 310.
    At(label->rectTransform(), reading.X((Size::iconSmall + Space::xs) / 2), 0);
    return hint->sceneObject();
}

LookText* KeyHint(Engine::Transform* parent, const char* name, const std::string& key,
                             const std::string& action, float x, float y, float width, const Reading& reading,
                             Engine::Color ink) {
    Engine::RectTransform* hint = At(Node(parent, name, Vector2(width, 48)), x, y);
    // size() counts bytes: "Esc" has 3 and gets the 72-unit chip, a longer name gets 104.
    const float chip = key.size() > 3 ? 104 : 72;
    Engine::Image* cap = Rounded(hint, "Key", Vector2(chip, 44), Radius::small, Palette::ink);
    At(cap->rectTransform(), reading.X(-width / 2 + chip / 2), 0);
    LookText* keyName = Label(cap->transform(), "Label", key, TypeRole::Fine, Palette::snow, "en",
                              Vector2(chip - 8, 40), Align::Center);
    keyName->SetLeftToRight(true);
    const float rest = width - chip - Space::xs;
    LookText* what = Label(hint, "Action", action, TypeRole::Caption, ink, reading.language, Vector2(rest, 48),
                           Align::Start);
    what->SetFitted(true, 18);
    At(what->rectTransform(), reading.X(width / 2 - rest / 2), 0);
    // Returns the key's label, not the hint, so the caller can change the key's name later.
    return keyName;
}

namespace {
constexpr float kKeyRowHeight = 48;
}  // namespace

KeyRow MakeKeyRow(Engine::Transform* parent, const char* name, const std::vector<KeyRowPart>& parts, float x,
                  float y, float width, const Reading& reading) {
    KeyRow row;
    row.rect = At(Node(parent, name, Vector2(width, kKeyRowHeight)), x, y);
    // What the line lays out in: the parts go in a holder scaled as one.
    Engine::RectTransform* holder = Node(row.rect, "Parts", Vector2(width, kKeyRowHeight));
    for (const KeyRowPart& part : parts) {
        // The widths of 100, 72 and 64 here are placeholders that ArrangeKeyRow replaces. The
        // order of creation is not free: the chip must be child 0 and the action child 1.
        Engine::RectTransform* r = Node(holder, "Key", Vector2(100, kKeyRowHeight));
        Engine::Image* cap = Rounded(r, "Chip", Vector2(72, 44), Radius::small, Palette::ink);
        LookText* key = Label(cap->transform(), "Label", part.key, TypeRole::Fine, Palette::snow, "en",
                              Vector2(64, 40), Align::Center);
        key->SetLeftToRight(true);
        Label(r, "Action", part.action, TypeRole::Caption, Palette::inkMuted, reading.language,
              Vector2(100, kKeyRowHeight), Align::Start);
        row.keys.push_back(key);
        row.parts.push_back(r);
    }
    ArrangeKeyRow(row.rect, reading.rightToLeft);
    return row;
}

// Lays the row out from its current texts and active parts, so it can be called again after either
// changes. Sizes are measured unscaled each time, so repeated calls do not shrink the row further.
void ArrangeKeyRow(Engine::RectTransform* row, bool rightToLeft) {
    if (!row || row->childCount() == 0) return;
    auto* holder = Engine::ComponentCast<Engine::RectTransform>(row->GetChild(0));
    float x = 0;
    std::vector<std::pair<Engine::RectTransform*, float>> placed;
    for (Engine::Transform* child : holder->children()) {
        // A hidden part takes neither width nor gap, and the ones after it move up.
        if (!child->sceneObject()->activeSelf()) continue;
        auto* part = Engine::ComponentCast<Engine::RectTransform>(child);
        auto* chip = Engine::ComponentCast<Engine::RectTransform>(part->GetChild(0));
        auto* key = chip->GetChild(0)->sceneObject()->GetComponent<LookText>();
        auto* action = part->GetChild(1)->sceneObject()->GetComponent<LookText>();
        // Measured with the same text roles the labels were made with, and rounded up so a
        // fraction of a unit cannot make a text too wide for its box.
        const float chipWidth = std::ceil(TextWidth(key->text(), TypeRole::Fine, "en")) + Space::s;
        const float actionWidth =
            std::ceil(TextWidth(action->text(), TypeRole::Caption, action->language())) + 2;
        chip->setSizeDelta(Vector2(chipWidth, 44));
        key->rectTransform()->setSizeDelta(Vector2(chipWidth - 8, 40));
        action->rectTransform()->setSizeDelta(Vector2(actionWidth, kKeyRowHeight));
        const float partWidth = chipWidth + Space::xxs + actionWidth;
        part->setSizeDelta(Vector2(partWidth, kKeyRowHeight));
        const float side = rightToLeft ? -1.0f : 1.0f;
        chip->setAnchoredPosition(Vector2(side * (-partWidth / 2 + chipWidth / 2), 0));
        action->rectTransform()->setAnchoredPosition(Vector2(side * (partWidth / 2 - actionWidth / 2), 0));
        if (!placed.empty()) x += Space::s;
        // Centres are kept from the line's start for now, as the total width is not known until
        // the loop ends. Parts of 150 and 200 with a gap of 16 give centres 75 and 266 and a total
        // of 366.
        placed.emplace_back(part, x + partWidth / 2);
        x += partWidth;
    }
    const float width = row->sizeDelta().x;
    // Shrinks only a line that is too long: 366 in a row of 300 gives about 0.82. With no active
    // part x is 0 and the scale stays 1.
    const float scale = x > width && x > 0 ? width / x : 1;
    holder->setSizeDelta(Vector2(x, kKeyRowHeight));
    holder->setLocalScale(Engine::Vector3(scale, scale, 1));
    // From the reading start of the line.
    const float start = (x * scale - width) / 2 / scale;
    // In a row of 700, the 366-wide line moves by (366 - 700) / 2 = -167, so its left edge meets
    // the row's at -350; right to left it moves by 167.
    holder->setAnchoredPosition(Vector2(rightToLeft ? -start * scale : start * scale, 0));
    // Turns the centres into offsets from the holder's middle: 75 and 266 become -108 and 83, or
    // 108 and -83 when read right to left.
    for (auto& [part, centre] : placed)
        part->setAnchoredPosition(Vector2(rightToLeft ? x / 2 - centre : centre - x / 2, 0));
}

}  // namespace Charadix::EditorLook

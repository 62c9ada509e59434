/*
 * Builds a strip of key names and their actions along the bottom edge, and shows it once for each
 * pairing of hint set and device kind. Make creates it hidden; ShowOnce fills in the texts and
 * reveals it; Relocalise swaps the language. Each of these ends its text changes with
 * ArrangeHints, which measures the captions, sizes the pill and places the pairs. LateUpdate then
 * just rescales the pill when the window's width changes. The layout finds an action by its child
 * index, so it depends on the order in which Make creates the children.
 */
#include "game/menu/screen/key_hints.h"

#include <cmath>
#include <map>

#include "engine/scene/scene_object.h"
#include "game/ui/look/build.h"
#include "game/ui/look/fonts.h"
#include "game/ui/look/language_pick.h"

namespace Charadix {

using Engine::Vector2;

namespace {

using ActionTable = std::map<std::string, std::array<std::string, 4>, std::less<>>;

// What each key does, in strip order, per language.
const ActionTable& Actions() {
    // The columns must keep the order of KeyNames: "Open" is third here because Enter is third
    // there. The "en" row must stay, since ActionNames falls back on it without a further test.
    static const ActionTable table = {
        {"en", {"Sections", "Decks", "Open", "Page"}},
        {"fr", {"Sections", "Paquets", "Ouvrir", "Page"}},
        {"es", {"Secciones", "Mazos", "Abrir", "Página"}},
        {"pt", {"Seções", "Baralhos", "Abrir", "Página"}},
        {"ar", {"الأقسام", "المجموعات", "فتح", "صفحة"}},
        {"he", {"מקטעים", "חפיסות", "פתיחה", "עמוד"}},
    };
    return table;
}
// The carousel's keys: page it, open its card, back to the decks.
const ActionTable& CarouselActions() {
    // The carousel has three hints; the fourth column is empty, as is the fourth key name, which
    // hides that chip.
    static const ActionTable table = {
        {"en", {"Browse", "Open", "Decks", ""}},
        {"fr", {"Parcourir", "Ouvrir", "Paquets", ""}},
        {"es", {"Explorar", "Abrir", "Mazos", ""}},
        {"pt", {"Explorar", "Abrir", "Baralhos", ""}},
        {"ar", {"تصفح", "فتح", "المجموعات", ""}},
        {"he", {"דפדוף", "פתיחה", "חפיסות", ""}},
    };
    return table;
}
constexpr float kChipHeight = 56;
constexpr float kStripHeight = 88;

struct Strip {
    Engine::RectTransform* rect = nullptr;
    std::array<Engine::RectTransform*, 4> chips{};
    std::array<Look::LookText*, 4> actions{};
};

// A narrow window (a portrait one) shows the whole strip smaller rather
// than cutting its ends off. The band's width, or 0 when it has none yet.
float FitToBand(Engine::RectTransform* pill) {
    const auto* band = Engine::ComponentCast<Engine::RectTransform>(pill->parent());
    if (!band) return 0;
    const float bandWidth = band->rect().width;
    const float room = bandWidth - 2 * Look::Space::s;
    const float width = pill->sizeDelta().x;
    // Shrinks but does not enlarge: a pill of 800 in a room of 600 gets 0.75, one of 500 stays at
    // 1. A band without a width yet leaves no room and also gives 1.
    const float scale = room > 0 && width > room ? room / width : 1;
    pill->setLocalScale(Engine::Vector3(scale, scale, 1));
    return bandWidth;
}

}  // namespace

// Places the chips and their actions in a row from the start of the line,
// the strip fitted around them. A chip without a caption is hidden.
void ArrangeHints(KeyHints& hints) {
    Engine::RectTransform* rect = hints.pill.get();
    if (!rect) return;
    std::size_t count = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        Look::LookText* key = hints.keys[i].get();
        if (!key) return;
        auto* chip = Engine::ComponentCast<Engine::RectTransform>(key->transform()->parent());
        const bool used = !key->text().empty();
        chip->sceneObject()->SetActive(used);
        // Child 0 of the pill is its fill, followed by chip and action in turn, so the action of
        // key i is child 2i + 2: for the second key the chip is child 3 and the action child 4.
        chip->parent()->GetChild(int(2 * i + 2))->sceneObject()->SetActive(used);
        // One past the last used key. An empty name between used ones would hide its chip but
        // still take up room, so empty names belong at the end.
        if (used) count = i + 1;
    }
    float x = Look::Space::l;
    // Centres measured from the strip's starting edge, the chip of key i at 2i and its action at
    // 2i + 1. They are collected first because placing them needs the total width.
    std::array<float, 8> at{};
    for (std::size_t i = 0; i < count; ++i) {
        Look::LookText* key = hints.keys[i].get();
        auto* chip = Engine::ComponentCast<Engine::RectTransform>(key->transform()->parent());
        auto* action = chip->parent()->GetChild(int(2 * i + 2))->sceneObject()->GetComponent<Look::LookText>();
        // Rounded up so that a fraction of a unit does not leave the box narrower than its text.
        const float chipWidth =
            std::ceil(Look::TextWidth(key->text(), Look::TypeRole::Caption, key->language())) + 2 * Look::Space::s;
        const float actionWidth =
            std::ceil(Look::TextWidth(action->text(), Look::TypeRole::Caption, action->language())) + 2;
        chip->setSizeDelta(Vector2(chipWidth, kChipHeight));
        key->rectTransform()->setSizeDelta(Vector2(chipWidth, kChipHeight));
        action->rectTransform()->setSizeDelta(Vector2(actionWidth, kChipHeight));
        at[2 * i] = x + chipWidth / 2;
        x += chipWidth + Look::Space::xs;
        at[2 * i + 1] = x + actionWidth / 2;
        // The last pair adds no gap, as the closing margin is added after the loop.
        x += actionWidth + (i + 1 < count ? Look::Space::l : 0);
    }
    const float width = x + Look::Space::l;
    rect->setSizeDelta(Vector2(width, kStripHeight));
    FitToBand(rect);
    // Positions count from the pill's centre, so a change of sign mirrors the row. In a strip 400
    // wide, a chip centred 70 from the start lies at -130, or at 130 when read from the right.
    const float side = hints.rightToLeft_ ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        auto* chip = Engine::ComponentCast<Engine::RectTransform>(hints.keys[i]->transform()->parent());
        auto* action = Engine::ComponentCast<Engine::RectTransform>(chip->parent()->GetChild(int(2 * i + 2)));
        chip->setAnchoredPosition(Vector2(side * (at[2 * i] - width / 2), 0));
        action->setAnchoredPosition(Vector2(side * (at[2 * i + 1] - width / 2), 0));
    }
}

// A language that PickLanguage finds no row for gets the English names.
std::array<std::string, 4> KeyHints::ActionNames(const std::string& language, HintSet set) {
    const ActionTable& table = set == HintSet::Carousel ? CarouselActions() : Actions();
    auto row = Look::PickLanguage(table, language);
    if (row == table.end()) row = table.find(std::string_view("en"));
    return row->second;
}

// The action captions change, while the key names keep their text. The language is stored because
// ShowOnce needs it when it switches sets, and the layout runs last since both the widths and the
// reading side may have changed.
void KeyHints::Relocalise(const std::string& language) {
    rightToLeft_ = Look::Fonts::IsRightToLeft(language);
    language_ = language;
    const auto names = ActionNames(language, set_);
    for (std::size_t i = 0; i < 4; ++i)
        if (Look::LookText* action = actions[i].get()) {
            action->SetLanguage(language);
            action->setText(names[i]);
        }
    ArrangeHints(*this);
}

// The four places match the columns of ActionNames, and an empty name makes ArrangeHints hide the
// pair.
std::array<std::string, 4> KeyHints::KeyNames(Engine::InputDevice device, HintSet set) {
    const bool pad = device == Engine::InputDevice::Gamepad;
    if (set == HintSet::Carousel)
        return pad ? std::array<std::string, 4>{"D-pad \u2190\u2192", "A", "D-pad \u2193", ""}
                   : std::array<std::string, 4>{"\u2190 \u2192", "Enter / Space", "\u2193", ""};
    if (pad)
        return {"D-pad \u2191\u2193", "D-pad \u2190\u2192", "A", "LB / RB"};
    return {"\u2191 \u2193", "\u2190 \u2192", "Enter", "PgUp / PgDn"};
}

void KeyHints::RemapReferences(const Engine::CloneMap& map) {
    strip = map.Remap(strip);
    pill = map.Remap(pill);
    for (auto& key : keys) key = map.Remap(key);
    for (auto& action : actions) action = map.Remap(action);
}

void KeyHints::LateUpdate() {
    // The window may change its width while the strip stands.
    Engine::RectTransform* rect = pill.get();
    // A hidden strip can wait, because ShowOnce lays it out afresh before it appears.
    if (!rect || !shown()) return;
    const auto* band = Engine::ComponentCast<Engine::RectTransform>(rect->parent());
    if (band && band->rect().width != fittedWidth_) fittedWidth_ = FitToBand(rect);
}

// Looks at the strip's own switch, so it stays true when an object above the strip is inactive.
bool KeyHints::shown() const {
    const Engine::SceneObject* s = strip.get();
    return s && s->activeSelf();
}

void KeyHints::ShowOnce(Engine::InputDevice device, HintSet set) {
    // Devices other than a gamepad share one entry. After the keyboard hints of a set, the gamepad
    // still gets its showing of that set, but a second call for either one returns without
    // touching the strip.
    const std::size_t i = device == Engine::InputDevice::Gamepad ? 1 : 0;
    bool& seen = seen_[std::size_t(set)][i];
    if (seen) return;
    seen = true;
    device_ = device;
    const auto names = KeyNames(device, set);
    for (std::size_t k = 0; k < 4; ++k)
        if (Look::LookText* key = keys[k].get()) key->setText(names[k]);
    // Actions depend on the set and the language but not on the device, so a mere change of device
    // leaves them alone.
    if (set != set_) {
        set_ = set;
        const auto what = ActionNames(language_, set);
        for (std::size_t k = 0; k < 4; ++k)
            if (Look::LookText* action = actions[k].get()) action->setText(what[k]);
    }
    // Runs after the new texts are in, whose widths it measures, and before the strip appears, so
    // the old layout is not seen.
    ArrangeHints(*this);
    if (Engine::SceneObject* s = strip.get()) s->SetActive(true);
}

// What was seen stays noted, so the same hints do not come back after this.
void KeyHints::Dismiss() {
    if (Engine::SceneObject* s = strip.get()) s->SetActive(false);
}

KeyHints* KeyHints::Make(Engine::RectTransform* parent, const std::string& language) {
    // The last 40 is the height of the fade above the solid part.
    const float bandHeight = kStripHeight + Look::Space::m + Look::Space::xs + 40;
    Engine::RectTransform* band = Look::Node(parent, "Key hints", Vector2(0, bandHeight));
    band->setAnchorMin(Vector2(0, 0));
    band->setAnchorMax(Vector2(1, 0));
    band->setPivot(Vector2(0.5f, 0));
    // With the anchors at both side edges, a width of 0 means as wide as the parent; FitToBand
    // relies on this to learn the window's width.
    band->setSizeDelta(Vector2(0, bandHeight));
    band->setAnchoredPosition(Vector2(0, 0));
    // Under the keys the background hides what scrolls by; above them it fades in.
    const Engine::Color solid = Look::Palette::night;
    const float solidHeight = kStripHeight + Look::Space::m + Look::Space::xs;
    Engine::Image* cover = Look::ShapeGraphic(band, "Cover", Look::Shape::RoundedRect(0), solid, Vector2(0, 0));
    Engine::RectTransform* c = cover->rectTransform();
    c->setAnchorMin(Vector2(0, 0));
    c->setAnchorMax(Vector2(1, 0));
    c->setPivot(Vector2(0.5f, 0));
    c->setSizeDelta(Vector2(0, solidHeight));
    c->setAnchoredPosition(Vector2(0, 0));
    Engine::Image* fade = Look::ShapeGraphic(
        band, "Fade",
        Look::Shape::Gradient(Look::GradientKind::Vertical, Engine::Color(solid.r, solid.g, solid.b, 0),
                              solid, Vector2(64, bandHeight - solidHeight)),
        Engine::Color::white(), Vector2(0, 0));
    Engine::RectTransform* f = fade->rectTransform();
    f->setAnchorMin(Vector2(0, 1));
    f->setAnchorMax(Vector2(1, 1));
    f->setPivot(Vector2(0.5f, 1));
    f->setSizeDelta(Vector2(0, bandHeight - solidHeight));
    f->setAnchoredPosition(Vector2(0, 0));
    // The width of 800 is provisional; ArrangeHints replaces it below.
    Engine::RectTransform* rect = Look::Node(band, "Keys", Vector2(800, kStripHeight));
    rect->setAnchorMin(Vector2(0.5f, 0));
    rect->setAnchorMax(Vector2(0.5f, 0));
    // Scaling works from the pivot, so a shrunken pill stays centred and keeps its distance from
    // the bottom edge.
    rect->setPivot(Vector2(0.5f, 0));
    rect->setAnchoredPosition(Vector2(0, Look::Space::m));
    // Must be the pill's first child: it is drawn behind the chips, and ArrangeHints counts it as
    // child 0.
    Engine::Image* fill = Look::ShapeGraphic(rect, "Fill", Look::Shape::Pill(kStripHeight),
                                             Engine::Color(Look::Palette::night.r, Look::Palette::night.g,
                                                           Look::Palette::night.b, 0.92f),
                                             Vector2(0, 0));
    Look::Stretch(fill->rectTransform());
    // The component sits on the parent and not on the band, so hiding the strip does not switch
    // off its own keeper.
    auto* hints = parent->sceneObject()->AddComponent<KeyHints>();
    hints->strip = band->sceneObject();
    hints->pill = rect;
    const auto names = KeyNames(Engine::InputDevice::Keyboard);
    for (std::size_t i = 0; i < 4; ++i) {
        // The chip comes before its action in each round, which gives the child order that
        // ArrangeHints counts on.
        Engine::RectTransform* chip = Look::Node(rect, "Key", Vector2(120, kChipHeight));
        Engine::Image* face = Look::ShapeGraphic(chip, "Face", Look::Shape::RoundedRect(Look::Radius::small),
                                                 Look::Palette::nightLine, Vector2(0, 0));
        Look::Stretch(face->rectTransform());
        Look::LookText* key = Look::Label(chip, "Name", names[i], Look::TypeRole::Caption, Look::Palette::snow,
                                          language, Vector2(120, kChipHeight), Look::Align::Center);
        // Key names such as "PgUp / PgDn" must keep their order in Arabic and Hebrew too.
        key->SetLeftToRight(true);
        hints->keys[i] = key;
        hints->actions[i] = Look::Label(rect, "Action", ActionNames(language)[i], Look::TypeRole::Caption,
                                        Look::Palette::snowMuted, language, Vector2(200, kChipHeight),
                                        Look::Align::Start);
    }
    // Set before the layout, which reads the side from it. The captions were already made in this
    // language, so Relocalise is not needed.
    hints->rightToLeft_ = Look::Fonts::IsRightToLeft(language);
    hints->language_ = language;
    ArrangeHints(*hints);
    // Stays hidden until the first ShowOnce.
    band->sceneObject()->SetActive(false);
    return hints;
}

}  // namespace Charadix

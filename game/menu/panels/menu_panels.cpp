/*
 * Builds the menu's panels in code, as trees of scene objects whose components get their
 * references here and their behaviour from their own classes. Small helpers make the tweens,
 * localized texts, content templates and drawers, and the public builders put these together.
 * Components that depend on their fields are added while their object is inactive, so that they
 * wake with those fields already set. The content cards stay inactive as templates, and the strip
 * cards that open them hold a reference. Positions count from the parent's centre unless Anchor
 * has moved the origin to an edge.
 */
#include "game/menu/panels/menu_panels.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/sprite.h"
#include "engine/system/application.h"
#include "engine/system/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "framework/presentation/widgets/version_text.h"
#include "game/common/components_provider.h"
#include "game/content/config/event_config.h"
#include "game/menu/deckbox/ui_deck_container.h"
#include "game/menu/panels/beckon_popup_manager.h"
#include "game/menu/panels/panel_texts.h"
#include "game/menu/panels/ui_ads_information_panel.h"
#include "game/menu/panels/ui_bottom_card_panel.h"
#include "game/menu/panels/ui_drawer.h"
#include "game/menu/panels/ui_event_icon.h"
#include "game/menu/panels/ui_language_switcher.h"
#include "game/menu/panels/ui_report_button.h"
#include "game/ui/look/build.h"
#include "game/ui/popups/link_settings.h"
#include "game/ui/privacy/privacy_panels.h"
#include "game/ui/privacy/ui_sell_information_panel.h"
#include "game/ui/privacy/switch_slider.h"

namespace Charadix::MenuPanels {

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using namespace Look;

namespace {

// The curve for showing. The keys read as time, value, slope in and slope out, so it leaves 0 at
// slope 2 and reaches 1 flat: a quick start that settles, already at 0.75 halfway through.
AnimationCurve Rise() { return AnimationCurve({Keyframe{0, 0, 0, 2}, Keyframe{1, 1, 0, 0}}); }
// The curve for hiding, from 1 down to 0 with the same quick start, at 0.25 halfway through.
// Because it falls, a tween needs just one pair of start and end values: the way in runs from
// start to end and the way out returns from end to start.
AnimationCurve Sink() { return AnimationCurve({Keyframe{0, 1, 0, -2}, Keyframe{1, 0, 0, 0}}); }

// Adds a tween of type T that shares the panels' curves. The caller still has to set the start and
// end values, whose fields differ from one tween type to another. Durations are in seconds.
template <class T>
T* AddTween(SceneObject* on, float in, float out, const char* label) {
    T* t = on->AddComponent<T>();
    t->inDuration = in;
    t->outDuration = out;
    t->animationIn = Rise();
    t->animationOut = Sink();
    t->label = label;
    // Left disabled so that the tween does not run by itself while the panel is being built;
    // whoever plays it enables it.
    t->setEnabled(false);
    return t;
}

// Pins both anchors to one point, so the rect keeps its own size when the parent is resized.
// Anchored positions are then measured from that point of the parent to the rect's pivot.
void Anchor(RectTransform* r, Vector2 anchor, Vector2 pivot) {
    r->setAnchorMin(anchor);
    r->setAnchorMax(anchor);
    r->setPivot(pivot);
}

// A text that follows the selected locale, centred at (0, y) of its parent.
LookText* Text(Engine::Transform* parent, const char* name, PanelTextKey key, TypeRole role, Engine::Color color,
               Vector2 size, float y, Align align = Align::Start) {
    // The label starts empty and in English; PanelText puts in the real string and language when
    // it wakes.
    LookText* text = Label(parent, name, "", role, color, "en", size, align);
    text->setRaycastTarget(false);
    text->rectTransform()->setAnchoredPosition(Vector2(0, y));
    // The key is set after the component is added, so the parent must be inactive at this moment.
    // On an active object PanelText would wake inside AddComponent and look up its text before it
    // had this key.
    text->sceneObject()->AddComponent<PanelText>()->key = key;
    return text;
}

// The legal card's links: hooked when the content is made from its template.
class LegalLinks : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::Button> terms, privacy, help;
    Engine::Ref<UIReportButton> report;

  protected:
    // Runs when the object first becomes active, so the references must be filled in before that:
    // a button that is still null here is skipped and gets no listener later. The numbers 1 to 3
    // keep the three listeners of this one owner apart. The addresses are read at the click, not
    // here, so a later change of the link settings takes effect.
    void Awake() override {
        if (Engine::Button* b = terms.get())
            b->onClick().AddListener(Engine::Delegate<void()>::Keyed(
                this, 1, [] { Engine::Application::OpenURL(LinkSettings::Current().termsPageUrl); }));
        if (Engine::Button* b = privacy.get())
            b->onClick().AddListener(Engine::Delegate<void()>::Keyed(
                this, 2, [] { Engine::Application::OpenURL(LinkSettings::Current().privacyPageUrl); }));
        if (Engine::Button* b = help.get())
            b->onClick().AddListener(Engine::Delegate<void()>::Keyed(this, 3, [this] {
                if (UIReportButton* r = report.get()) r->Report();
            }));
    }
    // A copied content starts with references to the template's buttons. Remapping turns them to
    // the copy's own buttons; without it the copy would hook its listeners to the template, which
    // stays hidden, and its visible links would do nothing.
    void RemapReferences(const Engine::CloneMap& map) override {
        terms = map.Remap(terms);
        privacy = map.Remap(privacy);
        help = map.Remap(help);
        report = map.Remap(report);
    }
};

// Where a box of that height whose top lies `top` below the top of a
// content of height `h` has its centre.
float FromTop(float h, float top, float box) { return h / 2 - top - box / 2; }

constexpr float kTitleTop = Space::l;
constexpr float kTitleHeight = 100;
// The line below the title where the body text of each content starts, measured down from the
// card's top like the other offsets passed to FromTop.
constexpr float kBodyTop = kTitleTop + kTitleHeight + Space::s;

// A content template: inactive, a paper card of that height with its title
// at the top and the closing hint at the bottom, fading in.
RectTransform* Content(Engine::Transform* holder, const char* name, PanelTextKey title, float height) {
    // The callers go on adding children and components to the returned root, and it stays inactive
    // throughout, so nothing in a template wakes before its copy is shown.
    RectTransform* root = Node(holder, name, Vector2(kCardWidth, height));
    SceneObject* object = root->sceneObject();
    object->SetActive(false);
    // Transparent from the start, to agree with the fade's start value; otherwise the card could
    // flash at full strength before the tween's first step.
    object->AddComponent<Engine::CanvasGroup>()->setAlpha(0);
    auto* fade = AddTween<Tavrix::TweenCanvasGroupAlpha>(object, 0.3f, 0.2f, "content fade");
    fade->startAlpha = 0;
    fade->endAlpha = 1;
    Surface card = Card(root, "Paper", Vector2(kCardWidth, height), Palette::paper, Radius::large, Elevation::High());
    Stretch(card.rect);
    const float inner = kCardWidth - 2 * Space::l;
    Text(root, "Title", title, TypeRole::Heading, Palette::ink, Vector2(inner, kTitleHeight),
         FromTop(height, kTitleTop, kTitleHeight));
    // The 30 is half of the hint's height of 60, so its lower edge lies Space::s above the bottom
    // of the card, whatever the height.
    Text(root, "Hint", PanelTextKey::CloseHint, TypeRole::Caption, Palette::inkMuted, Vector2(inner, 60),
         -height / 2 + Space::s + 30, Align::Center);
    return root;
}

// A quiet button whose label follows the locale. It is made with the English string, which
// PanelText replaces on waking; as with Text, the parent has to be inactive so that the key is in
// place by then. With an icon the label keeps the size MakeButton gave it, since the icon takes
// part of the width.
Engine::Button* LinkButton(Engine::Transform* parent, const char* name, PanelTextKey key, float width, float y,
                           std::optional<Icon> icon = std::nullopt) {
    StyledButton b = MakeButton(parent, name, PanelTexts::Get(key, "en"), ButtonKind::Quiet, "en", icon, width,
                                Size::buttonSmall);
    b.rect->setAnchoredPosition(Vector2(0, y));
    if (b.label) {
        // Room for the label in any language, not only the English it was made with.
        if (!icon)
            b.label->rectTransform()->setSizeDelta(
                Vector2(width - 2 * Space::m, b.label->rectTransform()->sizeDelta().y));
        b.label->sceneObject()->AddComponent<PanelText>()->key = key;
    }
    return b.button;
}

// The credits template. Its version line is made with Label instead of Text because it has no
// translated string: VersionText supplies the content, and a PanelText on it would overwrite that.
RectTransform* CreditsContent(Engine::Transform* holder) {
    const float h = 640;
    RectTransform* root = Content(holder, "Credits content", PanelTextKey::CreditsTitle, h);
    const float inner = kCardWidth - 2 * Space::l;
    // For example, with h = 640 and a box of 270 the centre comes to 320 - kBodyTop - 135, which
    // is 185 - kBodyTop.
    Text(root, "Body", PanelTextKey::CreditsBody, TypeRole::Body, Palette::inkMuted, Vector2(inner, 270),
         FromTop(h, kBodyTop, 270));
    LookText* version = Label(root, "Version", "", TypeRole::Fine, Palette::inkMuted, "en", Vector2(inner, 44),
                              Align::Center);
    version->setRaycastTarget(false);
    // Keeps the digits and dots of the version in order when the selected language reads from
    // right to left.
    version->SetLeftToRight(true);
    version->rectTransform()->setAnchoredPosition(Vector2(0, -h / 2 + 130));
    version->sceneObject()->AddComponent<Tavrix::VersionText>();
    return root;
}

// The language template: a title, a body text and an empty grid, which the switcher fills with
// copies of one button.
RectTransform* LanguageContent(Engine::Transform* holder, ComponentsProvider* provider) {
    const float h = 920;
    RectTransform* root = Content(holder, "Language content", PanelTextKey::LanguageTitle, h);
    const float inner = kCardWidth - 2 * Space::l;
    Text(root, "Body", PanelTextKey::LanguageBody, TypeRole::Body, Palette::inkMuted, Vector2(inner, 110),
         FromTop(h, kBodyTop, 110));

    // Room for six languages, two to a row.
    const Vector2 cell(270, 150);
    // Two columns and three rows with the gaps between them: 540 + Space::s wide and 450 + 2 *
    // Space::xs high. The column count is fixed, so a seventh language would start a fourth row
    // below this height, and the card's height would have to grow with it.
    const Vector2 gridSize(2 * cell.x + Space::s, 3 * cell.y + 2 * Space::xs);
    RectTransform* grid = Node(root, "Languages", gridSize);
    grid->setAnchoredPosition(Vector2(0, FromTop(h, kBodyTop + 110 + Space::s, gridSize.y)));
    auto* layout = grid->sceneObject()->AddComponent<Engine::GridLayoutGroup>();
    layout->setCellSize(cell);
    layout->setSpacing(Vector2(Space::s, Space::xs));
    layout->setConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->setConstraintCount(2);
    layout->setChildAlignment(Engine::TextAnchor::UpperCenter);

    // One language's button, made for each locale by the switcher.
    RectTransform* button = Node(root, "Language button", cell);
    // The template button sits beside the grid, not inside it, and is inactive, so it neither
    // shows nor takes up a cell of its own.
    button->sceneObject()->SetActive(false);
    Engine::Image* face = ShapeGraphic(button, "Face", Shape::RoundedRect(Radius::medium), Palette::paperShade, cell);
    Stretch(face->rectTransform());
    // The face fills the whole cell and is the part that receives the pointer; the flag and the
    // name above it are left out of hit testing.
    face->setRaycastTarget(true);
    auto* press = button->sceneObject()->AddComponent<Engine::Button>();
    press->setTargetGraphic(face);
    press->setTransition(Engine::Selectable::Transition::None);
    Engine::Image* flag = IconGraphic(button, "Flag", Icon::Flag, Size::icon, Palette::cardNormal);
    flag->rectTransform()->setAnchoredPosition(Vector2(0, 30));
    flag->setRaycastTarget(false);
    LookText* name = Label(button, "Name", "", TypeRole::Label, Palette::ink, "en", Vector2(cell.x - Space::s, 56),
                           Align::Center);
    name->setRaycastTarget(false);
    name->rectTransform()->setAnchoredPosition(Vector2(0, -40));
    auto* language = button->sceneObject()->AddComponent<UILanguageButton>();
    language->languageButton = press;
    language->buttonImage = flag;
    language->label = name;
    language->selectedColor = Palette::cardNormal;
    language->unselectedColor = Engine::Color(Palette::inkMuted.r, Palette::inkMuted.g, Palette::inkMuted.b, 0.5f);

    // The switcher gets its provider, template and container while the root is still inactive, so
    // all three are there when a copy of the content wakes.
    auto* switcher = root->sceneObject()->AddComponent<UILanguageSwitcher>();
    switcher->componentsProvider = provider;
    switcher->languageButtonTemplate = button->sceneObject();
    switcher->languageButtonContainer = grid;
    return root;
}

// The legal template: three link buttons stacked below the body text, then the sale-of-information
// card. The offsets run down from the card's top, so a change in the body's height of 90 has to be
// made in `top` as well.
RectTransform* LegalContent(Engine::Transform* holder, ComponentsProvider* provider, Engine::Camera* uiCamera) {
    const float h = 1200;
    RectTransform* root = Content(holder, "Legal content", PanelTextKey::LegalTitle, h);
    const float inner = kCardWidth - 2 * Space::l;
    Text(root, "Body", PanelTextKey::LegalBody, TypeRole::Caption, Palette::inkMuted, Vector2(inner, 90),
         FromTop(h, kBodyTop, 90));
    // Added before its buttons exist, which works because the root is inactive: Awake, which hooks
    // the listeners, comes after the assignments below.
    auto* links = root->sceneObject()->AddComponent<LegalLinks>();
    const float top = kBodyTop + 90 + Space::s;
    const float step = Size::buttonSmall + Space::xs;
    links->terms = LinkButton(root, "Terms", PanelTextKey::Terms, inner, FromTop(h, top, Size::buttonSmall));
    links->privacy =
        LinkButton(root, "Privacy", PanelTextKey::Privacy, inner, FromTop(h, top + step, Size::buttonSmall));
    links->help = LinkButton(root, "Help", PanelTextKey::Help, inner, FromTop(h, top + 2 * step, Size::buttonSmall));
    // The report component lives on the help button's own object. LegalLinks holds it as a
    // separate reference so that a click can call Report on it.
    links->report = links->help->sceneObject()->AddComponent<UIReportButton>();
    // The switch's card grows downwards with its texts (only where the law applies).
    UISellInformationPanel* sell = PrivacyPanels::BuildSellInformationPanel(root, provider, uiCamera, inner);
    auto* sellRect = Engine::ComponentCast<Engine::RectTransform>(sell->transform());
    // With the pivot on the top edge the position below fixes the top, and added height goes
    // downwards and not up over the buttons.
    sellRect->setPivot(Vector2(0.5f, 1));
    // The third button ends at top + 2 * step + Size::buttonSmall, which equals top + 3 * step -
    // Space::xs. Adding Space::s leaves the gap before this card.
    sellRect->setAnchoredPosition(Vector2(0, h / 2 - (top + 3 * step - Space::xs + Space::s)));
    return root;
}

// Makes one strip card of the panel: an outer rect that moves and scales, and inside it a face
// that fades and takes the click. `y` is the card's centre above the panel's bottom edge, and
// `content` is the template the card opens. The panel must be inactive during the call, because
// the card component gets its fields after it is added.
template <class Card>
Card* MakeCard(UIBottomCardPanel* panel, RectTransform* panelRect, const char* name, Icon icon, PanelTextKey title,
               float y, RectTransform* content, void (UIBottomCardPanel::*onClick)()) {
    RectTransform* rect = Node(panelRect, name, Vector2(kCardWidth, kCardHeight));
    Anchor(rect, Vector2(0.5f, 0), Vector2(0.5f, 0.5f));
    rect->setAnchoredPosition(Vector2(0, y));
    SceneObject* object = rect->sceneObject();

    // The face has a CanvasGroup of its own, so fading it out does not fade other things placed
    // under the outer rect.
    RectTransform* faceRect = Node(rect, "Face", Vector2(kCardWidth, kCardHeight));
    Stretch(faceRect);
    faceRect->sceneObject()->AddComponent<Engine::CanvasGroup>();
    // Look:: has to be written out here, because the template parameter Card hides the function of
    // that name.
    Surface face = Look::Card(faceRect, "Background", Vector2(kCardWidth, kCardHeight), Palette::nightRaised,
                              Radius::medium, Elevation::Low());
    Stretch(face.rect);
    face.fill->setRaycastTarget(true);
    auto* button = faceRect->sceneObject()->AddComponent<Engine::Button>();
    button->setTargetGraphic(face.fill);
    button->setTransition(Engine::Selectable::Transition::None);
    // The listener keeps a plain pointer to the panel. The card is a descendant of the panel's
    // object, so it goes when the panel's object is destroyed.
    button->onClick().AddListener(Engine::Delegate<void()>(panel, onClick));
    Engine::Image* glyph = IconGraphic(faceRect, "Icon", icon, Size::iconSmall, Palette::sun);
    glyph->setRaycastTarget(false);
    glyph->rectTransform()->setAnchoredPosition(Vector2(-kCardWidth / 2 + Space::m + Size::iconSmall / 2, 0));
    LookText* label = Text(faceRect, "Title", title, TypeRole::Label, Palette::snow,
                           Vector2(kCardWidth - 2 * Space::m - Size::iconSmall - Space::xs, 60), 0);
    // The label's width gives up the icon and one gap, and moving it by half of that puts the
    // whole loss on the icon's side. Its left edge ends up Space::xs after the icon and its right
    // edge Space::m from the card's edge.
    label->rectTransform()->setAnchoredPosition(Vector2((Size::iconSmall + Space::xs) / 2, 0));
    // The icon at the start of the strip in either reading direction.
    auto* mirror = faceRect->sceneObject()->AddComponent<ReadingDirectionMirror>();
    // Both rects are centred on their positions, so changing the sign of x is enough to swap the
    // icon and the label to the other side.
    mirror->sides = {Engine::Ref<RectTransform>(glyph->rectTransform()), Engine::Ref<RectTransform>(label->rectTransform())};

    auto* move = AddTween<Tavrix::TweenAnchoredPosition>(object, 0.35f, 0.3f, "card move");
    // Start and end are both the resting place, and both scales below are 1, so as built these two
    // tweens change nothing. A real movement needs other values set before playing.
    move->startPosition = Vector3(0, y, 0);
    move->endPosition = Vector3(0, y, 0);
    auto* grow = AddTween<Tavrix::TweenScale>(object, 0.35f, 0.3f, "card scale");
    grow->startScale = Vector3(1, 1, 1);
    grow->endScale = Vector3(1, 1, 1);
    auto* hideFace = AddTween<Tavrix::TweenCanvasGroupAlpha>(faceRect->sceneObject(), 0.35f, 0.3f, "face fade");
    hideFace->startAlpha = 1;
    hideFace->endAlpha = 0;
    // Ties the three tweens together so that the card has one tween to play. The group repeats
    // their durations of 0.35 and 0.3; change them together, or the group and its parts would end
    // at different times.
    auto* group = object->AddComponent<Tavrix::TweenGroup>();
    group->inDuration = 0.35f;
    group->outDuration = 0.3f;
    group->label = "card";
    group->tweens = {Engine::Ref<Tavrix::TweenBase>(move), Engine::Ref<Tavrix::TweenBase>(grow),
                     Engine::Ref<Tavrix::TweenBase>(hideFace)};
    group->setEnabled(false);

    // Added last, when the tweens and the face it refers to exist.
    Card* card = object->AddComponent<Card>();
    card->tween = group;
    card->content = content->sceneObject();
    card->background = face.rect;
    return card;
}

}  // namespace

UIBottomCardPanel* BuildBottomCardPanel(Engine::Transform* parent, ComponentsProvider* provider,
                                        Engine::Transform* templates, Engine::Camera* uiCamera) {
    const float gap = Space::s;
    // Three cards and the two gaps between them, 336 + 2 * gap, so the stack fills the rect
    // exactly.
    const float height = 3 * kCardHeight + 2 * gap;
    RectTransform* holder = Node(parent, "Bottom cards", Vector2(kCardWidth, height));
    RectTransform* rect = Node(holder, "Bottom card panel", Vector2(kCardWidth, height));
    Anchor(rect, Vector2(0.5f, 0), Vector2(0.5f, 0));
    rect->setAnchoredPosition(Vector2(0, 0));
    SceneObject* object = rect->sceneObject();
    const bool wasActive = object->activeSelf();
    // The panel's work on waking must not begin before the provider and the three cards are set.
    // The earlier active state is remembered and put back at the end, so a panel that was made
    // inactive stays so.
    object->SetActive(false);
    auto* panel = object->AddComponent<UIBottomCardPanel>();
    panel->componentsProvider = provider;

    Engine::Transform* store = templates ? templates : static_cast<Engine::Transform*>(rect);
    RectTransform* credits = CreditsContent(store);
    RectTransform* language = LanguageContent(store, provider);
    RectTransform* legal = LegalContent(store, provider, uiCamera);
    // The distance between card centres. The legal card's centre is at 112 / 2 = 56 above the
    // bottom, the language card's at 168 + gap and the credits card's at 280 + 2 * gap.
    const float step = kCardHeight + gap;
    panel->creditsCard = MakeCard<UICreditsCard>(panel, rect, "Credits card", Icon::Play, PanelTextKey::CreditsTitle,
                                                 kCardHeight / 2 + 2 * step, credits,
                                                 &UIBottomCardPanel::OnCreditCardClicked);
    panel->languageCard = MakeCard<UILanguageCard>(panel, rect, "Language card", Icon::Globe,
                                                   PanelTextKey::LanguageTitle, kCardHeight / 2 + step, language,
                                                   &UIBottomCardPanel::OnLanguageCardClicked);
    panel->legalCard = MakeCard<UILegalCard>(panel, rect, "Legal card", Icon::Lock, PanelTextKey::LegalTitle,
                                             kCardHeight / 2, legal, &UIBottomCardPanel::OnLegalCardClicked);
    object->SetActive(wasActive);
    return panel;
}

// The returned fade sits on the blocker's own object, so through it the caller also reaches the
// button and the object to activate. The button has no listener yet when it is returned.
Tavrix::TweenBase* BuildClickBlocker(Engine::Transform* parent) {
    RectTransform* rect = Node(parent, "Click blocker", Vector2(0, 0));
    Stretch(rect);
    SceneObject* object = rect->sceneObject();
    auto* dim = object->AddComponent<Engine::Image>();
    dim->setColor(Palette::dim);
    // The image has to be a raycast target even while it is transparent, since it is what keeps
    // clicks from the menu behind.
    dim->setRaycastTarget(true);
    object->AddComponent<Engine::CanvasGroup>()->setAlpha(0);
    auto* button = object->AddComponent<Engine::Button>();
    button->setTargetGraphic(dim);
    button->setTransition(Engine::Selectable::Transition::None);
    auto* fade = AddTween<Tavrix::TweenCanvasGroupAlpha>(object, 0.3f, 0.25f, "blocker fade");
    fade->startAlpha = 0;
    fade->endAlpha = 1;
    object->SetActive(false);
    return fade;
}

// Holds no graphic of its own, so it draws nothing and lets clicks through to what lies below
// wherever no card covers it.
RectTransform* BuildAnimationLayer(Engine::Transform* parent) {
    RectTransform* rect = Node(parent, "Card animation layer", Vector2(0, 0));
    Stretch(rect);
    return rect;
}

// Builds the title and two rows, each with a label at the start and a switch at the end. The first
// row belongs to the tailored ads fields of the panel and the second to the affiliates fields; the
// order of `rows` and the tests on `i` must agree.
UIAdsInformationPanel* BuildAdsInformationPanel(Engine::Transform* parent, ComponentsProvider* provider) {
    // Room for a title and two labels of two lines each, in the large
    // type the menu uses.
    constexpr float titleHeight = 170, rowHeight = 120, rowStep = rowHeight + 20;
    const float h = 540;
    RectTransform* root = Node(parent, "Advertising choices", Vector2(kCardWidth, h));
    SceneObject* object = root->sceneObject();
    const bool wasActive = object->activeSelf();
    // Inactive while the rows are made, so that the panel wakes with its toggles and sliders set
    // and the mirror with its lists filled. A mirror that woke with empty lists would note the
    // direction as done and not move the rows.
    object->SetActive(false);
    Surface card = Card(root, "Paper", Vector2(kCardWidth, h), Palette::paper, Radius::large, Elevation::Low());
    Stretch(card.rect);
    card.fill->setRaycastTarget(false);
    const float inner = kCardWidth - 2 * Space::l;
    Text(root, "Title", PanelTextKey::AdsTitle, TypeRole::Heading, Palette::ink, Vector2(inner, titleHeight),
         h / 2 - Space::l - titleHeight / 2);
    auto* panel = object->AddComponent<UIAdsInformationPanel>();
    panel->componentsProvider = provider;
    auto* mirror = object->AddComponent<ReadingDirectionMirror>();
    const PanelTextKey rows[] = {PanelTextKey::AdsTailored, PanelTextKey::AdsAffiliates};
    for (int i = 0; i < 2; ++i) {
        // The centre of row i. With h = 540 the first is at 40 - Space::l - Space::s, and the
        // second is rowStep = 140 lower.
        const float y = h / 2 - Space::l - titleHeight - Space::s - rowHeight / 2 - i * rowStep;
        SwitchParts parts = MakeSwitch(root, i == 0 ? "Tailored switch" : "Affiliates switch");
        parts.area->setAnchoredPosition(Vector2(kCardWidth / 2 - Space::l - parts.area->sizeDelta().x / 2, y));
        auto* slider = parts.area->sceneObject()->AddComponent<SwitchSlider>();
        slider->track = parts.track;
        slider->knob = parts.knob;
        slider->onColouring = parts.onColouring;
        auto* toggle = parts.area->sceneObject()->AddComponent<Engine::Toggle>();
        toggle->setTargetGraphic(parts.area->sceneObject()->GetComponent<Engine::Image>());
        toggle->setTransition(Engine::Selectable::Transition::None);
        // Starts switched on without telling listeners, so that building the panel does not count
        // as a choice by the player.
        toggle->SetIsOnWithoutNotify(true);
        // Puts the slider in the on state to match the toggle. It comes after the track, knob and
        // colouring are assigned, because the slider shows its value through them.
        slider->setValue(1);
        const float labelWidth = inner - parts.area->sizeDelta().x - Space::s;
        LookText* label =
            Text(root, "Label", rows[i], TypeRole::Label, Palette::ink, Vector2(labelWidth, rowHeight), y);
        label->rectTransform()->setAnchoredPosition(Vector2(-kCardWidth / 2 + Space::l + labelWidth / 2, y));
        mirror->sides.push_back(Engine::Ref<RectTransform>(parts.area));
        mirror->sides.push_back(Engine::Ref<RectTransform>(label->rectTransform()));
        // The switch is listed twice on purpose: `sides` moves it to the other end of the row, and
        // `switches` flips its drawing so that the knob also travels the other way.
        mirror->switches.push_back(Engine::Ref<RectTransform>(parts.area));
        (i == 0 ? panel->tailoredAdsToggle : panel->affiliatesAdsInfoToggle) = toggle;
        (i == 0 ? panel->tailoredAdsSlider : panel->affiliatesAdsInfoSlider) = slider;
    }
    object->SetActive(wasActive);
    return panel;
}

namespace {

constexpr Vector2 kDrawerSize(kCardWidth, 520);
// A fraction of the drawer's height, not a number out of a hundred: 0.3 * 520 leaves 156 units in
// view when the drawer is half shown.
constexpr float kDrawerHalfShown = 0.3f;

// A drawer of that class at the bottom of `parent`, hidden, with a title
// when given one.
template <class Drawer>
Drawer* MakeDrawer(Engine::Transform* parent, const char* name, std::optional<PanelTextKey> title) {
    const Vector2 size = kDrawerSize;
    RectTransform* root = Node(parent, name, size);
    Anchor(root, Vector2(0.5f, 0), Vector2(0.5f, 0));
    // The pivot is on the bottom edge, so a y of minus the full height, -520, puts the drawer's
    // top exactly at the parent's bottom edge, and 0 shows it whole.
    root->setAnchoredPosition(Vector2(0, -size.y));
    SceneObject* object = root->sceneObject();
    const bool wasActive = object->activeSelf();
    object->SetActive(false);
    // The drawer's picture, whose shape gives its height: a soft vertical
    // wash, drawn at half the drawer's size (it holds no edges to blur).
    const int w = int(size.x / 2), h = int(size.y / 2);
    auto picture = std::make_shared<Engine::Texture2D>(w, h);
    std::vector<Engine::Color> pixels(std::size_t(w) * std::size_t(h));
    // Fills the picture row by row, one colour per row. Dividing by h - 1 makes the last row reach
    // the second colour exactly: here h is 260, so row 259 gives 1. The drawer has to be at least
    // 4 units high, or h - 1 would be 0.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                Engine::Color::Lerp(Palette::nightRaised, Palette::nightLine, float(y) / float(h - 1));
    picture->SetPixels(pixels);
    picture->Apply();
    RectTransform* pictureRect = Node(root, "Picture", size);
    auto* bg = pictureRect->sceneObject()->AddComponent<Engine::Image>();
    bg->setSprite(Engine::Sprite::Create(picture, Engine::Rect(0, 0, float(w), float(h)), Vector2(0.5f, 0.5f)));
    bg->setRaycastTarget(true);
    Engine::Image* handle = ShapeGraphic(root, "Handle", Shape::Pill(12), Palette::snowMuted, Vector2(120, 12));
    handle->rectTransform()->setAnchoredPosition(Vector2(0, size.y / 2 - Space::s));
    if (title)
        Text(root, "Title", *title, TypeRole::Heading, Palette::snow, Vector2(size.x - 2 * Space::l, 80),
             size.y / 2 - 90);
    // Two tweens move the same rect: `half` starts from the hidden place and `full` ends at the
    // fully shown one. The point where they meet, the end of `half` and the start of `full`, is
    // not set here.
    auto* half = AddTween<Tavrix::TweenAnchoredPosition>(object, 0.3f, 0.25f, "half show");
    auto* full = AddTween<Tavrix::TweenAnchoredPosition>(object, 0.3f, 0.25f, "full show");
    half->startPosition = Vector3(0, -size.y, 0);
    full->endPosition = Vector3(0, 0, 0);
    auto* drawer = object->AddComponent<Drawer>();
    drawer->halfShowTween = half;
    drawer->fullShowTween = full;
    drawer->bg = bg;
    drawer->halfShownSpriteSizePercent = kDrawerHalfShown;
    // Reactivated only after the tweens, the picture and the fraction are assigned, so the drawer
    // has them when it wakes.
    object->SetActive(wasActive);
    return drawer;
}

}  // namespace

// Adds nothing to MakeDrawer but the title; the half shown point of its tweens is not filled in by
// this builder.
UIArchiveDrawer* BuildArchiveDrawer(Engine::Transform* parent) {
    return MakeDrawer<UIArchiveDrawer>(parent, "Archive drawer", PanelTextKey::DrawerTitle);
}

UIDrawer* BuildDrawer(Engine::Transform* parent) {
    UIDrawer* drawer = MakeDrawer<UIDrawer>(parent, "Drawer", std::nullopt);
    // The plain drawer leaves its tweens where they were set: here, as its
    // picture's height places them.
    const float height = kDrawerSize.y;
    // The place where the two tweens meet: -520 * (1 - 0.3) = -364, which leaves the top 156 units
    // above the parent's bottom edge. Both tweens must get the same value, or the drawer would
    // jump between half and fully shown.
    const Vector3 halfShown(0, -height * (1 - kDrawerHalfShown), 0);
    drawer->halfShowTween->endPosition = halfShown;
    drawer->fullShowTween->startPosition = halfShown;
    return drawer;
}

// Builds the tile inside a slot and links the two both ways. The icon takes over the caller's
// share of `event`, and the slot's container is handed out through `containerOut` when that is not
// null.
UIEventIcon* BuildEventTile(Engine::Transform* parent, ComponentsProvider* provider,
                            std::shared_ptr<EventConfigItem> event, UIEventContainer** containerOut) {
    const Vector2 size(kCardWidth, 240);
    RectTransform* slot = Node(parent, "Event slot", size);
    SceneObject* slotObject = slot->sceneObject();
    auto* container = slotObject->AddComponent<UIEventContainer>();
    RectTransform* tile = Node(slot, "Event tile", size);
    SceneObject* object = tile->sceneObject();
    const bool wasActive = object->activeSelf();
    object->SetActive(false);
    // The gradient and the title are made before the banner, so they lie beneath it and show
    // through for as long as the banner is transparent.
    Engine::Image* standIn = ShapeGraphic(
        tile, "Stand-in", Shape::Gradient(GradientKind::Horizontal, Palette::pink, Palette::cardNormal, size),
        Engine::Color::white(), size);
    standIn->setRaycastTarget(false);
    Text(tile, "Title", PanelTextKey::EventTitle, TypeRole::Heading, Palette::snow,
         Vector2(size.x - 2 * Space::l, 90), 0, Align::Center);
    RectTransform* bannerRect = Node(tile, "Banner", size);
    auto* banner = bannerRect->sceneObject()->AddComponent<Engine::Image>();
    // Alpha 0 hides the banner while it has no picture, yet it stays a raycast target, so the tile
    // can be clicked from the start.
    banner->setColor(Engine::Color(1, 1, 1, 0));
    banner->setRaycastTarget(true);
    RectTransform* headerRect = Node(tile, "Custom header", Vector2(size.x, 80));
    // Hangs the header from the tile's top edge, with its own top as the pivot, so a change of
    // height extends it downwards.
    Anchor(headerRect, Vector2(0.5f, 1), Vector2(0.5f, 1));
    auto* header = headerRect->sceneObject()->AddComponent<Engine::Image>();
    headerRect->sceneObject()->SetActive(false);
    RectTransform* move = Node(tile, "Deck mover", Vector2(300, 400));
    RectTransform* deckSlot = Node(move, "Deck slot", Vector2(300, 400));
    auto* deckContainer = deckSlot->sceneObject()->AddComponent<UIDeckContainer>();
    move->sceneObject()->SetActive(false);

    auto* icon = object->AddComponent<UIEventIcon>();
    icon->gameComponents = provider;
    icon->banner = banner;
    icon->customHeader = header;
    icon->moveContainer = move;
    icon->deckContainer = deckContainer;
    icon->eventDetails = std::move(event);
    object->SetActive(wasActive);
    // The container learns of its icon here and the icon of its container on the next line; both
    // calls are needed for the link to hold in both directions. They come after the tile has its
    // fields and its active state back.
    container->AssignEvent(icon, false);
    icon->SetContainer(container);
    if (containerOut) *containerOut = container;
    return icon;
}

// Without a parent the object stays at the top level of the scene. Unlike the other builders, this
// one ends by switching its object on, whatever state it was created in.
BeckonPopupManager* BuildCampaignPopupQueue(Engine::Transform* parent, ComponentsProvider* provider) {
    SceneObject* object = SceneObject::Create("Campaign popup queue");
    if (parent) object->transform()->SetParent(parent, false);
    // Switched off so that the queue does not wake inside AddComponent, before it has its
    // provider.
    object->SetActive(false);
    auto* queue = object->AddComponent<BeckonPopupManager>();
    queue->componentsProvider = provider;
    object->SetActive(true);
    return queue;
}

}  // namespace Charadix::MenuPanels

/*
 * Builds a deck box's scene objects in code and registers the builders as prefabs. BuildDeckIcon
 * creates the box component first and passes it through the builders of depth, cover, back and
 * tweens, which hang their nodes under one face and store pointers to them in the component's
 * fields. Order matters twice: siblings made later draw over earlier ones, and some builders read
 * fields that earlier ones filled. Tweens are attached disabled and only described here, some
 * without start and end values. BuildDeckDetailsLayer stands apart and sets up the full-screen
 * layer with its animation manager.
 */
#include "game/menu/deckbox/deck_box_prefab.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "framework/presentation/tweens/relative_scale_tween.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "framework/presentation/tweens/tween_group.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "game/common/components_provider.h"
#include "game/menu/deckbox/build_your_own_art.h"
#include "game/menu/deckbox/cover_editor.h"
#include "game/menu/deckbox/deck_box_fit.h"
#include "game/menu/deckbox/deck_box_texts.h"
#include "game/menu/deckbox/deck_details_animation_manager.h"
#include "game/menu/deckbox/ui_deck_container.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "game/ui/look/look.h"

namespace Charadix::DeckBoxPrefab {

namespace {

using Engine::AnimationCurve;
using Engine::Color;
using Engine::Image;
using Engine::Keyframe;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using namespace Look;

// --- motion ---

// Quick at the start, settling at the end.
AnimationCurve EaseOut() {
    return AnimationCurve({Keyframe{0, 0, 0, 2.2f}, Keyframe{1, 1, 0, 0}});
}
// The same with a small overshoot: a lively arrival.
AnimationCurve EaseOutBack() {
    // Passes 1 by 0.035 at 72 percent of the time, then comes down to exactly 1, so the tween
    // still ends on its end value.
    return AnimationCurve(
        {Keyframe{0, 0, 0, 2.6f}, Keyframe{0.72f, 1.035f, 0, 0}, Keyframe{1, 1, 0, 0}});
}
AnimationCurve EaseInOut() {
    return AnimationCurve::EaseInOut(0, 0, 1, 1);
}
// An out part: from the end back to the start.
AnimationCurve BackEaseInOut() {
    return AnimationCurve::EaseInOut(0, 1, 1, 0);
}
// EaseOut mirrored in time, its value at t being EaseOut's at 1 - t: it leaves the end value
// slowly and is fastest when it gets back to the start.
AnimationCurve BackEaseIn() {
    return AnimationCurve({Keyframe{0, 1, 0, 0}, Keyframe{1, 0, -2.2f, 0}});
}

// Works for any tween type with these duration, curve and label fields. The start and end values
// differ by type, so the caller sets them on the returned pointer. The component stays disabled;
// nothing in this code switches it on.
template <class T>
T* AddTween(SceneObject* on, float in, float out, AnimationCurve inCurve, AnimationCurve outCurve,
            const char* label) {
    T* t = on->AddComponent<T>();
    t->inDuration = in;
    t->outDuration = out;
    t->animationIn = std::move(inCurve);
    t->animationOut = std::move(outCurve);
    t->label = label;
    t->setEnabled(false);
    return t;
}

// A group takes its members' durations.
Tavrix::TweenGroup* AddGroup(SceneObject* on, std::vector<Tavrix::TweenBase*> members,
                             const char* label) {
    // Zero here leaves each member its own timing, so the card fan can join a fade of 0.12 to
    // slides of 0.34 and 0.38. The members may sit on other objects than the group, as those of
    // the customise switch do.
    auto* g = on->AddComponent<Tavrix::TweenGroup>();
    g->inDuration = 0;
    g->outDuration = 0;
    g->label = label;
    for (Tavrix::TweenBase* m : members) g->tweens.emplace_back(m);
    g->setEnabled(false);
    return g;
}

// Positions have a third coordinate because some moves also change depth: the hide-cards pair ends
// at UIDeckIcon::zoomDepth.
Tavrix::TweenAnchoredPosition* AddMove(SceneObject* on, Vector3 from, Vector3 to, float in,
                                       float out, const char* label) {
    auto* t = AddTween<Tavrix::TweenAnchoredPosition>(on, in, out, EaseOut(), BackEaseInOut(), label);
    t->startPosition = from;
    t->endPosition = to;
    return t;
}

// --- pieces ---

RectTransform* At(RectTransform* r, float x, float y) {
    r->setAnchoredPosition(Vector2(x, y));
    return r;
}

// Anchors and pivots a rect at the cover's top left (side 0) or top right
// (side 1) corner, a margin in from both edges.
void PinToCorner(RectTransform* r, float side) {
    r->setAnchorMin(Vector2(side, 1));
    r->setAnchorMax(Vector2(side, 1));
    r->setPivot(Vector2(side, 1));
    r->setAnchoredPosition(Vector2(side > 0 ? -Space::m : Space::m, -Space::m));
}

// The texture is left for the box to set later. Only the cover and the back pass true for hits;
// their overlays lie on top and must let taps through to them.
Engine::RawImage* Picture(Engine::Transform* parent, const char* name, Vector2 size, bool hits) {
    RectTransform* r = Node(parent, name, size);
    auto* image = r->sceneObject()->AddComponent<Engine::RawImage>();
    image->setRaycastTarget(hits);
    return image;
}

Image* Rounded(Engine::Transform* parent, const char* name, Vector2 size, float radius, Color color) {
    return ShapeGraphic(parent, name, Shape::RoundedRect(radius), color, size);
}

// A soft shadow under a rounded rect of the size centred at the parent's centre.
Image* ShadowUnder(Engine::Transform* parent, Vector2 size, float radius, Elevation e) {
    // The image must be larger than the shape by the blur's reach on each side: with a reach of 10
    // a 176 by 250 card needs 196 by 270, or the blur would be cut off. Call this before making
    // the fill, since a later sibling draws on top.
    const Shape s = Shape::Shadow(radius, e.blur);
    const float reach = s.shadowReach();
    Color c = Palette::shadow;
    c.a *= e.alpha;
    Image* shadow = ShapeGraphic(parent, "Shadow", s, c, size + Vector2(2 * reach, 2 * reach));
    At(shadow->rectTransform(), 0, -e.drop);
    return shadow;
}

}  // namespace

// The key's words are centred at -22 in a space 96 wide, so they take -70 to 26 of a cap running
// from -78 to 78 and leave the right end to the icon. The label is returned so that the caller can
// reword it.
LookText* KeyHint(Engine::Transform* parent, const char* name, const std::string& key, Icon icon,
                  float x, float y) {
    Image* cap = Rounded(parent, name, Vector2(156, 48), Radius::small, Palette::nightRaised);
    At(cap->rectTransform(), x, y);
    LookText* label = Label(cap->transform(), "Label", key, TypeRole::Fine, Palette::snow, "en",
                            Vector2(96, 44), Align::Center);
    At(label->rectTransform(), -22, 0);
    Image* mark = IconGraphic(cap->transform(), "Action", icon, Size::iconSmall, Palette::snowMuted);
    At(mark->rectTransform(), 50, 0);
    return label;
}

namespace {

// A paper field holding a text input with its placeholder.
Engine::InputField* Field(Engine::Transform* parent, const char* name, Vector2 size, float y,
                          TypeRole role, const std::string& placeholder, bool multiLine) {
    Image* plate = Rounded(parent, name, size, Radius::small, Palette::paper);
    plate->setRaycastTarget(true);
    At(plate->rectTransform(), 0, y);
    const Vector2 inner = size - Vector2(2 * Space::s, 2 * Space::xs);
    LookText* hint = Label(plate->transform(), "Placeholder", placeholder, role, Palette::inkMuted,
                           "en", inner, Align::Center);
    LookText* text = Label(plate->transform(), "Text", "", role, Palette::ink, "en", inner,
                           Align::Center);
    if (multiLine) {
        text->SetAlign(Align::Center, VAlign::Top);
        hint->SetAlign(Align::Center, VAlign::Top);
    }
    auto* field = plate->sceneObject()->AddComponent<Engine::InputField>();
    field->setTargetGraphic(plate);
    field->setTextComponent(text);
    field->setPlaceholder(hint);
    field->setLineType(multiLine ? Engine::InputField::LineType::MultiLineNewline
                                 : Engine::InputField::LineType::SingleLine);
    field->setCharacterLimit(multiLine ? 160 : 40);
    field->setCaretColor(Palette::cardNormal);
    return field;
}

// The play button: one pill, its icon in the middle, and a canvas group of
// its own for the box's fade (the button look fades nothing here).
SceneObject* PlayButton(Engine::Transform* parent, float y) {
    StyledButton b = MakeButton(parent, "PlayButton", "", ButtonKind::Primary, "en", Icon::Play, 320);
    At(b.rect, 0, y);
    if (b.icon) At(b.icon->rectTransform(), 0, 0);
    // The look is detached from the canvas group before the alpha is set, so it does not compete
    // with the box's fade; the alpha then starts at 1 whatever the look had put there.
    if (auto* look = b.rect->sceneObject()->GetComponent<ButtonLook>()) look->group = nullptr;
    if (auto* group = b.rect->sceneObject()->GetComponent<Engine::CanvasGroup>()) group->setAlpha(1);
    return b.rect->sceneObject();
}

// --- the faces ---

struct Faces {
    RectTransform* face = nullptr;
    SceneObject* fan = nullptr;
};

// Called for featured boxes only; it is what fills handTexts and hideHandTween. The pivot on the
// bottom edge makes the scale tween fold the cards down to that edge instead of to the middle.
void BuildHand(UIDeckIcon& box, RectTransform* face) {
    RectTransform* hand = Node(face, "Hand", Vector2(600, 320));
    hand->setPivot(Vector2(0.5f, 0));
    At(hand, 0, 240);
    // Upright: the words stay sharp at a slot's small size.
    const float xs[3] = {-190, 0, 190}, ys[3] = {146, 172, 146};
    for (int i = 0; i < 3; ++i) {
        RectTransform* card = At(Node(hand, "HandCard", Vector2(176, 250)), xs[i], ys[i]);
        ShadowUnder(card, Vector2(176, 250), Radius::medium, Elevation::Low());
        Rounded(card, "Face", Vector2(176, 250), Radius::medium, Palette::paper);
        LookText* word = Label(card, "Word", "", TypeRole::Label, Palette::ink, "en",
                               Vector2(152, 64), Align::Center);
        word->SetFitted(true, 24);
        At(word->rectTransform(), 0, 76);
        box.handTexts.emplace_back(word);
    }
    auto* hide = AddTween<Tavrix::TweenScale>(hand->sceneObject(), 0.22f, 0.2f, EaseOut(),
                                              BackEaseIn(), "hide hand");
    hide->startScale = Vector3(1, 0.02f, 1);
    hide->endScale = Vector3::one();
    box.hideHandTween = hide;
}

void BuildCover(UIDeckIcon& box, RectTransform* face) {
    RectTransform* coverSide = Node(face, "CoverElements", kOpenSize);
    box.coverElementsContainer = coverSide->sceneObject();

    Image* photoBg = Rounded(coverSide, "CustomCoverBg", kOpenSize, Radius::large, Palette::night);
    photoBg->sceneObject()->SetActive(false);
    box.customCoverBg = photoBg->sceneObject();

    Image* maskImage = Rounded(coverSide, "CoverMask", kOpenSize, Radius::large, Palette::snow);
    // Image and mask both start disabled, so the cover is drawn unclipped until the two are
    // enabled; that is why the box is given both pointers. With its graphic hidden the plate then
    // cuts the cover to rounded corners without being seen.
    auto* mask = maskImage->sceneObject()->AddComponent<Engine::Mask>();
    mask->setShowMaskGraphic(false);
    mask->setEnabled(false);
    maskImage->setEnabled(false);
    box.coverMask = mask;
    box.coverMaskImage = maskImage;
    box.cover = Picture(maskImage->transform(), "Cover", kOpenSize, true);
    box.coverOverlay = Picture(coverSide, "CoverOverlay", kOpenSize, false);

    LookText* coverTitle = Label(coverSide, "CoverTitle", "", TypeRole::Title, Palette::snow, "en",
                                 Vector2(540, 170), Align::Center);
    coverTitle->SetFitted(true, 44);
    At(coverTitle->rectTransform(), 0, -184);
    coverTitle->sceneObject()->SetActive(false);
    box.coverTitle = coverTitle;

    // A player's title on a paper label; a long one gets a taller label.
    RectTransform* label = At(Node(coverSide, "CoverCustomTitle", Vector2(540, 150)), 0, -196);
    // The extension shares the label's top edge: its centre is 55 lower, and -55 + 260 / 2 = 75 =
    // 150 / 2. It therefore reaches 110 further down, and switching it on lengthens the label
    // without moving the words.
    RectTransform* extension = At(Node(label, "Extension", Vector2(540, 260)), 0, -55);
    Rounded(extension, "Plate", Vector2(540, 260), Radius::medium, Palette::paper);
    extension->sceneObject()->SetActive(false);
    ShadowUnder(label, Vector2(540, 150), Radius::medium, Elevation::Low());
    Rounded(label, "Plate", Vector2(540, 150), Radius::medium, Palette::paper);
    LookText* customTitle = Label(label, "Text", "", TypeRole::Heading, Palette::ink, "en",
                                  Vector2(500, 130), Align::Center);
    customTitle->SetAlign(Align::Center, VAlign::Top);
    // The text starts at the top and may run past its 130 units, downwards onto the extension,
    // instead of being cut.
    customTitle->setVerticalOverflow(Engine::Text::VerticalWrapMode::Overflow);
    label->sceneObject()->SetActive(false);
    box.coverCustomTitleContainer = label->sceneObject();
    box.coverCustomTitleContainerExtension = extension->sceneObject();
    box.coverCustomTitleText = customTitle;

    // The two stickers hold the cover's top corners, the new banner the
    // right and the new-cards sticker the left: pinned at their outer edge,
    // a pill refitted to a longer word grows inwards. The box fills in their
    // words in its language.
    const DeckBoxTexts& english = DeckBoxTexts::For("en");
    StyledPill isNew = MakePill(coverSide, "NewBanner", english.newBanner,
                                Swatch{Palette::sun, Palette::ink}, "en");
    PinToCorner(isNew.rect, 1);
    isNew.rect->sceneObject()->SetActive(false);
    box.newBanner = isNew.rect->sceneObject();
    box.newBannerText = isNew.label;

    // The sticker's pill is its own image: the box shows and hides it as one.
    Image* sticker = ShapeGraphic(coverSide, "NewCardsSticker", Shape::Pill(Size::pill), Palette::pink,
                                  Vector2(Size::pill, Size::pill));
    Image* plus = IconGraphic(sticker->transform(), "Icon", Icon::Plus, Size::iconSmall, Palette::ink);
    LookText* cards = Label(sticker->transform(), "Label", english.newCards, TypeRole::Label,
                            Palette::ink, "en", Vector2(0, Size::pill), Align::Center);
    // The sizes above are provisional: the image starts as wide as it is high and the label has no
    // width, until FitPill fits them to the words and the icon. The box keeps all three pieces, so
    // it can repeat this for other words.
    FitPill(sticker->rectTransform(), cards, plus);
    PinToCorner(sticker->rectTransform(), 0);
    sticker->sceneObject()->SetActive(false);
    box.newCardsSticker = sticker;
    box.newCardsStickerText = cards;
    box.newCardsStickerIcon = plus;
}

// Made before the back picture and so drawn behind it: the cards seem to rise out of the box. The
// fan starts both clear and inactive, so showing it takes activating the object as well as running
// the fade.
SceneObject* BuildCardFan(UIDeckIcon& box, RectTransform* backSide) {
    RectTransform* fan = Node(backSide, "CardFan", kOpenSize);
    auto* group = fan->sceneObject()->AddComponent<Engine::CanvasGroup>();
    group->setAlpha(0);
    std::vector<Tavrix::TweenBase*> members;
    auto* fade = AddTween<Tavrix::TweenCanvasGroupAlpha>(fan->sceneObject(), 0.12f, 0.2f, EaseOut(),
                                                         BackEaseInOut(), "fan fade");
    fade->startAlpha = 0;
    fade->endAlpha = 1;
    members.push_back(fade);
    // Three cards out of the box's top, apart enough for every word to show.
    const float xs[3] = {-192, 0, 192}, ys[3] = {382, 404, 382}, tilt[3] = {8, 0, -8};
    for (int i = 0; i < 3; ++i) {
        RectTransform* card = At(Node(fan, "FanCard", Vector2(184, 250)), xs[i], 150);
        card->setLocalRotation(Engine::Quaternion::Euler(Vector3(0, 0, tilt[i])));
        ShadowUnder(card, Vector2(184, 250), Radius::medium, Elevation::Low());
        Rounded(card, "Face", Vector2(184, 250), Radius::medium, Palette::paper);
        Image* stripe = Rounded(card, "Stripe", Vector2(112, 8), 4, Palette::sun);
        At(stripe->rectTransform(), 0, 104);
        LookText* word = Label(card, "Word", "", TypeRole::Heading, Palette::ink, "en",
                               Vector2(164, 72), Align::Center);
        word->SetFitted(true, 26);
        At(word->rectTransform(), 0, 56);
        box.selectedCardsTexts.emplace_back(word);
        auto* slide = AddTween<Tavrix::TweenAnchoredPosition>(
            card->sceneObject(), 0.34f + 0.04f * float(i == 1), 0.2f, EaseOutBack(), BackEaseIn(),
            "fan card");
        // Leaving the tilt aside, a card 250 high centred at 150 ends at 275, hidden behind the
        // picture, whose top is at 400. At 382 it reaches 507, and its word, 56 above the centre
        // and 72 high, begins at 402, just clear of the edge. Starting at 0.4 of the final x
        // spreads the cards as they rise: the left one goes from -76.8 to -192.
        slide->startPosition = Vector3(xs[i] * 0.4f, 150, 0);
        slide->endPosition = Vector3(xs[i], ys[i], 0);
        members.push_back(slide);
    }
    box.showSelectCardsGroupTween = AddGroup(fan->sceneObject(), members, "card fan");
    fan->sceneObject()->SetActive(false);
    return fan->sceneObject();
}

// Where the back's pieces sit, from the top: the back and customise
// buttons on the picture, the panel with title, description and the
// round's length, the play button and its keys.
constexpr float kCornerButtonY = 400 - Space::m - Size::buttonSmall / 2;
// The panel runs from 45 - 245 = -200 to 290, measured from the middle of the 800 high back. The
// title (175 to 275), the description (-85 to 165) and the round's length at -145 lie on it, while
// the play button at -275 and the keys at -368 are on the picture below. Moving one of these means
// checking its neighbours.
constexpr float kPanelY = 45, kPanelHeight = 490;
constexpr float kTitleY = 225, kDescriptionY = 40, kLengthY = -145, kPlayY = -275, kKeysY = -368;

void Panel(UIDeckIcon& box, Engine::Transform* parent) {
    RectTransform* panel = At(Node(parent, "Panel", Vector2(536, kPanelHeight)), 0, kPanelY);
    ShadowUnder(panel, Vector2(536, kPanelHeight), Radius::large, Elevation::Low());
    box.backPanels.emplace_back(
        Rounded(panel, "Fill", Vector2(536, kPanelHeight), Radius::large, Palette::nightRaised));
}

void BuildNormalBack(UIDeckIcon& box, RectTransform* backSide) {
    RectTransform* normal = Node(backSide, "NormalBack", kOpenSize);
    // The fade between the two back faces works on this group; BuildCustomizeBack puts the tween
    // on this same object.
    normal->sceneObject()->AddComponent<Engine::CanvasGroup>();
    box.normalBackContainer = normal->sceneObject();

    StyledButton back = MakeIconButton(normal, "BackButton", Icon::Back, ButtonKind::Secondary, "en",
                                       Size::buttonSmall);
    // -300 is the left edge of the 600 wide box. Adding half the button makes its left side, not
    // its centre, lie Space::l in; the customise button mirrors this on the right.
    At(back.rect, -300 + Space::l + Size::buttonSmall / 2, kCornerButtonY);
    box.backButton = back.button;
    StyledButton customize = MakeIconButton(normal, "CustomizeButton", Icon::Pencil,
                                            ButtonKind::Secondary, "en", Size::buttonSmall);
    At(customize.rect, 300 - Space::l - Size::buttonSmall / 2, kCornerButtonY);
    customize.rect->sceneObject()->SetActive(false);
    box.customizeButton = customize.rect->sceneObject();

    Panel(box, normal);
    LookText* title = Label(normal, "Title", "", TypeRole::Title, Palette::snow, "en",
                            Vector2(488, 100), Align::Center);
    title->SetFitted(true, 40);
    At(title->rectTransform(), 0, kTitleY);
    box.title = title;
    LookText* description = Label(normal, "Description", "", TypeRole::Body, Palette::snowMuted,
                                  "en", Vector2(488, 250), Align::Center);
    description->SetFitted(true, 30);
    At(description->rectTransform(), 0, kDescriptionY);
    box.description = description;
    auto* shadow = description->sceneObject()->AddComponent<Engine::Shadow>();
    shadow->setEnabled(false);
    auto* outline = description->sceneObject()->AddComponent<Engine::Outline>();
    outline->setEnabled(false);
    box.descriptionShadow = shadow;
    box.descriptionOutline = outline;

    StyledPill length = MakePill(normal, "RoundLength", "60 s", Swatch{Palette::nightLine, Palette::snow},
                                 "en", Icon::Timer);
    At(length.rect, 0, kLengthY);
    box.roundLengthText = length.label;

    box.playButton = PlayButton(normal, kPlayY);
    KeyHint(normal, "PlayKey", "Enter", Icon::Play, -96, kKeysY);
    box.backKeyHint = KeyHint(normal, "BackKey", "Esc", Icon::Back, 96, kKeysY);
}

// Needs normalBackContainer, which BuildNormalBack fills: the fade of the normal back is attached
// to that object, and AddTween does not check for null.
void BuildCustomizeBack(UIDeckIcon& box, RectTransform* backSide) {
    RectTransform* edit = Node(backSide, "CustomizeBack", kOpenSize);
    auto* group = edit->sceneObject()->AddComponent<Engine::CanvasGroup>();
    box.customizeBackContainer = group;
    Panel(box, edit);
    box.titleInputField = Field(edit, "TitleField", Vector2(496, 104), kTitleY, TypeRole::Heading,
                                "Title", false);
    // The field is 300 high against the label's 250, hence the shift of 40 down: it spans -150 to
    // 150. Unshifted it would reach 190 and cover the lower part of the title field, which ends at
    // 173.
    box.descriptionInputField = Field(edit, "DescriptionField", Vector2(496, 300), kDescriptionY - 40,
                                      TypeRole::Body, "Description", true);
    struct Choice {
        const char* name;
        Icon icon;
        ButtonKind kind;
        float x;
        Engine::Ref<Engine::Button>* into;
    };
    const Choice choices[] = {
        {"WordsButton", Icon::Plus, ButtonKind::Secondary, -150, &box.customizeCardsButton},
        {"CoverButton", Icon::Camera, ButtonKind::Secondary, 0, &box.customizeCoverButton},
        {"DoneButton", Icon::Check, ButtonKind::Primary, 150, &box.customizeDoneButton},
    };
    for (const Choice& c : choices) {
        StyledButton b = MakeIconButton(edit, c.name, c.icon, c.kind, "en", Size::button);
        At(b.rect, c.x, kPlayY);
        *c.into = b.button;
    }
    edit->sceneObject()->SetActive(false);

    // The two back faces cross-fade.
    auto* hideNormal = AddTween<Tavrix::TweenCanvasGroupAlpha>(
        box.normalBackContainer.get(), 0.25f, 0.25f, EaseInOut(), BackEaseInOut(), "normal fade");
    // With equal durations and the same curve the two alphas add up to 1 throughout: at the
    // curve's half way both are 0.5. The out part swaps the faces back.
    hideNormal->startAlpha = 1;
    hideNormal->endAlpha = 0;
    auto* showEdit = AddTween<Tavrix::TweenCanvasGroupAlpha>(edit->sceneObject(), 0.25f, 0.25f,
                                                             EaseInOut(), BackEaseInOut(), "edit fade");
    showEdit->startAlpha = 0;
    showEdit->endAlpha = 1;
    box.customizeSwitchTween =
        AddGroup(backSide->sceneObject(), {hideNormal, showEdit}, "customize switch");
}

void BuildBack(UIDeckIcon& box, RectTransform* face) {
    RectTransform* backSide = Node(face, "BackElements", kOpenSize);
    // Turned with the box, this face reads the right way round.
    backSide->setLocalRotation(Engine::Quaternion::Euler(Vector3(0, 180, 0)));
    box.backElementsContainer = backSide->sceneObject();
    BuildCardFan(box, backSide);
    box.back = Picture(backSide, "Back", kOpenSize, true);
    box.backOverlay = Picture(backSide, "BackOverlay", kOpenSize, false);

    BuildNormalBack(box, backSide);
    RectTransform* custom = At(Node(box.normalBackContainer->transform(), "DetailsCustomTitle",
                                    Vector2(488, 100)), 0, kTitleY);
    LookText* customTitle = Label(custom, "Text", "", TypeRole::Title, Palette::snow, "en",
                                  Vector2(488, 100), Align::Center);
    customTitle->SetFitted(true, 40);
    custom->sceneObject()->SetActive(false);
    box.detailsCustomTitleContainer = custom->sceneObject();
    box.detailsCustomTitleText = customTitle;

    BuildCustomizeBack(box, backSide);
    backSide->sceneObject()->SetActive(false);
}

void BuildDepth(UIDeckIcon& box, RectTransform* face) {
    RectTransform* depth = Node(face, "Depth", kOpenSize);
    Image* bottom = Rounded(depth, "DepthBottom", kOpenSize, Radius::large, Palette::nightRaised);
    Image* top = Rounded(depth, "DepthTop", Vector2(600, 440), Radius::large, Palette::nightLine);
    // 440 high and centred at 180, the upper plate ends at 400, flush with the top of the box, and
    // leaves the lower plate in view below -40.
    At(top->rectTransform(), 0, 180);
    box.depth = depth;
    box.depthTop = top;
    box.depthBottom = bottom;
}

void BuildTweens(UIDeckIcon& box, SceneObject& root, RectTransform* face, bool featured) {
    auto* scale = AddTween<Tavrix::TweenRelativeScale>(&root, 0.5f, 0.42f, EaseOut(), BackEaseInOut(),
                                                       "zoom scale");
    auto* depthMove = AddTween<Tavrix::TweenTransformPosition>(&root, 0.5f, 0.42f, EaseOutBack(),
                                                               BackEaseInOut(), "zoom move");
    box.scaleTween = scale;
    box.depthTween = depthMove;
    box.expandGroupTween = AddGroup(&root, {scale, depthMove}, "expand");

    auto* flip = AddTween<Tavrix::Vaduzad::TweenRotation>(&root, 0.56f, 0.46f, EaseInOut(),
                                                          BackEaseInOut(), "flip");
    flip->startRotation = Vector3(0, 0, 0);
    // The root's -180 undoes the 180 that BuildBack gave the back side, so after the turn the back
    // faces the viewer unmirrored. Changing one angle means changing the other.
    flip->endRotation = Vector3(0, -180, 0);
    box.flipTween = flip;
    box.flipGroupTween = AddGroup(&root, {flip}, "flip");

    // Positions on the full-screen layer, 1280 units high, of a box 800 high:
    // y = 1280 * coverage - 640 - 400 for a box showing that share of the screen.
    auto coverage = [](float share) { return 1280 * share - 1040; };
    // 640 is half the layer and 400 half the box, so the box's top ends 150 units below the
    // screen's lower edge: -1190 + 400 = -790 against -640.
    const float below = -(640 + 400 + 150);
    box.slideOutTween = AddMove(&root, {0, 0, 0}, {0, below, 0}, 0.4f, 0.4f, "slide out");
    box.showForResultScreenTween =
        AddMove(&root, {0, below, 0}, {0, coverage(0.02f), 0}, 0.45f, 0.35f, "result peek");
    // 1280 * 0.45 - 1040 = -464 puts the box's top at -64, which is 576 units, 45 percent of 1280,
    // above the lower edge. This move and its twin also change depth; the hints below, at 20
    // percent, keep it at 0. The full-screen variants repeat the plain ones' numbers, so a change
    // to one does not reach the other.
    box.hideCardsTween =
        AddMove(&root, {0, below, 0}, {0, coverage(0.45f), UIDeckIcon::zoomDepth}, 0.4f, 0.4f, "hide cards");
    box.hideCardsFullScreenTween =
        AddMove(&root, {0, below, 0}, {0, coverage(0.45f), UIDeckIcon::zoomDepth}, 0.4f, 0.4f,
                "hide cards, full screen");
    box.hideCardsHintTween =
        AddMove(&root, {0, below, 0}, {0, coverage(0.2f), 0}, 0.3f, 0.25f, "hide cards hint");
    box.hideCardsHintFullScreenTween =
        AddMove(&root, {0, below, 0}, {0, coverage(0.2f), 0}, 0.3f, 0.25f, "hide cards hint, full screen");
    box.hideCardsScaleHintTween = AddTween<Tavrix::TweenRelativeScale>(
        &root, 0.3f, 0.25f, EaseOut(), BackEaseInOut(), "hide cards hint scale");
    // Both ends are zero: only timing and curves are fixed here, and the slot's place has to be
    // filled in before this moves anything.
    box.goBackToContainerTween = AddMove(&root, {0, 0, 0}, {0, 0, 0}, 0.42f, 0.42f, "back to slot");
    // Raised by 520, an 800 high box has its lower edge at 120, and the 150 of the next move
    // leaves it at -250; the space below is then free.
    box.customizeShowForCardEditionTween =
        AddMove(&root, {0, 0, 0}, {0, 520, 0}, 0.36f, 0.32f, "make room for the words");
    box.customizeMoveForCoverCustomizationTween =
        AddMove(&root, {0, 0, 0}, {0, 150, 0}, 0.36f, 0.32f, "make room for the photo tools");

    // Boredom: the box at rest wiggles or hops once in a while.
    auto* wiggle = AddTween<Tavrix::Vaduzad::TweenLocalRotation>(face->sceneObject(), 0.14f, 0.2f,
                                                                 EaseOut(), BackEaseInOut(), "wiggle");
    wiggle->type = Tavrix::TweenBase::AnimationType::PING_PONG;
    wiggle->startRotation = Vector3(0, 0, 0);
    wiggle->endRotation = Vector3(0, 0, -4);
    // Wiggle and hop act on the face, not on the root, whose position and rotation belong to the
    // moves and the flip. DeckBoxFit writes just the face's size and scale, so they do not disturb
    // each other. The hop's 26 units count in the root's space and are not shrunk by the face's
    // scale.
    auto* hop = AddMove(face->sceneObject(), {0, 0, 0}, {0, 26, 0}, 0.16f, 0.24f, "hop");
    hop->type = Tavrix::TweenBase::AnimationType::PING_PONG;
    box.boredomTweens = {Engine::Ref<Tavrix::TweenBase>(wiggle), Engine::Ref<Tavrix::TweenBase>(hop)};

    // The group takes hideHandTween, which exists only when BuildHand ran earlier; BuildDeckIcon
    // uses the same flag for both.
    if (featured) {
        auto* undo = AddTween<Tavrix::Vaduzad::TweenRotation>(&root, 0.22f, 0.2f, EaseOut(),
                                                              BackEaseIn(), "undo focus");
        box.undoFocusedRotationTween = undo;
        box.featuredCleanupGroupTween =
            AddGroup(&root, {undo, box.hideHandTween.get()}, "featured clean-up");
    }
}

}  // namespace

void BuildDeckIcon(SceneObject& root, ComponentsProvider* provider, bool featured) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->setSizeDelta(kSlotSize);
    auto* box = root.AddComponent<UIDeckIcon>();
    box->gameComponents = provider;
    // Tells the box when it nears the screen: its cover overlay is read then.
    // The margin, 240 screen pixels (nearly two boxes at 1280 x 720), covers
    // the way a flung row goes in the frame after the canvases were updated.
    root.AddComponent<Engine::VisibilityNotice>()->margin = kSlotSize.x;
    const BuildYourOwnArt& art = BuildYourOwnArt::Get();
    box->buildYourOwnDeckCover = art.cover;
    box->buildYourOwnDeckBack = art.back;
    box->buildYourOwnDeckEnOverlay = art.overlay;
    box->buildYourOwnDeckEsOverlay = art.overlay;

    RectTransform* face = Node(rect, "Face", kOpenSize);
    auto* fit = root.AddComponent<DeckBoxFit>();
    // If the fit is enabled as it is added, it applies itself before these two lines have run;
    // Apply copes with a missing face by sizing the box alone.
    fit->face = face;
    fit->designSize = kOpenSize;

    // The hand comes first so that it lies behind the box, then shadow, depth, cover and back.
    // BuildTweens must follow BuildHand, because it puts the hand's tween into a group.
    if (featured) BuildHand(*box, face);
    ShadowUnder(face, kOpenSize, Radius::large, Elevation::Raised());
    BuildDepth(*box, face);
    BuildCover(*box, face);
    BuildBack(*box, face);
    BuildTweens(*box, root, face, featured);
}

void BuildDeckContainer(SceneObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->setSizeDelta(kSlotSize);
    root.AddComponent<UIDeckContainer>();
}

// May be called again: paths already registered are skipped, so the first provider stays in use
// for them even if a later call passes another. The lambdas keep the plain pointer and run when a
// prefab is built, so the provider must live as long as the registrations.
void RegisterPrefabs(ComponentsProvider* provider) {
    if (!Engine::Resources::IsRegistered(DeckIconPath))
        Engine::Resources::RegisterPrefab(DeckIconPath, [provider](SceneObject& root) {
            BuildDeckIcon(root, provider, false);
        });
    if (!Engine::Resources::IsRegistered(FeaturedDeckIconPath))
        Engine::Resources::RegisterPrefab(FeaturedDeckIconPath, [provider](SceneObject& root) {
            BuildDeckIcon(root, provider, true);
        });
    if (!Engine::Resources::IsRegistered(DeckContainerPath))
        Engine::Resources::RegisterPrefab(DeckContainerPath,
                                          [](SceneObject& root) { BuildDeckContainer(root); });
}

DeckDetailsAnimationManager* BuildDeckDetailsLayer(Engine::Transform* parent,
                                                   ComponentsProvider* provider,
                                                   ICoverEditor* coverEditor) {
    RectTransform* root = Node(parent, "DeckDetails", Vector2(0, 0));
    Stretch(root);
    RectTransform* blockerRect = Node(root, "ClickBlocker", Vector2(0, 0));
    Stretch(blockerRect);
    auto* blocker = blockerRect->sceneObject()->AddComponent<Engine::Image>();
    // Swallows taps; the dimming under an open box is the menu overlay's.
    blocker->setColor(Color(0, 0, 0, 0));
    blocker->setRaycastTarget(true);
    auto* button = blockerRect->sceneObject()->AddComponent<Engine::Button>();
    button->setTransition(Engine::Selectable::Transition::None);

    // Made after the blocker, so boxes on this layer draw over it and get taps first.
    RectTransform* layer = Node(root, "AnimationLayer", Vector2(0, 0));
    Stretch(layer);
    SceneObject* layerObject = layer->sceneObject();
    const bool wasActive = layerObject->activeSelf();
    // Adding a component to an active object may run its start-up code at once. With the object
    // inactive meanwhile, the manager finds its three fields filled when it wakes; then the
    // earlier state is put back rather than assumed to be active.
    layerObject->SetActive(false);
    auto* hub = layerObject->AddComponent<DeckDetailsAnimationManager>();
    hub->components = provider;
    hub->clickBlocker = blocker;
    hub->customizeCovermanager = coverEditor;
    layerObject->SetActive(wasActive);
    return hub;
}

}  // namespace Charadix::DeckBoxPrefab

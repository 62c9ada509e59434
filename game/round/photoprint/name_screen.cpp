/*
 * Builds the name screen as a tree of objects under the round screen and keeps its column of texts
 * in place. BuildNameScreen makes the parts, then adds a NameScreenLayout and a UILumigramScreen
 * to the root and hands both the parts they work on. The layout sets the localized texts and
 * measures them when the root is enabled or, while enabled, resized. The screen component gets
 * three slide tweens on the root and starts them itself. The root is returned switched off, so its
 * owner has to activate it.
 */
#include "game/round/photoprint/name_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/math/animation_curve.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "game/ui/look/build.h"
#include "game/ui/look/fonts.h"

namespace Charadix {

namespace L = Charadix::Look;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The band at the bottom where the restart card stands, kept clear.
constexpr float kRestartBand = 256 + L::Space::m;
constexpr float kTop = L::Space::xl;
// The preview keeps the exported video's shape.
constexpr float kPreviewWidth = 880, kPreviewHeight = 495;
constexpr float kPlateWidth = 640, kPlateHeight = 128, kPlateBottom = L::Space::l;
constexpr float kFrameInset = L::Space::s, kFrameThickness = 10;
// Wholly below the parent (the round screen is 1280 units high).
constexpr float kOffScreen = 1280 + 150;
constexpr float kSlide = 0.45f, kHalfHide = 0.3f, kHalfHideDistance = 360;

// Adds a tween that moves the object vertically, taking the same time both ways. The in curve
// rises from 0 to 1, going from fromY to toY; the out curve falls from 1 to 0, so the same tween
// played out brings the object back to fromY. The half-hide tween relies on this for its return.
Tavrix::TweenAnchoredPosition* Slide(Engine::SceneObject* on, float seconds, float fromY, float toY) {
    auto* t = on->AddComponent<Tavrix::TweenAnchoredPosition>();
    t->inDuration = seconds;
    t->outDuration = seconds;
    t->animationIn = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    t->animationOut = Engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    t->startPosition = Vector3(0, fromY, 0);
    t->endPosition = Vector3(0, toY, 0);
    return t;
}

}  // namespace

// --- layout ----------------------------------------------------------------

void NameScreenLayout::Apply() {
    // The texts are set first because the heights below are measured from them.
    ShowLocalized(labels);
    auto* rect = Engine::ComponentCast<RectTransform>(transform());
    if (!rect) return;
    const std::string language = SelectedLanguage();
    const Engine::Rect area = rect->rect();
    // A rect narrower than its two side margins gives 0 here, not a negative width.
    const float width = std::max(0.0f, area.width - 2 * L::Space::xxl);
    // The middle of the strip between the top margin and the restart band, measured from the
    // rect's centre. The screen height cancels out, leaving (kRestartBand - kTop) / 2: with a band
    // of 280 and a top margin of 40, the column's middle would lie 120 above the centre.
    const float centreY = (area.height / 2 - kTop + (-area.height / 2 + kRestartBand)) / 2;

    // The height depends on the language and on wrapping at this width. Rounding up keeps the row
    // from being shorter than its text.
    const float titleHeight =
        title ? std::ceil(L::TextHeight(title->text(), L::TypeRole::Title, language, width)) : 0;
    const float messageHeight =
        message ? std::ceil(L::TextHeight(message->text(), L::TypeRole::Body, language, width)) : 0;
    // Refreshed before its extent is read, so the column is sized for the hint as it now stands.
    if (keyHint) keyHint->Refresh();
    const float hintHeight = keyHint ? keyHint->extent().y : 0;
    const float total = titleHeight + L::Space::m + kPreviewHeight + L::Space::m + messageHeight +
                        L::Space::s + hintHeight;
    float y = centreY + total / 2;
    // Places a row with its centre half its height below y, then lowers y by the height and the
    // gap. With y at 300, a row 60 high and a gap of 20, the row is centred at 270 and the next
    // one starts at 220. A null row leaves y where it was.
    auto stack = [&](RectTransform* r, float w, float h, float after) {
        if (!r) return;
        r->setSizeDelta(Vector2(w, h));
        r->setAnchoredPosition(Vector2(0, y - h / 2));
        y -= h + after;
    };
    stack(title ? title->rectTransform() : nullptr, width, titleHeight, L::Space::m);
    stack(preview.get(), std::min(kPreviewWidth, width), kPreviewHeight, L::Space::m);
    stack(message ? message->rectTransform() : nullptr, width, messageHeight, L::Space::s);
    if (keyHint)
        if (auto* hint = Engine::ComponentCast<RectTransform>(keyHint->transform()))
            stack(hint, keyHint->extent().x, hintHeight, 0);
}

void NameScreenLayout::OnRectTransformDimensionsChange() {
    // A resize while switched off can be ignored, since OnEnable applies the layout when the
    // screen comes on.
    if (isActiveAndEnabled()) Apply();
}

void NameScreenLayout::RemapReferences(const Engine::CloneMap& map) {
    // The list holds its own references to the title and the message, so it is remapped as well as
    // the fields; otherwise a clone would keep writing into the source screen's labels.
    for (LocalizedLabel& label : labels) label.text = map.Remap(label.text);
    title = map.Remap(title);
    message = map.Remap(message);
    preview = map.Remap(preview);
    keyHint = map.Remap(keyHint);
}

// --- the scene -------------------------------------------------------------

UILumigramScreen* BuildNameScreen(RectTransform* parent) {
    RectTransform* root = L::Node(parent, "Name screen", Vector2(0, 0));
    Engine::SceneObject* object = root->sceneObject();
    // Switched off before the components are added: enabling runs NameScreenLayout::Apply, which
    // needs the labels and references filled in further down.
    object->SetActive(false);
    L::Stretch(root);

    RectTransform* backgroundRect = L::Node(root, "Background", Vector2(0, 0));
    L::Stretch(backgroundRect);
    auto* background = backgroundRect->sceneObject()->AddComponent<Engine::Image>();

    // The drawn frame round the screen, or the deck's own overlay.
    RectTransform* overlayRect = L::Node(root, "Overlay", Vector2(0, 0));
    L::Stretch(overlayRect, kFrameInset);
    auto* overlay = overlayRect->sceneObject()->AddComponent<Engine::Image>();
    overlay->setRaycastTarget(false);
    overlayRect->sceneObject()->AddComponent<L::ShapeImage>()->SetShape(
        L::Shape::Outline(L::Radius::large, kFrameThickness));

    L::LookText* title = L::Label(root, "Title", "", L::TypeRole::Title, L::Palette::ink, "en",
                                  Vector2(kPreviewWidth, 0), L::Align::Center);
    title->setRaycastTarget(false);

    // The exported video's frame: a click anywhere on it opens the name.
    RectTransform* previewRect = L::Node(root, "Preview", Vector2(kPreviewWidth, kPreviewHeight));
    auto* preview = previewRect->sceneObject()->AddComponent<Engine::RawImage>();
    preview->setColor(L::Palette::nightRaised);
    auto* button = previewRect->sceneObject()->AddComponent<Engine::Button>();
    // No tint: the preview shows the video's frame as it is.
    button->setTransition(Engine::Selectable::Transition::None);
    button->setTargetGraphic(preview);

    // The plate with the name on it.
    Engine::Image* hitbox = L::ShapeGraphic(previewRect, "Name plate", L::Shape::RoundedRect(L::Radius::medium),
                                            L::Palette::paper, Vector2(kPlateWidth, kPlateHeight));
    RectTransform* plate = hitbox->rectTransform();
    // With anchors and pivot at the bottom middle, the y offset is the gap between the frame's
    // lower edge and the plate's.
    plate->setAnchorMin(Vector2(0.5f, 0));
    plate->setAnchorMax(Vector2(0.5f, 0));
    plate->setPivot(Vector2(0.5f, 0));
    plate->setAnchoredPosition(Vector2(0, kPlateBottom));
    Engine::Image* pencil = L::IconGraphic(plate, "Pencil", L::Icon::Pencil, L::Size::iconSmall, L::Palette::inkMuted);
    pencil->setRaycastTarget(false);
    pencil->rectTransform()->setAnchoredPosition(Vector2(kPlateWidth / 2 - L::Space::m - L::Size::iconSmall / 2, 0));
    // The same margin is left on both sides, although the pencil stands on the right, so the name
    // stays centred on the plate.
    L::LookText* name = L::Label(plate, "Name", "", L::TypeRole::Title, Engine::Color(0, 0, 0, 1), "en",
                                 Vector2(kPlateWidth - 2 * (L::Space::xl + L::Size::iconSmall), kPlateHeight),
                                 L::Align::Center);
    // Clicks pass the text by and reach the button, whose handler loads the stored name before it
    // opens the field.
    name->setRaycastTarget(false);
    // One line on the plate: a long name (or "Enter Name" in a wide face)
    // takes a smaller size rather than wrapping off the plate.
    name->SetFitted(true, L::Type::Style(L::TypeRole::Label).size);
    auto* field = name->sceneObject()->AddComponent<Engine::InputField>();
    field->setTextComponent(name);
    field->setTransition(Engine::Selectable::Transition::None);
    field->setLineType(Engine::InputField::LineType::SingleLine);
    field->setCharacterLimit(24);
    field->setCaretColor(L::Palette::ink);
    field->setCaretWidth(4);
    Engine::Color selection = L::Palette::focus;
    selection.a = 0.35f;
    field->setSelectionColor(selection);

    L::LookText* message = L::Label(root, "Message", "", L::TypeRole::Body, L::Palette::inkMuted, "en",
                                    Vector2(kPreviewWidth, 0), L::Align::Center);
    message->setRaycastTarget(false);
    KeyHint* key = BuildKeyHint(root, "Edit key", NameScreenStrings::EDIT_KEY, L::Palette::ink,
                                L::Palette::paper, L::Palette::inkMuted);
    key->keyName = "Enter";

    auto* layout = object->AddComponent<NameScreenLayout>();
    layout->labels = {{title, {NameScreenStrings::TITLE}}, {message, {NameScreenStrings::MESSAGE}}};
    layout->title = title;
    layout->message = message;
    layout->preview = previewRect;
    layout->keyHint = key;

    auto* screen = object->AddComponent<UILumigramScreen>();
    screen->defaultColor = L::Palette::paper;
    screen->defaultOverlayColor = L::Palette::sky;
    screen->background = background;
    screen->overlay = overlay;
    screen->preview = preview;
    screen->hitbox = hitbox;
    screen->customName = name;
    // All three move the root: in from -1430 to 0, down by 360 for the half hide, and out to
    // -1430. The last one's start of 0 is replaced in Hide by the position the screen then has.
    screen->appearTween = Slide(object, kSlide, -kOffScreen, 0);
    screen->halfHideTween = Slide(object, kHalfHide, 0, -kHalfHideDistance);
    screen->disappearTween = Slide(object, kSlide, 0, -kOffScreen);
    background->setColor(screen->defaultColor);
    return screen;
}

}  // namespace Charadix

/*
 * Builds the screen that explains the recording permissions beside a looping video, and lays it
 * out for the screen's size and the selected language. The builder creates the nodes with
 * provisional sizes and empty texts and hands them to the layout, whose Apply fills in the texts,
 * measures them and places everything. Apply can run any number of times, since it works
 * everything out again from the root's rect. The video player, the picture and the poster share
 * one texture, so the poster shows until the clip's frames replace it.
 */
#include "game/round/permissions/permission_screen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/math/animation_curve.h"
#include "engine/scene/scene_object.h"
#include "engine/system/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/video/video_player.h"
#include "game/round/permissions/tutorial_clip.h"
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
// The video's picture and its frame around it.
constexpr float kVideoWidth = 800, kVideoHeight = 450, kFramePad = L::Space::s;
constexpr float kColumnWidthMax = 900;
constexpr float kSlide = 0.45f, kHalfHide = 0.3f;
// How far the screen slides down while the restart card is swiped up.
constexpr float kHalfHideDistance = 360;

// The in curve climbs from 0 to 1 and the out curve falls from 1 to 0, so playing the tween out
// retraces the way in. For the half hide, in goes from 0 down to -360 in 0.3 s and out brings the
// screen back to 0.
Tavrix::TweenAnchoredPosition* Slide(Engine::SceneObject* on, float seconds, float toY) {
    auto* t = on->AddComponent<Tavrix::TweenAnchoredPosition>();
    t->inDuration = seconds;
    t->outDuration = seconds;
    t->animationIn = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    t->animationOut = Engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    t->startPosition = Vector3(0, 0, 0);
    t->endPosition = Vector3(0, toY, 0);
    return t;
}

void Place(RectTransform* rect, float x, float y) {
    rect->setAnchoredPosition(Vector2(x, y));
}

}  // namespace

// --- layout ----------------------------------------------------------------

void PermissionScreenLayout::Apply() {
    // The texts must be in place first, because the heights and the button's width below are
    // measured from them.
    ShowLocalized(labels);
    auto* rect = Engine::ComponentCast<RectTransform>(transform());
    if (!rect) return;
    const std::string language = SelectedLanguage();
    const bool rtl = L::Fonts::IsRightToLeft(language);
    const float side = rtl ? -1.0f : 1.0f;  // the reading side's sign: text first
    const Engine::Rect area = rect->rect();
    const float width = area.width, height = area.height;
    // The middle of the space between the top margin and the restart band. The height cancels out,
    // leaving (kRestartBand - kTop) / 2 above the screen's centre on a screen of any height.
    const float centreY = (height / 2 - kTop + (-height / 2 + kRestartBand)) / 2;

    // The video on the far side, as large as the half allows.
    const float frameRoom = std::max(0.0f, width / 2 - 2 * L::Space::l);
    const float frameWidth = std::min(kVideoWidth + 2 * kFramePad, frameRoom);
    // Scales the height by the same factor as the width: a frame squeezed to half its full width
    // also gets half its full height.
    const float k = frameWidth / (kVideoWidth + 2 * kFramePad);
    if (RectTransform* frame = videoFrame.get()) {
        frame->setSizeDelta(Vector2(frameWidth, (kVideoHeight + 2 * kFramePad) * k));
        // A quarter of the width from the centre is the middle of one half. On a width of 1600 the
        // video stands at +400 and the text at -400; right to left they change places.
        Place(frame, side * width / 4, centreY);
    }

    // Clamped at zero, as the margins could exceed half of a very narrow screen and make the width
    // negative.
    const float columnWidth = std::min(kColumnWidthMax, std::max(0.0f, width / 2 - 2 * L::Space::xl));
    RectTransform* column = textColumn.get();
    if (!column) return;
    Place(column, -side * width / 4, centreY);

    const float titleHeight =
        title ? std::ceil(L::TextHeight(title->text(), L::TypeRole::Title, language, columnWidth)) : 0;
    const float messageHeight =
        message ? std::ceil(L::TextHeight(message->text(), L::TypeRole::Body, language, columnWidth)) : 0;

    // The button fits its label, the icon first in the reading direction.
    float buttonWidth = 0;
    if (RectTransform* b = button.get()) {
        const std::string label = buttonLabel ? buttonLabel->text() : std::string();
        const float labelWidth = std::ceil(L::TextWidth(label, L::TypeRole::Button, language)) + 2;
        const float icon = buttonIcon ? L::Size::icon + L::Space::xs : 0;
        buttonWidth = std::min(columnWidth, labelWidth + icon + 2 * L::Space::l);
        b->setSizeDelta(Vector2(buttonWidth, L::Size::button));
        // What is left for the label once the column's width has capped the button. Icon and label
        // are then centred as one group: with a label of 200 and an icon share of 60, start is
        // -130 and the label's centre is at -130 + 60 + 100 = 30, so it runs from -70 to 130.
        // Multiplying by side mirrors this for right-to-left languages.
        const float room = std::min(labelWidth, buttonWidth - 2 * L::Space::s - icon);
        const float start = -(room + icon) / 2;
        if (buttonIcon) Place(buttonIcon->rectTransform(), side * (start + L::Size::icon / 2), 0);
        if (buttonLabel) {
            buttonLabel->rectTransform()->setSizeDelta(Vector2(room, L::Size::button));
            Place(buttonLabel->rectTransform(), side * (start + icon + room / 2), 0);
        }
    }
    // Refreshed before its extent is read, as the column's height and the hint's own place depend
    // on that size.
    if (keyHint) keyHint->Refresh();
    const float hintHeight = keyHint ? keyHint->extent().y : 0;

    // Has to list the same heights and gaps, in the same order, as the stack calls below, or the
    // column's content no longer fills it from top to bottom.
    const float total = titleHeight + L::Space::s + messageHeight + L::Space::l + L::Size::button +
                        L::Space::s + hintHeight;
    column->setSizeDelta(Vector2(columnWidth, total));
    float y = total / 2;
    // Places one item under the last, with y as the top edge of the free space. From y = 200, an
    // item 60 high with a gap of 20 is centred at 170 and leaves y at 120. An item at the start
    // touches the reading edge: 300 wide in a column of 900, its centre is at -300 left to right
    // and +300 right to left. A missing item takes no space.
    auto stack = [&](RectTransform* r, float w, float h, float after, bool atStart) {
        if (!r) return;
        r->setSizeDelta(Vector2(w, h));
        const float x = atStart ? -side * (columnWidth / 2 - w / 2) : 0;
        Place(r, x, y - h / 2);
        y -= h + after;
    };
    stack(title ? title->rectTransform() : nullptr, columnWidth, titleHeight, L::Space::s, false);
    stack(message ? message->rectTransform() : nullptr, columnWidth, messageHeight, L::Space::l, false);
    stack(button.get(), buttonWidth, L::Size::button, L::Space::s, true);
    if (keyHint)
        if (auto* hint = Engine::ComponentCast<RectTransform>(keyHint->transform()))
            stack(hint, keyHint->extent().x, hintHeight, 0, true);
}

void PermissionScreenLayout::OnRectTransformDimensionsChange() {
    // An inactive screen is not laid out when its size changes. Apply resizes the parts and not
    // the root it measures, so it does not set off this call on itself.
    if (isActiveAndEnabled()) Apply();
}

void PermissionScreenLayout::RemapReferences(const Engine::CloneMap& map) {
    // The label list holds references of its own besides the named fields; left alone, a clone
    // would write its texts into the source's labels.
    for (LocalizedLabel& label : labels) label.text = map.Remap(label.text);
    textColumn = map.Remap(textColumn);
    videoFrame = map.Remap(videoFrame);
    title = map.Remap(title);
    message = map.Remap(message);
    button = map.Remap(button);
    buttonLabel = map.Remap(buttonLabel);
    buttonIcon = map.Remap(buttonIcon);
    keyHint = map.Remap(keyHint);
}

void TutorialPoster::OnEnable() {
    if (drawn_) return;
    Engine::VideoPlayer* video = player.get();
    const std::shared_ptr<Engine::Texture2D> target = video ? video->targetTexture() : nullptr;
    // Returns before drawn_ is set, so a later enable tries again if the texture was not there
    // yet.
    if (!target) return;
    drawn_ = true;
    // The buffer must hold exactly one pixel for each of the texture's, which the builder creates
    // with the same two constants.
    std::vector<Engine::Color32> poster(std::size_t(TutorialClip::kWidth) * TutorialClip::kHeight);
    TutorialClip::DrawFrame(TutorialClip::kPosterTime, poster);
    target->SetPixels32(poster);
    target->Apply();
}

// --- the scene -------------------------------------------------------------

UICameraPermissionsScreen* BuildPermissionScreen(RectTransform* parent) {
    RectTransform* root = L::Node(parent, "Permission screen", Vector2(0, 0));
    Engine::SceneObject* object = root->sceneObject();
    // Switched off before anything is added, so that components whose OnEnable reads references,
    // such as the poster's player, do not run before these are set. The screen is also returned
    // switched off, and the caller has to activate it.
    object->SetActive(false);
    L::Stretch(root);

    auto* background = L::Node(root, "Background", Vector2(0, 0));
    L::Stretch(background);
    background->sceneObject()->AddComponent<Engine::Image>()->setColor(L::Palette::night);

    // The video in its frame.
    L::Surface frame = L::Card(root, "Video frame", Vector2(kVideoWidth + 2 * kFramePad, kVideoHeight + 2 * kFramePad),
                               L::Palette::nightRaised, L::Radius::large, L::Elevation::Raised());
    RectTransform* picture = L::Node(frame.rect, "Video", Vector2(0, 0));
    L::Stretch(picture, kFramePad);
    auto* image = picture->sceneObject()->AddComponent<Engine::RawImage>();
    image->setRaycastTarget(false);
    auto target = std::make_shared<Engine::Texture2D>(TutorialClip::kWidth, TutorialClip::kHeight);
    image->setTexture(target);
    auto* player = picture->sceneObject()->AddComponent<Engine::VideoPlayer>();
    player->setTargetTexture(target);
    player->setLooping(true);
    // The poster until the clip plays (and while it is being made); on the
    // screen's root, so that it is drawn before anything under it wakes.
    object->AddComponent<TutorialPoster>()->player = player;

    // The explanation, the button and its key.
    RectTransform* column = L::Node(root, "Text", Vector2(kColumnWidthMax, 0));
    L::LookText* title = L::Label(column, "Title", "", L::TypeRole::Title, L::Palette::snow, "en",
                                  Vector2(kColumnWidthMax, 0), L::Align::Start);
    L::LookText* message = L::Label(column, "Message", "", L::TypeRole::Body, L::Palette::snowMuted, "en",
                                    Vector2(kColumnWidthMax, 0), L::Align::Start);
    L::StyledButton allow = L::MakeButton(column, "Allow", " ", L::ButtonKind::Primary, "en", L::Icon::Camera);
    KeyHint* key = BuildKeyHint(column, "Allow key", PermissionStrings::ALLOW_KEY, L::Palette::snow,
                                L::Palette::ink, L::Palette::snowMuted);
    key->keyName = "Enter";

    auto* layout = object->AddComponent<PermissionScreenLayout>();
    // These pair each text with its string key. The labels are created without real text and get
    // it from here when Apply runs.
    layout->labels = {{title, {PermissionStrings::TITLE}},
                      {message, {PermissionStrings::MESSAGE}},
                      {allow.label, {PermissionStrings::ALLOW}}};
    layout->textColumn = column;
    layout->videoFrame = frame.rect;
    layout->title = title;
    layout->message = message;
    layout->button = allow.rect;
    layout->buttonLabel = allow.label;
    layout->buttonIcon = allow.icon;
    layout->keyHint = key;

    auto* screen = object->AddComponent<UICameraPermissionsScreen>();
    screen->videoPlayer = player;
    screen->askButton = allow.button;
    // Slid in from below (its start height is set as it shows), half away
    // while the restart card is swiped up, and out below.
    screen->appearTween = Slide(object, kSlide, 0);
    // The three slides move the same root, so two running at once would both write its position.
    screen->halfHideTween = Slide(object, kHalfHide, -kHalfHideDistance);
    // As built, both ends are at 0, so this slide moves nothing until an end height is set.
    screen->disappearTween = Slide(object, kSlide, 0);
    return screen;
}

}  // namespace Charadix

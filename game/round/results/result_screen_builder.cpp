/*
 * Builds the results sheet and the makers of its list rows out of scene nodes, with no prefab or
 * scene asset. BuildResultScreen lays out the header, the list, the busy pill and the three move
 * tweens, then hands them all to one UIResultScreen component. The row templates it stores there
 * are lambdas that run later, once per row, with the list's content as their container. Language
 * is therefore read twice over: once for the sheet when it is built, and again for a row when that
 * row is made. The sheet is still switched off when it is returned.
 */
#include "game/round/results/result_screen_builder.h"

#include <algorithm>

#include "engine/math/animation_curve.h"
#include "engine/scene/scene_object.h"
#include "engine/system/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/video/video_player.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "game/content/locale/language_util.h"
#include "game/ui/look/build.h"

namespace Charadix {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Tavrix::TweenBase;

namespace {

// The header column beside the list, and the list's inner padding.
constexpr float kHeaderWidth = 560;
constexpr float kTitleHeight = 220;
// Goes above the first row and below the last one only; the space at the sides comes from WidthOf.
constexpr float kListPadding = 24;
// The restart card covers the bottom of the screen: the list and the keys
// stay above it.
constexpr float kRestartBand = 200;
// The replay's picture, 16:9.
constexpr float kReplayWidth = 640, kReplayHeight = 360;
// The size of the texture the player draws into, separate from the layout size above. Keep the two
// at the same ratio, or the picture is stretched.
constexpr int kReplayPixelsWide = 640, kReplayPixelsHigh = 360;

// In climbs from 0 to 1 and Out falls from 1 to 0, both over a time of 0 to 1. The seconds come
// from the tween's own durations, so one pair of curves fits tweens of different lengths.
Engine::AnimationCurve In() { return Engine::AnimationCurve::EaseInOut(0, 0, 1, 1); }
Engine::AnimationCurve Out() { return Engine::AnimationCurve::EaseInOut(0, 1, 1, 0); }

// Adds a tween that shares the eased curves and plays as a single run. The start and end values
// are left to the caller, since their fields belong to the concrete tween type; a caller may also
// replace a curve afterwards, as the replay row does.
template <class T>
T* AddTween(Engine::SceneObject* on, float in, float out) {
    T* t = on->AddComponent<T>();
    t->inDuration = in;
    t->outDuration = out;
    t->animationIn = In();
    t->animationOut = Out();
    t->type = TweenBase::AnimationType::SINGLE;
    return t;
}

Tavrix::TweenAnchoredPosition* MoveTween(Engine::SceneObject* on, Vector2 from, Vector2 to, float in,
                                         float out) {
    auto* t = AddTween<Tavrix::TweenAnchoredPosition>(on, in, out);
    t->startPosition = Vector3(from.x, from.y, 0);
    t->endPosition = Vector3(to.x, to.y, 0);
    return t;
}

// Asked again on each call and never stored, so a row made after a change of language comes out in
// the new one.
std::string Language() {
    return ResultStrings::SelectedLanguage();
}

// Mirrors the sheet for exactly these two codes; BuildResultScreen reads it once and picks
// anchors, pivots and offsets by it.
bool RightToLeft() {
    const std::string language = Language();
    return language == LanguageUtil::ARABIC_LANGUAGE_CODE || language == LanguageUtil::HEBREW_LANGUAGE_CODE;
}

// The width for a row: 30 units less than the list, which leaves 15 on either side once the layout
// centres it. A list 1000 wide gives 970, one 20 wide gives 0 and not -10, and no container gives
// 600.
float WidthOf(RectTransform* container) {
    return container ? std::max(0.0f, container->rect().width - 30) : 600;
}

// A rect pinned to the top of its parent, of a height, across its width.
void PinTop(RectTransform* r, float top, float height, float left, float right) {
    // Offsets are measured from the anchors, so anchors and pivot are set first. With y growing
    // upwards, distances down from the top edge turn negative: top 10, height 50, left 4 and right
    // 6 give a lower corner of (4, -60) and an upper one of (-6, -10).
    r->setAnchorMin({0, 1});
    r->setAnchorMax({1, 1});
    r->setPivot({0.5f, 1});
    r->setOffsetMin({left, -top - height});
    r->setOffsetMax({-right, -top});
}

}  // namespace

// --- rows --------------------------------------------------------------------

RowTemplate<UITextResultEntry> WordRowTemplate() {
    // The label is the row itself: the fitter and the entry go on the text's own object, with no
    // wrapper around it. The text stays empty until the entry is set up.
    return [](RectTransform* container) -> UITextResultEntry* {
        const float width = WidthOf(container);
        Look::LookText* label = Look::Label(container, "Word", "", Look::TypeRole::Heading,
                                            Look::Palette::resultCorrect, Language(),
                                            Vector2(width, 72), Look::Align::Start);
        // A long word wraps to more lines and the fitter then raises the row above its first 72
        // units. The list's layout does not control child heights, so without the fitter the extra
        // lines would run into the next row.
        label->setHorizontalOverflow(Engine::Text::HorizontalWrapMode::Wrap);
        auto* fitter = label->sceneObject()->AddComponent<Engine::ContentSizeFitter>();
        fitter->setVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
        auto* entry = label->sceneObject()->AddComponent<UITextResultEntry>();
        entry->textField = label;
        entry->correctColor = Look::Palette::resultCorrect;
        entry->incorrectColor = Look::Palette::resultPass;
        return entry;
    };
}

RowTemplate<UIReplayPreview> ReplayRowTemplate(ComponentsProvider* provider, bool photoPrint) {
    // The lambda outlives this call, so it captures a Ref by value; all rows from this template
    // share that provider. photoPrint changes nothing but the colour of the frame.
    Engine::Ref<ComponentsProvider> keep(provider);
    return [keep, photoPrint](RectTransform* container) -> UIReplayPreview* {
        const std::string language = Language();
        RectTransform* row = Look::Node(container, "Replay", Vector2(WidthOf(container), kReplayHeight + 40));
        Engine::SceneObject* object = row->sceneObject();
        // Off until the end of the lambda, so that the preview does not start before its
        // references are filled. A new reference has to be set above the switch-on.
        object->SetActive(false);

        // The player's view: a dark frame and the picture the player fills.
        Look::Surface frame = Look::Card(row, "Frame", Vector2(kReplayWidth, kReplayHeight),
                                         photoPrint ? Look::Palette::sky : Look::Palette::night,
                                         Look::Radius::medium, Look::Elevation::Low());
        // The frame's fill catches the pointer, while the picture lying over it lets it through.
        // The press then reaches the handlers of the preview, which sits on the row's object above
        // both.
        frame.fill->setRaycastTarget(true);
        RectTransform* picture = Look::Node(frame.rect, "Video", Vector2(0, 0));
        Look::Stretch(picture, Look::Space::xxs);
        auto* screen = picture->sceneObject()->AddComponent<Engine::RawImage>();
        screen->setRaycastTarget(false);
        // One texture with two users: the player writes into it and the raw image shows it. It is
        // made inside the lambda, so two replay rows never draw into the same picture.
        auto target = std::make_shared<Engine::Texture2D>(kReplayPixelsWide, kReplayPixelsHigh);
        screen->setTexture(target);
        Engine::Image* share = Look::IconGraphic(frame.rect, "Share", Look::Icon::Share, Look::Size::icon,
                                                 Look::Palette::snow, false);
        // Pinned to the upper right corner in every language; this icon does not move over with
        // the right-to-left layout.
        auto* shareRect = share->rectTransform();
        shareRect->setAnchorMin({1, 1});
        shareRect->setAnchorMax({1, 1});
        shareRect->setAnchoredPosition({-Look::Space::l, -Look::Space::l});

        // The waiting view over the frame's place.
        RectTransform* waiting = Look::Node(row, "Waiting", Vector2(kReplayWidth, kReplayHeight));
        auto* waitingImage = waiting->sceneObject()->AddComponent<Engine::RawImage>();
        waitingImage->setColor(Look::Palette::nightRaised);
        // While this view covers the frame it has to catch the pointer itself, or a tap during the
        // wait would depend on what lies behind it.
        waitingImage->setRaycastTarget(true);
        Look::Label(waiting, "Preparing", ResultStrings::Get(ResultStrings::PREPARING_REPLAY),
                    Look::TypeRole::Body, Look::Palette::snow, language,
                    Vector2(kReplayWidth - 2 * Look::Space::l, 80), Look::Align::Center)
            ->rectTransform()
            ->setAnchoredPosition({0, -kReplayHeight * 0.25f});
        // A sibling of the waiting view and not its child, so switching one off leaves the other
        // as it is. Both start off, each by its own call.
        RectTransform* animationRect = Look::Node(row, "Export animation", Vector2(160, 160));
        auto* animation = animationRect->sceneObject()->AddComponent<Engine::RawImage>();
        animation->setRaycastTarget(false);
        animationRect->sceneObject()->SetActive(false);

        auto* player = object->AddComponent<Engine::VideoPlayer>();
        player->setTargetTexture(target);
        player->setLooping(true);
        // The tween scales the frame alone. Its in part lasts 0.08 s and the curve set below peaks
        // at 0.4 of that, so the frame is at its smallest, 96%, after 0.032 s and back at full
        // size when the part ends. That curve must be set after AddTween, which puts in the plain
        // rising one.
        auto* tween = AddTween<Tavrix::TweenScale>(frame.rect->sceneObject(), 0.08f, 0.12f);
        tween->startScale = Vector3(1, 1, 1);
        tween->endScale = Vector3(0.96f, 0.96f, 1);
        // In and back within the in part: a press that springs back.
    tween->animationIn = Engine::AnimationCurve({{0, 0, 0, 0}, {0.4f, 1, 0, 0}, {1, 0, 0, 0}});

        auto* preview = object->AddComponent<UIReplayPreview>();
        preview->componentsProvider = keep;
        preview->videoPlayer = player;
        preview->clickTween = tween;
        preview->bg = frame.rect->sceneObject();
        preview->video = picture->sceneObject();
        preview->processingImage = waitingImage;
        preview->processingAnimationImage = animation;
        // The row begins with the player's view showing; the preview's ShowProcessing and
        // PlayVideo take over from there.
        waiting->sceneObject()->SetActive(false);
        object->SetActive(true);
        return preview;
    };
}

RowTemplate<UISaveVideoButton> SaveRowTemplate() {
    return [](RectTransform* container) -> UISaveVideoButton* {
        const std::string language = Language();
        const float width = WidthOf(container);
        // The button's height plus one gap above and one below.
        RectTransform* row = Look::Node(container, "Save", Vector2(width, Look::Size::button + 2 * Look::Space::s));
        Engine::SceneObject* object = row->sceneObject();
        object->SetActive(false);
        Look::StyledButton button = Look::MakeButton(row, "Save button", ResultStrings::Get(ResultStrings::SAVE_VIDEO),
                                                     Look::ButtonKind::Primary, language, Look::Icon::Save);
        // Takes the same height as the button and shares its row, so putting the message in the
        // button's place leaves the list's length unchanged.
        Look::LookText* saved = Look::Label(row, "Saved", ResultStrings::Get(ResultStrings::VIDEO_SAVED),
                                            Look::TypeRole::Label, Look::Palette::resultCorrect, language,
                                            Vector2(width, Look::Size::button), Look::Align::Center);
        auto* save = object->AddComponent<UISaveVideoButton>();
        save->saveButton = button.rect->sceneObject();
        save->savedCompleteMessage = saved->sceneObject();
        // The listener holds a Ref and tests it before use, so a press that comes after the
        // component is gone does nothing.
        Engine::Ref<UISaveVideoButton> self(save);
        button.button->onClick().AddListener(Engine::Delegate<void()>::Bound(save, [self] {
            if (self) self->SaveVideo();
        }));
        saved->sceneObject()->SetActive(false);
        object->SetActive(true);
        return save;
    };
}

// Hands the row back as a plain Behaviour, though the component is a UIResultPermissionRow.
RowTemplate<Engine::Behaviour> PermissionRowTemplate() {
    return [](RectTransform* container) -> Engine::Behaviour* {
        const std::string language = Language();
        const float width = WidthOf(container);
        const std::string why = ResultStrings::Get(ResultStrings::ALLOW_RECORDING_WHY);
        // The reason's length depends on the language and the list's width, so its height is
        // measured before the row is made: the row's own height is derived from it.
        const float whyHeight = Look::TextHeight(why, Look::TypeRole::Body, language, width);
        // The three gaps are the one above the text, the one between text and button, and the one
        // below the button. The text is pinned one gap from the top and the bar one gap from the
        // bottom, which leaves exactly one between them.
        RectTransform* row = Look::Node(container, "Permission",
                                        Vector2(width, whyHeight + Look::Size::button + 3 * Look::Space::s));
        Engine::SceneObject* object = row->sceneObject();
        object->SetActive(false);
        Look::LookText* text = Look::Label(row, "Why", why, Look::TypeRole::Body, Look::Palette::inkMuted, language,
                                           Vector2(width, whyHeight), Look::Align::Center);
        text->setHorizontalOverflow(Engine::Text::HorizontalWrapMode::Wrap);
        PinTop(text->rectTransform(), Look::Space::s, whyHeight, 0, 0);
        // The button sits in a bar of its own, which the command widens to the list.
        RectTransform* bar = Look::Node(row, "Button bar", Vector2(width, Look::Size::button));
        bar->setAnchorMin({0.5f, 0});
        bar->setAnchorMax({0.5f, 0});
        bar->setPivot({0.5f, 0});
        bar->setAnchoredPosition({0, Look::Space::s});
        Look::StyledButton button = Look::MakeButton(bar, "Allow", ResultStrings::Get(ResultStrings::ALLOW_RECORDING),
                                                     Look::ButtonKind::Primary, language, Look::Icon::Camera);
        // The results screen takes the button's interactable flag as its mark
        // that a grant was told (and a press asks for nothing once the
        // permissions are held): the button stays at full strength, as the
        // row keeps offering it.
        if (auto* look = button.rect->sceneObject()->GetComponent<Look::ButtonLook>()) {
            // The alpha goes to 1 before the look lets go of the group; from then on the look has
            // no group through which to fade the button, so the last value set here stays.
            if (Engine::CanvasGroup* group = look->group.get()) group->setAlpha(1);
            look->group = nullptr;
        }
        auto* ask = object->AddComponent<UIResultPermissionRow>();
        ask->button = button.button;
        ask->explanation = text;
        Engine::Ref<UIResultPermissionRow> self(ask);
        button.button->onClick().AddListener(Engine::Delegate<void()>::Bound(ask, [self] {
            if (self) self->Ask();
        }));
        object->SetActive(true);
        return ask;
    };
}

RowTemplate<UIResultPromoImage> BannerRowTemplate() {
    return [](RectTransform* container) -> UIResultPromoImage* {
        RectTransform* row = Look::Node(container, "Banner", Vector2(WidthOf(container), 200));
        Engine::SceneObject* object = row->sceneObject();
        // The picture and the button share this child, so the picture's area is what can be
        // pressed. The opener and the banner component sit on the row above it.
        RectTransform* imageRect = Look::Node(row, "Image", Vector2(WidthOf(container), 180));
        auto* image = imageRect->sceneObject()->AddComponent<Engine::Image>();
        auto* button = imageRect->sceneObject()->AddComponent<Engine::Button>();
        auto* opener = object->AddComponent<OpenURLOnClick>();
        opener->addHttpToUrl = true;
        Engine::Ref<OpenURLOnClick> keep(opener);
        button->onClick().AddListener(Engine::Delegate<void()>::Bound(opener, [keep] {
            if (keep) keep->Click();
        }));
        auto* promo = object->AddComponent<UIResultPromoImage>();
        promo->openUrlOnClick = opener;
        promo->image = image;
        return promo;
    };
}

// --- the screen ----------------------------------------------------------------

UIResultScreen* BuildResultScreen(RectTransform* parent, ComponentsProvider* provider) {
    const std::string language = Language();
    const bool rtl = RightToLeft();
    RectTransform* root = Look::Node(parent, "Results", Vector2(0, 0));
    Engine::SceneObject* object = root->sceneObject();
    // Stays off through the whole build and is not switched on again in this function; the caller
    // gets it that way.
    object->SetActive(false);
    Look::Stretch(root);

    Look::Surface sheet = Look::Card(root, "Sheet", Vector2(0, 0), Look::Palette::paper, Look::Radius::large,
                                     Look::Elevation::High());
    Look::Stretch(sheet.rect, Look::Space::screenMargin);
    // The negative inset makes the shadow reach past the sheet on all sides. A card may come
    // without a shadow, hence the test.
    if (sheet.shadow) Look::Stretch(sheet.shadow->rectTransform(), -Look::Space::s);
    Look::Stretch(sheet.fill->rectTransform());
    const Vector2 size = sheet.rect->rect().size();

    // The header on the reading side: title, the total, "correct", the keys.
    RectTransform* header = Look::Node(sheet.rect, "Header", Vector2(kHeaderWidth, 0));
    // Both horizontal anchors lie on the same edge, so the column keeps its fixed width while its
    // height follows the sheet. Left to right it covers 0 to 560 from the left edge, right to left
    // -560 to 0 from the right one.
    header->setAnchorMin({rtl ? 1.0f : 0.0f, 0});
    header->setAnchorMax({rtl ? 1.0f : 0.0f, 1});
    header->setPivot({rtl ? 1.0f : 0.0f, 0.5f});
    // The sheet's bottom already lies one screen margin above the screen's, so the margin is taken
    // off the band: margin + (200 - margin) puts the header's foot exactly 200 above the screen's
    // bottom. The viewport does the same.
    header->setOffsetMin({rtl ? -kHeaderWidth : 0, kRestartBand - Look::Space::screenMargin});
    header->setOffsetMax({rtl ? 0 : kHeaderWidth, 0});
    const float inner = kHeaderWidth - 2 * Look::Space::l;
    Look::LookText* title = Look::Label(header, "Title", "", Look::TypeRole::Title, Look::Palette::ink, language,
                                        Vector2(inner, kTitleHeight), Look::Align::Start);
    title->setHorizontalOverflow(Engine::Text::HorizontalWrapMode::Wrap);
    // Keeps the reading-side alignment and moves the text to the top of its box, so a one-line
    // title starts at the same height as a wrapped one.
    title->SetAlign(Look::Align::Start, Look::VAlign::Top);
    PinTop(title->rectTransform(), Look::Space::l, kTitleHeight, Look::Space::l, Look::Space::l);
    Look::LookText* total = Look::Label(header, "Total", "0", Look::TypeRole::Countdown, Look::Palette::cardCorrect,
                                        language, Vector2(inner, 260), Look::Align::Center);
    // A number keeps its digits in left-to-right order on a right-to-left sheet too.
    total->SetLeftToRight(true);
    total->rectTransform()->setAnchoredPosition({0, -40});
    Look::LookText* correct = Look::Label(header, "Correct", "", Look::TypeRole::Heading, Look::Palette::inkMuted,
                                          language, Vector2(inner, 80), Look::Align::Center);
    correct->rectTransform()->setAnchoredPosition({0, -260});
    Look::LookText* keys = Look::Label(header, "Keys", "", Look::TypeRole::Caption, Look::Palette::inkMuted, language,
                                       Vector2(inner, 120), Look::Align::Center);
    keys->setHorizontalOverflow(Engine::Text::HorizontalWrapMode::Wrap);
    RectTransform* keysRect = keys->rectTransform();
    keysRect->setAnchorMin({0.5f, 0});
    keysRect->setAnchorMax({0.5f, 0});
    keysRect->setPivot({0.5f, 0});
    keysRect->setAnchoredPosition({0, Look::Space::s});

    // A rule between the header and the list.
    RectTransform* rule = Look::Node(sheet.rect, "Rule", Vector2(4, 0));
    rule->setAnchorMin({rtl ? 1.0f : 0.0f, 0});
    rule->setAnchorMax({rtl ? 1.0f : 0.0f, 1});
    // Four units wide and centred on the header's inner edge: 558 to 562 from the left, or the
    // mirror of that from the right. The band is used whole here, so the rule ends one screen
    // margin higher than the list.
    rule->setOffsetMin({(rtl ? -kHeaderWidth : kHeaderWidth) - 2, kRestartBand});
    rule->setOffsetMax({(rtl ? -kHeaderWidth : kHeaderWidth) + 2, -Look::Space::l});
    rule->sceneObject()->AddComponent<Engine::Image>()->setColor(Look::Palette::paperShade);

    // The list: a clipped viewport over the content the rows go into.
    RectTransform* viewport = Look::Node(sheet.rect, "Viewport", Vector2(0, 0));
    viewport->setAnchorMin({0, 0});
    viewport->setAnchorMax({1, 1});
    // The list takes the width the header leaves, with a gap on both sides; right to left, the
    // wide offset moves to the right edge.
    viewport->setOffsetMin({rtl ? Look::Space::l : kHeaderWidth + Look::Space::l,
                            kRestartBand - Look::Space::screenMargin});
    viewport->setOffsetMax({rtl ? -(kHeaderWidth + Look::Space::l) : -Look::Space::l, -Look::Space::l});
    viewport->sceneObject()->AddComponent<Engine::RectMask2D>();
    // Fully transparent, but it gives the viewport a surface, so a drag that begins in the gap
    // between two rows still scrolls the list.
    auto* viewportImage = viewport->sceneObject()->AddComponent<Engine::Image>();
    viewportImage->setColor(Engine::Color(1, 1, 1, 0));
    RectTransform* content = Look::Node(viewport, "Content", Vector2(0, 0));
    // Hung from the viewport's top edge with its pivot there, so the content grows downwards as
    // rows are added and the first row stays in place.
    content->setAnchorMin({0, 1});
    content->setAnchorMax({1, 1});
    content->setPivot({0.5f, 1});
    content->setOffsetMin({0, 0});
    content->setOffsetMax({0, 0});
    auto* layout = content->sceneObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->setPadding(Engine::RectOffset{0, 0, int(kListPadding), int(kListPadding)});
    layout->setSpacing(Look::Space::xs);
    layout->setChildAlignment(Engine::TextAnchor::UpperCenter);
    // The layout only stacks and centres. Rows bring their own width and height from their
    // templates, and a row that changes its size does so itself.
    layout->setChildControlWidth(false);
    layout->setChildControlHeight(false);
    layout->setChildForceExpandWidth(false);
    layout->setChildForceExpandHeight(false);
    // Makes the content as tall as its rows together, which is the length the scroll rect works
    // with.
    content->sceneObject()->AddComponent<Engine::ContentSizeFitter>()->setVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = viewport->sceneObject()->AddComponent<Engine::ScrollRect>();
    scroll->setContent(content);
    scroll->setViewport(viewport);
    scroll->setHorizontal(false);
    scroll->setVertical(true);

    // The busy pill of a save, at the top of the list's side.
    Look::StyledPill saving = Look::MakePill(sheet.rect, "Saving", ResultStrings::Get(ResultStrings::SAVING),
                                             Look::Swatch{Look::Palette::night, Look::Palette::snow}, language,
                                             Look::Icon::Save);
    RectTransform* savingRect = saving.rect;
    // The upper corner on the side away from the header, so the pill never covers the title. It is
    // made after the viewport and so lies over the rows.
    savingRect->setAnchorMin({rtl ? 0.0f : 1.0f, 1});
    savingRect->setAnchorMax({rtl ? 0.0f : 1.0f, 1});
    savingRect->setPivot({rtl ? 0.0f : 1.0f, 1});
    savingRect->setAnchoredPosition({rtl ? Look::Space::m : -Look::Space::m, -Look::Space::m});
    savingRect->sceneObject()->SetActive(false);

    auto* screen = object->AddComponent<UIResultScreen>();
    screen->componentsProvider = provider;
    screen->resultEntryTemplate = WordRowTemplate();
    // The two replay templates differ in the colour of the frame alone.
    screen->videoPreviewTemplate = ReplayRowTemplate(provider, false);
    screen->videoLumigramPreviewTemplate = ReplayRowTemplate(provider, true);
    screen->saveVideoTemplate = SaveRowTemplate();
    screen->askPermissionTemplate = PermissionRowTemplate();
    screen->promoUrlTemplate = BannerRowTemplate();
    screen->totalCorrectTextField = total;
    screen->resultEntryContainer = content;
    screen->scrollRect = scroll;
    screen->defaultColor = Look::Palette::paper;
    screen->background = sheet.fill;
    screen->savingProgress = savingRect->sceneObject();
    screen->titleText = title;
    screen->headerColor = Look::Palette::ink;
    screen->headerMutedColor = Look::Palette::inkMuted;
    screen->correctLabel = correct;
    screen->keysText = keys;
    // How far down the sheet has to go to be out of sight: a parent 1280 high gives -1430, the
    // extra 150 clearing what reaches past the sheet's edge. Worked out once, from the parent's
    // height at build time.
    const float below = -(parent ? parent->rect().height : 1280) - 150;
    // The three tweens move the same anchored position of the root and share (0, 0) as the place
    // of rest: appearing ends there, the other two start there. Each has the same length in and
    // out.
    screen->appearTween = MoveTween(object, Vector2(0, below), Vector2(0, 0), ResultMotion::appear, ResultMotion::appear);
    screen->halfHideTween = MoveTween(object, Vector2(0, 0), Vector2(0, -ResultMotion::halfHideDrop),
                                      ResultMotion::halfHide, ResultMotion::halfHide);
    screen->disappearTween = MoveTween(object, Vector2(0, 0), Vector2(0, below), ResultMotion::disappear,
                                       ResultMotion::disappear);
    (void)size;
    return screen;
}

}  // namespace Charadix

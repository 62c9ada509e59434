#include "game/flow/views/startup_views.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/math/animation_curve.h"
#include "engine/ui/canvas.h"
#include "game/flow/components/scene_components.h"
#include "game/flow/views/press_with_key.h"
#include "game/flow/views/view_manager.h"
#include "game/content/events/game_events.h"
#include "game/ui/look/look.h"

namespace Charadix {

using Engine::Color;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
namespace L = Look;

namespace {

// The reference height every screen is laid out in, and the column the
// start-up's content keeps to in a wide window.
constexpr float kHeight = 1280;
constexpr float kColumn = 624;
// From the screen's top: the mark, then the title under it.
constexpr float kTopMargin = 48;
constexpr float kMarkScale = 0.6f;
constexpr float kMarkHeight = 300 * kMarkScale;
// Where the loader group's own origin sits (the view's centre): its
// tagline under the title and its ring in the lower half.
constexpr float kLoadingCircleY = 100;  // set by the loader component itself
constexpr float kRingY = -160;
constexpr float kRingSize = 160;
constexpr float kRingStroke = 16;

void At(RectTransform* r, float x, float y) { r->setAnchoredPosition(Vector2(x, y)); }

RectTransform* StretchedNode(Engine::Transform* parent, const std::string& name) {
    RectTransform* r = L::Node(parent, name, Vector2(0, 0));
    L::Stretch(r);
    return r;
}

// A vertical gradient over the whole of its parent (top colour first).
Engine::Image* Backdrop(Engine::Transform* parent, const std::string& name, Color top,
                        Color bottom) {
    Engine::Image* image = L::ShapeGraphic(
        parent, name, L::Shape::Gradient(L::GradientKind::Vertical, top, bottom, Vector2(8, kHeight)),
        Color::white(), Vector2(0, 0));
    L::Stretch(image->rectTransform());
    return image;
}

// Three cards fanned out, the front one asking: the game's mark, `scale`
// times its full size (sizes kept whole, so the cards' slices meet on
// whole pixels).
RectTransform* Mark(Engine::Transform* parent, float scale, const std::string& language) {
    auto whole = [scale](float v) { return std::round(v * scale); };
    RectTransform* mark = L::Node(parent, "Mark", Vector2(whole(420), whole(300)));
    const Vector2 card(whole(168), whole(236));
    const float radius = whole(L::Radius::large);
    struct Fan {
        const char* name;
        Color fill;
        float x, y, angle;
    };
    for (const Fan& f : {Fan{"Pass card", L::Palette::cardPass, -78, -6, 14},
                         Fan{"Correct card", L::Palette::cardCorrect, 78, -6, -14},
                         Fan{"Word card", L::Palette::cardNormal, 0, 8, 0}}) {
        L::Surface s = L::Card(mark, f.name, card, f.fill, radius);
        At(s.rect, whole(f.x), whole(f.y));
        s.rect->setLocalEulerAngles(Vector3(0, 0, f.angle));
        if (f.angle == 0)
            L::Label(s.rect, "Sign", "?", L::TypeRole::Title, L::Palette::snow, language, card,
                     L::Align::Center)
                ->SetLeftToRight(true);
    }
    return mark;
}

L::LookText* CentredText(Engine::Transform* parent, const std::string& name,
                         const std::string& text, L::TypeRole role, Color color,
                         const std::string& language, float width, float y) {
    const float height = std::ceil(L::TextHeight(text, role, language, width)) + 4;
    L::LookText* label = L::Label(parent, name, text, role, color, language,
                                  Vector2(width, height), L::Align::Center);
    At(label->rectTransform(), 0, y);
    return label;
}

}  // namespace

StartupTexts StartupTexts::For(const std::string& language) {
    StartupTexts texts;
    if (language == "ar") {
        texts.tagline = "الكلمة على جبينك.";
        texts.welcome = "أهلاً بك!";
        texts.howToPlay =
            "ضع الشاشة على جبينك ويلمّح أصدقاؤك: أمِل الجهاز للأسفل إن عرفت الكلمة، وللأعلى "
            "لتتخطاها.";
        texts.privacy =
            "باللعب توافق على شروطنا وسياسة الخصوصية، ولك رفض مشاركة بياناتك من الإعدادات.";
        texts.play = "العب";
        texts.playKey = "اضغط Enter للعب";
    } else if (language == "he") {
        texts.tagline = "המילה על המצח שלך.";
        texts.welcome = "ברוכים הבאים!";
        texts.howToPlay =
            "הצמידו את המסך למצח. החברים נותנים רמזים: הטו אותו למטה כשניחשתם, למעלה כדי לדלג.";
        texts.privacy =
            "המשחק מהווה הסכמה לתנאים ולמדיניות הפרטיות שלנו. אפשר לסרב לשיתוף הנתונים בהגדרות.";
        texts.play = "שחקו";
        texts.playKey = "הקישו Enter כדי לשחק";
    }
    return texts;
}

InitLoaderView BuildInitLoaderView(Engine::Transform* parent, ComponentsProvider* provider,
                                   const std::string& language, const StartupTexts& texts) {
    InitLoaderView view;
    view.root = StretchedNode(parent, StateViewList::INIT_LOADER);
    SceneObject* root = view.root->sceneObject();
    root->SetActive(false);

    auto* splashImage = root->AddComponent<Engine::Image>();
    splashImage->setRaycastTarget(false);
    const L::DrawnShape backdrop = L::ShapeTextures::Get(
        L::Shape::Gradient(L::GradientKind::Vertical, L::Palette::nightRaised, L::Palette::night,
                           Vector2(8, kHeight)),
        1.0f);

    // What the view shows, over its backdrop: scaled down as a whole when
    // a language's longer texts would run past the screen's foot.
    RectTransform* content = StretchedNode(view.root, "Content");

    // Top down, in the view's centred coordinates.
    float y = kHeight / 2 - kTopMargin;
    At(Mark(content, kMarkScale, language), 0, y - kMarkHeight / 2);
    y -= kMarkHeight + L::Space::xs;
    L::LookText* title = CentredText(content, "Title", texts.title, L::TypeRole::Title,
                                     L::Palette::snow, language, kColumn, 0);
    const float titleH = title->rectTransform()->rect().height;
    At(title->rectTransform(), 0, y - titleH / 2);
    y -= titleH;
    const float underTitle = y;

    // The loader: the tagline and the progress ring (its track, and the
    // fill the loading moves). Its group is the loading circle the
    // component shows and hides; the component puts it at kLoadingCircleY
    // in its area, so the area sits that far below the view's centre.
    RectTransform* area = L::Node(content, "LoaderArea", Vector2(kColumn, 0));
    At(area, 0, -kLoadingCircleY);
    RectTransform* circle = L::Node(area, "LoadingCircle", Vector2(kColumn, 0));
    L::LookText* tagline = CentredText(circle, "Tagline", texts.tagline, L::TypeRole::Body,
                                       L::Palette::snowMuted, language, kColumn, 0);
    const float taglineH = tagline->rectTransform()->rect().height;
    At(tagline->rectTransform(), 0, underTitle - L::Space::xxs - taglineH / 2);
    RectTransform* ring = L::Node(circle, "Ring", Vector2(kRingSize, kRingSize));
    At(ring, 0, kRingY);
    L::ShapeGraphic(ring, "Track", L::Shape::Ring(kRingSize, kRingStroke), L::Palette::nightLine,
                    Vector2(kRingSize, kRingSize));
    RectTransform* fillRect = L::Node(ring, "Fill", Vector2(kRingSize, kRingSize));
    view.ring = fillRect->sceneObject()->AddComponent<RadialFillImage>();
    view.ring->setColor(L::Palette::sun);
    view.ring->setRaycastTarget(false);
    view.ring->setFillAmount(0);
    fillRect->sceneObject()->AddComponent<L::ShapeImage>()->SetShape(
        L::Shape::Ring(kRingSize, kRingStroke));

    // The first-launch notice: how to play and the privacy terms on a
    // card, then play and its key.
    const float pad = L::Size::popupPadding, inner = kColumn - 2 * pad;
    const float welcomeH =
        std::ceil(L::TextHeight(texts.welcome, L::TypeRole::Heading, language, inner));
    const float howH = std::ceil(L::TextHeight(texts.howToPlay, L::TypeRole::Body, language, inner));
    const float privacyH =
        std::ceil(L::TextHeight(texts.privacy, L::TypeRole::Fine, language, inner));
    const float noticeH = pad + welcomeH + L::Space::xs + howH + L::Space::s + privacyH + pad;
    L::Surface notice = L::Card(content, "Notice", Vector2(kColumn, noticeH), L::Palette::paper,
                                L::Radius::large, L::Elevation::High());
    y = underTitle - L::Space::m;
    At(notice.rect, 0, y - noticeH / 2);
    y -= noticeH;
    float top = noticeH / 2 - pad;
    auto place = [&](const std::string& name, const std::string& text, L::TypeRole role, Color color,
                     float height, float after) {
        L::LookText* t = L::Label(notice.rect, name, text, role, color, language,
                                  Vector2(inner, height + 4), L::Align::Start);
        At(t->rectTransform(), 0, top - height / 2);
        top -= height + after;
    };
    place("Welcome", texts.welcome, L::TypeRole::Heading, L::Palette::ink, welcomeH, L::Space::xs);
    place("HowToPlay", texts.howToPlay, L::TypeRole::Body, L::Palette::inkMuted, howH, L::Space::s);
    place("Privacy", texts.privacy, L::TypeRole::Fine, L::Palette::inkMuted, privacyH, 0);

    L::StyledButton play = L::MakeButton(content, "Play", texts.play, L::ButtonKind::Primary,
                                         language, L::Icon::Play, 360);
    y -= L::Space::l;
    At(play.rect, 0, y - L::Size::button / 2);
    y -= L::Size::button;
    view.playButton = play.button;
    auto* click = play.rect->sceneObject()->AddComponent<DispatchEventOnClick>();
    click->componentsProvider = provider;
    click->eventName = InitEvent::PLAY_CLICKED;
    play.rect->sceneObject()->AddComponent<PressWithKey>();
    L::LookText* key = CentredText(content, "PlayKey", texts.playKey, L::TypeRole::Caption,
                                   L::Palette::snowMuted, language, kColumn, 0);
    const float keyH = key->rectTransform()->rect().height;
    At(key->rectTransform(), 0, y - L::Space::xs - keyH / 2);
    const float bottom = y - L::Space::xs - keyH;
    // Below, the content may come nearer the screen's edge than above.
    const float room = kHeight / 2 - L::Space::xs;
    if (-bottom > room) {
        const float scale = room / -bottom;
        content->setLocalScale(Vector3(scale, scale, 1));
    }

    RectTransform* debugPanel = L::Node(content, "DebugPanel", Vector2(0, 0));
    debugPanel->sceneObject()->SetActive(false);

    // The slide away above the screen, when the menu takes over.
    auto* hide = root->AddComponent<Tavrix::TweenAnchoredPosition>();
    hide->animationIn = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    hide->animationOut = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    hide->inDuration = 0.5f;
    hide->startPosition = Vector3(0, 0, 0);
    hide->endPosition = Vector3(0, 0, 0);

    view.loader = root->AddComponent<UIInitLoader>();
    view.loader->gameComponents = provider;
    view.loader->loadingCircle = circle->sceneObject();
    view.loader->loadingCircleFill = view.ring;
    view.loader->hideTween = hide;
    view.loader->firstLaunchElements = {notice.rect->sceneObject(), play.rect->sceneObject(),
                                        key->sceneObject()};
    view.loader->splashImage = splashImage;
    view.loader->defaultSplash = L::MakeSprite(backdrop, 1.0f);
    view.loader->debugPanel = debugPanel->sceneObject();
    // Until a state asks for the notice, the view is the loader.
    for (auto& element : view.loader->firstLaunchElements) element->SetActive(false);
    return view;
}

SplashView BuildSplash(Engine::Transform* parent, ComponentsProvider* provider,
                       const std::string& language, const StartupTexts& texts) {
    SplashView view;
    view.root = StretchedNode(parent, "Splash");
    SceneObject* root = view.root->sceneObject();
    root->SetActive(false);
    root->AddComponent<Engine::CanvasGroup>();
    Backdrop(view.root, "Backdrop", L::Palette::cardNormal, L::Palette::pink);
    At(Mark(view.root, 1.25f, language), 0, 140);
    CentredText(view.root, "Title", texts.title, L::TypeRole::Title, L::Palette::snow, language,
                kColumn, -120);

    auto* fade = root->AddComponent<Tavrix::TweenCanvasGroupAlpha>();
    fade->startAlpha = 1;
    fade->endAlpha = 0;
    fade->inDuration = 0.5f;
    fade->animationIn = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    fade->animationOut = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    view.splash = root->AddComponent<StartupSplash>();
    view.splash->gameComponents = provider;
    view.splash->fade = fade;
    return view;
}

}  // namespace Charadix

#include "game/round/screens/round_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/particle_renderer.h"
#include "engine/math/animation_curve.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/adjusters/layout_fitters.h"
#include "game/ui/look/build.h"
#include "game/ui/look/sprites.h"

namespace Charadix {

using Engine::AnimationCurve;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Tavrix::TweenBase;

namespace {

// The timer's place: its band at the top of the face, in from the corner
// far enough to clear the frame a deck's overlay draws round the face.
constexpr float kTimerWidth = 240;
constexpr float kTimerInset = Look::Space::xl + Look::Space::s;
constexpr float kTimerTop = Look::Space::xl;
// The camera's picture stays inside the face's rounded corners: a rect
// inset by r (1 - 1/sqrt 2) has its corners on the arcs.
constexpr float kCameraInset = Look::Radius::card * 0.2929f;
// The restart card glides back, or up to the centre for the next round, in
// about a third of a second at most: at the component's own 200 units a
// second the rise from where it rests (some 1080 units on a landscape
// screen) took over five seconds, the players waiting on a card they had
// already swiped, and one let go just short of the threshold a second to
// sink back.
constexpr float kRestartGlideSpeed = 3000;
// The restart card's prompt under its top edge.
constexpr float kPromptTop = 20;
constexpr float kPromptHeight = 120;
// The tilt keys under the word.
constexpr float kHintBottom = 40;
constexpr float kHintHeight = 70;
// Snow: flakes across the top, falling for longer than the screen is high.
constexpr float kSnowFlakeMin = 14, kSnowFlakeMax = 34;
constexpr float kSnowLeaveDistance = 1600;

AnimationCurve In() { return AnimationCurve::EaseInOut(0, 0, 1, 1); }
AnimationCurve Out() { return AnimationCurve::EaseInOut(0, 1, 1, 0); }
// Up a little past the end and back: an entrance with some life.
AnimationCurve Overshoot() {
    return AnimationCurve({{0, 0, 0, 2.2f}, {0.7f, 1.06f, 0, 0}, {1, 1, 0, 0}});
}

template <class T>
T* AddTween(Engine::SceneObject* on, float in, float out,
            TweenBase::AnimationType type = TweenBase::AnimationType::SINGLE) {
    T* t = on->AddComponent<T>();
    t->inDuration = in;
    t->outDuration = out;
    t->animationIn = In();
    t->animationOut = Out();
    t->type = type;
    return t;
}

Tavrix::TweenScale* ScaleTween(Engine::SceneObject* on, float from, float to, float in, float out,
                               TweenBase::AnimationType type = TweenBase::AnimationType::SINGLE) {
    auto* t = AddTween<Tavrix::TweenScale>(on, in, out, type);
    t->startScale = Vector3(from, from, from);
    t->endScale = Vector3(to, to, to);
    return t;
}

Tavrix::TweenAnchoredPosition* MoveTween(Engine::SceneObject* on, Vector2 from, Vector2 to,
                                         float in, float out,
                                         TweenBase::AnimationType type = TweenBase::AnimationType::SINGLE) {
    auto* t = AddTween<Tavrix::TweenAnchoredPosition>(on, in, out, type);
    t->startPosition = Vector3(from.x, from.y, 0);
    t->endPosition = Vector3(to.x, to.y, 0);
    return t;
}

// A group whose alpha a tween fades: in shows it, out hides it.
Tavrix::TweenCanvasGroupAlpha* FadedGroup(RectTransform* rect) {
    rect->sceneObject()->AddComponent<Engine::CanvasGroup>();
    auto* t = AddTween<Tavrix::TweenCanvasGroupAlpha>(rect->sceneObject(), CardMotion::fade,
                                                      CardMotion::fade);
    t->startAlpha = 0;
    t->endAlpha = 1;
    return t;
}

Engine::Image* Picture(Engine::Transform* parent, const std::string& name, float inset) {
    RectTransform* r = Look::Node(parent, name, Vector2(0, 0));
    Look::Stretch(r, inset);
    auto* image = r->sceneObject()->AddComponent<Engine::Image>();
    image->setRaycastTarget(false);
    r->sceneObject()->SetActive(false);
    return image;
}

}  // namespace

UICard* BuildCard(RectTransform* parent, const std::string& name) {
    RectTransform* root = Look::Node(parent, name, Vector2(0, 0));
    Engine::SceneObject* object = root->sceneObject();
    // Off while it is built: the card wakes with its parts in place.
    object->SetActive(false);
    Look::Stretch(root, Look::Space::screenMargin);
    const Vector2 faceSize = root->rect().size();

    // The look's word card, stretched over the card: its face and shadow,
    // the word fitted and the timer in the corner.
    Look::WordCard look = Look::MakeWordCard(root, "Face", faceSize, "", "en");
    Look::Stretch(look.surface.rect);
    RectTransform* face = look.surface.rect;

    auto* camera = Look::Node(face, "Camera", Vector2(0, 0));
    Look::Stretch(camera, kCameraInset);
    auto* preview = camera->sceneObject()->AddComponent<Engine::RawImage>();
    preview->setRaycastTarget(false);
    camera->sceneObject()->SetActive(false);
    // Under the face, which tints it.
    camera->SetSiblingIndex(look.surface.fill->transform()->GetSiblingIndex());

    Engine::Image* overlay = Picture(face, "Game overlay", 0);
    Engine::Image* animation = Picture(face, "Animation", 0);

    RectTransform* wordGroup = Look::Node(face, "Word group", Vector2(0, 0));
    Look::Stretch(wordGroup);
    Tavrix::TweenCanvasGroupAlpha* wordFade = FadedGroup(wordGroup);
    Look::LookText* word = look.word;
    word->transform()->SetParent(wordGroup, false);
    RectTransform* wordRect = word->rectTransform();
    wordRect->setSizeDelta(Vector2(std::max(0.0f, faceSize.x - UICard::kTextWidthMargin),
                                   std::max(0.0f, faceSize.y - UICard::kTextHeightMargin)));
    wordRect->setAnchoredPosition(Vector2(0, 0));
    word->sceneObject()->AddComponent<Tavrix::LimitedContentSizeFitter>();

    // The timer hangs from the word's box, so that a word scaled by a
    // decorator leaves it at its size (the container takes the inverse).
    const float timerHeight = std::ceil(Look::Type::Style(Look::TypeRole::Timer).size * 1.3f);
    RectTransform* timeBox = Look::Node(wordRect, "Time", Vector2(kTimerWidth, timerHeight));
    timeBox->setAnchorMin(Vector2(1, 1));
    timeBox->setAnchorMax(Vector2(1, 1));
    timeBox->setPivot(Vector2(1, 1));
    timeBox->setAnchoredPosition(Vector2(UICard::kTextWidthMargin / 2 - kTimerInset,
                                         UICard::kTextHeightMargin / 2 - kTimerTop));
    Look::LookText* timer = look.timer;
    timer->transform()->SetParent(timeBox, false);
    Look::Stretch(timer->rectTransform());
    timer->rectTransform()->setPivot(Vector2(1, 1));
    timer->SetAlign(Look::Align::End, Look::VAlign::Top);

    Look::LookText* hint = Look::Label(wordGroup, "Keys", "", Look::TypeRole::Body,
                                       Look::Palette::snow, "en",
                                       Vector2(wordRect->sizeDelta().x, kHintHeight),
                                       Look::Align::Center);
    RectTransform* hintRect = hint->rectTransform();
    hintRect->setAnchorMin(Vector2(0.5f, 0));
    hintRect->setAnchorMax(Vector2(0.5f, 0));
    hintRect->setPivot(Vector2(0.5f, 0));
    hintRect->setAnchoredPosition(Vector2(0, kHintBottom));
    hint->sceneObject()->SetActive(false);

    RectTransform* prompt = Look::Node(face, "Swipe up", Vector2(0, kPromptHeight));
    prompt->setAnchorMin(Vector2(0, 1));
    prompt->setAnchorMax(Vector2(1, 1));
    prompt->setPivot(Vector2(0.5f, 1));
    prompt->setSizeDelta(Vector2(0, kPromptHeight));
    prompt->setAnchoredPosition(Vector2(0, -kPromptTop));
    Tavrix::TweenCanvasGroupAlpha* promptFade = FadedGroup(prompt);
    Engine::Image* arrow = Look::IconGraphic(prompt, "Arrow", Look::Icon::ArrowUp, Look::Size::icon,
                                             Look::Palette::snow);
    Look::LookText* swipe = Look::Label(prompt, "Text", "", Look::TypeRole::Heading,
                                        Look::Palette::snow, "en", Vector2(0, kPromptHeight),
                                        Look::Align::Center);

    auto* card = object->AddComponent<UICard>();
    card->cameraPreview = preview;
    card->animationImage = animation;
    card->colorOverlay = look.surface.fill;
    card->cardText = word;
    card->timeText = timer;
    card->swipeCardText = swipe;
    card->timeContainer = timeBox->sceneObject();
    card->cardImageObject = face->sceneObject();
    card->gameOverlay = overlay;
    card->keysHint = hint;
    card->swipeArrow = arrow;
    card->textAlphaTween = wordFade;
    card->swipeUpAlphaTween = promptFade;

    card->levelStartScaleTween = ScaleTween(object, 0.6f, 1, CardMotion::levelStart, CardMotion::levelStart);
    card->levelStartScaleTween->animationIn = Overshoot();
    card->newCardPositionTween = MoveTween(object, Vector2(0, 0), Vector2(CardMotion::slideDistance, 0),
                                           CardMotion::slideOut, CardMotion::slideBack,
                                           TweenBase::AnimationType::PING_PONG);
    card->newCardScaleTween = ScaleTween(object, 0.92f, 1, CardMotion::slideOut + CardMotion::slideBack,
                                         CardMotion::slideOut + CardMotion::slideBack);
    // Shorter than the new card's slide: the old card is gone, under the
    // new one, before that slide ends.
    card->hideCardPositionTween = MoveTween(object, Vector2(0, 0), Vector2(0, -40), CardMotion::hide,
                                            CardMotion::hide);
    card->hideCardScaleTween = ScaleTween(object, 1, 0.9f, CardMotion::hide, CardMotion::hide);
    card->leaveScreenTween = MoveTween(object, Vector2(0, 0), Vector2(0, 0), CardMotion::leave,
                                       CardMotion::leave);
    card->showAsRestartTween = MoveTween(object, Vector2(0, 0), Vector2(0, 0), CardMotion::restartRise,
                                         CardMotion::restartRise);
    card->textTween = ScaleTween(word->sceneObject(), 1, CardMotion::textPopScale, CardMotion::textPopIn,
                                 CardMotion::textPopOut, TweenBase::AnimationType::PING_PONG);
    card->timeTween = ScaleTween(timer->sceneObject(), 1, 1.1f, CardMotion::timerPulseIn,
                                 CardMotion::timerPulseOut, TweenBase::AnimationType::PING_PONG);
    return card;
}

RoundScreen BuildRoundScreen(RectTransform* parent, ComponentsProvider* provider) {
    RoundScreen screen;
    screen.rect = Look::Node(parent, "Round screen", Vector2(0, 0));
    Engine::SceneObject* object = screen.rect->sceneObject();
    object->SetActive(false);
    Look::Stretch(screen.rect);
    screen.card1 = BuildCard(screen.rect, "Card 1");
    screen.card2 = BuildCard(screen.rect, "Card 2");

    // Snow falls from above the top edge, across the whole width.
    RectTransform* snowRect = Look::Node(screen.rect, "Snow", Vector2(0, 0));
    snowRect->setAnchorMin(Vector2(0.5f, 1));
    snowRect->setAnchorMax(Vector2(0.5f, 1));
    snowRect->setAnchoredPosition(Vector2(0, Look::Space::xl));
    Engine::SceneObject* snowObject = snowRect->sceneObject();
    snowObject->SetActive(false);
    screen.snow = snowObject->AddComponent<Engine::ParticleSystem>();
    Engine::ParticleSystemMainModule& main = screen.snow->main();
    main.playOnAwake = false;
    main.loop = true;
    main.duration = 10;
    main.maxParticles = 400;
    main.sampleBounds = true;
    main.randomSeed = 11;
    main.startLifetime = Engine::MinMaxCurve(17.0f);
    main.startSpeed = Engine::MinMaxCurve(0.0f);
    main.startSize = Engine::MinMaxCurve(kSnowFlakeMin, kSnowFlakeMax);
    main.startRotation = Engine::MinMaxCurve(0.0f, 6.2831853f);
    main.startColorChoices.assign(Look::SnowColors().begin(), Look::SnowColors().end());
    main.simulationSpace = Engine::ParticleSystemSimulationSpace::Local;
    screen.snow->emission().rateOverTime = Engine::MinMaxCurve(10.0f);
    screen.snow->shape().shapeType = Engine::ParticleSystemShapeType::Box;
    screen.snow->shape().box = Vector3(2400, 1, 1);
    auto& drift = screen.snow->velocityOverLifetime();
    drift.enabled = true;
    drift.x = Engine::MinMaxCurve(-24.0f, 24.0f);
    drift.y = Engine::MinMaxCurve(-95.0f, -60.0f);
    drift.space = Engine::ParticleSystemSimulationSpace::Local;
    screen.snow->rotationOverLifetime().enabled = true;
    screen.snow->rotationOverLifetime().z = Engine::MinMaxCurve(-1.0f, 1.0f);
    auto* renderer = snowObject->AddComponent<Engine::ParticleSystemRenderer>();
    renderer->setSprite(Look::MakeSprite(Look::ShapeTextures::Get(Look::Shape::Snowflake(64), 1)));
    auto* snowLeave = MoveTween(snowObject, Vector2(0, Look::Space::xl),
                                Vector2(0, Look::Space::xl - kSnowLeaveDistance), CardMotion::snowLeave,
                                CardMotion::snowLeave);

    screen.manager = object->AddComponent<UICardManager>();
    screen.manager->gameComponents = provider;
    screen.manager->card1 = screen.card1;
    screen.manager->card2 = screen.card2;
    screen.manager->snowEffect = screen.snow;
    screen.manager->snowEffectLeaveTween = snowLeave;
    screen.manager->correctionSpeed = kRestartGlideSpeed;
    return screen;
}

}  // namespace Charadix

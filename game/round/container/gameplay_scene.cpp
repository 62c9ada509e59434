#include "game/round/container/gameplay_scene.h"

#include "engine/math/animation_curve.h"
#include "engine/scene/scene_object.h"
#include "game/round/permissions/permission_screen.h"
#include "game/round/permissions/tutorial_clip.h"
#include "game/round/photoprint/name_screen.h"
#include "game/ui/look/build.h"

namespace Charadix {

namespace L = Charadix::Look;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The pull's hint: the screen shrinks a little once a release would leave.
constexpr float kHintScale = 0.92f, kHintSeconds = 0.2f;
constexpr float kOverlayFade = 0.3f;
// The round's screen glides away (or back after a short pull) in well under
// half a second: at the component's own 200 units a second the 900 units
// took four and a half, and the players back in the menu met a round still
// covering it, its box still peeking and every tap held off.
constexpr float kContainerGlideSpeed = 2400;
// The back key's prompt, on a dark pill that reads over every card screen;
// the pill keeps the screen's margin, inside the name screen's frame.
constexpr float kHintPad = L::Space::xs;
constexpr float kHintPadSide = kHintPad + L::Space::s;

}  // namespace

GameplayScene BuildGameplayScene(RectTransform* parent, ComponentsProvider* provider,
                                 const GameplaySceneOptions& options) {
    GameplayScene scene;
    RectTransform* root = L::Node(parent, "Gameplay", Vector2(0, 0));
    Engine::SceneObject* object = root->sceneObject();
    object->SetActive(false);
    L::Stretch(root);

    RectTransform* cards = L::Node(root, "Card container", Vector2(0, 0));
    L::Stretch(cards);
    auto* hint = cards->sceneObject()->AddComponent<Tavrix::TweenScale>();
    hint->startScale = Vector3::one();
    hint->endScale = Vector3(kHintScale, kHintScale, 1);
    hint->inDuration = kHintSeconds;
    hint->outDuration = kHintSeconds;
    hint->animationIn = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    hint->animationOut = Engine::AnimationCurve::EaseInOut(0, 1, 1, 0);

    scene.screen = BuildRoundScreen(cards, provider);
    scene.permissionScreen = BuildPermissionScreen(scene.screen.rect);
    scene.permissionScreen->tutorialClipPath =
        options.tutorialClipPath ? *options.tutorialClipPath : TutorialClip::DefaultPath();
    scene.nameScreen = BuildNameScreen(scene.screen.rect);
    scene.screen.manager->permissionsScreen = scene.permissionScreen;
    scene.screen.manager->lumigramScreen = scene.nameScreen;
    scene.screen.rect->sceneObject()->SetActive(true);

    scene.backKeyHint = BuildKeyHint(root, "Back key", BACK_TO_MENU_KEY, L::Palette::snow, L::Palette::ink,
                                     L::Palette::snow);
    scene.backKeyHint->backKey = true;
    scene.backKeyHint->inTopEndCorner = true;
    scene.backKeyHint->cornerInset =
        Vector2(L::Space::screenMargin + kHintPadSide, L::Space::screenMargin + kHintPad);
    auto* hintRect = Engine::ComponentCast<RectTransform>(scene.backKeyHint->transform());
    Engine::Color backdrop = L::Palette::night;
    backdrop.a = 0.85f;
    Engine::Image* pill = L::ShapeGraphic(hintRect, "Backdrop", L::Shape::Pill(L::Size::pill + 2 * kHintPad), backdrop,
                                          Vector2(0, 0));
    pill->setRaycastTarget(false);
    RectTransform* pillRect = pill->rectTransform();
    pillRect->setAnchorMin(Vector2(0, 0));
    pillRect->setAnchorMax(Vector2(1, 1));
    pillRect->setSizeDelta(Vector2(2 * kHintPadSide, 2 * kHintPad));
    pillRect->setAnchoredPosition(Vector2(0, 0));
    pillRect->SetAsFirstSibling();

    scene.container = object->AddComponent<UIGameplay>();
    scene.container->gameComponents = provider;
    scene.container->cardContainer = cards;
    scene.container->tweenScale = hint;
    scene.container->backKeyHint = hintRect->sceneObject();
    scene.container->correctionSpeed = kContainerGlideSpeed;
    return scene;
}

UIMainMenuOverlay* BuildMainMenuOverlay(RectTransform* parent, ComponentsProvider* provider) {
    RectTransform* root = L::Node(parent, "Main menu overlay", Vector2(0, 0));
    Engine::SceneObject* object = root->sceneObject();
    const bool active = object->activeSelf();
    object->SetActive(false);
    L::Stretch(root);
    RectTransform* layer = L::Node(root, "Overlay", Vector2(0, 0));
    L::Stretch(layer);
    auto* image = layer->sceneObject()->AddComponent<Engine::Image>();
    auto* fade = layer->sceneObject()->AddComponent<Tavrix::TweenImageColor>();
    fade->inDuration = kOverlayFade;
    fade->outDuration = kOverlayFade;
    fade->animationIn = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    fade->animationOut = Engine::AnimationCurve::EaseInOut(0, 1, 1, 0);

    auto* overlay = object->AddComponent<UIMainMenuOverlay>();
    overlay->gameComponents = provider;
    overlay->overlay = image;
    overlay->tweenColor = fade;
    // One dimming colour, deeper as more stands in front of the menu.
    const Engine::Color dim = L::Palette::dim;
    overlay->deckVisibleColor = dim;
    overlay->resultsPermissionsVisibleColor = Engine::Color(dim.r, dim.g, dim.b, 0.88f);
    overlay->gameplayVisibleColor = Engine::Color(dim.r, dim.g, dim.b, 1);
    object->SetActive(active);
    return overlay;
}

}  // namespace Charadix

/*
 * Assembles the recorder and its off-screen scene, handing the parts over through the recorder's
 * public fields. One world-space root canvas holds a picture plane and a nested canvas for each of
 * the two sets. Creation order matters, as later siblings draw over earlier ones: in the
 * photo-print canvas that is overlay, card, name, then banner. The recorder's object stays
 * inactive during the wiring and is switched on last, with both sets still off.
 */
#include "game/round/recording/recording_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/math/animation_curve.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "game/ui/look/build.h"

namespace Charadix {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
namespace L = Look;

namespace {

// The video's default size until a round sets its own.
constexpr Vector2 kStartSize{640, 320};
// The photo-print picture sits inside the event's overlay frame.
constexpr float kPhotoPrintInset = 24;
constexpr float kNameHeight = 64;
constexpr float kBannerEntrySeconds = 0.4f;

// The zero size is only a start: the stretch ties the rect to its parent's edges, so it follows
// when the video size changes.
RectTransform* Stretched(Engine::Transform* parent, const std::string& name, float inset = 0) {
    RectTransform* rect = L::Node(parent, name, Vector2(0, 0));
    L::Stretch(rect, inset);
    return rect;
}

Engine::RawImage* Picture(Engine::Transform* parent, const std::string& name, float inset = 0) {
    RectTransform* rect = Stretched(parent, name, inset);
    auto* image = rect->sceneObject()->AddComponent<Engine::RawImage>();
    image->setRaycastTarget(false);
    return image;
}

Engine::Canvas* NestedCanvas(Engine::Transform* parent, const std::string& name) {
    RectTransform* rect = Stretched(parent, name);
    return rect->sceneObject()->AddComponent<Engine::Canvas>();
}

}  // namespace

GameplayRecorder* BuildGameplayRecorder(ComponentsProvider* provider,
                                        const RecordingCardBuilder& buildCard) {
    SceneObject* object = SceneObject::Create("GameplayRecorder");
    // Inactive first, so that adding the recorder does not wake it before its provider, audio
    // source and scene parts are set; the activation at the end wakes it.
    object->SetActive(false);
    auto* audio = object->AddComponent<Engine::AudioSource>();
    audio->setPlayOnAwake(false);
    auto* recorder = object->AddComponent<GameplayRecorder>();
    recorder->gameComponents = provider;
    recorder->audioSource = audio;

    RectTransform* root = L::Node(object->transform(), "RecordingScene", kStartSize);
    auto* scene = root->sceneObject()->AddComponent<Engine::Canvas>();
    scene->setRenderMode(Engine::RenderMode::WorldSpace);
    scene->setOffscreen(true);
    recorder->renderCamera = scene;

    // Ordinary decks: the players fill the video, the card over them.
    recorder->regularPlane = Picture(root, "RegularPlane");
    Engine::Canvas* regular = NestedCanvas(root, "RegularCanvas");
    recorder->regularCanvas = regular;
    // Calling an empty std::function would throw, so the builder is tested first; without one the
    // set has no card.
    if (buildCard) recorder->regularCard = buildCard(regular->transform(), false);

    // Photo-print decks: the players framed by the event's overlay, the
    // card, the player's name, and the end card over everything.
    Engine::RawImage* frame = Picture(root, "LumigramPlane");
    frame->setColor(Engine::Color(0, 0, 0, 1));
    recorder->lumigramPlane = frame;
    // A child of the black frame rather than of the root, so it goes on and off with the frame,
    // which shows 24 units wide on each side of it.
    recorder->lumigramCameraPlane = Picture(frame->transform(), "LumigramCameraPlane", kPhotoPrintInset);
    Engine::Canvas* photoPrint = NestedCanvas(root, "LumigramCanvas");
    recorder->lumigramCanvas = photoPrint;
    recorder->lumigramOverlay = Picture(photoPrint->transform(), "LumigramOverlay");
    recorder->lumigramOverlay->sceneObject()->SetActive(false);
    if (buildCard) recorder->lumigramCard = buildCard(photoPrint->transform(), true);
    L::LookText* name = L::Label(photoPrint->transform(), "LumigramName", "", L::TypeRole::Title,
                                 Engine::Color(0, 0, 0, 1), "", Vector2(kStartSize.x, kNameHeight),
                                 L::Align::Center);
    RectTransform* nameRect = name->rectTransform();
    nameRect->setAnchorMin(Vector2(0, 0));
    nameRect->setAnchorMax(Vector2(1, 0));
    nameRect->setPivot(Vector2(0.5f, 0));
    // The anchors span the parent's width, so the negative x is a margin taken off it: in a parent
    // 640 wide the label is 640 - 48 = 592 wide and 64 high, with its bottom edge 24 above the
    // parent's.
    nameRect->setSizeDelta(Vector2(-2 * kPhotoPrintInset, kNameHeight));
    nameRect->setAnchoredPosition(Vector2(0, kPhotoPrintInset));
    recorder->lumigramName = name;
    Engine::RawImage* banner = Picture(photoPrint->transform(), "LumigramBanner");
    recorder->lumigramBanner = banner;
    auto* entry = banner->sceneObject()->AddComponent<Tavrix::TweenScale>();
    // The banner enters 15% oversized and settles to its full size: at 640 wide it shrinks from
    // 736 to 640 over 0.4 seconds.
    entry->startScale = Vector3(1.15f, 1.15f, 1);
    entry->endScale = Vector3::one();
    entry->inDuration = kBannerEntrySeconds;
    entry->outDuration = kBannerEntrySeconds;
    entry->animationIn = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    entry->animationOut = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    recorder->lumigramBannerTween = entry;
    banner->sceneObject()->SetActive(false);

    // No camera picture yet, and both sets rest until a round picks one.
    recorder->regularPlane->setEnabled(false);
    // Disabling the image is separate from switching its object off: once a round activates the
    // set, the picture still draws nothing until this component is enabled too.
    recorder->lumigramCameraPlane->setEnabled(false);
    frame->sceneObject()->SetActive(false);
    photoPrint->sceneObject()->SetActive(false);
    recorder->regularPlane->sceneObject()->SetActive(false);
    regular->sceneObject()->SetActive(false);

    object->SetActive(true);
    return recorder;
}

}  // namespace Charadix

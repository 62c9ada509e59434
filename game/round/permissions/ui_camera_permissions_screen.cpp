/*
 * Runs the permission screen's slides, its request for the recording permissions and its
 * explanatory video. Show and Hide drive the tweens, whose completion handlers raise
 * onAnimationComplete or switch the object off. A request is followed by a delayed check for a
 * refusal, while grants are looked for on showing, on regaining focus and on demand. PlayVideo
 * either starts the player or, when the clip's file is missing, starts a coroutine that makes it
 * and then calls PlayVideo again. A non-null clipWriter_ marks that work in progress, and the
 * pause and stop paths read it to leave the work alone.
 */
#include "game/round/permissions/ui_camera_permissions_screen.h"

#include "engine/core/log.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/presentation/screen/screen_position_util.h"
#include "framework/services/registry/game_components.h"
#include "framework/sound/sound_manager.h"
#include "game/content/sound/sound_id.h"
#include "game/round/recording/recording_support.h"

namespace Charadix {

// --- life ------------------------------------------------------------------

void UICameraPermissionsScreen::Awake() {
    if (askButton) askButton->onClick().AddListener({this, &UICameraPermissionsScreen::AskForPermission});
    if (videoPlayer)
        videoPlayer->errorReceived().Add({this, &UICameraPermissionsScreen::OnVideoError});
}

// The tween handlers are removed as well, since a screen destroyed in the middle of a slide still
// has them attached, and they point to this object.
void UICameraPermissionsScreen::OnDestroy() {
    if (askButton)
        askButton->onClick().RemoveListener({this, &UICameraPermissionsScreen::AskForPermission});
    if (videoPlayer)
        videoPlayer->errorReceived().Remove({this, &UICameraPermissionsScreen::OnVideoError});
    if (appearTween) appearTween->onComplete.Remove({this, &UICameraPermissionsScreen::OnShowComplete});
    if (disappearTween)
        disappearTween->onComplete.Remove({this, &UICameraPermissionsScreen::OnDisappeared});
    if (halfHideTween)
        halfHideTween->onComplete.Remove({this, &UICameraPermissionsScreen::OnHalfHideDoneThenHide});
}

void UICameraPermissionsScreen::OnDisable() {
    // The routines end with the screen; a clip half made is dropped (its
    // writer leaves no file) and made again the next time.
    clipWriter_ = nullptr;
    videoRoutine_ = {};
}

void UICameraPermissionsScreen::Init(const CardScreenContext& context) {
    deckData_ = context.deck;
    soundManager_ = context.soundManager;
    registry_ = context.registry;
}

// --- ICardScreen -----------------------------------------------------------

void UICameraPermissionsScreen::SetActive(bool value) {
    sceneObject()->SetActive(value);
}

// Worked out anew for each Show and Hide, so a change of the parent's size in between is followed.
// Without a rect on both the screen and its parent it gives 0.
float UICameraPermissionsScreen::OffScreenY() const {
    auto* rect = Engine::ComponentCast<Engine::RectTransform>(transform());
    auto* parent = Engine::ComponentCast<Engine::RectTransform>(transform()->parent());
    return rect && parent ? Tavrix::ScreenPositionUtil::GetOffScreenPosition(rect, parent, false) : 0;
}

// Does not switch the object on: the caller does that first, because a missing clip is only made
// while the screen is active.
void UICameraPermissionsScreen::Show() {
    isHalfHidden_ = false;
    if (Tavrix::TweenAnchoredPosition* tween = appearTween.get()) {
        tween->startPosition.y = OffScreenY();
        // Removing before adding keeps a single subscription when Show is called again before the
        // slide has ended.
        tween->onComplete.Remove({this, &UICameraPermissionsScreen::OnShowComplete});
        tween->onComplete.Add({this, &UICameraPermissionsScreen::OnShowComplete});
        tween->StartIn();
    }
    PlayVideo();
    if (Tavrix::SFX::SoundManager* sounds = soundManager_) sounds->PlaySound(SoundID::InstructionCard);
    // Raised last, so that a listener which hides the screen at once stops a video already
    // started, instead of having it start after the hide. OnApplicationFocus may raise the event
    // again, so listeners must bear repeats.
    if (RecordingSupport::HasRecordingPermission()) onRightsGranted.Raise();
}

void UICameraPermissionsScreen::OnShowComplete() {
    if (appearTween) appearTween->onComplete.Remove({this, &UICameraPermissionsScreen::OnShowComplete});
    onAnimationComplete.Raise();
}

// Leaves by one of three ways: it waits for a running half-hide tween and is then called again,
// slides out and switches off at the end, or, without a disappear tween, switches off at once.
void UICameraPermissionsScreen::Hide() {
    if (!sceneObject()->activeSelf()) {
        Engine::Debug::LogWarning(ALREADY_HIDDEN);
        return;
    }
    if (halfHideTween && halfHideTween->isPlaying()) {
        halfHideTween->onComplete.Remove({this, &UICameraPermissionsScreen::OnHalfHideDoneThenHide});
        halfHideTween->onComplete.Add({this, &UICameraPermissionsScreen::OnHalfHideDoneThenHide});
        return;
    }
    if (Tavrix::TweenAnchoredPosition* tween = disappearTween.get()) {
        // From where the screen stands (half away, as the card was swiped).
        tween->CacheCurrentAsStartValue();
        // Only the end is set from the screen's size; the start was just taken from the current
        // position, so a half-hidden screen does not jump back before leaving.
        tween->endPosition.y = OffScreenY();
        tween->onComplete.Remove({this, &UICameraPermissionsScreen::OnDisappeared});
        tween->onComplete.Add({this, &UICameraPermissionsScreen::OnDisappeared});
        tween->StartIn();
    } else {
        SetActive(false);
    }
    // Playback stops as the slide begins, but a clip being made goes on until OnDisable drops its
    // writer.
    StopVideo();
}

void UICameraPermissionsScreen::OnHalfHideDoneThenHide() {
    if (halfHideTween)
        halfHideTween->onComplete.Remove({this, &UICameraPermissionsScreen::OnHalfHideDoneThenHide});
    Hide();
}

void UICameraPermissionsScreen::OnDisappeared() {
    if (disappearTween)
        disappearTween->onComplete.Remove({this, &UICameraPermissionsScreen::OnDisappeared});
    SetActive(false);
}

void UICameraPermissionsScreen::StartHalfHideAnimation() {
    if (isHalfHidden_) return;
    if (halfHideTween) halfHideTween->StartIn(true);
    // Set when the move starts, not when it ends, and even without a tween, so that a repeated
    // call does nothing and StartHalfShowAnimation can reverse a move under way.
    isHalfHidden_ = true;
}

void UICameraPermissionsScreen::StartHalfShowAnimation() {
    if (!isHalfHidden_) return;
    if (halfHideTween) halfHideTween->StartOut(true);
    isHalfHidden_ = false;
}

// --- the request -----------------------------------------------------------

void UICameraPermissionsScreen::AskForPermission() {
    RecordingSupport::RequestRecordingPermissions();
    // A coroutine needs an active screen. Switching the screen off within the half second ends the
    // check, and no refusal is reported.
    if (isActiveAndEnabled()) StartCoroutine(DeclineCheck());
}

Engine::Routine UICameraPermissionsScreen::DeclineCheck() {
    co_await Engine::WaitForSeconds(kDeclineDelay);
    // Stays silent when the permission is there; a grant is reported by OnApplicationFocus or
    // CheckPermissions.
    if (!RecordingSupport::HasRecordingPermission()) onRightsDeclined.Raise();
}

void UICameraPermissionsScreen::CheckPermissions() {
    if (RecordingSupport::HasRecordingPermission()) onRightsGranted.Raise();
}

void UICameraPermissionsScreen::OnApplicationFocus(bool hasFocus) {
    // The players come back from the system's settings (or its dialog)
    // having allowed what was missing.
    if (hasFocus && sceneObject()->activeInHierarchy() && RecordingSupport::HasRecordingPermission())
        onRightsGranted.Raise();
}

// Without a registry or a popup manager no popup counts as showing, so Enter still works.
bool UICameraPermissionsScreen::PopupShowing() const {
    Tavrix::GameComponents* components = registry_;
    Tavrix::PopupManager* popups = components ? components->TryGet<Tavrix::PopupManager>() : nullptr;
    return popups && popups->CurrentPopup();
}

void UICameraPermissionsScreen::Update() {
    // A player at a keyboard asks with Enter, unless a popup has the keys.
    Engine::Button* button = askButton.get();
    if (!button || !button->IsInteractable()) return;
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Return) &&
        !Engine::Input::GetKeyDown(Engine::KeyCode::KeypadEnter))
        return;
    // While an input method is composing text, Enter belongs to it and must not press the button.
    if (PopupShowing() || Engine::Input::imeActive()) return;
    button->Press();
}

// --- the video -------------------------------------------------------------

void UICameraPermissionsScreen::PlayVideo() {
    Engine::VideoPlayer* player = videoPlayer.get();
    if (!player) return;
    videoFailed_ = false;
    if (!tutorialClipPath.empty()) {
        if (!TutorialClip::Exists(tutorialClipPath)) {
            if (!clipWriter_ && isActiveAndEnabled()) {
                clipWriter_ = std::make_unique<TutorialClip::Writer>(tutorialClipPath);
                // The writer is set before the coroutine starts, because the coroutine ends at
                // once when it finds none.
                videoRoutine_ = StartCoroutine(MakeClipThenPlay());
            }
            return;
        }
        if (player->url() != tutorialClipPath) player->setUrl(tutorialClipPath);
    }
    if (!player->url().empty()) player->Play();
}

void UICameraPermissionsScreen::StopVideo() {
    // Stops only a pending PrepareThenPlay. With a writer present the handle belongs to the clip's
    // making, which is left to finish.
    if (videoRoutine_.value() && !clipWriter_) StopCoroutine(videoRoutine_);
    if (videoPlayer) videoPlayer->Stop();
}

// The 96 frames take 96 waits, about 1.6 s at 60 frames a second; the next step completes the
// file.
Engine::Routine UICameraPermissionsScreen::MakeClipThenPlay() {
    // One frame of the clip per frame of the game, while the poster shows.
    while (clipWriter_ && clipWriter_->Step()) co_await Engine::NextFrame();
    // OnDisable may have dropped the writer during a wait.
    if (!clipWriter_) co_return;
    const bool made = clipWriter_->succeeded();
    if (!made)
        Engine::Debug::LogError("The permission screen's video could not be made (" +
                                clipWriter_->error() + ").");
    // Cleared only after its result and error have been read, and before PlayVideo, so that the
    // screen no longer counts as making a clip when playback starts.
    clipWriter_ = nullptr;
    // Played only while the screen still shows.
    if (made && sceneObject()->activeInHierarchy() && !(disappearTween && disappearTween->isPlaying()))
        PlayVideo();
}

// Waits until the player is ready or OnVideoError sets videoFailed_, which keeps a broken clip
// from holding the routine forever.
Engine::Routine UICameraPermissionsScreen::PrepareThenPlay() {
    Engine::VideoPlayer* player = videoPlayer.get();
    if (!player || player->url().empty()) co_return;
    player->Prepare();
    while (!player->isPrepared() && !videoFailed_) co_await Engine::NextFrame();
    if (player->isPrepared()) player->Play();
}

void UICameraPermissionsScreen::OnApplicationPause(bool isPaused) {
    if (!sceneObject()->activeInHierarchy()) return;
    if (isPaused) {
        if (!clipWriter_) StopVideo();
        return;
    }
    // Being made, the clip plays when it is done.
    if (clipWriter_ || !isActiveAndEnabled()) return;
    // Cleared before the routine starts, or an earlier error would end its wait at once.
    videoFailed_ = false;
    videoRoutine_ = StartCoroutine(PrepareThenPlay());
}

void UICameraPermissionsScreen::OnVideoError(Engine::VideoPlayer&, const std::string&) {
    // Logged by the player; the poster stays.
    videoFailed_ = true;
}

// Points a cloned screen at its own player, tweens and button instead of those of the screen it
// was cloned from. A new reference member needs its line here.
void UICameraPermissionsScreen::RemapReferences(const Engine::CloneMap& map) {
    videoPlayer = map.Remap(videoPlayer);
    appearTween = map.Remap(appearTween);
    halfHideTween = map.Remap(halfHideTween);
    disappearTween = map.Remap(disappearTween);
    askButton = map.Remap(askButton);
}

}  // namespace Charadix

#pragma once
// The recording-permission screen: a card screen shown behind the restart
// card when a round would be filmed but the camera, the microphone or the
// storage is not allowed yet. It explains why with a short looping video
// and asks for the three permissions with one button (or the Enter key).
// Its answers go to the round screen's presenter: onRightsGranted once all
// three are granted (already while it slides in, or when the players come
// back to the game after allowing them), onRightsDeclined half a second
// after a request that left one refused.
//
// The video is the game's own explanatory clip (TutorialClip): made into
// the cache folder the first time it is needed, a frame per frame of the
// game so the screen never stalls, with its poster shown until it plays.
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/not_cloned.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/ui/selectable.h"
#include "engine/video/video_player.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "game/round/permissions/tutorial_clip.h"
#include "game/round/screens/card_screen.h"

namespace Charadix {

class UICameraPermissionsScreen : public PermissionCardScreen {
  public:
    static constexpr const char* ALREADY_HIDDEN =
        "Trying to hide permissions screen but it is already hidden";
    // Seconds after a request at which a refusal is reported.
    static constexpr float kDeclineDelay = 0.5f;

    // The tutorial video, playing into the screen's picture.
    Engine::Ref<Engine::VideoPlayer> videoPlayer;
    // The clip the player plays, made there when missing; empty: the
    // player plays whatever it was given.
    std::string tutorialClipPath;
    Engine::Ref<Tavrix::TweenAnchoredPosition> appearTween, halfHideTween, disappearTween;
    // The button that asks for the permissions; Enter presses it too.
    Engine::Ref<Engine::Button> askButton;

    // ICardScreen.
    void SetActive(bool value) override;
    bool isHalfHidden() const override { return isHalfHidden_; }
    void setIsHalfHidden(bool value) override { isHalfHidden_ = value; }
    void StartHalfHideAnimation() override;
    void StartHalfShowAnimation() override;
    void Hide() override;

    // Keeps the deck and the sound manager; the custom overlay is not used.
    void Init(const CardScreenContext& context) override;
    void Show() override;

    // Asks for the three permissions (when one is missing) and reports a
    // refusal half a second later.
    void AskForPermission();
    // Runs onRightsGranted when the permissions are granted.
    void CheckPermissions();

    const std::shared_ptr<DeckData>& deckData() const noexcept { return deckData_; }
    Tavrix::SFX::SoundManager* soundManager() const noexcept { return soundManager_; }
    // The clip is being made (its poster shows meanwhile).
    bool makingClip() const noexcept { return clipWriter_ != nullptr; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool isPaused) override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void OnShowComplete();
    void OnDisappeared();
    void OnHalfHideDoneThenHide();
    void PlayVideo();
    void StopVideo();
    void OnVideoError(Engine::VideoPlayer&, const std::string&);
    bool PopupShowing() const;
    Engine::Routine DeclineCheck();
    Engine::Routine MakeClipThenPlay();
    Engine::Routine PrepareThenPlay();
    float OffScreenY() const;

    Engine::NotCloned<bool> isHalfHidden_ = false;
    Engine::NotCloned<std::shared_ptr<DeckData>> deckData_;
    Engine::NotCloned<Tavrix::SFX::SoundManager*> soundManager_ = nullptr;
    Engine::NotCloned<std::unique_ptr<TutorialClip::Writer>> clipWriter_;
    Engine::NotCloned<Tavrix::GameComponents*> registry_ = nullptr;
    Engine::NotCloned<Engine::Coroutine> videoRoutine_;
    Engine::NotCloned<bool> videoFailed_ = false;
};

}  // namespace Charadix

#pragma once
// The score card after every round, behind the restart card. It slides up,
// counts the completed round, then builds its list one row at a time: a row
// per card of the round (the correct ones counted in the total as they
// appear), then the replay of the round's recording with its save button
// (or the automatic save of a deck that saves by itself), or, where the
// device can record but the player did not allow it, a row asking for the
// permissions; last the deck's banner. The list scrolls itself to follow
// its end. A tap on the replay (or V) shares the video, S saves it;
// after the second save or share ever it asks once for a store review. It
// polls for the recording permissions while their row shows, and a
// language change while it is up leads back to the menu.

#include <memory>
#include <string>

#include "engine/core/not_cloned.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "framework/services/commands/command_queue.h"
#include "game/common/components_provider.h"
#include "game/round/results/result_rows.h"
#include "game/round/results/result_strings.h"
#include "game/round/screens/card_screen.h"

namespace Tavrix {
class Event;
class EventDispatcher;
}  // namespace Tavrix

namespace Charadix {

class DebugSettings;

class UIResultScreen : public CardScreen {
  public:
    static constexpr const char* kDefaultSupportMailAddress = "support@charadix.org";
    static constexpr const char* kMailSubject = "Charadix!";
    static constexpr const char* kMailBodyStart = "Here's what I'd love to see in Charadix!: ";

    // Templates of the rows.
    RowTemplate<UITextResultEntry> resultEntryTemplate;
    RowTemplate<UIReplayPreview> videoPreviewTemplate;
    RowTemplate<UIReplayPreview> videoLumigramPreviewTemplate;
    RowTemplate<UISaveVideoButton> saveVideoTemplate;
    // Builds a row whose component implements IAskPermissionRow.
    RowTemplate<Engine::Behaviour> askPermissionTemplate;
    RowTemplate<UIResultPromoImage> promoUrlTemplate;

    Engine::Ref<Engine::Text> totalCorrectTextField;
    Engine::Ref<Engine::RectTransform> resultEntryContainer;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    // The card's colour when the deck sets none.
    Engine::Color defaultColor{1, 1, 1, 1};
    Engine::Ref<Engine::Image> background;
    // Seconds after each row.
    float showTextDelay = 0.4f;
    // The autoscroll's speed and easing factor, and the first run's speed.
    float scrollSpeed = 6;
    float firstScrollSpeed = 900;
    Engine::Ref<Engine::SceneObject> savingProgress;
    Engine::Ref<ComponentsProvider> componentsProvider;
    ResultString temperatureHeader{ResultStrings::TEMPERATURE_HEADER};
    ResultString feedbackHeader{ResultStrings::FEEDBACK_HEADER};
    ResultString reviewHeader{ResultStrings::REVIEW_HEADER};
    ResultString temperatureContent{ResultStrings::TEMPERATURE_CONTENT};
    ResultString temperatureYes{ResultStrings::TEMPERATURE_YES};
    ResultString temperatureNo{ResultStrings::TEMPERATURE_NO};
    ResultString feedbackContent{ResultStrings::FEEDBACK_CONTENT};
    ResultString feedbackYes{ResultStrings::FEEDBACK_YES};
    ResultString feedbackNo{ResultStrings::FEEDBACK_NO};
    ResultString reviewContent{ResultStrings::REVIEW_CONTENT};
    ResultString reviewYes{ResultStrings::REVIEW_YES};
    ResultString reviewNo{ResultStrings::REVIEW_NO};
    ResultString cameraLostHeader{ResultStrings::CAMERA_LOST_HEADER};
    ResultString cameraLostMessage{ResultStrings::CAMERA_LOST};
    ResultString replayLostHeader{ResultStrings::REPLAY_LOST_HEADER};
    ResultString replayLostMessage{ResultStrings::REPLAY_LOST};
    ResultString noticeButton{ResultStrings::NOTICE_OK};
    Engine::Ref<Tavrix::TweenAnchoredPosition> appearTween, halfHideTween, disappearTween;
    // Where the feedback mail goes.
    std::string supportMailAddress = kDefaultSupportMailAddress;
    // The screen's own texts that follow the language: the header's title
    // (the deck's, else the results'), the word under the total, the keys.
    Engine::Ref<Look::LookText> titleText, correctLabel, keysText;
    // The title's and the other header texts' colours on the default
    // background; on a deck's own background the deck's header tint, else
    // white ones where the background is dark.
    Engine::Color headerColor{0, 0, 0, 1}, headerMutedColor{0, 0, 0, 1};

    // --- the presenter's side ---
    void Init(const CardScreenContext& context) override;
    void Init(std::shared_ptr<GameplaySessionResult> sessionResult, std::shared_ptr<DeckData> deckData,
              Tavrix::SFX::SoundManager* soundManager, Engine::Font* gameFont, FileManager* fileManager,
              Engine::Sprite* customOverlay, CharadixLocalData* dataStore);
    void Show() override;
    void AbortAnimation() override;
    void SetActive(bool value) override;
    bool isHalfHidden() const override { return isHalfHidden_; }
    void setIsHalfHidden(bool value) override { isHalfHidden_ = value; }
    void StartHalfHideAnimation() override;
    void StartHalfShowAnimation() override;
    void Hide() override;

    // The replay's tap: shares the video when it is ready.
    void Share();
    // Saves through the save row, when there is one (the S key).
    void SaveThroughRow();
    // The return of the focus taken as the end of a save made outside the
    // game: logged as an error, the save's handling runs and the screen
    // stops listening to the focus. Nothing calls it, and the screen does
    // not listen to the focus by itself.
    void OnFocusChanged(bool hasFocus);
    // Shares the video as a tap on the replay does. Nothing calls it.
    void OnShareReady();

    // The mail address of the feedback, its query values escaped and every
    // "+" of the escaped text written "%20".
    static std::string FeedbackMailUrl(const std::string& address, const std::string& version,
                                       const std::string& model, const std::string& system);

    int correctAnswersCount() const noexcept { return correctAnswersCount_; }
    bool isResultShowInProgress() const noexcept { return isResultShowInProgress_; }
    bool isFirstAutoScroll() const noexcept { return isFirstAutoScroll_; }
    bool autoscroll() const noexcept { return autoscroll_; }
    bool autoscrollCheck() const noexcept { return autoscrollCheck_; }
    bool rateAsked() const noexcept { return rateAsked_; }
    Tavrix::CommandQueue& animationQueue() { return *animationQueue_.value(); }
    const std::shared_ptr<GameplaySessionResult>& sessionResult() const noexcept {
        return gameplayEventSessionResult_.value();
    }
    UISaveVideoButton* saveVideoButton() const { return saveVideoButton_.value().get(); }
    UIReplayPreview* replayPreview() const { return replayPreview_.value().get(); }
    Engine::Button* askPermissionButton() const { return askPermissionButton_.value().get(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Tavrix::GameComponents* registry() const;
    Tavrix::EventDispatcher* dispatcher() const;
    void RefreshTexts();
    void OnAppeared();
    void OnHalfHideEndedThenHide();
    void OnDisappeared();
    void BuildList();
    void OnListDone();
    // Once a round: the players learn why the replay stands still, or why
    // there is none after all.
    void TellAboutReplay();
    void OnWordShown(Tavrix::BaseCommand& command);
    void OnReplayShown(Tavrix::BaseCommand& command);
    void OnSaveRowShown(Tavrix::BaseCommand& command);
    void OnPermissionRowShown(Tavrix::BaseCommand& command);
    void SaveNow();
    void OnVideoSaved();
    void OnSaveStarted();
    void OnSaveFailed();
    void OnNotEnoughDiskSpace();
    void OnRightsDeclined();
    void CheckForReview();
    void ShowReviewQuestion(const ResultString& header, const ResultString& content, const ResultString& yes,
                            const ResultString& no, Engine::Delegate<void(bool)> answer);
    void OnLocaleChanged(Tavrix::Event& e);
    void Autoscroll();
    void PollPermission();
    void HandleKeys();
    void Track(const char* token);
    void ForgetRows();
    // The header texts' colours for the background the deck gives.
    void ColourHeader(const DeckData* deck, bool ownBackground, Engine::Color background);
    // A text of the list (a word without the deck's colour, the permission
    // row's explanation, the saved message) takes `onDark` on a dark
    // background of the deck's, as the header turns white there.
    void InkRow(Engine::Graphic* text, Engine::Color onDark) const;

    Engine::NotCloned<bool> isHalfHidden_ = false;
    // The deck's own background is dark: the list's texts turn white.
    Engine::NotCloned<bool> darkSheet_ = false;
    Engine::NotCloned<std::shared_ptr<Tavrix::CommandQueue>> animationQueue_;
    Engine::NotCloned<Engine::Ref<DebugSettings>> debugSettings_;
    Engine::NotCloned<std::shared_ptr<GameplaySessionResult>> gameplayEventSessionResult_;
    Engine::NotCloned<int> correctAnswersCount_ = 0;
    Engine::NotCloned<bool> isResultShowInProgress_ = false;
    Engine::NotCloned<bool> isFirstAutoScroll_ = true;
    Engine::NotCloned<std::shared_ptr<DeckData>> deckData_;
    Engine::NotCloned<Engine::Ref<Tavrix::SFX::SoundManager>> soundManager_;
    Engine::NotCloned<Engine::Ref<Engine::Font>> gameFont_;
    Engine::NotCloned<Engine::Ref<FileManager>> fileManager_;
    Engine::NotCloned<CharadixLocalData*> dataStore_ = nullptr;
    Engine::NotCloned<bool> autoscroll_ = false;
    Engine::NotCloned<bool> autoscrollCheck_ = false;
    Engine::NotCloned<bool> rateAsked_ = false;
    Engine::NotCloned<bool> listeningLocale_ = false;
    Engine::NotCloned<bool> listDoneOnce_ = false;
    Engine::NotCloned<bool> replayNoticeTold_ = false;
    Engine::NotCloned<Engine::Ref<Engine::Button>> askPermissionButton_;
    Engine::NotCloned<IAskPermissionRow*> askPermissionRow_ = nullptr;
    Engine::NotCloned<Engine::Ref<Engine::Behaviour>> askPermissionRowObject_;
    Engine::NotCloned<Engine::Ref<UISaveVideoButton>> saveVideoButton_;
    Engine::NotCloned<Engine::Ref<UIReplayPreview>> replayPreview_;
};

}  // namespace Charadix

/*
 * Fills the sheet shown after a round: its header, a row per answered word, then the replay with
 * its save row, or a row asking for permissions. Init takes the round's data and empties the old
 * list, Show slides the sheet in, and OnAppeared starts BuildList, which queues one command per
 * row. Each command's onSuccess hands the finished row to a handler that counts, colours or wires
 * it, and OnListDone closes the run with any notice about the recording. Awake must have made the
 * queue before a list is built. Update scrolls the list, polls the permissions and reads the keys,
 * while OnDisable drops the handlers and stops a list still in progress.
 */
#include "game/round/results/ui_result_screen.h"

#include <algorithm>

#include "engine/capture/capture_authorization.h"
#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/os/permissions.h"
#include "engine/os/share.h"
#include "engine/os/url_escape.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/system/input.h"
#include "engine/system/time.h"
#include "engine/telemetry/attribution.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/screen/screen_position_util.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/sound/sound_manager.h"
#include "game/common/debug_settings.h"
#include "game/common/popup_list.h"
#include "game/content/config/event_config.h"
#include "game/content/decks/deck_data.h"
#include "game/content/events/attribution_events.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/language_util.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/sound/sound_id.h"
#include "platform/sdk/vantor_sdk.h"
#include "game/round/cards/gameplay_session_result.h"
#include "game/round/recording/file_manager.h"
#include "game/round/recording/recording_support.h"
#include "game/round/results/result_list_commands.h"
#include "game/round/results/result_popups.h"
#include "game/round/screens/popup_showing.h"
#include "game/ui/look/palette.h"
#include "game/ui/popups/link_settings.h"

namespace Charadix {

using Tavrix::BaseCommand;

namespace {

// A screen set up without a sound manager stays silent instead of failing.
void PlaySound(Tavrix::SFX::SoundManager* sounds, SoundID id) {
    if (sounds) sounds->PlaySound(id);
}

// Null for a null component and also for one whose transform is not a RectTransform, so callers
// test the result once for both cases.
Engine::RectTransform* RectOf(Engine::Component* c) {
    return c ? dynamic_cast<Engine::RectTransform*>(c->transform()) : nullptr;
}

}  // namespace

// --- life --------------------------------------------------------------------

Tavrix::GameComponents* UIResultScreen::registry() const {
    // Null while no provider is set; the code that uses it tests for that or passes it on.
    return componentsProvider ? componentsProvider->components() : nullptr;
}

// Looked up afresh at each use and not kept, so a registry that changes or goes away leaves no
// stale pointer behind. Null when either the registry or its dispatcher is missing.
Tavrix::EventDispatcher* UIResultScreen::dispatcher() const {
    Tavrix::GameComponents* r = registry();
    return r ? r->TryGet<Tavrix::EventDispatcher>() : nullptr;
}

// BuildList dereferences this queue without a test, so the screen has to be awake before Show can
// lead there.
void UIResultScreen::Awake() {
    animationQueue_ = std::make_shared<Tavrix::CommandQueue>();
}

// The flag is set only when a dispatcher was found and the listener registered, so OnDestroy knows
// whether there is something to take back, and a second Start does not register twice.
void UIResultScreen::Start() {
    if (listeningLocale_) return;
    if (Tavrix::EventDispatcher* d = dispatcher()) {
        d->Register(UIEvent::LOCALE_CHANGED, Tavrix::EventListener(this, &UIResultScreen::OnLocaleChanged), 0);
        listeningLocale_ = true;
    }
}

// The listener is matched by object and method, so this pair must stay the same as in Start. A
// handler left behind would call into a destroyed screen.
void UIResultScreen::OnDestroy() {
    if (listeningLocale_)
        if (Tavrix::EventDispatcher* d = dispatcher())
            d->Unregister(UIEvent::LOCALE_CHANGED, Tavrix::EventListener(this, &UIResultScreen::OnLocaleChanged));
    listeningLocale_ = false;
    if (appearTween) appearTween->onComplete.value().Remove({this, &UIResultScreen::OnAppeared});
}

// Runs when the screen is switched off, which is also how Hide ends. The disk-space handler goes
// here and comes back with Init, so a screen that is used again needs Init first.
void UIResultScreen::OnDisable() {
    if (FileManager* files = fileManager_.value().get())
        files->onNotEnoughDiskSpace.value().Remove({this, &UIResultScreen::OnNotEnoughDiskSpace});
    // The row is kept as a bare interface pointer beside a reference to its object. The object is
    // tested before the pointer is used, since the row may have been destroyed with the list.
    if (IAskPermissionRow* row = askPermissionRow_; row && askPermissionRowObject_.value())
        row->rightsDeclined().Remove({this, &UIResultScreen::OnRightsDeclined});
    Engine::FrameDriver::ApplicationFocusChanged().Remove({this, &UIResultScreen::OnFocusChanged});
    Engine::Debug::Log("On Focus changed listen Off ");
    askPermissionButton_ = nullptr;
    askPermissionRow_ = nullptr;
    askPermissionRowObject_ = nullptr;
    // Stopped before it is cleared, so that no further row is started into a list nobody sees.
    if (auto& queue = animationQueue_.value(); queue && queue->isProcessing()) {
        queue->StopProcessing();
        queue->Clear();
    }
    // OnListDone will not come for a list cut short, so the flag is lowered here.
    isResultShowInProgress_ = false;
}

void UIResultScreen::SetActive(bool value) {
    sceneObject()->SetActive(value);
}

// --- set-up and showing --------------------------------------------------------

void UIResultScreen::Init(const CardScreenContext& context) {
    // The context's registry goes before the screen's own. The file manager and the data store may
    // both come out null, and the code below copes with that: without them nothing is saved,
    // counted or asked.
    Tavrix::GameComponents* r = context.registry ? context.registry : registry();
    FileManager* files = r ? r->TryGet<FileManager>() : nullptr;
    CharadixLocalData* data = r ? r->TryGet<CharadixLocalData>() : nullptr;
    Init(context.sessionResult, context.deck, context.soundManager, context.gameFont, files,
         context.customOverlay, data);
}

// Makes the screen ready for a new round and may be called again on the same screen: everything
// the last round left, from handlers and rows to counters and notices, is reset here.
void UIResultScreen::Init(std::shared_ptr<GameplaySessionResult> sessionResult,
                          std::shared_ptr<DeckData> deckData, Tavrix::SFX::SoundManager* soundManager,
                          Engine::Font* gameFont, FileManager* fileManager, Engine::Sprite*,
                          CharadixLocalData* dataStore) {
    gameplayEventSessionResult_ = std::move(sessionResult);
    deckData_ = std::move(deckData);
    soundManager_ = soundManager;
    gameFont_ = gameFont;
    // The old manager is let go before the field is overwritten; afterwards there would be no way
    // to reach it, and it would go on calling this screen.
    if (FileManager* previous = fileManager_.value().get())
        previous->onNotEnoughDiskSpace.value().Remove({this, &UIResultScreen::OnNotEnoughDiskSpace});
    fileManager_ = fileManager;
    dataStore_ = dataStore;
    if (fileManager) {
        // Removing before adding keeps a single subscription even when the same manager is passed
        // in round after round; otherwise one full disk would open several popups.
        fileManager->onNotEnoughDiskSpace.value().Remove({this, &UIResultScreen::OnNotEnoughDiskSpace});
        fileManager->onNotEnoughDiskSpace.value().Add({this, &UIResultScreen::OnNotEnoughDiskSpace});
    }
    Tavrix::GameComponents* r = registry();
    debugSettings_ = r ? r->TryGet<DebugSettings>() : nullptr;

    correctAnswersCount_ = 0;
    const DeckData* deck = deckData_.value().get();
    {
        // A deck's colour counts only when it is both present and inited; otherwise the sheet
        // takes defaultColor, and ColourHeader is told that the colour is not the deck's own.
        const bool own = deck && deck->scoreCardBackgroundColor && deck->scoreCardBackgroundColor->inited;
        const Engine::Color colour = own ? deck->scoreCardBackgroundColor->color : defaultColor;
        if (background) background->setColor(colour);
        ColourHeader(deck, own, colour);
    }
    // Comes before the rows are destroyed, while the permission row can still be reached to remove
    // its handler.
    ForgetRows();
    // Goes from the last child to the first, because DestroyImmediate takes the child out at once
    // and shifts those behind it. With three rows it visits 2, 1, 0; counting upwards would skip
    // one.
    if (Engine::RectTransform* list = resultEntryContainer.get())
        for (int i = list->childCount() - 1; i >= 0; --i)
            Engine::Object::DestroyImmediate(list->GetChild(i)->sceneObject());
    if (totalCorrectTextField) totalCorrectTextField->setText("0");
    // Zero is the end Autoscroll moves towards, so it has nothing to do until growing content
    // lifts the position above it.
    if (scrollRect) scrollRect->setVerticalNormalizedPosition(0);
    isFirstAutoScroll_ = true;
    // Taken from the stored flag, so players who were asked in an earlier session are not asked
    // again.
    rateAsked_ = dataStore && dataStore->WasAskForReviewAsked();
    replayNoticeTold_ = false;
    if (savingProgress) savingProgress->SetActive(false);
    // The keys share and save the replay: without one they do nothing.
    if (keysText) {
        const auto& session = gameplayEventSessionResult_.value();
        keysText->sceneObject()->SetActive(session && session->hasReplay);
    }
    RefreshTexts();
}

// Uses the locale selected at the time of the call. A deck that is missing, has no title or has an
// empty one gets the general title, so the header is not left blank by the deck. Labels that are
// not set are skipped.
void UIResultScreen::RefreshTexts() {
    const std::string language = ResultStrings::SelectedLanguage();
    const DeckData* deck = deckData_.value().get();
    std::optional<std::string> title = deck ? deck->GetTitle() : std::nullopt;
    if (!title || title->empty()) title = ResultStrings::Get(ResultStrings::TITLE);
    for (auto [text, value] : {std::pair{titleText.get(), *title},
                               std::pair{correctLabel.get(), ResultStrings::Get(ResultStrings::CORRECT)},
                               std::pair{keysText.get(), ResultStrings::Get(ResultStrings::KEYS)}}) {
        if (!text) continue;
        text->SetLanguage(language);
        text->setText(value);
    }
}

// Sets the header's inks and darkSheet_, which InkRow reads later for the rows, so it has to run
// before the list is built.
void UIResultScreen::ColourHeader(const DeckData* deck, bool ownBackground, Engine::Color colour) {
    // The default inks are meant for the light sheet: on a dark colour of
    // the deck's they would not read across the room.
    const float luminance = 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
    // The weights add up to 1, so the limit is half of full white. A pure blue sheet gives 0.0722
    // and counts as dark, a pure green one gives 0.7152 and counts as light. The default sheet
    // counts as light whatever its colour.
    darkSheet_ = ownBackground && luminance < 0.5f;
    Engine::Color main = headerColor, muted = headerMutedColor;
    // A tint from the deck wins over both the default inks and the white ones, and it serves the
    // main and the muted texts alike. darkSheet_ stays as computed, so the rows may still be
    // brightened under a tinted header.
    if (deck && deck->scoreCardHeaderTintColor && deck->scoreCardHeaderTintColor->inited) {
        main = muted = deck->scoreCardHeaderTintColor->color;
    } else if (darkSheet_) {
        main = Engine::Color(1, 1, 1, 1);
        muted = Engine::Color(1, 1, 1, 0.8f);
    }
    if (titleText) titleText->setColor(main);
    if (correctLabel) correctLabel->setColor(muted);
    if (keysText) keysText->setColor(muted);
}

// Does nothing for a null text, so callers can pass an optional field straight in.
void UIResultScreen::InkRow(Engine::Graphic* text, Engine::Color onDark) const {
    // A row keeps its own ink on the light sheet; the deck's header tint is
    // the header's and does not reach the list.
    if (text && darkSheet_) text->setColor(onDark);
}

// Must run while the rows still exist or after their references have gone null. Once it is done,
// PollPermission and SaveThroughRow find no button and do nothing until new rows are shown.
void UIResultScreen::ForgetRows() {
    if (IAskPermissionRow* row = askPermissionRow_; row && askPermissionRowObject_.value())
        row->rightsDeclined().Remove({this, &UIResultScreen::OnRightsDeclined});
    askPermissionButton_ = nullptr;
    askPermissionRow_ = nullptr;
    askPermissionRowObject_ = nullptr;
    saveVideoButton_ = nullptr;
    replayPreview_ = nullptr;
}

// Does not activate the object itself. The leftover hiding tweens are stopped first, as they would
// move the same sheet while the appear tween brings it in.
void UIResultScreen::Show() {
    isHalfHidden_ = false;
    if (halfHideTween) halfHideTween->Stop();
    if (disappearTween) disappearTween->Stop();
    Engine::RectTransform* rect = RectOf(this);
    // With a tween the list waits until the sheet has arrived. Without one, or without a
    // RectTransform, OnAppeared is called directly, so the list is built either way.
    if (appearTween && rect) {
        const float below = Tavrix::ScreenPositionUtil::GetOffScreenPosition(
            rect, dynamic_cast<Engine::RectTransform*>(rect->parent()), false);
        appearTween->startPosition = Engine::Vector3(0, below, 0);
        appearTween->endPosition = Engine::Vector3(0, 0, 0);
        // Taken off before it is added, so showing the sheet again before the last slide ended
        // does not build the list twice.
        appearTween->onComplete.value().Remove({this, &UIResultScreen::OnAppeared});
        appearTween->onComplete.value().Add({this, &UIResultScreen::OnAppeared});
        appearTween->StartIn();
    } else {
        if (rect) rect->setAnchoredPosition({0, 0});
        OnAppeared();
    }
    PlaySound(soundManager_.value().get(), SoundID::ScoreCard);
}

// The handler goes before the stop: if stopping raises onComplete, OnAppeared must not start a
// list for an entrance that was called off.
void UIResultScreen::AbortAnimation() {
    if (!appearTween) return;
    appearTween->onComplete.value().Remove({this, &UIResultScreen::OnAppeared});
    appearTween->Stop(false, false);
}

// The flag changes even when there is no tween, so this and StartHalfShowAnimation stay in step,
// and repeated calls do not restart the movement.
void UIResultScreen::StartHalfHideAnimation() {
    if (isHalfHidden_) return;
    if (halfHideTween) halfHideTween->StartIn(true);
    isHalfHidden_ = true;
}

void UIResultScreen::StartHalfShowAnimation() {
    if (!isHalfHidden_) return;
    if (halfHideTween) halfHideTween->StartOut(true);
    isHalfHidden_ = false;
}

// Ends with the object inactive, by one of three ways: at once when there is no tween or
// RectTransform, after the slide out, or after a half hide still playing has ended and Hide has
// been called again.
void UIResultScreen::Hide() {
    if (halfHideTween && halfHideTween->isPlaying()) {
        halfHideTween->onComplete.value().Remove({this, &UIResultScreen::OnHalfHideEndedThenHide});
        halfHideTween->onComplete.value().Add({this, &UIResultScreen::OnHalfHideEndedThenHide});
        return;
    }
    Engine::RectTransform* rect = RectOf(this);
    if (!disappearTween || !rect) {
        SetActive(false);
        return;
    }
    // Starts from where the sheet stands now, since a half hide may have moved it; starting from
    // zero would make it jump before it leaves.
    const Engine::Vector2 at = rect->anchoredPosition();
    disappearTween->startPosition = Engine::Vector3(at.x, at.y, 0);
    disappearTween->endPosition = Engine::Vector3(
        0, Tavrix::ScreenPositionUtil::GetOffScreenPosition(
               rect, dynamic_cast<Engine::RectTransform*>(rect->parent()), false),
        0);
    disappearTween->onComplete.value().Remove({this, &UIResultScreen::OnDisappeared});
    disappearTween->onComplete.value().Add({this, &UIResultScreen::OnDisappeared});
    disappearTween->StartIn();
}

// Removes itself first; otherwise the next ordinary half hide would take the whole screen away.
void UIResultScreen::OnHalfHideEndedThenHide() {
    if (halfHideTween) halfHideTween->onComplete.value().Remove({this, &UIResultScreen::OnHalfHideEndedThenHide});
    Hide();
}

// The object is switched off only after the slide, because OnDisable drops the rows' references
// and stops the queue.
void UIResultScreen::OnDisappeared() {
    if (disappearTween) disappearTween->onComplete.value().Remove({this, &UIResultScreen::OnDisappeared});
    SetActive(false);
}

// --- the list ------------------------------------------------------------------

void UIResultScreen::OnAppeared() {
    if (appearTween) appearTween->onComplete.value().Remove({this, &UIResultScreen::OnAppeared});
    // Listeners hear that the entrance is over before the first row is queued.
    onAnimationComplete.Raise();
    BuildList();
}

void UIResultScreen::Track(const char* token) {
    Engine::Telemetry::Attribution::Service().TrackEvent(token);
}

// Queues the whole list in the order it is shown: words, then the replay and its save row or the
// permission row, then the deck's banner. The handlers run later, as each command succeeds.
void UIResultScreen::BuildList() {
    autoscroll_ = true;
    autoscrollCheck_ = false;
    listDoneOnce_ = false;
    // The count goes up once per list built, and the cases match exact values, so each milestone
    // is tracked when the count lands on it: going from 9 to 10 sends the ten-round token, going
    // from 10 to 11 sends nothing.
    if (CharadixLocalData* data = dataStore_) {
        data->IncreaseRoundCompleteCount();
        switch (data->GetRoundCompleteCount()) {
            case 1: Track(AttributionEvents::ONE_ROUND_COMPLETE); break;
            case 10: Track(AttributionEvents::TEN_ROUNDS_COMPLETE); break;
            case 50: Track(AttributionEvents::FIFTY_ROUNDS_COMPLETE); break;
            default: break;
        }
    }
    Tavrix::CommandQueue& queue = *animationQueue_.value();
    // A list still being built for the round before is not finished now.
    if (queue.isProcessing()) queue.StopProcessing();
    queue.Clear();
    Engine::RectTransform* list = resultEntryContainer.get();
    const auto& session = gameplayEventSessionResult_.value();
    const auto& deck = deckData_.value();
    // Each word is followed by a pause, so three words make six commands and the rows appear one
    // after the other.
    if (session)
        for (const auto& result : session->results) {
            auto word = std::make_shared<ShowTextEntryCommand>(resultEntryTemplate, list, result, deck,
                                                               gameFont_.value().get());
            word->onSuccess.Add({this, &UIResultScreen::OnWordShown});
            queue.PushCommand(word);
            queue.PushCommand(std::make_shared<WaitCommand>(showTextDelay));
        }
    if (session && session->hasReplay) {
        const bool photoPrint = deck && deck->isChristmasSpecial();
        std::shared_ptr<Tavrix::AdvancedTexture> waiting =
            deck && deck->eventDetails ? deck->eventDetails->exportProgressAnimation : nullptr;
        auto replay = std::make_shared<ShowReplayVideoCommand>(
            photoPrint && videoLumigramPreviewTemplate ? videoLumigramPreviewTemplate : videoPreviewTemplate,
            list, session, waiting);
        replay->onSuccess.Add({this, &UIResultScreen::OnReplayShown});
        queue.PushCommand(replay);
        // Such a deck gets no save row: the video is saved without asking, at once when the file
        // is ready, else when the session reports it.
        if (deck && deck->isAutoRecording) {
            if (session->IsVideoReady())
                SaveNow();
            else
                session->onVideoReady.Add({this, &UIResultScreen::SaveNow});
        } else {
            auto save = std::make_shared<ShowSaveVideoButtonCommand>(saveVideoTemplate, list, fileManager_.value().get(),
                                                                     dataStore_, session);
            save->onSuccess.Add({this, &UIResultScreen::OnSaveRowShown});
            queue.PushCommand(save);
        }
    } else if (RecordingSupport::IsRecordingSupported()) {
        auto ask = std::make_shared<ShowAskPermissionCommand>(askPermissionTemplate, list);
        ask->onSuccess.Add({this, &UIResultScreen::OnPermissionRowShown});
        queue.PushCommand(ask);
    }
    if (deck && deck->banner) {
        queue.PushCommand(std::make_shared<WaitCommand>(showTextDelay));
        queue.PushCommand(std::make_shared<ShowPromoUrlCommand>(deck, promoUrlTemplate, list,
                                                                componentsProvider.get()));
    }
    // The queue is reused from round to round, so the handler is taken off before it is added
    // again.
    queue.onComplete.Remove({this, &UIResultScreen::OnListDone});
    queue.onComplete.Add({this, &UIResultScreen::OnListDone});
    // Raised before the queue starts: should an empty or instant queue finish inside
    // StartProcessing, OnListDone lowers the flag, and setting it afterwards would leave it up for
    // good.
    isResultShowInProgress_ = true;
    queue.StartProcessing();
}

// Acts once per list; BuildList lowers listDoneOnce_ for the next one.
void UIResultScreen::OnListDone() {
    if (listDoneOnce_) return;
    listDoneOnce_ = true;
    isResultShowInProgress_ = false;
    VantorSdk::CheckUserAuth();
    // A loss in the round's last seconds is known once its file is written.
    const auto& session = gameplayEventSessionResult_.value();
    // cameraLost and videoNotWritten are read only when the video is reported ready, because
    // before that the answer may still change.
    if (session && session->hasReplay && !session->IsVideoReady())
        session->onVideoReady.Add({this, &UIResultScreen::TellAboutReplay});
    else
        TellAboutReplay();
}

// May be called long after the list was done, when the video becomes ready, so a screen that has
// been left shows nothing. At most one notice appears per Init, and a video that was not written
// goes before a lost camera: if both happened, the players read only about the video.
void UIResultScreen::TellAboutReplay() {
    const auto& session = gameplayEventSessionResult_.value();
    if (!session || replayNoticeTold_ || !isActiveAndEnabled()) return;
    if (session->videoNotWritten) {
        // The file could not be written: the replay and its save go, and
        // the players learn why.
        replayNoticeTold_ = true;
        if (UIReplayPreview* replay = replayPreview_.value().get()) replay->sceneObject()->SetActive(false);
        if (UISaveVideoButton* save = saveVideoButton_.value().get()) save->sceneObject()->SetActive(false);
        if (keysText) keysText->sceneObject()->SetActive(false);
        Tell(registry(), PopupList::GenericInfoPopup, replayLostHeader.Get(), replayLostMessage.Get(),
             noticeButton.Get());
        return;
    }
    if (!session->cameraLost) return;
    replayNoticeTold_ = true;
    Tell(registry(), PopupList::GenericInfoPopup, cameraLostHeader.Get(), cameraLostMessage.Get(),
         noticeButton.Get());
}

// Runs as each row appears, so the total climbs together with the list and the sounds.
void UIResultScreen::OnWordShown(BaseCommand& command) {
    auto* word = dynamic_cast<ShowTextEntryCommand*>(&command);
    if (!word || !word->passwordResult()) return;
    // A verdict the deck gives no colour of its own takes the row's, meant
    // for the light sheet: on a dark one it turns to a bright one.
    const DeckData* deck = deckData_.value().get();
    const bool correct = word->passwordResult()->isCorrect;
    const DeckColor* own = deck ? &(correct ? deck->scoreCardWordLabelTextColorCorrect
                                            : deck->scoreCardWordLabelTextColorPass)
                                : nullptr;
    // Three things must hold for the deck's colour to stay: there is a deck, it has a colour for
    // this verdict, and that colour is inited. If one fails, InkRow takes over, and it still
    // changes nothing on a light sheet.
    if (UITextResultEntry* entry = word->entry(); entry && !(own && *own && (*own)->inited))
        InkRow(entry->textField.get(), correct ? Look::Palette::lime : Look::Palette::cardPass);
    if (correct) {
        // Counted from the rows shown and not from the session, so after two correct words and a
        // pass the field reads 2, even if more rows are still to come.
        correctAnswersCount_ = correctAnswersCount_ + 1;
        if (totalCorrectTextField) totalCorrectTextField->setText(std::to_string(correctAnswersCount_.value()));
        PlaySound(soundManager_.value().get(), SoundID::ScoreCardCorrect);
    } else {
        PlaySound(soundManager_.value().get(), SoundID::CardPass);
    }
}

// Keeps the preview so that TellAboutReplay can hide it, and makes a click on it share the video.
void UIResultScreen::OnReplayShown(BaseCommand& command) {
    auto* replay = dynamic_cast<ShowReplayVideoCommand*>(&command);
    if (!replay || !replay->replayPreview()) return;
    replayPreview_ = replay->replayPreview();
    replay->replayPreview()->onClick.Add({this, &UIResultScreen::Share});
}

// The button is kept for the S key and for TellAboutReplay, which hides the row. Its three events
// drive the busy pill: started shows it, saved and failed both take it away.
void UIResultScreen::OnSaveRowShown(BaseCommand& command) {
    auto* save = dynamic_cast<ShowSaveVideoButtonCommand*>(&command);
    UISaveVideoButton* button = save ? save->saveVideoButton() : nullptr;
    if (!button) return;
    saveVideoButton_ = button;
    button->onVideoSaved.Add({this, &UIResultScreen::OnVideoSaved});
    button->onVideoSaveStarted.Add({this, &UIResultScreen::OnSaveStarted});
    button->onVideoSaveFailed.Add({this, &UIResultScreen::OnSaveFailed});
    if (Engine::SceneObject* saved = button->savedCompleteMessage.get())
        InkRow(saved->GetComponent<Engine::Graphic>(), Look::Palette::snow);
}

// The row and its object are stored together, since the code that removes the handler tests the
// object before it touches the row. PollPermission starts working as soon as the button is set.
void UIResultScreen::OnPermissionRowShown(BaseCommand& command) {
    auto* ask = dynamic_cast<ShowAskPermissionCommand*>(&command);
    if (!ask) return;
    askPermissionButton_ = ask->askPermissionButton();
    askPermissionRowObject_ = ask->UIAskPermissionButton();
    askPermissionRow_ = ask->permissionRow();
    if (IAskPermissionRow* row = askPermissionRow_)
        row->rightsDeclined().Add({this, &UIResultScreen::OnRightsDeclined});
    if (auto* row = dynamic_cast<UIResultPermissionRow*>(ask->UIAskPermissionButton()))
        InkRow(row->explanation.get(), Look::Palette::snowMuted);
}

// --- share, save and the review ---------------------------------------------------

void UIResultScreen::SaveNow() {
    if (FileManager* files = fileManager_.value().get()) files->SaveVideoFilesToMoviesDirectory();
}

// The key does what the row's button does, and only while that button is active. Before the row is
// shown, or when the button is switched off, the key has no effect.
void UIResultScreen::SaveThroughRow() {
    UISaveVideoButton* button = saveVideoButton();
    if (button && button->saveButton && button->saveButton->activeSelf()) button->SaveVideo();
}

// Reached from the preview and from the V key, at any moment, so it leaves quietly when there is
// no session or its file is not ready yet.
void UIResultScreen::Share() {
    const auto& session = gameplayEventSessionResult_.value();
    if (!session || !session->IsVideoReady()) return;
    const auto& deck = deckData_.value();
    std::string subject = ResultStrings::Get(LanguageUtil::MAIL_TOPIC);
    const std::string topic = deck ? deck->GetTitle().value_or("") : "";
    // The placeholder is 11 characters long, the count replaced each time. The search goes on
    // behind the inserted title: a 7-letter title put in at 5 resumes at 12. A title that itself
    // contained the placeholder would otherwise be replaced without end.
    for (std::size_t at = subject.find("{deckTopic}"); at != std::string::npos;
         at = subject.find("{deckTopic}", at + topic.size()))
        subject.replace(at, 11, topic);
    Engine::Share::ShareFile(session->previewFileUrl(), subject);
    // Counted before CheckForReview below, which reads the number: the share that brings it to 2
    // can already bring up the question.
    if (CharadixLocalData* data = dataStore_) data->IncreaseSaveAndShareCount();
    if (Tavrix::EventDispatcher* d = dispatcher()) {
        RecordingEvent shared(RecordingEvent::VIDEO_SHARED, deck);
        d->Dispatch(shared);
    }
    Track(AttributionEvents::SAVE_SHARE_VIDEO);
    CheckForReview();
}

void UIResultScreen::OnShareReady() {
    Share();
}

// Takes coming back to the game as the end of a save, then removes itself, so later returns do not
// report another video. Losing the focus is ignored and leaves the handler in place.
void UIResultScreen::OnFocusChanged(bool hasFocus) {
    if (!hasFocus) return;
    Engine::Debug::LogError("On Focus changed! True");
    OnVideoSaved();
    Engine::FrameDriver::ApplicationFocusChanged().Remove({this, &UIResultScreen::OnFocusChanged});
}

// Saving sends the same tracking token as sharing; the two are told apart by the RecordingEvent
// that is dispatched.
void UIResultScreen::OnVideoSaved() {
    Track(AttributionEvents::SAVE_SHARE_VIDEO);
    if (Tavrix::EventDispatcher* d = dispatcher()) {
        RecordingEvent saved(RecordingEvent::VIDEO_SAVED, deckData_.value());
        d->Dispatch(saved);
    }
    CheckForReview();
    if (savingProgress) savingProgress->SetActive(false);
}

void UIResultScreen::OnSaveStarted() {
    if (savingProgress) savingProgress->SetActive(true);
}

void UIResultScreen::OnSaveFailed() {
    if (savingProgress) savingProgress->SetActive(false);
}

void UIResultScreen::OnNotEnoughDiskSpace() {
    ShowPopupByName(registry(), PopupList::NotEnoughDiskSpacePopup);
}

void UIResultScreen::OnRightsDeclined() {
    ShowPopupByName(registry(), PopupList::GrantPermissionsReminderPopup);
}

// Only the body is escaped. The address and the subject go into the link as they are, so they must
// already be fit for a URL.
std::string UIResultScreen::FeedbackMailUrl(const std::string& address, const std::string& version,
                                            const std::string& model, const std::string& system) {
    const std::string body = std::string(kMailBodyStart) + "\r" + "\n\n\n\n" + "Version: " + version +
                             "\n" + "Model: " + model + " - " + system;
    std::string escaped = Engine::Url::EscapeQueryValue(body);
    // A mailto link does not read a plus as a space, so the mail would show the plus signs. Each
    // becomes %20, and the search steps over those three characters: in "a+b" the plus at 1 is
    // replaced and the search resumes at 4.
    for (std::size_t at = escaped.find('+'); at != std::string::npos; at = escaped.find('+', at + 3))
        escaped.replace(at, 1, "%20");
    return "mailto:" + address + "?subject=" + kMailSubject + "&body=" + escaped;
}

void UIResultScreen::ShowReviewQuestion(const ResultString& header, const ResultString& content,
                                        const ResultString& yes, const ResultString& no,
                                        Engine::Delegate<void(bool)> answer) {
    AskYesNo(registry(), PopupList::AskForReviewPopup, header.Get(), content.Get(), yes.Get(), no.Get(),
             std::move(answer));
}

// Asks at most once: it needs a data store, a save-and-share count of at least 2 and no earlier
// question. Both flags are set before the popup opens, so closing it without an answer also counts
// as asked.
void UIResultScreen::CheckForReview() {
    CharadixLocalData* data = dataStore_;
    if (!data || data->GetSaveAndShareCount() < 2 || rateAsked_) return;
    rateAsked_ = true;
    data->SetAskForReviewAsked(true);
    // The answers come later, when the screen may be gone. The callbacks hold this reference and
    // test it before they use the screen.
    Engine::Ref<UIResultScreen> self(this);
    // Reports how the second question ended. The text joins both answers: a happy player who then
    // declines to rate sends ".Yes.No_Thanks".
    auto rated = [self](const char* param) {
        if (!self) return;
        if (Tavrix::EventDispatcher* d = self->dispatcher()) {
            UIEvent shown(UIEvent::RATE_POPUP_SHOWN, param);
            d->Dispatch(shown);
        }
    };
    // The first answer chooses the second question: happy players are asked to rate the game in
    // the store, the others to write a mail. Nothing is dispatched for the first answer alone.
    ShowReviewQuestion(
        temperatureHeader, temperatureContent, temperatureYes, temperatureNo,
        Engine::Delegate<void(bool)>::Bound(this, [self, rated](bool happy) {
            if (!self) return;
            if (happy) {
                self->ShowReviewQuestion(
                    self->reviewHeader, self->reviewContent, self->reviewYes, self->reviewNo,
                    Engine::Delegate<void(bool)>::Bound(self.get(), [rated](bool yes) {
                        rated(yes ? ".Yes.Rate_App" : ".Yes.No_Thanks");
                        if (yes) Engine::Application::OpenURL(LinkSettings::Current().EffectiveStorePageUrl());
                    }));
            } else {
                // Copied out now, so that the mail can still be opened if the screen is gone when
                // the second answer comes.
                const std::string mail = self->supportMailAddress;
                self->ShowReviewQuestion(
                    self->feedbackHeader, self->feedbackContent, self->feedbackYes, self->feedbackNo,
                    Engine::Delegate<void(bool)>::Bound(self.get(), [rated, mail](bool yes) {
                        rated(yes ? ".No.Open_Email" : ".No.No_Thanks");
                        if (yes)
                            Engine::Application::OpenURL(FeedbackMailUrl(
                                mail, Engine::Application::Version(), Engine::DeviceInfo::deviceModel(),
                                Engine::DeviceInfo::operatingSystem()));
                    }));
            }
        }));
}

// --- the language ----------------------------------------------------------------

void UIResultScreen::OnLocaleChanged(Tavrix::Event&) {
    // A locale change ends the results instead of redrawing them: the countdown event goes out now
    // and the return to the main menu a second later. A screen that is not visible in the
    // hierarchy ignores the change.
    if (!sceneObject()->activeInHierarchy()) return;
    Tavrix::EventDispatcher* d = dispatcher();
    if (!d) return;
    GameplayEvent started(GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED, false);
    d->Dispatch(started);
    // During that second the screen or the dispatcher may disappear, so both are looked at again
    // before the event is sent.
    Engine::Ref<UIResultScreen> self(this);
    Tavrix::Delayed::Call(1.0f, Tavrix::Call::Delegate([self] {
        if (!self) return;
        if (Tavrix::EventDispatcher* later = self->dispatcher()) {
            GameplayEvent back(GameplayEvent::BACK_TO_MAIN_MENU, true);
            later->Dispatch(back);
        }
    }));
    MainMenuOverlayEvent overlay(MainMenuOverlayEvent::SET_OVERLAY_ALPHA_MODIFIER, 0);
    d->Dispatch(overlay);
}

// --- every frame -----------------------------------------------------------------

void UIResultScreen::Update() {
    Autoscroll();
    PollPermission();
    HandleKeys();
}

void UIResultScreen::Autoscroll() {
    // Moves the list a little each frame from its current position towards 0 and ends once it has
    // settled there with no rows still to come.
    Engine::ScrollRect* view = scrollRect.get();
    Engine::RectTransform* list = resultEntryContainer.get();
    if (!autoscroll_ || !view || !list) return;
    const float p = view->verticalNormalizedPosition();
    // At exactly 0 it returns but leaves autoscroll_ on, so when new rows push the position up the
    // list is followed again.
    if (!(p > 0)) return;
    // At least 1, because the step below is divided by it and an empty list has no height.
    const float h = std::max(1.0f, list->rect().height);
    const float speed = isFirstAutoScroll_ ? firstScrollSpeed : scrollSpeed;
    // Slows down near the end. With a height of 500, a scrollSpeed of 1 and p at 0.1 it gives 500
    // * 1 * 0.1 * 0.01 + 0.1 = 0.6. The added 0.1 keeps the list moving when p is almost 0.
    const float easing = std::clamp(h * scrollSpeed * p * 0.01f + 0.1f, 0.0f, 1.0f);
    // The speed is a distance per second, and dividing by the height turns it into a share of the
    // list. At speed 200, a frame of 0.02 s, full easing and a height of 1000, p falls by 0.004.
    const float next = std::clamp(p - speed * Engine::Time::deltaTime() * easing / h, 0.0f, 1.0f);
    view->setVerticalNormalizedPosition(next);
    // The first run keeps its own speed until the list is nearly at the end; from then on
    // scrollSpeed applies until the next Init.
    if (isFirstAutoScroll_ && next < 0.1f) isFirstAutoScroll_ = false;
    // One frame below 0.01 is not enough, as a row just added may not have changed the height yet.
    // 0.005 sets the check and 0.004 in the next frame ends the scrolling, but 0.02 in between
    // starts the check over.
    if (next >= 0.01f || isResultShowInProgress_)
        autoscrollCheck_ = false;
    else if (autoscrollCheck_)
        autoscroll_ = false;
    else
        autoscrollCheck_ = true;
}

// Runs each frame, as the rights can change outside the game while the row is on show. Without a
// permission row there is no button and nothing to do.
void UIResultScreen::PollPermission() {
    Engine::Button* button = askPermissionButton_.value().get();
    if (!button) return;
    if (DebugSettings* debug = debugSettings_.value().get(); debug && debug->emulateMissingCameraPermissions)
        return;
    using Engine::CaptureAuthorization;
    using Engine::CaptureDevice;
    const bool granted = CaptureAuthorization::IsAuthorized(CaptureDevice::Camera) &&
                         CaptureAuthorization::IsAuthorized(CaptureDevice::Microphone) &&
                         Engine::Permissions::HasPermission(RecordingSupport::kStoragePermission);
    // All three rights are needed; with one missing the button can be pressed, again too if a
    // right was taken back after it had been granted.
    if (!granted) {
        button->setInteractable(true);
        return;
    }
    // The button's state doubles as the mark that the event was sent: the first frame with all
    // rights dispatches it and disables the button, and later frames stop here.
    if (!button->interactable()) return;
    if (Tavrix::EventDispatcher* d = dispatcher())
        Tavrix::EventDispatcherExtensions::Dispatch(*d, GameplayEvent::CAMERA_PERMISSION_GRANTED);
    button->setInteractable(false);
}

// The keys are read even in a round without a replay; the two methods test for themselves whether
// there is something to save or share.
void UIResultScreen::HandleKeys() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::S)) SaveThroughRow();
    if (Engine::Input::GetKeyDown(Engine::KeyCode::V)) Share();
}

// After the screen is cloned, these fields must point at the clone's own parts, or it would write
// into the screen it was copied from. A new field that refers to a part of the screen needs a line
// here. The row templates are not remapped.
void UIResultScreen::RemapReferences(const Engine::CloneMap& map) {
    totalCorrectTextField = map.Remap(totalCorrectTextField);
    resultEntryContainer = map.Remap(resultEntryContainer);
    scrollRect = map.Remap(scrollRect);
    background = map.Remap(background);
    savingProgress = map.Remap(savingProgress);
    componentsProvider = map.Remap(componentsProvider);
    appearTween = map.Remap(appearTween);
    halfHideTween = map.Remap(halfHideTween);
    disappearTween = map.Remap(disappearTween);
    titleText = map.Remap(titleText);
    correctLabel = map.Remap(correctLabel);
    keysText = map.Remap(keysText);
}

}  // namespace Charadix

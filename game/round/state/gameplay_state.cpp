/*
 * Runs a round from entry to exit. OnEnter turns the handed-over deck id into a deck, prepares
 * settings, card provider and results, and starts a fresh round machine. From then on events on
 * the shared dispatcher start the timer, set up and stop the recording and lead back to the menu,
 * while OnUpdate counts the time down and FinishGameplay announces its end. Since a dispatch may
 * leave the round, IsActive is asked again before the ticker or the warning sound is touched.
 * OnExit undoes the registrations but keeps the round's objects until the next entry.
 */
#include "game/round/state/gameplay_state.h"

#include <algorithm>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/system/application.h"
#include "engine/system/time.h"
#include "framework/sound/sound_manager.h"
#include "game/common/debug_settings.h"
#include "game/common/gameplay_state_data.h"
#include "game/common/state_machine_ticking.h"
#include "game/content/deckassets/deck_texture_commands.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/locale/language_util.h"
#include "game/content/remote/game_statics.h"
#include "game/content/sound/sound_id.h"
#include "game/round/cards/gameplay_password_provider.h"
#include "game/round/cards/gameplay_session_result.h"
#include "game/round/recording/recording_interfaces.h"
#include "game/round/settings/gameplay_manager.h"
#include "game/round/state/gameplay_container.h"
#include "game/round/state/gameplay_state_machine.h"

namespace Charadix {

namespace {
// Runs inside the constructor's initializer list, so no state ever exists with a null registry and
// the later uses of gameComponents_ need no check.
Tavrix::GameComponents* Required(Tavrix::GameComponents* gameComponents) {
    if (!gameComponents) throw Engine::ArgumentNullException("gameComponents");
    return gameComponents;
}
}  // namespace

GameplayState::GameplayState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents)
    : Tavrix::State(machine, kName), gameComponents_(Required(gameComponents)) {}

// Matters when the state is destroyed in the middle of a round; after OnExit machineTicked_ is
// already false and nothing is left to do.
GameplayState::~GameplayState() {
    // The ticker must not go on with a machine that is about to go.
    if (machineTicked_ && stateMachineTicker_)
        stateMachineTicker_->Unregister(gameplayMachine_.get());
}

bool GameplayState::IsOnResultsScreen() const {
    return uiGameplay_ && uiGameplay_->OnResultsScreen();
}

// Services are looked up here and not in the constructor, as the registry need only be filled by
// the first entry. Get is for the required ones, TryGet leaves null for an absent optional one.
// The GameplayManager is made once and set up again for each deck by OnEnter.
void GameplayState::OnFirstEnter() {
    Tavrix::State::OnFirstEnter();
    eventDispatcher_ = &gameComponents_->Get<Tavrix::IEventDispatcher>();
    uiGameplay_ = &gameComponents_->Get<IGameplayContainer>();
    stateMachineTicker_ = &gameComponents_->Get<IStateMachineTicker>();
    gameData_ = &gameComponents_->Get<GameData>();
    soundManager_ = &gameComponents_->Get<Tavrix::SFX::SoundManager>();
    gameplayRecorder_ = &gameComponents_->Get<IGameplayRecorder>();
    debugSettings_ = gameComponents_->TryGet<DebugSettings>();
    videoCleanup_.SetFiles(gameComponents_->TryGet<IVideoFiles>());
    localData_ = gameComponents_->TryGet<CharadixLocalData>();
    gameplayManager_ = std::make_unique<GameplayManager>();
}

void GameplayState::OnEnter() {
    Tavrix::State::OnEnter();
    if (!IsActive()) return;

    if (debugSettings_)
        gameplayRecorder_->forceCheckPermissionFail =
            debugSettings_->emulateMissingCameraPermissions;
    videoCleanup_.Request();

    std::shared_ptr<GameplayStateData> handedOver =
        parent()->PopObject<GameplayStateData>(GameplayStateData::kCacheKey);
    // A missing hand-over and an unknown deck id both end as a null deck; only the logged reason
    // differs.
    deckData_ = handedOver ? gameData_->GetDeckData(handedOver->deckId) : nullptr;
    // Cleared before the deck is checked, so that the OnExit following a failed entry does not
    // unregister the previous round's objects a second time.
    passwordProvider_.reset();
    sessionResult_.reset();
    if (!deckData_) {
        LeaveWithoutRound(handedOver ? "the deck '" + handedOver->deckId + "' is not known"
                                     : "no deck was chosen");
        return;
    }
    // Must come before INIT_GAMEPLAY, which hands this manager to its listeners.
    gameplayManager_->Init(*deckData_, *gameComponents_);

    uiGameplay_->SetContainerActive(true);
    uiGameplay_->Reset();

    GameplayEvent init(GameplayEvent::INIT_GAMEPLAY, deckData_,
                       Engine::Ref<GameplayManager>(gameplayManager_.get()));
    eventDispatcher_->Dispatch(init);
    Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_, DeckEvent::HIDE_CURRENT_DECK);
    Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_,
                                                MainMenuOverlayEvent::SHOW_OVERLAY);

    // All listeners are in place before the machine is entered below, because its first sub-state
    // may already send events this state has to answer. OnExit removes them together.
    listeners_.Add(*eventDispatcher_, GameplayEvent::BACK_TO_MAIN_MENU,
                   Tavrix::EventListener(this, &GameplayState::OnBackToMainMenu));
    listeners_.Add(*eventDispatcher_, GameplayEvent::START_GAMEPLAY_TIME,
                   Tavrix::EventListener(this, &GameplayState::OnStartGameplayTime));
    listeners_.Add(*eventDispatcher_, GameplayEvent::OUT_OF_PASSWORDS,
                   Tavrix::EventListener(this, &GameplayState::OnOutOfPasswords));
    listeners_.Add(*eventDispatcher_, DeckEvent::HIDE_CARDS,
                   Tavrix::EventListener(this, &GameplayState::OnHideCards));
    listeners_.Add(*eventDispatcher_, GameplayEvent::START_PRIMARY_GAMEPLAY_LOOP,
                   Tavrix::EventListener(this, &GameplayState::OnInitRecording));
    listeners_.Add(*eventDispatcher_, GameplayEvent::TIMES_UP,
                   Tavrix::EventListener(this, &GameplayState::OnTimesUp));
    listeners_.Add(*eventDispatcher_, ApplicationEvent::APPLICATION_FOCUS_LOST,
                   Tavrix::EventListener(this, &GameplayState::OnFocusLost));
    listeners_.Add(*eventDispatcher_, GameplayEvent::RESTART_LEVEL,
                   Tavrix::EventListener(this, &GameplayState::OnRestartLevel));
    Engine::Debug::Log("TEST: On Countdown start registered");

    passwordProvider_ = std::make_shared<GameplayPasswordProvider>(
        deckData_,
        LanguageUtil::GetLanguageCode(Engine::Localization::LocalizationSettings::SelectedLocale()),
        localData_);
    // Registered before the machine exists, since sub-states fetch their services from the
    // registry as soon as they need them.
    gameComponents_->Register(passwordProvider_.get());

    const bool hasPermission = gameplayRecorder_->CheckPermission();
    // The last round's machine, released when that round was left, goes now.
    gameplayMachine_ =
        std::make_unique<GameplayStateStateMachine>(gameComponents_, hasPermission, deckData_);
    gameplayMachine_->Enter(gameplayMachine_->startingState->name());
    // A listener of the first sub-state's events may have left the round.
    if (!IsActive()) return;
    // Only after the check above: if the round was left during Enter, OnExit has already run with
    // machineTicked_ false, and registering now would leave a released machine in the ticker.
    stateMachineTicker_->Register(gameplayMachine_.get());
    machineTicked_ = true;

    // A new object for each round, shared because the recording callback may hold it longer than
    // this state does.
    sessionResult_ = std::make_shared<GameplaySessionResult>();
    gameComponents_->Register(sessionResult_.get());

    isTimerOn_ = false;
    // Players hold the device without touching it for long stretches; OnExit gives the timeout
    // back to the system setting.
    Engine::Application::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);

    // The low-memory event serves as a request here: it is sent because the setting asks for it,
    // not because memory was found to be short.
    if (GameStatics::clearMemoryOnGameplay)
        Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_,
                                                    ApplicationEvent::LOW_MEMORY_DETECTED);

    // A deck that already has its banner is not loaded again when it is played another time.
    if (!deckData_->promotionURL.empty() && !deckData_->banner) {
        auto banner = std::make_shared<LoadBannerTextureCommand>(deckData_);
        banner->Execute();
    }
}

void GameplayState::OnUpdate() {
    Tavrix::State::OnUpdate();
    if (!isTimerOn_) return;
    // Clamping to exactly 0 is what makes the equality test below reliable: with 0.01 s left and a
    // frame of 0.016 s the result is 0, not -0.006.
    gameplayTimeLeft_ = std::max(gameplayTimeLeft_ - Engine::Time::deltaTime(), 0.0f);
    GameplayEvent update(GameplayEvent::UPDATE_TIME, gameplayTimeLeft_);
    eventDispatcher_->Dispatch(update);
    // A listener of UPDATE_TIME may have left the round or stopped the timer; going on could start
    // a loop that OnExit has already had its chance to stop.
    if (!IsActive() || !isTimerOn_) return;
    // The held sound keeps the loop from being started again on each frame below the limit.
    if (gameplayTimeLeft_ <= kWarningTimeLeft && !timerLoopSound_ && !warningLoopOver_)
        timerLoopSound_ =
            soundManager_->PlaySound(SoundID::TimeLowLoop, true, false, 0, 0, 0, 0, 0);
    if (gameplayTimeLeft_ == 0.0f) FinishGameplay();
}

// Also runs after an entry that found no deck, hence the null checks. The previous machine may
// still be there then; machineTicked_ keeps it from being unregistered twice.
void GameplayState::OnExit() {
    Tavrix::State::OnExit();
    StopWarningLoop();
    // Leaving within the delay after TIMES_UP drops the pending recording stop.
    delayedCall_.Abort();
    if (deckData_) deckData_->gameOverlay = nullptr;
    listeners_.RemoveAll();
    if (gameplayMachine_) {
        if (machineTicked_) stateMachineTicker_->Unregister(gameplayMachine_.get());
        machineTicked_ = false;
        // Not exited: the machine stops where it is and is dropped at the
        // next entry.
        gameplayMachine_->Release();
    }
    // Only the registry entry goes; the objects stay readable through the accessors until the next
    // entry resets them.
    if (passwordProvider_) gameComponents_->Unregister(passwordProvider_.get());
    if (sessionResult_) gameComponents_->Unregister(sessionResult_.get());
    Engine::Application::SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
}

void GameplayState::OnBackToMainMenu(Tavrix::Event& event) {
    // An event of another type under this name counts as an ordinary return, without abortOnFocus.
    const auto* gameplayEvent = dynamic_cast<const GameplayEvent*>(&event);
    const bool abortOnFocus = gameplayEvent && gameplayEvent->abortOnFocus;

    Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_,
                                                MainMenuOverlayEvent::HIDE_OVERLAY);
    Tavrix::EventDispatcherExtensions::Dispatch(
        *eventDispatcher_,
        abortOnFocus ? DeckEvent::RETURN_DECK_IMMEDIATLY : DeckEvent::RETURN_DECK);
    uiGameplay_->SetContainerActive(false);
    if (gameplayRecorder_->CheckPermission()) gameplayRecorder_->StopRecording(true);
    gameplayRecorder_->gameplayManager().Clean();
    videoCleanup_.Request();
    if (gameplayMachine_) gameplayMachine_->Clean();

    if (onGoToMainMenu) onGoToMainMenu->Perform();

    // OnExit does not touch isTimerOn_, so it still tells here whether the round was cut short.
    // With a gameTime of 60 and 42.5 left, the event reports 17.5 seconds played.
    if (isTimerOn_) {
        const float elapsed = gameplayManager_->gameTime - gameplayTimeLeft_;
        GameplayEvent early(GameplayEvent::END_GAMEPLAY_EARLY, deckData_, elapsed);
        eventDispatcher_->Dispatch(early);
    }
    isTimerOn_ = false;
}

// Every start, a restarted level included, gets the full time and may sound the warning again.
void GameplayState::OnStartGameplayTime(Tavrix::Event& /*event*/) {
    isTimerOn_ = true;
    warningLoopOver_ = false;
    gameplayTimeLeft_ = gameplayManager_->gameTime;
}

void GameplayState::OnOutOfPasswords(Tavrix::Event& /*event*/) {
    FinishGameplay();
}

void GameplayState::OnHideCards(Tavrix::Event& /*event*/) {
    // The timer runs on while the screen slides away, until the players are
    // back in the menu: the loop must not start again meanwhile.
    StopWarningLoop();
    warningLoopOver_ = true;
    // For a timed sub-state this drops the time-end listener, so the timer can reach zero during
    // the slide without leading to TIMES UP.
    if (gameplayMachine_) gameplayMachine_->Clean();
}

void GameplayState::OnInitRecording(Tavrix::Event& /*event*/) {
    // The files of this round's recording must survive a deletion that
    // still waits for an earlier copy.
    videoCleanup_.CancelPending();
    gameplayRecorder_->Init(deckData_);
}

void GameplayState::OnTimesUp(Tavrix::Event& /*event*/) {
    delayedCall_.Call(kStopRecordingDelay,
                      Tavrix::Call::Delegate(this, &GameplayState::StopRecordingAfterTimesUp));
    gameplayRecorder_->gameplayManager().Clean();
}

// Sends the event instead of calling OnBackToMainMenu, so that other listeners hear it too. The
// true becomes abortOnFocus, which picks RETURN_DECK_IMMEDIATLY.
void GameplayState::OnFocusLost(Tavrix::Event& /*event*/) {
    GameplaySubState* current = gameplayMachine_ ? gameplayMachine_->CurrentSubState() : nullptr;
    if (!current || !current->CanCloseOnLostFocus()) return;
    GameplayEvent back(GameplayEvent::BACK_TO_MAIN_MENU, true);
    eventDispatcher_->Dispatch(back);
}

// The finished round's videos are no longer needed. If a copy delays the deletion, OnInitRecording
// cancels it before new files are written.
void GameplayState::OnRestartLevel(Tavrix::Event& /*event*/) {
    videoCleanup_.Request();
}

// Reached when the time or the cards run out. The timer and sound stop in any case, but
// GAMEPLAY_TIME_END is sent only while a GameplayTimedState is current.
void GameplayState::FinishGameplay() {
    isTimerOn_ = false;
    StopWarningLoop();
    if (!gameplayMachine_ || !dynamic_cast<GameplayTimedState*>(gameplayMachine_->CurrentState()))
        return;
    GameplayEvent end(GameplayEvent::GAMEPLAY_TIME_END, deckData_);
    eventDispatcher_->Dispatch(end);
}

void GameplayState::StopRecordingAfterTimesUp() {
    delayedCall_.Forget();
    sessionResult_->hasReplay = gameplayRecorder_->CheckPermission();
    if (!sessionResult_->hasReplay) return;
    // The callback holds this round's result itself: should the file be ready only after another
    // round has begun, its path does not land in the new round's result.
    std::shared_ptr<GameplaySessionResult> session = sessionResult_;
    // Set before StopRecording, so that a recording that finishes at once still finds its
    // callback.
    gameplayRecorder_->onRecordingFinished = [session](const std::string& path) {
        session->setPreviewFileUrl(path);
    };
    gameplayRecorder_->StopRecording(false);
}

void GameplayState::StopWarningLoop() {
    if (!timerLoopSound_) return;
    // The member is emptied before Stop is called, so a nested call would find nothing to stop.
    Tavrix::SFX::PlayedSoundPtr sound = std::move(timerLoopSound_);
    timerLoopSound_ = nullptr;
    sound->Stop();
}

// Takes the steps directly, because OnEnter gives up before this state listens for
// BACK_TO_MAIN_MENU.
void GameplayState::LeaveWithoutRound(const std::string& reason) {
    Engine::Debug::LogError("The round cannot start: " + reason + ".");
    Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_,
                                                MainMenuOverlayEvent::HIDE_OVERLAY);
    Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_, DeckEvent::RETURN_DECK);
    if (onGoToMainMenu) onGoToMainMenu->Perform();
}

}  // namespace Charadix

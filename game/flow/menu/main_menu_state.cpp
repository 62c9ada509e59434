/*
 * Event handlers drive the menu state: entering registers them, and they carry the work on through
 * the menu controller, the loader and the command queue. One path leads from the ready menu over
 * the hidden loader to the promotion check, which waits or is tried again while the menu is busy.
 * The other leads from a played deck into the queue and the box's animation, whose ends meet in
 * one method that performs the transition. An empty starting deck id means that no start is under
 * way.
 */
#include "game/flow/menu/main_menu_state.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/time/time_utils.h"
#include "framework/sound/sound_manager.h"
#include "game/common/gameplay_state_data.h"
#include "game/content/deckassets/load_cards_from_disk_command.h"
#include "game/content/deckassets/load_sound_from_disk_command.h"
#include "game/content/deckassets/load_texture_command.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/remote/remote_config_caching_manager.h"
#include "game/content/sound/sound_id.h"
#include "game/flow/views/ui_init_loader.h"
#include "game/menu/controller/ui_main_menu_manager.h"

namespace Charadix {

namespace {
Tavrix::GameComponents* Required(Tavrix::GameComponents* components) {
    if (!components) throw Engine::ArgumentNullException("gameComponents");
    return components;
}
}  // namespace

MainMenuState::MainMenuState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents)
    : State(machine, "mainMenu"),
      gameComponents_(Required(gameComponents)),
      commandQueue_(std::make_unique<Tavrix::CommandQueue>()) {
    // Bound for as long as the state lives, so OnQueueComplete itself has to tell whether a start
    // is under way.
    commandQueue_->onComplete.Add(Engine::Delegate<void()>(this, &MainMenuState::OnQueueComplete));
}

MainMenuState::~MainMenuState() {
    // The delayed call and the box's animation handler both point to this state, so they are taken
    // back before it goes. DropStart still needs the queue here.
    CancelPromoRetry();
    DropStart();
    commandQueue_->onComplete.Remove(Engine::Delegate<void()>(this, &MainMenuState::OnQueueComplete));
}

// Drops what the slot held before it registers, so entering the state again can't leave two
// registrations. The slot keeps name and listener because Drop must hand the same pair to
// Unregister.
void MainMenuState::Listen(Listening& l, const char* name, void (MainMenuState::*handler)(Tavrix::Event&)) {
    Drop(l);
    l.name = name;
    l.listener = Tavrix::EventListener(this, handler);
    eventDispatcher_->Register(l.name, l.listener, 0);
    l.on = true;
}

void MainMenuState::Drop(Listening& l) {
    if (!l.on || !eventDispatcher_) return;
    l.on = false;
    eventDispatcher_->Unregister(l.name, l.listener);
}

void MainMenuState::DispatchName(const char* name) {
    if (!eventDispatcher_) return;
    Tavrix::Event event(name);
    eventDispatcher_->Dispatch(event);
}

bool MainMenuState::MenuBusy() const {
    return mainMenuManager_ && mainMenuManager_->IsBusy();
}

// --- Entries ------------------------------------------------------------------

void MainMenuState::OnFirstEnter() {
    State::OnFirstEnter();
    // The dispatcher comes from Get; the services below come from TryGet and may be null, so calls
    // on them are guarded.
    eventDispatcher_ = &gameComponents_->Get<Tavrix::IEventDispatcher>();
    soundManager_ = gameComponents_->TryGet<Tavrix::SFX::SoundManager>();
    mainMenuManager_ = gameComponents_->TryGet<UIMainMenuManager>();
    gameData_ = gameComponents_->TryGet<GameData>();
    localData_ = gameComponents_->TryGet<CharadixLocalData>();
    remoteConfigCachingManager_ = gameComponents_->TryGet<RemoteConfigCachingManager>();
    if (remoteConfigCachingManager_) remoteConfigCachingManager_->Cache();
    if (gameData_) gameData_->locale = Engine::Localization::LocalizationSettings::SelectedLocale();
    // Must come before Init: if the menu gets ready within that call, OnLoaderHidden may already
    // have set this back to false. The listener below is registered first for the same reason.
    postponePromoCheck = true;
    Listen(mainMenuReady_, UIEvent::MAINMENU_READY, &MainMenuState::OnMainMenuReady);
    if (mainMenuManager_)
        mainMenuManager_->Init();
    else
        Engine::Debug::LogError("The main menu needs a UIMainMenuManager in the registry");
}

void MainMenuState::OnEnter() {
    State::OnEnter();
    // The first entry may have left the state already (a ready menu's quit).
    if (!IsActive()) return;
    if (mainMenuManager_) mainMenuManager_->RestoreOriginalSoundList();
    Listen(playDeck_, DeckEvent::PLAY_DECK, &MainMenuState::OnPlayDeck);
    Listen(promoAssetsReady_, UIEvent::PROMO_ASSETS_READY, &MainMenuState::OnPromoAssetsReady);
    Listen(quitApplication_, UIEvent::QUIT_APPLICATION, &MainMenuState::OnQuitApplication);
    // Once the flag is false, each entry checks at once; until then the shown event sends the
    // check.
    if (!postponePromoCheck)
        DispatchName(UIEvent::CHECK_PROMO_POPUP);
    else
        Listen(mainMenuShown_, UIEvent::MAINMENU_SHOWN, &MainMenuState::OnMainMenuShown);
}

void MainMenuState::OnExit() {
    CancelPromoRetry();
    State::OnExit();
    Drop(mainMenuShown_);
    Drop(playDeck_);
    Drop(promoAssetsReady_);
    Drop(quitApplication_);
}

// --- The menu's first showing -----------------------------------------------------

void MainMenuState::OnMainMenuReady(Tavrix::Event&) {
    if (mainMenuManager_) mainMenuManager_->sceneObject()->SetActive(true);
    Drop(mainMenuReady_);
    if (soundManager_) soundManager_->PlaySound(SoundID::BoxCoverSlideOff);
    UIInitLoader* loader = gameComponents_->TryGet<UIInitLoader>();
    if (!loader) {
        OnLoaderHidden();
        return;
    }
    // Set before the animation starts, so an end reported within HideAnimated still reaches the
    // handler.
    loader->onHideAnimationComplete = Engine::Delegate<void()>(this, &MainMenuState::OnLoaderHidden);
    loader->HideAnimated();
}

void MainMenuState::OnLoaderHidden() {
    // On a first launch, or without local data, the flag stays true and the promotion check waits
    // for the shown menu. On later launches the check goes out here, before the menu is told to
    // show.
    if (!localData_ || localData_->IsFirstLaunch()) {
        if (localData_) localData_->SetFirstLaunch(false);
    } else {
        postponePromoCheck = false;
        DispatchName(UIEvent::CHECK_PROMO_POPUP);
    }
    DispatchName(UIEvent::SHOW_MAINMENU);
    if (UIInitLoader* loader = gameComponents_->TryGet<UIInitLoader>()) {
        // Unregistered before it is destroyed, so a later lookup can't return a dead loader.
        gameComponents_->Unregister(loader);
        loader->DestroyLoader();
    }
    Tavrix::Delayed::Call(1, [] { Engine::Application::UnloadUnusedAssets(); });
}

void MainMenuState::OnMainMenuShown(Tavrix::Event&) {
    // While the menu is busy the listener stays registered, so the next shown event gets another
    // try.
    if (!postponePromoCheck || MenuBusy()) return;
    postponePromoCheck = false;
    Drop(mainMenuShown_);
    DispatchName(UIEvent::CHECK_PROMO_POPUP);
}

// --- Promotions -------------------------------------------------------------------

void MainMenuState::OnPromoAssetsReady(Tavrix::Event&) {
    // A waiting retry is replaced, so repeated events never run two retry chains side by side.
    CancelPromoRetry();
    TryPromoCheck();
}

// Sends the check if the menu is free, else tries again after kPromoRetrySeconds. With 2 seconds,
// a menu that gets free 3 seconds after the event gets its check on the third try, 4 seconds in.
void MainMenuState::TryPromoCheck() {
    delayedCall_ = nullptr;
    if (!MenuBusy()) {
        DispatchName(UIEvent::CHECK_PROMO_POPUP);
        return;
    }
    std::weak_ptr<int> alive = life_;
    delayedCall_ = Tavrix::Delayed::Call(kPromoRetrySeconds, [this, alive] {
        // The weak pointer is tested first because delayedCall_ is a member and may be read only
        // while the state lives. A null delayedCall_ means the retry was cancelled.
        if (!alive.expired() && delayedCall_) TryPromoCheck();
    });
}

void MainMenuState::CancelPromoRetry() {
    if (!delayedCall_) return;
    // The local pointer keeps the sequence alive through removeAction while the member already
    // reads as cancelled.
    auto pending = std::move(delayedCall_);
    delayedCall_ = nullptr;
    Tavrix::ActionManager::removeAction(*pending);
}

void MainMenuState::OnQuitApplication(Tavrix::Event&) {
    if (onApplicationExit) onApplicationExit->Perform();
}

// --- A deck's start ----------------------------------------------------------------

void MainMenuState::DropStart() {
    commandQueue_->Clear();
    // Without this, a box played twice would hold the handler twice.
    if (UIDeckIcon* box = waitingBox_.get())
        box->onPlayAnimationComplete.value().Remove(
            Engine::Delegate<void(UIDeckIcon*)>(this, &MainMenuState::OnPlayAnimationComplete));
    waitingBox_ = nullptr;
    startingDeckId_.clear();
    queueDone_ = false;
    animationDone_ = false;
}

// Queues sounds, overlay and cards in that order, then starts loading and animation. An event
// without a box or deck is logged and leaves an earlier start untouched, since the checks come
// before DropStart.
void MainMenuState::OnPlayDeck(Tavrix::Event& event) {
    auto* play = dynamic_cast<DeckEvent*>(&event);
    UIDeckIcon* box = play ? play->deckIcon().get() : nullptr;
    DeckDataPtr deck = box ? box->deckData() : nullptr;
    if (!deck) {
        Engine::Debug::LogError("PLAY_DECK without a deck box and its deck");
        return;
    }
    // A new start owns the queue: nothing of an earlier one runs for it.
    DropStart();
    deckToBeStarted = box;
    startingDeckId_ = deck->deckId();
    parent()->StoreValue(GameplayStateData::kCacheKey,
                         std::make_shared<GameplayStateData>(deck->deckId(), true));

    commandQueue_->PushCommand(std::make_shared<LoadSoundFromDiskCommand>(
        deck, soundManager_, std::map<SoundID, std::string>(GameplaySoundList::GAMEPLAY_SOUND_NAMES)));
    if (!deck->gameOverlay) {
        auto overlay = std::make_shared<LoadTextureCommand>(deck);
        // An overlay that can't be loaded is left out and the start goes on; an invalid cards
        // command further down aborts it instead.
        if (overlay->IsValid()) {
            // The callback holds the deck weakly: if the deck is gone when the texture arrives,
            // nothing is stored.
            std::weak_ptr<DeckData> weak = deck;
            overlay->onSuccess.Add(Tavrix::BaseCommand::Callback::Keyed(
                this, 1, [weak](Tavrix::BaseCommand& c) {
                    auto* texture = dynamic_cast<LoadTextureCommand*>(&c);
                    if (auto d = weak.lock(); d && texture) d->gameOverlay = texture->texture();
                }));
            commandQueue_->PushCommand(overlay);
        }
    }
    if (!deck->HasLoadedCards()) {
        auto cards = std::make_shared<LoadCardsFromDiskCommand>(deck);
        if (!cards->IsValid()) {
            AbortStart();
            return;
        }
        cards->onFail.Add(Tavrix::BaseCommand::Callback(this, &MainMenuState::OnCardsFailed));
        commandQueue_->PushCommand(cards);
    }
    // The two ends a start waits for, in either order: the box's animation
    // (watched from before it starts) and the queue's completion (bound
    // once, with the state).
    waitingBox_ = box;
    box->onPlayAnimationComplete.value().Add(
        Engine::Delegate<void(UIDeckIcon*)>(this, &MainMenuState::OnPlayAnimationComplete));
    // The deck id, the awaited box and its handler are set by now, because the queue may finish or
    // fail within this call.
    commandQueue_->StartProcessing();
    // A failure during StartProcessing has emptied the deck id through AbortStart, and the box
    // must not animate then.
    if (UIDeckIcon* started = deckToBeStarted.get(); started && !startingDeckId_.empty())
        started->StartPlayAnimation();
}

void MainMenuState::AbortStart() {
    // Comes before the events, so a listener that answers them with a new start doesn't have that
    // start wiped.
    DropStart();
    DispatchName(MainMenuOverlayEvent::HIDE_OVERLAY);
    DispatchName(DeckEvent::RETURN_DECK);
}

void MainMenuState::OnCardsFailed(Tavrix::BaseCommand&) {
    // The queue stops with the start: its completion does not run.
    commandQueue_->StopProcessing();
    AbortStart();
}

void MainMenuState::OnQueueComplete() {
    if (startingDeckId_.empty()) return;
    if (localData_) localData_->SetLastPlayTime(startingDeckId_, Tavrix::TimeUtils::GetTimestampInMiliSeconds());
    queueDone_ = true;
    GoWhenBothDone();
}

void MainMenuState::OnPlayAnimationComplete(UIDeckIcon* box) {
    // Ends of other boxes are ignored, and so is a repeated end, as waitingBox_ is null by then.
    if (!box || box != waitingBox_.get()) return;
    box->onPlayAnimationComplete.value().Remove(
        Engine::Delegate<void(UIDeckIcon*)>(this, &MainMenuState::OnPlayAnimationComplete));
    waitingBox_ = nullptr;
    animationDone_ = true;
    GoWhenBothDone();
}

// Both ends call this. If loading ends first, queueDone_ is true but animationDone_ is false and
// the call returns; the animation's end then passes. A box already in IN_GAMEPLAY_MODE counts as
// animated even before its end is reported.
void MainMenuState::GoWhenBothDone() {
    const UIDeckIcon* box = deckToBeStarted.get();
    const bool animationOver =
        animationDone_ || (box && box->currentState() == UIDeckIcon::State::IN_GAMEPLAY_MODE);
    if (!queueDone_ || !animationOver || startingDeckId_.empty()) return;
    // Resets the flags and the id before the transition, so a later end finds no start and can't
    // perform it twice.
    DropStart();
    if (onGoToGameplay) onGoToGameplay->Perform();
}

}  // namespace Charadix

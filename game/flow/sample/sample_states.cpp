/*
 * Runs the sample game's screens as states of one flow. On entry a state subscribes through
 * Listen, which records each listener, and on exit DropListeners removes exactly those, so a state
 * hears its events only while it is current. Menu buttons perform a transition directly, while a
 * chosen level is first stored in the state machine's values by the selector and taken out by the
 * gameplay on its entry. A win or loss raises a stored counter and opens the result popup, whose
 * finish choice performs the transition only once the popup has closed.
 */
#include "game/flow/sample/sample_states.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "game/flow/sample/sample_names.h"
#include "game/flow/sample/sample_screens.h"
#include "game/flow/sample/sample_sounds.h"

namespace Charadix::Sample {

SampleState::SampleState(Tavrix::StateMachine* machine, std::string stateName,
                         Tavrix::GameComponents* gameComponents)
    : Tavrix::State(machine, std::move(stateName)), gameComponents_(gameComponents) {
    // The rest of the class dereferences gameComponents_ without a check and relies on this one.
    if (!gameComponents_) throw Engine::ArgumentNullException("gameComponents");
}

// The listener is registered before it is moved into listening_, because DropListeners must hand
// the dispatcher the same name and listener again. The lookup covers a state that did not fetch
// the dispatcher in OnFirstEnter.
void SampleState::Listen(const std::string& eventName, Tavrix::EventListener listener) {
    if (!dispatcher_) dispatcher_ = &gameComponents_->Get<Tavrix::IEventDispatcher>();
    dispatcher_->Register(eventName, listener, 0);
    listening_.emplace_back(eventName, std::move(listener));
}

void SampleState::DropListeners() {
    // The list is taken out of the member first, so a Listen or DropListeners reached during the
    // loop does not change the vector being walked. With nothing recorded the loop never touches
    // dispatcher_, which may still be null.
    auto listening = std::move(listening_);
    listening_.clear();
    for (const auto& [name, listener] : listening) dispatcher_->Unregister(name, listener);
}

Tavrix::EventListener SampleState::Performing(Tavrix::Transition* const& transition) {
    // Captures the member pointer by reference, not its value: a transition assigned after the
    // state was entered is still used, and a null one makes the event do nothing. The member's
    // address is the key, so onGoToGameplay and onApplicationExit of one state get different keys.
    return Tavrix::EventListener::Keyed(this, reinterpret_cast<std::uintptr_t>(&transition),
                                        [&transition](Tavrix::Event&) {
                                            if (transition) transition->Perform();
                                        });
}

void InitState::OnEnter() {
    SampleState::OnEnter();
    // The base's OnEnter has already run, so the state makes sure it is still the active one
    // before moving on. Without a transition it simply stays.
    if (IsActive() && onInitComplete) onInitComplete->Perform();
}

void MainMenuState::OnFirstEnter() {
    dispatcher_ = &gameComponents_->Get<Tavrix::IEventDispatcher>();
}

void MainMenuState::OnEnter() {
    SampleState::OnEnter();
    Listen(BaseEvents::GoToLevelSelector, Performing(onGoToGameplay));
    Listen(BaseEvents::QuitApplication, Performing(onApplicationExit));
    PlaySampleMusic(*gameComponents_, SampleSounds::MUSIC_MENU);
}

void MainMenuState::OnExit() {
    DropListeners();
    SampleState::OnExit();
}

void LevelSelectorState::OnFirstEnter() {
    dispatcher_ = &gameComponents_->Get<Tavrix::IEventDispatcher>();
    // The level is stored through the registry's StateMachine, the same lookup
    // GameplayState::OnEnter uses to take it out, so both must resolve to one machine.
    machine_ = &gameComponents_->Get<Tavrix::StateMachine>();
}

void LevelSelectorState::OnEnter() {
    SampleState::OnEnter();
    Listen(BaseEvents::GoToMainMenu, Performing(goToMainMenu));
    Listen(LevelSelectorEvent::LEVEL_SELECTED, {this, &LevelSelectorState::OnLevelSelected});
    gameComponents_->Get<LevelSelectorManager>().InitLevels(kLevelCount);
}

void LevelSelectorState::OnExit() {
    DropListeners();
    SampleState::OnExit();
}

void LevelSelectorState::OnLevelSelected(Tavrix::Event& event) {
    // Listeners receive the base Event, so an event of another class sent under this name gives
    // null here and leaves the state unchanged.
    auto* selected = dynamic_cast<LevelSelectorEvent*>(&event);
    if (!selected) {
        Engine::Debug::LogWarning("A LEVEL_SELECTED event without a level was ignored.");
        return;
    }
    // Stored before the transition is performed, because the gameplay reads it while entering. A
    // levelIndex of 7 is kept under LEVEL_INDEX, popped there as 7 and passed to the HUD.
    machine_->StoreValue(Engine::Value(std::string(GameplayStateData::LEVEL_INDEX)),
                         Engine::Value(selected->levelIndex));
    if (goToGameplay) goToGameplay->Perform();
}

void GameplayState::OnFirstEnter() {
    dispatcher_ = &gameComponents_->Get<Tavrix::IEventDispatcher>();
    dataStore_ = &gameComponents_->Get<Tavrix::IDataStore>();
}

void GameplayState::OnEnter() {
    SampleState::OnEnter();
    // Fetched on each entry because OnExit clears both; the dispatcher and the data store are
    // fetched once, in OnFirstEnter.
    popupManager_ = &gameComponents_->Get<Tavrix::PopupManager>();
    popupFactory_ = &gameComponents_->Get<Tavrix::PopupFactory>();
    Listen(BaseEvents::GoToLevelSelector, Performing(onGoToMainMenu));
    Listen(BaseEvents::GameplayWin, {this, &GameplayState::OnWin});
    Listen(BaseEvents::GameplayLose, {this, &GameplayState::OnLose});
    auto& flow = gameComponents_->Get<Tavrix::StateMachine>();
    // 0 when no level was selected.
    const int level = flow.PopStruct<int>(Engine::Value(std::string(GameplayStateData::LEVEL_INDEX)));
    gameComponents_->Get<GameplayHUD>().Init(level);
    PlaySampleMusic(*gameComponents_, SampleSounds::MUSIC_GAMEPLAY);
}

void GameplayState::OnExit() {
    DropListeners();
    // LevelSelectorState starts no music of its own, so the menu's track is started here on the
    // way out.
    PlaySampleMusic(*gameComponents_, SampleSounds::MUSIC_MENU);
    // Cleared after the listeners are gone, since ShowResult, reached from OnWin and OnLose,
    // dereferences popupFactory_ unchecked.
    popupManager_ = nullptr;
    popupFactory_ = nullptr;
    SampleState::OnExit();
}

void GameplayState::OnWin(Tavrix::Event&) {
    // A missing counter reads as 0, so the first win writes 1. It is written before ShowResult,
    // which reads both counters back: a first win after two losses shows 1 and 2.
    dataStore_->SetInt(StoredDataKeys::WIN_COUNT, dataStore_->GetInt(StoredDataKeys::WIN_COUNT, 0) + 1);
    ShowResult(true);
    PlaySampleSound(*gameComponents_, SampleSounds::VICTORY_SOUND);
}

void GameplayState::OnLose(Tavrix::Event&) {
    dataStore_->SetInt(StoredDataKeys::LOOSES_COUNT,
                       dataStore_->GetInt(StoredDataKeys::LOOSES_COUNT, 0) + 1);
    ShowResult(false);
    PlaySampleSound(*gameComponents_, SampleSounds::LOOSE_SOUND);
}

void GameplayState::ShowResult(bool won) {
    // Null both when nothing was created and when the popup is of another class. The counter has
    // been written by then, and the caller still plays its sound.
    auto* popup = dynamic_cast<SampleResultPopup*>(
        popupFactory_->Create(PopupName(PopupNames::SampleResultPopup)));
    if (!popup) {
        Engine::Debug::LogError("The factory has no SampleResultPopup template.");
        return;
    }
    popup->Init(won, dataStore_->GetInt(StoredDataKeys::WIN_COUNT, 0),
                dataStore_->GetInt(StoredDataKeys::LOOSES_COUNT, 0));
    // Through value(): a braced value would pick the copy that a
    // not-cloned field ignores.
    popup->onFinish.value() = SampleResultPopup::Choice(this, &GameplayState::OnResultFinished);
    popup->onRestart.value() = nullptr;
    popup->Show(popupManager_, nullptr);
}

// Only subscribes to the closing, so the state change waits until the popup is gone.
void GameplayState::OnResultFinished(SampleResultPopup* popup) {
    popup->onClosed.Add({this, &GameplayState::OnResultClosed});
}

void GameplayState::OnResultClosed(Tavrix::Popup*) {
    // The state may have been left by GoToLevelSelector while the popup was still closing; the
    // check keeps a state that is no longer current from performing its transition.
    if (IsActive() && onGoToMainMenu) onGoToMainMenu->Perform();
}

}  // namespace Charadix::Sample

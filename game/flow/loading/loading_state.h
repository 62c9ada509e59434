#pragma once
// "loading", the application flow's state between the splash (or first
// launch) and "login". It waits for the network monitor's first answer,
// then runs the configuration step and the deck step in order, and moves
// on to "login" (the transition the flow hands it) once both are done,
// after "LOADING_COMPLETE". A lazy queue (a second deck pass for the decks
// not loaded yet, then the special events' assets) starts when the deck
// step starts, at once when the network is connected, else at the next
// "NETWORK_CONNECTED"; it keeps running after the state is left.
//
// Progress goes out in "LOADING_PROGRESS": a tenth for the configurations,
// then the decks from a fifth loaded on, up to 0.9. The configuration step
// may stop for a forced update, a new privacy policy or no internet
// (LoadConfigsCommand). While the steps run the application runs in the
// background and the screen does not sleep; both come back on exit.
//
// Entered once per run. The registry must hold the local data, the game
// data, the dispatcher, the engagement manager, the view manager (the view
// "InitLoader" is shown; the loading view, when registered, hides its
// first-launch notice), the popup manager and factory, the crash-report
// starter, the analytics handler and the network monitor; the state is
// destroyed before them.

#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "framework/services/commands/command_queue.h"
#include "framework/services/commands/queue_commands.h"
#include "framework/services/state/state_machine.h"

namespace Tavrix {
class Event;
class EventDispatcher;
class GameComponents;
class PopupFactory;
class PopupManager;
}  // namespace Tavrix

namespace Charadix {

class CharadixLocalData;
class CrashReportingInitializer;
class EngagementManager;
class DeckDataLoadingManager;
class GameData;
class LoadConfigsCommand;
class LoadDeckDataCommand;
class LoadPackagesDataCommand;

class LoadingState : public Tavrix::State {
  public:
    static constexpr const char* NAME = "loading";
    // The configurations' weight in the progress.
    static constexpr float preInitProgressTotal = 0.1f;
    static constexpr int DECK_COMMANDS_AT_ONCE = 10;

    LoadingState(Tavrix::StateMachine* machine, std::string stateName,
                 Tavrix::GameComponents& gameComponents);
    // "loading", as the application flow makes its states; the registry
    // must be given (ArgumentNullException naming "gameComponents").
    LoadingState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents);
    ~LoadingState() override;

    // To "login"; the flow hands it over. Without one the state only stays.
    Tavrix::Transition* onLoadingComplete = nullptr;

    // What the view is told: 0.1 of the configurations' share, plus the
    // decks' share less a fifth, at most 0.8.
    float Progress() const;
    float configLoadingProgress() const noexcept { return configLoadingProgress_; }
    float deckLoadingProgress() const noexcept { return deckLoadingProgress_; }

    // The tree, made on entry; null before.
    LoadConfigsCommand* loadConfigsCommand() const noexcept { return loadConfigs_.get(); }
    DeckDataLoadingManager* deckDataLoadingManager() const noexcept { return deckLoader_.get(); }
    LoadPackagesDataCommand* loadPackagesDataCommand() const noexcept { return packages_.get(); }
    Tavrix::CommandQueue& initCommands() noexcept { return initCommands_; }
    Tavrix::CommandQueue& lazyLoadCommands() noexcept { return lazyLoadCommands_; }
    // Whether the lazy queue still waits for "NETWORK_CONNECTED".
    bool listensForNetwork() const noexcept { return lazyListening_; }

  protected:
    void OnEnter() override;
    void OnExit() override;

  private:
    void InitAttribution();
    void BuildTree();
    void OnFirstConnectivityResult();
    void LazyStart(Tavrix::CommandQueue& queue);
    void OnNetworkConnected(Tavrix::Event& event);
    void StopListeningForNetwork();
    void OnInitCommandsComplete();
    void SetConfigProgress(float value);
    void SetDeckProgress(float value);
    void ReportProgress();

    Tavrix::GameComponents& gameComponents_;
    CharadixLocalData* localData_ = nullptr;
    GameData* gameData_ = nullptr;
    Tavrix::EventDispatcher* eventDispatcher_ = nullptr;
    Tavrix::PopupFactory* popupFactory_ = nullptr;
    Tavrix::PopupManager* popupManager_ = nullptr;
    CrashReportingInitializer* crashReportingInitializer_ = nullptr;
    EngagementManager* engagementManager_ = nullptr;

    float configLoadingProgress_ = 0;
    float deckLoadingProgress_ = 0;
    bool built_ = false;
    bool lazyListening_ = false;

    // The loader outlives the commands that listen to it.
    std::unique_ptr<DeckDataLoadingManager> deckLoader_;
    std::shared_ptr<LoadConfigsCommand> loadConfigs_;
    std::shared_ptr<Tavrix::ExecuteParallelCommandQueueCommand> deckDataCommand_;
    std::shared_ptr<LoadDeckDataCommand> firstDeckPass_;
    std::shared_ptr<LoadDeckDataCommand> secondDeckPass_;
    std::shared_ptr<LoadPackagesDataCommand> packages_;
    Tavrix::CommandQueue initCommands_;
    Tavrix::CommandQueue lazyLoadCommands_;
    // Expires with the state; the network monitor's callback checks it.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Charadix

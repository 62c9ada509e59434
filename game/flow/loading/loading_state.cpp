/*
 * Prepares the services loading relies on, builds the commands and drives them through a main and
 * a lazy queue. Entry only gets everything ready; the first connectivity answer fills both queues
 * and starts the main one, and the start of the deck step in turn sets off the lazy one. The two
 * steps report their shares separately, and each report sends out one combined figure. Entry also
 * fetches the pointers that the later callbacks use without a check, so nothing may be started
 * before it has got that far.
 */
#include "game/flow/loading/loading_state.h"

#include <algorithm>
#include <memory>

#include "engine/core/errors.h"
#include "engine/system/application.h"
#include "engine/telemetry/attribution.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/common/engagement_manager.h"
#include "game/content/deckloading/deck_data_loading_manager.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/attribution_events.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/remote/network_monitor.h"
#include "game/flow/loading/content_wiring.h"
#include "game/flow/loading/load_configs_command.h"
#include "game/flow/loading/loading_commands.h"
#include "game/flow/views/ui_init_loader.h"
#include "game/flow/views/view_manager.h"
#include "platform/analytics/analytics_handler.h"
#include "platform/analytics/service_initializers.h"

namespace Charadix {

using Engine::Application;

LoadingState::LoadingState(Tavrix::StateMachine* machine, std::string stateName,
                           Tavrix::GameComponents& gameComponents)
    : Tavrix::State(machine, std::move(stateName)), gameComponents_(gameComponents) {}

namespace {
// Runs while the delegating constructor's arguments are evaluated, so a null registry throws
// before a reference is made from it.
Tavrix::GameComponents& Required(Tavrix::GameComponents* gameComponents) {
    if (!gameComponents) throw Engine::ArgumentNullException("gameComponents");
    return *gameComponents;
}
}  // namespace

LoadingState::LoadingState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents)
    : LoadingState(machine, NAME, Required(gameComponents)) {}

LoadingState::~LoadingState() {
    // Goes first, so that a connection event cannot restart the lazy queue once it is being
    // emptied.
    StopListeningForNetwork();
    initCommands_.Clear();
    lazyLoadCommands_.Clear();
}

float LoadingState::Progress() const {
    // The clamp keeps the first fifth of the decks from pulling the sum below the configurations'
    // part. With all configurations ended, decks at 0.1 give 0.1 + 0 = 0.1, decks at 0.5 give 0.1
    // + 0.3 = 0.4, and all decks give 0.1 + 0.8 = 0.9.
    return preInitProgressTotal * configLoadingProgress_ +
           std::clamp(deckLoadingProgress_ - 0.2f, 0.0f, 0.8f);
}

void LoadingState::OnEnter() {
    Tavrix::State::OnEnter();
    if (built_) {
        Engine::Debug::LogWarning("Loading was entered again; it loads once per run.");
        return;
    }
    // Set before the work starts, so an entry that stops early below also counts: the tree then
    // stays unbuilt and a later entry does not build it.
    built_ = true;
    localData_ = &gameComponents_.Get<CharadixLocalData>();
    InitAttribution();

    // What the content's records and requests read from the process.
    ContentWiring::WireConfigRecords(localData_);
    engagementManager_ = &gameComponents_.Get<EngagementManager>();
    ContentWiring::EnsureAvailableLocales();
    ContentWiring::InstallHttpDecoders();

    gameComponents_.Get<SimpleViewManager>().LoadView(StateViewList::INIT_LOADER);
    if (auto* loader = gameComponents_.TryGet<UIInitLoader>()) loader->DisableFirstLaunch();

    gameData_ = &gameComponents_.Get<GameData>();
    ContentWiring::EnsureInitialDecks(*gameData_);
    eventDispatcher_ = &gameComponents_.Get<Tavrix::EventDispatcher>();
    popupFactory_ = &gameComponents_.Get<Tavrix::PopupFactory>();
    popupManager_ = &gameComponents_.Get<Tavrix::PopupManager>();
    crashReportingInitializer_ = &gameComponents_.Get<CrashReportingInitializer>();
    crashReportingInitializer_->Init();

    // Showing the view may already have moved the flow on.
    if (!IsActive()) return;
    Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_, LoadingEvent::LOADING_STARTED);
    gameComponents_.Get<AnalyticsHandler>().Init(*gameData_, *eventDispatcher_);
    BuildTree();
}

void LoadingState::InitAttribution() {
    Engine::Telemetry::IAttributionService& attribution = Engine::Telemetry::Attribution::Service();
    // Applied before the two events, so they are already tracked under the stored setting.
    attribution.SetEnabled(localData_->IsSellInfo());
    attribution.TrackEvent(AttributionEvents::APP_LAUNCH);
    attribution.TrackEvent(AttributionEvents::INITIAL_OPEN);
}

void LoadingState::BuildTree() {
    loadConfigs_ = std::make_shared<LoadConfigsCommand>(gameComponents_, nullptr);
    loadConfigs_->onProgress.Add(
        Engine::Delegate<void(float)>::Keyed(this, 1, [this](float p) { SetConfigProgress(p); }));
    deckDataCommand_ =
        std::make_shared<Tavrix::ExecuteParallelCommandQueueCommand>(DECK_COMMANDS_AT_ONCE, false);
    deckLoader_ = std::make_unique<DeckDataLoadingManager>(gameComponents_);
    // Raised by the shared loader for a completion of either pass, so DECKS_LOADED can go out more
    // than once and listeners must cope with a repeat.
    deckLoader_->onComplete.Add(Engine::Delegate<void()>::Keyed(this, 2, [this] {
        Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_, InitEvent::DECKS_LOADED);
    }));
    deckLoader_->onLoadingProgress.Add(
        Engine::Delegate<void(float)>::Keyed(this, 3, [this](float p) { SetDeckProgress(p); }));
    // The covers of the decks read from disk decode while the rest of the
    // configuration is still answering.
    loadConfigs_->onDecksKnown.Add(Engine::Delegate<void()>::Keyed(this, 17, [this] {
        if (loadConfigs_->deckList())
            deckLoader_->DecodeCoversAhead(*loadConfigs_->deckList(), gameData_->contentList);
    }));
    // A command hears the loader only from its own first Execute on, so the lazy pass is not ended
    // by a completion raised before it began.
    firstDeckPass_ = std::make_shared<LoadDeckDataCommand>(gameComponents_, nullptr, *deckLoader_);
    secondDeckPass_ = std::make_shared<LoadDeckDataCommand>(gameComponents_, nullptr, *deckLoader_);
    packages_ = std::make_shared<LoadPackagesDataCommand>(gameComponents_, nullptr);

    // Nothing starts before the first answer, connected or not.
    gameComponents_.Get<NetworkMonitor>().Init([this, alive = std::weak_ptr<int>(life_)] {
        if (!alive.expired()) OnFirstConnectivityResult();
    });
    // What the previous start left begins decoding while the network is
    // probed; the deck list the configuration gives decides what is read.
    loadConfigs_->storedDeckList = deckLoader_->DecodeStoredDecksAhead();
}

void LoadingState::OnFirstConnectivityResult() {
    // The answer can come after the state was left; the queues then stay empty and nothing is
    // started.
    if (!IsActive()) return;
    deckDataCommand_->PushCommand(firstDeckPass_);
    lazyLoadCommands_.PushCommand(secondDeckPass_);
    lazyLoadCommands_.PushCommand(packages_);
    // Tied to the start of the deck step rather than run here, because the lazy commands need the
    // configuration that the step before it loads.
    deckDataCommand_->onExecutionStart.Add(
        Engine::Delegate<void()>::Keyed(this, 4, [this] { LazyStart(lazyLoadCommands_); }));
    initCommands_.PushCommand(loadConfigs_);
    initCommands_.PushCommand(deckDataCommand_);
    initCommands_.onComplete.Add(
        Engine::Delegate<void()>::Keyed(this, 5, [this] { OnInitCommandsComplete(); }));
    // Both are set before the queue starts. Should the queue complete inside StartProcessing, the
    // transition may already run OnExit, and setting them afterwards would leave them on in the
    // next state.
    Application::SetRunInBackground(true);
    Application::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    initCommands_.StartProcessing();
}

void LoadingState::LazyStart(Tavrix::CommandQueue& queue) {
    // A failed command halts the queue but leaves the network listener registered, so the next
    // NETWORK_CONNECTED starts it again. The lambda holds the queue by reference, which therefore
    // must live as long as its own callback list.
    queue.onCommandFail.Add(Tavrix::BaseCommand::Callback::Keyed(
        this, 6, [&queue](Tavrix::BaseCommand&) { queue.StopProcessing(); }));
    queue.onComplete.Clear();
    queue.onComplete.Add(
        Engine::Delegate<void()>::Keyed(this, 7, [this] { StopListeningForNetwork(); }));
    // Registers once even if the deck step starts again. It also comes before the status check
    // below: when offline nothing is started here, and the listener is what gets the queue going
    // later.
    if (!lazyListening_) {
        lazyListening_ = true;
        eventDispatcher_->Register(NetworkEvent::NETWORK_CONNECTED,
                                   Tavrix::EventListener(this, &LoadingState::OnNetworkConnected),
                                   0);
    }
    if (NetworkMonitor::status() == ConnectionStatus::Connected) queue.StartProcessing();
}

void LoadingState::OnNetworkConnected(Tavrix::Event&) {
    // A queue already running goes on as it is.
    lazyLoadCommands_.StartProcessing();
}

void LoadingState::StopListeningForNetwork() {
    // Reached both from the lazy queue's completion and from the destructor; the flag turns the
    // second call into a no-op. The listener built here must name the same object and method as
    // the registered one to match it.
    if (!lazyListening_) return;
    lazyListening_ = false;
    if (eventDispatcher_)
        eventDispatcher_->Unregister(
            NetworkEvent::NETWORK_CONNECTED,
            Tavrix::EventListener(this, &LoadingState::OnNetworkConnected));
}

void LoadingState::OnInitCommandsComplete() {
    // Dispatched before the transition, since performing it leaves this state and listeners should
    // hear of the end while loading is still current.
    eventDispatcher_->Dispatch(
        std::make_shared<LoadingEvent>(LoadingEvent::LOADING_COMPLETE, Progress()));
    if (onLoadingComplete) onLoadingComplete->Perform();
}

void LoadingState::SetConfigProgress(float value) {
    configLoadingProgress_ = value;
    ReportProgress();
}

void LoadingState::SetDeckProgress(float value) {
    deckLoadingProgress_ = value;
    ReportProgress();
}

void LoadingState::ReportProgress() {
    // Recomputes the total from both stored shares, so the steps may report in any order. The deck
    // loader's listener is not removed on exit, so a lazy pass can still send progress after the
    // state was left.
    eventDispatcher_->Dispatch(
        std::make_shared<LoadingEvent>(LoadingEvent::LOADING_PROGRESS, Progress()));
}

void LoadingState::OnExit() {
    // The stored flag limits this to one report, not one per exit. The dispatcher is checked
    // because showing the view in OnEnter may move the flow on, and so bring an exit, before that
    // pointer is fetched.
    if (localData_ && !localData_->GetSellInfoReported()) {
        if (eventDispatcher_)
            eventDispatcher_->Dispatch(std::make_shared<UIEvent>(
                UIEvent::SELL_INFO_STATUS_CHANGED, localData_->IsSellInfo() ? "True" : "False"));
        localData_->SetSellInfoReported(true);
    }
    Tavrix::State::OnExit();
    // Undone on every exit, including one that comes before the first connectivity answer, when
    // neither setting was changed here.
    Application::SetRunInBackground(false);
    Application::SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
}

}  // namespace Charadix

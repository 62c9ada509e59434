/*
 * Queues the start-up downloads and turns their results into loaded flags, progress and, where the
 * player has to decide, popups. Execute starts a run and pushes a command for what is not loaded
 * yet; Push ties the handlers to this object's life and to the run's number. Optional
 * configurations merely count progress when they fail, while a failed minimum version or deck list
 * stops the queue and offers a retry through Execute. An outdated app or a newer privacy policy
 * also stops the queue, and accepting the policy can start it again. Success is notified when the
 * queue completes.
 */
#include "game/flow/loading/load_configs_command.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/log.h"
#include "engine/system/application.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/common/popup_list.h"
#include "game/common/yes_no_popup.h"
#include "game/content/config/bundle_config.h"
#include "game/content/config/event_config.h"
#include "game/content/deckloading/version_list_commands.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/downloads/data_validator.h"
#include "game/content/downloads/download_deck_list_command.h"
#include "game/content/downloads/download_min_version_command.h"
#include "game/content/downloads/download_time_command.h"
#include "game/content/downloads/index_download_commands.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/remote/game_statics.h"
#include "game/flow/loading/app_version_check.h"
#include "game/flow/loading/content_wiring.h"
#include "game/ui/popups/link_settings.h"
#include "game/ui/popups/look_popup.h"
#include "game/ui/popups/popup_texts.h"

namespace Charadix {

using Tavrix::BaseCommand;

LoadConfigsCommand::LoadConfigsCommand(Tavrix::GameComponents& gameComponents,
                                       std::shared_ptr<ProfilingData> profilingData)
    : gameComponents_(gameComponents),
      profilingData_(std::move(profilingData)),
      gameData_(&gameComponents.Get<GameData>()),
      eventDispatcher_(&gameComponents.Get<Tavrix::EventDispatcher>()),
      localData_(&gameComponents.Get<CharadixLocalData>()) {
    initCommands.onComplete.Add(
        Engine::Delegate<void()>::Keyed(this, 1, [this] {
            // The date batch ends before success is announced, so listeners to the success run
            // outside it.
            dateBatch_.reset();
            NotifySuccess();
        }));
}

LoadConfigsCommand::~LoadConfigsCommand() {
    initCommands.Clear();
    // The registry was given a bare pointer to the list, so it is removed before the member that
    // holds the list goes.
    if (deckList_) gameComponents_.Unregister(deckList_.get());
}

Tavrix::Popup* LoadConfigsCommand::PendingPopup(const std::string& name) const {
    // Entries stay in the map after their popup closes. A closed or vanished popup reads as none,
    // which lets the same key be shown again.
    auto it = popups_.find(name);
    if (it == popups_.end()) return nullptr;
    Tavrix::Popup* popup = it->second.get();
    return popup && popup->popupState() != Tavrix::PopupState::Closed ? popup : nullptr;
}

void LoadConfigsCommand::Execute() {
    preInitLoadingRequests = 4;
    // Downloads still running from an earlier run report only to their own
    // handlers from now on.
    initCommands.Clear();
    // An earlier run's dates go first: this run's are its own batch.
    dateBatch_.reset();
    dateBatch_.emplace();
    decksKnownRaised_ = false;
    // Raised before the first Push, because the handlers capture this number; handlers of earlier
    // runs then no longer match it.
    ++run_;
    GameData* data = gameData_;
    Tavrix::EventDispatcher* dispatcher = eventDispatcher_;
    // Pushed without handlers: its end neither counts as progress nor stops the run here.
    Push(std::make_shared<DownloadTimeCommand>(dispatcher, RETRY_COUNT, RETRY_DELAY), nullptr,
         nullptr);
    if (!minVersionLoaded)
        Push(std::make_shared<DownloadMinVersionCommand>(dispatcher, RETRY_COUNT, RETRY_DELAY),
             &LoadConfigsCommand::OnMinVersion, &LoadConfigsCommand::OnEssentialFailed);
    // A set flag keeps its command out of the queue, so a retry does not fetch a list that has
    // already been registered.
    if (!deckListLoaded) {
        auto deckList = std::make_shared<DownloadDeckListCommand>(dispatcher, RETRY_COUNT, RETRY_DELAY);
        // The list read ahead is handed over once; exchange leaves nullopt behind, so a retry does
        // not pass it again.
        deckList->UseStoredListReadAhead(std::exchange(storedDeckList, std::nullopt));
        Push(std::move(deckList), &LoadConfigsCommand::OnDeckList,
             &LoadConfigsCommand::OnEssentialFailed);
    }
    // From here on a failure also goes to OnProgressOnly: the bar moves on and nothing stops, so
    // loading can finish without these configurations.
    if (!categoryConfigLoaded)
        Push(std::make_shared<DownloadCategoryDataCommand>(data, dispatcher),
             &LoadConfigsCommand::OnProgressOnly, &LoadConfigsCommand::OnProgressOnly);
    if (!contentConfigLoaded)
        Push(std::make_shared<LoadVersionListFromDiskCommand>(CONTENT_VERSIONS_FILE),
             &LoadConfigsCommand::OnVersionsFile, &LoadConfigsCommand::OnProgressOnly);
    if (!bundlesConfigLoaded)
        Push(std::make_shared<DownloadBundlesConfigCommand>(GameStatics::BUNDLE_CONFIG_URL(), data,
                                                            dispatcher),
             &LoadConfigsCommand::OnBundles, &LoadConfigsCommand::OnProgressOnly);
    if (!contentItemsConfigLoaded)
        Push(std::make_shared<DownloadContentItemsConfigCommand>(
                 GameStatics::CONTENT_ITEMS_CONFIG_URL(), data, dispatcher),
             &LoadConfigsCommand::OnContentItems, &LoadConfigsCommand::OnProgressOnly);
    if (!eventConfigLoaded)
        Push(std::make_shared<DownloadEventsConfigCommand>(GameStatics::EVENT_CONFIG_URL(), data,
                                                           dispatcher),
             &LoadConfigsCommand::OnEvents, &LoadConfigsCommand::OnProgressOnly);
    if (!carouselConfigLoaded)
        Push(std::make_shared<DownloadCarouselConfigCommand>(GameStatics::CAROUSEL_CONFIG_URL(),
                                                             data, dispatcher),
             &LoadConfigsCommand::OnCarousel, &LoadConfigsCommand::OnProgressOnly);
    if (!welcomeEventConfigLoaded)
        Push(std::make_shared<DownloadWelcomeEventConfigCommand>(
                 GameStatics::WELCOME_EVENT_CONFIG_URL(), data, dispatcher),
             &LoadConfigsCommand::OnWelcomeEvents, &LoadConfigsCommand::OnProgressOnly);
    initCommands.StartProcessing();
}

void LoadConfigsCommand::Push(const std::shared_ptr<BaseCommand>& command,
                              void (LoadConfigsCommand::*onSuccess)(BaseCommand&, bool),
                              void (LoadConfigsCommand::*onFail)(BaseCommand&, bool)) {
    // A download may end after this command went (it keeps itself alive
    // while its request is out): the handlers then do nothing.
    const auto handler = [this, alive = std::weak_ptr<int>(life_),
                          run = run_](void (LoadConfigsCommand::*step)(BaseCommand&, bool)) {
        return BaseCommand::Callback([this, alive, run, step](BaseCommand& done) {
            // Life is tested first, since reading run_ needs a living object. Results of an
            // earlier run still arrive, with false for the second argument, so a handler can keep
            // useful data yet ignore a stale failure.
            if (!alive.expired()) (this->*step)(done, run == run_);
        });
    };
    // Handlers are attached before the command is queued, so even one that ends at once reports to
    // them.
    if (onSuccess) command->onSuccess.Add(handler(onSuccess));
    if (onFail) command->onFail.Add(handler(onFail));
    initCommands.PushCommand(command);
}

void LoadConfigsCommand::CountProgress() {
    commandsDone += 1;
    // With 4 expected requests, a count of 3 gives 0.75. More handlers than that can count, and a
    // retry does not reset the count, so 5 gives 1.25 and is clamped to 1.
    onProgress.Raise(std::clamp(commandsDone / preInitLoadingRequests, 0.0f, 1.0f));
}

void LoadConfigsCommand::OnProgressOnly(BaseCommand&, bool) {
    CountProgress();
}

void LoadConfigsCommand::OnMinVersion(BaseCommand& command, bool current) {
    // An earlier run's answer: the latest run asks again and decides.
    if (!current) return;
    // The cast relies on Execute pairing this handler with a DownloadMinVersionCommand; the other
    // handlers that cast depend on the same pairing.
    CheckVersions(static_cast<const DownloadMinVersionCommand&>(command));
}

void LoadConfigsCommand::OnEssentialFailed(BaseCommand&, bool current) {
    // A late failure from an earlier run must not stop the present one or bring up the popup
    // again.
    if (!current) return;
    initCommands.StopProcessing();
    // The popup may wait a long time, and the run ends here unless retried.
    dateBatch_.reset();
    ShowNoInternet();
}

void LoadConfigsCommand::OnDeckList(BaseCommand& command, bool) {
    // Answers of an earlier run are accepted too, and the first usable list stays. Replacing it
    // later could release a list that the registry still points to.
    if (!deckListLoaded) {
        deckList_ = static_cast<DownloadDeckListCommand&>(command).DeckConfigList();
        if (deckList_) gameComponents_.Register(deckList_.get());
        // A null list leaves the flag unset, so a retry asks for it again, though progress counts
        // in both cases.
        deckListLoaded = deckList_ != nullptr;
    }
    RaiseDecksKnownOnce();
    CountProgress();
}

void LoadConfigsCommand::RaiseDecksKnownOnce() {
    // Called from both handlers because either file may come first. If the deck list arrives
    // first, the missing content versions hold the event back, and OnVersionsFile raises it later.
    if (decksKnownRaised_ || !deckListLoaded || !contentConfigLoaded) return;
    // Set before raising, so a listener that leads back here cannot raise the event twice.
    decksKnownRaised_ = true;
    onDecksKnown.Raise();
}

void LoadConfigsCommand::OnVersionsFile(BaseCommand& command, bool) {
    // A command may succeed without a list. The flag then stays unset and the game data keeps its
    // present content list.
    if (const auto& list = static_cast<LoadVersionListFromDiskCommand&>(command).contentList()) {
        gameData_->contentList = *list;
        // Init runs on the game data's own list, after the assignment, since that is the one later
        // code reads.
        gameData_->contentList.Init();
        contentConfigLoaded = true;
    }
    RaiseDecksKnownOnce();
    CountProgress();
}

void LoadConfigsCommand::OnBundles(BaseCommand&, bool) {
    // The flag below is set even when no configuration is there, so a retry in this object does
    // not ask for the bundles again.
    if (gameData_->bundleConfig) gameData_->bundleConfig->Init(gameData_, eventDispatcher_);
    bundlesConfigLoaded = true;
    CountProgress();
}

void LoadConfigsCommand::OnContentItems(BaseCommand&, bool) {
    contentItemsConfigLoaded = true;
    CountProgress();
}

void LoadConfigsCommand::OnEvents(BaseCommand&, bool) {
    if (gameData_->eventConfig) {
        // The reader generated the entries this configuration shares, but
        // left the configuration itself unmarked: every later look-up (the
        // carousel's special-event cards) would log that nothing was
        // generated. The game's events are complete once loaded.
        gameData_->eventConfig->detailsGenerated = true;
        // This walk is itself a look-up through GetAllDetailsWithAlternates, so it comes after the
        // mark above.
        ContentWiring::GenerateGameplayModeSettings(*gameData_->eventConfig);
    }
    eventConfigLoaded = true;
    CountProgress();
}

void LoadConfigsCommand::OnCarousel(BaseCommand&, bool) {
    carouselConfigLoaded = true;
    CountProgress();
}

void LoadConfigsCommand::OnWelcomeEvents(BaseCommand&, bool) {
    welcomeEventConfigLoaded = true;
    CountProgress();
}

void LoadConfigsCommand::CheckVersions(const DownloadMinVersionCommand& versions) {
    // Without a minimum version the update check is skipped. An outdated app returns early, so the
    // privacy popup is not put on top and the content version is not set.
    if (versions.minVersion() &&
        AppVersionCheck::IsOlder(DataValidator::GetAppVersion(), *versions.minVersion())) {
        initCommands.StopProcessing();
        ShowForceUpdate();
        return;
    }
    // A stored 0 on a first launch is saved without asking. Otherwise the numbers decide: stored 2
    // against the server's 3 stops the queue and asks, while 3 against 3 goes on.
    const int stored = localData_->GetGDPRVersion();
    if (stored == 0 && localData_->IsFirstLaunch()) {
        // A first launch has just been shown the policy as it stands.
        localData_->SaveGDPRVersion(versions.gdprVersion());
    } else if (stored < versions.gdprVersion()) {
        initCommands.StopProcessing();
        ShowPrivacyPolicy(versions.gdprVersion());
    }
    // Also set while the privacy popup waits, since the answer does not come back through this
    // method.
    gameData_->setContentVersion(versions.contentVersion());
}

Tavrix::Popup* LoadConfigsCommand::ShowPopup(const char* name, const std::string& key,
                                             const std::function<void(Tavrix::Popup&)>& prepare) {
    // Null means either that a popup under this key is still open or that showing it failed.
    // Callers therefore attach an answer only to a newly created popup, and an open one does not
    // get a second.
    if (PendingPopup(key)) return nullptr;
    Tavrix::Popup* popup = nullptr;
    try {
        auto& manager = gameComponents_.Get<Tavrix::PopupManager>();
        popup = gameComponents_.Get<Tavrix::PopupFactory>().Create(name);
        // Runs before Show, so changes such as another text key are in place when the popup
        // appears.
        if (prepare) prepare(*popup);
        popups_[key] = popup;
        // Another popup on screen only makes this one wait its turn.
        popup->Show(&manager, nullptr);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Loading could not show \"") + name +
                                "\": " + e.what());
        return nullptr;
    }
    return popup;
}

// Yes/no answers reach the command only while it lives.
template <class F>
static Engine::Delegate<void(bool)> Answer(const void* key, std::uintptr_t id,
                                           std::weak_ptr<int> alive, F f) {
    // The weak pointer is captured by value and tested at the moment of the answer, because f
    // usually holds the command's bare this pointer.
    return Engine::Delegate<void(bool)>::Keyed(key, id, [alive, f](bool yes) {
        if (!alive.expired()) f(yes);
    });
}

static IYesNoPopup* AsYesNo(Tavrix::Popup* popup, const char* name) {
    if (!popup) return nullptr;
    // A popup of another kind is logged and gives null, so it stays on screen without an answer
    // attached here.
    auto* yesNo = dynamic_cast<IYesNoPopup*>(popup);
    if (!yesNo) Engine::Debug::LogError(std::string("\"") + name + "\" is no yes/no popup.");
    return yesNo;
}

void LoadConfigsCommand::ShowNoInternet() {
    Tavrix::Popup* popup = ShowPopup(PopupList::NoInternetPopup, PopupList::NoInternetPopup, {});
    if (IYesNoPopup* yesNo = AsYesNo(popup, PopupList::NoInternetPopup))
        yesNo->onChosen().Add(Answer(this, 10, life_, [this](bool retry) {
            if (!retry) {
                Engine::Application::Quit();
                return;
            }
            initCommands.Clear();
            // Starts a new run with a new number and a new date batch; the loaded flags limit what
            // is fetched again.
            Execute();
        }));
}

void LoadConfigsCommand::ShowForceUpdate() {
    // The template's button opens the store page; loading ends here.
    ShowPopup(PopupList::ForceUpdatePopup, PopupList::ForceUpdatePopup, {});
}

void LoadConfigsCommand::ShowPrivacyPolicy(int serverVersion) {
    Tavrix::Popup* popup = ShowPopup(PopupList::GDPRUpdatePopup, PopupList::GDPRUpdatePopup, {});
    if (IYesNoPopup* yesNo = AsYesNo(popup, PopupList::GDPRUpdatePopup))
        yesNo->onChosen().Add(Answer(this, 11, life_, [this, serverVersion](bool accepted) {
            // Declining saves nothing, so the stored version stays behind the server's. The queue
            // remains stopped while the second popup asks again.
            if (!accepted) {
                Engine::Application::OpenURL(LinkSettings::Current().termsPageUrl);
                ShowPrivacyPolicyDeclined(serverVersion);
                return;
            }
            // Saved before the queue restarts, and only on acceptance, with the version this popup
            // was opened for.
            localData_->SaveGDPRVersion(serverVersion);
            // Another stop still waits for its own popup's answer.
            if (!PendingPopup(PopupList::NoInternetPopup) &&
                !PendingPopup(PopupList::ForceUpdatePopup))
                initCommands.StartProcessing();
        }));
}

void LoadConfigsCommand::ShowPrivacyPolicyDeclined(int serverVersion) {
    // Uses the same template as the policy popup but a key of its own. Otherwise the popup just
    // answered, if not yet closed, would count as pending and block this one.
    Tavrix::Popup* popup =
        ShowPopup(PopupList::GDPRUpdatePopup, PopupTexts::GDPRDeclined, [](Tavrix::Popup& p) {
            // A popup that is no LookPopup keeps the template's own text.
            if (auto* look = dynamic_cast<LookPopup*>(&p)) look->textKey = PopupTexts::GDPRDeclined;
        });
    if (IYesNoPopup* yesNo = AsYesNo(popup, PopupList::GDPRUpdatePopup))
        yesNo->onChosen().Add(Answer(this, 12, life_, [this, serverVersion](bool back) {
            // Going back asks for the same server version again, so the two popups alternate until
            // the player accepts or quits.
            if (back)
                ShowPrivacyPolicy(serverVersion);
            else
                Engine::Application::Quit();
        }));
}

}  // namespace Charadix

#pragma once
// The first step of loading: the configuration files, seven downloads at a
// time. Server time, the version document (the lowest app version allowed,
// the privacy-policy version, the content version), the deck list, the
// category order, the local content-versions file and the five index files
// (bundles, content items, special events, weekly specials, welcome offers).
// What loaded once is not fetched again when the step runs again; the time,
// version and category downloads always run.
//
// Progress is the share of configurations ended (any four fill it). The
// step succeeds when every download has ended. It stops for a popup:
// - a too old app: "ForceUpdatePopup", whose button opens the store page;
//   loading does not go on;
// - a newer privacy policy: "GDPRUpdatePopup": yes stores the version and
//   resumes; no opens the terms page and asks again whether to go back to
//   the policy or quit;
// - the version document or the deck list that could not be had:
//   "NoInternetPopup": yes runs the step again, no quits.
// A popup due while another one is up waits its turn in the popup manager;
// the same popup is never asked twice at once.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/delegate.h"
#include "engine/scene/object.h"
#include "framework/presentation/popups/popup.h"
#include "framework/services/commands/parallel_command_queue.h"
#include "game/content/deckloading/deck_data_loading_manager.h"
#include "game/content/remote/cache_data_remote_command.h"

namespace Tavrix {
class EventDispatcher;
class GameComponents;
}  // namespace Tavrix

namespace Charadix {

class CharadixLocalData;
class DeckConfigList;
class DownloadMinVersionCommand;
class GameData;

class LoadConfigsCommand : public Tavrix::BaseCommand {
  public:
    using ProfilingData = DeckDataLoadingManager::ProfilingData;

    static constexpr int PARALLEL_COMMAND_COUNT = 7;
    static constexpr int RETRY_COUNT = 3;
    static constexpr int RETRY_DELAY = 1;
    static constexpr const char* CONTENT_VERSIONS_FILE = "versions";

    // Takes the game data, the dispatcher and the local data from the
    // registry; the popup manager and factory when a popup is due.
    LoadConfigsCommand(Tavrix::GameComponents& gameComponents,
                       std::shared_ptr<ProfilingData> profilingData);
    ~LoadConfigsCommand() override;

    // The configurations' share, 0 to 1.
    Engine::CallbackList<float> onProgress;
    // Once a run, as soon as both the deck list and the stored content
    // versions are in (the rest of the configuration may still be out).
    Engine::CallbackList<> onDecksKnown;

    bool IsValid() override { return true; }
    void Execute() override;
    std::string ToString() const override { return "LoadConfigsCommand"; }

    // The stored deck list the deck loading read ahead, for the next run's
    // deck list command to take should its cache still hold that text.
    std::optional<DownloadDeckListCommand::StoredList> storedDeckList;

    bool deckListLoaded = false;
    bool categoryConfigLoaded = false;  // never set: the category order always runs
    bool contentConfigLoaded = false;
    bool bundlesConfigLoaded = false;
    bool contentItemsConfigLoaded = false;
    bool eventConfigLoaded = false;
    bool carouselConfigLoaded = false;
    bool welcomeEventConfigLoaded = false;
    bool minVersionLoaded = false;  // never set: the version check always runs
    // The progress denominator: 5 until the first run, 4 from then on.
    float preInitLoadingRequests = 5;
    // Configurations ended over every run.
    float commandsDone = 0;

    Tavrix::ParallelCommandQueue initCommands{PARALLEL_COMMAND_COUNT};

    // The deck list registered in the registry; null before it loaded.
    const std::shared_ptr<DeckConfigList>& deckList() const noexcept { return deckList_; }
    // The loading popup of that name on screen or waiting; null when none is.
    Tavrix::Popup* PendingPopup(const std::string& name) const;

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}

  private:
    // The cached documents' dates of a run, saved once as it ends (or stops).
    std::optional<CacheDataRemoteCommand::DateBatch> dateBatch_;
    // Pushes the command with its handlers. `current` tells a handler its
    // command belongs to the latest run: those of an earlier run only keep
    // what they loaded.
    void Push(const std::shared_ptr<Tavrix::BaseCommand>& command,
              void (LoadConfigsCommand::*onSuccess)(Tavrix::BaseCommand&, bool current),
              void (LoadConfigsCommand::*onFail)(Tavrix::BaseCommand&, bool current));
    void CountProgress();
    void RaiseDecksKnownOnce();
    bool decksKnownRaised_ = false;

    void OnMinVersion(Tavrix::BaseCommand& command, bool current);
    void OnEssentialFailed(Tavrix::BaseCommand& command, bool current);
    void OnDeckList(Tavrix::BaseCommand& command, bool current);
    void OnVersionsFile(Tavrix::BaseCommand& command, bool current);
    void OnBundles(Tavrix::BaseCommand& command, bool current);
    void OnContentItems(Tavrix::BaseCommand& command, bool current);
    void OnEvents(Tavrix::BaseCommand& command, bool current);
    void OnCarousel(Tavrix::BaseCommand& command, bool current);
    void OnWelcomeEvents(Tavrix::BaseCommand& command, bool current);
    void OnProgressOnly(Tavrix::BaseCommand& command, bool current);

    void CheckVersions(const DownloadMinVersionCommand& versions);
    // Makes the popup of that name, lets `prepare` set it up and shows it
    // (queued behind any other); null when the one kept under `key` is
    // still up, or it cannot be made (logged).
    Tavrix::Popup* ShowPopup(const char* name, const std::string& key,
                             const std::function<void(Tavrix::Popup&)>& prepare);
    void ShowNoInternet();
    void ShowForceUpdate();
    void ShowPrivacyPolicy(int serverVersion);
    void ShowPrivacyPolicyDeclined(int serverVersion);

    Tavrix::GameComponents& gameComponents_;
    std::shared_ptr<ProfilingData> profilingData_;
    GameData* gameData_;
    Tavrix::EventDispatcher* eventDispatcher_;
    CharadixLocalData* localData_;
    std::shared_ptr<DeckConfigList> deckList_;
    std::map<std::string, Engine::Ref<Tavrix::Popup>> popups_;
    // Counts Execute calls: handlers of an older run stop nothing.
    std::uint64_t run_ = 0;
    // Expires with the command; late reports of its downloads check it.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Charadix

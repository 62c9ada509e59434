#include "app/road/content_road.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>

#include "engine/net/http/web_requests.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/services/commands/parallel_command_queue.h"
#include "framework/services/registry/game_components.h"
#include "game/content/deckloading/deck_data_loading_manager.h"
#include "game/content/deckloading/version_list_commands.h"
#include "game/content/decks/game_data.h"
#include "game/content/downloads/configuration_downloads.h"
#include "game/content/downloads/download_deck_list_command.h"
#include "game/content/remote/cache_data_remote_command.h"
#include "game/content/remote/network_monitor.h"
#include "game/content/settings/content_settings.h"

namespace Charadix {

using Result = Tavrix::BaseCommand::Result;

std::size_t ContentRoad::Outcome::Succeeded() const {
    std::size_t n = 0;
    for (const auto& [name, result] : commands) n += result == Result::Success;
    return n;
}
std::size_t ContentRoad::Outcome::Failed() const {
    return commands.size() - Succeeded();
}

ContentRoad::ContentRoad(GameData& gameData, Tavrix::EventDispatcher* dispatcher,
                         std::shared_ptr<Engine::IHttpClient> client,
                         Tavrix::GameComponents* components)
    : gameData_(gameData),
      dispatcher_(dispatcher),
      client_(std::move(client)),
      components_(components) {
    Engine::SceneObject* host = Engine::SceneObject::Create("Content Road");
    host->AddComponent<Tavrix::ActionManager>();
    monitor_ = host->AddComponent<NetworkMonitor>();
    host_ = host;
}

ContentRoad::~ContentRoad() {
    Engine::Object::DestroyImmediate(host_.get());
}

ContentRoad::Outcome ContentRoad::Run(const Frame& frame, double limitSeconds,
                                      const Progress& progress) {
    Outcome outcome;
    const ContentSettings& settings = ContentSettings::Current();
    auto counting = std::make_shared<Road::CountingHttpClient>(
        client_, std::set<std::string>{settings.EffectiveProbeUrl(), settings.EffectiveTimeServer()});
    Engine::WebRequests::SetClient(counting);
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(limitSeconds));
    // A quit (the answer to a popup) ends the road where it stands.
    const auto runUntil = [&](const std::function<bool()>& done) {
        while (!done() && !Engine::Application::QuitRequested() &&
               std::chrono::steady_clock::now() < until) {
            frame();
            ++outcome.frames;
        }
        return done();
    };

    // The downloads read the monitor's answer, so the first probe comes
    // first, also for a road that runs again (a retry) with a new monitor.
    // One bar for the whole road: the configuration takes its first part,
    // the decks the rest.
    constexpr float kConfigurationShare = 0.25f;
    if (progress) progress(0, "checking for new decks");
    // Made first so that the covers of the decks the previous start left
    // begin decoding at once, from the stored deck list and versions, while
    // the network is probed and the documents are checked; the list the
    // configuration gives then decides which of them are read. The probe
    // goes out first: it waits on the network, the decodes do not.
    std::optional<DeckDataLoadingManager> deckLoader;
    if (components_) {
        components_->Register(&gameData_);
        deckLoader.emplace(*components_);
    }
    probed_ = false;
    monitor_->Init([this] { probed_ = true; });
    // Once the first frame has sent the probe. The list it read goes to the
    // deck list's command, which then need not parse the same text again.
    bool storedBegun = !deckLoader;
    std::optional<DownloadDeckListCommand::StoredList> storedList;
    runUntil([&] {
        if (!storedBegun && outcome.frames > 0) {
            storedBegun = true;
            storedList = deckLoader->DecodeStoredDecksAhead();
        }
        return probed_;
    });
    if (!storedBegun) storedList = deckLoader->DecodeStoredDecksAhead();

    // The local content versions decide which decks are read from disk.
    std::shared_ptr<LoadVersionListFromDiskCommand> versions;
    if (components_)
        versions = std::make_shared<LoadVersionListFromDiskCommand>(
            DeckDataLoadingManager::CONTENT_LIST_FILENAME);
    auto queue =
        ConfigurationDownloads::MakeQueue(&gameData_, dispatcher_, versions, std::move(storedList));
    const std::size_t total = queue->commandCount();
    // Covers of decks the stored list did not name (or named at another
    // version) begin decoding once the deck list and the versions are
    // known, while the other documents' checks are still out.
    bool coversBegun = false;
    const auto beginCovers = [&] {
        if (coversBegun || !deckLoader || !outcome.deckList || !versions ||
            versions->result != Result::Success || !versions->contentList())
            return;
        coversBegun = true;
        ContentVersionList stored = *versions->contentList();
        stored.Init();
        deckLoader->DecodeCoversAhead(*outcome.deckList, stored);
    };
    bool complete = false;
    const auto ended = [&](Tavrix::BaseCommand& command) {
        outcome.commands[command.ToString()] = command.result;
        if (auto* list = dynamic_cast<DownloadDeckListCommand*>(&command);
            list && command.result == Result::Success)
            outcome.deckList = list->DeckConfigList();
        beginCovers();
        if (progress)
            progress(kConfigurationShare * static_cast<float>(outcome.commands.size()) /
                         static_cast<float>(total),
                     "checking for new decks");
    };
    queue->onCommandSuccess.Add(ended);
    queue->onCommandFail.Add(ended);
    // Kept to read what it did once the queue is done with it.
    std::shared_ptr<DownloadDeckListCommand> listCommand;
    queue->onCommandSuccess.Add([&listCommand](Tavrix::BaseCommand& command) {
        if (auto* list = dynamic_cast<DownloadDeckListCommand*>(&command))
            listCommand =
                std::static_pointer_cast<DownloadDeckListCommand>(list->shared_from_this());
    });
    queue->onComplete.Add([&complete] { complete = true; });
    // The documents' dates are saved once, after the deck step: its sync
    // makes their cached copies durable with the decks (one sync for both),
    // and nothing saves the preferences in between.
    CacheDataRemoteCommand::DateBatch dates;
    queue->StartProcessing();

    outcome.finished = runUntil([&complete] { return complete; });
    if (!complete) queue->Clear();
    queue.reset();
    outcome.storedDeckList = listCommand && listCommand->usedStoredList();
    if (versions && versions->result == Result::Success && versions->contentList()) {
        gameData_.contentList = *versions->contentList();
        gameData_.contentList.Init();
    }

    if (components_ && outcome.deckList) {
        components_->Register(outcome.deckList.get());
        {
            DeckDataLoadingManager& decks = *deckLoader;
            bool decksDone = false;
            decks.onComplete.Add(
                Engine::Delegate<void()>::Keyed(this, 1, [&decksDone] { decksDone = true; }));
            // Downloads the decks when the run asked the server for any,
            // else reads them from disk.
            const std::size_t getsBefore = counting->counts().gets;
            if (progress)
                decks.onLoadingProgress.Add(Engine::Delegate<void(float)>::Keyed(
                    this, 2, [&progress, &decks, &counting, getsBefore](float done) {
                        const int total = decks.decksToLoadCount();
                        const int loaded = std::min(decks.decksLoadedCount() + 1, total);
                        const char* verb =
                            counting->counts().gets > getsBefore ? "downloading " : "loading ";
                        progress(kConfigurationShare + (1 - kConfigurationShare) * done,
                                 total > 0 && done < 1 ? verb + std::to_string(loaded) + " of " +
                                                             std::to_string(total) + " decks"
                                                       : "decks ready");
                    }));
            decks.LoadDeckData();
            // Downloads still out near the limit are given up, and their
            // decks play from the folders they had: the reads that follow
            // take the rest of the time.
            const auto settle = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(std::min(15.0, limitSeconds / 4)));
            const auto giveUpAt = until - settle;
            runUntil([&] { return decksDone || std::chrono::steady_clock::now() >= giveUpAt; });
            if (!decksDone && !Engine::Application::QuitRequested() &&
                std::chrono::steady_clock::now() < until) {
                outcome.downloadsGivenUp = true;
                decks.GiveUpDownloads();
            }
            outcome.decksLoaded = runUntil([&decksDone] { return decksDone; });
            outcome.deckProblems = decks.problems();
        }
        components_->Unregister(outcome.deckList.get());
    }
    deckLoader.reset();
    dates.Close();
    if (components_) components_->Unregister(&gameData_);
    const DeckCount count = CountDecks(gameData_, outcome.deckList.get());
    outcome.listedDecks = count.listed;
    outcome.playableDecks = count.playable;
    if (progress) progress(1, "content ready");
    outcome.requests = counting->counts();
    Engine::WebRequests::SetClient(client_);
    return outcome;
}

namespace {

// The configuration downloads run in waves as wide as their queue; all but
// the local versions step ask the server.
int ConfigurationWaves() {
    const int asking = ConfigurationDownloads::MakeQueue(nullptr, nullptr)->commandCount();
    return (asking + ConfigurationDownloads::PARALLEL_COMMAND_COUNT - 1) /
           ConfigurationDownloads::PARALLEL_COMMAND_COUNT;
}

}  // namespace

double ContentRoad::SilentServerSeconds(const Engine::HttpSettings& settings) {
    // Connected at once, then the stall time-out of each request; the
    // start delays of the configuration commands stagger them by well under
    // a second a wave.
    const int waves = ConfigurationWaves();
    const double stall = std::max(1, (settings.stallTimeoutMilliseconds + 999) / 1000);
    return (1 + waves) * stall + waves * 1.0;
}

double ContentRoad::LimitSeconds(const Engine::HttpSettings& settings) {
    // A host that takes every connection at the last moment and then says
    // nothing costs the connect and the stall time-out each time: twice
    // that, so that a slow line too has time before downloads are given up.
    const int waves = ConfigurationWaves();
    const double worst = (1 + waves) * settings.WorstSilentMilliseconds() / 1000.0 + waves;
    return std::max(120.0, 2 * worst);
}

}  // namespace Charadix

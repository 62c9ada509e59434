#include "game/content/deckloading/deck_data_loading_manager.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/system/application.h"
#include "engine/system/durability.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/popups/popup.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/common/popup_list.h"
#include "game/common/yes_no_popup.h"
#include "game/content/deckassets/load_custom_deck_data_command.h"
#include "game/content/deckfiles/deck_paths.h"
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"
#include "game/content/deckloading/data_folder_usage.h"
#include "game/content/deckloading/deck_validator.h"
#include "game/content/deckloading/download_deck_data_command.h"
#include "game/content/deckloading/version_list_commands.h"
#include "game/content/downloads/download_deck_list_command.h"
#include "game/content/decks/custom_deck_data.h"
#include "game/content/decks/deck_data.h"
#include "game/content/decks/game_data.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/remote/game_statics.h"
#include "game/content/remote/network_monitor.h"
#include "game/content/settings/content_settings.h"

namespace Charadix {

namespace fs = std::filesystem;

namespace {

using Callback = Tavrix::BaseCommand::Callback;

}  // namespace

DeckDataLoadingManager::DeckDataLoadingManager(Tavrix::GameComponents& gameComponents)
    : _gameComponents(gameComponents),
      ownGameData_(std::make_unique<GameData>()),
      gameData(ownGameData_.get()) {
    remoteLoadingQueue.parallelCommandCount = 4;
    diskLoadingQueue.onCommandFail.Add(
        Callback::Keyed(this, 1, [this](Tavrix::BaseCommand& c) { OnDiskLoadingFailed(c); }));
    diskLoadingQueue.onCommandSuccess.Add(
        Callback::Keyed(this, 2, [this](Tavrix::BaseCommand& c) { OnDiskLoadingSuccess(c); }));
    diskLoadingQueue.onComplete.Add(
        Engine::Delegate<void()>::Keyed(this, 3, [this] { CheckFinish(); }));
    remoteLoadingQueue.onCommandFail.Add(
        Callback::Keyed(this, 4, [this](Tavrix::BaseCommand& c) { OnDownloadingFailed(c); }));
    remoteLoadingQueue.onCommandSuccess.Add(
        Callback::Keyed(this, 5, [this](Tavrix::BaseCommand& c) { OnDownloadingSuccess(c); }));
    remoteLoadingQueue.onComplete.Add(
        Engine::Delegate<void()>::Keyed(this, 6, [this] { CheckFinish(); }));
    localData = &gameComponents.Get<CharadixLocalData>();
    DownloadDeckDataCommand::RemoveLeftoverStagingFolders();
    try {
        staleTemporaries_ = std::async(
            std::launch::async, [folder = Engine::Application::PersistentDataPath()] {
                DownloadDeckDataCommand::RemoveStaleTemporaries(folder);
            });
    } catch (const std::system_error&) {
        // No thread to be had: here, as before.
        DownloadDeckDataCommand::RemoveStaleTemporaries();
    }
    // A loading run measures the data folder afresh before its first download.
    DataFolderUsage::Forget();
}

DeckDataLoadingManager::~DeckDataLoadingManager() {
    remoteLoadingQueue.Clear();
    diskLoadingQueue.Clear();
    // A download that went on would hand its work to pools that are gone.
    for (const auto& command : downloads_)
        if (command->result == Tavrix::BaseCommand::Result::NotSet) command->Abort();
    StopUnpacking();
    if (staleTemporaries_.valid()) staleTemporaries_.wait();
}

Engine::WorkerPool& DeckDataLoadingManager::UnpackPool() {
    if (!unpackPool_)
        unpackPool_ = std::make_unique<Engine::WorkerPool>(
            std::min(remoteLoadingQueue.parallelCommandCount,
                     Engine::WorkerPool::UsableProcessorCount()));
    return *unpackPool_;
}

void DeckDataLoadingManager::StopUnpacking() {
    for (const auto& command : downloads_) {
        auto* download = static_cast<DownloadDeckDataCommand*>(command.get());
        if (download->unpacking() && command->result == Tavrix::BaseCommand::Result::NotSet)
            command->Abort();
    }
    // Joins the work still running (it removes its own folder), before the
    // cover pool it may be decoding on goes.
    unpackPool_.reset();
}

bool DeckDataLoadingManager::IsInternetConnected() {
    return NetworkMonitor::status() == ConnectionStatus::Connected;
}

void DeckDataLoadingManager::NotifyProgress() {
    onLoadingProgress.Raise(
        decksToLoad == 0 ? 0.f : static_cast<float>(decksLoaded) / static_cast<float>(decksToLoad));
}

void DeckDataLoadingManager::LoadDeckData() {
    DeckConfigList* deckList = _gameComponents.TryGet<DeckConfigList>();
    if (GameData* registered = _gameComponents.TryGet<GameData>()) gameData = registered;
    const int queuedBefore = decksToLoad;
    const std::vector<DeckConfigPtr> decks =
        deckList ? deckList->allDecks() : std::vector<DeckConfigPtr>{};
    for (const DeckConfigPtr& deck : decks) {
        if (std::find(decksLoadedThisSession.begin(), decksLoadedThisSession.end(), deck) !=
            decksLoadedThisSession.end())
            continue;
        if (!DeckValidator::IsDeckValidToInstall(*deck, gameData.get(), localData)) {
            gameData->RemoveDeck(deck->deckId);
            continue;
        }
        if (deck->isCustomDeck()) CreateCustomDeckData(deck);
        std::shared_ptr<DeckData> deckData = DeckDataOf(deck);
        if (auto custom = std::dynamic_pointer_cast<CustomDeckData>(deckData);
            deck->isCustomDeck() && custom) {
            diskLoadingQueue.PushCommand(
                std::make_shared<LoadCustomDeckDataFromDiskCommand>(deck, custom));
            decksToLoad += 1;
        }
        decksLoadedThisSession.push_back(deck);
        if (deck->downloadContentsUrl.empty() && deckData->isCustomDeck) continue;
        if (deck->contentVersion == gameData->contentList.GetVersion(deck->deckId) ||
            deck->downloadContentsUrl.empty()) {
            // Without an address there is nothing to download: whatever
            // folder the deck has is what it plays from.
            PushFolderRead(deck, deckData);
        } else {
            // The folder stays until a new one is unpacked to replace it.
            PushDownload(deck);
        }
        decksToLoad += 1;
    }
    if (diskLoadingQueue.commandCount() > 0) diskLoadingQueue.StartProcessing();
    if (remoteLoadingQueue.commandCount() > 0) remoteLoadingQueue.StartProcessing();
    loadStarted = true;
    // A run that queued nothing has nothing to wait for.
    if (decksToLoad == queuedBefore && decksToLoad == decksLoaded &&
        !diskLoadingQueue.isProcessing() && !remoteLoadingQueue.isProcessing()) {
        EndRun();
        return;
    }
    CheckFinish();
}

bool DeckDataLoadingManager::WantsEarlyWork(const DeckConfigPtr& deck,
                                            const ContentVersionList& versions) const {
    if (!deck || deck->isCustomDeck()) return false;
    if (Contains(decksDownloadedThisSession, deck->deckId)) return false;
    if (deck->contentVersion != versions.GetVersion(deck->deckId) &&
        !deck->downloadContentsUrl.empty())
        return false;
    const GameData* data = _gameComponents.TryGet<GameData>();
    if (!data) data = gameData.get();
    return DeckValidator::IsDeckValidToInstall(*deck, data, localData);
}

std::vector<std::string> DeckDataLoadingManager::BeginEarlyWork(
    const std::vector<std::pair<std::string, int>>& decks) {
    std::vector<std::string> begun;
    if (decks.empty()) return begun;
    const std::string dataFolder = Engine::Application::PersistentDataPath();
    const int maxSide = ContentSettings::Current().maxImageSide;
    DeckCoverPool::Batch batch(CoverPool());
    std::vector<std::string> folders;
    for (const auto& [deckId, storedVersion] : decks) {
        if (earlyCovers_.contains(deckId)) continue;
        const auto folder = DeckPaths::DeckFolderIn(dataFolder, deckId);
        if (!folder || !IsFolderThere(*folder)) continue;
        auto decode = LoadDeckDataFromDiskCommand::DecodeCoverIn(*folder, CoverPool(), maxSide);
        if (!decode) continue;
        earlyCovers_[deckId] = {storedVersion, nullptr, std::move(decode)};
        begun.push_back(deckId);
        folders.push_back(*folder);
    }
    // The gatherings are queued after every decode: a read can gather its
    // folder itself while it would wait for its cover, but a decode is the
    // long job, and the workers are best kept on those first.
    for (std::size_t i = 0; i < begun.size(); ++i)
        earlyCovers_[begun[i]].folder =
            LoadDeckDataFromDiskCommand::PrepareFolder(folders[i], CoverPool());
    return begun;
}

void DeckDataLoadingManager::DecodeCoversAhead(const DeckConfigList& decks,
                                               const ContentVersionList& versions) {
    if (GameStatics::lowMemoryMode) return;
    std::vector<std::pair<std::string, int>> wanted;
    for (const DeckConfigPtr& deck : decks.allDecks())
        if (deck && WantsEarlyWork(deck, versions))
            wanted.emplace_back(deck->deckId, versions.GetVersion(deck->deckId));
    BeginEarlyWork(wanted);
}

std::optional<DownloadDeckListCommand::StoredList> DeckDataLoadingManager::DecodeStoredDecksAhead() {
    if (GameStatics::lowMemoryMode) return std::nullopt;
    // The versions file names every deck on disk and reads in a fraction of
    // the list's time, so their covers begin decoding while the list is
    // read. The list then keeps only the work it would have asked for.
    const std::optional<ContentVersionList> versions =
        LoadVersionListFromDiskCommand::Peek(CONTENT_LIST_FILENAME);
    std::vector<std::string> begun;
    if (versions) {
        std::vector<std::pair<std::string, int>> named;
        for (const ContentVersionDataPtr& entry : versions->versionList)
            if (entry) named.emplace_back(entry->deckId, versions->GetVersion(entry->deckId));
        begun = BeginEarlyWork(named);
    }
    std::optional<DownloadDeckListCommand::StoredList> stored =
        DownloadDeckListCommand(nullptr, 0, 0).PeekStoredList();
    std::set<std::string> wanted;
    if (stored && versions)
        for (const DeckConfigPtr& deck : stored->list->allDecks())
            if (WantsEarlyWork(deck, *versions)) wanted.insert(deck->deckId);
    for (const std::string& id : begun)
        if (!wanted.contains(id)) earlyCovers_.erase(id);
    return stored;
}

void DeckDataLoadingManager::CreateCustomDeckData(const DeckConfigPtr& deck) {
    gameData->AddData(std::make_shared<CustomDeckData>(deck));
}

std::shared_ptr<DeckData> DeckDataLoadingManager::DeckDataOf(const DeckConfigPtr& deck) {
    std::shared_ptr<DeckData> deckData = gameData->GetDeckData(deck->deckId);
    return deckData ? deckData : std::make_shared<DeckData>(deck);
}

DeckCoverPool& DeckDataLoadingManager::CoverPool() {
    if (!coverPool_) coverPool_ = std::make_unique<DeckCoverPool>(coverDecodeThreads);
    return *coverPool_;
}

void DeckDataLoadingManager::PushFolderRead(const DeckConfigPtr& deck,
                                            std::shared_ptr<DeckData> deckData,
                                            LoadDeckDataFromDiskCommand::ValidatedDeck validated) {
    auto read =
        std::make_shared<LoadDeckDataFromDiskCommand>(deck, std::move(deckData), gameData.get());
    // The cover decodes while the reads before this one run (not in
    // low-memory mode, where the read may first halve it on disk); a
    // folder just downloaded had it decoded when it was checked.
    const auto early = earlyCovers_.find(deck->deckId);
    if (validated.cover.image.texture) {
        read->UseCoverAhead(std::move(validated.cover));
    } else if (early != earlyCovers_.end() &&
               early->second.storedVersion == gameData->contentList.GetVersion(deck->deckId)) {
        read->UseFolderAhead(std::move(early->second.folder));
        read->UseCoverAhead(std::move(early->second.decode));
    } else if (!GameStatics::lowMemoryMode) {
        // Its listings and "data.json" are gathered on the pool too, ahead
        // of the cover they come before.
        read->PrepareFolderAhead(CoverPool());
        read->DecodeCoverAhead(CoverPool());
    }
    // Taken once; a folder read again later decodes its cover afresh.
    if (early != earlyCovers_.end()) earlyCovers_.erase(early);
    if (validated.parsed) read->UseValidatedDeck(std::move(validated));
    diskLoadingQueue.PushCommand(read);
}

void DeckDataLoadingManager::PushDownload(const DeckConfigPtr& deck) {
    // Its folder is to be replaced: a cover decoded from it is stale.
    earlyCovers_.erase(deck->deckId);
    auto download = std::make_shared<DownloadDeckDataCommand>(
        deck, _gameComponents.TryGet<Tavrix::EventDispatcher>());
    // The unpacked folder's cover decodes on the pool while its check reads
    // the rest (and the other downloads go on).
    download->coverPool = &CoverPool();
    download->unpackPool = &UnpackPool();
    downloads_.push_back(download);
    remoteLoadingQueue.PushCommand(download);
}

void DeckDataLoadingManager::ForgetDownload(const Tavrix::BaseCommand& command) {
    std::erase_if(downloads_, [&](const auto& d) { return d.get() == &command; });
}

void DeckDataLoadingManager::Problem(const std::string& deckId, const std::string& what) {
    Engine::Debug::LogError("Deck " + deckId + ": " + what);
    problems_.push_back({deckId, what});
}

bool DeckDataLoadingManager::SaveVersions() {
    SaveVersionListToDiskCommand save(&gameData->contentList, CONTENT_LIST_FILENAME);
    bool saved = false;
    save.onSuccess.Add(Callback::Keyed(this, 10, [&saved](Tavrix::BaseCommand&) { saved = true; }));
    save.Execute();
    std::vector<std::string> decks = std::move(unrecorded_);
    unrecorded_.clear();
    if (!saved)
        for (const std::string& deckId : decks)
            Problem(deckId, "its new version could not be saved in \"versions\"");
    return saved;
}

void DeckDataLoadingManager::ScheduleRecord() {
    if (recordScheduled_) return;
    recordScheduled_ = true;
    Tavrix::Delayed::Call(kRecordAfterSeconds, Engine::Delegate<void()>::Bound(this, [this] {
                              recordScheduled_ = false;
                              // The end of the run records them itself.
                              if (loadStarted && !unrecorded_.empty()) SaveVersions();
                          }));
}

void DeckDataLoadingManager::GiveUpDownloads() {
    std::vector<std::shared_ptr<Tavrix::BaseCommand>> pending = std::move(downloads_);
    downloads_.clear();
    // Unhooked first, so that their ends reach nobody; then stopped, so
    // that none puts a folder in place after this.
    remoteLoadingQueue.Clear();
    for (const auto& command : pending) {
        auto* download = static_cast<DownloadDeckDataCommand*>(command.get());
        const DeckConfigPtr deck = download->deckConfig;
        if (command->result == Tavrix::BaseCommand::Result::NotSet) command->Abort();
        if (!deck) continue;
        if (!Contains(decksDownloadedThisSession, deck->deckId) && DeckFolderExists(deck->deckId)) {
            failedDownloads_.push_back(deck->deckId);
            PushFolderRead(deck, DeckDataOf(deck));
        } else {
            Problem(deck->deckId,
                    "its download was given up before it arrived, and it has no "
                    "earlier folder to play from");
            CountDeck();
        }
    }
    if (diskLoadingQueue.commandCount() > 0) diskLoadingQueue.StartProcessing();
    CheckFinish();
}

bool DeckDataLoadingManager::Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void DeckDataLoadingManager::CountDeck() {
    decksLoaded += 1;
    NotifyProgress();
}

void DeckDataLoadingManager::OnDiskLoadingSuccess(Tavrix::BaseCommand& command) {
    if (auto* read = dynamic_cast<LoadDeckDataFromDiskCommand*>(&command)) {
        if (read->deckData) read->deckData->isSuccessfullyLoaded = true;
    } else if (auto* custom = dynamic_cast<LoadCustomDeckDataFromDiskCommand*>(&command)) {
        if (custom->deckData) custom->deckData->isSuccessfullyLoaded = true;
    }
    CountDeck();
}

void DeckDataLoadingManager::OnDiskLoadingFailed(Tavrix::BaseCommand& command) {
    auto* read = dynamic_cast<LoadDeckDataFromDiskCommand*>(&command);
    if (!read || !read->deck) {
        CountDeck();
        return;
    }
    using FailReason = LoadDeckDataFromDiskCommand::FailReason;
    const DeckConfigPtr deck = read->deck;
    const FailReason reason = read->failReason();
    const bool again = Contains(decksDownloadedThisSession, deck->deckId) ||
                       Contains(failedDownloads_, deck->deckId);
    // Out of memory says nothing against the folder: it is not replaced.
    if (again || reason == FailReason::OutOfMemory || deck->downloadContentsUrl.empty()) {
        if (reason != FailReason::DeckMissing)
            if (auto held = gameData->GetDeckData(deck->deckId)) held->ClearLoadData();
        Problem(deck->deckId, reason == FailReason::DeckMissing
                                  ? "has no folder to play from"
                                  : "does not read (" + read->problem() + "); not played this run");
        CountDeck();
        return;
    }
    // The folder stays: a download replaces it once its own folder reads,
    // and until then it is all the deck has.
    if (reason != FailReason::DeckMissing)
        Engine::Debug::LogError("Deck " + deck->deckId + " does not read (" + read->problem() +
                                "); downloading it again");
    PushDownload(deck);
    remoteLoadingQueue.StartProcessing();
}

void DeckDataLoadingManager::OnDownloadingSuccess(Tavrix::BaseCommand& command) {
    ForgetDownload(command);
    auto& download = static_cast<DownloadDeckDataCommand&>(command);
    const DeckConfigPtr deck = download.deckConfig;
    decksDownloadedThisSession.push_back(deck->deckId);
    gameData->contentList.SetVersion(deck->deckId, deck->contentVersion);
    // Recorded in batches, each after one sync that makes every folder
    // landed so far durable: a few seconds after a deck lands while the run
    // goes on, and at its end (EndRun). A process that dies before the
    // record downloads those decks again; their new folders meanwhile play
    // as an earlier version's would.
    unrecorded_.push_back(deck->deckId);
    ScheduleRecord();
    PushFolderRead(deck, DeckDataOf(deck), download.TakeValidated());
    diskLoadingQueue.StartProcessing();
    download.Clean();
}

void DeckDataLoadingManager::OnDownloadingFailed(Tavrix::BaseCommand& command) {
    ForgetDownload(command);
    // Only a run that can ask stops: with nobody to answer it would wait
    // forever, so without a popup it goes on as on a later launch.
    if (!IsInternetConnected() && localData->IsFirstLaunch() && ShowNoInternetPopup()) {
        loadStarted = false;
        remoteLoadingQueue.Clear();
        return;
    }
    auto& download = static_cast<DownloadDeckDataCommand&>(command);
    const DeckConfigPtr deck = download.deckConfig;
    if (deck && !Contains(decksDownloadedThisSession, deck->deckId) &&
        DeckFolderExists(deck->deckId)) {
        // The folder of an earlier version is still whole: the deck plays
        // from it until a later start gets the new one. Its stored version
        // is unchanged, so that start tries again.
        failedDownloads_.push_back(deck->deckId);
        PushFolderRead(deck, DeckDataOf(deck));
        diskLoadingQueue.StartProcessing();
        return;
    }
    if (deck)
        Problem(deck->deckId, "could not be downloaded (" + download.problem() +
                                  "), and has no earlier folder to play from");
    CountDeck();
    CheckFinish();
}

bool DeckDataLoadingManager::ShowNoInternetPopup() {
    if (noInternetPopup_) return true;  // already asked; its answer restarts or quits
    auto* popupManager = _gameComponents.TryGet<Tavrix::PopupManager>();
    auto* popupFactory = _gameComponents.TryGet<Tavrix::PopupFactory>();
    if (!popupManager || !popupFactory) return false;
    Tavrix::Popup* popup = popupFactory->Create(PopupList::NoInternetPopup);
    auto* yesNo = dynamic_cast<IYesNoPopup*>(popup);
    if (!yesNo) {
        Engine::Debug::LogError("No \"NoInternetPopup\" to ask with; deck loading goes on");
        if (popup) Engine::Object::Destroy(popup->sceneObject());
        return false;
    }
    yesNo->onChosen().Add(
        Engine::Delegate<void(bool)>::Keyed(this, 7, [this](bool retry) { OnRetryChosen(retry); }));
    noInternetPopup_ = popup;
    // Another popup on screen only makes this one wait its turn. Shown
    // through the popup itself, so that its buttons can close it.
    popup->Show(popupManager, nullptr);
    return true;
}

void DeckDataLoadingManager::OnRetryChosen(bool retry) {
    noInternetPopup_ = nullptr;
    if (!retry) {
        Engine::Application::Quit();
        return;
    }
    remoteLoadingQueue.Clear();
    // Reads still waiting would count against the fresh counters of the
    // new run, which queues every deck again.
    diskLoadingQueue.Clear();
    decksLoadedThisSession.clear();
    decksLoaded = 0;
    onLoadingProgress.Raise(0.f);
    decksToLoad = 0;
    LoadDeckData();
}

void DeckDataLoadingManager::CheckFinish() {
    if (diskLoadingQueue.isProcessing() || remoteLoadingQueue.isProcessing() || !loadStarted ||
        decksToLoad != decksLoaded || decksToLoad == 0)
        return;
    EndRun();
}

void DeckDataLoadingManager::EndRun() {
    if (!gameData->contentList.isDirty()) {
        // Nothing new to record, but a read may have written a deck's
        // "data.json" again: durable before the run ends, like the rest.
        Engine::Durability::SyncPending();
        remoteLoadingQueue.Clear();
        diskLoadingQueue.Clear();
        Finish();
        return;
    }
    auto save = std::make_shared<SaveVersionListToDiskCommand>(&gameData->contentList,
                                                               CONTENT_LIST_FILENAME);
    unrecorded_.clear();
    save->onSuccess.Add(Callback::Keyed(this, 8, [this](Tavrix::BaseCommand&) { Finish(); }));
    save->onFail.Add(Callback::Keyed(this, 9, [this](Tavrix::BaseCommand&) {
        Engine::Debug::LogError("Error when saving content list to disk!");
        Finish();
    }));
    save->Execute();
}

void DeckDataLoadingManager::Finish() {
    Engine::Debug::Log("Loading Decks Finished");
    // Every read has taken its cover; the threads go until the next run,
    // with any early decode no read took (a deck that was not read).
    earlyCovers_.clear();
    StopUnpacking();
    coverPool_.reset();
    loadStarted = false;
    Tavrix::Delayed::Call(0.01f,
                          Engine::Delegate<void()>::Bound(this, [this] { onComplete.Raise(); }));
}

bool DeckDataLoadingManager::IsFolderThere(const std::string& deckFolder) {
    // Lexical, as the read's own check: a folder that is a link is not
    // read, so nothing is begun for it.
    struct stat status {};
    return ::lstat(deckFolder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool DeckDataLoadingManager::DeckFolderExists(const std::string& deckId) {
    auto folder = DeckPaths::InDataFolder(deckId);
    std::error_code ec;
    return folder && fs::is_directory(*folder, ec);
}

}  // namespace Charadix

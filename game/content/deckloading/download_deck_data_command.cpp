#include "game/content/deckloading/download_deck_data_command.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/net/archive/zip_archive.h"
#include "engine/net/plist/xml_walker.h"
#include "engine/scene/scene.h"
#include "engine/system/application.h"
#include "engine/system/durability.h"
#include "engine/system/files.h"
#include "engine/system/frame_wake.h"
#include "game/content/deckfiles/deck_paths.h"
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"
#include "game/content/deckloading/data_folder_usage.h"
#include "game/content/remote/game_statics.h"
#include "game/content/settings/content_settings.h"

namespace Charadix {

namespace fs = std::filesystem;

DownloadDeckDataCommand::DownloadDeckDataCommand(DeckConfigPtr deck,
                                                 Tavrix::EventDispatcher* eventDispatcher)
    : DownloadDeckDataCommand(std::move(deck), eventDispatcher, nullptr) {}

DownloadDeckDataCommand::DownloadDeckDataCommand(DeckConfigPtr deck,
                                                 Tavrix::EventDispatcher* eventDispatcher,
                                                 std::shared_ptr<DeckProfilingData> profilingData)
    : RemoteCommad(eventDispatcher, 3, 1),
      deckConfig(std::move(deck)),
      deckProfilingData(std::move(profilingData)) {}

struct DownloadDeckDataCommand::Unpacking {
    enum State : int { Running, Done, Abandoned };
    // Running until the unpacking thread is done (Done) or the command lets
    // go of it first (Abandoned); whichever side loses the race removes the
    // folder.
    std::atomic<int> state{Running};

    // Set on the main thread before the hand-off, read-only afterwards.
    Engine::Bytes body;
    DeckConfigPtr deck;
    std::string dataFolder;
    Engine::ZipExtractLimits limits;
    int maxImageSide = 0;
    DeckCoverPool* coverPool = nullptr;
    // The bytes the old folder held, measured before the extraction.
    std::uint64_t old = 0;

    // Written by the unpacking thread, read once it is done.
    Engine::ZipExtractResult unpacked;
    // Why the unpacked folder is no deck; empty when it is one.
    std::string notADeck;
    // What escaped the work (a failed allocation, say); empty when nothing.
    std::string error;
    LoadDeckDataFromDiskCommand::ValidatedDeck validated;

    // Main thread only.
    Engine::WorkerPool::JobPtr job;

    // The unpacked folder that a refusal or an abandonment must remove.
    void RemoveFolder() {
        std::error_code ec;
        if (!unpacked.folder.empty()) fs::remove_all(unpacked.folder, ec);
        unpacked.folder.clear();
        validated = {};
    }
};

DownloadDeckDataCommand::~DownloadDeckDataCommand() {
    StopUnpacking();
}

bool DownloadDeckDataCommand::IsValid() {
    return deckConfig != nullptr && !deckConfig->downloadContentsUrl.empty();
}

void DownloadDeckDataCommand::Execute() {
    url = deckConfig->downloadContentsUrl;
    // Always the bytes: a zip's address may well contain ".png".
    Send(Engine::HttpMethod::Get, Engine::HttpBodyKind::Bytes,
         &DownloadDeckDataCommand::OnDownloadCompleted);
}

std::string DownloadDeckDataCommand::ToString() const {
    return "DownloadDeckDataCommand (" + (deckConfig ? deckConfig->deckId : std::string()) + ")";
}

void DownloadDeckDataCommand::Refuse(const std::string& why) {
    problem_ = why;
    Engine::Debug::LogError(why);
    FailWith(ErrorReason::DataParsingError);
}

std::string DownloadDeckDataCommand::problem() const {
    if (!problem_.empty()) return problem_;
    if (downloadRequest && !downloadRequest->error().empty())
        return "no usable answer: " + downloadRequest->error();
    return "no usable answer";
}

void DownloadDeckDataCommand::Abort() {
    StopUnpacking();
    RemoteCommad::Abort();
}

void DownloadDeckDataCommand::ProcessData() {
    const std::string deckId = deckConfig ? deckConfig->deckId : std::string();
    // Hidden names are the download's own unpacking folders.
    const std::string data = Engine::Application::PersistentDataPath();
    if (deckId.empty() || deckId.front() == '.' || !DeckPaths::InDataFolder(deckId)) {
        Refuse("Refusing to unpack a deck whose id names no folder of its own: " + deckId);
        return;
    }
    // The name itself, not where a link of that name leads: SwapIn
    // replaces only a real folder.
    const std::string folder = (fs::path(data) / deckId).string();
    std::error_code ec;
    fs::create_directories(data, ec);

    // What the deck may unpack to: its own cap, and what the data folder
    // has left once the old folder it replaces is gone. Other extractions
    // may be running meanwhile: the room is checked again, with what this
    // one wrote, before the swap.
    const ContentSettings& settings = ContentSettings::Current();
    auto unpacking = std::make_shared<Unpacking>();
    unpacking->old =
        fs::is_directory(fs::symlink_status(folder, ec)) ? DataFolderUsage::Measure(folder) : 0;
    const std::uint64_t used = DataFolderUsage::Bytes();
    const std::uint64_t others = used > unpacking->old ? used - unpacking->old : 0;
    const std::uint64_t room = settings.maxDataBytes > others ? settings.maxDataBytes - others : 0;
    unpacking->limits.maxTotalBytes = std::min(settings.maxDeckBytes, room);
    if (unpacking->limits.maxTotalBytes == 0) {
        Refuse("The zip of deck " + deckId + " is refused: the data folder holds its limit of " +
               std::to_string(settings.maxDataBytes) + " bytes");
        return;
    }
    // Everything the unpacking reads of the game's state is read here, on
    // the main thread, and it has its own copy of the answer's bytes (the
    // request may be disposed of while it runs).
    unpacking->body = downloadRequest->data();
    unpacking->deck = deckConfig;
    unpacking->dataFolder = data;
    unpacking->maxImageSide = settings.maxImageSide;
    unpacking->coverPool = coverPool;
    if (!unpackPool) {
        Unpack(*unpacking);
        Install(*unpacking);
        return;
    }
    // The property lists' parser is set up here once, not first on a worker.
    Engine::XmlWalker::Prepare();
    unpacking_ = unpacking;
    Engine::FrameWake::Expect();
    // The poll keeps the command alive until it reports, as the request's
    // completion did.
    auto self = std::static_pointer_cast<DownloadDeckDataCommand>(shared_from_this());
    Engine::FrameDriver::AddFramePoll(
        Engine::Delegate<void()>::Keyed(this, 1, [self] { self->PollUnpacking(); }));
    unpacking->job = unpackPool->Submit([unpacking] {
        try {
            Unpack(*unpacking);
        } catch (const std::exception& e) {
            unpacking->error = e.what();
        } catch (...) {
            unpacking->error = "an error of no known kind";
        }
        int running = Unpacking::Running;
        if (!unpacking->state.compare_exchange_strong(running, Unpacking::Done)) {
            // Let go of meanwhile: nobody will put the folder in place.
            unpacking->RemoveFolder();
            return;
        }
        Engine::FrameWake::Wake();
    });
}

void DownloadDeckDataCommand::Unpack(Unpacking& u) {
    // Opened once, by the extraction itself: bytes that are no zip fail
    // there before anything is made. The cover is written first and starts
    // decoding at once, while the rest unpacks and the check reads it.
    std::shared_ptr<DeckCoverPool::Pending> coverAhead;
    const auto written = [&](const std::string& staged, const std::string& name) {
        if (u.coverPool && !coverAhead && name == LoadDeckDataFromDiskCommand::FILE_COVER)
            coverAhead = u.coverPool->Decode(Engine::Path::Combine(staged, name), u.maxImageSide);
    };
    u.unpacked = Engine::ExtractZipToNewFolder(u.body, u.dataFolder, u.limits,
                                               Engine::ZipFileWritten(written),
                                               LoadDeckDataFromDiskCommand::FILE_COVER);
    Engine::Bytes().swap(u.body);
    if (!u.unpacked.ok) return;
    // Read before it replaces anything: a zip that unpacks but is not a
    // deck must not take the place of one that plays.
    u.notADeck = LoadDeckDataFromDiskCommand::Validate(u.deck, u.unpacked.folder, u.coverPool,
                                                       &u.validated, std::move(coverAhead),
                                                       u.maxImageSide);
    if (!u.notADeck.empty()) u.RemoveFolder();
}

void DownloadDeckDataCommand::PollUnpacking() {
    if (!unpacking_ || unpacking_->state.load() != Unpacking::Done) return;
    std::shared_ptr<Unpacking> done = std::move(unpacking_);
    StopPolling();
    if (!done->error.empty()) {
        done->RemoveFolder();
        Engine::Debug::LogError("Could not read the answer of " + url + ": " + done->error);
        FailWith(ErrorReason::DataParsingError);
        return;
    }
    Guarded([&] { Install(*done); });
    // Install threw before the swap: the folder is no one's.
    if (result != Result::Success) done->RemoveFolder();
}

void DownloadDeckDataCommand::StopPolling() {
    Engine::FrameWake::Arrived();
    Engine::FrameDriver::RemoveFramePoll(Engine::Delegate<void()>::Keyed(this, 1, [] {}));
}

void DownloadDeckDataCommand::StopUnpacking() {
    if (!unpacking_) return;
    std::shared_ptr<Unpacking> dropped = std::move(unpacking_);
    StopPolling();
    // Not begun: it never will be, and has made nothing.
    if (dropped->job) dropped->job->Cancel();
    int running = Unpacking::Running;
    if (!dropped->state.compare_exchange_strong(running, Unpacking::Abandoned))
        dropped->RemoveFolder();  // done already: its folder is this side's to remove
}

void DownloadDeckDataCommand::Install(Unpacking& u) {
    const std::string deckId = deckConfig ? deckConfig->deckId : std::string();
    const ContentSettings& settings = ContentSettings::Current();
    const std::string overTheCap = "it would take the data folder past its limit of " +
                                   std::to_string(settings.maxDataBytes) + " bytes";
    const Engine::ZipExtractResult& unpacked = u.unpacked;
    if (!unpacked.opened) {
        Refuse("The zip of deck " + deckId + " does not open: " + unpacked.error);
        return;
    }
    if (!unpacked.ok) {
        const bool overCap = unpacked.error.find("more than the allowed size") != std::string::npos;
        Refuse("The zip of deck " + deckId + " does not unpack: " +
               (!overCap ? unpacked.error
                : u.limits.maxTotalBytes < settings.maxDeckBytes
                    ? overTheCap
                    : "it unpacks to more than the " + std::to_string(settings.maxDeckBytes) +
                          " bytes a deck may take"));
        return;
    }
    if (!u.notADeck.empty()) {
        Refuse("The zip of deck " + deckId + " is not a deck (" + u.notADeck +
               "); the deck keeps what it had");
        return;
    }
    // What the extraction wrote is what the new folder holds (a broken
    // "data.json" the check removed still counts: it errs towards the cap).
    const std::uint64_t added = unpacked.bytes;
    // Other decks may have landed while this one unpacked.
    const std::uint64_t used = DataFolderUsage::Bytes();
    const std::uint64_t others = used > u.old ? used - u.old : 0;
    if (others + added > settings.maxDataBytes) {
        u.RemoveFolder();
        Refuse("The zip of deck " + deckId + " does not unpack: " + overTheCap);
        return;
    }
    const std::string folder = (fs::path(u.dataFolder) / deckId).string();
    if (!SwapIn(unpacked.folder, folder)) {
        u.RemoveFolder();
        Refuse("The new folder of deck " + deckId + " could not be put in place");
        return;
    }
    u.unpacked.folder.clear();  // the deck's own now
    DataFolderUsage::Changed(static_cast<std::int64_t>(added) - static_cast<std::int64_t>(u.old));
    // Durable with the rest of the deck step, before the versions file
    // records the deck as installed.
    Engine::Durability::NoteDeferred(folder);
    // The read that follows shows the same folder, now the deck's own:
    // parsed once and its cover decoded once, here.
    LoadDeckDataFromDiskCommand::ValidatedDeck validated = std::move(u.validated);
    if (GameStatics::lowMemoryMode) validated.cover = {};
    validated_ = std::move(validated);
    NotifySuccess();
}

LoadDeckDataFromDiskCommand::ValidatedDeck DownloadDeckDataCommand::TakeValidated() {
    return std::exchange(validated_, {});
}

bool DownloadDeckDataCommand::SwapIn(const std::string& staged, const std::string& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) return false;
        return std::rename(staged.c_str(), target.c_str()) == 0;
    }
    // Only a real folder is replaced: a file or link of the same name is
    // someone else's.
    if (!S_ISDIR(st.st_mode)) return false;
    std::error_code ec;
    // One step: the name shows the old folder or the new one at every moment.
    if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        fs::remove_all(staged, ec);  // now the old folder
        return true;
    }
    // A file system without the exchange: the old folder steps aside under
    // a hidden name first and comes back when the new one cannot move in.
    const std::string aside = staged + ".old";
    if (std::rename(target.c_str(), aside.c_str()) != 0) return false;
    if (std::rename(staged.c_str(), target.c_str()) != 0) {
        std::rename(aside.c_str(), target.c_str());
        return false;
    }
    fs::remove_all(aside, ec);
    return true;
}

namespace {

// ".<name>.tmp-XXXXXX", the form Engine::File::WriteAtomically gives them.
bool IsAtomicTemporary(const std::string& name) {
    const auto at = name.rfind(".tmp-");
    return name.size() > 1 && name.front() == '.' && at != std::string::npos && at > 1 &&
           name.size() == at + 5 + 6;
}

void RemoveTemporariesIn(const fs::path& folder, int depth, fs::file_time_type olderThan) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (it->is_symlink(entryError)) continue;
        const std::string name = it->path().filename().string();
        if (it->is_directory(entryError)) {
            if (depth > 0 && name.rfind(DownloadDeckDataCommand::STAGING_PREFIX, 0) != 0)
                RemoveTemporariesIn(it->path(), depth - 1, olderThan);
            continue;
        }
        if (!it->is_regular_file(entryError) || !IsAtomicTemporary(name)) continue;
        if (it->last_write_time(entryError) > olderThan || entryError) continue;
        fs::remove(it->path(), entryError);
    }
}

}  // namespace

void DownloadDeckDataCommand::RemoveStaleTemporaries() {
    RemoveStaleTemporaries(Engine::Application::PersistentDataPath());
}

void DownloadDeckDataCommand::RemoveStaleTemporaries(const std::string& dataFolder) {
    // The data folder, its deck folders and their language and additions
    // folders: where the game writes files whole.
    RemoveTemporariesIn(dataFolder, 2, fs::file_time_type::clock::now() - std::chrono::minutes(1));
}

void DownloadDeckDataCommand::RemoveLeftoverStagingFolders() {
    const std::string data = Engine::Application::PersistentDataPath();
    std::error_code ec;
    for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(STAGING_PREFIX, 0) != 0) continue;
        if (!it->is_directory(ec) || it->is_symlink(ec)) continue;
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);
    }
}

}  // namespace Charadix

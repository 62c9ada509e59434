/*
 * Fetches a remote document and keeps an enciphered copy on disk, with the Last-Modified text it
 * came with stored in the preferences under its URL. When a marked copy exists, Execute first
 * sends a HEAD request: an equal date loads the copy, and anything else runs the normal download,
 * after which ProcessData replaces the copy. If the HEAD request keeps failing, the copy is used
 * as it is. Date batches let several commands share one save of the preferences, which has to
 * follow the sync of their files.
 */
#include "game/content/remote/cache_data_remote_command.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/system/application.h"
#include "engine/system/durability.h"
#include "engine/system/files.h"
#include "engine/system/player_prefs.h"
#include "game/content/remote/encryption.h"
#include "game/content/remote/game_statics.h"

namespace Charadix {

namespace {
// The presence of this key is what marks a copy as enciphered; its value is not consulted here.
std::string MarkKey(const std::string& url) {
    return std::string(GameStatics::ENCRYPTION_PREFIX) + url;
}

// Shared by all batches: how many are open, and whether a date was set without saving the
// preferences. Neither is synchronised, so batches and commands must stay on one thread.
int openDateBatches = 0;
bool datesUnsaved = false;
}  // namespace

CacheDataRemoteCommand::DateBatch::DateBatch() {
    ++openDateBatches;
}

CacheDataRemoteCommand::DateBatch::~DateBatch() {
    Close();
}

void CacheDataRemoteCommand::DateBatch::Close() {
    // The destructor closes again after an explicit Close; a second decrement would end someone
    // else's batch early.
    if (!open_) return;
    open_ = false;
    // Only the last batch to close saves: with two open, the first close leaves the count at 1 and
    // returns, and the second reaches 0 and goes on.
    if (--openDateBatches > 0 || !datesUnsaved) return;
    datesUnsaved = false;
    // The copies first: a date must not reach the disk before the copy it
    // vouches for. A failed sync leaves them to the next save of the
    // preferences, as a single document's were before.
    if (!Engine::Durability::SyncPending()) {
        Engine::Debug::LogError("CACHE: the cached documents could not be made durable; their "
                                "dates are not saved");
        return;
    }
    Engine::PlayerPrefs::Save();
}

CacheDataRemoteCommand::CacheDataRemoteCommand(const std::string& fileName,
                                               Tavrix::EventDispatcher* dispatcher, int retries,
                                               int delay)
    : RemoteCommad(dispatcher, retries, delay),
      path(std::filesystem::absolute(
               std::filesystem::path(Engine::Application::PersistentDataPath()) / fileName)
               .lexically_normal()
               .string()) {}

// Both halves are needed: a date without its file leaves nothing to load, and a file without a
// date cannot be compared with the server's.
bool CacheDataRemoteCommand::IsCached() const {
    return Engine::PlayerPrefs::HasKey(url) && Engine::File::Exists(path);
}

bool CacheDataRemoteCommand::IsEncrypted() const {
    return Engine::PlayerPrefs::HasKey(MarkKey(url));
}

void CacheDataRemoteCommand::Execute() {
    // Cached text is always deciphered on reading, so a copy without the mark is not worth a HEAD
    // request and is downloaded afresh.
    if (IsCached() && IsEncrypted()) {
        Engine::Debug::Log("CACHE: Making a Heads Call" + url);
        // The cast turns a pointer to this class's step into the base-class form that Send takes;
        // such a pointer may only be called on an object that really is a CacheDataRemoteCommand.
        Send(Engine::HttpMethod::Head, Engine::HttpBodyKind::Bytes,
             static_cast<void (RemoteCommad::*)(Engine::HttpRequest&)>(
                 &CacheDataRemoteCommand::OnHeadStep));
        return;
    }
    Engine::Debug::Log("CACHE: Load normaly" + url);
    RemoteCommad::Execute();
}

void CacheDataRemoteCommand::MarkCacheDatesLost() {
    Engine::PlayerPrefs::SetInt(CACHE_DATES_LOST_KEY, 1);
    Engine::PlayerPrefs::Save();
}

void CacheDataRemoteCommand::ForgetCacheDatesLost() {
    if (!CacheDatesLost()) return;
    Engine::PlayerPrefs::DeleteKey(CACHE_DATES_LOST_KEY);
    Engine::PlayerPrefs::Save();
}

bool CacheDataRemoteCommand::CacheDatesLost() {
    return Engine::PlayerPrefs::HasKey(CACHE_DATES_LOST_KEY);
}

void CacheDataRemoteCommand::OnDownloadCompleted(Engine::HttpRequest& operation) {
    // Only while the dates are known to be lost: a file without a date may
    // otherwise be another server's copy of a document of the same name.
    const bool undatedFile = operation.result() == Engine::HttpResult::ConnectionError &&
                             CacheDatesLost() && !Engine::PlayerPrefs::HasKey(url) &&
                             Engine::File::Exists(path);
    if (!undatedFile) {
        RemoteCommad::OnDownloadCompleted(operation);
        return;
    }
    // The undated copy is a last resort, taken only once no further try is made.
    if (RetryAfterFailure(operation)) return;
    ReportBadConnection();
    UseUndatedCache();
}

void CacheDataRemoteCommand::UseUndatedCache() {
    bool usable = false;
    try {
        usable = ProcessCachedData(ReadCachedText());
    } catch (const std::exception& e) {
        // Once a result has been reported, the exception is passed on, because handling it here
        // would report a second one. LoadCachedData follows the same rule.
        if (reported()) throw;
        Engine::Debug::LogWarning("CACHE: No answer for " + url +
                                  ", and its cache file does not read (" + e.what() + ")");
        // Ends in failure instead of a new download, unlike LoadCachedData, because the connection
        // has just failed.
        FailWith(ErrorReason::DownloadError);
        return;
    }
    Engine::Debug::LogWarning("CACHE: No answer for " + url +
                              "; its cache file, whose date was lost, is used");
    if (usable && !reported()) NotifySuccess();
}

void CacheDataRemoteCommand::OnHeadReceived(Engine::HttpRequest& operation) {
    if (IsFailedTry(operation)) {
        if (RetryAfterFailure(operation)) return;
        ReportBadConnection();
        // Checked again because the file or its date may have gone since Execute looked.
        if (!IsCached()) {
            FailWith(ErrorReason::DownloadError);
            return;
        }
        LoadCachedData();
        return;
    }
    // Cleared so that an answer without the header cannot be compared using a date left from an
    // earlier step.
    contentDate.reset();
    if (operation.HasResponseHeader("Last-Modified"))
        contentDate = operation.GetResponseHeader("Last-Modified");
    const std::string stored = Engine::PlayerPrefs::GetString(url, "");
    // The dates are compared as text, so any difference, even an older date, causes a download. So
    // does an answer without a date, since nothing then shows that the copy is current.
    if (!contentDate || *contentDate != stored) {
        Engine::Debug::Log("CACHE: Redownload normaly" + url);
        RemoteCommad::Execute();
        return;
    }
    Engine::Debug::Log("CACHE: Loading " + url + " from cache");
    LoadCachedData();
}

void CacheDataRemoteCommand::ProcessData() {
    // The date must come from the download itself, not from the HEAD request before it; without
    // the header the copy is stored with an empty date.
    contentDate.reset();
    if (downloadRequest && downloadRequest->HasResponseHeader("Last-Modified"))
        contentDate = downloadRequest->GetResponseHeader("Last-Modified");
    // A document that cannot be cached (empty, or the disk refuses it) was
    // still read: the command succeeds and the next run downloads it again.
    try {
        SaveCachedData(GetDataToCache());
    } catch (const std::exception& e) {
        Engine::Debug::LogError("CACHE: Could not cache " + url + ": " + e.what());
    }
    NotifySuccess();
}

std::string CacheDataRemoteCommand::ReadCachedText() const {
    return Encryption::Decrypt(Engine::File::ReadAllText(path));
}

void CacheDataRemoteCommand::LoadCachedData() {
    if (!Engine::File::Exists(path)) {
        NotifyFail();
        return;
    }
    bool usable = true;
    try {
        usable = ProcessCachedData(ReadCachedText());
    } catch (const std::exception& e) {
        if (reported()) throw;
        Engine::Debug::LogWarning("CACHE: Could not read the cache of " + url + " (" + e.what() +
                                  "); downloading it again");
        // Forgotten before the download starts, so that if it fails too, the next run does not
        // send a HEAD request for a copy that cannot be read.
        ForgetCache();
        RemoteCommad::Execute();
        return;
    }
    // ProcessCachedData may refuse the text or report a result itself; success is announced only
    // when neither happened.
    if (usable && !reported()) NotifySuccess();
}

void CacheDataRemoteCommand::SaveCachedData(const std::string& data) {
    // Enciphering and writing come before the preferences change, so if either throws, the
    // previous date and mark stay as they were.
    const std::string enciphered = Encryption::Encrypt(data);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Made durable with the start's other downloads (one sync when the
    // date batch closes, else the deck step's); a copy a crash tore before
    // that no longer deciphers, and is forgotten and downloaded again.
    Engine::File::WriteAtomically(path, enciphered, Engine::File::Flush::Batched);
    // Stored even when there is no date, because IsCached needs the key to exist; the empty text
    // still leads to a new download when the server answers.
    Engine::PlayerPrefs::SetString(url, contentDate.value_or(""));
    Engine::PlayerPrefs::SetInt(MarkKey(url), 1);
    if (openDateBatches > 0)
        datesUnsaved = true;
    else
        Engine::PlayerPrefs::Save();
}

void CacheDataRemoteCommand::ForgetCache() {
    // A file that cannot be deleted is tolerated: removing the date key below is enough to make
    // IsCached false.
    try {
        Engine::File::Delete(path);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning("CACHE: Could not delete " + path + ": " + e.what());
    }
    Engine::PlayerPrefs::DeleteKey(url);
    Engine::PlayerPrefs::DeleteKey(MarkKey(url));
    Engine::PlayerPrefs::Save();
}

}  // namespace Charadix

/*
 * Writes tagged, prioritised log entries as JSON lines through a background thread, so a thread
 * that logs does no file writing itself. Entries move in a circle: a caller takes one from the
 * pool, fills it and appends it to the pending list; Save hands the pending entries to the save
 * thread, which writes and flushes them and gives the spent ones back for reuse. Until Start has
 * published the writer, logging, Flush and Synchronize return without effect. Engine messages join
 * the same path through a hook, under the tag "engine". Two priority masks decide which entries
 * are dropped and which get a stack trace captured.
 */
#include "framework/services/io/tagged_log.h"

#include <atomic>
#include <climits>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "engine/system/threading.h"
#include "framework/foundation/diagnostics/debug_utils.h"
#include "framework/services/io/io_utils.h"
#include "framework/services/storage/json.h"
#include "framework/services/time/scheduler.h"
#include "framework/services/time/time_utils.h"

namespace Tavrix {

namespace {
// Settings may be read from any thread that would log.
std::atomic<std::int32_t> gIgnoreLogWithPriority{
    static_cast<std::int32_t>(LogPriority::Debug | LogPriority::Verbose)};
std::atomic<std::int32_t> gKeepStackTraceForPriority{
    static_cast<std::int32_t>(LogPriority::Assert | LogPriority::Exception | LogPriority::Error)};
// Disabled until GameLog::Start.
std::atomic<bool> gIsDisabled{true};

// Returns a reference into the caller's tags, so it is valid only as long as they are. Both
// constructors end up here, so a TaggedGameLog with null or empty tags can't be built;
// GameLog::Log itself accepts either.
const std::vector<std::string>& CheckedTags(const LogTags& tags) {
    if (!tags) throw Engine::ArgumentNullException("tags");
    if (tags->empty()) throw Engine::ArgumentException("is empty", "tags");
    return *tags;
}
}  // namespace

TaggedGameLog::TaggedGameLog(const LogTags& tags) : TaggedGameLog(LogPriority::Info, tags) {}

TaggedGameLog::TaggedGameLog(LogPriority defaultPriority, const LogTags& tags)
    : tags_(CheckedTags(tags)), priority_(defaultPriority) {}

std::string GameLogConstants::SharedLogPath() {
    return Engine::Path::Combine(PathsHelper::ExternalStoragePersistentPath(),
                                 LOG_FILE_NAME_WITH_EXT);
}

// The underscore in the pattern keeps the live file, whose name has none after LOG_FILE_NAME, out
// of the list that Start prunes.
std::vector<std::string> GameLogConstants::AllSharedLogBackupPaths() {
    return IOUtils::SafeGetDirectoryFiles(PathsHelper::ExternalStoragePersistentPath(),
                                          std::string(LOG_FILE_NAME) + "_*." + LOG_FILE_EXT, false);
}

bool GameLogConstants::IsLoggerDisabled() {
    return gIsDisabled.load();
}

bool GameLogConstants::IsLogPriorityEnabled(LogPriority priority) {
    return HasCommonBit(priority, IgnoreLogWithPriority());
}

// 65535 sets the low sixteen bits.
void GameLogConstants::EnableStackTraceForAllPriorities() {
    gKeepStackTraceForPriority = 65535;
}
void GameLogConstants::EnableStackTraceForDefaultPriorities() {
    gKeepStackTraceForPriority = 7;
}
// No priority shares a bit with 0, so no trace is captured here for callers. Traces passed in
// ready-made, as by the engine hook, are still stored.
void GameLogConstants::DisableStackTraceForAllPriorities() {
    gKeepStackTraceForPriority = 0;
}
// Replaces the whole mask instead of adding to it: a priority left out of the value is logged
// again from the next call on.
void GameLogConstants::SetIgnoreLogWithPriority(LogPriority value) {
    gIgnoreLogWithPriority = static_cast<std::int32_t>(value);
}
LogPriority GameLogConstants::IgnoreLogWithPriority() {
    return static_cast<LogPriority>(gIgnoreLogWithPriority.load());
}
LogPriority GameLogConstants::KeepStackTraceForPriority() {
    return static_cast<LogPriority>(gKeepStackTraceForPriority.load());
}

// ---- GameLog writer ----

namespace {

// Entries are reused, so one fresh from the pool may still hold its previous contents until Log
// overwrites every field.
struct LogEntry {
    std::vector<std::string> tags;
    std::string message;
    LogPriority priority = LogPriority::Info;
    std::string stackTrace;
    double timestamp = 0;
};
using EntryList = std::vector<std::unique_ptr<LogEntry>>;

// The writer's state, made by Start and kept until the process ends (its
// thread never stops).
struct Writer {
    const std::vector<std::string> engineLogTags{"engine"};
    // Each lock guards the list of the matching name. Where two are held together, logLock comes
    // before threadLogLock and poolLock before threadPoolLock; keep that order, or two threads can
    // deadlock.
    std::mutex logLock, poolLock, threadLogLock, threadPoolLock;
    EntryList log, pool, threadLog, threadPool;
    // Touched only by the save thread once that runs, so it needs no lock. Null when the file
    // could not be opened.
    std::unique_ptr<Engine::TextFileWriter> logFile;
    Engine::ManualResetEvent newLogPushedToSave{false};
    // Starts set, so a Synchronize with nothing ever logged returns at once.
    Engine::ManualResetEvent processingLogSaveCompleted{true};
    std::atomic<bool> ignoreEngineLog{false};
};

std::mutex gStartLock;
Writer* gWriter = nullptr;  // set once, never freed: the save thread outlives every caller

EntryList MakeEntries(int count) {
    EntryList entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) entries.push_back(std::make_unique<LogEntry>());
    return entries;
}

// Spent entries are fetched back from the save thread only when the pool runs dry, so callers
// rarely contend with it for threadPoolLock. If none have come back, a new group is made: one is
// returned and the rest stay in the pool.
std::unique_ptr<LogEntry> TakeEntry(Writer& w) {
    std::lock_guard poolLock(w.poolLock);
    if (w.pool.empty()) {
        std::lock_guard threadPoolLock(w.threadPoolLock);
        for (auto& entry : w.threadPool) w.pool.push_back(std::move(entry));
        w.threadPool.clear();
    }
    if (w.pool.empty()) {
        EntryList more = MakeEntries(GameLog::LOG_POOL_INCREASE_COUNT);
        auto entry = std::move(more.back());
        more.pop_back();
        for (auto& e : more) w.pool.push_back(std::move(e));
        return entry;
    }
    auto entry = std::move(w.pool.back());
    w.pool.pop_back();
    return entry;
}

// Moves the pending entries to the save thread's list. With sync it then waits without a time
// limit, even if nothing was pending, because an earlier batch may still be on its way to the
// file.
void Save(bool sync) {
    Writer* w = gWriter;
    if (!w || GameLogConstants::IsLoggerDisabled()) return;
    {
        std::lock_guard logLock(w->logLock);
        std::lock_guard threadLogLock(w->threadLogLock);
        if (!w->log.empty()) {
            for (auto& entry : w->log) w->threadLog.push_back(std::move(entry));
            w->log.clear();
            // Changed under threadLogLock, the lock under which the save thread sets this event.
            // It therefore can't announce completion between the move above and this reset, which
            // would release a waiter too early.
            w->processingLogSaveCompleted.Reset();
            w->newLogPushedToSave.Set();
        }
    }
    if (sync) w->processingLogSaveCompleted.WaitOne();
}

void WriteBatch(Writer& w, const EntryList& batch) {
    // Without a file the batch is skipped, but SaveWorker still recycles its entries, so the pool
    // doesn't grow for that reason.
    if (!w.logFile) return;
    // One map per batch, its members set again for each entry.
    auto line = std::make_shared<Engine::ValueMap>();
    for (const auto& entry : batch) {
        line->Set("time", entry->timestamp);
        std::vector<Engine::Value> tags(entry->tags.begin(), entry->tags.end());
        line->Set("tags", Engine::Value::NewList(std::move(tags)));
        line->Set("prio", static_cast<std::int32_t>(entry->priority));
        line->Set("msg", entry->message);
        // The map is shared by the batch: if one entry has a trace and the next has none, the
        // second line would repeat the first one's trace without the removal.
        if (entry->stackTrace.empty())
            line->Remove("stack");
        else
            line->Set("stack", entry->stackTrace);
        try {
            w.logFile->WriteLine(JSON::Encode(Engine::Value(line), false, false, INT_MAX, "\t"));
        } catch (...) {
            // A line that can't be written is dropped; the next may succeed.
        }
    }
}

void SaveWorker(Writer& w) {
    EntryList batch;
    batch.reserve(GameLog::LOG_INITIAL_SIZE);
    for (;;) {
        {
            std::lock_guard threadLogLock(w.threadLogLock);
            // Reset before the list is looked at and under the lock Save holds when setting it.
            // Entries handed over later set it again, so the wait below returns at once and no
            // wake-up is lost.
            w.newLogPushedToSave.Reset();
            if (w.threadLog.empty()) {
                w.processingLogSaveCompleted.Set();
            } else {
                for (auto& entry : w.threadLog) batch.push_back(std::move(entry));
                w.threadLog.clear();
            }
        }
        if (batch.empty()) {
            // An exception leaving the thread function would terminate the process, hence the
            // catch-all here and after each batch.
            try {
                if (w.logFile) w.logFile->Flush();
            } catch (...) {
            }
            w.newLogPushedToSave.WaitOne();
            continue;
        }
        WriteBatch(w, batch);
        // Flushed before the batch counts as written, so Synchronize
        // returns with the lines in the file rather than in the buffer.
        try {
            if (w.logFile) w.logFile->Flush();
        } catch (...) {
        }
        {
            std::lock_guard threadPoolLock(w.threadPoolLock);
            for (auto& entry : batch) w.threadPool.push_back(std::move(entry));
        }
        // The moved-from pointers left in the batch are null; if kept, the next WriteBatch would
        // dereference them. The capacity stays for reuse.
        batch.clear();
    }
}

// Asserts share the Exception priority. Plain engine messages become Verbose, which the initial
// ignore mask drops, while warnings and errors get priorities of their own.
LogPriority PriorityOf(Engine::LogType type) {
    switch (type) {
        case Engine::LogType::Error:
            return LogPriority::Error;
        case Engine::LogType::Assert:
        case Engine::LogType::Exception:
            return LogPriority::Exception;
        case Engine::LogType::Warning:
            return LogPriority::Warning;
        default:
            return LogPriority::Verbose;
    }
}

void HandleEngineLog(const std::string& message, const std::string& stackTrace,
                     Engine::LogType type) {
    Writer* w = gWriter;
    if (!w || GameLogConstants::IsLoggerDisabled() || w->ignoreEngineLog) return;
    GameLog::Log(w->engineLogTags, PriorityOf(type), message, stackTrace, true);
}

std::string KindOf(const std::exception& error) {
    if (auto e = dynamic_cast<const Engine::Exception*>(&error)) return e->kind();
    return "Exception";
}

}  // namespace

void GameLog::Log(int framesToSkip, const LogTags& tags, LogPriority priority,
                  std::string_view message) {
    std::string stackTrace;
    // The extra frame skips this function, so the trace starts where the caller asked.
    if (HasCommonBit(priority, GameLogConstants::KeepStackTraceForPriority()))
        stackTrace = Engine::CaptureStackTrace(framesToSkip + 1);
    Log(tags, priority, message, stackTrace, false);
}

// The frame count and priority passed in are not used: the entry goes out as Exception.
void GameLog::Log(int, const LogTags& tags, LogPriority, const std::exception& error) {
    std::string text = KindOf(error) + ": " + error.what();
    // Nested errors (std::throw_with_nested) play the part of inner ones.
    const std::exception* current = &error;
    // Follows the chain until an error carries no nested one or the nested one is no
    // std::exception. An error A "x" wrapping B "y" gives "A: x", then "Caused by B: y" on a new
    // line.
    for (;;) {
        const auto* nested = dynamic_cast<const std::nested_exception*>(current);
        if (!nested || !nested->nested_ptr()) break;
        try {
            std::rethrow_exception(nested->nested_ptr());
        } catch (const std::exception& inner) {
            text += "\nCaused by " + KindOf(inner) + ": " + inner.what();
            // The inner object lives on in the nested pointer held above.
            current = &inner;
            continue;
        } catch (...) {
        }
        break;
    }
    // Engine errors carry no stack trace of their own.
    Log(tags, LogPriority::Exception, text, std::string_view(), false);
}

void GameLog::Log(const LogTags& tags, LogPriority priority, std::string_view message,
                  std::string_view stackTrace, bool) {
    if (HasCommonBit(priority, GameLogConstants::IgnoreLogWithPriority())) return;
    Writer* w = gWriter;
    // Disabled: only the editor would echo to the engine log, and this is
    // never the editor.
    if (!w || GameLogConstants::IsLoggerDisabled()) return;
    auto entry = TakeEntry(*w);
    entry->tags = tags ? *tags : std::vector<std::string>();
    entry->message.assign(message);
    entry->priority = priority;
    entry->timestamp = TimeUtils::GetTimestampInMiliSeconds();
    entry->stackTrace.assign(stackTrace);
    std::size_t pending;
    {
        std::lock_guard logLock(w->logLock);
        w->log.push_back(std::move(entry));
        pending = w->log.size();
    }
    // Called after logLock is released, because Save locks the same non-recursive mutex.
    if (pending >= static_cast<std::size_t>(LOG_SIZE_TO_SYNC_POINT)) Save(false);
}

void GameLog::Flush() {
    Save(false);
}

void GameLog::Synchronize() {
    Save(true);
}

void GameLog::Start() {
    // Makes concurrent calls take turns; whoever comes second finds gWriter set and leaves.
    std::lock_guard start(gStartLock);
    if (gWriter) return;
    const auto platform = Engine::Application::Platform();
    // The engine's web players (numbers 3, 5 and 17) keep no files.
    const int number = static_cast<int>(platform);
    // gWriter stays null here, so later log calls return early.
    if (number == 3 || number == 5 || number == 17) return;
    auto writer = std::make_unique<Writer>();
    writer->log.reserve(LOG_INITIAL_SIZE);
    writer->threadLog.reserve(LOG_INITIAL_SIZE);
    writer->threadPool.reserve(LOG_INITIAL_SIZE);
    Engine::Debug::Log("Game Log initialised.");

    const std::string shared = GameLogConstants::SharedLogPath();
    const std::string folder = PathsHelper::ExternalStoragePersistentPath();
    if (Engine::File::Exists(shared)) {
        try {
            const std::string base = Engine::Path::Combine(
                folder, std::string(GameLogConstants::LOG_FILE_NAME) + "_" +
                            Engine::File::GetCreationTimeUtc(shared).ToString(DATE_TIME_FORMAT));
            // Finds the first free number: if the name ending in _1 is taken, the file becomes _2.
            for (int n = 1;; ++n) {
                const std::string candidate =
                    base + "_" + std::to_string(n) + "." + GameLogConstants::LOG_FILE_EXT;
                if (!Engine::File::Exists(candidate)) {
                    Engine::File::Move(shared, candidate);
                    break;
                }
            }
        } catch (const std::exception& error) {
            Engine::Debug::LogException(error);
        }
        // Runs even when the move above failed, and a failed removal doesn't stop the start
        // either.
        std::vector<std::string> backups = GameLogConstants::AllSharedLogBackupPaths();
        try {
            IOUtils::LimitFilesToLatest(backups, LOG_FILES_MAX_BACKUPS_COUNT, true);
        } catch (const std::exception& error) {
            Engine::Debug::LogException(error);
        }
    }
    if (Scheduler* scheduler = Scheduler::Instance())
        scheduler->Schedule(&GameLog::InternalFlush, 0.5f, Scheduler::REPEATS_INFINITELY);
    writer->pool = MakeEntries(LOG_INITIAL_SIZE);
    try {
        writer->logFile = std::make_unique<Engine::TextFileWriter>(shared);
    } catch (const std::exception& error) {
        // Start carries on with a null logFile.
        Engine::Debug::LogMessage(
            Engine::LogType::Exception,
            "Exception: Can't initialize log file. ---> " + KindOf(error) + ": " + error.what());
    }
    // Published only when fully set up, and before the hook and the thread that use it. Ownership
    // is given up for good, which keeps the detached thread's reference valid.
    gWriter = writer.release();
    gIsDisabled = false;
    ConsoleLogPropagator::Register(Engine::LogMessageHandler(&HandleEngineLog));
    // Entries logged before the thread runs are not lost: it looks at its list before it first
    // waits.
    std::thread([w = gWriter] { SaveWorker(*w); }).detach();
    Log(LogTags(std::vector<std::string>()), LogPriority::Info,
        "Game Log Start: " + Engine::DateTime::UtcNow().ToString("yyyy.MM.dd hh:mm:ss"),
        Engine::CaptureStackTrace(1), false);
}

}  // namespace Tavrix

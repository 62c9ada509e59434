#include "framework/services/io/log_to_file.h"

#include <typeinfo>

#include "engine/core/errors.h"
#include "engine/core/type_name.h"
#include "engine/core/value.h"
#include "engine/system/application.h"
#include "engine/system/datetime.h"
#include "framework/services/io/io_utils.h"
#include "framework/services/storage/json.h"

namespace Tavrix {

namespace {

constexpr LogMask kLogTypeToMask[] = {LogMask::Error, LogMask::Assert, LogMask::Warning,
                                      LogMask::Log, LogMask::Exception};

// The time stamp of a line: milliseconds since 1970-01-01 UTC with the
// clock's 100-ns fraction. Kept in one place so that the application clock
// can take over from the device clock here.
double CurrentUtcMilliseconds() {
    return static_cast<double>(Engine::DateTime::UtcNow().Ticks() -
                               Engine::DateTime::UnixEpochTicks) /
           static_cast<double>(Engine::TimeSpan::TicksPerMillisecond);
}

std::string FullText(const std::exception& error) {
    const char* kind = "Exception";
    if (auto e = dynamic_cast<const Engine::Exception*>(&error)) kind = e->kind();
    return std::string(kind) + ": " + error.what();
}

constexpr std::size_t kWriterBufferSize = 16 * 1024;

}  // namespace

LogMask LogMaskUtility::ToMask(Engine::LogType logType) {
    int index = static_cast<int>(logType);
    if (index < 0 || index >= 5) return NoLogs;
    return kLogTypeToMask[index];
}

std::string DebugName::GetDebugName(const std::type_info& type) {
    return "[" + Engine::ShortTypeName(type) + "]: ";
}

LogToFile::LogToFile(LogMask logMask, const std::string& directory, const std::string& logFileName,
                     const std::string& logFileExtension)
    : shared_(std::make_shared<Shared>()) {
    shared_->log.reserve(LOG_INITIAL_SIZE);
    shared_->pool.reserve(LOG_INITIAL_SIZE);
    shared_->threadPool.reserve(LOG_INITIAL_SIZE);

    directoryPath_ = directory.empty() ? Engine::Application::PersistentDataPath() : directory;
    logFileName_ = logFileName.empty() ? "gameLog" : logFileName;
    logFileExtension_ = logFileExtension.empty() ? ".txt" : logFileExtension;
    logMask_ = logMask;
    sharedLogPath_ = Engine::Path::Combine(directoryPath_, logFileName_ + logFileExtension_);

    bool backedUp = true;
    BackupPreviousFile(backedUp);

    for (int i = 0; i < LOG_INITIAL_SIZE; ++i)
        shared_->pool.push_back(std::make_unique<LogEntry>());
    shared_->entriesMade = LOG_INITIAL_SIZE;

    // A previous file that could not be moved aside is kept whole: new lines
    // go after its last one instead of over its start.
    OpenFile(!backedUp);

    saveThread_ = std::thread(&LogToFile::SaveWorker, shared_);
    // Once the thread sleeps, only the 64th entry, Flush or Synchronize wake it.
    shared_->threadStarted.WaitOne(DISPOSE_TIMEOUT_MS);

    Log("Log Start: " + Engine::DateTime::UtcNow().ToString(DATE_TIME_FORMAT) + ".", {},
        Engine::LogType::Log);
    Log("Application name: '" + Engine::Application::ProductName() + "', bundle id: '" +
            Engine::Application::BundleIdentifier() +
            "', version: " + Engine::Application::Version() + ".",
        {}, Engine::LogType::Log);

    handler_ = Engine::LogMessageHandler(this, &LogToFile::Log);
    Engine::Debug::AddLogMessageReceivedThreaded(handler_);
}

LogToFile::~LogToFile() {
    Dispose();
}

void LogToFile::BackupPreviousFile(bool& backedUp) {
    if (!Engine::File::Exists(sharedLogPath_)) return;
    try {
        Engine::DateTime created = Engine::File::GetCreationTimeUtc(sharedLogPath_);
        std::string base = Engine::Path::Combine(
            directoryPath_, logFileName_ + "_" + created.ToString(DATE_TIME_FORMAT));
        for (int n = 1;; ++n) {
            std::string candidate = base + "_" + std::to_string(n) + logFileExtension_;
            if (!Engine::File::Exists(candidate)) {
                Engine::File::Move(sharedLogPath_, candidate);
                break;
            }
        }
    } catch (const std::exception& error) {
        backedUp = false;
        Engine::Debug::LogException(error);
    }
    // Pruning must not stop the game from starting: a backup that cannot be
    // removed is logged and left.
    try {
        std::vector<std::string> backups = GetAllLogsPaths();
        IOUtils::LimitFilesToLatest(backups, LOG_FILES_MAX_BACKUPS_COUNT, true);
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    }
}

void LogToFile::OpenFile(bool append) {
    shared_->logFile.reset();
    try {
        shared_->logFile =
            std::make_unique<Engine::TextFileWriter>(sharedLogPath_, append, kWriterBufferSize);
    } catch (const std::exception& error) {
        Engine::Debug::LogMessage(Engine::LogType::Exception,
                                  "Exception: Can't initialize log file. ---> " + FullText(error),
                                  std::string(), nullptr);
    }
}

std::vector<std::string> LogToFile::GetAllLogsPaths() const {
    return IOUtils::SafeGetDirectoryFiles(directoryPath_, logFileName_ + "_*" + logFileExtension_,
                                          false);
}

LogToFile::EntryPtr LogToFile::GetLogEntry() {
    Shared& s = *shared_;
    std::lock_guard poolLock(s.poolLock);
    if (s.pool.empty()) {
        std::lock_guard threadPoolLock(s.threadPoolLock);
        for (auto& e : s.threadPool) s.pool.push_back(std::move(e));
        s.threadPool.clear();
    }
    if (s.pool.empty()) {
        for (int i = 1; i < LOG_POOL_INCREASE_COUNT; ++i)
            s.pool.push_back(std::make_unique<LogEntry>());
        s.entriesMade += LOG_POOL_INCREASE_COUNT;
        return std::make_unique<LogEntry>();
    }
    EntryPtr e = std::move(s.pool.back());
    s.pool.pop_back();
    return e;
}

void LogToFile::Log(const std::string& message, const std::string& stackTrace,
                    Engine::LogType logType) {
    if ((LogMaskUtility::ToMask(logType) & logMask_) == LogMaskUtility::NoLogs) return;
    // After Dispose nothing would take entries any more.
    if (disposed_.load(std::memory_order_relaxed)) return;
    EntryPtr entry = GetLogEntry();
    entry->timestamp = CurrentUtcMilliseconds();
    entry->message = message;
    entry->stackTrace = stackTrace;
    entry->logType = logType;
    bool syncPoint;
    {
        std::lock_guard lock(shared_->logLock);
        shared_->log.push_back(std::move(entry));
        syncPoint = shared_->log.size() >= static_cast<std::size_t>(LOG_SIZE_TO_SYNC_POINT);
    }
    if (syncPoint) Save(false);
}

void LogToFile::Save(bool sync, int millisecondsTimeout, bool* completed) {
    Shared& s = *shared_;
    {
        std::lock_guard lock(s.logLock);
        if (!s.log.empty()) {
            s.processingLogSaveCompleted.Reset();
            s.newLogPushedToSave.Set();
        }
    }
    if (sync) {
        bool done = s.processingLogSaveCompleted.WaitOne(millisecondsTimeout);
        if (completed) *completed = done;
    }
}

void LogToFile::Flush() {
    Save(false);
}

bool LogToFile::Synchronize(int millisecondsTimeout) {
    bool completed = true;
    Save(true, millisecondsTimeout, &completed);
    return completed;
}

void LogToFile::Dispose() {
    if (disposed_.exchange(true)) return;
    Engine::Debug::RemoveLogMessageReceivedThreaded(handler_);
    Shared& s = *shared_;
    {
        std::lock_guard lock(s.logLock);
        s.closeThread = true;
        s.processingLogSaveCompleted.Reset();
        s.newLogPushedToSave.Set();
    }
    // The thread writes what is pending, flushes, closes the file and ends.
    if (s.threadEnded.WaitOne(DISPOSE_TIMEOUT_MS)) {
        saveThread_.join();
    } else {
        // A stalled disk must not hang the quit; the thread keeps its own
        // reference to the shared state and finishes on its own.
        saveThread_.detach();
        Engine::Debug::LogWarning("Log file: the save thread did not finish writing within " +
                                  std::to_string(DISPOSE_TIMEOUT_MS) + " ms.");
    }
}

std::size_t LogToFile::PendingCount() const {
    std::lock_guard lock(shared_->logLock);
    return shared_->log.size();
}

bool LogToFile::WaitForSaveCompleted(int millisecondsTimeout) const {
    return shared_->processingLogSaveCompleted.WaitOne(millisecondsTimeout);
}

std::size_t LogToFile::EntriesMade() const {
    return shared_->entriesMade.load();
}

void LogToFile::SaveWorker(std::shared_ptr<Shared> shared) {
    Shared& s = *shared;
    std::vector<EntryPtr> batch;
    batch.reserve(LOG_INITIAL_SIZE);
    bool announced = false;
    while (true) {
        {
            std::lock_guard lock(s.logLock);
            s.newLogPushedToSave.Reset();
            for (auto& e : s.log) batch.push_back(std::move(e));
            s.log.clear();
        }
        if (batch.empty()) {
            if (s.logFile) {
                try {
                    s.logFile->Flush();
                } catch (const std::exception&) {
                }
            }
            // "Completed" is announced under the lock and only while nothing
            // is pending, so a Synchronize whose entries arrived during the
            // flush is not released before they are written.
            // The stop flag is read in the same section: entries that came
            // in after this look are drained before the thread ends.
            bool idle, stop;
            {
                std::lock_guard lock(s.logLock);
                idle = s.log.empty();
                if (idle) s.processingLogSaveCompleted.Set();
                stop = idle && s.closeThread;
            }
            if (!announced) {
                announced = true;
                s.threadStarted.Set();
            }
            if (stop) break;
            if (!idle) continue;
            s.newLogPushedToSave.WaitOne();
            continue;
        }
        if (s.logFile) WriteLogs(s, batch);
        {
            std::lock_guard lock(s.threadPoolLock);
            for (auto& e : batch) s.threadPool.push_back(std::move(e));
        }
        batch.clear();
    }
    if (s.logFile) {
        try {
            s.logFile->Close();
        } catch (const std::exception&) {
        }
    }
    s.threadEnded.Set();
}

void LogToFile::WriteLogs(Shared& s, const std::vector<EntryPtr>& batch) {
    auto map = std::make_shared<Engine::ValueMap>();
    const Engine::Value data(map);
    for (const auto& e : batch) {
        try {
            map->Set("time", e->timestamp);
            map->Set("msg", e->message);
            map->Set("type", Engine::LogTypeName(e->logType));
            if (e->stackTrace.empty())
                map->Remove("s");
            else
                map->Set("s", e->stackTrace);
            s.logFile->WriteLine(JSON::Encode(data));
        } catch (const std::exception&) {
            // One line lost; the rest of the batch still goes out.
        }
    }
}

}  // namespace Tavrix

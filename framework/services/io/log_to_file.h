#pragma once
// The live log file: the engine's log messages of the chosen types, one
// compact JSON object per line, in gameLog.txt of the persistent data
// folder, with up to 30 dated backups of earlier runs.
//
// Any thread may log: the caller fills a pooled entry and appends it to the
// pending list; a save thread encodes and writes. The thread is woken when
// 64 entries are pending, and by Flush and Synchronize.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/system_object.h"
#include "engine/system/files.h"
#include "engine/system/threading.h"

namespace Tavrix {

enum class LogMask : std::int32_t { Error = 1, Assert = 2, Warning = 4, Log = 8, Exception = 16 };

constexpr LogMask operator|(LogMask a, LogMask b) {
    return static_cast<LogMask>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr LogMask operator&(LogMask a, LogMask b) {
    return static_cast<LogMask>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

class LogMaskUtility {
  public:
    LogMaskUtility() = delete;
    static constexpr LogMask NoLogs = static_cast<LogMask>(0);
    static constexpr LogMask AllLogs = static_cast<LogMask>(31);
    static constexpr LogMask ErrorLogs = static_cast<LogMask>(19);
    static constexpr LogMask WarningAndErrorLogs = static_cast<LogMask>(23);

    // The bit of an engine log type; 0 for a number outside 0..4.
    static LogMask ToMask(Engine::LogType logType);
};

class DebugName {
  public:
    DebugName() = delete;
    // "[" + the short class name of the object's runtime type + "]: ".
    template <class T>
    static std::string GetDebugName(const T& obj) {
        return GetDebugName(typeid(obj));
    }
    static std::string GetDebugName(const std::type_info& type);
};

// A service the game registers like any other, hence the common root.
class LogToFile : public Engine::SystemObject {
  public:
    static constexpr const char* DATE_TIME_FORMAT = "yyyy.MM.dd_HH.mm.ss";
    static constexpr int LOG_FILES_MAX_BACKUPS_COUNT = 30;
    static constexpr int LOG_INITIAL_SIZE = 128;
    static constexpr int LOG_SIZE_TO_SYNC_POINT = 64;
    static constexpr int LOG_POOL_INCREASE_COUNT = 16;
    // How long Dispose waits for the last lines to reach the file.
    static constexpr int DISPOSE_TIMEOUT_MS = 2000;

    // Empty directory, name or extension mean the persistent data folder,
    // "gameLog" and ".txt". Backs up the previous file, opens the new one,
    // starts the save thread and subscribes to the engine's threaded log.
    explicit LogToFile(LogMask logMask = LogMaskUtility::ErrorLogs,
                       const std::string& directory = {}, const std::string& logFileName = {},
                       const std::string& logFileExtension = {});
    // Disposes.
    ~LogToFile();
    LogToFile(const LogToFile&) = delete;
    LogToFile& operator=(const LogToFile&) = delete;

    // The engine log handler; any thread; never waits for file work.
    void Log(const std::string& message, const std::string& stackTrace, Engine::LogType logType);
    // Asks the save thread to write what is pending; returns at once.
    void Flush();
    // Flush, then wait until everything pending has been written and the
    // file flushed. A negative timeout waits without limit; false when the
    // timeout passed first.
    bool Synchronize(int millisecondsTimeout = -1);
    // Stops listening, writes what is pending (waiting at most
    // DISPOSE_TIMEOUT_MS), ends the save thread and closes the file. Call it
    // when the application quits. Later calls do nothing.
    void Dispose();

    const std::string& GetCurrentLogPath() const { return sharedLogPath_; }
    // The backups in the folder, in the file system's order.
    std::vector<std::string> GetAllLogsPaths() const;

    // Entries appended and not yet taken by the save thread.
    std::size_t PendingCount() const;
    // Waits until the save thread has found nothing left to write, without
    // waking it; false on timeout.
    bool WaitForSaveCompleted(int millisecondsTimeout) const;
    // Entries made so far (free, pending, being written or handed back).
    std::size_t EntriesMade() const;

  private:
    struct LogEntry {
        double timestamp = 0;  // ms since 1970-01-01 UTC, with fraction
        std::string message;
        std::string stackTrace;
        Engine::LogType logType = Engine::LogType::Log;
    };
    using EntryPtr = std::unique_ptr<LogEntry>;

    // What the save thread shares with the callers. The thread holds it too,
    // so it stays valid should the thread outlive the object after a
    // Dispose that timed out.
    struct Shared {
        mutable std::mutex logLock;
        std::vector<EntryPtr> log;
        std::mutex poolLock;
        std::vector<EntryPtr> pool;
        std::mutex threadPoolLock;
        std::vector<EntryPtr> threadPool;
        Engine::ManualResetEvent newLogPushedToSave{false};
        Engine::ManualResetEvent processingLogSaveCompleted{true};
        Engine::ManualResetEvent threadEnded{false};
        Engine::ManualResetEvent threadStarted{false};
        std::atomic<bool> closeThread{false};
        std::atomic<std::size_t> entriesMade{0};
        std::unique_ptr<Engine::TextFileWriter> logFile;  // save thread only, once started
    };

    void BackupPreviousFile(bool& backedUp);
    void OpenFile(bool append);
    EntryPtr GetLogEntry();
    void Save(bool sync, int millisecondsTimeout = -1, bool* completed = nullptr);
    static void SaveWorker(std::shared_ptr<Shared> shared);
    static void WriteLogs(Shared& shared, const std::vector<EntryPtr>& batch);

    std::shared_ptr<Shared> shared_;
    std::string directoryPath_;
    std::string logFileName_;
    std::string logFileExtension_;
    std::string sharedLogPath_;
    LogMask logMask_;
    std::thread saveThread_;
    Engine::LogMessageHandler handler_;
    std::atomic<bool> disposed_{false};
};

}  // namespace Tavrix

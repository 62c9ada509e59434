#pragma once
// The tagged log: messages with text tags and a priority. Every Log form of
// its three fronts accepts its arguments and does nothing; in this game the
// tagged writer never starts, so it has no thread, no file and no hook into
// the engine log. What remains live are the priority settings and the
// argument checks of TaggedGameLog.

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace Tavrix {

enum class LogPriority : std::int32_t {
    Assert = 1,
    Exception = 2,
    Error = 4,
    Warning = 8,
    Info = 16,
    Debug = 32,
    Verbose = 64,
};
constexpr LogPriority operator|(LogPriority a, LogPriority b) {
    return static_cast<LogPriority>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasCommonBit(LogPriority a, LogPriority b) {
    return (static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)) != 0;
}

// A missing tag list; an empty one is a different thing (and an error).
using LogTags = std::optional<std::vector<std::string>>;
using LogArgs = std::initializer_list<Engine::Value>;

class TaggedGameLog {
  public:
    // ArgumentNullException naming "tags" when missing, ArgumentException
    // "is empty" naming "tags" when empty.
    explicit TaggedGameLog(const LogTags& tags);
    TaggedGameLog(LogPriority defaultPriority, const LogTags& tags);

    const std::vector<std::string>& tags() const { return tags_; }
    LogPriority priority() const { return priority_; }

    // All forms do nothing.
    void Log(LogPriority, std::string_view, const Engine::Value&) const {}
    void Log(LogPriority, std::string_view, const Engine::Value&, const Engine::Value&) const {}
    void Log(LogPriority, std::string_view, const Engine::Value&, const Engine::Value&,
             const Engine::Value&) const {}
    void Log(LogPriority, std::string_view, LogArgs) const {}
    void Log(LogPriority, std::string_view) const {}
    void Log(std::string_view, const Engine::Value&) const {}
    void Log(std::string_view, const Engine::Value&, const Engine::Value&) const {}
    void Log(std::string_view, const Engine::Value&, const Engine::Value&,
             const Engine::Value&) const {}
    void Log(std::string_view, LogArgs) const {}
    void Log(std::string_view) const {}
    void Log(const std::exception&) const {}

  private:
    std::vector<std::string> tags_;
    LogPriority priority_;
};

template <class T>
class GameLogGeneric {
  public:
    static void SetDefaultTags(const LogTags& value) { defaultTags = value; }
    static void SetDefaultPriority(LogPriority value) { defaultPriority = value; }
    static void GameLogGeneric_Conditional() {
        T discarded{};
        (void)discarded;
    }

    // All forms do nothing.
    static void Log(LogPriority, std::string_view, const Engine::Value&) {}
    static void Log(LogPriority, std::string_view, const Engine::Value&, const Engine::Value&) {}
    static void Log(LogPriority, std::string_view, const Engine::Value&, const Engine::Value&,
                    const Engine::Value&) {}
    static void Log(LogPriority, std::string_view, LogArgs) {}
    static void Log(LogPriority, std::string_view) {}
    static void Log(std::string_view, const Engine::Value&) {}
    static void Log(std::string_view, const Engine::Value&, const Engine::Value&) {}
    static void Log(std::string_view, const Engine::Value&, const Engine::Value&,
                    const Engine::Value&) {}
    static void Log(std::string_view, LogArgs) {}
    static void Log(std::string_view) {}
    static void Log(const std::exception&) {}
    static void Log(LogPriority, const std::exception&) {}

    static inline LogTags defaultTags;
    static inline LogPriority defaultPriority = LogPriority::Info;
};

class GameLog {
  public:
    GameLog() = delete;
    static constexpr const char* DATE_TIME_FORMAT = "yyyy.MM.dd_HH.mm.ss";
    static constexpr int LOG_FILES_MAX_BACKUPS_COUNT = 30;
    static constexpr int LOG_INITIAL_SIZE = 128;
    static constexpr int LOG_SIZE_TO_SYNC_POINT = 64;
    static constexpr int LOG_POOL_INCREASE_COUNT = 16;

    // All forms do nothing: the writer is never started in this game.
    static void Log(const LogTags&, LogPriority, std::string_view, const Engine::Value&) {}
    static void Log(const LogTags&, LogPriority, std::string_view, const Engine::Value&,
                    const Engine::Value&) {}
    static void Log(const LogTags&, LogPriority, std::string_view, const Engine::Value&,
                    const Engine::Value&, const Engine::Value&) {}
    static void Log(const LogTags&, LogPriority, std::string_view, LogArgs) {}
    static void Log(const LogTags&, LogPriority, std::string_view) {}
    static void Log(const LogTags&, const std::exception&) {}
    static void Log(const LogTags&, LogPriority, const std::exception&) {}
    static void Log(int, const LogTags&, const std::exception&) {}

    // The writer's own forms, which the empty ones above would have fed.
    // They never start the writer; before Start they do nothing.
    // A stack trace (skipping that many frames) for the priorities that
    // keep one.
    static void Log(int framesToSkip, const LogTags& tags, LogPriority priority,
                    std::string_view message);
    // "<Kind>: <message>", then "\nCaused by <Kind>: <message>" per nested
    // error, always at priority Exception.
    static void Log(int framesToSkip, const LogTags& tags, LogPriority priority,
                    const std::exception& error);
    // The full form: filtered by the ignore mask, then queued for the save
    // thread.
    static void Log(const LogTags& tags, LogPriority priority, std::string_view message,
                    std::string_view stackTrace, bool isEngineLog);

    // Starts the writer: backs up an earlier "game_log.txt", opens a new
    // one, mirrors the engine log and starts the save thread, which runs
    // until the process ends. Later calls do nothing. Nothing in this game
    // calls it.
    static void Start();
    // Hands the pending entries to the save thread; Synchronize also waits
    // until they are written. Nothing before Start.
    static void Flush();
    static void Synchronize();
    static void InternalFlush() { Flush(); }
};

class GameLogConstants {
  public:
    GameLogConstants() = delete;
    static constexpr const char* LOG_FILE_NAME = "game_log";
    static constexpr const char* LOG_FILE_EXT = "txt";
    static constexpr const char* LOG_FILE_NAME_WITH_EXT = "game_log.txt";

    // "game_log.txt" in the external storage folder (here the persistent
    // data folder).
    static std::string SharedLogPath();
    // game_log_*.txt files in that folder, listed without error logging.
    static std::vector<std::string> AllSharedLogBackupPaths();
    // Only inside the engine's editor, which this build never is.
    static std::optional<std::string> EditorLogPath() { return std::nullopt; }
    // True until GameLog::Start.
    static bool IsLoggerDisabled();
    // Despite its name, true for a priority that is ignored (one that
    // shares a bit with the ignore mask); callers of the original relied
    // on this, so the name and the meaning both stay.
    static bool IsLogPriorityEnabled(LogPriority priority);
    static bool IsLogPriorityDisabled(LogPriority priority) {
        return !IsLogPriorityEnabled(priority);
    }
    static void EnableStackTraceForAllPriorities();
    static void EnableStackTraceForDefaultPriorities();
    static void DisableStackTraceForAllPriorities();
    static void SetIgnoreLogWithPriority(LogPriority value);
    static LogPriority IgnoreLogWithPriority();
    static LogPriority KeepStackTraceForPriority();
};

}  // namespace Tavrix

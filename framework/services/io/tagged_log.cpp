#include "framework/services/io/tagged_log.h"

#include <atomic>

#include "engine/core/errors.h"
#include "engine/system/files.h"
#include "framework/services/io/io_utils.h"

namespace Tavrix {

namespace {
// Settings may be read from any thread that would log.
std::atomic<std::int32_t> gIgnoreLogWithPriority{
    static_cast<std::int32_t>(LogPriority::Debug | LogPriority::Verbose)};
std::atomic<std::int32_t> gKeepStackTraceForPriority{
    static_cast<std::int32_t>(LogPriority::Assert | LogPriority::Exception | LogPriority::Error)};
// The writer never starts, so it stays disabled.
constexpr bool kIsDisabled = true;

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

std::vector<std::string> GameLogConstants::AllSharedLogBackupPaths() {
    return IOUtils::SafeGetDirectoryFiles(PathsHelper::ExternalStoragePersistentPath(),
                                          std::string(LOG_FILE_NAME) + "_*." + LOG_FILE_EXT, false);
}

bool GameLogConstants::IsLoggerDisabled() {
    return kIsDisabled;
}

bool GameLogConstants::IsLogPriorityEnabled(LogPriority priority) {
    return HasCommonBit(priority, IgnoreLogWithPriority());
}

void GameLogConstants::EnableStackTraceForAllPriorities() {
    gKeepStackTraceForPriority = 65535;
}
void GameLogConstants::EnableStackTraceForDefaultPriorities() {
    gKeepStackTraceForPriority = 7;
}
void GameLogConstants::DisableStackTraceForAllPriorities() {
    gKeepStackTraceForPriority = 0;
}
void GameLogConstants::SetIgnoreLogWithPriority(LogPriority value) {
    gIgnoreLogWithPriority = static_cast<std::int32_t>(value);
}
LogPriority GameLogConstants::IgnoreLogWithPriority() {
    return static_cast<LogPriority>(gIgnoreLogWithPriority.load());
}
LogPriority GameLogConstants::KeepStackTraceForPriority() {
    return static_cast<LogPriority>(gKeepStackTraceForPriority.load());
}

}  // namespace Tavrix

#include "framework/services/io/tagged_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/errors.h"
#include "engine/system/application.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

using Tavrix::GameLog;
using Tavrix::GameLogConstants;
using Tavrix::GameLogGeneric;
using Tavrix::LogPriority;
using Tavrix::TaggedGameLog;

namespace {

TEST(TaggedGameLogTest, TagsAreRequired) {
    try {
        TaggedGameLog log(std::nullopt);
        FAIL();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "tags");
    }
    try {
        TaggedGameLog log(LogPriority::Error, std::vector<std::string>{});
        FAIL();
    } catch (const Engine::ArgumentNullException&) {
        FAIL() << "an empty list is not a missing one";
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.message(), "is empty");
        EXPECT_EQ(e.paramName(), "tags");
    }
    TaggedGameLog plain(std::vector<std::string>{"ui"});
    EXPECT_EQ(plain.priority(), LogPriority::Info);
    TaggedGameLog withPriority(LogPriority::Warning, std::vector<std::string>{"ui", "menu"});
    EXPECT_EQ(withPriority.priority(), LogPriority::Warning);
    EXPECT_EQ(withPriority.tags().size(), 2u);
}

struct Host {};

TEST(TaggedGameLogTest, EveryLogFormDoesNothing) {
    TestSupport::TempDir dir;
    Engine::Application::SetPersistentDataPath(dir.str());
    TestSupport::LogCapture capture;
    std::runtime_error error("bad");
    TaggedGameLog log(std::vector<std::string>{"t"});
    log.Log(LogPriority::Error, "{0}", 1);
    log.Log(LogPriority::Error, "{0}{1}", 1, Engine::Value());
    log.Log(LogPriority::Error, "{0}{1}{2}", 1, 2, 3);
    log.Log(LogPriority::Error, "{0}", {1, 2, 3, 4});
    log.Log(LogPriority::Assert, "message");
    log.Log("{0}", Engine::Value());
    log.Log("{0}{1}", 1, 2);
    log.Log("{0}{1}{2}", 1, 2, 3);
    log.Log("{0}", {1});
    log.Log("message");
    log.Log(error);

    GameLogGeneric<Host>::SetDefaultTags(std::nullopt);
    GameLogGeneric<Host>::SetDefaultPriority(LogPriority::Verbose);
    EXPECT_EQ(GameLogGeneric<Host>::defaultPriority, LogPriority::Verbose);
    GameLogGeneric<Host>::GameLogGeneric_Conditional();
    GameLogGeneric<Host>::Log(LogPriority::Error, "m");
    GameLogGeneric<Host>::Log("{0}", {1});
    GameLogGeneric<Host>::Log(LogPriority::Error, error);
    GameLogGeneric<Host>::Log(error);

    GameLog::Log(std::nullopt, LogPriority::Error, "m");
    GameLog::Log(std::vector<std::string>{"x"}, LogPriority::Error, "{0}", 1);
    GameLog::Log(std::vector<std::string>{"x"}, LogPriority::Error, "{0}", {1, 2});
    GameLog::Log(std::nullopt, error);
    GameLog::Log(2, std::nullopt, LogPriority::Exception, error);
    GameLog::Log(1, std::vector<std::string>{"x"}, LogPriority::Error, "m");
    GameLog::Flush();
    GameLog::Synchronize();

    EXPECT_TRUE(capture.Messages().empty());
    EXPECT_FALSE(std::filesystem::exists(GameLogConstants::SharedLogPath()));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_TRUE(GameLogConstants::IsLoggerDisabled());
    EXPECT_TRUE(GameLogConstants::AllSharedLogBackupPaths().empty());
    Engine::Application::SetPersistentDataPath("");
}

TEST(GameLogConstantsTest, PrioritySettings) {
    // Named "enabled" but true for an ignored priority.
    EXPECT_TRUE(GameLogConstants::IsLogPriorityEnabled(LogPriority::Debug));
    EXPECT_FALSE(GameLogConstants::IsLogPriorityEnabled(LogPriority::Error));
    EXPECT_TRUE(GameLogConstants::IsLogPriorityDisabled(LogPriority::Error));
    EXPECT_EQ(GameLogConstants::KeepStackTraceForPriority(), static_cast<LogPriority>(7));
    GameLogConstants::EnableStackTraceForAllPriorities();
    EXPECT_EQ(GameLogConstants::KeepStackTraceForPriority(), static_cast<LogPriority>(65535));
    GameLogConstants::DisableStackTraceForAllPriorities();
    EXPECT_EQ(GameLogConstants::KeepStackTraceForPriority(), static_cast<LogPriority>(0));
    GameLogConstants::EnableStackTraceForDefaultPriorities();
    EXPECT_EQ(GameLogConstants::KeepStackTraceForPriority(), static_cast<LogPriority>(7));
    GameLogConstants::SetIgnoreLogWithPriority(LogPriority::Error);
    EXPECT_TRUE(GameLogConstants::IsLogPriorityEnabled(LogPriority::Error));
    GameLogConstants::SetIgnoreLogWithPriority(LogPriority::Debug | LogPriority::Verbose);
    EXPECT_EQ(GameLogConstants::SharedLogPath(),
              Engine::Application::PersistentDataPath() + "/game_log.txt");
}

}  // namespace

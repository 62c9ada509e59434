/*
 * Checks what callers of the tagged log can rely on: which tag lists a logger accepts, that
 * logging leaves no trace while the writer is not started, and what the started writer puts in the
 * shared file. The logging state is static, so the writer is run only in a child process and the
 * silent test still finds the logger disabled. In the child, messages go through the writer into
 * the file, which is read back and decoded line by line. The last test steps through the static
 * priority settings in order.
 */
#include "framework/services/io/tagged_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "framework/services/storage/json.h"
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
        // The parameter name comes from the exception itself, so renaming the constructor
        // parameter alone does not break this check.
        EXPECT_EQ(e.paramName(), "tags");
    }
    try {
        // Missing and empty lists must stay apart. Handlers are tried in order, so the null type
        // comes first to fail the test instead of being taken for the plain argument error below.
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

// An empty type of its own gives GameLogGeneric a separate instantiation, so the defaults set
// through it do not reach other hosts.
struct Host {};

TEST(TaggedGameLogTest, EveryLogFormDoesNothing) {
    TestSupport::TempDir dir;
    // Must come before the log calls: the shared path is built from this folder, so a file written
    // by one of them would show up in the emptiness check.
    Engine::Application::SetPersistentDataPath(dir.str());
    TestSupport::LogCapture capture;
    std::runtime_error error("bad");
    TaggedGameLog log(std::vector<std::string>{"t"});
    log.Log(LogPriority::Error, "{0}", 1);
    // A default-constructed value is passed as an argument too, so the silent path has to cope
    // with one.
    log.Log(LogPriority::Error, "{0}{1}", 1, Engine::Value());
    log.Log(LogPriority::Error, "{0}{1}{2}", 1, 2, 3);
    // The braced list picks the form that takes a whole argument list. It holds four values for
    // one placeholder, which must not raise a format error.
    log.Log(LogPriority::Error, "{0}", {1, 2, 3, 4});
    log.Log(LogPriority::Assert, "message");
    log.Log("{0}", Engine::Value());
    log.Log("{0}{1}", 1, 2);
    log.Log("{0}{1}{2}", 1, 2, 3);
    log.Log("{0}", {1});
    log.Log("message");
    log.Log(error);

    // Missing tags are accepted as a default here, although the TaggedGameLog constructor throws
    // on them.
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
    // No writer is running, so both calls have nothing to wait for and must still return.
    GameLog::Flush();
    GameLog::Synchronize();

    EXPECT_TRUE(capture.Messages().empty());
    EXPECT_FALSE(std::filesystem::exists(GameLogConstants::SharedLogPath()));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_TRUE(GameLogConstants::IsLoggerDisabled());
    EXPECT_TRUE(GameLogConstants::AllSharedLogBackupPaths().empty());
    // The path is static, so it is changed here to keep later tests from building paths in this
    // test's folder.
    Engine::Application::SetPersistentDataPath("");
}

// The writer is process-wide and its thread never ends, so it is started in
// a child process; the child reports each failed check on stderr and exits
// with their count.
int WriterChecks(const std::filesystem::path& folder) {
    int failures = 0;
    // Records a failure and carries on, so one run of the child can report several broken checks.
    // It returns nothing, so a caller that depends on the result has to test the condition again.
    auto check = [&failures](bool ok, const std::string& what) {
        if (!ok) {
            ++failures;
            std::fprintf(stderr, "check failed: %s\n", what.c_str());
        }
    };
    Engine::Debug::SetConsoleEcho(false);
    // The order matters: the folder decides the shared path, and the old file must exist before
    // Start, which moves it aside as a backup.
    Engine::Application::SetPersistentDataPath(folder.string());
    const std::string shared = GameLogConstants::SharedLogPath();
    Engine::File::WriteAllText(shared, "earlier run\n");

    GameLog::Start();
    GameLog::Start();  // once only
    check(!GameLogConstants::IsLoggerDisabled(), "running after Start");
    // This also covers the repeated Start: a second rotation would leave two backups, and a second
    // start line would break the count of six lines below.
    const auto backups = GameLogConstants::AllSharedLogBackupPaths();
    // The size is tested first so that the first backup is read only when there is one.
    check(backups.size() == 1 && Engine::File::ReadAllText(backups[0]) == "earlier run\n",
          "the earlier file is kept as a numbered backup");

    // Of the calls from here on, the Debug one is dropped and five are written. With the line
    // Start writes, that makes six: start, two tags, error, plain exception, nested exception,
    // engine warning, at indexes 0 to 5.
    GameLog::Log(0, std::vector<std::string>{"deck", "ui"}, LogPriority::Warning, "two tags");
    GameLog::Log(0, std::vector<std::string>{"x"}, LogPriority::Debug, "ignored by default");
    GameLog::Log(0, std::vector<std::string>{"x"}, LogPriority::Error, "kept with its stack");
    std::runtime_error inner("disk full");
    try {
        // No exception is being handled at this point, so the nested pointer is null and the
        // logged text must have no cause.
        std::throw_with_nested(Engine::IOException("save failed"));
    } catch (const std::exception& error) {
        GameLog::Log(0, std::vector<std::string>{"io"}, LogPriority::Info, error);
    }
    try {
        try {
            throw inner;
        } catch (...) {
            // Thrown inside a handler, this one captures the runtime error, which must appear as
            // the cause.
            std::throw_with_nested(Engine::IOException("save failed"));
        }
    } catch (const std::exception& error) {
        GameLog::Log(0, std::vector<std::string>{"io"}, LogPriority::Info, error);
    }
    Engine::Debug::LogWarning("from the engine");
    // The writer works on its own thread, so without this wait the file could be read before all
    // lines are in it.
    GameLog::Synchronize();

    std::vector<Engine::Value> lines;
    std::string text = Engine::File::ReadAllText(shared);
    // Takes only text that ends in a newline. For "a\nb\n" the pairs of start and end are 0,1 and
    // 2,3, then no newline is found and the loop stops.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(Tavrix::JSON::Decode(text.substr(start, end - start)));
    check(lines.size() == 6, "six lines, got " + std::to_string(lines.size()) + ":\n" + text);
    // The checks below index up to lines[5], so a wrong count has to end the run here.
    if (lines.size() != 6) return failures;
    auto member = [](const Engine::Value& line, const char* key) { return line.AsMap().At(key); };
    std::vector<std::string> keys;
    // Walks the entries in stored order, so the comparison fails on a changed order as well as on
    // a missing or extra key.
    for (const auto& [key, value] : lines[1].AsMap().Entries()) keys.push_back(key.AsString());
    check(keys == std::vector<std::string>{"time", "tags", "prio", "msg"},
          "keys of a line without a stack trace in order");
    check(member(lines[0], "msg").AsString().rfind("Game Log Start: ", 0) == 0,
          "the start line comes first");
    check(Tavrix::JSON::Encode(member(lines[1], "tags")) == "[\"deck\",\"ui\"]", "tags");
    check(Tavrix::JSON::Encode(member(lines[1], "prio")) == "8", "priority as its number");
    check(member(lines[1], "time").IsNumber(), "time stamp");
    check(member(lines[2], "msg").AsString() == "kept with its stack" &&
              lines[2].AsMap().ContainsKey("stack"),
          "an error keeps a stack trace");
    // The call passed Info, yet the line holds 2: an exception object is written under the
    // exception priority whatever the caller asked for.
    check(member(lines[3], "msg").AsString() == "IOException: save failed" &&
              Tavrix::JSON::Encode(member(lines[3], "prio")) == "2",
          "an error object at priority Exception");
    check(member(lines[4], "msg").AsString() ==
              "IOException: save failed\nCaused by Exception: disk full",
          "nested errors follow as causes: " + member(lines[4], "msg").AsString());
    // No GameLog call made this line. It came from Engine::Debug, which the running writer listens
    // to.
    check(member(lines[5], "msg").AsString() == "from the engine" &&
              Tavrix::JSON::Encode(member(lines[5], "tags")) == "[\"engine\"]",
          "the engine log is mirrored with the engine tag");
    return failures;
}

TEST(GameLogWriterTest, StartedDirectlyItWritesTaggedJsonLines) {
    TestSupport::TempDir dir;
    // This style runs the test binary anew for the child instead of only forking, so the writer
    // starts in a fresh process and the parent's logger stays off.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _Exit skips static destructors, which could otherwise run while the writer thread is still
    // busy. A count of 0 is the passing exit code.
    EXPECT_EXIT(std::_Exit(WriterChecks(dir.path())), ::testing::ExitedWithCode(0), "");
}

TEST(GameLogConstantsTest, PrioritySettings) {
    // Named "enabled" but true for an ignored priority.
    EXPECT_TRUE(GameLogConstants::IsLogPriorityEnabled(LogPriority::Debug));
    EXPECT_FALSE(GameLogConstants::IsLogPriorityEnabled(LogPriority::Error));
    EXPECT_TRUE(GameLogConstants::IsLogPriorityDisabled(LogPriority::Error));
    // The setting is a bit mask. 7 is the lowest three bits, and a warning is written as 8, so the
    // writer's warning line has no stack while its error line has one.
    EXPECT_EQ(GameLogConstants::KeepStackTraceForPriority(), static_cast<LogPriority>(7));
    GameLogConstants::EnableStackTraceForAllPriorities();
    // 65535 is sixteen set bits, so each priority within them keeps its stack.
    EXPECT_EQ(GameLogConstants::KeepStackTraceForPriority(), static_cast<LogPriority>(65535));
    GameLogConstants::DisableStackTraceForAllPriorities();
    EXPECT_EQ(GameLogConstants::KeepStackTraceForPriority(), static_cast<LogPriority>(0));
    GameLogConstants::EnableStackTraceForDefaultPriorities();
    EXPECT_EQ(GameLogConstants::KeepStackTraceForPriority(), static_cast<LogPriority>(7));
    GameLogConstants::SetIgnoreLogWithPriority(LogPriority::Error);
    EXPECT_TRUE(GameLogConstants::IsLogPriorityEnabled(LogPriority::Error));
    // Two flags in one call show that the ignored priorities form a set, not a threshold. The call
    // replaces the mask, so Error is no longer ignored and Debug is again.
    GameLogConstants::SetIgnoreLogWithPriority(LogPriority::Debug | LogPriority::Verbose);
    EXPECT_EQ(GameLogConstants::SharedLogPath(),
              Engine::Application::PersistentDataPath() + "/game_log.txt");
}

}  // namespace

/*
 * Checks a logger that turns engine messages and direct Log calls into JSON lines, which a save
 * thread writes to gameLog.txt. Writing happens later than logging, so the tests synchronize, wait
 * for a save or end the logger before they read the file back. Constructing the logger already
 * turns a previous file into a numbered backup and limits the backups, so the files a test needs
 * are put in place first. Further tests cover the mask filter, the reuse of entries, two threads
 * logging at once, and what happens at shutdown or when the file cannot be opened.
 */
#include "framework/services/io/log_to_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/system/application.h"
#include "engine/system/datetime.h"
#include "engine/system/files.h"
#include "framework/services/storage/json.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

using Engine::LogType;
using Tavrix::LogMask;
using Tavrix::LogMaskUtility;
using Tavrix::LogToFile;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as written, and a final line feed does not produce an extra empty
// line. A missing file gives an empty list just like an empty one, so a test that needs the
// difference has to check that the file exists.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The stream closes on return, so a logger constructed afterwards finds the complete text.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A file's update time is the later of its write and creation times; the
// creation time cannot be set, so "newer" files get a write time ahead.
void MakeNewer(const fs::path& path, int hours) {
    Engine::File::SetLastWriteTimeUtc(path.string(), Engine::DateTime::UtcNow().AddHours(hours));
}

class LogToFileTest : public ::testing::Test {
  protected:
    // The clock source is shared by the process; a fixed one left behind would freeze the time for
    // later tests.
    void TearDown() override { Engine::SetUtcClockSource(nullptr); }
    std::string LogPath() const { return (dir.path() / "gameLog.txt").string(); }
    // Destroyed after the test body, so loggers local to a test have closed their files before the
    // folder is removed.
    TestSupport::TempDir dir;
};

TEST(LogMaskUtilityTest, MapsEngineTypesToBits) {
    EXPECT_EQ(LogMaskUtility::ToMask(LogType::Error), LogMask::Error);
    EXPECT_EQ(LogMaskUtility::ToMask(LogType::Assert), LogMask::Assert);
    EXPECT_EQ(LogMaskUtility::ToMask(LogType::Warning), LogMask::Warning);
    EXPECT_EQ(LogMaskUtility::ToMask(LogType::Log), LogMask::Log);
    EXPECT_EQ(LogMaskUtility::ToMask(LogType::Exception), LogMask::Exception);
    // Values outside the tested types get no bits at all, so such a message passes no filter by
    // accident.
    EXPECT_EQ(LogMaskUtility::ToMask(static_cast<LogType>(5)), LogMaskUtility::NoLogs);
    EXPECT_EQ(LogMaskUtility::ToMask(static_cast<LogType>(-1)), LogMaskUtility::NoLogs);
    EXPECT_EQ(LogMaskUtility::ErrorLogs, LogMask::Error | LogMask::Assert | LogMask::Exception);
}

namespace Outer {
// The virtual destructor makes the type polymorphic, which is what lets the runtime class be found
// through a base reference.
struct Widget {
    virtual ~Widget() = default;
};
struct Button : Widget {};
}  // namespace Outer

TEST(DebugNameTest, ShortRuntimeClassName) {
    Outer::Button button;
    const Outer::Widget& widget = button;
    // The reference is to Widget, but the name is that of the actual object, without its
    // namespaces.
    EXPECT_EQ(Tavrix::DebugName::GetDebugName(widget), "[Button]: ");
}

TEST_F(LogToFileTest, ErrorMaskKeepsErrorsAssertsAndExceptionsAsJsonLines) {
    // 2024-12-18 09:41:07.1234567 UTC
    Engine::DateTime fixed(2024, 12, 18, 9, 41, 7, Engine::DateTimeKind::Utc);
    // A tick is 100 ns, so 1'234'567 ticks add 123.4567 ms to the fixed second. The lines give
    // milliseconds since 1970 with two decimals, hence the ending 123.46.
    Engine::SetUtcClockSource([t = fixed.Ticks() + 1'234'567] { return t; });
    {
        LogToFile log(LogMaskUtility::ErrorLogs, dir.str());
        // The mask drops this warning and the plain message after it, so three of the five
        // messages reach the file.
        Engine::Debug::LogWarning("a warning");
        Engine::Debug::Log("a message");
        Engine::Debug::LogMessage(LogType::Error, "line\nfeed \"quoted\" back\\slash \xC3\xA9", "",
                                  nullptr);
        Engine::Debug::LogMessage(LogType::Assert, "assert", "at Main()\n", nullptr);
        Engine::Debug::LogMessage(LogType::Exception, "boom", "", nullptr);
        ASSERT_TRUE(log.Synchronize());
        auto lines = ReadLines(LogPath());
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(
            lines[0],
            R"({"time":1734514867123.46,"msg":"line\nfeed \"quoted\" back\\slash \u00e9","type":"Error"})");
        // Only this message comes with a stack text, which is stored under "s".
        EXPECT_EQ(lines[1],
                  R"({"time":1734514867123.46,"msg":"assert","type":"Assert","s":"at Main()\n"})");
        EXPECT_EQ(lines[2], R"({"time":1734514867123.46,"msg":"boom","type":"Exception"})");
        // Without a stack the "s" member is left out.
        EXPECT_EQ(log.GetCurrentLogPath(), LogPath());
    }
}

TEST_F(LogToFileTest, AllLogsStartWithTheTwoStartLines) {
    LogToFile log(LogMaskUtility::AllLogs, dir.str());
    Engine::Debug::LogMessage(LogType::Warning, "w", "", nullptr);
    ASSERT_TRUE(log.Synchronize());
    auto lines = ReadLines(LogPath());
    // Two start lines and the warning. The start lines are of type Log, so a logger with the error
    // mask does not write them.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(
        lines[0],
        MatchesRegex(
            R"(\{"time":[0-9.]+,"msg":"Log Start: [0-9]{4}\.[0-9]{2}\.[0-9]{2}_[0-9]{2}\.[0-9]{2}\.[0-9]{2}\.","type":"Log"\})"));
    EXPECT_THAT(lines[1],
                HasSubstr(R"("msg":"Application name: ')" + Engine::Application::ProductName() +
                          "', bundle id: '" + Engine::Application::BundleIdentifier()));
    EXPECT_THAT(lines[1], HasSubstr(R"(","type":"Log"})"));
    EXPECT_THAT(lines[2], HasSubstr(R"("type":"Warning"})"));
}

TEST_F(LogToFileTest, DefaultsToGameLogInThePersistentDataFolder) {
    // Set before the logger is constructed, because that is when the default folder is chosen.
    Engine::Application::SetPersistentDataPath(dir.str());
    {
        LogToFile log;
        EXPECT_EQ(log.GetCurrentLogPath(), LogPath());
        Engine::Debug::LogMessage(LogType::Warning, "dropped", "", nullptr);
        Engine::Debug::LogMessage(LogType::Log, "dropped", "", nullptr);
        ASSERT_TRUE(log.Synchronize());
    }
    Engine::Application::SetPersistentDataPath("");
    // Checked on its own because reading a missing file would also give no lines.
    EXPECT_TRUE(fs::exists(LogPath()));
    EXPECT_TRUE(ReadLines(LogPath()).empty());  // mask 19: no start lines, no warnings
}

TEST_F(LogToFileTest, PreviousFileBecomesNumberedBackupAndNewFileStartsEmpty) {
    WriteFile(dir.path() / "gameLog.txt", "{\"old\":1}\n");
    // Read before the logger exists, since the backup is named after the creation time of the file
    // that is about to be moved.
    std::string stamp =
        Engine::File::GetCreationTimeUtc(LogPath()).ToString(LogToFile::DATE_TIME_FORMAT);
    // The first number is taken, so the backup gets the second.
    WriteFile(dir.path() / ("gameLog_" + stamp + "_1.txt"), "taken\n");
    {
        LogToFile log(LogMaskUtility::ErrorLogs, dir.str());
        log.Log("new", "", LogType::Error);
        ASSERT_TRUE(log.Synchronize());
        auto backup = dir.path() / ("gameLog_" + stamp + "_2.txt");
        ASSERT_TRUE(fs::exists(backup));
        EXPECT_EQ(ReadLines(backup.string()), std::vector<std::string>{"{\"old\":1}"});
        auto lines = ReadLines(LogPath());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(lines[0], HasSubstr("\"msg\":\"new\""));
        // The two numbered backups, _1 and _2; the file being written is not counted.
        EXPECT_EQ(log.GetAllLogsPaths().size(), 2u);
    }
}

TEST_F(LogToFileTest, FailedBackupAppendsInsteadOfOverwriting) {
    // A long old file: writing from its start would leave a torn tail.
    std::string old;
    for (int i = 0; i < 50; ++i) old += "{\"old\":" + std::to_string(i) + "}\n";
    WriteFile(dir.path() / "gameLog.txt", old);
    std::string stamp =
        Engine::File::GetCreationTimeUtc(LogPath()).ToString(LogToFile::DATE_TIME_FORMAT);
    // A folder under the backup name: it does not count as a file, and the
    // move onto it fails.
    fs::create_directory(dir.path() / ("gameLog_" + stamp + "_1.txt"));
    TestSupport::LogCapture capture;
    {
        LogToFile log(LogMaskUtility::ErrorLogs, dir.str());
        log.Log("new", "", LogType::Error);
        ASSERT_TRUE(log.Synchronize());
    }
    // The failed move is reported once and does not keep the logger from opening its file.
    EXPECT_EQ(capture.Count(LogType::Exception), 1u);
    auto lines = ReadLines(LogPath());
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines[49], "{\"old\":49}");
    EXPECT_THAT(lines[50], HasSubstr("\"msg\":\"new\""));
    // Each line still decodes by itself, so the new entry neither cut into an old line nor joined
    // one.
    for (const auto& line : lines) EXPECT_TRUE(Tavrix::JSON::Decode(line).IsMap()) << line;
}

TEST_F(LogToFileTest, KeepsTheThirtyNewestBackups) {
    WriteFile(dir.path() / "gameLog.txt", "current\n");
    // The current file becomes a backup too, which makes 1 + 29 + 1 = 31, one above the limit.
    // With this one 100 hours ahead and the others 1 to 29 hours ahead, "oldest" is the one to go.
    MakeNewer(dir.path() / "gameLog.txt", 100);
    WriteFile(dir.path() / "gameLog_oldest_1.txt", "x");
    for (int i = 0; i < 29; ++i) {
        auto p = dir.path() / ("gameLog_b" + std::to_string(i) + "_1.txt");
        WriteFile(p, "x");
        MakeNewer(p, i + 1);
    }
    WriteFile(dir.path() / "other.txt", "not a backup");
    LogToFile log(LogMaskUtility::ErrorLogs, dir.str());
    auto backups = log.GetAllLogsPaths();
    EXPECT_EQ(backups.size(), 30u);
    EXPECT_FALSE(fs::exists(dir.path() / "gameLog_oldest_1.txt"));
    // The name does not fit the backup pattern, so the file is neither counted nor deleted.
    EXPECT_TRUE(fs::exists(dir.path() / "other.txt"));
}

TEST_F(LogToFileTest, WithoutPreviousFileNothingIsPruned) {
    // Five more than the limit, yet all of them stay: old backups are removed only when a previous
    // log file is turned into a new one.
    for (int i = 0; i < 35; ++i)
        WriteFile(dir.path() / ("gameLog_b" + std::to_string(i) + "_1.txt"), "x");
    LogToFile log(LogMaskUtility::ErrorLogs, dir.str());
    EXPECT_EQ(log.GetAllLogsPaths().size(), 35u);
}

TEST_F(LogToFileTest, SixtyFourthPendingEntryWakesTheWriter) {
    LogToFile log(LogMaskUtility::ErrorLogs, dir.str());
    for (int i = 0; i < 63; ++i) log.Log("m" + std::to_string(i), "", LogType::Error);
    EXPECT_EQ(log.PendingCount(), 63u);  // the save thread still sleeps
    log.Log("m63", "", LogType::Error);
    // Waits instead of calling Synchronize, which would bring about the save itself and hide
    // whether the 64th entry did.
    ASSERT_TRUE(log.WaitForSaveCompleted(10000));
    EXPECT_EQ(log.PendingCount(), 0u);
    EXPECT_EQ(ReadLines(LogPath()).size(), 64u);
}

TEST_F(LogToFileTest, SynchronizeReturnsAfterTheLinesAreFlushed) {
    LogToFile log(LogMaskUtility::ErrorLogs, dir.str());
    // Even a zero timeout succeeds when there is nothing to write.
    EXPECT_TRUE(log.Synchronize(0));  // nothing pending: at once
    for (int i = 0; i < 3; ++i) log.Log("m", "", LogType::Error);
    ASSERT_TRUE(log.Synchronize());
    EXPECT_EQ(ReadLines(LogPath()).size(), 3u);
    log.Flush();  // nothing pending: no effect
    EXPECT_EQ(log.PendingCount(), 0u);
}

TEST_F(LogToFileTest, EntriesAreRecycledAndGrowSixteenAtATime) {
    LogToFile log(LogMaskUtility::ErrorLogs, dir.str());
    EXPECT_EQ(log.EntriesMade(), 128u);
    for (int round = 0; round < 5; ++round) {
        // 60 entries stay below the 64 that wake the writer, and each round is written before the
        // next begins. The 300 lines therefore fit the 128 entries made at the start only if
        // written entries are used again.
        for (int i = 0; i < 60; ++i) log.Log("m", "", LogType::Error);
        ASSERT_TRUE(log.Synchronize());
    }
    EXPECT_EQ(log.EntriesMade(), 128u);  // written entries came back
    EXPECT_EQ(ReadLines(LogPath()).size(), 300u);
}

TEST_F(LogToFileTest, TwoThreadsLoseAndDuplicateNoLine) {
    constexpr int kPerThread = 10000;
    LogToFile log(LogMaskUtility::ErrorLogs, dir.str());
    // Each message carries the thread and a running number, such as "t1:42", so that lost,
    // repeated or reordered lines can be told apart afterwards.
    auto worker = [](int id) {
        for (int i = 0; i < kPerThread; ++i)
            Engine::Debug::LogMessage(
                LogType::Error, "t" + std::to_string(id) + ":" + std::to_string(i), "", nullptr);
    };
    std::thread a(worker, 0), b(worker, 1);
    // Both threads have to finish before Synchronize, or messages could still arrive after it has
    // returned.
    a.join();
    b.join();
    ASSERT_TRUE(log.Synchronize());
    auto lines = ReadLines(LogPath());
    ASSERT_EQ(lines.size(), 2u * kPerThread);
    int next[2] = {0, 0};
    for (const auto& line : lines) {
        Engine::Value v = Tavrix::JSON::Decode(line);
        ASSERT_TRUE(v.IsMap()) << line;
        const std::string& msg = v.AsMap().At("msg").AsString();
        // For "t1:42" the character at index 1 is the thread, and the text from index 3 on is the
        // running number.
        int id = msg[1] - '0';
        int n = std::stoi(msg.substr(3));
        // Each thread's lines come whole and in its own order.
        ASSERT_EQ(n, next[id]) << msg;
        ++next[id];
    }
    EXPECT_EQ(next[0], kPerThread);
    EXPECT_EQ(next[1], kPerThread);
    EXPECT_GE(log.EntriesMade(), 128u);
    // How many entries are needed depends on how the threads and the writer interleave, so only
    // the step is checked: growth beyond 128 comes in multiples of 16.
    EXPECT_EQ((log.EntriesMade() - 128) % 16, 0u);
}

TEST_F(LogToFileTest, DisposeWritesPendingLinesClosesAndStopsListening) {
    LogToFile log(LogMaskUtility::ErrorLogs, dir.str());
    // Ten entries are too few to wake the writer, so the lines found after Dispose were written by
    // Dispose.
    for (int i = 0; i < 10; ++i) log.Log("m", "", LogType::Error);
    log.Dispose();
    EXPECT_EQ(ReadLines(LogPath()).size(), 10u);
    // Neither an engine message nor a direct Log call reaches the file after disposal, and
    // Synchronize still returns true at once instead of waiting for a save.
    Engine::Debug::LogMessage(LogType::Error, "after", "", nullptr);
    log.Log("after", "", LogType::Error);
    log.Dispose();  // second call does nothing
    EXPECT_TRUE(log.Synchronize(0));
    EXPECT_EQ(ReadLines(LogPath()).size(), 10u);
}

TEST_F(LogToFileTest, DestructionKeepsTheLastLines) {
    {
        LogToFile log(LogMaskUtility::ErrorLogs, dir.str());
        // Five pending entries and no Synchronize: leaving the scope has to write them.
        for (int i = 0; i < 5; ++i) Engine::Debug::LogMessage(LogType::Error, "last", "", nullptr);
    }
    EXPECT_EQ(ReadLines(LogPath()).size(), 5u);
}

TEST_F(LogToFileTest, UnopenableFileIsLoggedAndLoggingGoesOn) {
    // A regular file stands where the log folder should be, so no log file can be opened below it.
    WriteFile(dir.path() / "notAFolder", "x");
    // Created before the logger, because the failure is logged while the logger is being
    // constructed.
    TestSupport::LogCapture capture;
    LogToFile log(LogMaskUtility::ErrorLogs, (dir.path() / "notAFolder").string());
    EXPECT_TRUE(capture.Contains(LogType::Exception, "Can't initialize log file."));
    // 100 entries pass the threshold that wakes the writer, so saving is also tried without a
    // file. Synchronize still returns true, which here does not mean that the lines were stored.
    for (int i = 0; i < 100; ++i) log.Log("m", "", LogType::Error);
    EXPECT_TRUE(log.Synchronize());
    EXPECT_TRUE(log.GetAllLogsPaths().empty());
}

}  // namespace

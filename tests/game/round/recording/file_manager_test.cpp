// The round's video files: only the recorder's own files are deleted, only
// the round's recording is copied, a copy never replaces a file and reports
// success only when it happened, too little space fails before copying, and
// a disk that fills during the copy fails as too little space does.

#include "game/round/recording/file_manager.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/os/storage_paths.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace Charadix {
namespace {

namespace fs = std::filesystem;
using Engine::LogType;

// Populate writes the recording under this name and the tests look for the same name in the movies
// folder, because a copy keeps its file name.
constexpr const char* kRecording = "recording_2026_12_29_17_30_05_042.mp4";

// Runs a real FileManager on two temporary folders, data_ for the recordings and movies_ for the
// copies. Its four events are noted as words in reports_, so a test can compare which reports came
// and also their order.
class FileManagerTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::Debug::SetConsoleEcho(false);
        Engine::DeviceInfo::ResetForTests();
        Engine::StoragePaths::ResetForTests();
        Engine::Application::SetPersistentDataPath(data_.str());
        // The Movies folder itself is not created here. A save has to make it, and tests that need
        // it beforehand create it themselves.
        Engine::StoragePaths::SetMoviesFolder((movies_.path() / "Movies").string());
        // Exactly the limit, so every save that succeeds with this setting also shows that free
        // space equal to the minimum counts as enough.
        Engine::DeviceInfo::setFreeSpaceBytes(FileManager::kDefaultMinDiskSpaceInBytes);
        files_ = Engine::SceneObject::Create("FileManager")->AddComponent<FileManager>();
        auto note = [this](const char* what) {
            return Engine::Delegate<void()>([this, what] { reports_.push_back(what); });
        };
        files_->onSaveVideoComplete.Add(note("complete"));
        files_->onSaveVideoFailed.Add(note("failed"));
        files_->onNotEnoughDiskSpace.Add(note("space"));
        files_->onSaveEnded().Add(note("ended"));
    }
    void TearDown() override {
        // The scene goes first, while the paths its objects may still use are in place.
        SceneFixture::TearDown();
        Engine::DeviceInfo::ResetForTests();
        Engine::StoragePaths::ResetForTests();
        Engine::Application::SetPersistentDataPath("");
    }

    // The data folder with other files whose names hold ".mp4", and the
    // round's recording.
    std::string Populate() {
        // Each name misses part of the pattern: "other.mp4" lacks the prefix,
        // "recording_notes.txt" lacks the ending, and "notes.mp4.json" lacks the prefix and holds
        // ".mp4" only in its middle.
        for (const char* name : {"notes.mp4.json", "other.mp4", "recording_notes.txt"})
            Engine::File::WriteAllText(data_.str() + "/" + name, name);
        // The name fits the pattern completely, but it is a folder, so cleaning must look at more
        // than the name.
        fs::create_directories(data_.path() / "recording_folder.mp4");
        const std::string recording = data_.str() + "/" + kRecording;
        Engine::File::WriteAllText(recording, "the round's video");
        return recording;
    }
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        // A directory_iterator on a missing folder throws. Here a missing folder reads as an empty
        // one, which lets tests check that nothing was copied without caring whether the folder
        // was made.
        if (!fs::exists(folder)) return names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        // Directory order is unspecified, so the names are sorted before they are compared with a
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // A save to its end: the copy at the end of a frame, the report at the next.
    void Save() {
        files_->SaveVideoFilesToMoviesDirectory();
        Frames(3);
    }

    TestSupport::TempDir data_, movies_;
    FileManager* files_ = nullptr;
    std::vector<std::string> reports_;
};

TEST_F(FileManagerTest, TellsTheRecordersFileNamesFromOthers) {
    // The prefix must open the name and the ending must close it, in exactly this case. Nothing is
    // required between them: "recording_.mp4" counts, while "my_recording_2026.mp4" and
    // "recording_2026.mp4.part" do not.
    const struct {
        const char* name;
        bool recording;
    } cases[] = {
        {kRecording, true},
        {"recording_.mp4", true},
        {"notes.mp4.json", false},
        {"other.mp4", false},
        {"recording_2026.mp4.part", false},
        {"my_recording_2026.mp4", false},
        {"recording_2026.MP4", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FileManager::IsRecordingFileName(c.name), c.recording) << c.name;
}

TEST_F(FileManagerTest, CleaningRemovesOnlyTheRecordersFiles) {
    const std::string recording = Populate();
    // A recording left from an earlier round. It is not the one set below, so its removal shows
    // that cleaning goes by name pattern and not by the round's path.
    Engine::File::WriteAllText(data_.str() + "/recording_2026_12_28_09_00_00_000.mp4", "yesterday");
    files_->setRoundRecording(recording);
    files_->CleanVideoFiles();
    EXPECT_EQ(Names(data_.path()), (std::vector<std::string>{"notes.mp4.json", "other.mp4",
                                                             "recording_folder.mp4",
                                                             "recording_notes.txt"}));
    // The path is forgotten along with the file, so a later save cannot start from a recording
    // that was just deleted.
    EXPECT_EQ(files_->roundRecording(), "");
    // Nothing to clean is no error.
    TestSupport::LogCapture log;
    files_->CleanVideoFiles();
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
}

TEST_F(FileManagerTest, SavingCopiesOnlyTheRoundsRecordingIntoTheMoviesFolder) {
    const std::string recording = Populate();
    Engine::File::WriteAllText(data_.str() + "/recording_2026_12_28_09_00_00_000.mp4", "yesterday");
    files_->setRoundRecording(recording);
    files_->SaveVideoFilesToMoviesDirectory();
    // No frame has run yet. The flag must be up as soon as the save is asked for, since it is what
    // holds back a second one.
    EXPECT_TRUE(files_->saveInProgress());
    // The copy waits for the end of the frame.
    EXPECT_TRUE(Names(movies_.path() / "Movies").empty());
    Frames(3);
    EXPECT_FALSE(files_->saveInProgress());
    // Yesterday's file fits the recorder's pattern too and still stays out: saving goes by the
    // round's path, not by the pattern.
    EXPECT_EQ(Names(movies_.path() / "Movies"), std::vector<std::string>{kRecording});
    EXPECT_EQ(Engine::File::ReadAllText((movies_.path() / "Movies" / kRecording).string()),
              "the round's video");
    EXPECT_EQ(reports_, (std::vector<std::string>{"complete", "ended"}));
    // The original stays for the replay.
    EXPECT_TRUE(Engine::File::Exists(recording));
}

TEST_F(FileManagerTest, ASaveThatCopiesNothingFails) {
    const struct {
        const char* what;
        std::function<std::string()> arrange;  // the round's recording
        const char* logged;
    } cases[] = {
        {"the movies folder holds the name already",
         [this] {
             const std::string recording = Populate();
             fs::create_directories(movies_.path() / "Movies");
             Engine::File::WriteAllText((movies_.path() / "Movies" / kRecording).string(), "mine");
             return recording;
         },
         "Copy Video issue: "},
        {"the recording is gone", [this] { return data_.str() + "/" + kRecording; },
         "Copy Video issue: "},
        {"the round has no recording", [this] {
             Populate();
             return std::string();
         },
         "Copy Video issue: "},
    };
    for (const auto& c : cases) {
        // Each row starts from empty folders. If the "mine" file of the first row stayed, the
        // later rows would fail over the taken name instead of their own reason.
        fs::remove_all(movies_.path() / "Movies");
        for (const auto& entry : fs::directory_iterator(data_.path())) fs::remove_all(entry.path());
        reports_.clear();
        // The arrangement runs after the wipe, so the files it writes survive. The second row
        // returns a path at which nothing was written.
        files_->setRoundRecording(c.arrange());
        TestSupport::LogCapture log;
        Save();
        EXPECT_EQ(reports_, (std::vector<std::string>{"failed", "ended"})) << c.what;
        EXPECT_TRUE(log.Contains(LogType::Log, c.logged)) << c.what;
        // No half copy is left, and nobody's file is replaced.
        for (const std::string& name : Names(movies_.path() / "Movies")) {
            EXPECT_EQ(name.find(".part"), std::string::npos) << c.what;
            // Holds in the first row alone, where the file must still read "mine" and not "the
            // round's video".
            if (name == kRecording) {
                EXPECT_EQ(Engine::File::ReadAllText((movies_.path() / "Movies" / name).string()),
                          "mine")
                    << c.what;
            }
        }
    }
}

TEST_F(FileManagerTest, TooLittleSpaceFailsThenSaysSoAndCopiesNothing) {
    files_->setRoundRecording(Populate());
    // One byte under the limit, the largest amount that must still be refused.
    Engine::DeviceInfo::setFreeSpaceBytes(FileManager::kDefaultMinDiskSpaceInBytes - 1);
    EXPECT_FALSE(files_->EnoughDiskSpace());
    Save();
    EXPECT_EQ(reports_, (std::vector<std::string>{"failed", "space", "ended"}));
    EXPECT_TRUE(Names(movies_.path() / "Movies").empty());
    // The scene may ask for less.
    files_->minDiskSpaceInBytes = FileManager::kDefaultMinDiskSpaceInBytes - 1;
    // Free space is unchanged. The lowered limit now equals it, so the check reads the field and
    // not the constant.
    EXPECT_TRUE(files_->EnoughDiskSpace());
}

TEST_F(FileManagerTest, ADiskThatFillsDuringTheCopyFailsSaysSoAndLeavesEveryOtherVideo) {
    // A recording larger than the room left, and a video saved before.
    const std::string recording = data_.str() + "/" + kRecording;
    // 65536 bytes against a cap of 16384, so the copy breaks off after about a quarter. The file
    // must be written before the cap is set, because the cap holds for the test's own writes as
    // well.
    const std::string video(64 * 1024, 'v');
    Engine::File::WriteAllText(recording, video);
    files_->setRoundRecording(recording);
    const fs::path movies = movies_.path() / "Movies";
    fs::create_directories(movies);
    const std::string earlier = (movies / "recording_2026_12_28_09_00_00_000.mp4").string();
    Engine::File::WriteAllText(earlier, "yesterday's round");

    // Writes past 16 KiB fail as on a full disk (SIGXFSZ ignored, as the game does).
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // The default action of this signal ends the process. Ignored, the write just returns an error
    // that the copy can report.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cap = before;
    // Only the soft limit is lowered. A process without privileges may raise it again up to the
    // hard one, but could not undo a lowered hard limit.
    cap.rlim_cur = 16 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cap), 0);
    TestSupport::LogCapture log;
    Save();
    ::setrlimit(RLIMIT_FSIZE, &before);
    // Limit and signal are back before the first expectation, so a failure message written to a
    // file is not cut off by the cap.
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(reports_, (std::vector<std::string>{"failed", "space", "ended"}));
    EXPECT_TRUE(log.Contains(LogType::Log, "Copy Video issue: "));
    // The earlier video is the only name left: neither a partial copy nor a temporary file remains
    // beside it.
    EXPECT_EQ(Names(movies), std::vector<std::string>{fs::path(earlier).filename().string()});
    EXPECT_EQ(Engine::File::ReadAllText(earlier), "yesterday's round");
    EXPECT_EQ(Engine::File::ReadAllText(recording), video);

    // With room again the same save succeeds.
    reports_.clear();
    // Also shows that the failed save released its in-progress state; otherwise this one would be
    // ignored and reports_ would stay empty.
    Save();
    EXPECT_EQ(reports_, (std::vector<std::string>{"complete", "ended"}));
    EXPECT_EQ(Engine::File::ReadAllText((movies / kRecording).string()), video);
}

TEST_F(FileManagerTest, ASecondSaveWhileOneRunsIsIgnored) {
    files_->setRoundRecording(Populate());
    files_->SaveVideoFilesToMoviesDirectory();
    files_->SaveVideoFilesToMoviesDirectory();
    Frames(3);
    EXPECT_EQ(reports_, (std::vector<std::string>{"complete", "ended"}));
    // Once it ended a new one runs (and finds the copy there).
    Save();
    // reports_ was not cleared, so the last two words belong to the new save. It fails because the
    // first copy already holds the name, which proves that it ran.
    EXPECT_EQ(reports_, (std::vector<std::string>{"complete", "ended", "failed", "ended"}));
}

}  // namespace
}  // namespace Charadix

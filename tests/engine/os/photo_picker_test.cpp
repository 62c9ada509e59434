// Pictures chosen by the player or taken with the camera: each call
// answers once, in a later frame, with the stored picture or with nothing.

#include "engine/os/photo_picker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>

#include "engine/media/exif.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "engine/system/input.h"
#include "engine/system/process.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// The signature bytes stand in a literal of their own because a hex escape takes in all hex digits
// that follow: joined to the text, \xE0 would swallow the "a". The rest is no image data, so the
// tests that pick these files pass only while the picker stores pictures without decoding them.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "a tiny stand-in of a photo";
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "and of a PNG";

class PhotoPickerTest : public TestSupport::SceneFixture {
  protected:
    // The data path, the launcher and the chooser are process-wide. The recording launcher takes
    // the place of real programs, and Drop makes a pick wait for a dropped file or Escape instead
    // of opening a chooser.
    void SetUp() override {
        SceneFixture::SetUp();
        PhotoPicker::ResetForTests();
        Application::SetPersistentDataPath(data.str());
        Process::SetLauncher(launcher);
        PhotoPicker::SetChooser(PhotoPicker::Chooser::Drop);
    }
    // The launcher and the data folder belong to this fixture, so the process-wide settings must
    // let go of them before it is destroyed.
    void TearDown() override {
        PhotoPicker::ResetForTests();
        Process::SetLauncher(nullptr);
        Application::ResetForTests();
        SceneFixture::TearDown();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = pictures.str() + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    PhotoPicker::Answer Record() {
        // The counter goes up with each call, so no two callbacks made by one fixture share a key,
        // even while both wait.
        return PhotoPicker::Answer::Keyed(this, ++keys, [this](const std::string& path) {
            answers.push_back(path);
        });
    }
    // data is where the picker stores its pictures; pictures holds the sources that are offered to
    // it.
    TestSupport::TempDir data, pictures;
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    std::vector<std::string> answers;
    std::uintptr_t keys = 0;
};

}  // namespace

TEST_F(PhotoPickerTest, ADroppedPictureIsStoredUnderTheGivenName) {
    const std::string source = Write("holiday.jpg", kJpeg);
    // The name asks for .png while the source is a JPEG: the given name is used as it stands and
    // nothing is converted.
    PhotoPicker::PickImage("deck7Cover.png", Record());
    EXPECT_TRUE(PhotoPicker::busy());
    PhotoPicker::OfferDroppedFile(source);
    EXPECT_TRUE(answers.empty());  // never inside the call
    Frame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], data.str() + "/deck7Cover.png");
    EXPECT_EQ(File::ReadAllText(answers[0]), kJpeg);  // the bytes as they were, EXIF and all
    EXPECT_FALSE(PhotoPicker::busy());
    // A drop with no pick waiting does nothing.
    PhotoPicker::OfferDroppedFile(source);
    // Two frames give a wrongly queued answer time to show up.
    Frames(2);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PhotoPickerTest, WhatIsNoPictureOrNoPlainNameAnswersNothing) {
    // The source files are written while this table is being filled, so they all exist before the
    // first pick.
    const struct {
        std::string fileName;
        std::string dropped;  // empty: Escape instead of a drop
        std::string answer;   // empty: nothing stored
    } cases[] = {
        {"cover.png", Write("a.png", kPng), "cover.png"},
        {"cover.png", Write("notes.txt", "just text"), ""},
        {"cover.png", Write("empty.jpg", ""), ""},
        {"cover.png", pictures.str(), ""},  // a folder
        {"cover.png", pictures.str() + "/missing.jpg", ""},
        {"cover.png", "", ""},
        {"../cover.png", Write("b.jpg", kJpeg), ""},
        {"sub/cover.png", Write("c.jpg", kJpeg), ""},
        {"..", Write("d.jpg", kJpeg), ""},
        {"", Write("e.jpg", kJpeg), ""},
    };
    for (const auto& c : cases) {
        answers.clear();
        TestSupport::LogCapture logs;
        // For a name that isn't plain, such as "../cover.png" or "", the drop below still follows.
        // Refusing the name and then being offered a file must add up to one answer, not two.
        PhotoPicker::PickImage(c.fileName, Record());
        if (c.dropped.empty())
            Input::TapKey(KeyCode::Escape);
        else
            PhotoPicker::OfferDroppedFile(c.dropped);
        Frame();
        ASSERT_EQ(answers.size(), 1u) << c.fileName << " " << c.dropped;
        EXPECT_EQ(answers[0], c.answer.empty() ? "" : data.str() + "/" + c.answer)
            << c.fileName << " " << c.dropped;
        EXPECT_FALSE(PhotoPicker::busy());
    }
    // A "../" name joined to the pictures folder would land here, so nothing may have been written
    // beside it.
    EXPECT_FALSE(fs::exists(pictures.path().parent_path() / "cover.png"));
}

TEST_F(PhotoPickerTest, ASecondCallWhileOneIsOpenAnswersNothing) {
    PhotoPicker::PickImage("one.png", Record());
    PhotoPicker::PickImage("two.png", Record());
    PhotoPicker::TakePicture(Record());
    Frame();
    // Both refusals arrive while the first pick stays open. TakePicture is turned away by an open
    // pick just as a second pick is.
    EXPECT_EQ(answers, (std::vector<std::string>{"", ""}));
    PhotoPicker::OfferDroppedFile(Write("x.jpg", kJpeg));
    Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"", "", data.str() + "/one.png"}));
}

TEST_F(PhotoPickerTest, TheSettingsNameAFixedPicture) {
    // With a fixed picture set, the pick needs neither a drop nor a key, although SetUp chose
    // Drop.
    PhotoPicker::ApplySettings([&](std::string_view name) -> std::optional<std::string> {
        if (name == "photo-picker-path") return Write("fixed.jpg", kJpeg);
        return std::nullopt;
    });
    PhotoPicker::PickImage("fixed.png", Record());
    Frame();
    EXPECT_EQ(answers, std::vector<std::string>{data.str() + "/fixed.png"});
}

// The chooser blocks on its own thread until the player answers; the
// frames go on meanwhile and the answer comes in the frame after it.
TEST_F(PhotoPickerTest, TheChooserProgramRunsOnAThread) {
    // Runs frames until enough answers are in, sleeping 1 ms after each so the other thread can
    // work. After 5000 frames it gives up and returns, so a lost answer fails the check that
    // follows instead of hanging the test.
    auto frameUntil = [&](std::size_t count) {
        for (int i = 0; i < 5000 && answers.size() < count; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the chooser's thread
        }
    };

    // A zenity on PATH: its answer (run on a thread) is the chosen file.
    TestSupport::TempDir bin;
    // The file only has to exist and be executable so that it can be found on PATH; its output
    // comes from the recording launcher.
    const std::string zenity = bin.str() + "/zenity";
    std::ofstream(zenity) << "#!/bin/sh\n";
    ::chmod(zenity.c_str(), 0755);
    const char* path = std::getenv("PATH");
    // Copied before setenv runs, since the pointer from getenv may not outlive a change to the
    // variable.
    const std::string keptPath = path ? path : "";
    // The folder goes first, so this zenity is found ahead of one that may be installed.
    setenv("PATH", (bin.str() + ":" + keptPath).c_str(), 1);
    PhotoPicker::SetChooser(PhotoPicker::Chooser::Auto);
    // The output ends in a newline, as a program prints it. The picker has to strip it, or the
    // path would name no file.
    launcher->Answer("zenity", {true, 0, Write("chosen.png", kPng) + "\n"});
    PhotoPicker::PickImage("chosen-cover.png", Record());
    frameUntil(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], data.str() + "/chosen-cover.png");
    ASSERT_EQ(launcher->ran().size(), 1u);
    // The command line starts with the program, so index 0 is the name and index 1 the first
    // argument.
    EXPECT_EQ(launcher->ran()[0][0], "zenity");
    EXPECT_EQ(launcher->ran()[0][1], "--file-selection");

    // Cancelled in the chooser (exit 1).
    launcher->Answer("zenity", {true, 1, ""});
    PhotoPicker::PickImage("chosen-cover.png", Record());
    frameUntil(2);
    setenv("PATH", keptPath.c_str(), 1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], "");
}

TEST_F(PhotoPickerTest, TheCameraStillIsWrittenAsJpeg) {
    PhotoPicker::TakePicture(Record());
    Frame();
    EXPECT_EQ(answers, std::vector<std::string>{""});  // no camera

    PhotoPicker::StillDone later;
    // This camera only keeps the callback, so the test decides when the picture arrives. It writes
    // to a local variable and is replaced further down, before the last picture is asked for.
    PhotoPicker::SetStillCamera([&](PhotoPicker::StillDone done) { later = done; });
    PhotoPicker::TakePicture(Record());
    Frames(2);
    EXPECT_EQ(answers.size(), 1u);  // the camera has not answered
    PixelImage image;
    image.width = 4;
    image.height = 2;
    // Eight pixels for 4 x 2, one colour for each.
    image.pixels.assign(8, Color32(250, 250, 10, 255));
    later(image);
    later(image);  // a second answer is not a second picture
    Frame();
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_FALSE(answers[1].empty());
    // The picker makes up the file name itself, so only the folder and the extension can be
    // checked.
    EXPECT_EQ(fs::path(answers[1]).parent_path(), data.path());
    EXPECT_EQ(fs::path(answers[1]).extension(), ".jpg");
    const auto bytes = File::ReadAllBytes(answers[1]);
    // EXIF numbers its orientations from 1 to 8, so 0 is none of them.
    EXPECT_EQ(Exif::Orientation(bytes), 0);
    ASSERT_TRUE(ImageFiles::Decode(bytes));
    Frames(2);
    EXPECT_EQ(answers.size(), 2u);

    // The camera found nothing.
    PhotoPicker::SetStillCamera([](PhotoPicker::StillDone done) { done(std::nullopt); });
    // This camera reports back as soon as it is asked, without keeping the callback; the result
    // still is one empty answer.
    PhotoPicker::TakePicture(Record());
    Frame();
    EXPECT_EQ(answers.back(), "");
}

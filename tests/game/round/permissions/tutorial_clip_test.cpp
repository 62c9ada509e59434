// The permission screen's explanatory clip: written through a temporary
// name into a file the decoder reads back at its size and length, nothing
// left behind when it cannot be written or is dropped half-way, and the
// screen making it over frames (its poster showing meanwhile) and then
// playing it through the video player, stopped while the game is paused
// and with the screen.

#include "game/round/permissions/tutorial_clip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/video/video_decoder.h"
#include "game/round/permissions/permission_screen.h"
#include "game/round/recording/recording_support.h"
#include "tests/game/round/container/gameplay_scene_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace Charadix::RoundScreenTests {
namespace {

namespace fs = std::filesystem;

class TutorialClipTest : public GameplaySceneFixture {
  protected:
    TestSupport::TempDir folder;

    std::vector<fs::path> Files() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::recursive_directory_iterator(folder.path()))
            if (e.is_regular_file()) out.push_back(e.path().filename());
        return out;
    }
    // Frames (without moving the clock much) until the player's thread has
    // done its part; bounded in real time.
    template <class Done>
    static bool RunUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame(0.001f);
            std::this_thread::yield();
        }
        return true;
    }
};

TEST_F(TutorialClipTest, IsWrittenWholeAndReadsBackAtItsSizeAndLength) {
    const std::string path = (folder.path() / "Tutorial" / "clip.mp4").string();
    std::string error;
    ASSERT_TRUE(TutorialClip::Write(path, &error)) << error;
    EXPECT_EQ(Files(), std::vector<fs::path>{"clip.mp4"}) << "no temporary file left";
    auto decoder = Engine::VideoDecoder::Open(path, &error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->width(), TutorialClip::kWidth);
    EXPECT_EQ(decoder->height(), TutorialClip::kHeight);
    EXPECT_NEAR(decoder->duration(), TutorialClip::kSeconds, 0.1);
    int frames = 0;
    Engine::DecodedFrame frame;
    std::vector<std::uint8_t> poster;
    while (decoder->Next(frame)) {
        if (std::abs(frame.time - TutorialClip::kPosterTime) < 0.5 / TutorialClip::kFrameRate) poster = frame.pixels;
        ++frames;
    }
    EXPECT_EQ(frames, TutorialClip::kFrames);

    // The frame at the poster's time is the poster, up to the encoding.
    ASSERT_EQ(poster.size(), std::size_t(TutorialClip::kWidth) * TutorialClip::kHeight * 4);
    std::vector<Engine::Color32> drawn(std::size_t(TutorialClip::kWidth) * TutorialClip::kHeight);
    TutorialClip::DrawFrame(TutorialClip::kPosterTime, drawn);
    double difference = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        difference += std::abs(int(drawn[i].g) - int(poster[i * 4 + 1]));
    EXPECT_LT(difference / double(drawn.size()), 6.0);
}

TEST_F(TutorialClipTest, LeavesNothingWhenItCannotBeWrittenOrIsDroppedHalfWay) {
    // A file where its folder should be.
    std::ofstream(folder.path() / "Tutorial") << "not a folder";
    std::string error;
    EXPECT_FALSE(TutorialClip::Write((folder.path() / "Tutorial" / "clip.mp4").string(), &error));
    EXPECT_FALSE(error.empty());

    const std::string path = (folder.path() / "clip.mp4").string();
    {
        TutorialClip::Writer writer(path);
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(writer.Step());
        EXPECT_FALSE(writer.done());
    }
    EXPECT_FALSE(TutorialClip::Exists(path));
    EXPECT_EQ(Files(), std::vector<fs::path>{"Tutorial"});
}

TEST_F(TutorialClipTest, TheScreenMakesTheClipOverFramesThenPlaysItAndStopsItWhenHidden) {
    const std::string path = (folder.path() / "Tutorial" / "clip.mp4").string();
    for (const std::string& name : RecordingSupport::PermissionNames())
        Engine::Permissions::SetPolicy(name, Engine::PermissionPolicy::Refused);
    BuildScene(path);
    UICameraPermissionsScreen* screen = scene.permissionScreen;
    Engine::VideoPlayer* player = screen->videoPlayer.get();
    std::vector<Engine::Color32> poster(std::size_t(TutorialClip::kWidth) * TutorialClip::kHeight);
    TutorialClip::DrawFrame(TutorialClip::kPosterTime, poster);

    Send(GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN);
    ASSERT_TRUE(screen->sceneObject()->activeSelf());
    EXPECT_TRUE(screen->makingClip());
    EXPECT_EQ(player->targetTexture()->GetPixels32(), poster) << "the poster as it shows";
    Frame();
    EXPECT_FALSE(TutorialClip::Exists(path)) << "a frame of the clip per frame of the game";
    EXPECT_EQ(player->targetTexture()->GetPixels32(), poster) << "the poster meanwhile";
    Frames(TutorialClip::kFrames + 2);
    EXPECT_FALSE(screen->makingClip());
    ASSERT_TRUE(TutorialClip::Exists(path));
    EXPECT_EQ(player->url(), path);
    ASSERT_TRUE(RunUntil([&] { return player->framesShown() > 0; }));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->isLooping());

    // The game paused and resumed: the clip stops, then plays again once
    // the player has it ready (frame by frame, the game not held up).
    Engine::FrameDriver::SendApplicationPause(true);
    EXPECT_FALSE(player->isPlaying());
    Engine::FrameDriver::SendApplicationPause(false);
    ASSERT_TRUE(RunUntil([&] { return player->isPlaying(); }));

    screen->Hide();
    EXPECT_FALSE(player->isPlaying());
    Frames(40);
    EXPECT_FALSE(screen->sceneObject()->activeSelf());

    // Shown again: the clip is there and plays at once.
    Send(GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN);
    EXPECT_FALSE(screen->makingClip());
    EXPECT_TRUE(player->isPlaying());
}

}  // namespace
}  // namespace Charadix::RoundScreenTests

// The cover photo's still: taken from the recorder's camera once a few
// frames have come, the right way up, and the camera closed again; every
// way it can fail answers "none" instead of leaving the cover panel waiting.

#include "game/round/recording/still_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/capture/capture_authorization.h"
#include "engine/capture/fake_camera.h"
#include "engine/os/permissions.h"
#include "engine/os/photo_picker.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "game/round/recording/recording_devices.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace Charadix {
namespace {

using Engine::Color32;
using Engine::FakeCamera;
using Engine::PhotoPicker;

// Asks PhotoPicker for a picture, which the installed StillCamera answers from a FakeCamera, and
// checks both the answer and that the camera was closed. The answer arrives in a callback while
// frames run, so the tests pump frames until it comes or a limit is reached. A path means a still
// was written, an empty string means none, and an unset optional means no answer came. The camera
// backend, permissions and picker are shared static state, set up and undone by the fixture.
constexpr int kW = 8, kH = 4;

// A kW x kH frame, rows bottom up: the top half `top`, the bottom half `bottom`.
std::vector<std::uint8_t> Picture(Color32 top, Color32 bottom) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // With kH at 4, rows 0 and 1 take the bottom colour and rows 2 and 3 the top one.
            const Color32 c = y < kH / 2 ? bottom : top;
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return rgba;
}

class StillCameraTest : public TestSupport::SceneFixture {
  public:
    void SetUp() override {
        SceneFixture::SetUp();
        PhotoPicker::ResetForTests();
        Engine::Permissions::ResetForTests();
        Engine::Application::SetPersistentDataPath(data.str());
        camera->OfferSize(kW, kH);
        Engine::Cameras::SetBackend(camera);
        InstallCapturePermissions();
        StillCamera::Install();
    }
    void TearDown() override {
        // The backend and the authorization hook are static, so they are detached here rather than
        // left to act in later tests.
        Engine::Cameras::SetBackend(nullptr);
        Engine::CaptureAuthorization::SetHook({});
        PhotoPicker::ResetForTests();
        Engine::Permissions::ResetForTests();
        Engine::Application::ResetForTests();
        SceneFixture::TearDown();
    }
    // Asks for a still and runs frames (at most ten seconds' worth) until it
    // is answered; nullopt when it never is.
    std::optional<std::string> Take() {
        std::optional<std::string> answer;
        // The key pairs this fixture with a fresh number, so two requests in one test don't share
        // a key.
        PhotoPicker::TakePicture(PhotoPicker::Answer::Keyed(this, ++keys, [&](const std::string& p) {
            answer = p;
        }));
        // The loop tests whether the optional is set, not whether the path is filled, so an empty
        // answer ends it at once too.
        for (int i = 0; i < 600 && !answer; ++i) Frames(1);
        return answer;
    }
    bool CameraClosed() const {
        const auto& calls = camera->calls();
        // Compares openings with closings, so a camera that was never started passes as 0 == 0.
        // The counts belong to the camera the fixture holds now.
        const auto opened = std::count(calls.begin(), calls.end(), "Start");
        return !StillCamera::busy() && opened == std::count(calls.begin(), calls.end(), "Close");
    }
    TestSupport::TempDir data;
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
    std::uintptr_t keys = 0;
};

TEST_F(StillCameraTest, TheStillIsTheSettledImageTheRightWayUp) {
    const Color32 grey{128, 128, 128, 255}, red{230, 20, 20, 255}, blue{20, 20, 230, 255};
    // Queues one grey frame fewer than kSettleFrames, so the coloured picture is the last of the
    // settling frames. If the constant were 5, four grey frames would come first and the fifth
    // would be red over blue.
    for (int i = 1; i < StillCamera::kSettleFrames; ++i) camera->QueueFrame(Picture(grey, grey));
    camera->QueueFrame(Picture(red, blue));
    const std::optional<std::string> path = Take();
    ASSERT_TRUE(path.has_value()) << "the still was never answered";
    ASSERT_FALSE(path->empty());
    const auto bytes = Engine::File::ReadAllBytes(*path);
    const std::optional<Engine::PixelImage> picture = Engine::ImageFiles::Decode(bytes);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, kW);
    ASSERT_EQ(picture->height, kH);
    // Row 0 is the top in the decoded image, while Picture builds its rows from the bottom up, so
    // a still saved without turning the rows over would show blue here.
    const Color32 top = picture->at(kW / 2, 0), bottom = picture->at(kW / 2, kH - 1);
    // Red has 230 in this channel, which leaves room for some colour change in the file, while a
    // grey frame's 128 or the blue half's 20 fails.
    EXPECT_GT(top.r, 150) << "the top of the picture is not the top of the camera's image";
    EXPECT_GT(bottom.b, 150);
    EXPECT_TRUE(CameraClosed());
}

TEST_F(StillCameraTest, EveryFailureAnswersNoneAndClosesTheCamera) {
    const struct {
        const char* what;
        // Runs before the still is asked for, whereas the next member runs while it is pending.
        // Either may be null, and a null second one sends the case through Take.
        std::function<void(StillCameraTest&)> arrange;
        std::function<void(StillCameraTest&)> during;
    } cases[] = {
        {"the camera is not allowed",
         [](StillCameraTest&) {
             Engine::Permissions::SetPolicy("android.permission.CAMERA",
                                            Engine::PermissionPolicy::Refused);
         },
         nullptr},
        {"there is no camera",
         [](StillCameraTest& t) {
             t.camera = std::make_shared<FakeCamera>(std::vector<Engine::WebCamDevice>{});
             // The loop has already installed a working camera, so the replacement must be handed
             // to the backend as well as the fixture.
             Engine::Cameras::SetBackend(t.camera);
         },
         nullptr},
        {"the camera does not open", [](StillCameraTest& t) { t.camera->FailNextOpen("busy"); },
         nullptr},
        {"the camera is unplugged", nullptr, [](StillCameraTest& t) { t.camera->LoseDevice(); }},
        {"the camera sends nothing", [](StillCameraTest& t) { t.camera->HoldFrames(true); },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        camera = std::make_shared<FakeCamera>();
        camera->OfferSize(kW, kH);
        Engine::Cameras::SetBackend(camera);
        Engine::Permissions::ResetForTests();
        if (c.arrange) c.arrange(*this);
        if (c.during) {
            // Keeps the still waiting for frames, so that it can't be completed before the device
            // is lost.
            camera->HoldFrames(true);
            std::optional<std::string> answer;
            PhotoPicker::TakePicture(PhotoPicker::Answer::Keyed(this, ++keys, [&](const std::string& p) {
                answer = p;
            }));
            // Lets the request get under way before the loss, which would otherwise precede any
            // work on it.
            Frames(2);
            c.during(*this);
            for (int i = 0; i < 600 && !answer; ++i) Frames(1);
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(*answer, "");
        } else {
            const std::optional<std::string> answer = Take();
            ASSERT_TRUE(answer.has_value()) << "never answered";
            EXPECT_EQ(*answer, "");
        }
        // Has to run before the fixture's camera is replaced below, since it reads that camera's
        // calls.
        EXPECT_TRUE(CameraClosed());
        // The next still, with a working camera, is taken as usual.
        camera = std::make_shared<FakeCamera>();
        camera->OfferSize(kW, kH);
        Engine::Cameras::SetBackend(camera);
        // Lifts the refusal made by the first case, which would otherwise fail this still too.
        Engine::Permissions::ResetForTests();
        const std::optional<std::string> next = Take();
        ASSERT_TRUE(next.has_value());
        EXPECT_FALSE(next->empty());
    }
}

}  // namespace
}  // namespace Charadix

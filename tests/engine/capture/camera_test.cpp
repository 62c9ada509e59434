// The camera model over the fake and the test-pattern camera: what it asks
// of the device and in which order, its texture, authorisation, and a
// device that goes away while it plays.

#include <gtest/gtest.h>

#include "engine/capture/capture_authorization.h"
#include "engine/capture/fake_camera.h"
#include "engine/capture/test_pattern_camera.h"
#include "engine/capture/webcam_texture.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;
using Calls = std::vector<std::string>;

// The camera backend is shared by the whole process, so each test puts in its own fake and takes
// it out again. GoogleTest builds a new fixture object per test, which means the fake's call list
// starts empty.
class CameraTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Cameras::SetBackend(fake_);
    }
    // Undoes all the process-wide settings a test here may have changed: the backend, the
    // test-pattern switch and the authorisation hook. Without this they would carry over into the
    // next test.
    void TearDown() override {
        Cameras::SetBackend(nullptr);
        Cameras::UseTestPattern(false);
        CaptureAuthorization::SetHook({});
        SceneFixture::TearDown();
    }
    // Looking for the front camera lists the devices, which is why the expected call lists below
    // begin with "devices". The check is an EXPECT because GoogleTest's ASSERT macros cannot be
    // used in a function that returns a value.
    WebCamDevice Front() {
        WebCamDevice d;
        EXPECT_TRUE(Cameras::FirstFrontFacing(d));
        return d;
    }
    std::shared_ptr<FakeCamera> fake_ = std::make_shared<FakeCamera>();
};

TEST_F(CameraTest, PlayAndStopAskTheDeviceInOrderAndFramesReachTheTexture) {
    WebCamTexture camera(Front(), 640, 320);
    EXPECT_FALSE(camera.isPlaying());
    ASSERT_TRUE(camera.Play());
    EXPECT_TRUE(camera.isPlaying());
    ASSERT_TRUE(camera.texture());
    EXPECT_EQ(camera.texture()->width(), 640);
    EXPECT_EQ(camera.texture()->height(), 320);
    // Opaque black until the first frame.
    EXPECT_EQ(camera.texture()->GetPixel(10, 10), Color(0, 0, 0, 1));
    Frame();
    EXPECT_TRUE(camera.didUpdateThisFrame());
    EXPECT_EQ(camera.framesReceived(), 1);
    // The first test-pattern frame: white at the left, black at the right.
    EXPECT_EQ(Color32(camera.texture()->GetPixel(10, 300)), TestPattern::BarAt(10, 640, 0));
    EXPECT_EQ(Color32(camera.texture()->GetPixel(630, 300)), TestPattern::BarAt(630, 640, 0));
    // With frames held back the model still asks the device, which gives the second "Take" below,
    // but no new image arrives and the update flag drops.
    fake_->HoldFrames(true);
    Frame();
    EXPECT_FALSE(camera.didUpdateThisFrame());
    camera.Stop();
    EXPECT_FALSE(camera.isPlaying());
    Frame();
    // One "Take" for each of the two frames played; the frame after Stop adds none. The
    // constructor was given no rate, so the 30 in the open call is the default.
    EXPECT_EQ(fake_->calls(), (Calls{"devices", "Open Fake camera 640x320@30", "Start", "Take",
                                     "Take", "Stop", "Close"}));
}

TEST_F(CameraTest, TheDevicesSizeWinsOverTheOneAskedFor) {
    // Must be set before Play, since opening the device is what settles the size.
    fake_->OfferSize(320, 240);
    WebCamTexture camera(Front(), 1280, 720);
    EXPECT_EQ(camera.width(), 1280);  // until it plays: the request
    ASSERT_TRUE(camera.Play());
    EXPECT_EQ(camera.width(), 320);
    EXPECT_EQ(camera.height(), 240);
    EXPECT_EQ(camera.texture()->width(), 320);
}

TEST_F(CameraTest, NoSizeAsksForTheDefault) {
    // Zero and a negative number both count as no size, each replaced by its default: 640 for the
    // width and 480 for the height.
    WebCamTexture camera(Front(), 0, -1);
    ASSERT_TRUE(camera.Play());
    EXPECT_EQ(fake_->calls().back(), "Start");
    // Entry 0 is the "devices" call made by Front(), so the open call is entry 1.
    EXPECT_EQ(fake_->calls()[1], "Open Fake camera 640x480@30");
}

// One way for Play to be refused. An empty failOpen or failStart means that step is not made to
// fail; calls is the complete list the device must have seen by the end.
struct RefusalCase {
    const char* name;
    AuthorizationStatus status;
    const char* failOpen;
    const char* failStart;
    const char* logged;
    Calls calls;
};

class CameraRefusalTest : public CameraTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CameraRefusalTest, DoesNotPlayAndSaysWhy) {
    const RefusalCase c = GetParam();
    TestSupport::LogCapture log;
    // Only the camera gets the status under test. Other capture devices stay authorised, so a
    // model that asked about the wrong one would play and fail the test.
    CaptureAuthorization::SetHook([&](CaptureDevice d) {
        return d == CaptureDevice::Camera ? c.status : AuthorizationStatus::Authorized;
    });
    if (*c.failOpen) fake_->FailNextOpen(c.failOpen);
    if (*c.failStart) fake_->FailNextStart(c.failStart);
    WebCamTexture camera(Front(), 640, 320);
    EXPECT_FALSE(camera.Play());
    EXPECT_FALSE(camera.isPlaying());
    EXPECT_TRUE(log.Contains(LogType::Error, c.logged)) << c.name;
    // A refused camera must stay quiet: if it still polled the device, this frame would add a
    // "Take" to the list.
    Frame();
    EXPECT_EQ(fake_->calls(), c.calls);
}

// The call lists show how far each attempt gets. Without authorisation the device is never opened.
// A failed open leaves nothing to close, whereas a failed start comes after a successful open and
// so must be followed by "Close".
INSTANTIATE_TEST_SUITE_P(
    Refusals, CameraRefusalTest,
    ::testing::Values(
        RefusalCase{"denied", AuthorizationStatus::Denied, "", "", "not authorised", {"devices"}},
        RefusalCase{"undetermined", AuthorizationStatus::NotDetermined, "", "", "not authorised",
                    {"devices"}},
        RefusalCase{"open_fails", AuthorizationStatus::Authorized, "busy", "", "cannot be opened: busy",
                    {"devices", "Open Fake camera 640x320@30"}},
        RefusalCase{"start_fails", AuthorizationStatus::Authorized, "", "no stream",
                    "cannot start: no stream",
                    {"devices", "Open Fake camera 640x320@30", "Start", "Close"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ADeviceLostWhilePlayingEndsTheStreamWithALoggedError) {
    TestSupport::LogCapture log;
    WebCamTexture camera(Front(), 64, 32);
    std::string reason;
    camera.deviceLost().Add([&](WebCamTexture&, const std::string& r) { reason = r; });
    ASSERT_TRUE(camera.Play());
    Frame();
    // Taken before the loss, to compare with what the texture holds afterwards.
    const auto before = camera.GetPixels32();
    // The model learns of the loss when it next runs, so the effects are checked only after the
    // following frame.
    fake_->LoseDevice("unplugged");
    Frame();
    EXPECT_FALSE(camera.isPlaying());
    EXPECT_TRUE(camera.wasLost());
    EXPECT_EQ(reason, "unplugged");
    EXPECT_TRUE(log.Contains(LogType::Error, "Camera 'Fake camera' was lost: unplugged"));
    EXPECT_EQ(camera.GetPixels32(), before);  // the last image stays
    Frames(3);
    // "Close" is still the last call three frames later, so a lost device is not polled any more.
    EXPECT_EQ(fake_->calls().back(), "Close");
    // Plugged in again, it plays again.
    ASSERT_TRUE(camera.Play());
    // A successful Play clears the mark left by the earlier loss.
    EXPECT_FALSE(camera.wasLost());
}

TEST_F(CameraTest, TheTestPatternSettingReplacesTheWebcams) {
    // Takes out the fake that SetUp put in, so that the device listed next comes from the setting
    // alone.
    Cameras::SetBackend(nullptr);
    Cameras::UseTestPattern(true);
    const auto devices = Cameras::devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, TestPatternCamera::kDeviceName);
    EXPECT_TRUE(devices[0].isFrontFacing);
    WebCamTexture camera(devices[0], 320, 160);
    ASSERT_TRUE(camera.Play());
    Frame(1.0f / 30);
    std::vector<std::uint8_t> expected(320 * 160 * 4);
    // Draws the picture that the camera should deliver first, number 0 at time 0, to compare byte
    // for byte. Each pixel takes four bytes.
    TestPattern::Draw(expected, 320, 160, 0, 0.0);
    const auto pixels = camera.GetPixels32();
    EXPECT_EQ(std::memcmp(pixels.data(), expected.data(), expected.size()), 0);
    // Frames come at the camera's rate on the frame clock.
    Frame(1.0f / 60);
    // At 30 pictures a second one is due every 1/30 s. The first step of 1/60 s covers half of
    // that and brings nothing; the second completes it and brings picture 1, stamped 1/30 s.
    EXPECT_FALSE(camera.didUpdateThisFrame());
    Frame(1.0f / 60);
    EXPECT_TRUE(camera.didUpdateThisFrame());
    TestPattern::Draw(expected, 320, 160, 1, 1.0 / 30);
    EXPECT_EQ(std::memcmp(camera.GetPixels32().data(), expected.data(), expected.size()), 0);
}

TEST_F(CameraTest, NoFrontCameraIsSaidSo) {
    // The last field says whether the device faces the front. A list with only a rear camera and
    // an empty list both have to give false.
    Cameras::SetBackend(std::make_shared<FakeCamera>(
        std::vector<WebCamDevice>{{"Rear", "r0", false}}));
    WebCamDevice d;
    EXPECT_FALSE(Cameras::FirstFrontFacing(d));
    Cameras::SetBackend(std::make_shared<FakeCamera>(std::vector<WebCamDevice>{}));
    EXPECT_FALSE(Cameras::FirstFrontFacing(d));
}

TEST(TestPatternTest, BarsMoveOneStepAFrameAndTheClockShowsTheTime) {
    constexpr int w = 640, h = 320;
    std::vector<std::uint8_t> a(w * h * 4), b(w * h * 4);
    TestPattern::Draw(a, w, h, 0, 0.0);
    // Rows are stored bottom up, while this helper counts y from the top: with a height of 320, y
    // = 10 reads stored row 309.
    auto at = [&](const std::vector<std::uint8_t>& img, int x, int yFromTop) {
        const std::uint8_t* p = img.data() + (std::size_t(h - 1 - yFromTop) * w + x) * 4;
        return Color32(p[0], p[1], p[2], p[3]);
    };
    // Eight bars across 640 pixels are 80 wide each, so the samples at 40, 120 and on to 600 fall
    // in the middle of a bar.
    for (int bar = 0; bar < 8; ++bar)
        EXPECT_EQ(at(a, bar * 80 + 40, 10), TestPattern::kBars[bar]) << bar;
    TestPattern::Draw(b, w, h, 10, 10.0 / 30);
    const int step = TestPattern::StepPixels(w);
    EXPECT_EQ(step, 4);
    // Ten frames at 4 pixels each move the bars 40 pixels to the right, so the old colour at x is
    // now at x + 40. The loop ends before x + 40 leaves the picture.
    for (int x = 0; x + 40 < w; x += 37) EXPECT_EQ(at(b, x + 10 * step, 10), at(a, x, 10)) << x;
    // The clock box: black, with white digits, different for another time.
    int white = 0, black = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (TestPattern::InClockBox(x, y, w, h)) {
                const Color32 c = at(a, x, y);
                // A comparison adds 1 when true, so these count the pixels of each colour.
                white += c == Color32(255, 255, 255, 255);
                black += c == Color32(0, 0, 0, 255);
            }
    EXPECT_GT(white, 0);
    EXPECT_GT(black, white);
    std::vector<std::uint8_t> c(w * h * 4);
    // The same frame number as in the first picture, so the bars stand still and only the time can
    // make the two differ.
    TestPattern::Draw(c, w, h, 0, 12.34);
    EXPECT_NE(a, c);
    EXPECT_FALSE(TestPattern::InClockBox(40, 10, w, h));
}

}  // namespace

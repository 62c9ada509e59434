// The webcam backend without a webcam: which nodes count as cameras, the
// size a camera's offer gives, the RGB rows, and what opening a node that
// is no camera says.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/capture/v4l2_camera.h"
#include "engine/capture/v4l2_formats.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Engine;
using V4l2Formats::OfferedSizes;
using V4l2Formats::Size;

// A file name and the device number expected from it.
struct NameCase {
    const char* name;
    int number;  // -1: not a capture node
};

class DeviceNameTest : public ::testing::TestWithParam<NameCase> {};

// The result is optional, so that "no number" stays distinct from number 0, which is a valid
// device.
TEST_P(DeviceNameTest, OnlyVideoAndANumberIsACaptureNode) {
    const NameCase c = GetParam();
    const auto n = V4l2Formats::DeviceNumber(c.name);
    if (c.number < 0)
        EXPECT_FALSE(n) << c.name;
    else
        EXPECT_EQ(n, c.number) << c.name;
}

// The name has to match from its first character to its last: a prefix, a suffix, a sign or a lack
// of digits rules it out. So does a number too large for a 32-bit int, as in the last case.
INSTANTIATE_TEST_SUITE_P(Names, DeviceNameTest,
                         ::testing::Values(NameCase{"video0", 0}, NameCase{"video12", 12},
                                           NameCase{"video", -1}, NameCase{"video0p", -1},
                                           NameCase{"vbi0", -1}, NameCase{"media0", -1},
                                           NameCase{"xvideo1", -1}, NameCase{"video-1", -1},
                                           NameCase{"video99999999999", -1}));

// What a camera offers, what is asked for and which size must come out. An offer is either a
// single size or a range, given as the smallest, largest and step of the width, then the same for
// the height.
struct SizeCase {
    const char* name;
    std::vector<OfferedSizes> offered;
    Size wanted;
    Size chosen;  // 0 x 0: none
};

class NearestSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(NearestSizeTest, ChoosesTheOfferedSizeNearestTheWantedOne) {
    const SizeCase c = GetParam();
    const auto got = V4l2Formats::NearestSize(c.offered, c.wanted);
    // Returns here because there is no size to look at in the check below.
    if (c.chosen.width == 0) {
        EXPECT_FALSE(got) << c.name;
        return;
    }
    ASSERT_TRUE(got) << c.name;
    EXPECT_EQ(*got, c.chosen) << c.name << ": " << got->width << "x" << got->height;
}

// Not sorted by size, so picking by position in the list would not pass.
const std::vector<OfferedSizes> kWebcam = {
    OfferedSizes::Discrete(640, 480), OfferedSizes::Discrete(320, 240),
    OfferedSizes::Discrete(1280, 720), OfferedSizes::Discrete(1920, 1080)};

// For 640x320, 640x480 is off by 160 in height alone and beats 320x240, off by 320 and 80. For
// 960x600, both 640x480 and 1280x720 are off by 320 and 120, and the larger wins. A range first
// limits the request to its ends, as 2000x50 to 1280x120, then goes to the nearest step: 650
// becomes 160 + 31 * 16 = 656, and 323 becomes 120 + 25 * 8 = 320. An offer of zero size is passed
// over.
INSTANTIATE_TEST_SUITE_P(
    Offers, NearestSizeTest,
    ::testing::Values(
        SizeCase{"exact", kWebcam, {1280, 720}, {1280, 720}},
        SizeCase{"recording_small", kWebcam, {640, 320}, {640, 480}},
        SizeCase{"between", kWebcam, {960, 600}, {1280, 720}},
        SizeCase{"beyond", kWebcam, {4000, 3000}, {1920, 1080}},
        SizeCase{"tie_goes_larger", {OfferedSizes::Discrete(600, 400), OfferedSizes::Discrete(800, 600)},
                 {700, 500}, {800, 600}},
        SizeCase{"range_clamps", {{160, 1280, 16, 120, 720, 8}}, {2000, 50}, {1280, 120}},
        SizeCase{"range_steps", {{160, 1280, 16, 120, 720, 8}}, {650, 323}, {656, 320}},
        SizeCase{"nothing", {}, {640, 480}, {0, 0}},
        SizeCase{"nonsense_skipped", {{0, 0, 1, 0, 0, 1}, OfferedSizes::Discrete(320, 240)},
                 {640, 480}, {320, 240}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(V4l2FormatsTest, RgbRowsBecomeOpaqueRgbaRowsBottomUp) {
    // 2 x 2 with a padded stride of 8 bytes: top row red, green; bottom row blue, white.
    const std::uint8_t rgb[16] = {255, 0, 0, 0, 255, 0, 9, 9, 0, 0, 255, 255, 255, 255, 9, 9};
    std::uint8_t rgba[16] = {};
    // Two pixels take 6 of the 8 bytes in a row. The two 9s that fill it up must not reach the
    // output, which shows that rows are found by stride and not by width.
    V4l2Formats::RgbToRgbaBottomUp(rgb, 2, 2, 8, rgba);
    const std::uint8_t want[16] = {0, 0, 255, 255, 255, 255, 255, 255,
                                   255, 0, 0, 255, 0, 255, 0, 255};
    EXPECT_EQ(std::vector<std::uint8_t>(rgba, rgba + 16), std::vector<std::uint8_t>(want, want + 16));
}

TEST(V4l2CameraTest, AFolderWithoutCaptureDevicesListsNone) {
    TestSupport::TempDir dir;
    EXPECT_TRUE(V4l2Camera(dir.str()).devices().empty());
    // Files named like capture nodes are no devices.
    std::ofstream(dir.path() / "video0") << "not a device";
    // A folder with a fitting name must be left out like the plain file beside it: the name alone
    // does not make a device.
    std::filesystem::create_directory(dir.path() / "video1");
    EXPECT_TRUE(V4l2Camera(dir.str()).devices().empty());
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(V4l2Camera((dir.path() / "missing").string()).devices().empty());
}

TEST(V4l2CameraTest, OpeningWhatIsNoCameraIsARefusalNotACrash) {
    TestSupport::TempDir dir;
    std::ofstream(dir.path() / "video0") << "not a device";
    V4l2Camera backend(dir.str());
    // Three different failures: a plain file, a path that does not exist, and a real character
    // device that is no camera.
    for (const std::string& path : {(dir.path() / "video0").string(), (dir.path() / "video9").string(),
                                   std::string("/dev/null")}) {
        // Fresh for each path, so a message left from the one before cannot pass for this one.
        std::string error;
        EXPECT_EQ(backend.Open(WebCamDevice{"x", path, true}, 640, 480, 30, &error), nullptr) << path;
        EXPECT_NE(error, "") << path;
    }
}

TEST(V4l2CameraTest, TheMachinesOwnDevicesAreListedWithoutTrouble) {
    // Whatever this machine has (CI has none): every entry is a front-facing capture node.
    for (const WebCamDevice& d : V4l2Camera().devices()) {
        EXPECT_TRUE(d.isFrontFacing);
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(d.id.rfind("/dev/video", 0), 0u) << d.id;
        EXPECT_FALSE(d.name.empty());
    }
}

}  // namespace

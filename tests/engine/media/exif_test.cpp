// The EXIF orientation of JPEGs made here, and the turn it asks for.

#include "engine/media/exif.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/media/image_io.h"
#include "tests/engine/media/exif_maker.h"
#include "tests/engine/media/jpeg_maker.h"

using namespace Engine;
using MediaTest::ExifEntry;
using MediaTest::ExifSegment;
using MediaTest::WithSegment;

namespace {

// The JPEG is encoded on the first call only. Each caller gets its own copy, so a test can cut it
// or splice into it without changing what the next call returns.
std::vector<std::uint8_t> Photo() {
    static const std::vector<std::uint8_t> jpeg = MediaTest::MakeJpeg(8, 4, 200, 30, 30);
    return jpeg;
}

}  // namespace

TEST(ExifTest, OrientationTagsAndTheirTurns) {
    // Indexed by o - 1: orientation 3 gives 180, 6 gives -90 and 8 gives 90. The mirrored ones (2,
    // 4, 5, 7) are expected to give 0, since no plain turn undoes a mirror.
    const int turns[] = {0, 0, 180, 0, 0, -90, 0, 90};  // orientations 1..8
    for (int o = 1; o <= 8; ++o) {
        for (bool bigEndian : {false, true}) {
            // Byte order moves the value inside its four-byte field: orientation 6 is stored as 06
            // 00 00 00 after "II" and as 00 06 00 00 after "MM", and both must read as 6.
            const auto jpeg = WithSegment(Photo(), ExifSegment({{0x0112, 3, 1, std::uint32_t(o)}},
                                                               bigEndian));
            EXPECT_EQ(Exif::Orientation(jpeg), o) << o << (bigEndian ? " MM" : " II");
            EXPECT_EQ(Exif::RotationDegrees(Exif::Orientation(jpeg)), turns[o - 1]) << o;
            // The picture itself still decodes past the block.
            EXPECT_TRUE(ImageFiles::Decode(jpeg)) << o;
        }
    }
    // Among other tags.
    const auto tagged = WithSegment(
        Photo(), ExifSegment({{0x010F, 2, 1, 0}, {0x0112, 3, 1, 6}, {0x011A, 5, 1, 0}}));
    EXPECT_EQ(Exif::Orientation(tagged), 6);
    // A writer that stored it as a LONG: libexif mends the format.
    EXPECT_EQ(Exif::Orientation(WithSegment(Photo(), ExifSegment({{0x0112, 4, 1, 8}}))), 8);
}

TEST(ExifTest, MissingOrBrokenOrientationReadsAsNone) {
    std::vector<std::uint8_t> truncated = WithSegment(Photo(), ExifSegment({{0x0112, 3, 1, 6}}));
    // 2 bytes of start marker, 4 of segment marker and length, 6 of "Exif" name and 8 of TIFF
    // header make 20, so the cut falls just before the IFD's entry count.
    truncated.resize(20);  // cut inside the EXIF block
    std::vector<std::uint8_t> overlong = ExifSegment({{0x0112, 3, 1, 6}});
    // The true length is 34: 2 for the field itself, 6 for the name and 26 of TIFF data.
    overlong[2] = 0xFF;  // a segment length past the end of the file
    overlong[3] = 0xFF;
    std::vector<std::uint8_t> noise(4096);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(53);
    for (auto& b : noise) b = std::uint8_t(random());
    std::vector<std::uint8_t> noiseAfterStart = noise;
    noiseAfterStart[0] = 0xFF;
    noiseAfterStart[1] = 0xD8;

    const struct {
        std::vector<std::uint8_t> bytes;
        const char* what;
    } cases[] = {
        {Photo(), "no EXIF block"},
        {WithSegment(Photo(), ExifSegment({})), "an empty IFD"},
        {WithSegment(Photo(), ExifSegment({{0x010F, 2, 1, 0}})), "other tags only"},
        {WithSegment(Photo(), ExifSegment({{0x0112, 3, 1, 0}})), "orientation 0"},
        {WithSegment(Photo(), ExifSegment({{0x0112, 3, 1, 9}})), "orientation 9"},
        {WithSegment(Photo(), ExifSegment({{0x0112, 3, 1, 0xFFFF}})), "orientation 65535"},
        {WithSegment(Photo(), ExifSegment({{0x0112, 3, 0, 6}})), "no components"},
        {truncated, "truncated inside the block"},
        {WithSegment(Photo(), overlong), "a block longer than the file"},
        {ExifSegment({{0x0112, 3, 1, 6}}), "an EXIF block without a JPEG around it"},
        {noise, "random bytes"},
        {noiseAfterStart, "random bytes after a start marker"},
        {{}, "nothing"},
        {{0xFF, 0xD8}, "a start marker alone"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Exif::Orientation(c.bytes), 0) << c.what;
    }
    // 3, 6 and 8 are left out because they do turn; -1 and 9 lie just outside the range of
    // orientations.
    for (int o : {-1, 0, 1, 2, 4, 5, 7, 9}) EXPECT_EQ(Exif::RotationDegrees(o), 0) << o;
}

TEST(ExifTest, JpegsWrittenHereDecodeAgain) {
    PixelImage image;
    image.width = 6;
    image.height = 3;
    image.pixels.assign(18, Color32(10, 200, 40, 255));
    const auto jpeg = ImageFiles::EncodeJpeg(image);
    ASSERT_FALSE(jpeg.empty());
    EXPECT_EQ(Exif::Orientation(jpeg), 0);
    const auto back = ImageFiles::Decode(jpeg);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 6);
    EXPECT_EQ(back->height, 3);
    // JPEG is lossy, so the size must match exactly but the colour only closely.
    EXPECT_NEAR(back->at(2, 1).g, 200, 6);
    EXPECT_TRUE(ImageFiles::EncodeJpeg(PixelImage{}).empty());
}

// MPEG audio decoding of the generated fixtures, and refusal of anything
// that is not a whole MP3 stream.

#include "engine/media/mp3_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "tests/engine/media/mp3_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Engine;
using Mp3Fixtures::Fixture;

// Runs each TEST_P below once for each fixture listed in the instantiation.
class Mp3DecoderFixtureTest : public ::testing::TestWithParam<Fixture> {};

TEST_P(Mp3DecoderFixtureTest, DecodesToTheEncodedLengthChannelsAndRate) {
    const Fixture& f = GetParam();
    std::string error;
    auto audio = DecodeMp3(Mp3Fixtures::Bytes(f), &error);
    ASSERT_TRUE(audio) << error;
    EXPECT_EQ(audio->channels, f.channels);
    EXPECT_EQ(audio->sampleRate, f.rate);
    EXPECT_EQ(audio->frames(), f.frames) << "the encoder's delay and padding are cut off";

    // The sine's level survives the encoding: half scale, a quarter on the right.
    for (int ch = 0; ch < f.channels; ++ch) {
        // The peak is taken over the middle half, frames 2756 to 8267 of 11025, so that the sine's
        // start and end do not affect it. Samples are interleaved: channel ch of frame i is at i *
        // channels + ch.
        float peak = 0;
        for (std::int64_t i = f.frames / 4; i < 3 * f.frames / 4; ++i)
            peak = std::max(
                peak, std::fabs(audio->samples[static_cast<std::size_t>(i * f.channels + ch)]));
        EXPECT_NEAR(peak, ch == 0 ? 0.5f : 0.25f, 0.03f) << "channel " << ch;
    }
}

TEST_P(Mp3DecoderFixtureTest, FileAndBytesDecodeAlikeAndReportTheLengthUpFront) {
    const Fixture& f = GetParam();
    auto fromFile = Mp3Decoder::OpenFile(Mp3Fixtures::Path(f));
    auto fromBytes = Mp3Decoder::OpenBytes(Mp3Fixtures::Bytes(f));
    ASSERT_TRUE(fromFile && fromBytes);
    for (auto* d : {fromFile.get(), fromBytes.get()}) {
        EXPECT_EQ(d->channels(), f.channels);
        EXPECT_EQ(d->sampleRate(), f.rate);
        EXPECT_EQ(d->lengthFrames(), f.frames);
        // Decoded samples are 4-byte floats: 11025 stereo frames make 88200 bytes.
        EXPECT_EQ(d->lengthBytes(), static_cast<std::int64_t>(f.frames) * f.channels * 4);
    }
    // The 100 spare floats show that Read stops at the end of the stream instead of filling the
    // buffer. Both vectors start zeroed, so comparing them whole also covers the part left
    // unwritten.
    std::vector<float> a(static_cast<std::size_t>(f.frames * f.channels) + 100);
    std::vector<float> b(a.size());
    // Read counts single floats, not frames: 22050 for the stereo file.
    EXPECT_EQ(fromFile->Read(a), static_cast<std::size_t>(f.frames * f.channels));
    EXPECT_EQ(fromBytes->Read(b), static_cast<std::size_t>(f.frames * f.channels));
    EXPECT_EQ(a, b);
    EXPECT_EQ(fromFile->Read(a), 0u) << "nothing after the end";
    // Reaching the end is not an error: Read gives 0 and the error text stays empty.
    EXPECT_TRUE(fromFile->error().empty());
}

TEST_P(Mp3DecoderFixtureTest, ReopenStartsAgainFromTheFirstSample) {
    const Fixture& f = GetParam();
    auto d = Mp3Decoder::OpenBytes(Mp3Fixtures::Bytes(f));
    ASSERT_TRUE(d);
    std::vector<float> first(3000), again(3000), piece(500);
    d->Read(first);
    // Moves the position further on, so that Reopen has something to undo. The 3500 floats read so
    // far are well short of either fixture's end.
    d->Read(piece);
    ASSERT_TRUE(d->Reopen());
    d->Read(again);
    EXPECT_EQ(first, again);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Mp3DecoderFixtureTest,
                         ::testing::Values(Mp3Fixtures::kMono, Mp3Fixtures::kStereo),
                         [](const auto& info) {
                             // Test names must be unique within a suite, so another fixture with
                             // the same channel count would need a different naming rule.
                             return info.param.channels == 1 ? "Mono" : "Stereo";
                         });

// A download cut off anywhere, and bytes that are no MP3 at all, fail with
// a reason instead of giving a short or noisy clip.
TEST(Mp3DecoderTest, TruncatedStreamsFailCleanly) {
    for (const Fixture& f : {Mp3Fixtures::kMono, Mp3Fixtures::kStereo}) {
        const auto whole = Mp3Fixtures::Bytes(f);
        // Part 0.0 gives empty input, and 0.99 loses only the last hundredth.
        for (double part : {0.0, 0.01, 0.1, 0.5, 0.9, 0.99}) {
            std::vector<std::uint8_t> cut(
                whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * part));
            std::string error;
            EXPECT_FALSE(DecodeMp3(cut, &error)) << f.file << " cut to " << part;
            EXPECT_FALSE(error.empty());
            // Opening must already fail, before any Read: a stream that ends early is not
            // discovered halfway through playing.
            EXPECT_FALSE(Mp3Decoder::OpenBytes(cut)) << f.file << " cut to " << part;
        }
        // The smallest possible cut, which must be refused like the large ones.
        std::vector<std::uint8_t> oneByteShort(whole.begin(), whole.end() - 1);
        EXPECT_FALSE(DecodeMp3(oneByteShort)) << f.file;
    }
}

TEST(Mp3DecoderTest, RandomBytesAndOtherFilesFailCleanly) {
    // The seed is fixed, so the size and round in a failure message identify the same bytes on the
    // next run.
    std::mt19937 random(25);
    for (std::size_t size : {1u, 4u, 417u, 4096u, 65536u}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::uint8_t> noise(size);
            for (auto& b : noise) b = static_cast<std::uint8_t>(random());
            std::string error;
            EXPECT_FALSE(DecodeMp3(noise, &error)) << size << " random bytes, round " << round;
            EXPECT_FALSE(error.empty());
        }
    }
    // Starts with the letters that open an ID3v2 tag, so a decoder that trusted those alone would
    // accept it.
    const std::string text = "ID3 is not enough: this is plain text pretending to be audio.";
    EXPECT_FALSE(DecodeMp3(std::vector<std::uint8_t>(text.begin(), text.end())));
    EXPECT_FALSE(DecodeMp3({}));
}

TEST(Mp3DecoderTest, MissingOrUnreadableFilesFailCleanly) {
    TestSupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(Mp3Decoder::OpenFile(dir.str() + "/absent.mp3", &error));
    EXPECT_FALSE(error.empty());
    // error still holds the text of the call before, so only the result is checked here.
    EXPECT_FALSE(Mp3Decoder::OpenFile(dir.str(), &error)) << "a folder";
}

}  // namespace

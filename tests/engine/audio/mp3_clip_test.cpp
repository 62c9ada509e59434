// Clips decoded from MP3: held and streamed ones agree, sample for sample,
// whether read directly or played through the mixer.

#include "engine/audio/mp3_clip.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/media/mp3_decoder.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/engine/media/mp3_fixtures.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Engine;
using Mp3Fixtures::Fixture;

// Joins the recording audio output with a clip description as the parameter, so every TEST_P here
// runs once for the mono and once for the stereo file.
class Mp3ClipTest : public AudioTestSupport::AudioFixture,
                    public ::testing::WithParamInterface<Fixture> {};

TEST_P(Mp3ClipTest, ClipsCarryTheStreamsShapeAndTheFilesName) {
    const Fixture& f = GetParam();
    for (bool stream : {false, true}) {
        auto clip = LoadMp3Clip(Mp3Fixtures::Path(f), stream);
        ASSERT_TRUE(clip);
        // The clip's name is the file's name without its last four characters, the extension.
        EXPECT_EQ(clip->name(), std::string(f.file).substr(0, std::string(f.file).size() - 4));
        EXPECT_EQ(clip->channels(), f.channels);
        EXPECT_EQ(clip->frequency(), f.rate);
        EXPECT_EQ(clip->samples(), f.frames);
        EXPECT_EQ(clip->streamed(), stream);
    }
}

TEST_P(Mp3ClipTest, StreamedClipReadThroughItsCallbacksEqualsTheDecodedOne) {
    const Fixture& f = GetParam();
    auto held = DecodeMp3Clip("held", Mp3Fixtures::Bytes(f));
    auto streamed = LoadMp3Clip(Mp3Fixtures::Path(f), true);
    ASSERT_TRUE(held && streamed);
    ASSERT_EQ(held->samples(), streamed->samples());

    // In uneven pieces, then again from the start (a reopen), then from the middle.
    std::vector<float> read(held->data().size());
    std::int64_t frame = 0;
    // The pieces grow as 1, 4, 13, 40, so reads begin at frames 0, 1, 5 and 18, at no regular
    // spacing. The last piece is cut to the frames that remain.
    for (std::size_t piece = 1; frame < streamed->samples(); piece = piece * 3 + 1) {
        const std::int64_t n =
            std::min<std::int64_t>(static_cast<std::int64_t>(piece), streamed->samples() - frame);
        // ReadFrames takes its position in frames, but the span counts samples: in stereo, frame 5
        // starts at sample 10.
        streamed->ReadFrames(
            frame, std::span<float>(read).subspan(static_cast<std::size_t>(frame * f.channels),
                                                  static_cast<std::size_t>(n * f.channels)));
        frame += n;
    }
    EXPECT_EQ(read, held->data());
    std::vector<float> again(read.size());
    streamed->ReadFrames(0, again);
    EXPECT_EQ(again, held->data());
    std::vector<float> middle(static_cast<std::size_t>(100 * f.channels));
    // Jumps from the end back into the stream without reading what lies before. The clip must hold
    // at least 5100 frames for this.
    streamed->ReadFrames(5000, middle);
    EXPECT_TRUE(std::equal(middle.begin(), middle.end(), held->data().begin() + 5000 * f.channels));
}

TEST_P(Mp3ClipTest, StreamedAndHeldClipsPlayAlikeAcrossLoops) {
    const Fixture& f = GetParam();
    auto held = LoadMp3Clip(Mp3Fixtures::Path(f), false);
    auto streamed = LoadMp3Clip(Mp3Fixtures::Path(f), true);
    ASSERT_TRUE(held && streamed);
    for (const auto& clip : {held, streamed}) {
        auto* source = Source(clip);
        source->setLoop(true);
        source->Play();
        Frames(90);  // 1.5 s: at least two loop points
        // Both sources play into the same sink, so the first must stop before the second starts.
        // The sink then holds the held clip's sound followed by the streamed one's.
        source->Stop();
    }
    // samples() counts each channel and frames() does not. 90 scene frames of 800 give 72000 sink
    // frames per clip, which is 144000 samples of the two-channel output, and that is where the
    // second half begins.
    const std::size_t half = sink->samples().size() / 2;
    ASSERT_EQ(sink->frames(), 2 * 72000);
    for (std::size_t i = 0; i < half; ++i)
        ASSERT_EQ(sink->samples()[half + i], sink->samples()[i]) << i;
    // Two silent halves would also be equal, so the first must hold real sound.
    EXPECT_GT(sink->Peak(0, 72000), 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Mp3ClipTest,
                         ::testing::Values(Mp3Fixtures::kMono, Mp3Fixtures::kStereo),
                         [](const auto& info) {
                             return info.param.channels == 1 ? "Mono" : "Stereo";
                         });

TEST(Mp3ClipFailureTest, UnreadableInputGivesNoClipAndALoggedReason) {
    TestSupport::LogCapture log;
    TestSupport::TempDir dir;
    auto bytes = Mp3Fixtures::Bytes(Mp3Fixtures::kStereo);
    // Half of a real file still begins like an MP3, so the refusal has to come from its missing
    // end.
    bytes.resize(bytes.size() / 2);
    const std::string cut = dir.str() + "/cut.mp3";
    File::WriteAllBytes(cut, bytes);

    std::string error;
    EXPECT_FALSE(DecodeMp3Clip("cut", bytes, &error));
    EXPECT_NE(error.find("cut short"), std::string::npos) << error;
    // Checked before any clip is loaded from disk, so the warning can only come from the direct
    // decode.
    EXPECT_TRUE(log.Contains(LogType::Warning, "Cannot decode the MP3 clip cut: "));
    for (bool stream : {false, true}) {
        // A streamed clip is refused when it is loaded, like a held one, and not later when it is
        // first read.
        EXPECT_FALSE(LoadMp3Clip(cut, stream));
        EXPECT_FALSE(LoadMp3Clip(dir.str() + "/absent.mp3", stream));
    }
    EXPECT_FALSE(DecodeMp3Clip("noise", std::vector<std::uint8_t>(3000, 0xA5)));
}

}  // namespace

// The audio input between a playing source and a recorder: what the
// recorder receives, what the speakers hear, and the tap's removal.

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/video/audio_input.h"
#include "engine/video/fake_media_recorder.h"
#include "engine/video/realtime_clock.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;

// A source with a constant level plays into a sink that records, so each sample to be checked has
// a known value.
class AudioInputTest : public TestSupport::SceneFixture {
  protected:
    // A frame that is a whole number of samples at 48 kHz: 750.
    static constexpr float kStep = 1.0f / 64.0f;
    void SetUp() override {
        SceneFixture::SetUp();
        speakers_ = std::make_shared<RecordingAudioSink>(AudioFormat{48000, 2});
        SceneObject::Create("speakers")->AddComponent<AudioOutput>()->setSink(speakers_);
        source_ = SceneObject::Create("source")->AddComponent<AudioSource>();
        // One second of mono sound at 0.25. Looped, it never runs out, and the constant level
        // leaves no step at the seam.
        source_->setClip(AudioClip::FromSamples("level", std::vector<float>(48000, 0.25f), 1, 48000));
        source_->setLoop(true);
    }
    std::shared_ptr<RecordingAudioSink> speakers_;
    AudioSource* source_ = nullptr;
};

struct InputCase {
    const char* name;
    int recorderChannels;
    bool mute;
    float recorded;  // each sample the recorder gets
    float heard;     // the speakers' peak
};

class AudioInputCaseTest : public AudioInputTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(AudioInputCaseTest, TheRecorderGetsTheSourceAndTheSpeakersWhatIsLeft) {
    const InputCase c = GetParam();
    FakeMediaRecorder recorder(64, 32, 48000, c.recorderChannels);
    RealtimeClock clock;
    // Declared after the recorder and the clock it is given, so it is destroyed before them.
    AudioInput input(recorder, clock, *source_, c.mute);
    source_->Play();
    Frames(3, kStep);
    // 48000 / 64 = 750 sample frames for each scene frame, 2250 after three.
    EXPECT_EQ(recorder.sampleFramesCommitted(), 3 * 750);
    ASSERT_FALSE(recorder.samples().empty());
    // Samples are interleaved floats: stereo gives 4500 of them, mono 2250, for the same count of
    // sample frames.
    EXPECT_EQ(recorder.samples().size(), std::size_t(3 * 750 * c.recorderChannels));
    // The mono source reaches each recorder channel at its full level, whether the speakers are
    // muted or not.
    for (float s : recorder.samples()) ASSERT_FLOAT_EQ(s, c.recorded);
    EXPECT_FLOAT_EQ(speakers_->Peak(0, speakers_->frames()), c.heard);
    // One commit a frame, stamped with the recording's clock at the mix.
    ASSERT_EQ(recorder.calls().size(), 3u);
    // Time stamps are in nanoseconds: 1/64 s is 15625000, and the third frame ends at three times
    // that.
    EXPECT_EQ(recorder.calls()[0], "CommitSamples 750 @15625000");
    EXPECT_EQ(recorder.calls()[2], "CommitSamples 750 @46875000");
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AudioInputCaseTest,
                         ::testing::Values(InputCase{"muted_stereo", 2, true, 0.25f, 0.0f},
                                           InputCase{"heard_stereo", 2, false, 0.25f, 0.25f},
                                           InputCase{"muted_mono", 1, true, 0.25f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioInputTest, DisposedItTakesNothingMoreAndTheSpeakersHearTheSourceAgain) {
    FakeMediaRecorder recorder(64, 32, 48000, 2);
    RealtimeClock clock;
    AudioInput input(recorder, clock, *source_, true);
    source_->Play();
    Frame(kStep);
    input.Dispose();
    // Drops what the speakers got while muted, so the peak below comes only from the frame after
    // Dispose.
    speakers_->Clear();
    Frame(kStep);
    EXPECT_EQ(recorder.sampleFramesCommitted(), 750);
    EXPECT_FLOAT_EQ(speakers_->Peak(0, speakers_->frames()), 0.25f);
    // An empty filter shows that the tap has been taken off the source.
    EXPECT_FALSE(source_->filter());
}

TEST_F(AudioInputTest, ASourceThatDiesFirstIsForgotten) {
    FakeMediaRecorder recorder(64, 32, 48000, 2);
    RealtimeClock clock;
    {
        AudioInput input(recorder, clock, *source_, true);
        // Destroyed at once, so the source is already gone when the block ends and the input's
        // destructor runs.
        Object::DestroyImmediate(source_->sceneObject());
    }  // the input's end finds no source to untap
    Frame(kStep);
    EXPECT_EQ(recorder.sampleFramesCommitted(), 0);
}

TEST_F(AudioInputTest, ARecorderWithoutSoundGetsNoTap) {
    // A sample rate and channel count of zero describe a recorder without sound; the source's
    // filter then stays unset even though muting is asked for.
    FakeMediaRecorder recorder(64, 32, 0, 0);
    RealtimeClock clock;
    AudioInput input(recorder, clock, *source_, true);
    EXPECT_FALSE(source_->filter());
}

}  // namespace

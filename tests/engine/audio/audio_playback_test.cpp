// Sources played through the mixer into a recording sink, frame by frame.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Engine;
using AudioTestSupport::AudioFixture;
using AudioTestSupport::Ramp;
using AudioTestSupport::Sine;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class AudioPlaybackTest : public AudioFixture {};

// Levels for the three exposed parameters and the amplitude expected from a source routed to the
// Sound group.
struct GroupLevelCase {
    const char* label;
    float masterDb, soundDb, musicDb;
    float expectedGain;
};

class AudioGroupLevelTest : public AudioFixture,
                            public ::testing::WithParamInterface<GroupLevelCase> {};

// The mixer's dB parameters reach the sink as amplitude: -6.02 dB halves
// it, -80 dB silences, and the master level multiplies into its groups.
TEST_P(AudioGroupLevelTest, SineReachesTheSinkAtTheGroupsLevel) {
    const auto& c = GetParam();
    auto mixer = AudioMixer::CreateDefault();
    ASSERT_TRUE(mixer->SetFloat("masterVolume", c.masterDb));
    ASSERT_TRUE(mixer->SetFloat("soundVolume", c.soundDb));
    ASSERT_TRUE(mixer->SetFloat("musicVolume", c.musicDb));
    auto sound = mixer->FindMatchingGroups("Master/Sound").at(0);
    auto clip = Sine(440, kRate, kRate);
    auto* source = Source(clip, sound);
    source->Play();
    Frames(10);

    ASSERT_EQ(sink->frames(), 8000);
    // The largest deviation is collected and asserted once, so a wrong level gives one message
    // instead of up to 16,000.
    float worst = 0;
    for (std::int64_t f = 0; f < sink->frames(); ++f) {
        for (int ch = 0; ch < 2; ++ch) {
            // The clip is mono, so the same sample is expected in both output channels.
            const float expected = c.expectedGain * clip->data()[static_cast<std::size_t>(f)];
            worst = std::max(worst, std::fabs(sink->At(f, ch) - expected));
        }
    }
    // Allows one percent of the expected gain. The floor of 0.001 keeps the allowance above 0 for
    // silent cases, which the next check then holds to exact silence.
    EXPECT_LE(worst, 0.01f * std::max(c.expectedGain, 0.001f)) << c.label;
    if (c.expectedGain == 0)
        EXPECT_EQ(sink->Peak(0, sink->frames()), 0.0f) << c.label;
    else
        EXPECT_NEAR(sink->Peak(0, sink->frames()), c.expectedGain, 0.01f * c.expectedGain);
}

// Tests are named by index because the labels contain spaces and signs that GoogleTest does not
// accept in a name. The last case sets the music level to silence and still expects 0.5, since the
// source does not play through that group.
INSTANTIATE_TEST_SUITE_P(
    Levels, AudioGroupLevelTest,
    ::testing::Values(GroupLevelCase{"all at 0 dB", 0, 0, 0, 1.0f},
                      GroupLevelCase{"sound at -6.02 dB", 0, -6.02f, 0, 0.5f},
                      GroupLevelCase{"sound at -80 dB", 0, -80, 0, 0.0f},
                      GroupLevelCase{"sound below -80 dB", 0, -120, 0, 0.0f},
                      GroupLevelCase{"master and sound at -6.02 dB", -6.02f, -6.02f, 0, 0.25f},
                      GroupLevelCase{"master at -80 dB", -80, 0, 0, 0.0f},
                      GroupLevelCase{"music level leaves sound alone", 0, -6.02f, -80, 0.5f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AudioPlaybackTest, SourceVolumeAndMuteScaleTheSound) {
    auto clip = Sine(440, kRate, kRate);
    auto* source = Source(clip);
    source->setVolume(0.25f);
    source->Play();
    Frame();
    EXPECT_NEAR(sink->Peak(0, 800), 0.25f, 0.0025f);
    source->setMute(true);
    Frame();
    // The second frame starts at sink frame 800, so the audible first frame stays out of this
    // range.
    EXPECT_EQ(sink->Peak(800, 800), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "a muted source plays on, silently";
}

// A looped clip whose length is no multiple of the frame's 800 samples
// comes out sample for sample across every loop point.
TEST_F(AudioPlaybackTest, LoopedClipIsSeamlessAcrossTheLoopPoint) {
    auto clip = Ramp(1234);
    auto* source = Source(clip);
    source->setLoop(true);
    source->Play();
    // Six frames give 4,800 samples, which cross the loop point at 1,234, 2,468 and 3,702, inside
    // a rendered frame each time.
    Frames(6);
    ASSERT_EQ(sink->frames(), 4800);
    // Equality can be exact because the clip has the output's rate and plays at full level, so its
    // samples pass through unchanged.
    for (std::int64_t f = 0; f < sink->frames(); ++f)
        ASSERT_EQ(sink->At(f, 0), clip->data()[static_cast<std::size_t>(f % 1234)])
            << "frame " << f;
    EXPECT_TRUE(source->isPlaying());
    // Three full passes take 3,702 samples, which leaves the position at 1,098.
    EXPECT_EQ(source->timeSamples(), 4800 % 1234);
}

// Records isPlaying at every Update, before that frame's sound is mixed.
class PlayingProbe : public Behaviour {
  public:
    // Must be set before the first frame runs, since Update reads through it unchecked.
    AudioSource* source = nullptr;
    std::vector<bool> seen;

  protected:
    void Update() override { seen.push_back(source->isPlaying()); }
};

TEST_F(AudioPlaybackTest, ClipThatIsNotLoopedEndsOnTheFrameAfterItsLastSample) {
    auto clip = Ramp(2000);  // its last sample is mixed in the third frame
    auto* source = Source(clip);
    auto* probe = SceneObject::Create("probe")->AddComponent<PlayingProbe>();
    probe->source = source;
    source->Play();
    // The clip ends 400 samples into the third frame. The third Update still sees it playing
    // because it runs before the mix, while the check after the frame already sees it stopped.
    Frames(3);
    EXPECT_FALSE(source->isPlaying());
    Frame();
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, true, true, false}));

    for (std::int64_t f = 0; f < 2000; ++f)
        ASSERT_EQ(sink->At(f, 0), clip->data()[static_cast<std::size_t>(f)]) << "frame " << f;
    // The third frame is filled up with silence after the last sample, and the fourth is silent
    // throughout.
    EXPECT_EQ(sink->Peak(2000, sink->frames() - 2000), 0.0f);
    EXPECT_EQ(source->timeSamples(), 0) << "an ended clip rewinds";
}

TEST_F(AudioPlaybackTest, ClipEndingExactlyWithAFrameStopsThatFrame) {
    // 1,600 samples are exactly two frames. The end is noticed while the second is mixed; no empty
    // third frame is needed to find it.
    auto* source = Source(Ramp(1600));
    source->Play();
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlaybackTest, PauseKeepsThePositionUnpauseResumesStopRewinds) {
    // At one second the clip is far longer than the test, so any stop seen here comes from the
    // calls and not from its end.
    auto clip = Ramp(48000);
    auto* source = Source(clip);
    source->Play();
    Frame();
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Sink frames 800 to 2,399 pass during the pause while the clip's position stays at 800. The
    // output keeps running, so sound resumes at sink frame 2,400 with clip sample 800.
    Frames(2);
    EXPECT_EQ(source->timeSamples(), 800);
    EXPECT_EQ(sink->Peak(800, 1600), 0.0f) << "paused sources are silent";

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Frame();
    for (std::int64_t f = 0; f < 800; ++f)
        ASSERT_EQ(sink->At(2400 + f, 0), clip->data()[static_cast<std::size_t>(800 + f)]);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    EXPECT_EQ(source->timeSamples(), 0);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    source->Play();
    Frame();
    // After Stop the next Play begins at sample 0, unlike the resumed playback above.
    EXPECT_EQ(sink->At(3200, 0), clip->data()[0]);
}

TEST_F(AudioPlaybackTest, PlayRestartsAPlayingSourceAndResumesAPausedOne) {
    auto clip = Ramp(48000);
    auto* source = Source(clip);
    source->Play();
    Frame();
    source->Play();
    // The restart takes effect in the call itself, before another frame is mixed.
    EXPECT_EQ(source->timeSamples(), 0);
    Frame();
    source->Pause();
    // The frame after the restart moved the position to 800. Play on a paused source keeps that
    // position, where on a playing one it went back to 0.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 800);
}

TEST_F(AudioPlaybackTest, PlayStartsFromTheTimeSetBefore) {
    auto clip = Ramp(48000);
    auto* source = Source(clip);
    // 0.5 s at 48,000 Hz is sample 24,000. A time set on a stopped source is kept until Play uses
    // it.
    source->setTime(0.5f);
    EXPECT_EQ(source->timeSamples(), 24000);
    source->setTime(2.0f);  // past the end: refused
    EXPECT_EQ(source->timeSamples(), 24000);
    source->Play();
    Frame();
    EXPECT_EQ(sink->At(0, 0), clip->data()[24000]);
}

// Two sources at full scale add up beyond 1: the sum is clamped, never
// wrapped round to the other sign.
TEST_F(AudioPlaybackTest, TwoFullScaleSourcesAreClampedNotWrapped) {
    auto high = AudioClip::FromSamples("high", std::vector<float>(800, 1.0f), 1, kRate);
    auto low = AudioClip::FromSamples("low", std::vector<float>(800, -1.0f), 1, kRate);
    auto sine = Sine(440, kRate, 800);
    // Each clip lasts exactly one frame, so its two sources end before the next pair starts. The
    // sink then holds three separate stretches: high from 0, low from 800 and the sine from 1,600.
    for (const auto& clip : {high, low, sine}) {
        Source(clip)->Play();
        Source(clip)->Play();
        Frame();
    }
    for (std::int64_t f = 0; f < 800; ++f) {
        ASSERT_EQ(sink->At(f, 0), 1.0f) << f;
        ASSERT_EQ(sink->At(800 + f, 1), -1.0f) << f;
        // Doubling takes the sine past full scale only where it exceeds 0.5 in size, so this
        // stretch checks clipped and unclipped samples together.
        const float twice = 2 * sine->data()[static_cast<std::size_t>(f)];
        ASSERT_EQ(sink->At(1600 + f, 0), std::clamp(twice, -1.0f, 1.0f)) << f;
    }
}

// A clip at half the output's rate lasts twice as many output frames and
// keeps its pitch; linear interpolation stays within a percent.
TEST_F(AudioPlaybackTest, ClipsAtAnotherRateAreResampled) {
    auto clip = Sine(440, 24000, 2400);  // 0.1 s
    auto* source = Source(clip);
    source->Play();
    // 2,400 samples at half the rate fill 4,800 output frames, which is six of the ten rendered
    // here.
    Frames(10);
    EXPECT_FALSE(source->isPlaying());
    float worst = 0;
    // The expected sine is computed at the output's rate, so a shifted pitch would show as a large
    // error. The loop stops before frame 4,798, which falls on the clip's last sample, 2,399: from
    // there on no following sample exists to interpolate towards.
    for (int f = 0; f < 4798; ++f)
        worst = std::max(
            worst, std::fabs(sink->At(f, 0) -
                             static_cast<float>(std::sin(2 * std::numbers::pi * 440 * f / kRate))));
    EXPECT_LT(worst, 0.01f);
    // The sound lasts up to the end of the clip's time, and from frame 4,800 on the output is
    // silent.
    EXPECT_GT(sink->Peak(4790, 8), 0.0f);
    EXPECT_EQ(sink->Peak(4800, 3200), 0.0f);
}

TEST_F(AudioPlaybackTest, PitchChangesTheSpeed) {
    auto* source = Source(Ramp(4800));
    source->setPitch(2.0f);
    source->Play();
    Frames(3);
    EXPECT_FALSE(source->isPlaying()) << "4,800 frames at double speed end within 2,400";
    EXPECT_GT(sink->Peak(2390, 10), 0.0f);
    EXPECT_EQ(sink->Peak(2400, 1), 0.0f);

    auto* held = Source(Ramp(4800));
    // With a pitch of 0 each output frame advances the clip by nothing, so the source neither ends
    // nor moves.
    held->setPitch(0.0f);
    held->Play();
    Frame();
    EXPECT_TRUE(held->isPlaying());
    EXPECT_EQ(held->timeSamples(), 0) << "a pitch of 0 holds the position";
}

TEST_F(AudioPlaybackTest, ChannelsAreSpreadOverTheOutput) {
    std::vector<float> lr;
    // Samples are interleaved, left then right; 800 pairs fill exactly one output frame.
    for (int i = 0; i < 800; ++i) {
        lr.push_back(0.5f);
        lr.push_back(-0.25f);
    }
    Source(AudioClip::FromSamples("stereo", lr, 2, kRate))->Play();
    Frame();
    EXPECT_EQ(sink->At(10, 0), 0.5f);
    EXPECT_EQ(sink->At(10, 1), -0.25f);

    // Changes the output to one channel while the fixture's sources stay in place.
    UseOutput({kRate, 1});
    Frame();  // the first source has ended
    Source(AudioClip::FromSamples("stereo", lr, 2, kRate))->Play();
    Frame();
    // (0.5 - 0.25) / 2 = 0.125. The last sample frame is read because the frame rendered before
    // this source started holds no sound of it.
    EXPECT_FLOAT_EQ(sink->At(sink->frames() - 1, 0), 0.125f) << "a mono output takes the average";
}

TEST_F(AudioPlaybackTest, StreamedClipPlaysLikeAHeldOneAndRewindsThroughItsPositionHandler) {
    auto held = Ramp(3000);
    std::int64_t cursor = 0;
    std::vector<int> positions;
    auto streamed = AudioClip::Create(
        "streamed", 3000, 1, kRate, true,
        [&](std::span<float> data) {
            // The cursor wraps by itself, so the data would come out right even without a seek;
            // only the recorded positions show whether the handler was called.
            for (float& v : data) v = held->data()[static_cast<std::size_t>(cursor++ % 3000)];
        },
        [&](int position) {
            positions.push_back(position);
            cursor = position;
        });
    auto* source = Source(streamed);
    source->setLoop(true);
    source->Play();
    Frames(9);  // 7,200 frames: two loop points
    for (std::int64_t f = 0; f < sink->frames(); ++f)
        ASSERT_EQ(sink->At(f, 0), held->data()[static_cast<std::size_t>(f % 3000)]) << f;
    // One call with 0 for each loop point, at 3,000 and 6,000. The first Play adds none, since the
    // stream already stands at its start.
    EXPECT_EQ(positions, (std::vector<int>{0, 0}));
}

TEST_F(AudioPlaybackTest, StreamedClipResampledMatchesTheHeldClip) {
    auto held = Sine(440, 44100, 9000, 0.8f, 2);
    // Counts single values, not frames, because the stereo data is interleaved. The stream has no
    // position handler, so it can only be read straight through from the start.
    std::size_t cursor = 0;
    auto streamed = AudioClip::Create("streamed", 9000, 2, 44100, true, [&](std::span<float> data) {
        for (float& v : data) v = held->data()[cursor++];
    });
    Source(held)->Play();
    // 9,000 frames at 44,100 Hz become about 9,796 at 48,000 Hz, so 14 frames leave the first
    // source finished before the second starts.
    Frames(14);  // 11,200 frames: the clip lasts 9,796
    Source(streamed)->Play();
    Frames(14);
    ASSERT_EQ(sink->frames(), 2 * 11200);
    // Each source starts on a frame boundary with the same number of frames rendered, so the two
    // halves must match value for value, trailing silence included.
    const std::size_t half = sink->samples().size() / 2;
    for (std::size_t i = 0; i < half; ++i)
        ASSERT_EQ(sink->samples()[half + i], sink->samples()[i]) << i;
}

TEST_F(AudioPlaybackTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    // Must exist before Play is called, so that the warning is captured.
    TestSupport::LogCapture log;
    auto* source = Source(Ramp(48000));
    source->setEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(LogType::Warning, "cannot play"));

    source->setEnabled(true);
    source->Play();
    Frame();
    // Deactivating the object stops the source as Stop does: activating it again does not resume
    // the sound, and the position is back at 0.
    source->sceneObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->sceneObject()->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
}

TEST_F(AudioPlaybackTest, PlayOnAwakePlaysWhenEnabled) {
    auto* s = SceneObject::Create("source")->AddComponent<AudioSource>();
    // The source is enabled as soon as it is added, when it has no clip yet. Disabling it first
    // lets the clip be set before the enabling that is meant to start playback.
    s->setEnabled(false);
    s->setClip(Ramp(48000));
    EXPECT_TRUE(s->playOnAwake());
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioPlaybackTest, ChangingTheClipStopsTheSource) {
    auto* source = Source(Ramp(48000));
    source->Play();
    Frame();
    // The old position of 800 would lie beyond the new clip's 100 samples, so the position is
    // reset along with the playing state.
    source->setClip(Ramp(100));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
}

// The output renders each frame's real time; fractions of a sample frame
// carry over, so 60 frames of 1/60 s at 44.1 kHz give one second exactly.
TEST_F(AudioPlaybackTest, OutputRendersTheFramesRealTimeWithoutDrift) {
    UseOutput({44100, 2});
    Frames(60);
    // 60 frames of 735 samples make 44,100. One sample of slack allows for 1/60 not being exact in
    // floating point.
    EXPECT_NEAR(static_cast<double>(sink->frames()), 44100.0, 1.0);
    // This sink only needs to count what it is given: 30 frames of 1/30 s at 22,050 Hz add one
    // second, 22,050 sample frames.
    auto null = std::make_shared<NullAudioSink>(AudioFormat{22050, 1});
    output->setSink(null);
    Frames(30, 1.0f / 30.0f);
    EXPECT_NEAR(static_cast<double>(null->framesWritten()), 22050.0, 1.0);
    // Game time stands still from here, yet the next 30 frames add a second full second of audio
    // and bring the total to 44,100.
    Time::setTimeScale(0);
    Frames(30, 1.0f / 30.0f);
    EXPECT_NEAR(static_cast<double>(null->framesWritten()), 44100.0, 1.0)
        << "audio follows real time, not the scaled game time";
}

TEST_F(AudioPlaybackTest, AClonedSourceTakesTheSettingsButDoesNotPlay) {
    auto mixer = AudioMixer::CreateDefault();
    auto* source = Source(Ramp(48000), mixer->master());
    source->setVolume(0.5f);
    source->setLoop(true);
    source->Play();
    // The source is playing when its object is cloned, so the silent copy shows that settings are
    // taken over but playback state is not. Clip and mixer group are the same objects in both
    // sources.
    auto* copy = SceneObject::Instantiate(source->sceneObject())->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), source->clip());
    EXPECT_EQ(copy->outputAudioMixerGroup(), source->outputAudioMixerGroup());
    EXPECT_FLOAT_EQ(copy->volume(), 0.5f);
    EXPECT_TRUE(copy->loop());
    EXPECT_FALSE(copy->isPlaying());
}

}  // namespace

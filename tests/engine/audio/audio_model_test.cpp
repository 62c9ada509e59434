// Clips, mixer groups and their parameters, and positional sources.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_mixer.h"
#include "engine/core/errors.h"
#include "engine/scene/transform.h"
#include "tests/engine/audio/audio_test_support.h"

namespace {

using namespace Engine;
using AudioTestSupport::AudioFixture;
using AudioTestSupport::Ramp;
using AudioTestSupport::Sine;

// Each case spoils one argument and leaves the others valid, so the parameter name in the
// exception shows which check fired.
TEST(AudioClipTest, CreateRefusesEmptyOrShapelessClips) {
    struct Case {
        int length, channels, frequency;
        const char* param;
    };
    for (const Case& c : {Case{0, 1, 44100, "lengthSamples"}, Case{-5, 1, 44100, "lengthSamples"},
                          Case{10, 0, 44100, "channels"}, Case{10, 1, 0, "frequency"}}) {
        try {
            AudioClip::Create("x", c.length, c.channels, c.frequency, false);
            // Reached only when nothing was thrown. An exception of another type passes the
            // handler and fails the test by itself.
            ADD_FAILURE() << c.param;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.paramName(), c.param);
        }
    }
    // The shape is valid here; what is missing is the read callback, without which a streamed clip
    // has no source of samples.
    EXPECT_THROW(AudioClip::Create("x", 10, 1, 44100, true), ArgumentNullException);
}

TEST(AudioClipTest, DescribesItsShape) {
    auto clip = AudioClip::Create("voice", 22050, 2, 44100, false);
    EXPECT_EQ(clip->name(), "voice");
    // Lengths count sample frames, not single values: 22,050 frames at 44,100 Hz last 0.5 s, while
    // the two channels make the buffer below 44,100 values long.
    EXPECT_EQ(clip->samples(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_FALSE(clip->streamed());
    EXPECT_EQ(clip->data(), std::vector<float>(44100, 0.0f)) << "a new clip is silent";
}

TEST(AudioClipTest, SetAndGetDataWrapPastTheEnd) {
    auto clip = AudioClip::Create("c", 4, 1, 8000, false);
    // Writing 1, 2, 3 from frame 2 of 4 fills frames 2 and 3, then wraps, so the 3 lands in frame
    // 0 and frame 1 stays 0.
    ASSERT_TRUE(clip->SetData(std::vector<float>{1, 2, 3}, 2));
    EXPECT_EQ(clip->data(), (std::vector<float>{3, 0, 1, 2}));
    std::vector<float> out(6);
    // A read may be longer than the clip: six values from frame 3 give frame 3, then frames 0 to
    // 3, then frame 0 again.
    ASSERT_TRUE(clip->GetData(out, 3));
    EXPECT_EQ(out, (std::vector<float>{2, 3, 0, 1, 2, 3}));
    // Wrapping applies to the data, not to the offset. An offset equal to the length, or a
    // negative one, is refused.
    EXPECT_FALSE(clip->SetData(std::vector<float>{1}, 4));
    EXPECT_FALSE(clip->GetData(out, -1));
}

TEST(AudioClipTest, ReaderFillsAHeldClipAtOnce) {
    int calls = 0;
    std::vector<int> positions;
    float next = 0;
    auto clip = AudioClip::Create(
        "read", 5000, 2, 8000, false,
        [&](std::span<float> data) {
            ++calls;
            for (float& v : data) v = next++;
        },
        [&](int p) { positions.push_back(p); });
    // 5,000 frames split into 4,096 and 904. The position handler runs once, before any data is
    // needed beyond the start, and the 10,000 values count up to 9,999.
    EXPECT_EQ(calls, 2) << "in pieces of 4,096 frames";
    EXPECT_EQ(positions, std::vector<int>{0});
    EXPECT_EQ(clip->data().back(), 9999.0f);
}

TEST(AudioClipTest, StreamedClipReadsOnDemandAndSeeksWhenAReadJumps) {
    // Shared by both callbacks: the reader advances it and the position handler moves it, so the
    // values read reveal where the clip believes it is.
    std::int64_t cursor = 0;
    std::vector<int> positions;
    auto clip = AudioClip::Create(
        "s", 10, 1, 8000, true,
        [&](std::span<float> data) {
            for (float& v : data) v = static_cast<float>(cursor++);
        },
        [&](int p) {
            positions.push_back(p);
            cursor = p;
        });
    EXPECT_TRUE(clip->streamed());
    std::vector<float> out(4);
    clip->ReadFrames(0, out);
    clip->ReadFrames(4, out);
    EXPECT_TRUE(positions.empty()) << "reading on needs no seek";
    EXPECT_EQ(out, (std::vector<float>{4, 5, 6, 7}));
    // Frames 8 and 9 are the last two of ten; the rest of the buffer is filled with zeros instead
    // of being left as it was.
    clip->ReadFrames(8, out);
    EXPECT_EQ(out, (std::vector<float>{8, 9, 0, 0})) << "silence past the end";
    // Frame 2 is not where the previous read stopped, so the position handler is called first and
    // the reader then continues from there.
    clip->ReadFrames(2, out);
    EXPECT_EQ(positions, std::vector<int>{2});
    EXPECT_EQ(out, (std::vector<float>{2, 3, 4, 5}));
    EXPECT_FALSE(clip->GetData(out, 0)) << "a streamed clip holds no samples";
}

TEST(AudioMixerTest, DecibelsBecomeGain) {
    struct Case {
        float db, gain;
    };
    // Gain is 10^(dB/20), so -20 dB gives 0.1, but from -80 dB down it is cut to exactly 0. At
    // -79.9 dB the expected 0.000101 lies just above the tolerance of 0.0001, so a result cut to 0
    // too early would fail. The tolerance grows with gains above 1.
    for (const Case& c :
         {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{20, 10}, Case{-79.9f, 0.000101f},
          Case{-80, 0}, Case{-200, 0}, Case{std::numeric_limits<float>::quiet_NaN(), 0}})
        EXPECT_NEAR(DecibelsToGain(c.db), c.gain, 1e-4f * std::max(1.0f, c.gain)) << c.db;
}

TEST(AudioMixerTest, DefaultMixerExposesTheThreeVolumes) {
    auto mixer = AudioMixer::CreateDefault();
    for (const char* name : {"masterVolume", "musicVolume", "soundVolume"}) {
        // A starting value that no parameter has proves that GetFloat really wrote its result.
        float v = 99;
        ASSERT_TRUE(mixer->GetFloat(name, v)) << name;
        EXPECT_EQ(v, 0.0f);
        ASSERT_TRUE(mixer->SetFloat(name, -8.66f));
        ASSERT_TRUE(mixer->GetFloat(name, v));
        EXPECT_FLOAT_EQ(v, -8.66f);
    }
    float v = 7;
    EXPECT_FALSE(mixer->GetFloat("MasterVolume", v)) << "names are case-sensitive";
    // A failed lookup leaves the caller's variable untouched.
    EXPECT_EQ(v, 7.0f);
    EXPECT_FALSE(mixer->SetFloat("nothing", 0));

    std::vector<std::string> paths;
    for (const auto& g : mixer->FindMatchingGroups("")) paths.push_back(g->path());
    // The master comes before its children, and a path joins the names from the master down.
    EXPECT_EQ(paths, (std::vector<std::string>{"Master", "Master/Music", "Master/Sound"}));
    EXPECT_EQ(mixer->FindMatchingGroups("Music").at(0)->parent(), mixer->master().get());
}

TEST(AudioMixerTest, ParametersStayInTheMixersRange) {
    auto mixer = AudioMixer::CreateDefault();
    float v = 0;
    // A level out of range is accepted and clamped, so SetFloat still reports success for -200 and
    // for 50.
    ASSERT_TRUE(mixer->SetFloat("soundVolume", -200));
    mixer->GetFloat("soundVolume", v);
    EXPECT_EQ(v, AudioMixer::kMinDecibels);
    ASSERT_TRUE(mixer->SetFloat("soundVolume", 50));
    mixer->GetFloat("soundVolume", v);
    EXPECT_EQ(v, AudioMixer::kMaxDecibels);
    // NaN has no nearest limit to clamp to, so it is refused and the earlier level stays.
    EXPECT_FALSE(mixer->SetFloat("soundVolume", std::numeric_limits<float>::quiet_NaN()));
    mixer->GetFloat("soundVolume", v);
    EXPECT_EQ(v, AudioMixer::kMaxDecibels);
}

TEST(AudioMixerTest, GroupGainsMultiplyDownTheTree) {
    auto mixer = AudioMixer::Create("m");
    auto effects = mixer->AddGroup("Effects");
    auto steps = mixer->AddGroup("Steps", effects.get());
    mixer->master()->setVolumeDecibels(-6.0206f);
    effects->setVolumeDecibels(-6.0206f);
    // Steps itself is at 0 dB, a factor of 1, so its gain is 0.5 from the master times 0.5 from
    // Effects. Effects was added without a parent and hangs below the master, as the path shows.
    EXPECT_NEAR(steps->effectiveGain(), 0.25f, 1e-4f);
    EXPECT_EQ(steps->path(), "Master/Effects/Steps");
    effects->setVolumeDecibels(-80);
    // One silent ancestor makes the whole product 0, whatever the levels below it.
    EXPECT_EQ(steps->effectiveGain(), 0.0f);
}

TEST(AudioMixerTest, GroupsOfAnotherMixerAndTakenNamesAreRefused) {
    auto a = AudioMixer::CreateDefault();
    auto b = AudioMixer::Create("b");
    // A parent or an exposed group must belong to the mixer that is asked, and a parameter name
    // can be exposed only once in a mixer.
    EXPECT_THROW(b->AddGroup("x", a->master().get()), ArgumentException);
    EXPECT_THROW(b->ExposeVolume(*a->master(), "v"), ArgumentException);
    EXPECT_THROW(a->ExposeVolume(*a->master(), "soundVolume"), ArgumentException);
}

TEST(AudioMixerTest, AGroupKeepsItsMixerAlive) {
    AudioMixerGroupPtr sound;
    {
        auto mixer = AudioMixer::CreateDefault();
        sound = mixer->FindMatchingGroups("Sound").at(0);
    }
    // The last outside pointer to the mixer went with the block, so the group must share ownership
    // for this to be non-null. Setting the parameter then still reaches this same group.
    ASSERT_NE(sound->audioMixer(), nullptr);
    EXPECT_TRUE(sound->audioMixer()->SetFloat("soundVolume", -6));
    EXPECT_FLOAT_EQ(sound->volumeDecibels(), -6);
}

class PositionalAudioTest : public AudioFixture {
  protected:
    // Places a source on the x axis with a fully positional level and a roll-off range of 5 to 25.
    // The expected numbers in the tests below rest on this range.
    AudioSource* Positional(float distance) {
        auto* s = Source(Sine(440, kRate, kRate));
        s->transform()->setPosition({distance, 0, 0});
        s->setSpatialBlend(1);
        s->setMinDistance(5);
        s->setMaxDistance(25);
        return s;
    }
};

// The sound framework's roll-off: smooth, from 1 at the source to 0 at the
// maximum distance, on an axis of distance / maxDistance.
TEST_F(PositionalAudioTest, CustomRolloffFollowsItsCurveOverTheMaximumDistance) {
    auto curve = AnimationCurve::EaseInOut(0, 1, 1, 0);
    // The curve is read at distance / 25: 12.5 gives 0.5, and 40 gives 1.6, where the curve holds
    // its end value of 0.
    for (float d : {0.0f, 5.0f, 12.5f, 20.0f, 25.0f, 40.0f}) {
        auto* s = Positional(d);
        s->setRolloffMode(AudioRolloffMode::Custom);
        s->SetCustomCurve(AudioSourceCurveType::CustomRolloff, curve);
        EXPECT_NEAR(s->DistanceGain({0, 0, 0}), std::clamp(curve.Evaluate(d / 25), 0.0f, 1.0f),
                    1e-5f)
            << d;
    }
    // Checks the midpoint against a plain number, because the loop above takes its expectations
    // from the same curve class the source uses.
    auto* half = Positional(12.5f);
    half->setRolloffMode(AudioRolloffMode::Custom);
    half->SetCustomCurve(AudioSourceCurveType::CustomRolloff, curve);
    EXPECT_NEAR(half->DistanceGain({0, 0, 0}), 0.5f, 1e-5f);
    EXPECT_EQ(half->GetCustomCurve(AudioSourceCurveType::CustomRolloff).length(), 2);
}

TEST_F(PositionalAudioTest, LinearAndLogarithmicRolloff) {
    struct Case {
        AudioRolloffMode mode;
        float distance, gain;
    };
    // Linear falls from 1 at 5 to 0 at 25, so 15 gives (25 - 15) / 20 = 0.5. Logarithmic is
    // minimum / distance, so 10 gives 5 / 10 = 0.5; it stops falling at the maximum distance and
    // stays at 5 / 25 = 0.2 beyond it. Both are 1 inside the minimum distance.
    for (const Case& c :
         {Case{AudioRolloffMode::Linear, 0, 1}, Case{AudioRolloffMode::Linear, 5, 1},
          Case{AudioRolloffMode::Linear, 15, 0.5f}, Case{AudioRolloffMode::Linear, 25, 0},
          Case{AudioRolloffMode::Linear, 30, 0}, Case{AudioRolloffMode::Logarithmic, 2, 1},
          Case{AudioRolloffMode::Logarithmic, 10, 0.5f},
          Case{AudioRolloffMode::Logarithmic, 25, 0.2f},
          Case{AudioRolloffMode::Logarithmic, 100, 0.2f}}) {
        auto* s = Positional(c.distance);
        s->setRolloffMode(c.mode);
        EXPECT_NEAR(s->DistanceGain({0, 0, 0}), c.gain, 1e-5f)
            << static_cast<int>(c.mode) << " at " << c.distance;
    }
}

TEST_F(PositionalAudioTest, SpatialBlendMixesThePlainAndThePositionalLevel) {
    auto* s = Positional(25);
    s->setRolloffMode(AudioRolloffMode::Linear);
    s->setSpatialBlend(0.25f);
    // The roll-off at 25 is 0, so only the plain share is left: 0.75 * 1 + 0.25 * 0. With a blend
    // of 0 distance has no effect at all.
    EXPECT_NEAR(s->DistanceGain({0, 0, 0}), 0.75f, 1e-6f);
    s->setSpatialBlend(0);
    EXPECT_EQ(s->DistanceGain({0, 0, 0}), 1.0f);
}

TEST_F(PositionalAudioTest, TheMixerHearsSourcesFromTheListener) {
    auto* s = Positional(15);
    s->setRolloffMode(AudioRolloffMode::Linear);
    s->setLoop(true);
    s->Play();
    Frame();
    EXPECT_NEAR(sink->Peak(0, 800), 1.0f, 0.01f) << "without a listener nothing is attenuated";

    // The new listener stands at the origin, 15 from the source, which gives (25 - 15) / 20 = 0.5
    // in the next frame.
    auto* ears = SceneObject::Create("ears")->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::main(), ears);
    Frame();
    // Each Frame adds 800 sample frames to the sink, so the start offset moves by 800 to look at
    // the newest frame alone.
    EXPECT_NEAR(sink->Peak(800, 800), 0.5f, 0.005f);
    ears->transform()->setPosition({25, 0, 0});
    Frame();
    EXPECT_NEAR(sink->Peak(1600, 800), 0.75f, 0.0075f) << "10 from the listener";
    // The distance is now 15 + 10 = 25, the maximum, where linear roll-off reaches exactly 0.
    ears->transform()->setPosition({-10, 0, 0});
    Frame();
    EXPECT_EQ(sink->Peak(2400, 800), 0.0f);
    ears->setEnabled(false);
    EXPECT_EQ(AudioListener::main(), nullptr);
}

}  // namespace

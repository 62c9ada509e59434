// Music: two tracks alternate between two sources, the outgoing one fading
// out over 1 s while the next fades in over 3 s.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/framework/sound/sound_fixture.h"

namespace {

using namespace Tavrix::SFX;
using SoundTests::Alternating;
using SoundTests::Entry;
using SoundTests::Level;
using SoundTests::SoundFixture;

class MusicChannelTest : public SoundFixture {
  protected:
    // The constant track's and the alternating track's levels around a
    // moment, read from one pair of recorded frames.
    std::pair<float, float> LevelsAt(float seconds) const {
        auto f = static_cast<std::int64_t>(seconds * SoundTests::kRate) & ~std::int64_t{1};
        const float x = sink->At(f), y = sink->At(f + 1);
        return {(x + y) / 2, std::fabs(x - y) / 2};
    }
};

TEST_F(MusicChannelTest, AnotherTrackCrossFadesOnTheOtherSource) {
    list->sounds = {Entry("calm", {Level(10.0f)}), Entry("busy", {Alternating(10.0f)})};
    StartManager();
    manager->PLayMusic("calm");
    PlayedSoundPtr calm = manager->musicChannel.currentMusic;
    ASSERT_NE(calm, nullptr);
    EXPECT_EQ(calm->audioSource(), manager->musicChannel.source1.get());
    Frames(60 * 4);  // the 3 s fade-in is over
    EXPECT_NEAR(LevelsAt(1.5f).first, 0.25f, 0.01f) << "half way into its fade-in";
    EXPECT_NEAR(LevelsAt(3.9f).first, 0.5f, 1e-4f);

    manager->PLayMusic("busy");
    PlayedSoundPtr busy = manager->musicChannel.currentMusic;
    EXPECT_EQ(busy->audioSource(), manager->musicChannel.source2.get());
    EXPECT_EQ(manager->musicChannel.oldMusic, calm);
    Frames(60 * 4);

    const float start = 4.0f;
    for (float t : {0.25f, 0.5f, 0.75f, 1.5f, 2.25f, 3.5f}) {
        auto [calmLevel, busyLevel] = LevelsAt(start + t);
        EXPECT_NEAR(calmLevel, 0.5f * std::max(0.0f, 1 - t), 0.01f) << "calm at +" << t << " s";
        EXPECT_NEAR(busyLevel, 0.5f * std::min(1.0f, t / 3), 0.01f) << "busy at +" << t << " s";
    }
    EXPECT_FALSE(manager->musicChannel.source1->isPlaying()) << "the faded track stopped";
}

TEST_F(MusicChannelTest, TheSameTrackWithSkipIfSameChangesNothing) {
    list->sounds = {Entry("calm", {Level(10.0f)}), Entry("busy", {Level(10.0f)})};
    StartManager();
    manager->PLayMusic("calm");
    Frames(60 * 4);
    PlayedSoundPtr calm = manager->musicChannel.currentMusic;
    manager->PLayMusic("calm", true);
    EXPECT_EQ(manager->musicChannel.currentMusic, calm);
    EXPECT_FALSE(calm->fadeOut);
    EXPECT_EQ(manager->musicChannel.oldMusic, nullptr);
    Frames(30);
    EXPECT_EQ(calm->audioSource()->volume(), 0.5f);

    // Without skipIfSame the same track starts again on the other source.
    manager->PLayMusic("calm", false);
    EXPECT_NE(manager->musicChannel.currentMusic, calm);
    EXPECT_TRUE(calm->fadeOut);

    // A third track reuses the fading one's object and source.
    manager->PLayMusic("busy");
    EXPECT_EQ(manager->musicChannel.currentMusic, calm);
    EXPECT_EQ(calm->audioSource(), manager->musicChannel.source1.get());
    EXPECT_FALSE(calm->fadeOut) << "its own fade-out was cut short";
}

TEST_F(MusicChannelTest, StopMusicFadesOrStopsAndTheNextTrackAvoidsTheFadingSource) {
    list->sounds = {Entry("calm", {Level(10.0f)}), Entry("busy", {Level(10.0f)})};
    StartManager();
    manager->PLayMusic("calm");
    Frames(10);
    PlayedSoundPtr calm = manager->musicChannel.currentMusic;
    manager->StopMusic(1.0f);
    EXPECT_EQ(manager->musicChannel.currentMusic, nullptr);
    EXPECT_EQ(manager->musicChannel.oldMusic, calm);
    manager->PLayMusic("busy");
    EXPECT_NE(manager->musicChannel.currentMusic->audioSource(), calm->audioSource());
    Frames(70);
    EXPECT_FALSE(manager->musicChannel.source1->isPlaying());
    EXPECT_TRUE(manager->musicChannel.source2->isPlaying());

    manager->StopMusic(0);
    EXPECT_EQ(manager->musicChannel.currentMusic, nullptr);
    EXPECT_FALSE(manager->musicChannel.source2->isPlaying());
    // Unknown music leaves the channel as it is.
    manager->PLayMusic("Nope/Nothing");
    EXPECT_EQ(manager->musicChannel.currentMusic, nullptr);
}

}  // namespace

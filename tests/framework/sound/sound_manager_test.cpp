// The sound manager: volumes, the source pool, limitations, loops, pause
// and stop, heard through a recording audio output.

#include "framework/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/random.h"
#include "tests/framework/sound/sound_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Tavrix::SFX;
using Policy = SoundManager::SoundLimitationPolicy;
using Engine::LogType;
using SoundTests::Entry;
using SoundTests::Level;
using SoundTests::SoundFixture;
using TestSupport::LogCapture;

// One frame at 60 per second. The frame counts below are read against it: 6 frames are 0.1 s, 30
// are half a second.
constexpr float kFrame = 1.0f / 60.0f;

// Adds nothing to the fixture; it only gives the plain tests a suite of their own beside the
// parameterized one. A test that needs sound entries fills list->sounds before StartManager, then
// steps time with Frame or Frames.
class SoundManagerTest : public SoundFixture {};

// One point of the volume curve. A tolerance of 0 selects the exact comparison, meant for the two
// ends; the points between are rounded decibels and need a margin.
struct VolumeCase {
    float normalized;
    float decibels;
    float tolerance;  // 0: exactly
};

class SoundManagerVolume : public SoundFixture, public ::testing::WithParamInterface<VolumeCase> {};

// The 0-to-1 view is logarithmic between -70 and 2 dB; its ends are exact.
TEST_P(SoundManagerVolume, NormalizedMusicVolumeWritesTheMixerAndReadsBack) {
    const auto& c = GetParam();
    StartManager();
    std::vector<float> raised;
    manager->onMusicVolumeChanged.Add([&](float db) { raised.push_back(db); });
    manager->setMusicVolumeNormalized(c.normalized);

    // 99 lies above the 2 dB top of the scale, so a level that was never written cannot pass for a
    // real one.
    float written = 99;
    ASSERT_TRUE(mixer->GetFloat("musicVolume", written));
    ASSERT_EQ(raised.size(), 1u);
    // The listener must get the very value the manager keeps, so this stays an exact comparison
    // even for the rounded cases.
    EXPECT_EQ(raised[0], manager->musicVolume());
    if (c.tolerance == 0) {
        EXPECT_EQ(written, c.decibels);
        EXPECT_EQ(manager->musicVolume(), c.decibels);
    } else {
        EXPECT_NEAR(written, c.decibels, c.tolerance);
        EXPECT_NEAR(raised[0], c.decibels, c.tolerance);
    }
    EXPECT_NEAR(manager->musicVolumeNormalized(), c.normalized, 1e-5f);
    float sound = 99;
    mixer->GetFloat("soundVolume", sound);
    EXPECT_EQ(sound, 0) << "only the music level changed";
}

// The points fit dB = 72 * ln(1 + 100n) / ln(101) - 70. For n = 0.5 that is 72 * 3.932 / 4.615 -
// 70 = -8.66; for n = 0.25, 72 * 3.258 / 4.615 - 70 = -19.17. At 0 and 1 it gives -70 and 2.
INSTANTIATE_TEST_SUITE_P(Levels, SoundManagerVolume,
                         ::testing::Values(VolumeCase{0, -70, 0}, VolumeCase{1, 2, 0},
                                           VolumeCase{0.5f, -8.66f, 0.005f},
                                           VolumeCase{0.25f, -19.17f, 0.005f}));

TEST_F(SoundManagerTest, EachVolumeHasItsParameterAndEvent) {
    // Both levels are set before StartManager, because the manager takes over what the mixer holds
    // at that moment. The music level is left alone and so reads 0.
    mixer->SetFloat("masterVolume", -3);
    mixer->SetFloat("soundVolume", -6);
    StartManager();
    EXPECT_EQ(manager->masterVolume(), -3) << "levels are read from the mixer at start";
    EXPECT_EQ(manager->soundVolume(), -6);
    EXPECT_EQ(manager->musicVolume(), 0);

    float master = 0, sound = 0;
    manager->onMasterVolumeChanged.Add([&](float db) { master = db; });
    manager->onSoundVolumeChanged.Add([&](float db) { sound = db; });
    manager->setMasterVolume(-12);
    manager->setSoundVolumeNormalized(0);
    float value = 0;
    mixer->GetFloat("masterVolume", value);
    EXPECT_EQ(value, -12);
    EXPECT_EQ(master, -12);
    mixer->GetFloat("soundVolume", value);
    EXPECT_EQ(value, -70);
    EXPECT_EQ(sound, -70);
    EXPECT_EQ(manager->soundVolumeNormalized(), 0);
    // The scale spans 72 dB, from -70 to 2. The base raised to 72 is therefore 101, which is 1 +
    // 100n at n = 1.
    EXPECT_NEAR(manager->logBase(), std::pow(101.0, 1.0 / 72), 1e-6);
}

// The 8 idle sources seen here are the baseline for later tests: 7 means one sound holds a source,
// 8 again means it was given back.
TEST_F(SoundManagerTest, StartsWithTenPooledSourcesTwoOfThemForMusic) {
    StartManager();
    EXPECT_EQ(manager->audioSourcePool.idle().size(), 8u);
    EXPECT_EQ(manager->audioSourcePool.inUse().size(), 2u);
    EXPECT_EQ(manager->musicChannel.source1->outputAudioMixerGroup(), manager->musicGroup);
    EXPECT_EQ(manager->musicChannel.source2->outputAudioMixerGroup(), manager->musicGroup);
    EXPECT_NE(manager->musicChannel.source1.get(), manager->musicChannel.source2.get());
}

TEST_F(SoundManagerTest, WorkingOnACopyLeavesTheSceneListAlone) {
    list->sounds = {Entry("a", {Level(0.1f)})};
    Engine::SceneObject* holder = Engine::SceneObject::Create("Sound");
    // The holder is inactive while the list and the copy flag are filled in, so both are in place
    // when SetActive(true) wakes the component.
    holder->SetActive(false);
    auto* m = holder->AddComponent<SoundManager>();
    m->soundList = list;
    m->workOnSoundListCopy = true;
    holder->SetActive(true);
    ASSERT_NE(m->soundList, list);
    EXPECT_EQ(m->soundList->GetSounds("a")->id, "a");
    // The patch goes to the manager's copy. If the entries were shared, the scene's list would no
    // longer hold just its one entry.
    m->soundList->PatchSoundList({Entry("b", {})});
    EXPECT_EQ(list->sounds.size(), 1u);
    EXPECT_TRUE(list->soundsLookup.empty()) << "the scene's asset was never indexed";
}

// No list is assigned and the holder is active from the start, so the empty list must be there as
// soon as AddComponent returns. PlaySound still hands back a handle that can be asked, not a null
// one.
TEST_F(SoundManagerTest, AManagerWithoutAListGetsAnEmptyOne) {
    Engine::SceneObject* holder = Engine::SceneObject::Create("Sound");
    auto* m = holder->AddComponent<SoundManager>();
    ASSERT_NE(m->soundList, nullptr);
    LogCapture log;
    PlayedSoundPtr played = m->PlaySound("Charadix.SoundID/CardCorrect");
    EXPECT_FALSE(played->isPlaying());
    EXPECT_TRUE(log.Contains(LogType::Warning, "Unknown sound: Charadix.SoundID/CardCorrect"));
}

TEST_F(SoundManagerTest, ASoundPlaysAtItsClipVolumeAndGivesItsSourceBack) {
    auto clip = Level(0.1f);
    list->sounds = {Entry("beep", {clip})};
    StartManager();
    // Gives this clip its own volume of 0.8. Clips without such an entry are heard at 0.5 in the
    // other tests, so a peak of 0.8 shows that the entry was used.
    manager->soundMixer->mixerData = {{clip, 0.8f}};
    int completed = 0;
    PlayedSoundPtr played = manager->PlaySound("beep");
    // The handle is captured by reference: a copy stored in the sound's own event would keep the
    // sound alive through itself.
    played->onComplete.Add([&](std::shared_ptr<PlayedSound> p) {
        EXPECT_EQ(p, played);
        ++completed;
    });
    Engine::AudioSource* source = played->audioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->outputAudioMixerGroup(), manager->soundGroup);
    EXPECT_EQ(PlayedSound::CountOf("beep"), 1);
    Frames(3);
    EXPECT_NEAR(PeakBetween(0, 0.05f), 0.8f, 1e-4f);
    EXPECT_EQ(manager->audioSourcePool.idle().size(), 7u);

    Frames(5);  // the clip ends after 6 frames; the next late update completes it
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(played->isPlaying());
    EXPECT_EQ(PlayedSound::CountOf("beep"), 0);
    EXPECT_EQ(manager->audioSourcePool.idle().size(), 8u);
    // The clip lasts 0.1 s and 8 frames reach 0.133 s, so this window lies wholly after its end.
    EXPECT_EQ(PeakBetween(0.11f, 0.13f), 0.0f);
}

TEST_F(SoundManagerTest, AFireAndForgetSoundPlaysToItsEnd) {
    list->sounds = {Entry("beep", {Level(0.1f)})};
    StartManager();
    manager->PlaySound("beep");  // the handle is dropped at once
    Frames(8);
    // The window stays inside the 0.1 s clip, clear of both edges. With no handle left outside,
    // the sound must be kept alive from within until it ends.
    EXPECT_NEAR(PeakBetween(0.02f, 0.09f), 0.5f, 1e-4f);
    EXPECT_EQ(manager->audioSourcePool.idle().size(), 8u);
    EXPECT_EQ(PlayedSound::CountOf("beep"), 0);
}

TEST_F(SoundManagerTest, UnknownIdGivesASoundThatNeverPlays) {
    StartManager();
    LogCapture log;
    int completed = 0;
    PlayedSoundPtr played = manager->PlaySound("Nope/Nothing");
    played->onComplete.Add([&](std::shared_ptr<PlayedSound>) { ++completed; });
    EXPECT_FALSE(played->isPlaying());
    EXPECT_EQ(played->audioSource(), nullptr);
    EXPECT_EQ(manager->audioSourcePool.idle().size(), 8u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Unknown sound: Nope/Nothing"));
    // Stop raises onComplete even for a sound that was refused. The count of one below also shows
    // that neither Clean nor the following frames report again.
    played->Stop();
    played->Clean();
    Frames(3);
    EXPECT_EQ(manager->audioSourcePool.idle().size(), 8u) << "a refused sound touches no source";
    EXPECT_EQ(completed, 1) << "only the explicit Stop reports";
}

// An entry without clips has nothing to sound: it ends at once, as the
// sound components treat it, holding no source and counting nothing.
TEST_F(SoundManagerTest, AnEntryWithoutClipsEndsAtOnce) {
    list->sounds = {Entry("empty", {})};
    StartManager();
    // Looping is tried too: an entry with no clip to pick must end there as well, not wait for a
    // restart.
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        PlayedSoundPtr played = manager->PlaySound("empty", loop);
        EXPECT_FALSE(played->isPlaying());
        EXPECT_EQ(played->audioSource(), nullptr);
        Frames(3);
        EXPECT_EQ(manager->audioSourcePool.idle().size(), 8u);
        EXPECT_EQ(PlayedSound::CountOf("empty"), 0);
    }
}

// The 0-to-1 view takes only 0 to 1: past either end is that end, and a
// value that is no number is silence; no level off the scale reaches the
// mixer or the change event.
TEST_F(SoundManagerTest, NormalizedVolumesOutsideZeroToOneAreClamped) {
    StartManager();
    struct Case {
        float normalized;
        float decibels;
    };
    // NaN fails every ordered comparison, so a clamp built on comparisons alone could let it
    // through. Neighbouring cases share a level, such as -1 and -0.001, yet each must raise the
    // event once: it is raised even when the level stays the same.
    for (const Case c : {Case{-1, -70}, Case{-0.001f, -70}, Case{1.5f, 2}, Case{1e9f, 2},
                         Case{std::numeric_limits<float>::quiet_NaN(), -70},
                         Case{std::numeric_limits<float>::infinity(), 2}}) {
        SCOPED_TRACE(c.normalized);
        std::vector<float> raised;
        // The listener of the previous pass refers to that pass's vector, which is gone by now.
        // Without Clear the next change would write through a dangling reference.
        manager->onMasterVolumeChanged.Clear();
        manager->onMasterVolumeChanged.Add([&](float db) { raised.push_back(db); });
        manager->setMasterVolumeNormalized(c.normalized);
        float written = 99;
        ASSERT_TRUE(mixer->GetFloat("masterVolume", written));
        EXPECT_EQ(written, c.decibels);
        EXPECT_EQ(manager->masterVolume(), c.decibels);
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0], c.decibels);
    }
}

TEST_F(SoundManagerTest, PlayTimeLimitSkipsASecondPlayInsideItsWindow) {
    list->sounds = {Entry("tick", {Level(0.05f)}, SoundLimitationCondition::PLAY_TIME, 0.3f)};
    StartManager(Policy::SKIP_PLAYING);
    PlayedSoundPtr first = manager->PlaySound("tick");
    // The 0.05 s clip has already ended after these 0.1 s, so the refusal comes from the time
    // since the start, not from a sound still playing.
    Frames(6);  // 0.1 s
    PlayedSoundPtr second = manager->PlaySound("tick");
    EXPECT_FALSE(second->isPlaying());
    EXPECT_EQ(second->audioSource(), nullptr);
    EXPECT_EQ(manager->audioSourcePool.idle().size(), 8u);
    Frames(13);  // 0.317 s since the first start
    // Only 13 frames, 0.217 s, have passed since the refused play. That this one is allowed shows
    // that a refusal does not open a new 0.3 s window.
    PlayedSoundPtr third = manager->PlaySound("tick");
    EXPECT_TRUE(third->isPlaying());
}

TEST_F(SoundManagerTest, PlayTimeOfAPausableSoundRunsOnThePausableClock) {
    list->sounds = {Entry("tick", {Level(0.05f)}, SoundLimitationCondition::PLAY_TIME, 0.3f)};
    StartManager(Policy::SKIP_PLAYING);
    manager->PlaySound("tick", false, true);
    manager->Pause(true);
    Frames(30);  // half a second, all of it paused
    EXPECT_NEAR(manager->time().runTime, 0.5f, 1e-4f);
    EXPECT_EQ(manager->time().pausableRunTime, 0);
    // The pausable clock still stands at 0, so no time has passed since the first play. On the run
    // time 0.5 s have passed, more than the 0.3 s limit, and the next play goes through.
    EXPECT_FALSE(manager->PlaySound("tick", false, true)->isPlaying());
    EXPECT_TRUE(manager->PlaySound("tick", false, false)->isPlaying())
        << "a sound that does not pause measures on the run time";
    manager->Pause(false);
    // 19 frames are 0.317 s on the pausable clock, just past the limit.
    Frames(19);
    EXPECT_TRUE(manager->PlaySound("tick", false, true)->isPlaying());
}

TEST_F(SoundManagerTest, InstanceCountLimitMutesTheThirdUntilAnotherEnds) {
    auto shortClip = Level(0.05f), longClip = Level(0.5f);
    list->sounds = {Entry("hit", {longClip}, SoundLimitationCondition::INSTANCE_COUNT, 2)};
    StartManager(Policy::PLAY_MUTED);
    PlayedSoundPtr a = manager->PlaySound("hit");
    PlayedSoundPtr b = manager->PlaySound("hit");
    // The third play exceeds the limit of 2. Under PLAY_MUTED it still runs and holds a source,
    // but at volume 0, so that it can become audible later.
    PlayedSoundPtr c = manager->PlaySound("hit");
    EXPECT_TRUE(c->isPlaying());
    EXPECT_TRUE(c->countMuted);
    EXPECT_EQ(c->audioSource()->volume(), 0);
    EXPECT_EQ(PlayedSound::CountOf("hit"), 2) << "a muted instance is not counted";
    Frames(5);
    EXPECT_EQ(c->audioSource()->volume(), 0);
    // Had the third been heard as well, the peak would be 1.5.
    EXPECT_NEAR(PeakBetween(0, 0.08f), 1.0f, 1e-4f) << "two at 0.5 each";

    a->Stop();
    // Stop frees the place at once, but the muted sound takes it only during the next frame. The
    // count therefore goes from 2 to 1 and back to 2.
    EXPECT_EQ(PlayedSound::CountOf("hit"), 1);
    Frame();
    EXPECT_FALSE(c->countMuted);
    EXPECT_EQ(c->audioSource()->volume(), 0.5f);
    EXPECT_EQ(PlayedSound::CountOf("hit"), 2);
    (void)shortClip;
    (void)b;
}

TEST_F(SoundManagerTest, NoPolicyMeansNoLimits) {
    // The limit is 1, so under another policy the second play would be refused or muted.
    list->sounds = {Entry("hit", {Level(0.5f)}, SoundLimitationCondition::INSTANCE_COUNT, 1)};
    StartManager(Policy::NONE);
    auto a = manager->PlaySound("hit");
    auto b = manager->PlaySound("hit");
    EXPECT_FALSE(b->countMuted);
    EXPECT_EQ(PlayedSound::CountOf("hit"), 2);
}

TEST_F(SoundManagerTest, LoopedSoundNeverRepeatsItsPreviousClip) {
    auto a = Level(0.05f, 1, "A"), b = Level(0.05f, 1, "B");
    list->sounds = {Entry("two", {a, b}), Entry("one", {a})};
    StartManager();
    // A fixed seed makes the choice of clips the same on every run.
    Engine::Random::InitState(7);
    PlayedSoundPtr two = manager->PlaySound("two", true);
    PlayedSoundPtr one = manager->PlaySound("one", true);
    std::vector<Engine::AudioClipPtr> seen{two->currentClip()};
    for (int i = 0; i < 60; ++i) {
        Frame();
        if (two->currentClip() != seen.back()) seen.push_back(two->currentClip());
        // With a single clip there is no other to change to, so the loop must go on with the same
        // one.
        EXPECT_EQ(one->currentClip(), a);
    }
    // 60 frames at about 4 a play give some 15 plays, so eight leaves room to spare.
    EXPECT_GE(seen.size(), 8u) << "a clip of 3 frames restarts about every 4 frames";
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]);
    EXPECT_TRUE(one->isPlaying());
    // Six frames are longer than one play with its gap, so some sound must fall inside this window
    // if the loops still run.
    EXPECT_GT(PeakBetween(0.9f, 1.0f), 0.0f);
}

TEST_F(SoundManagerTest, LoopDelaysRestartBetweenTheirBoundsAndFollowThePause) {
    list->sounds = {Entry("drip", {Level(0.05f)})};
    StartManager();
    // After the id come loop, pausable, the bounds of the start delay (0 to 0) and the bounds of
    // the delay between repetitions (1 to 2 s).
    PlayedSoundPtr drip = manager->PlaySound("drip", true, true, 0, 0, 1, 2);
    Engine::AudioSource* source = drip->audioSource();
    // Record when the source starts anew.
    std::vector<float> starts;
    float clock = 0;
    // Starts as true so that the first play is not recorded; only a change from silent to playing
    // counts as a restart.
    bool wasPlaying = true;
    // A cycle takes at most about 2.1 s, the longest delay plus the clip and a few frames, so 7 s
    // hold at least the two restarts asked for below.
    for (int i = 0; i < 60 * 7; ++i) {
        Frame();
        clock += kFrame;
        if (source->isPlaying() && !wasPlaying) starts.push_back(clock);
        wasPlaying = source->isPlaying();
    }
    ASSERT_GE(starts.size(), 2u);
    // The first clip starts at 0 and lasts 0.05 s. Each gap is measured from the end of one clip
    // to the next start, with a few frames allowed for the steps in which ends and restarts are
    // noticed.
    float previousEnd = 0.05f;
    for (float start : starts) {
        // The clip ends, the next late update schedules the restart.
        EXPECT_GE(start - previousEnd, 1.0f - 2 * kFrame);
        EXPECT_LE(start - previousEnd, 2.0f + 3 * kFrame);
        previousEnd = start + 0.05f;
    }
    // Still subscribed to the pause after the repetitions.
    for (int i = 0; i < 240 && !source->isPlaying(); ++i) Frame();
    ASSERT_TRUE(source->isPlaying());
    manager->Pause(true);
    EXPECT_TRUE(drip->isPaused);
    EXPECT_TRUE(source->isPaused());
    manager->Pause(false);
    EXPECT_FALSE(drip->isPaused);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundManagerTest, DelayedStartWaitsAndIsCancelledByStop) {
    list->sounds = {Entry("late", {Level(0.5f)})};
    StartManager();
    // Equal bounds make the delay exactly 0.5 s. 20 frames, 0.333 s, are still inside it; 40
    // frames, 0.667 s, are past it. The source is already assigned while the sound waits.
    PlayedSoundPtr late = manager->PlaySound("late", false, false, 0.5f, 0.5f);
    Frames(20);
    EXPECT_FALSE(late->audioSource()->isPlaying());
    EXPECT_EQ(PeakBetween(0, 0.3f), 0.0f);
    Frames(20);
    EXPECT_TRUE(late->audioSource()->isPlaying());

    PlayedSoundPtr never = manager->PlaySound("late", false, false, 0.5f, 0.5f);
    // Kept before Stop, so that the check below watches the very source the pending start would
    // have used.
    Engine::AudioSource* source = never->audioSource();
    Frame();
    never->Stop();
    Frames(60);
    EXPECT_FALSE(source->isPlaying()) << "the pending start was aborted";
}

TEST_F(SoundManagerTest, FadeInRisesToTheClipVolume) {
    list->sounds = {Entry("swell", {Level(2.0f)})};
    StartManager();
    PlayedSoundPtr swell = manager->PlaySound("swell", false, false, 0, 0, 0, 0, 1.0f);
    EXPECT_EQ(swell->audioSource()->volume(), 0);
    Frames(30);
    // Halfway through the 1 s fade the volume is half of the clip's 0.5. One frame moves it by
    // about 0.008, so the tolerance allows for a single frame.
    EXPECT_NEAR(swell->audioSource()->volume(), 0.25f, 0.01f);
    Frames(40);
    // 70 frames are past the end of the fade, where the volume must be exactly the clip's and not
    // merely close to it.
    EXPECT_EQ(swell->audioSource()->volume(), 0.5f);
    EXPECT_FALSE(swell->fadeIn);
}

TEST_F(SoundManagerTest, PauseHoldsPausableSoundsAndTheirClockButNotMusic) {
    // The shortest clip lasts 2 s and the test runs about 0.6 s, so no sound stops by reaching its
    // own end.
    list->sounds = {Entry("fx", {Level(2.0f)}), Entry("other", {Level(2.0f)}),
                    Entry("song", {Level(5.0f)})};
    StartManager();
    std::vector<bool> heard;
    manager->onPaused.Add([&](bool p) { heard.push_back(p); });
    PlayedSoundPtr fx = manager->PlaySound("fx", false, true);
    PlayedSoundPtr plain = manager->PlaySound("other", false, false);
    manager->PLayMusic("song");
    Frames(6);
    const float pausableBefore = manager->time().pausableRunTime;
    manager->Pause(true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(fx->audioSource()->isPaused());
    EXPECT_TRUE(plain->audioSource()->isPlaying());
    Frames(30);
    // Compared exactly: the pausable clock must stand still, not just run slower.
    EXPECT_EQ(manager->time().pausableRunTime, pausableBefore);
    EXPECT_TRUE(manager->musicChannel.currentMusic->audioSource()->isPlaying());
    EXPECT_TRUE(fx->isPlaying()) << "paused, not ended";
    manager->Pause(false);
    EXPECT_TRUE(fx->audioSource()->isPlaying());
    // The clock moves on only with a frame, so one is needed after the pause ends before it can be
    // compared.
    Frame();
    EXPECT_GT(manager->time().pausableRunTime, pausableBefore);
}

TEST_F(SoundManagerTest, StoppingALoopCompletesOnceAndReturnsItsSource) {
    list->sounds = {Entry("loop", {Level(0.05f)})};
    StartManager();
    PlayedSoundPtr loop = manager->PlaySound("loop", true);
    int completed = 0;
    loop->onComplete.Add([&](std::shared_ptr<PlayedSound>) { ++completed; });
    Frames(20);
    EXPECT_TRUE(loop->isPlaying());
    // The 3-frame clip has restarted several times by now, and the loop still holds just one
    // source.
    EXPECT_EQ(manager->audioSourcePool.idle().size(), 7u);
    loop->Stop();
    // Checked before another frame runs: Stop itself reports the end and returns the source.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager->audioSourcePool.idle().size(), 8u);
    EXPECT_EQ(PlayedSound::CountOf("loop"), 0);
    // Further frames must neither report the end again nor return the source a second time, which
    // would make 9 idle.
    Frames(20);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(manager->audioSourcePool.idle().size(), 8u);
}

TEST_F(SoundManagerTest, ASoundHeldPastItsManagerStopsQuietly) {
    list->sounds = {Entry("loop", {Level(0.05f)})};
    StartManager();
    PlayedSoundPtr loop = manager->PlaySound("loop", true);
    int completed = 0;
    loop->onComplete.Add([&](std::shared_ptr<PlayedSound>) { ++completed; });
    Frames(3);
    // The manager is gone after this line, so the rest of the test goes through the handle alone,
    // which outlives it.
    Engine::Object::DestroyImmediate(manager->sceneObject());
    EXPECT_EQ(loop->audioSource(), nullptr) << "its source went with the manager";
    loop->Stop();
    // Exactly one report for the destruction and the Stop together.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(loop->isPlaying());
    Frames(3);
}

TEST_F(SoundManagerTest, FadeOutEndsTheSound) {
    // The test ends well within the 3 s clip, and the sound loops besides, so only the fade can
    // end it.
    list->sounds = {Entry("hum", {Level(3.0f)})};
    StartManager();
    PlayedSoundPtr hum = manager->PlaySound("hum", true);
    int completed = 0;
    hum->onComplete.Add([&](std::shared_ptr<PlayedSound>) { ++completed; });
    Frames(3);
    hum->FadeOut(0.5f);
    Frames(15);
    // After 0.25 s of the 0.5 s fade, half of 0.5 is left. One frame moves the volume by about
    // 0.017, which the tolerance covers.
    EXPECT_NEAR(hum->audioSource()->volume(), 0.25f, 0.02f);
    // 35 frames, 0.583 s, since FadeOut: past its end, where the sound completes and gives its
    // source back without a Stop.
    Frames(20);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(PlayedSound::CountOf("hum"), 0);
    EXPECT_EQ(manager->audioSourcePool.idle().size(), 8u);
}

}  // namespace

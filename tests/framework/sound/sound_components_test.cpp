// Components that play sounds from scene data: positional sound sources,
// movement and collision sounds, animator states, button sounds and the
// volume toggle.

#include "framework/sound/components/sound_components.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/sound/components/button_sounds.h"
#include "framework/sound/components/sound_source.h"
#include "tests/framework/sound/sound_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Tavrix::SFX;
using Engine::LogType;
using Engine::SceneObject;
using Engine::Vector3;
using SoundTests::Entry;
using SoundTests::Level;
using SoundTests::SoundFixture;
using TestSupport::LogCapture;

// The tests build small scenes, drive them with Frame, with Animator::Step or by raising events
// and calling callbacks directly, and then read which sounds run. A sound started by a SoundSource
// lives in that component's own pool, while button sounds and flat animator sounds use the
// manager's pool, so most checks look at playedSounds on one side and ManagerSoundsPlaying on the
// other. PlayedSound::CountOf counts by id across both. The hum and the bang last five seconds so
// that they still play when checked, and the blip is short enough to end within a few frames. The
// movement and animator fixtures build on the common one, which starts the manager.
const std::string kHum = "Test/Hum", kBang = "Test/Bang", kBlip = "Test/Blip";

class SoundComponentsTest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // The list has to be filled before StartManager, which hands it to the manager and wakes
        // it.
        list->sounds = {Entry(kHum, {Level(5.0f)}), Entry(kBang, {Level(5.0f)}),
                        Entry(kBlip, {Level(0.05f)})};
        StartManager();
    }

    // Sound-channel sounds playing (the two music sources aside).
    std::size_t ManagerSoundsPlaying() const { return manager->audioSourcePool.inUse().size() - 2; }
};

TEST_F(SoundComponentsTest, SoundSourcePlaysPositionallyOnItsOwnPool) {
    auto* source = SceneObject::Create("speaker")->AddComponent<SoundSource>();
    EXPECT_FALSE(source->inited) << "the pool is made at first use";
    // The flag matters once the id is already playing: true then skips the call, false starts
    // another instance beside the first.
    source->PlaySound(kHum, true);
    ASSERT_EQ(source->playedSounds.size(), 1u);
    Engine::AudioSource* audio = source->playedSounds[0]->audioSource();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->sceneObject(), source->sceneObject());
    EXPECT_EQ(audio->spatialBlend(), 1);
    EXPECT_EQ(audio->minDistance(), 5);
    EXPECT_EQ(audio->maxDistance(), 25);
    EXPECT_EQ(audio->rolloffMode(), Engine::AudioRolloffMode::Custom);
    EXPECT_EQ(audio->outputAudioMixerGroup(), manager->soundGroup);
    EXPECT_TRUE(source->playedSounds[0]->isPausable);
    // Three samples pin down the falloff: full volume at 0, half at the midpoint, silence at 1.
    const auto& curve = audio->GetCustomCurve(Engine::AudioSourceCurveType::CustomRolloff);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 1);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 0);
    EXPECT_TRUE(audio->isPlaying());

    source->PlaySound(kHum, true);
    EXPECT_EQ(source->playedSounds.size(), 1u) << "skipped: the id already plays";
    source->PlaySound(kHum, false);
    ASSERT_EQ(source->playedSounds.size(), 2u);
    EXPECT_NE(source->playedSounds[1]->audioSource(), audio) << "a second source of the pool";
    EXPECT_EQ(source->audioSourcePool().inUse().size(), 2u);
    EXPECT_TRUE(source->IsPlayed(kHum));
    // Both hums run on sources of the speaker itself, so the manager's pool has handed out nothing
    // beyond its music sources.
    EXPECT_EQ(ManagerSoundsPlaying(), 0u);

    // Two hums share this id and one call ends just one of them; its audio source goes back to the
    // idle side of the pool for reuse.
    source->StopSound(kHum);
    EXPECT_EQ(source->playedSounds.size(), 1u);
    EXPECT_EQ(source->audioSourcePool().idle().size(), 1u);
}

TEST_F(SoundComponentsTest, SoundSourceCleansUpFinishedAndRefusedSounds) {
    auto* source = SceneObject::Create("speaker")->AddComponent<SoundSource>();
    source->PlaySound(kBlip, false);
    LogCapture log;
    // An id missing from the list yields a warning and no entry, so the blip stays the single
    // played sound.
    source->PlaySound("Test/Unknown", false);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Unknown sound: Test/Unknown"));
    EXPECT_EQ(source->playedSounds.size(), 1u);
    // The blip's 0.05 s is three frames of 1/60 s; six leave time for the end to be noticed and
    // the entry removed.
    Frames(6);
    EXPECT_TRUE(source->playedSounds.empty());
    // One idle source and none in use means the pool made a single source in all: the refused
    // sound never took one.
    EXPECT_EQ(source->audioSourcePool().idle().size(), 1u);
    EXPECT_TRUE(source->audioSourcePool().inUse().empty());
}

TEST_F(SoundComponentsTest, PausingTheManagerSilencesAndPausesASoundSource) {
    auto* source = SceneObject::Create("speaker")->AddComponent<SoundSource>();
    source->PlayLoopedSound(kHum, true);
    // The shared pointer keeps the played sound readable after the entry leaves the source, which
    // the checks after Destroy rely on.
    PlayedSoundPtr hum = source->playedSounds.at(0);
    Frames(3);
    manager->Pause(true);
    // Pausing acts twice on a positional sound: it mutes it through menuMuted, which brings the
    // volume to 0, and it pauses the audio source. Both have to be undone on resume.
    EXPECT_TRUE(hum->menuMuted);
    EXPECT_EQ(hum->audioSource()->volume(), 0);
    EXPECT_TRUE(hum->audioSource()->isPaused());
    Frames(3);
    manager->Pause(false);
    EXPECT_FALSE(hum->menuMuted);
    // The fixture's volume mixer has no records, so the clip plays at the default of 0.5, and
    // resuming must return to exactly that level.
    EXPECT_EQ(hum->audioSource()->volume(), 0.5f);
    EXPECT_TRUE(hum->audioSource()->isPlaying());

    Engine::Object::Destroy(source->sceneObject());
    // Destruction takes effect with the frame, so the sound is checked only after it.
    Frame();
    EXPECT_FALSE(hum->isPlaying());
    manager->Pause(true);  // nothing left to reach the destroyed source
}

TEST_F(SoundComponentsTest, StartSoundPlaysOnceWhenTheObjectStarts) {
    struct Case {
        std::string sound;
        bool loop;
        bool plays;
    };
    for (const Case& c : {Case{kHum, true, true}, Case{kHum, false, true},
                          Case{NoSoundId(), false, false}, Case{"", false, false}}) {
        // Each case gets its own object and source, so hums still playing from earlier cases don't
        // count in its playedSounds.
        SceneObject* o = SceneObject::Create("starter");
        auto* source = o->AddComponent<SoundSource>();
        auto* start = o->AddComponent<SoundSourceStartSound>();
        // Setting the fields after AddComponent is early enough, because the sound is started when
        // the object starts, during the next Frame.
        start->sound = c.sound;
        start->loop = c.loop;
        Frame();
        ASSERT_EQ(source->playedSounds.size(), c.plays ? 1u : 0u) << c.sound;
        if (c.plays) {
            EXPECT_EQ(source->playedSounds[0]->looped, c.loop);
        }
    }
}

class MoveSoundGeneratorTest : public SoundComponentsTest {
  protected:
    void SetUp() override {
        SoundComponentsTest::SetUp();
        // With the fixed step as long as a frame, one Frame covers one step, so the distance the
        // generator sees is the distance set by the test.
        Engine::Time::setFixedDeltaTime(1.0f / 60);
        mover = SceneObject::Create("ball");
        source = mover->AddComponent<SoundSource>();
        body = mover->AddComponent<Engine::Rigidbody>();
        // Without gravity and as a kinematic body, the ball moves only where the test puts it; any
        // drift would add to distances of a few thousandths.
        body->setUseGravity(false);
        body->setIsKinematic(true);
        generator = mover->AddComponent<MoveSoundGenerator>();
        generator->sound = kHum;
        generator->collisionSound = kBang;
        // This frame lets the generator start at the origin, so the first move of a test is
        // measured from x = 0.
        Frame();
    }
    void TearDown() override {
        // The fixed step is a global setting, so it is put back for the tests that follow.
        Engine::Time::setFixedDeltaTime(0.02f);
        SoundComponentsTest::TearDown();
    }
    SceneObject* mover = nullptr;
    SoundSource* source = nullptr;
    Engine::Rigidbody* body = nullptr;
    MoveSoundGenerator* generator = nullptr;
};

TEST_F(MoveSoundGeneratorTest, LoopFollowsTheMovementThresholds) {
    // Positions along x, so that each step's distance is what the label says.
    struct StepCase {
        float x;
        const char* step;
        bool loopAfter;
    };
    // Starting and stopping have different limits. A silent ball needs a step above 0.003 to start
    // the loop, while a playing one still goes on at 0.002 and stops at 0.001. So the same step of
    // 0.002 leaves the loop off in the first row and on in the third. Distance has no sign: going
    // from 0.008 back to 0 counts as 0.008. The rows depend on their order, as each starts where
    // the last one ended.
    const StepCase steps[] = {
        {0.002f, "0.002 keeps it off", false}, {0.006f, "0.004 starts it", true},
        {0.008f, "0.002 keeps it on", true},   {0.0f, "0.008 keeps it on", true},
        {0.001f, "0.001 stops it", false},     {0.003f, "0.002 keeps it off", false},
        {0.003f, "0 keeps it off", false},     {0.0f, "0.003 is not above 0.003", false},
        {0.0031f, "0.0031 starts it", true},   {0.0031f, "0 stops it", false},
    };
    for (const auto& s : steps) {
        mover->transform()->setPosition({s.x, 0, 0});
        Frame();
        EXPECT_EQ(generator->isPlaying, s.loopAfter) << s.step;
        // The generator's flag and the source's real state are checked together, since they must
        // not drift apart.
        EXPECT_EQ(source->IsPlayed(kHum), s.loopAfter) << s.step;
        EXPECT_LE(source->playedSounds.size(), 1u) << "the loop starts once";
    }
}

TEST_F(MoveSoundGeneratorTest, FloorContactsAreQuietButHitsSound) {
    struct HitCase {
        const char* label;
        Vector3 normal;
        Vector3 velocity;
        bool sounds;
    };
    // The velocity decides only for contacts whose normal points up. There, (2, -1) meets the
    // floor at about 27 degrees and stays quiet, while (1, -1) at 45 degrees already sounds. A
    // side or downward normal is no floor, so it sounds even at zero velocity.
    const HitCase hits[] = {
        {"steep landing", {0, 1, 0}, {0, -5, 0}, true},
        {"resting", {0, 1, 0}, {0, 0, 0}, false},
        {"rolling", {0, 1, 0}, {3, 0, 0}, false},
        {"shallow landing", {0, 1, 0}, {2, -1, 0}, false},
        {"45 degree landing", {0, 1, 0}, {1, -1, 0}, true},
        {"side hit", {1, 0, 0}, {-3, 0, 0}, true},
        {"hit from above while resting", {0, -1, 0}, {0, 0, 0}, true},
    };
    for (const auto& h : hits) {
        body->setVelocity(h.velocity);
        Engine::Collision collision;
        collision.contacts = {Engine::ContactPoint{{}, h.normal}};
        // The callback is called directly with a made-up contact, so the result doesn't hang on
        // what the physics step would detect.
        generator->OnCollisionEnter(collision);
        EXPECT_EQ(source->IsPlayed(kBang), h.sounds) << h.label;
        // The bang lasts five seconds; left running, it would make the next quiet case look as if
        // it had sounded.
        source->StopSound(kBang);
    }

    // Two contacts of one hit still make one sound.
    body->setVelocity({-3, 0, 0});
    Engine::Collision collision;
    collision.contacts = {Engine::ContactPoint{{}, {1, 0, 0}}, Engine::ContactPoint{{}, {1, 0, 0}}};
    generator->OnCollisionEnter(collision);
    EXPECT_EQ(source->playedSounds.size(), 1u);

    generator->collisionSound = NoSoundId();
    // The bang of the previous hit must be stopped first, or the final check would find that one.
    source->StopSound(kBang);
    generator->OnCollisionEnter(collision);
    EXPECT_FALSE(source->IsPlayed(kBang));
}

class AnimatorSoundTest : public SoundComponentsTest {
  protected:
    // Builds an animator whose default state is a looping one-second "spin" with the sound
    // behaviour, and a silent "rest" reached by the trigger "stop". The animator is kept in the
    // fixture for stepping, and the behaviour is returned so that a test can add sounds before the
    // state is entered.
    AnimatorPlaySoundState* AddState(SceneObject* o, bool sound3d) {
        animator = o->AddComponent<Engine::Animator>();
        Engine::AnimatorState& state = animator->AddState("spin", 1.0f, true);
        auto* behaviour = state.AddStateMachineBehaviour<AnimatorPlaySoundState>();
        // This name is what the error about a missing sound source shows.
        behaviour->setName("spinSounds");
        behaviour->sound3d = sound3d;
        // 0.5 is reached exactly after five steps of 0.1.
        behaviour->sounds = {{kHum, 0.5f, false}};
        animator->AddState("rest", 1.0f, false);
        animator->AddTransition("spin", "rest", "stop");
        return behaviour;
    }
    Engine::Animator* animator = nullptr;
};

TEST_F(AnimatorSoundTest, SoundPlaysOnceWhenTheStateFirstReachesItsTime) {
    SceneObject* o = SceneObject::Create("wheel");
    AnimatorPlaySoundState* behaviour = AddState(o, false);
    animator->Step(0);  // enters the default state
    std::vector<float> counts;
    for (int i = 0; i < 20; ++i) {  // 0.1 .. 2.0: through 1.5 of the looping state
        animator->Step(0.1f);
        counts.push_back(static_cast<float>(PlayedSound::CountOf(kHum)));
        // Twenty steps pass the sound's time twice, at 0.5 and again at 1.5 in the second loop,
        // yet the count must stay at 1. The small tolerance absorbs the rounding of summing 0.1 as
        // floats. No Frame runs here, so the hum can't end by itself and hide a second start.
        EXPECT_EQ(PlayedSound::CountOf(kHum),
                  animator->GetCurrentAnimatorStateInfo().normalizedTime >= 0.5f - 1e-4f ? 1 : 0)
            << "at " << animator->GetCurrentAnimatorStateInfo().normalizedTime;
    }
    EXPECT_EQ(behaviour->playedSounds.size(), 1u);
    EXPECT_EQ(ManagerSoundsPlaying(), 1u);
    (void)counts;

    animator->SetTrigger("stop");
    animator->Step(0.1f);  // leaving the state stops its sounds
    EXPECT_TRUE(behaviour->playedSounds.empty());
    EXPECT_EQ(ManagerSoundsPlaying(), 0u);
}

TEST_F(AnimatorSoundTest, ThreeDimensionalStatePlaysOnTheObjectsSoundSource) {
    SceneObject* o = SceneObject::Create("wheel");
    auto* source = o->AddComponent<SoundSource>();
    AnimatorPlaySoundState* behaviour = AddState(o, true);
    // Added before the first step, so the state is entered with both sounds in place.
    behaviour->sounds.push_back({kBlip, 0.2f, true});
    animator->Step(0);
    // Six steps reach 0.6, past both 0.2 and 0.5. Only the animator advances, not the frames, so
    // the short blip still counts as played.
    for (int i = 0; i < 6; ++i) animator->Step(0.1f);
    EXPECT_TRUE(source->IsPlayed(kHum));
    EXPECT_TRUE(source->IsPlayed(kBlip));
    EXPECT_EQ(ManagerSoundsPlaying(), 0u);

    // The event names the animator it is meant for. A behaviour ignores it for any other, here
    // null, and stops its sounds when it is its own.
    behaviour->OnSoundAnimatorEvent(nullptr);  // not its animator
    EXPECT_EQ(source->playedSounds.size(), 2u);
    behaviour->OnSoundAnimatorEvent(animator);
    EXPECT_TRUE(source->playedSounds.empty());
}

TEST_F(AnimatorSoundTest, MissingSoundSourceIsLoggedAndTheStateStaysSilent) {
    SceneObject* o = SceneObject::Create("wheel");
    AddState(o, true);
    LogCapture log;
    animator->Step(0);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "Sound Source not found for state spinSounds on animator forwheel"));
    // Ten steps go well past 0.5. The count of 0 shows that a 3D state without a source doesn't
    // fall back to the manager's pool.
    for (int i = 0; i < 10; ++i) animator->Step(0.1f);
    EXPECT_EQ(PlayedSound::CountOf(kHum), 0);
}

TEST_F(SoundComponentsTest, ButtonSoundsAttachToWhatTheObjectHas) {
    // A button's click.
    SceneObject* withButton = SceneObject::Create("ok");
    auto* button = withButton->AddComponent<Engine::Button>();
    auto* sounds = withButton->AddComponent<ButtonSounds>();
    // The component hooks into the button as it is added, but reads the id at the click, so
    // setting it afterwards works.
    sounds->clickSound = kHum;
    button->onClick().Raise();
    EXPECT_EQ(PlayedSound::CountOf(kHum), 1);

    // A toggle's change to on, not to off.
    SceneObject* withToggle = SceneObject::Create("switch");
    auto* toggle = withToggle->AddComponent<Engine::Toggle>();
    // The toggle starts off without raising its event, so that switching it on below is a real
    // change.
    toggle->SetIsOnWithoutNotify(false);
    withToggle->AddComponent<ButtonSounds>()->clickSound = kBang;
    toggle->setIsOn(true);
    toggle->setIsOn(false);
    EXPECT_EQ(PlayedSound::CountOf(kBang), 1);

    // An event trigger: its click entry, or a new one.
    SceneObject* withEntry = SceneObject::Create("trigger");
    auto* trigger = withEntry->AddComponent<Engine::EventTrigger>();
    trigger->GetOrAdd(Engine::EventTriggerType::PointerDown);
    int ownCalls = 0;
    trigger->GetOrAdd(Engine::EventTriggerType::PointerClick)
        .callback.Add([&](Engine::PointerEventData&) { ++ownCalls; });
    withEntry->AddComponent<ButtonSounds>()->clickSound = kBlip;
    // Still two entries: the sound joined the existing click entry, next to the callback already
    // there, and left the pointer-down entry alone.
    ASSERT_EQ(trigger->triggers().size(), 2u);
    SceneObject* bare = SceneObject::Create("bareTrigger");
    auto* newTrigger = bare->AddComponent<Engine::EventTrigger>();
    bare->AddComponent<ButtonSounds>();
    ASSERT_EQ(newTrigger->triggers().size(), 1u);
    EXPECT_EQ(newTrigger->triggers()[0].eventID, Engine::EventTriggerType::PointerClick);
    Engine::PointerEventData click;
    trigger->OnPointerClick(click);
    EXPECT_EQ(ownCalls, 1);
    EXPECT_EQ(PlayedSound::CountOf(kBlip), 1);

    // Manual wiring attaches nothing.
    SceneObject* manual = SceneObject::Create("manual");
    auto* manualButton = manual->AddComponent<Engine::Button>();
    // The object is inactive while the component is added, so manualConnect is already set when it
    // wakes and decides about wiring.
    manual->SetActive(false);
    auto* manualSounds = manual->AddComponent<ButtonSounds>();
    manualSounds->manualConnect = true;
    manualSounds->clickSound = kHum;
    manual->SetActive(true);
    manualButton->onClick().Raise();
    // The one hum is still that of the first button; a wired click here would have made it 2.
    EXPECT_EQ(PlayedSound::CountOf(kHum), 1);
}

TEST_F(SoundComponentsTest, ButtonSoundsPressAndSilentDefaults) {
    SceneObject* o = SceneObject::Create("ok");
    auto* button = o->AddComponent<Engine::Button>();
    auto* sounds = o->AddComponent<ButtonSounds>();
    EXPECT_EQ(sounds->clickSound, "Tavrix.SFX.SoundID/NONE");
    EXPECT_EQ(sounds->pressSound, "Tavrix.SFX.SoundID/NONE");
    LogCapture log;
    // Both ids are the silent default here, which must give neither a sound nor an "Unknown sound"
    // warning.
    button->onClick().Raise();
    Engine::PointerEventData press;
    sounds->OnPointerDown(press);
    EXPECT_EQ(ManagerSoundsPlaying(), 0u);
    EXPECT_TRUE(log.Messages().empty());
    sounds->pressSound = kBang;
    sounds->OnPointerDown(press);
    EXPECT_EQ(PlayedSound::CountOf(kBang), 1);
    EXPECT_FALSE(manager->soundChannel.audioSourcePool->inUse().empty());
}

TEST_F(SoundComponentsTest, RemovedSoundComponentsLeaveTheirButtonAlone) {
    SceneObject* o = SceneObject::Create("ok");
    auto* button = o->AddComponent<Engine::Button>();
    auto* sounds = o->AddComponent<ButtonSounds>();
    sounds->clickSound = kHum;
    auto* toggle = o->AddComponent<SoundToggleButton>();
    // Both components get a frame to start and wire themselves, so the test really covers undoing
    // the connection.
    Frame();
    Engine::Object::Destroy(sounds);
    Engine::Object::Destroy(toggle);
    Frame();
    button->onClick().Raise();
    EXPECT_EQ(PlayedSound::CountOf(kHum), 0);
    // The level is still the initial 0; a toggle that had reacted to the click would have switched
    // it to -70.
    EXPECT_EQ(manager->masterVolume(), 0);
}

TEST_F(SoundComponentsTest, ButtonSoundsWithoutAnythingToAttachToRemoveThemselves) {
    SceneObject* root = SceneObject::Create("Menu");
    SceneObject* o = SceneObject::Create("Label");
    // The parent is there for the log, which gives the object's full path, "Menu/Label".
    o->transform()->SetParent(root->transform());
    LogCapture log;
    // The Ref turns false once the component is destroyed, while a plain pointer would dangle. The
    // error is logged at once, but the removal needs the next frame.
    Engine::Ref<ButtonSounds> sounds = o->AddComponent<ButtonSounds>();
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "This game object has none of Button or Toggle component. "
                             "Destroying \"Menu/Label: Transform\" ."));
    Frame();
    EXPECT_FALSE(sounds);
}

TEST_F(SoundComponentsTest, SoundToggleButtonSwitchesMusicBetweenItsLevels) {
    // Set before the toggle starts, so that its first display is the off state.
    manager->setMusicVolume(-70);
    SceneObject* o = SceneObject::Create("musicToggle");
    auto* button = o->AddComponent<Engine::Button>();
    auto* image = o->AddComponent<Engine::Image>();
    SceneObject* label = SceneObject::Create("label");
    auto* text = label->AddComponent<Engine::Text>();
    auto* toggle = o->AddComponent<SoundToggleButton>();
    toggle->channel = SoundToggleButton::Channel::MUSIC;
    // The sprites need no texture, as they are only told apart by address.
    Engine::Sprite* on = Engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f});
    Engine::Sprite* off = Engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f});
    toggle->imageTarget = image;
    toggle->onSprite = on;
    toggle->offSprite = off;
    toggle->textTarget = text;
    toggle->onText = "Music on";
    toggle->offText = "Music off";
    Frame();  // start: shows the state
    EXPECT_EQ(image->sprite(), off);
    EXPECT_EQ(text->text(), "Music off");

    button->onClick().Raise();
    // Music's on level is 2 dB rather than 0, and it must reach the mixer's parameter as well as
    // the manager's own value.
    EXPECT_EQ(manager->musicVolume(), 2);
    float db = 0;
    mixer->GetFloat("musicVolume", db);
    EXPECT_EQ(db, 2);
    EXPECT_EQ(image->sprite(), on);
    EXPECT_EQ(text->text(), "Music on");

    button->onClick().Raise();
    EXPECT_EQ(manager->musicVolume(), -70);
    EXPECT_EQ(image->sprite(), off);
    EXPECT_EQ(manager->soundVolume(), 0) << "only its own channel";
}

TEST_F(SoundComponentsTest, SoundToggleButtonForSoundsAndMaster) {
    for (auto channel : {SoundToggleButton::Channel::SOUNDS, SoundToggleButton::Channel::MASTER}) {
        // The toggle of the first round stays in the scene, but it listens to its own button only,
        // so the second click moves just the master level.
        SceneObject* o = SceneObject::Create("toggle");
        auto* button = o->AddComponent<Engine::Button>();
        o->AddComponent<SoundToggleButton>()->channel = channel;
        Frame();
        button->onClick().Raise();  // 0 dB is on: switched off
        const float level = channel == SoundToggleButton::Channel::SOUNDS ? manager->soundVolume()
                                                                          : manager->masterVolume();
        EXPECT_EQ(level, -70);
    }
}

}  // namespace

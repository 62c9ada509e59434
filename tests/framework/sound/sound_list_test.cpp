// Sound ids, the sound list's lookup and patching, and per-clip volumes.

#include "framework/sound/sound_list.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "framework/sound/sfx_utils.h"
#include "tests/framework/sound/sound_fixture.h"
#include "tests/support/log_capture.h"

namespace SoundListTests {
// These tests work on SoundList and SoundVolumeMixer objects directly, without a scene or a
// manager, and capture the log to check what is reported and what stays quiet. A list holds its
// entries twice, in order in sounds and by id in soundsLookup, and the tests follow how Init,
// patching, adding, merging and detaching keep the two in step. Entries are mostly compared by
// pointer, since it matters whether an operation shares an entry or makes a new one. The
// enumeration stands for a game's own sound ids, whose text form is the full type name, a slash
// and the member.
enum class Jingle { NONE = 0, Short = 3, Long = 4 };
// The id helpers compile for a class too, so their refusal shows up as an exception at run time.
struct NotAnEnum {};
}  // namespace SoundListTests
// The registered names are what ids are made of and parsed against: Jingle::Long becomes
// "SoundListTests.Jingle/Long".
ENGINE_REGISTER_ENUM(SoundListTests::Jingle, NONE, Short, Long);

namespace {

using namespace Tavrix::SFX;
using Engine::LogType;
using SoundListTests::Jingle;
using SoundTests::Entry;
using SoundTests::Level;
using TestSupport::LogCapture;

TEST(SFXUtils, IdsRoundTripThroughTheEnumeration) {
    EXPECT_EQ(SFXUtils::EnumToString(Jingle::Long), "SoundListTests.Jingle/Long");
    EXPECT_TRUE(SFXUtils::IsEnum<Jingle>("SoundListTests.Jingle/Long"));
    EXPECT_FALSE(SFXUtils::IsEnum<Jingle>("Tavrix.SFX.SoundID/NONE"));
    // IsEnum compares the whole type part, so one extra letter fails. StringToEnum doesn't look at
    // that part at all, so a caller unsure of the type has to ask IsEnum first.
    EXPECT_FALSE(SFXUtils::IsEnum<Jingle>("SoundListTests.Jingles/Long"));
    EXPECT_EQ(SFXUtils::StringToEnum<Jingle>("SoundListTests.Jingle/Short"), Jingle::Short);
    // Only the part between the first and the second "/" names the member.
    EXPECT_EQ(SFXUtils::StringToEnum<Jingle>("x/Long/tail"), Jingle::Long);
    EXPECT_EQ(NoSoundId(), "Tavrix.SFX.SoundID/NONE");
    EXPECT_EQ(SFXUtils::StringToEnum<SoundID>("Tavrix.SFX.SoundID/NONE"), SoundID::NONE);
}

TEST(SFXUtils, RefusesWhatIsNoEnumerationOrNoMember) {
    // Written out as try and catch because the message is checked too; FAIL covers the case that
    // nothing is thrown.
    try {
        SFXUtils::EnumToString(SoundListTests::NotAnEnum{});
        FAIL() << "a class is no enumeration";
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.message(), "Argument must be an enumerated type");
    }
    EXPECT_THROW(SFXUtils::StringToEnum<SoundListTests::NotAnEnum>("a/b"),
                 Engine::ArgumentException);
    // Names are case-sensitive; a text without "/" names nothing.
    EXPECT_THROW(SFXUtils::StringToEnum<Jingle>("SoundListTests.Jingle/long"),
                 Engine::ArgumentException);
    EXPECT_THROW(SFXUtils::StringToEnum<Jingle>("Long"), Engine::ArgumentException);
}

TEST(SoundList, LookupWarnsOfUnknownIdsButNotOfSilence) {
    SoundList list;
    list.sounds = {Entry("a", {Level(0.1f)})};
    list.Init();
    LogCapture log;
    EXPECT_EQ(list.GetSounds("a"), list.sounds[0]);
    EXPECT_EQ(list.GetSounds("Tavrix.SFX.SoundID/NONE"), nullptr);
    EXPECT_TRUE(log.Messages().empty()) << "silence is looked up quietly";

    // Silence is one exact id. The NONE of another enumeration counts as unknown, like any id
    // missing from the list.
    EXPECT_EQ(list.GetSounds("SoundListTests.Jingle/NONE"), nullptr);
    EXPECT_EQ(list.GetSounds("Tavrix.SFX.SoundID/Other"), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Unknown sound: SoundListTests.Jingle/NONE"));
}

TEST(SoundList, DuplicatedIdsKeepTheFirstEntryAndAreLoggedPerExtraEntry) {
    SoundList list;
    list.sounds = {Entry("a", {}), Entry("b", {}), Entry("a", {}), Entry("a", {})};
    LogCapture log;
    // Three entries share "a": the first goes into the lookup and the other two log one error
    // each, which makes two.
    list.Init();
    EXPECT_EQ(list.GetSounds("a"), list.sounds[0]);
    EXPECT_EQ(log.Count(LogType::Error, "Sound ID duplicated:a"), 2u);
    EXPECT_EQ(log.Count(LogType::Error), 2u);

    // The lookup's own refresh is silent.
    log.Clear();
    list.sounds.push_back(Entry("c", {}));
    list.sounds.push_back(Entry("c", {}));
    // Entries pushed straight into sounds are not found by id until the lookup is rebuilt. The
    // first "c" sits at index 4, after the four original entries, and wins over the one at 5.
    list.UpdateLookupList();
    EXPECT_EQ(list.GetSounds("c"), list.sounds[4]);
    EXPECT_TRUE(log.Messages().empty());
}

TEST(SoundList, PatchReplacesEveryEntryOfAnIdAndAppendsNewIds) {
    SoundList list;
    auto clip = Level(0.1f);
    list.sounds = {Entry("x", {clip}), Entry("y", {}), Entry("x", {clip})};
    list.Init();
    auto x = Entry("x", {Level(0.2f)});
    auto z = Entry("z", {});
    LogCapture log;
    // Both "x" entries leave, from index 0 and 2, so "y" moves to the front and the patch entries
    // follow in their own order: y, x, z.
    list.PatchSoundList({x, z});

    ASSERT_EQ(list.sounds.size(), 3u);
    EXPECT_EQ(list.sounds[0]->id, "y");
    EXPECT_EQ(list.sounds[1], x);
    EXPECT_EQ(list.sounds[2], z);
    EXPECT_EQ(list.GetSounds("x"), x);
    EXPECT_EQ(list.GetSounds("z"), z);
    EXPECT_TRUE(log.Messages().empty()) << "the rebuilt lookup has no duplicates";
}

TEST(SoundList, PatchingACopyLeavesTheOriginalUntouched) {
    SoundList list;
    auto a = Level(0.1f, 1, "a"), b = Level(0.1f, 1, "b");
    list.sounds = {Entry("x", {a, b}, SoundLimitationCondition::PLAY_TIME, 0.3f), Entry("y", {a})};
    list.customTypes = {"SoundListTests.Jingle"};
    list.globalLimitationCondition = SoundLimitationCondition::INSTANCE_COUNT;
    list.globalLimitationConditionValue = 4;
    list.Init();

    auto copy = list.Copy();
    ASSERT_EQ(copy->sounds.size(), 2u);
    EXPECT_NE(copy->sounds[0], list.sounds[0]) << "entries are new objects";
    EXPECT_EQ(copy->sounds[0]->sounds, list.sounds[0]->sounds) << "the clips are shared";
    EXPECT_EQ(copy->sounds[0]->limitationCondition, SoundLimitationCondition::PLAY_TIME);
    EXPECT_EQ(copy->sounds[0]->limitationConditionValue, 0.3f);
    EXPECT_EQ(copy->customTypes, list.customTypes);
    EXPECT_EQ(copy->globalLimitationCondition, SoundLimitationCondition::INSTANCE_COUNT);
    EXPECT_EQ(copy->globalLimitationConditionValue, 4);
    // The copy can be searched straight away, without a call to Init.
    EXPECT_EQ(copy->GetSounds("x"), copy->sounds[0]);

    // Changing an entry of the copy in place and patching the copy are separate risks to the
    // original: the first would show if entries were shared, the second if the lists were.
    copy->sounds[1]->sounds.push_back(b);
    copy->PatchSoundList({Entry("x", {b})});
    EXPECT_EQ(list.sounds.size(), 2u);
    EXPECT_EQ(list.GetSounds("x")->sounds, (std::vector<Engine::AudioClipPtr>{a, b}));
    EXPECT_EQ(list.GetSounds("y")->sounds.size(), 1u);
    EXPECT_EQ(copy->GetSounds("x")->sounds, (std::vector<Engine::AudioClipPtr>{b}));
}

TEST(SoundList, IsCustomTypeComparesFullTypeNames) {
    SoundList list;
    list.customTypes = {"SoundListTests.Jingle"};
    // The type's C++ identity is turned into its dotted full name, the same form that ids start
    // with.
    EXPECT_TRUE(list.IsCustomType(typeid(Jingle)));
    EXPECT_FALSE(list.IsCustomType(typeid(SoundID)));
}

struct MisuseCase {
    const char* label;
    bool logError;
    std::size_t errors;
};

class SoundListMisuse : public ::testing::TestWithParam<MisuseCase> {};

// AddSound, MergeSoundList and DetachSoundList ignore misuse, and report
// it only when asked to.
TEST_P(SoundListMisuse, IsIgnoredAndLoggedWhenAsked) {
    const auto& c = GetParam();
    SoundList list;
    auto a = Entry("a", {});
    list.sounds = {a};
    list.Init();
    LogCapture log;

    // A null entry is dropped without an error even when logging is asked for.
    list.AddSound(nullptr, c.logError);
    list.AddSound(a, c.logError);
    // A new object under a known id is a different misuse from adding the same object again, and
    // gets its own message.
    list.AddSound(Entry("a", {}), c.logError);
    SoundList other;
    other.sounds = {Entry("a", {}), Entry("b", {})};
    list.MergeSoundList(other, c.logError);
    SoundList gone;
    // Detaching goes by id: this "b" is a new object, yet it takes out the one merged from the
    // other list.
    gone.sounds = {Entry("b", {}), Entry("missing", {})};
    list.DetachSoundList(gone, c.logError);

    // The four errors are the same object added again, the known id added again, the merged "a",
    // and the detached id that isn't there. The null entry and both uses of "b" add none.
    EXPECT_EQ(log.Count(LogType::Error), c.errors) << c.label;
    if (c.logError) {
        EXPECT_TRUE(
            log.Contains(LogType::Error,
                         "Sound entry a is already in sound List! Use UpdateLookupList instead."));
        EXPECT_TRUE(log.Contains(
            LogType::Error, "Sound entry a is already in soundLookup List! Action unnecessary."));
        EXPECT_TRUE(log.Contains(LogType::Error, "Sound ID duplicated:a"));
        EXPECT_TRUE(log.Contains(LogType::Error, "Sound ID doesn't exist in list:missing"));
    }
    // Merged "b" (the other list's object) came and went again.
    ASSERT_EQ(list.sounds.size(), 1u);
    EXPECT_EQ(list.sounds[0], a);
    EXPECT_EQ(list.soundsLookup.count("b"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Logging, SoundListMisuse,
                         ::testing::Values(MisuseCase{"logged", true, 4},
                                           MisuseCase{"quiet", false, 0}));

TEST(SoundList, MergeAppendsTheOtherListsEntryObjects) {
    SoundList list;
    list.Init();
    SoundList other;
    other.sounds = {Entry("m", {})};
    list.MergeSoundList(other, true);
    // Merging shares the entry objects instead of copying them, so a later change to one shows in
    // both lists.
    EXPECT_EQ(list.GetSounds("m"), other.sounds[0]);
}

// A list merged into or detached from itself: the loop walks a list it
// changes. Merging itself changes nothing (every id is there already);
// detaching itself takes every entry out.
TEST(SoundList, MergingOrDetachingItselfIsWellDefined) {
    SoundList list;
    list.sounds = {Entry("a", {}), Entry("b", {}), Entry("c", {})};
    list.Init();
    // A copy of the pointers, to compare the list against after it has been merged into itself.
    const auto entries = list.sounds;
    LogCapture log;
    list.MergeSoundList(list, true);
    EXPECT_EQ(list.sounds, entries);
    EXPECT_EQ(log.Count(LogType::Error, "Sound ID duplicated:"), 3u);
    // Erasing while walking the same vector by index would skip entries: with "a" gone, index 1 is
    // already "c" and "b" would stay.
    list.DetachSoundList(list, true);
    EXPECT_TRUE(list.sounds.empty());
    EXPECT_TRUE(list.soundsLookup.empty());
}

// A clip's volume belongs to that clip object: a new clip, wherever it is
// made, never takes the volume of one that is gone.
TEST(SoundVolumeMixer, AVolumeStaysWithItsClipNotItsAddress) {
    SoundVolumeMixer mixer;
    auto gone = Level(0.1f);
    mixer.mixerData = {{gone, 0.9f}};
    // This lookup makes the mixer take in its records, so it has known the clip before the clip
    // goes away.
    EXPECT_EQ(mixer.GetVolume(gone), 0.9f);
    // Kept only to be compared with later addresses, never followed, as the clip behind it is
    // freed below.
    const Engine::AudioClip* address = gone.get();
    mixer.mixerData.clear();  // edited without ReInit, the clip freed
    gone.reset();
    // Clips of the same size made until one lands where the old one lay.
    std::vector<Engine::AudioClipPtr> made;
    // The allocator need not hand out the old address at once, so up to 64 clips are tried.
    // Keeping them all alive forces each new one to a different place.
    for (int i = 0; i < 64; ++i) {
        made.push_back(Level(0.1f));
        EXPECT_EQ(mixer.GetVolume(made.back()), 0.5f) << "clip " << i;
        if (made.back().get() == address) break;
    }
}

TEST(SoundVolumeMixer, ListedClipsHaveTheirVolumeOthersHalf) {
    SoundVolumeMixer mixer;
    auto loud = Level(0.1f), quiet = Level(0.1f), unlisted = Level(0.1f);
    mixer.mixerData = {{loud, 0.9f}, {quiet, 0.2f}, {loud, 1.0f}};
    // No ReInit is needed before the first lookup, which reads the records itself; "loud" is
    // listed twice, with 0.9 and then 1.0.
    EXPECT_EQ(mixer.GetVolume(loud), 1.0f) << "a later record wins";
    EXPECT_EQ(mixer.GetVolume(quiet), 0.2f);
    EXPECT_EQ(mixer.GetVolume(unlisted), 0.5f);
    // A null clip is treated like an unlisted one.
    EXPECT_EQ(mixer.GetVolume(nullptr), 0.5f);

    // Edits count only after ReInit.
    mixer.mixerData.push_back({unlisted, 0.7f});
    EXPECT_EQ(mixer.GetVolume(unlisted), 0.5f);
    mixer.ReInit();
    EXPECT_EQ(mixer.GetVolume(unlisted), 0.7f);
}

}  // namespace

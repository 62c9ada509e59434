// The game's sound ids and the sounds a deck may replace.

#include "game/content/sound/sound_id.h"

#include <gtest/gtest.h>

#include "framework/sound/sfx_utils.h"

namespace {

using Charadix::GameplaySoundList;
using Charadix::SoundID;
using Tavrix::SFX::SFXUtils;

// An id's text is the full type name, a slash and the member's name, and both directions of the
// conversion must agree on it.
TEST(CharadixSoundID, IdTextsCarryTheFullTypeName) {
    EXPECT_EQ(SFXUtils::EnumToString(SoundID::CardCorrect), "Charadix.SoundID/CardCorrect");
    EXPECT_TRUE(SFXUtils::IsEnum<SoundID>("Charadix.SoundID/CardCorrect"));
    EXPECT_EQ(SFXUtils::StringToEnum<SoundID>("Charadix.SoundID/CardCorrect"),
              SoundID::CardCorrect);
    EXPECT_EQ(SFXUtils::EnumToString(SoundID::NONE), "Charadix.SoundID/NONE");
    // Every member round-trips, so no value is missing from the registration.
    for (SoundID id : Engine::Enum::GetValues<SoundID>())
        EXPECT_EQ(SFXUtils::StringToEnum<SoundID>(SFXUtils::EnumToString(id)), id);
    // Pins the number of members, so adding or removing one has to be matched here.
    EXPECT_EQ(Engine::Enum::GetValues<SoundID>().size(), 32u);
    // With 32 members and one of them valued 42, the values are not simply 0 to 31. This pins one
    // that a renumbering would shift.
    EXPECT_EQ(static_cast<int>(SoundID::TimeLowLoop), 42);
}

TEST(GameplaySoundList, RoundTableNamesTheReplaceableSoundsAndListsEveryOther) {
    const auto& table = GameplaySoundList::GAMEPLAY_SOUND_NAMES;
    // Each id but NONE needs an entry, even one that no deck may replace; such an entry has an
    // empty name.
    for (SoundID id : Engine::Enum::GetValues<SoundID>())
        EXPECT_EQ(table.count(id), id == SoundID::NONE ? 0u : 1u) << SFXUtils::EnumToString(id);
    // Twelve sounds have a name. Of the 31 ids besides NONE, that leaves 19 whose entry must be
    // empty.
    const std::map<SoundID, std::string> named{
        {SoundID::Countdown, "321"},
        {SoundID::CardCorrect, "Correct Chime A"},
        {SoundID::DeckFlipReverse, "Deck Flip Reverse A"},
        {SoundID::DeckSlideIntoBox, "Deck Slide Into Box A"},
        {SoundID::DeckZoom, "Deck Zoom A"},
        {SoundID::CardNew, "Draw New Card A"},
        {SoundID::GetReady, "Get Ready"},
        {SoundID::InstructionCard, "Instructional Card"},
        {SoundID::CardPass, "PassA"},
        {SoundID::RoundEndBuzzer, "Round End Buzzer"},
        {SoundID::ScoreCardCorrect, "Score Card Correct A"},
        {SoundID::TimeLowLoop, "Time Low Loop"},
    };
    for (const auto& [id, name] : table) {
        auto found = named.find(id);
        // An id missing from the list above is expected to have an empty name, so a name given to
        // a further sound fails here.
        EXPECT_EQ(name, found == named.end() ? "" : found->second) << SFXUtils::EnumToString(id);
    }
}

TEST(GameplaySoundList, MenuTableNeverReplacesTheCorrectChime) {
    const std::map<SoundID, std::string> expected{
        {SoundID::DeckFlipReverse, "Deck Flip Reverse A"},
        {SoundID::DeckSlideIntoBox, "Deck Slide Into Box A"},
        {SoundID::DeckZoom, "Deck Zoom A"},
        {SoundID::GetReady, "Get Ready"},
        {SoundID::InstructionCard, "Instructional Card"},
        {SoundID::DeckSelect, ""},
    };
    // The whole maps are compared, so an extra entry fails as well as a missing one. DeckSelect is
    // listed, but with no name.
    EXPECT_EQ(GameplaySoundList::MENU_SOUND_NAMES, expected);
    // Asked with count, since at() throws for a key that is not there.
    EXPECT_EQ(GameplaySoundList::MENU_SOUND_NAMES.count(SoundID::CardCorrect), 0u);
    EXPECT_EQ(GameplaySoundList::GAMEPLAY_SOUND_NAMES.at(SoundID::CardCorrect), "Correct Chime A");
}

}  // namespace

/*
 * Covers the saved list of deck versions and the rules for installing or playing a deck. The list
 * tests make a temporary data folder, then run the save or load command, whose result can be read
 * as soon as Execute returns. A failed save is reported as Failed, while a load that finds nothing
 * usable still succeeds with an empty list. The validator test needs no disk: it fills one deck
 * record per case and asks both questions of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/system/application.h"
#include "engine/system/files.h"
#include "framework/services/time/time_utils.h"
#include "game/content/deckloading/deck_validator.h"
#include "game/content/deckloading/version_list_commands.h"
#include "tests/game/content/deckfiles/deck_folder_maker.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;
using Charadix::ContentVersionList;
using Charadix::DeckConfig;
using Charadix::DeckValidator;
using Charadix::LoadVersionListFromDiskCommand;
using Charadix::SaveVersionListToDiskCommand;
using Result = Tavrix::BaseCommand::Result;

TEST(VersionListFileTest, WritesCompactSavedFormAndReadsItBack) {
    // Made before the commands, which get just the bare name "versions" and resolve it against
    // this folder.
    DeckFolders::DataFolder folder;
    ContentVersionList list;
    list.SetVersion("net.charadix.Deck.Animals", 3);
    list.SetVersion("net.charadix.Deck.Food", 12);
    SaveVersionListToDiskCommand save(&list, "versions");
    EXPECT_EQ(save.contentPath(), (folder.data() / "versions").string());
    EXPECT_EQ(save.ToString(), "SaveVersionListCommand");
    save.Execute();
    ASSERT_EQ(save.result, Result::Success);
    // Compared as exact text, which pins the key order, the order in which the versions were set
    // and the lack of blanks. The two raw literals join into one string.
    EXPECT_EQ(Engine::File::ReadAllText((folder.data() / "versions").string()),
              R"({"versionList":[{"deckId":"net.charadix.Deck.Animals","contentVersion":3},)"
              R"({"deckId":"net.charadix.Deck.Food","contentVersion":12}]})");

    LoadVersionListFromDiskCommand load("versions");
    EXPECT_EQ(load.ToString(), "LoadVersionListCommand");
    EXPECT_TRUE(load.IsValid());
    load.Execute();
    ASSERT_EQ(load.result, Result::Success);
    load.contentList()->Init();
    EXPECT_EQ(load.contentList()->GetVersion("net.charadix.Deck.Food"), 12);
    EXPECT_EQ(load.contentList()->GetVersion("net.charadix.Deck.Animals"), 3);
    // An id the list does not hold reads as version 0 and is no error.
    EXPECT_EQ(load.contentList()->GetVersion("net.charadix.Deck.Other"), 0);
}

TEST(VersionListFileTest, MissingOrUnreadableFilesGiveAnEmptyListAndStillSucceed) {
    struct Case {
        const char* name;
        const char* content;  // none: no file
        // A missing file is silent; a file that is there but cannot be used is logged.
        bool logged;
    };
    const Case cases[] = {
        {"missing", nullptr, false},
        {"not JSON", "{\"versionList\":[", true},
        {"no list", "{\"other\":1}", true},
        {"wrong kinds", "{\"versionList\":[{\"deckId\":5,\"contentVersion\":\"x\"}]}", true},
        {"an array", "[1,2]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the file of the case before is not there to be read,
        // above all in a case that needs no file.
        DeckFolders::DataFolder folder;
        if (c.content) DeckFolders::Write(folder.data() / "versions", std::string(c.content));
        TestSupport::LogCapture logs;
        LoadVersionListFromDiskCommand load("versions");
        load.Execute();
        // The result does not tell a damaged file from a missing one; the log line does.
        EXPECT_EQ(load.result, Result::Success);
        ASSERT_NE(load.contentList(), nullptr);
        EXPECT_TRUE(load.contentList()->versionList.empty());
        EXPECT_EQ(logs.Contains(Engine::LogType::Error,
                                "Error parsing content version list. Json corrupted! "),
                  c.logged);
    }
}

TEST(VersionListFileTest, AFileThatCannotBeWrittenFailsAndLeavesTheOldOneAlone) {
    DeckFolders::DataFolder folder;
    ContentVersionList list;
    list.SetVersion("net.charadix.Deck.Animals", 3);
    // A folder in the file's place cannot be replaced by a file.
    fs::create_directories(folder.data() / "versions" / "keep");
    TestSupport::LogCapture logs;
    SaveVersionListToDiskCommand save(&list, "versions");
    // The command is valid, so the failure comes from the write itself.
    EXPECT_TRUE(save.IsValid());
    save.Execute();
    EXPECT_EQ(save.result, Result::Failed);
    // "keep" makes the folder non-empty, so this also shows that the save did not clear the folder
    // away to make room.
    EXPECT_TRUE(fs::is_directory(folder.data() / "versions" / "keep"));
    const auto messages = logs.Messages();
    // Looks for an error that starts with the text and goes on at once with something other than a
    // blank: "Error saving content list.abc" counts, the bare text and "Error saving content list.
    // abc" do not. The size check stands before the index so that the bare text is never read past
    // its end.
    bool found = false;
    for (const auto& m : messages)
        if (m.type == Engine::LogType::Error &&
            m.message.rfind("Error saving content list.", 0) == 0 &&
            m.message.size() > std::string("Error saving content list.").size() &&
            m.message[std::string("Error saving content list.").size()] != ' ')
            found = true;
    EXPECT_TRUE(found) << "the reason follows the text without a blank";
    EXPECT_FALSE(SaveVersionListToDiskCommand(nullptr, "versions").IsValid());
}

TEST(DeckValidatorTest, DatesAndAppVersionDecideWhetherADeckMayBeInstalledOrPlayed) {
    const Engine::DateTime now = Tavrix::TimeUtils::UtcNow();
    // A whole day to either side of now, so the time the test takes cannot move a date across the
    // line.
    const Engine::DateTime past(now.Ticks() - Engine::TimeSpan::TicksPerDay);
    const Engine::DateTime future(now.Ticks() + Engine::TimeSpan::TicksPerDay);
    // A date left at its default sets no limit, as the "no dates" case shows.
    const Engine::DateTime unset;
    struct Case {
        const char* name;
        Engine::DateTime playingUntil, installingUntil, displayAfter;
        const char* minimalAppVersion;
        bool install, play;
    };
    // The two answers part in one case: a past installing date stops new installs but leaves a
    // deck playable. A past playing date, a display date still ahead and a too high app version
    // each rule out both.
    const Case cases[] = {
        {"no dates", unset, unset, unset, "", true, true},
        {"playing date past", past, unset, unset, "", false, false},
        {"playing date ahead", future, unset, unset, "", true, true},
        {"installing date past", unset, past, unset, "", false, true},
        {"installing date ahead", unset, future, unset, "", true, true},
        {"shown later", unset, unset, future, "", false, false},
        {"shown already", unset, unset, past, "", true, true},
        {"needs a newer app", unset, unset, unset, "999.0.0", false, false},
        {"old enough app", unset, unset, unset, "0.0.0", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeckConfig deck;
        deck.deckId = "net.charadix.Deck.Animals";
        deck.allowPlayingUntilDate = c.playingUntil;
        deck.allowInstallingUntilDate = c.installingUntil;
        deck.displayAfterDate = c.displayAfter;
        deck.minimalAppVersion = c.minimalAppVersion;
        EXPECT_EQ(DeckValidator::IsDeckValidToInstall(deck, nullptr, nullptr), c.install);
        EXPECT_EQ(DeckValidator::IsDeckValidToPlay(deck, nullptr, nullptr), c.play);
    }
}

}  // namespace

// The deck pieces loaded when a screen needs them: images into the deck
// model, the cards of the selected language, and the deck's own sounds
// patched into a copy of the sound list.

#include <gtest/gtest.h>

#include "engine/localization/localization.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/sound/sfx_utils.h"
#include "game/content/deckassets/deck_texture_commands.h"
#include "game/content/deckassets/load_cards_from_disk_command.h"
#include "game/content/deckassets/load_sound_from_disk_command.h"
#include "game/content/decks/deck_data.h"
#include "game/content/locale/available_locales.h"
#include "tests/engine/media/mp3_fixtures.h"
#include "tests/game/content/deckfiles/deck_folder_maker.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Charadix;
using DeckFolders::Png;
using DeckFolders::Write;
namespace fs = std::filesystem;

const std::string kId = "com.acme.Deck.Sounds";

// Base of the fixtures here: a scene with an ActionManager, a data folder, and a deck model whose
// config has just its id. No step scans the folder into the model, so a test that needs a path in
// the model must store it there itself.
class DeckAssets : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::SceneObject::Create("Actions")->AddComponent<Tavrix::ActionManager>();
        auto config = std::make_shared<DeckConfig>();
        config->deckId = kId;
        deck = std::make_shared<DeckData>(config);
    }
    // Runs a command and returns how often it had reported success by the time Execute came back,
    // so a result of 1 also shows that the work was done within the call. Use it just for commands
    // that report before Execute returns: the handler refers to a local counter, which is gone
    // afterwards. The delayed sprite command must therefore not go through here.
    template <class C>
    int Run(C& command) {
        int successes = 0;
        command->onSuccess += [&successes](Tavrix::BaseCommand&) { ++successes; };
        command->onFail +=
            [](Tavrix::BaseCommand&) { ADD_FAILURE() << "a texture command failed"; };
        command->Execute();
        return successes;
    }

    DeckFolders::DataFolder folder;
    std::shared_ptr<DeckData> deck;
};

TEST_F(DeckAssets, ImagesGoIntoTheirModelFields) {
    const fs::path d = folder.Deck(kId);
    // The four pictures have different widths, 4, 6, 3 and 5, so a width check notices a picture
    // that landed in the wrong field.
    Write(d / "Back.png", Png(4, 4));
    Write(d / "Additions" / "scrolling-banner@2x~ipad.png", Png(6, 2));
    Write(d / "en.lproj" / "BackOverlay.png", Png(3, 3));
    Write(d / "en.lproj" / "CoverOverlay.png", Png(5, 5));
    deck->backTexturePath = (d / "Back.png").string();
    deck->bannerTexturePath = (d / "Additions" / "scrolling-banner@2x~ipad.png").string();
    auto language = std::make_shared<LocalizedDeckData>();
    language->coverOverlayTexturePath = (d / "en.lproj" / "CoverOverlay.png").string();

    auto back = std::make_shared<LoadBackTextureCommand>(deck);
    ASSERT_TRUE(back->IsValid());
    EXPECT_EQ(Run(back), 1);
    ASSERT_TRUE(deck->back);
    EXPECT_EQ(deck->back->activeTexture2D()->width(), 4);
    // The deck has its back now: the command is skipped.
    EXPECT_FALSE(std::make_shared<LoadBackTextureCommand>(deck)->IsValid());

    auto banner = std::make_shared<LoadBannerTextureCommand>(deck);
    ASSERT_TRUE(banner->IsValid());
    Run(banner);
    ASSERT_TRUE(deck->banner);
    EXPECT_EQ(deck->banner->activeTexture2D()->width(), 6);

    // The back overlay's path is handed to the command, whereas the cover overlay's command takes
    // its path from the language data.
    auto backOverlay = std::make_shared<LoadBackOverlayTextureCommand>(
        language, (d / "en.lproj" / "BackOverlay.png").string());
    ASSERT_TRUE(backOverlay->IsValid());
    Run(backOverlay);
    ASSERT_TRUE(language->backOverlay);
    auto coverOverlay = std::make_shared<LoadCoverOverlayTextureCommand>(language);
    ASSERT_TRUE(coverOverlay->IsValid());
    Run(coverOverlay);
    ASSERT_TRUE(language->coverOverlay);
    EXPECT_EQ(language->coverOverlay->activeTexture2D()->width(), 5);

    // Missing files make the commands invalid.
    deck->bannerTexturePath = (d / "none.png").string();
    EXPECT_FALSE(std::make_shared<LoadBannerTextureCommand>(deck)->IsValid());
    // Language data whose cover path was never filled in counts as a missing file as well.
    EXPECT_FALSE(
        std::make_shared<LoadCoverOverlayTextureCommand>(std::make_shared<LocalizedDeckData>())
            ->IsValid());
}

TEST_F(DeckAssets, TheRoundOverlayIsLookedForOnlyInAnAdditionsFolder) {
    // The path is already decided when the command has been constructed. That is why a new command
    // is made after the file is written instead of using an earlier one again.
    EXPECT_EQ(LoadTextureCommand(deck).filePath, "");
    EXPECT_FALSE(LoadTextureCommand(deck).IsValid());
    Write(folder.Deck(kId) / "Additions" / "gameoverlay@2x~ipad.png", Png(2, 2));
    auto overlay = std::make_shared<LoadTextureCommand>(deck);
    EXPECT_EQ(fs::path(overlay->filePath).filename(), "gameoverlay@2x~ipad.png");
    ASSERT_TRUE(overlay->IsValid());
    EXPECT_EQ(Run(overlay), 1);
    // The command itself holds the loaded picture, so it has to be kept until the texture has been
    // taken from it.
    EXPECT_TRUE(overlay->texture());
}

TEST_F(DeckAssets, OverlaySpritesReportATenthOfASecondLaterWithOrWithoutASprite) {
    const fs::path d = folder.Deck(kId) / "Additions";
    Write(d / "words-scored-overlay@2x~iphone.png", Png(300, 400));
    Write(d / "words-scored-overlay@2x~ipad.png", std::string());  // unreadable
    deck->customCustomizeOverlayIPhonePath = (d / "words-scored-overlay@2x~iphone.png").string();
    deck->customCustomizeOverlayIPadPath = (d / "words-scored-overlay@2x~ipad.png").string();

    // The first pass uses the iPhone path with a readable picture, the second the iPad path with
    // an empty file. Both must report success exactly once, so that whoever waits for the report
    // is not held up by a bad picture.
    for (bool phone : {true, false}) {
        auto command = std::make_shared<LoadCustomOverlaySpriteCommand>(deck, phone);
        ASSERT_TRUE(command->IsValid());
        int later = 0;
        command->onSuccess += [&later](Tavrix::BaseCommand&) { ++later; };
        command->Execute();
        EXPECT_EQ(later, 0) << phone;
        // Three frames of 0.02 seconds make 0.06, still short of a tenth. The five that follow
        // bring the sum to 0.16, past it, and the report must have come once by then.
        Frames(3, 0.02f);
        EXPECT_EQ(later, 0) << phone;
        Frames(5, 0.02f);
        EXPECT_EQ(later, 1) << phone;
    }
    Engine::Sprite* sprite = deck->customCustomizeOverlayIPhoneSprite.get();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect().width, 300);
    EXPECT_EQ(sprite->rect().height, 400);
    // The pivot is given in pixels, not as a fraction: half of 300 by 400.
    EXPECT_EQ(sprite->pivot(), Engine::Vector2(150, 200));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100);
    EXPECT_EQ(sprite->meshType(), Engine::SpriteMeshType::FullRect);
    EXPECT_EQ(sprite->border(), Engine::Vector4(73, 85, 73, 227));
    // Success does not promise a sprite. Code that uses this field after the report has to expect
    // it to be empty.
    EXPECT_FALSE(deck->customCustomizeOverlayIPadSprite);
}

// Adds English to the deck, without any cards yet. The cards file is not written here, so each
// test decides whether it is there and what it holds.
class DeckCards : public DeckAssets {
  protected:
    void SetUp() override {
        DeckAssets::SetUp();
        auto english = std::make_shared<LocalizedDeckData>();
        english->language = "en";
        // The same object goes into the map and into the list, so cards read into one are seen
        // through the other.
        deck->localizedDeckData["en"] = english;
        deck->serializedLocalizedDeckData.push_back(english);
    }
    std::string CardsPath() const {
        return (folder.Deck(kId) / "en.lproj" / "Cards.strings").string();
    }
};

TEST_F(DeckCards, CardsOfTheSelectedLanguageAreRead) {
    Write(CardsPath(),
          DeckFolders::Plist(DeckFolders::Key("c1", "Lion") + DeckFolders::Key("c2", "Tiger")));
    auto command = std::make_shared<LoadCardsFromDiskCommand>(deck);
    ASSERT_TRUE(command->IsValid());
    EXPECT_EQ(Run(command), 1);
    const auto& cards = deck->GetLocalizedData("")->cards;
    ASSERT_EQ(cards.size(), 2u);
    // The value of an entry becomes the card's text; its key, here c1, does not show up in it.
    EXPECT_EQ(cards[0].text(), "Lion");
    EXPECT_EQ(cards[1].text(), "Tiger");
    EXPECT_TRUE(deck->HasLoadedCards());
}

TEST_F(DeckCards, MissingOrBrokenCardsFilesFailWithTheirMessages) {
    // The messages spell the path as a plain join of the data path, the deck id and the file's
    // place. The expected text is built in the same way, not taken from CardsPath(), whose
    // spelling may differ.
    const std::string plain = Engine::Path::Combine(
        Engine::Path::Combine(Engine::Path::Combine(Engine::Application::PersistentDataPath(), kId),
                              "en.lproj"),
        "Cards.strings");
    struct Case {
        const char* content;  // null: no file
        std::string message;
    };
    // The order matters: a file written by one case stays on disk, so the case without a file has
    // to run first. The second text breaks off before its tags are closed, which makes the parser
    // fail. Its expected message stops at the bracket, leaving the parser's own words open.
    for (const Case& c :
         {Case{nullptr, "Can't find cards file " + plain},
          Case{"<plist><dict><key>a</key>", "Error when parsing " + plain + " ["}}) {
        if (c.content) Write(CardsPath(), std::string(c.content));
        auto command = std::make_shared<LoadCardsFromDiskCommand>(deck);
        TestSupport::LogCapture log;
        int fails = 0;
        command->onFail += [&fails](Tavrix::BaseCommand&) { ++fails; };
        command->Execute();
        EXPECT_EQ(fails, 1) << c.message;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.message)) << c.message;
    }
    // No data for the selected language: nothing to read into.
    deck->localizedDeckData.clear();
    // The command is invalid although a cards file is on disk by now and the serialized list still
    // holds English. What counts is the map that was just emptied.
    EXPECT_FALSE(std::make_shared<LoadCardsFromDiskCommand>(deck)->IsValid());
}

// Adds a sound manager with one entry for each of three sound ids. Their clips are all named
// "stock", while a clip from the deck is named after its file, so the clip name tells where a
// sound came from.
class DeckSounds : public DeckAssets {
  protected:
    void SetUp() override {
        DeckAssets::SetUp();
        manager = Engine::SceneObject::Create("Sound")->AddComponent<Tavrix::SFX::SoundManager>();
        manager->soundList = std::make_shared<Tavrix::SFX::SoundList>();
        for (SoundID id : {SoundID::CardCorrect, SoundID::CardPass, SoundID::Countdown}) {
            auto entry = std::make_shared<Tavrix::SFX::SoundListEntry>();
            entry->id = Tavrix::SFX::SFXUtils::EnumToString(id);
            entry->sounds.push_back(Engine::AudioClip::FromSamples("stock", {0, 0}, 1, 22050));
            manager->soundList->sounds.push_back(entry);
        }
        manager->soundList->Init();
        // Kept to see whether the manager got another list and whether this one stayed unchanged.
        original = manager->soundList;
    }
    // Puts the same readable MP3 under the given name. copy_file throws when the target exists, so
    // a test can fill each path just once.
    void PutMp3(const fs::path& file) {
        fs::create_directories(file.parent_path());
        fs::copy_file(Mp3Fixtures::Path(Mp3Fixtures::kMono), file);
    }
    // An id without an entry and an entry without sounds both give an empty text, so neither can
    // be mistaken for "stock".
    std::string ClipOf(SoundID id) const {
        auto entry = manager->soundList->GetSounds(Tavrix::SFX::SFXUtils::EnumToString(id));
        return entry && !entry->sounds.empty() ? entry->sounds[0]->name() : "";
    }
    // Maps sound ids to file names without the ".mp3" ending and tells whether the run succeeded.
    // There is no failure handler, so a test can also expect a failing run. The success has to
    // come before Execute returns, since the handler refers to a local variable.
    bool Execute(const LoadSoundFromDiskCommand::SoundDict& dict) {
        auto command = std::make_shared<LoadSoundFromDiskCommand>(deck, manager, dict);
        EXPECT_TRUE(command->IsValid());
        bool ok = false;
        command->onSuccess += [&ok](Tavrix::BaseCommand&) { ok = true; };
        command->Execute();
        return ok;
    }

    Tavrix::SFX::SoundManager* manager = nullptr;
    Tavrix::SFX::SoundListPtr original;
};

// The folder is chosen once for all sounds, not file by file. As soon as Additions/mp3 exists,
// Pass is looked for there alone and keeps its stock clip, even though Additions/Pass.mp3 is
// present.
TEST_F(DeckSounds, TheMp3FolderWinsOverTheAdditionsFolder) {
    const fs::path add = folder.Deck(kId) / "Additions";
    PutMp3(add / "mp3" / "Correct.mp3");
    PutMp3(add / "Correct.mp3");
    PutMp3(add / "Pass.mp3");  // not in the mp3 folder: not used
    TestSupport::LogCapture log;
    ASSERT_TRUE(Execute({{SoundID::CardCorrect, "Correct"},
                         {SoundID::CardPass, "Pass"},
                         {SoundID::Countdown, ""}}));
    EXPECT_NE(manager->soundList, original);
    EXPECT_EQ(ClipOf(SoundID::CardCorrect), "Correct");
    EXPECT_EQ(ClipOf(SoundID::CardPass), "stock");
    EXPECT_EQ(ClipOf(SoundID::Countdown), "stock");
    // The log shows the resolved path, so the expected one is resolved as well; a symbolic link in
    // the temporary path would otherwise make the two differ.
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Log,
                     "no file " + (fs::weakly_canonical(add) / "mp3" / "Pass.mp3").string()));
    // An empty name is never looked up on disk.
    EXPECT_EQ(log.Count(Engine::LogType::Log, "no file"), 1u);
    // The list installed before is left as it was.
    EXPECT_EQ(original->GetSounds(Tavrix::SFX::SFXUtils::EnumToString(SoundID::CardCorrect))
                  ->sounds[0]
                  ->name(),
              "stock");
    // Streamed from the file.
    auto clip =
        manager->soundList->GetSounds(Tavrix::SFX::SFXUtils::EnumToString(SoundID::CardCorrect))
            ->sounds[0];
    EXPECT_TRUE(clip->streamed());
}

TEST_F(DeckSounds, WithoutAnMp3FolderTheAdditionsFolderIsUsedAndTwoPlaysGiveTheSameList) {
    const fs::path add = folder.Deck(kId) / "Additions";
    PutMp3(add / "Pass.mp3");
    const LoadSoundFromDiskCommand::SoundDict dict{{SoundID::CardPass, "Pass"}};
    ASSERT_TRUE(Execute(dict));
    auto first = manager->soundList;
    EXPECT_EQ(ClipOf(SoundID::CardPass), "Pass");
    // This run starts from a list that already has the deck's clip. It must build another list
    // again and replace the entry.
    ASSERT_TRUE(Execute(dict));
    EXPECT_NE(manager->soundList, first);
    EXPECT_EQ(ClipOf(SoundID::CardPass), "Pass");
    // An entry appended instead of replaced would make the list longer with every play of the
    // deck.
    EXPECT_EQ(manager->soundList->sounds.size(), first->sounds.size());
}

TEST_F(DeckSounds, UnreadableFilesAreSkippedAndADeckWithoutAdditionsFails) {
    // Execute still expects a valid command here: a missing Additions folder shows up when the
    // command runs, not in IsValid.
    EXPECT_FALSE(Execute({{SoundID::CardPass, "Pass"}}));  // no Additions folder
    // A failed run must leave the very same list installed, not an equal copy.
    EXPECT_EQ(manager->soundList, original);
    const fs::path add = folder.Deck(kId) / "Additions";
    Write(add / "Pass.mp3", std::string("no mp3 here"));
    PutMp3(add / "Correct.mp3");
    TestSupport::LogCapture log;
    // A file that cannot be read costs just its own sound. The run goes on, replaces the other one
    // and still reports success.
    ASSERT_TRUE(Execute({{SoundID::CardPass, "Pass"}, {SoundID::CardCorrect, "Correct"}}));
    EXPECT_EQ(ClipOf(SoundID::CardPass), "stock");
    EXPECT_EQ(ClipOf(SoundID::CardCorrect), "Correct");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Cannot read the deck sound"));
    // A deck with nothing to replace still gets a fresh copy.
    auto before = manager->soundList;
    ASSERT_TRUE(Execute({}));
    EXPECT_NE(manager->soundList, before);
}

}  // namespace

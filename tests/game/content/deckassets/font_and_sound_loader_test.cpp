// A deck's fonts come from asset packs opened once however many screens
// ask at the same time; its sounds stream from MP3 files and start again
// from the beginning on every jump.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/resources/asset_pack.h"
#include "engine/scene/scene.h"
#include "engine/system/application.h"
#include "game/content/deckassets/asset_pack_manager.h"
#include "game/content/deckassets/font_loader.h"
#include "game/content/deckassets/mp3_loader.h"
#include "tests/engine/media/mp3_fixtures.h"
#include "tests/game/content/deckfiles/deck_folder_maker.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Charadix;
namespace fs = std::filesystem;

// These tests need both system fonts at these paths. copy_file throws when its source is missing,
// so SetUp would fail without them.
const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kOtherFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char* kDeck = "com.acme.Deck.Fonts";

// Builds a pack as a plain folder with two fonts and a text file. An asset is asked for by its
// file name without the ending, so "Chalk" finds Chalk.ttf.
class DeckFonts : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::Application::SetTemporaryCachePath((folder.root() / "cache").string());
        const fs::path pack = folder.Deck(kDeck) / "Additions" / "ChalkPack";
        fs::create_directories(pack);
        fs::copy_file(kFontFile, pack / "Chalk.ttf");
        fs::copy_file(kOtherFont, pack / "ChalkBold.ttf");
        std::ofstream(pack / "notes.txt") << "no font";
        manager = Engine::SceneObject::Create("packs")->AddComponent<AssetPackManager>();
    }
    void TearDown() override {
        // Open packs are listed in a place shared by the whole program. One left open here would
        // be counted in the next test and would answer its requests without an opening.
        Engine::AssetPack::UnloadAllForTests();
        Engine::Application::SetTemporaryCachePath("");
        SceneFixture::TearDown();
    }

    DeckFolders::DataFolder folder;
    AssetPackManager* manager = nullptr;
};

TEST_F(DeckFonts, TwoRequestsForOnePackOpenItOnceAndBothAreAnswered) {
    // The loaders are separate and share just the manager, so it is the manager that has to notice
    // that a pack is already being opened.
    FontLoader card(manager), description(manager), bold(manager);
    std::vector<std::pair<std::string, Engine::Font*>> answers;
    card.LoadFont(kDeck, "ChalkPack", "Chalk",
                  [&](Engine::Font* f) { answers.emplace_back("card", f); });
    description.LoadFont(kDeck, "ChalkPack", "Chalk",
                         [&](Engine::Font* f) { answers.emplace_back("description", f); });
    bold.LoadFont(kDeck, "ChalkPack", "ChalkBold",
                  [&](Engine::Font* f) { answers.emplace_back("bold", f); });
    // One opening under way; the others wait for it.
    EXPECT_EQ(manager->packsLoading, std::vector<std::string>{"ChalkPack"});
    ASSERT_EQ(manager->postponedCallbacks.count("ChalkPack"), 1u);
    // Of the three requests the first does the opening and is not in this list, which leaves two.
    EXPECT_EQ(manager->postponedCallbacks["ChalkPack"].size(), 2u);
    Frames(4);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].first, "card");  // the opener first, then in request order
    EXPECT_EQ(answers[1].first, "description");
    EXPECT_EQ(answers[2].first, "bold");
    ASSERT_NE(answers[0].second, nullptr);
    EXPECT_EQ(answers[0].second, answers[1].second);
    // A waiting request for another font of the pack gets that font.
    ASSERT_NE(answers[2].second, nullptr);
    EXPECT_NE(answers[2].second, answers[0].second);
    EXPECT_EQ(Engine::AssetPack::GetAllLoadedAssetPacks().size(), 1u);
    // Both records must be empty again, or the next request would wait for an opening that is no
    // longer under way.
    EXPECT_TRUE(manager->packsLoading.empty());
    EXPECT_TRUE(manager->postponedCallbacks.empty());

    // The pack stays open: a later request is served from it.
    Engine::Font* later = nullptr;
    // Pack and font names match without regard to case, so this finds the open pack and the same
    // font object instead of opening a second copy.
    card.LoadFont(kDeck, "CHALKPACK", "chalk", [&](Engine::Font* f) { later = f; });
    EXPECT_TRUE(manager->packsLoading.empty());
    Frames(2);
    EXPECT_EQ(later, answers[0].second);
}

TEST_F(DeckFonts, MissingPackOrFontOrUnsafeNamesLogAndKeepTheDefault) {
    struct Case {
        const char *deck, *pack, *font;
    };
    const Case cases[] = {
        {kDeck, "NoSuchPack", "Chalk"},    {kDeck, "ChalkPack", "NoSuchFont"},
        {kDeck, "../../outside", "Chalk"}, {"../x", "ChalkPack", "Chalk"},
        {"", "ChalkPack", "Chalk"},
    };
    // The cases cover things that do not exist, names that would lead out of the deck's folder,
    // and an empty deck id. Each ends with one log line and no callback, so the caller keeps the
    // font it has.
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        FontLoader loader(manager);
        bool called = false;
        loader.LoadFont(c.deck, c.pack, c.font, [&](Engine::Font*) { called = true; });
        Frames(4);
        EXPECT_FALSE(called) << c.pack << " " << c.font;
        EXPECT_EQ(log.Count(Engine::LogType::Log, "Font loading failed!"), 1u) << c.pack;
    }
    // An asset that is no font is passed on as none.
    FontLoader loader(manager);
    bool called = false;
    Engine::Font* font = nullptr;
    // Here the pack and the asset are found, so the callback does run, with null. A receiver has
    // to be ready for that, unlike in the failures above, where it hears nothing.
    loader.LoadFont(kDeck, "ChalkPack", "notes", [&](Engine::Font* f) {
        called = true;
        font = f;
    });
    Frames(4);
    EXPECT_TRUE(called);
    EXPECT_EQ(font, nullptr);
}

// A pack file that did not open blocks no later request: the waiting ones
// fail with the opener, and the next request tries the file again.
TEST_F(DeckFonts, APackThatDidNotOpenBlocksNothing) {
    const std::string path = (folder.Deck(kDeck) / "Additions" / "Late").string();
    int fails = 0;
    std::vector<Engine::Object*> found;
    auto ok = [&](Engine::Object* a) { found.push_back(a); };
    auto fail = [&] { ++fails; };
    // No folder exists at this path yet. The first request tries to open it and the second waits,
    // so a single failed opening has to be reported twice.
    manager->LoadAsset("Late", "Chalk", path, ok, fail);
    manager->LoadAsset("Late", "Chalk", path, ok, fail);
    Frames(3);
    EXPECT_EQ(fails, 2);
    EXPECT_TRUE(manager->packsLoading.empty());
    EXPECT_TRUE(manager->postponedCallbacks.empty());

    fs::create_directories(path);
    fs::copy_file(kFontFile, fs::path(path) / "Chalk.ttf");
    // Name and path are the same as before, so this succeeds only if the failed try left nothing
    // behind.
    manager->LoadAsset("Late", "Chalk", path, ok, fail);
    Frames(3);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(dynamic_cast<Engine::Font*>(found[0]), nullptr);
}

TEST_F(DeckFonts, RequestsWaitingWhenTheManagerGoesAreFailed) {
    const std::string path = (folder.Deck(kDeck) / "Additions" / "ChalkPack").string();
    int fails = 0, successes = 0;
    auto ok = [&](Engine::Object*) { ++successes; };
    auto fail = [&] { ++fails; };
    manager->LoadAsset("ChalkPack", "Chalk", path, ok, fail);
    manager->LoadAsset("ChalkPack", "Chalk", path, ok, fail);
    // One request is opening the pack and the other waits for it. Both must fail within this call,
    // because nobody would be left to answer them later. The manager pointer must not be used from
    // here on.
    Engine::Object::DestroyImmediate(manager->sceneObject());
    EXPECT_EQ(fails, 2);
    // These frames give an opening already under way the time to end. Neither request may be
    // answered a second time.
    Frames(3);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(fails, 2);
}

TEST(DeckMp3, SeekingRestartsTheSoundFromItsBeginning) {
    auto clip = Mp3Loader::LoadMp3(Mp3Fixtures::Path(Mp3Fixtures::kMono));
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->streamed());
    EXPECT_EQ(clip->name(), "sine440-mono-22050");
    EXPECT_EQ(clip->channels(), Mp3Fixtures::kMono.channels);
    EXPECT_EQ(clip->frequency(), Mp3Fixtures::kMono.rate);
    EXPECT_EQ(clip->samples(), Mp3Fixtures::kMono.frames);

    // The file has one channel, so 256 values are 256 frames. That is about 5.1 periods of a 440
    // Hz tone at 22050 Hz, so the following block starts at another point of the wave and differs
    // from this one.
    std::vector<float> start(256), middle(256);
    clip->ReadFrames(0, start);
    clip->ReadFrames(5000, middle);  // a jump: the stream starts again
    EXPECT_EQ(middle, start);
    std::vector<float> next(256), again(256);
    // 5256 is 5000 plus the 256 frames just read, so this is no jump. It returns the second block
    // of the stream, not what lies at 5256 in the file.
    clip->ReadFrames(5256, next);  // going on reads on from there
    clip->ReadFrames(0, again);
    EXPECT_NE(next, start);
    EXPECT_EQ(again, start);
}

TEST(DeckMp3, UnreadableFilesGiveNoClip) {
    TestSupport::TempDir dir;
    std::ofstream(dir.path() / "broken.mp3") << "not an mp3 at all";
    TestSupport::LogCapture log;
    EXPECT_EQ(Mp3Loader::LoadMp3((dir.path() / "broken.mp3").string()), nullptr);
    EXPECT_EQ(Mp3Loader::LoadMp3((dir.path() / "missing.mp3").string()), nullptr);
    // One warning for each file: a missing file is reported like a damaged one, and neither
    // throws.
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Cannot read the deck sound"), 2u);
}

}  // namespace

// A user-built deck's file: written whole after every change, read once
// per run into the deck's saved form, and never outside the data folder.

#include "game/content/deckfiles/custom_deck_files.h"

#include <gtest/gtest.h>

#include "engine/net/json/ordered_json_mapper.h"
#include "engine/system/files.h"
#include "game/content/deckassets/load_custom_deck_data_command.h"
#include "game/content/decks/custom_deck_data.h"
#include "tests/game/content/deckfiles/deck_folder_maker.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Charadix;
using Engine::OrderedJson;
namespace fs = std::filesystem;

// Serves both as the deck's id and as the name its file is built from: kSlot plus ".json",
// directly in the data folder.
const std::string kSlot = "net.charadix.Deck.BuildYourOwn07";

class CustomDeckFiles : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        config = std::make_shared<DeckConfig>();
        config->deckId = kSlot;
    }
    // Runs a command and returns how often it succeeded and failed, so (1, 0) is one success and
    // no failure. The pair starts as zeros. The handlers write to a local of this method, so a
    // command has to report before Execute returns and must not be executed a second time.
    template <class C>
    std::pair<int, int> Run(const std::shared_ptr<C>& command) {
        std::pair<int, int> outcome;
        command->onSuccess += [&outcome](Tavrix::BaseCommand&) { ++outcome.first; };
        command->onFail += [&outcome](Tavrix::BaseCommand&) { ++outcome.second; };
        command->Execute();
        return outcome;
    }

    DeckFolders::DataFolder folder;
    DeckConfigPtr config;
};

TEST_F(CustomDeckFiles, TheSavedFormIsWrittenInItsOrderAndReadBack) {
    CustomDeckSerializedData data;
    data.title = "Mine";
    data.cards.emplace_back("one", true);
    data.cards.emplace_back("two", true);
    // A scale unlike the default shows that the value itself travels through the file, while the
    // position left alone below shows what an untouched field writes.
    data.customCoverScale = Engine::Vector3(2, 2, 2);
    auto save = std::make_shared<SaveCustomDeckDataToDiskCommand>(data, kSlot);
    EXPECT_EQ(save->ToString(), "SaveCustomDeckDataCommand");
    // The expected path is built on the resolved data folder, because the command resolves links
    // and the temporary directory may be reached through one.
    EXPECT_EQ(save->contentPath,
              (fs::weakly_canonical(folder.data()) / (kSlot + ".json")).string());
    EXPECT_TRUE(data.hasCards);  // marked by the constructor, on the record itself
    ASSERT_TRUE(save->IsValid());
    EXPECT_EQ(Run(save), std::make_pair(1, 0));

    const auto json = OrderedJson::parse(Engine::File::ReadAllText(save->contentPath));
    std::vector<std::string> keys;
    // The mapper keeps keys in file order, and comparing vectors is sensitive to order, so a moved
    // field fails here just as a missing one does.
    for (const auto& [k, v] : json.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"title", "description", "isCustomDescription",
                                              "cards", "hasCards", "customCoverPath",
                                              "isCustomCover", "customCoverPosition",
                                              "customCoverRotation", "customCoverScale"}));
    // The flag given beside each card's text is not written: a card is saved as an object with its
    // text alone.
    EXPECT_EQ(json["cards"], OrderedJson::parse(R"([{"text":"one"},{"text":"two"}])"));
    EXPECT_EQ(json["customCoverScale"], OrderedJson::parse(R"({"x":2.0,"y":2.0,"z":2.0})"));
    EXPECT_EQ(json["customCoverPosition"], OrderedJson::parse(R"({"x":0.0,"y":0.0})"));

    // The deck starts empty and shares only the config with the save, so the load has to find the
    // file by the deck's id.
    auto deck = std::make_shared<CustomDeckData>(config);
    auto load = std::make_shared<LoadCustomDeckDataFromDiskCommand>(config, deck);
    ASSERT_TRUE(load->IsValid());
    EXPECT_EQ(Run(load), std::make_pair(1, 0));
    EXPECT_EQ(deck->customDeckSerializedData.cards.size(), 2u);
    EXPECT_EQ(deck->customDeckSerializedData.customCoverScale, Engine::Vector3(2, 2, 2));
    EXPECT_FALSE(deck->cover);
}

TEST_F(CustomDeckFiles, MissingBrokenAndCoverlessFilesStillSucceed) {
    auto deck = std::make_shared<CustomDeckData>(config);
    // This card is the marker for the cases below: it has to survive a load that finds no file and
    // one that finds broken text.
    deck->customDeckSerializedData.cards.emplace_back("kept", true);
    // No file: the saved form stays as it was made.
    EXPECT_EQ(Run(std::make_shared<LoadCustomDeckDataFromDiskCommand>(config, deck)),
              std::make_pair(1, 0));
    EXPECT_EQ(deck->customDeckSerializedData.cards.size(), 1u);

    // An unreadable file changes nothing and is kept aside, so the next
    // save cannot destroy what the player may still get back.
    DeckFolders::Write(folder.data() / (kSlot + ".json"), std::string("{\"cards\": 5"));
    EXPECT_EQ(Run(std::make_shared<LoadCustomDeckDataFromDiskCommand>(config, deck)),
              std::make_pair(1, 0));
    EXPECT_EQ(deck->customDeckSerializedData.cards.size(), 1u);
    EXPECT_TRUE(fs::exists(folder.data() / (kSlot + ".json.bad")));

    // A cover photo that is gone: no cover, still a success.
    DeckFolders::Write(
        folder.data() / (kSlot + ".json"),
        std::string(R"({"customCoverPath":")") + (folder.data() / "gone.jpg").string() + R"("})");
    EXPECT_EQ(Run(std::make_shared<LoadCustomDeckDataFromDiskCommand>(config, deck)),
              std::make_pair(1, 0));
    // The load replaced the saved form this time, since the JSON is whole; just the photo it names
    // is absent.
    EXPECT_FALSE(deck->cover);
    // One that is there becomes the cover.
    DeckFolders::Write(folder.data() / "gone.jpg", DeckFolders::Png(3, 3));
    // The bytes are PNG although the name ends in .jpg, so the cover appears only if the image is
    // decoded by its content.
    EXPECT_EQ(Run(std::make_shared<LoadCustomDeckDataFromDiskCommand>(config, deck)),
              std::make_pair(1, 0));
    ASSERT_TRUE(deck->cover);
}

// File names built from ids never leave the data folder.
TEST_F(CustomDeckFiles, NamesThatLeaveTheDataFolderWriteNothing) {
    CustomDeckSerializedData data;
    data.title = "x";
    // The first name climbs out of the folder, the second asks for a subfolder, and the third is
    // absolute, which std::filesystem puts in place of the folder it is joined to.
    for (const char* name : {"../escape", "a/b", "/abs/file"}) {
        auto save = std::make_shared<SaveCustomDeckDataToDiskCommand>(data, name);
        // A refused name leaves the path empty already in the constructor; Execute then turns that
        // into the failure.
        EXPECT_EQ(save->contentPath, "") << name;
        // A new capture for each name keeps the count at one error per refused save.
        TestSupport::LogCapture log;
        EXPECT_EQ(Run(save), std::make_pair(0, 1)) << name;
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << name;
    }
    // This is where "../escape" would have landed: one level above the data folder, in the
    // temporary root.
    EXPECT_FALSE(fs::exists(folder.root() / "escape.json"));
    EXPECT_TRUE(fs::is_empty(folder.data()));
    // A write that fails reports failure.
    fs::create_directories(folder.data() / (kSlot + ".json") / "blocked");
    // The slot's file name now belongs to a folder that is not empty, which can neither be opened
    // as a file nor be replaced by one.
    TestSupport::LogCapture log;
    EXPECT_EQ(Run(std::make_shared<SaveCustomDeckDataToDiskCommand>(data, kSlot)),
              std::make_pair(0, 1));
    EXPECT_GE(log.Count(Engine::LogType::Error), 1u);
}

}  // namespace

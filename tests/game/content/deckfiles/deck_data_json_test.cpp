// "data.json": what the JSON copy of a deck holds, that it reads back into
// a deck that merges it, and how its two commands report.

#include "game/content/deckfiles/deck_data_json.h"

#include <gtest/gtest.h>

#include "engine/net/json/ordered_json_mapper.h"
#include "engine/scene/scriptable_object.h"
#include "engine/system/files.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/content/deckfiles/deck_config_json_commands.h"
#include "game/content/deckfiles/load_deck_list_from_disk_command.h"
#include "game/content/decks/deck_data.h"
#include "game/content/locale/available_locales.h"
#include "tests/game/content/deckfiles/deck_folder_maker.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Charadix;
using Engine::OrderedJson;
using Engine::Localization::Locale;
namespace fs = std::filesystem;

// Sets up the two things the JSON code depends on besides the deck: a config with an id, which
// also names the deck's folder, and the global list of allowed languages, here "en" and "fr-FR".
// No scene is needed, so this is a plain test fixture.
class DeckDataJsonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        locales = Engine::ScriptableObject::CreateInstance<AvailableLocales>();
        for (const char* code : {"en", "fr-FR"})
            locales->allowedLocales.push_back(std::make_shared<Locale>(code));
        AvailableLocales::SetInstance(locales);
        config = std::make_shared<DeckConfig>();
        config->deckId = "com.acme.Deck.Json";
    }
    // The instance is global and would outlive the test, so it is cleared here; otherwise the next
    // user would find the destroyed object.
    void TearDown() override {
        Engine::Object::DestroyImmediate(locales);
        AvailableLocales::SetInstance(nullptr);
    }
    // Builds a new deck on every call, mixing saved fields, fields that must stay out of the file,
    // and a colour that is present but unset. The tests change or compare it freely without
    // touching each other.
    std::shared_ptr<DeckData> Filled() {
        auto d = std::make_shared<DeckData>(config);
        d->backTexturePath = "/decks/x/Back.png";
        d->customRoundLength = 45;
        d->playInOrder = true;
        // An alpha of 0.5 is exact as a float, so it can be compared with the JSON number without
        // a tolerance.
        d->cardColorPass = ColorWrapper(Engine::Color(1, 0, 0, 0.5f));
        d->deckTextColor = ColorWrapper();  // present, unset
        d->descriptionTopMarginPad = 12;
        d->descriptionTopMarginPhone = 7;  // not saved
        d->cardCopyFontName = "Chalk";
        d->cardCopyFontSizePad = 30;
        d->cardCopyFontSizePhone = 20;  // not saved
        d->cardTextAttributes = std::make_shared<ColorSetData>();
        d->cardTextAttributes->foregroundColor = ColorWrapper(Engine::Color(0, 1, 0, 1));
        d->cardTextAttributes->strokeWidth = 3;
        d->customCustomizeOverlayIPadPath = "/decks/x/Additions/o.png";  // not saved
        d->cover = std::make_shared<Tavrix::AdvancedTexture>(
            std::make_shared<Engine::Texture2D>(2, 2));  // not saved
        auto en = std::make_shared<LocalizedDeckData>();
        en->language = "en";
        en->title = "Animals";
        en->useCoverText = true;
        en->sampleWords = {"cat", "dog"};
        en->cards.emplace_back("c1", "Lion");  // not saved
        // The map and the list share one object. The list is what gets written; the map is the
        // lookup by language and has no key of its own in the JSON.
        d->localizedDeckData["en"] = en;
        d->serializedLocalizedDeckData.push_back(en);
        d->categoryStringKeys = {"animals", "kids"};
        return d;
    }

    AvailableLocales* locales = nullptr;
    DeckConfigPtr config;
};

TEST_F(DeckDataJsonTest, WritesTheSavedFieldsOnlyWithDefaultsForUnsetValues) {
    const OrderedJson json = DeckDataJson::Write(*Filled());
    // The exact count catches a field that is added to or dropped from the format without being
    // named in the checks below.
    EXPECT_EQ(json.size(), 30u);
    for (const char* absent :
         {"deckId", "cover", "descriptionTopMarginPhone", "cardCopyFontSizePhone",
          "customCustomizeOverlayIPadPath", "isCustomDeck", "localizedDeckData"})
        EXPECT_FALSE(json.contains(absent)) << absent;
    EXPECT_EQ(json["backTexturePath"], "/decks/x/Back.png");
    EXPECT_EQ(json["bannerTexturePath"], "");
    EXPECT_EQ(json["customRoundLength"], 45);
    EXPECT_EQ(json["playInOrder"], true);
    EXPECT_EQ(json["cardColorPass"],
              (OrderedJson{{"color", {{"r", 1.0}, {"g", 0.0}, {"b", 0.0}, {"a", 0.5}}},
                           {"inited", true}}));
    // An unset colour is still written in full, as four zeros with "inited" false. The flag is
    // what tells it from a real, fully transparent black.
    const OrderedJson unset{{"color", {{"r", 0.0}, {"g", 0.0}, {"b", 0.0}, {"a", 0.0}}},
                            {"inited", false}};
    EXPECT_EQ(json["deckTextColor"], unset);    // present but unset
    EXPECT_EQ(json["cardColorNormal"], unset);  // absent
    EXPECT_EQ(json["cardTextAttributes"]["strokeWidth"], 3);
    // The set was given only a foreground colour and a stroke width; its other members are written
    // as unset or zero.
    EXPECT_EQ(json["cardTextAttributes"]["shadowColor"], unset);
    // The deck has no such set at all, yet the file gets a complete one made of defaults, so the
    // layout is the same for every deck.
    EXPECT_EQ(json["descriptionTextAttributes"], (OrderedJson{{"foregroundColor", unset},
                                                              {"shadowColor", unset},
                                                              {"shadowBlurRadius", 0},
                                                              {"strokeColor", unset},
                                                              {"strokeWidth", 0}}));
    // The card "c1" is not in the expected text: of a language's words, only the sample words are
    // saved.
    EXPECT_EQ(json["serializedLocalizedDeckData"],
              OrderedJson::parse(R"([{"useCoverText":true,"coverOverlayTexturePath":"",
                  "backOverlayTexturePath":"","title":"Animals","titleBack":"",
                  "deckDescription":"","language":"en","sampleWords":["cat","dog"]}])"));
    EXPECT_EQ(json["categoryStringKeys"], (OrderedJson{"animals", "kids"}));
    EXPECT_EQ(json["countryStringKeys"], OrderedJson::array());
}

// Follows the data through a full circle, from deck to JSON to a second deck, then by Merge into a
// third, which is how the load command's result is meant to reach the deck in use.
TEST_F(DeckDataJsonTest, WhatIsWrittenReadsBackIntoAMergedDeck) {
    const auto original = Filled();
    const OrderedJson json = DeckDataJson::Write(*original);
    DeckData parsed(config);
    DeckDataJson::Read(json, parsed);
    // Writing the parsed deck again has to give equal JSON. This covers all saved fields at once,
    // including those not checked one by one below.
    EXPECT_EQ(DeckDataJson::Write(parsed), json);

    auto target = std::make_shared<DeckData>(config);
    target->Merge(&parsed);
    EXPECT_EQ(target->customRoundLength, 45);
    EXPECT_EQ(target->cardColorPass, original->cardColorPass);
    EXPECT_EQ(target->cardCopyFontName, "Chalk");
    ASSERT_TRUE(target->cardTextAttributes);
    EXPECT_EQ(target->cardTextAttributes->strokeWidth, 3);
    // A missing set was written as defaults and read back as an empty one. Merge has to drop it,
    // or the target would seem to have text attributes that nobody set.
    EXPECT_FALSE(target->descriptionTextAttributes);  // the empty set is dropped
    // The JSON holds a list of languages only, so finding "en" by its code shows that the lookup
    // was filled again on the way.
    ASSERT_TRUE(target->GetLocalizedData("en"));
    EXPECT_EQ(target->GetLocalizedData("en")->title, "Animals");
    EXPECT_TRUE(target->GetLocalizedData("en")->cards.empty());

    // Absent keys keep a new deck's defaults; wrong kinds are refused.
    DeckData partial(config);
    // One key alone is a valid file: reading touches what is named and leaves the rest, so the
    // colour stays absent instead of becoming an unset one.
    DeckDataJson::Read(OrderedJson{{"customRoundLength", 9}}, partial);
    EXPECT_EQ(partial.customRoundLength, 9);
    EXPECT_FALSE(partial.cardColorPass);
    // In order: a root that is no object, a text for a number, a fraction for a whole number,
    // 99999999999 where a 32-bit number ends at 2147483647, 1e300 where a float ends near 3.4e38,
    // an object for a list, and a number among texts.
    for (const char* bad :
         {R"([])", R"({"customRoundLength":"9"})", R"({"customRoundLength":1.5})",
          R"({"customRoundLength":99999999999})", R"({"cardColorPass":{"color":{"r":1e300}}})",
          R"({"serializedLocalizedDeckData":{}})", R"({"categoryStringKeys":[1]})"}) {
        // A new deck for each text, since a read that throws may already have set some fields.
        DeckData d(config);
        EXPECT_THROW(DeckDataJson::Read(OrderedJson::parse(bad), d), nlohmann::json::exception)
            << bad;
    }
}

TEST_F(DeckDataJsonTest, TheCommandsReadMergeAndWriteTheFile) {
    DeckFolders::DataFolder folder;
    const std::string path = (folder.data() / "data.json").string();
    auto deck = Filled();
    auto fr = std::make_shared<LocalizedDeckData>();
    fr->language = "fr-FR";
    // The deck now has "en" in both places, "fr-FR" in the map only, and "xx" in the map but not
    // among the allowed languages. Saving has to bring the list in line before it is written.
    deck->localizedDeckData["fr-FR"] = fr;  // in the map only: added to the list
    auto xx = std::make_shared<LocalizedDeckData>();
    xx->language = "xx";
    deck->localizedDeckData["xx"] = xx;  // not allowed: stays out

    auto save = std::make_shared<SaveDeckConfigAsJsonCommand>(path, deck);
    ASSERT_TRUE(save->IsValid());
    int saved = 0;
    save->onSuccess += [&](Tavrix::BaseCommand&) { ++saved; };
    save->Execute();
    EXPECT_EQ(saved, 1);
    // The same path is refused once the file exists, so this command does not overwrite an earlier
    // copy; whoever wants a new one has to remove the old one first.
    EXPECT_FALSE(std::make_shared<SaveDeckConfigAsJsonCommand>(path, deck)->IsValid());
    // The path is one that does not exist yet, so the missing deck is the sole reason for the
    // refusal.
    EXPECT_FALSE(std::make_shared<SaveDeckConfigAsJsonCommand>(path + "2", nullptr)->IsValid());
    const auto json = OrderedJson::parse(Engine::File::ReadAllText(path));
    // Two entries: "en", which was in the list already, and "fr-FR", appended behind it at index
    // 1. "xx" would have made three.
    ASSERT_EQ(json["serializedLocalizedDeckData"].size(), 2u);
    EXPECT_EQ(json["serializedLocalizedDeckData"][1]["language"], "fr-FR");

    auto fresh = std::make_shared<DeckData>(config);
    auto load = std::make_shared<LoadDeckConfigAsJsonCommand>(path, fresh);
    ASSERT_TRUE(load->IsValid());
    int loaded = 0;
    load->onSuccess += [&](Tavrix::BaseCommand&) { ++loaded; };
    load->Execute();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(fresh->cardCopyFontName, "Chalk");
    // The load fills the lookup by language as well as the plain fields, so the deck can be used
    // without a further step.
    EXPECT_EQ(fresh->localizedDeckData.size(), 2u);
    EXPECT_FALSE(std::make_shared<LoadDeckConfigAsJsonCommand>(path + "2", fresh)->IsValid());
    EXPECT_FALSE(std::make_shared<LoadDeckConfigAsJsonCommand>("", fresh)->IsValid());
}

// A "data.json" may have come with a deck's zip, or been changed on disk:
// what it names must be in the deck's own folder. Paths elsewhere are left
// out, and so are languages that are not allowed or that name no folder of
// their own; the rest of the file reads.
TEST_F(DeckDataJsonTest, WhatTheFileNamesOutsideTheDeckIsLeftOut) {
    DeckFolders::DataFolder folder;
    const fs::path deck = folder.Deck(config->deckId);
    const std::string inside = (deck / "Back.png").string();
    // The back and the overlay really exist inside the deck's folder, so their paths are good ones
    // for the checks to keep.
    DeckFolders::Write(deck / "Back.png", std::string("png"));
    DeckFolders::Write(deck / "fr-FR.lproj" / "CoverOverlay.png", std::string("png"));
    const std::string overlay = (deck / "fr-FR.lproj" / "CoverOverlay.png").string();
    // The first path is plainly elsewhere. The second begins with the deck's own folder as text
    // but climbs two levels out of it, so comparing beginnings without resolving the ".." would
    // accept it.
    OrderedJson json = {{"backTexturePath", "/etc/passwd"},
                        {"bannerTexturePath", (deck / ".." / ".." / "outside.png").string()},
                        {"cardCopyFontName", "Chalk"},
                        {"serializedLocalizedDeckData",
                         {{{"language", "fr-FR"},
                           {"title", "Kept"},
                           {"coverOverlayTexturePath", overlay},
                           {"backOverlayTexturePath", "/tmp/elsewhere.png"}},
                          {{"language", "xx"}, {"title", "Not allowed"}},
                          {{"language", "../../fr-FR"}, {"title", "A path"}}}}};
    const std::string path = (deck / "data.json").string();
    DeckFolders::Write(path, json.dump());
    auto read = std::make_shared<DeckData>(config);
    // Stands for a back image that was located before the file is read; a refused path must not
    // wipe it.
    read->backTexturePath = inside;
    TestSupport::LogCapture logs;
    std::make_shared<LoadDeckConfigAsJsonCommand>(path, read)->Execute();
    EXPECT_EQ(read->backTexturePath, inside) << "the folder's own back is not replaced";
    EXPECT_EQ(read->bannerTexturePath, "");
    EXPECT_EQ(read->cardCopyFontName, "Chalk");
    // Of three language entries one remains: "xx" is not allowed, and "../../fr-FR" is a path even
    // though it ends in an allowed code.
    ASSERT_EQ(read->serializedLocalizedDeckData.size(), 1u);
    const auto& fr = read->serializedLocalizedDeckData[0];
    EXPECT_EQ(fr->title, "Kept");
    // A refused path costs the entry only that path: the title and the overlay inside the folder
    // stay.
    EXPECT_EQ(fr->coverOverlayTexturePath, overlay);
    EXPECT_EQ(fr->backOverlayTexturePath, "");
    EXPECT_EQ(read->localizedDeckData.count("xx"), 0u);
    EXPECT_EQ(read->localizedDeckData.count("../../fr-FR"), 0u);
    // Five things are refused, each with its own warning: the back, the banner, one back overlay
    // and two languages.
    EXPECT_GE(logs.Count(Engine::LogType::Warning, "left out"), 5u);
}

// The two commands differ on purpose in how they end: a load that cannot parse logs and still
// succeeds, while a save that cannot write logs and fails.
TEST_F(DeckDataJsonTest, FaultsAreLoggedWithTheirTexts) {
    DeckFolders::DataFolder folder;
    const std::string broken = (folder.data() / "broken.json").string();
    DeckFolders::Write(broken, std::string("{\"customRoundLength\": "));
    auto deck = std::make_shared<DeckData>(config);
    TestSupport::LogCapture log;
    auto load = std::make_shared<LoadDeckConfigAsJsonCommand>(broken, deck);
    int loaded = 0;
    load->onSuccess += [&](Tavrix::BaseCommand&) { ++loaded; };
    load->Execute();
    EXPECT_EQ(loaded, 1);  // the read always succeeds
    // Only the start of the message is compared, because the parser's own text follows it.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Loading " + broken + " failed! "));

    const std::string blocked = (folder.data() / "blocked").string();
    fs::create_directories(fs::path(blocked) / "inside");  // a folder where the file would go
    auto save = std::make_shared<SaveDeckConfigAsJsonCommand>(blocked, deck);
    // A folder in the file's place does not count as an existing file, so the command is valid and
    // the fault first appears when it writes.
    ASSERT_TRUE(save->IsValid());
    int failed = 0;
    save->onFail += [&](Tavrix::BaseCommand&) { ++failed; };
    save->Execute();
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Can't save " + blocked + " "));
}

TEST_F(DeckDataJsonTest, ASavedDeckListReadsBackFromTheDataFolder) {
    DeckFolders::DataFolder folder;
    Charadix::DeckConfigList list;
    auto record = std::make_shared<DeckConfig>();
    record->deckId = "net.charadix.Deck.Listed";
    record->contentVersion = 4;
    list.AddDecks({record});
    DeckFolders::Write(folder.data() / "deckList.json", list.ToJsonText());
    DeckFolders::Write(folder.data() / "junk.json", std::string("[1,2"));

    // The command is given a bare file name and looks for it in the data folder, which the fixture
    // folder above has replaced.
    auto command = std::make_shared<LoadDeckListFromDiskCommand>("deckList.json");
    ASSERT_TRUE(command->IsValid());
    int successes = 0, fails = 0;
    command->onSuccess += [&](Tavrix::BaseCommand&) { ++successes; };
    command->onFail += [&](Tavrix::BaseCommand&) { ++fails; };
    command->Execute();
    ASSERT_EQ(successes, 1);
    ASSERT_TRUE(command->DeckConfigList());
    ASSERT_TRUE(command->DeckConfigList()->GetDeck("net.charadix.Deck.Listed"));
    EXPECT_EQ(command->DeckConfigList()->GetDeck("net.charadix.Deck.Listed")->contentVersion, 4);
    // One file does not exist and the other is cut off; both have to fail and leave the list null,
    // so callers can test the list itself.
    for (const char* name : {"missing.json", "junk.json"}) {
        auto other = std::make_shared<LoadDeckListFromDiskCommand>(name);
        other->onFail += [&](Tavrix::BaseCommand&) { ++fails; };
        other->Execute();
        EXPECT_FALSE(other->DeckConfigList()) << name;
    }
    // The counter is shared with the first command, so a total of two also shows that the good
    // file never reported a failure.
    EXPECT_EQ(fails, 2);
}

}  // namespace

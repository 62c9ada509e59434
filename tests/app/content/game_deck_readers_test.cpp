// The served deck list and deck folders through the game's own deck
// readers: the list becomes the deck list with its build-your-own slots and
// sections, and every zip's property lists and strings files fill a deck.

#include <gtest/gtest.h>

#include <map>

#include "app/content/sample_content.h"
#include "engine/net/archive/zip_archive.h"
#include "game/content/decks/deck_common_data_xml_deserializer.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/deck_config_xml_deserializer.h"
#include "game/content/decks/deck_data.h"
#include "game/content/decks/deck_localized_data_xml_deserializer.h"
#include "tests/app/content/content_tree_support.h"

namespace {

using namespace Charadix;
using ContentTest::BuiltTree;
using ContentTest::Text;

const std::string kBase = "http://127.0.0.1:4567/";

// The deck list as the server sends it: its own address in place of the token.
std::vector<DeckConfigPtr> ServedRecords() {
    std::string text = Text(BuiltTree().at(SampleContent::DeckListPath(ContentSettings{})));
    const std::string token(SampleContent::kBaseUrlPlaceholder);
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at))
        text.replace(at, token.size(), kBase);
    return DeckConfigXMLDeserializer().Deserialize(text);
}

TEST(ServedDecksInTheGamesReaders, DeckListReadsWithItsSlotsSectionsAndAddresses) {
    const auto records = ServedRecords();
    ASSERT_GE(records.size(), 14u);
    DeckConfigList list;
    list.AddDecks(records);
    // Every record but the build-your-own one is kept as it is; that one stands for 50 slots.
    EXPECT_EQ(list.allDecks().size(), records.size() - 1 + 50);
    EXPECT_TRUE(list.GetDeck("net.charadix.Deck.BuildYourOwn07"));
    EXPECT_FALSE(list.GetDeck("net.charadix.Deck.BuildYourOwn"));
    std::map<SectionIds, int> sections;
    for (const DeckConfigPtr& r : records) {
        ++sections[r->sectionId];
        if (!r->downloadContentsUrl.empty()) {
            EXPECT_EQ(
                r->downloadContentsUrl,
                kBase + SampleContent::DeckZipPath(ContentSettings{}, ShortDeckId(r->deckId)));
        }
        EXPECT_GT(r->displayAfterDate.Ticks(), 0) << r->deckId;
    }
    for (SectionIds s : {SectionIds::NewDecks, SectionIds::LimitedDecks, SectionIds::FreeDecks,
                         SectionIds::BestSellers, SectionIds::FranchiseOne,
                         SectionIds::BundleBonanza, SectionIds::FranchiseTwo, SectionIds::Hidden})
        EXPECT_GT(sections[s], 0) << int(s);
}

TEST(ServedDecksInTheGamesReaders, EveryDeckFolderFillsItsDeck) {
    for (const DeckConfigPtr& record : ServedRecords()) {
        if (record->downloadContentsUrl.empty()) continue;
        SCOPED_TRACE(record->deckId);
        auto zip = Engine::ZipArchive::Open(BuiltTree().at(
            SampleContent::DeckZipPath(ContentSettings{}, ShortDeckId(record->deckId))));
        ASSERT_TRUE(zip);
        auto read = [&](const std::string& name) {
            Engine::Bytes bytes;
            const Engine::ZipEntry* entry = zip->GetEntry(name);
            EXPECT_TRUE(entry && zip->ReadEntry(*entry, bytes)) << name;
            return bytes;
        };
        DeckData deck(record);
        DeckCommonDataXMLDeserializer common;
        common.DeserializeBytes(read("Deck.plist"), deck, "Deck.plist");
        common.DeserializeBytes(read("Additions/Additions.plist"), deck, "Additions.plist");
        EXPECT_TRUE(deck.cardColorNormal && deck.cardColorNormal->inited);
        EXPECT_TRUE(deck.cardTextAttributes);
        EXPECT_TRUE(deck.scoreCardWordLabelTextAttributesCorrect);
        ASSERT_FALSE(deck.categoryStringKeys.empty());
        EXPECT_EQ(deck.categoryStringKeys.back(),
                  "all-decks");  // Additions.plist adds to Deck.plist
        const bool custom = record->isCustomDeck();
        int languages = 0;
        for (const Engine::ZipEntry& entry : zip->entries()) {
            if (entry.name != "Deck.strings") continue;
            ++languages;
            const std::string folder = entry.fullName.substr(0, entry.fullName.find('/') + 1);
            LocalizedDeckData language;
            DeckLocalizedDataXMLDeserializer strings;
            strings.DeserializeDataBytes(read(entry.fullName), entry.fullName, language);
            EXPECT_FALSE(language.title.empty()) << folder;
            EXPECT_FALSE(language.deckDescription.empty()) << folder;
            EXPECT_TRUE(language.useCoverText);
            if (custom) continue;
            EXPECT_EQ(language.sampleWords.size(), 3u) << folder;
            strings.DeserializeCardsBytes(read(folder + "Cards.strings"), folder + "Cards.strings",
                                          language);
            EXPECT_GE(language.cards.size(), 40u) << folder;
            EXPECT_EQ(language.cards.front().text(), language.sampleWords.front()) << folder;
        }
        EXPECT_GE(languages, 1);
    }
}

}  // namespace

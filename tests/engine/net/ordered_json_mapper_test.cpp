/*
 * Checks a field mapper that writes a struct as JSON text and reads it back, through one record
 * whose map ties five JSON names to members. One test sends a filled record to text and back; the
 * other reads faulty input into a record that already holds values and looks at what is left.
 */
#include "engine/net/json/ordered_json_mapper.h"

#include <gtest/gtest.h>

namespace {

struct DeckRecord {
    std::string deckId;
    int contentVersion = 0;
    bool purchased = false;
    std::vector<std::string> languages;
    double price = 0;

    static const Engine::JsonFieldMapper<DeckRecord>& Map() {
        // Built on the first call and shared by later ones. The order of the Field calls is the
        // order of the written keys, so moving one breaks the exact text expected below.
        static const auto m = Engine::JsonFieldMapper<DeckRecord>()
                                  .Field("deckId", &DeckRecord::deckId)
                                  .Field("contentVersion", &DeckRecord::contentVersion)
                                  .Field("purchased", &DeckRecord::purchased)
                                  .Field("languages", &DeckRecord::languages)
                                  .Field("price", &DeckRecord::price);
        return m;
    }
};

TEST(OrderedJsonMapper, WritesInDeclarationOrderAndReadsByName) {
    DeckRecord d{"com.studio.deck.animals", 7, true, {"en", "fr"}, 0.99};
    const std::string text = DeckRecord::Map().WriteText(d);
    EXPECT_EQ(text, R"({"deckId":"com.studio.deck.animals","contentVersion":7,"purchased":true,)"
                    R"("languages":["en","fr"],"price":0.99})");
    DeckRecord back;
    // Keys in another order, and one nobody knows.
    ASSERT_TRUE(DeckRecord::Map().ReadText(
        R"({"price":0.99,"unknown":{"x":1},"languages":["en","fr"],"purchased":true,)"
        R"("contentVersion":7,"deckId":"com.studio.deck.animals"})",
        back));
    EXPECT_EQ(DeckRecord::Map().WriteText(back), text);
}

TEST(OrderedJsonMapper, MissingAndMistypedFieldsKeepTheirValues) {
    DeckRecord d;
    d.deckId = "kept";
    d.contentVersion = 3;
    std::vector<std::string> bad;
    // A bad field doesn't stop the read: "seven" is reported and makes the result false, yet
    // purchased, which follows it, is still set.
    EXPECT_FALSE(
        DeckRecord::Map().ReadText(R"({"contentVersion":"seven","purchased":true})", d, &bad));
    EXPECT_EQ(bad, (std::vector<std::string>{"contentVersion"}));
    EXPECT_EQ(d.contentVersion, 3);
    EXPECT_EQ(d.deckId, "kept");
    EXPECT_TRUE(d.purchased);
    for (const char* notAnObject : {"", "[1,2]", "{", "\"text\"", "null"}) {
        SCOPED_TRACE(notAnObject);
        EXPECT_FALSE(DeckRecord::Map().ReadText(notAnObject, d));
    }
}

}  // namespace

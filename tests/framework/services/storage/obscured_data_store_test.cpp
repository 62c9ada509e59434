/*
 * Checks ObscuredDataStore, which stands in front of another IDataStore and turns keys and values
 * into scrambled Base64 text before handing them on. The first tests call the scramble directly,
 * through EK and DK with explicit seeds and through the key and value forms, whose seeds come from
 * the secret; results are compared with pinned texts and with ScrambleByHand. The later tests use
 * the typed getters and setters over a RAMDataStore, and the last one a real preferences file. Old
 * entries are found again only while secret, table and scramble stay the same, so the pinned texts
 * must not change.
 */
#include "framework/services/storage/obscured_data_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/encoding.h"
#include "engine/core/errors.h"
#include "engine/system/files.h"
#include "engine/system/player_prefs.h"
#include "framework/foundation/maths/fast_random_byte.h"
#include "framework/services/storage/plain_data_stores.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::LogType;
using Tavrix::IDataStore;
using Tavrix::ObscuredDataStore;
using Tavrix::ObscuredDataStoreSettings;
using Tavrix::OptionalText;
using Tavrix::RAMDataStore;

using Table = std::vector<std::uint8_t>;

// The target is shared, so a test can look at what was stored and can open a second store over the
// same entries. With the default secret, keys use the seeds 0x62, 0x78 and values 0x01, 0x00.
std::shared_ptr<ObscuredDataStore> MakeStore(std::shared_ptr<IDataStore> target,
                                             std::string_view secret = "abc",
                                             const Table& table = Table{3, 1, 4, 1, 5, 9, 2, 6}) {
    return std::make_shared<ObscuredDataStore>(std::move(target), secret, table);
}

TEST(ObscuredDataStoreScramble, KnownVectorsPinTheAlgorithm) {
    auto target = std::make_shared<RAMDataStore>();
    // A table of just 0 turns both rotations off, so here each byte is only combined by xor with
    // the generator's two outputs. The next store adds the rotations, and its result must also
    // lead back to the text.
    ObscuredDataStore zero(target, "x", Table{0});
    EXPECT_EQ(zero.EK("abc", 0, 0), "YWJq");
    ObscuredDataStore rotating(target, "x", Table{1, 2, 3});
    EXPECT_EQ(rotating.EK("Charadix", 0x12, 0x34), "UlQeP2VByEQ=");
    EXPECT_EQ(rotating.DK("UlQeP2VByEQ=", 0x12, 0x34), "Charadix");
}

TEST(ObscuredDataStoreScramble, SeedsComeFromTheBytesOfTheSecretsHash) {
    // The hash of "abc" is 0x00017862: keys use 0x62, 0x78, values 0x01, 0x00.
    auto target = std::make_shared<RAMDataStore>();
    ObscuredDataStore store(target, "abc", Table{5, 6, 7});
    for (std::string text : {"LANGUAGE", "a", "some longer text"}) {
        // The seeds are the four bytes of the hash from the lowest up: the first two for keys, the
        // last two for values. Swapping a pair would still round-trip but would lose entries
        // already stored.
        EXPECT_EQ(store.EKKey(text), store.EK(text, 0x62, 0x78));
        EXPECT_EQ(store.EKValue(text), store.EK(text, 0x01, 0x00));
        EXPECT_EQ(store.DKKey(store.EKKey(text)), text);
        EXPECT_EQ(store.DKValue(store.EKValue(text)), text);
    }
}

TEST(ObscuredDataStoreScramble, UnscrambleGivesEveryTextBack) {
    const std::string longText(700, 'q');
    const std::string texts[] = {"x", "plain ASCII text", "Grüße, Ελληνικά, 日本語",
                                 "emoji \xF0\x9F\x98\x80 end", longText + "é" + longText};
    // With a single entry both rotations of a byte use the same count. 0xFF counts as 7, and 8, 16
    // and 200 count as 0.
    const Table tables[] = {{0}, {7}, {1, 2, 3}, Table(256, 0xFF), {8, 16, 0, 13, 200, 255, 77}};
    auto target = std::make_shared<RAMDataStore>();
    for (const Table& table : tables) {
        ObscuredDataStore store(target, "secret", table);
        for (const std::string& text : texts) {
            for (auto [ha, hb] : {std::pair<int, int>{0, 0}, {0x62, 0x78}, {255, 1}}) {
                const std::string scrambled =
                    store.EK(text, static_cast<std::uint8_t>(ha), static_cast<std::uint8_t>(hb));
                EXPECT_EQ(scrambled.size(), 4 * ((text.size() + 2) / 3));
                EXPECT_EQ(store.DK(scrambled, static_cast<std::uint8_t>(ha),
                                   static_cast<std::uint8_t>(hb)),
                          text)
                    << "table size " << table.size();
            }
        }
    }
}

// The scramble written out byte by byte, as a second opinion on the store's
// precomputed steps: byte i = b ^ ROR(a ^ ROR(byte, t[i]), t[i + 1]), with
// a and b the generator's next two outputs.
std::string ScrambleByHand(std::string_view text, const Table& table, std::uint8_t ha,
                           std::uint8_t hb) {
    Tavrix::PseudoRandomNumberGenerators::FastRandomByte random(ha, hb);
    auto ror = [](std::uint8_t v, int bits) {
        bits %= 8;
        // The shifts work on int, and the cast drops what moved above bit 7: 0x01 turned right by
        // 1 gives 0x80. A count of 0 shifts by 0 both ways and leaves the byte alone.
        return static_cast<std::uint8_t>((v >> bits) | (v << ((8 - bits) % 8)));
    };
    Engine::Bytes bytes(text.begin(), text.end());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The comma here separates two declarations, so a is drawn before b. Drawing both inside
        // one expression could leave the order to the compiler.
        const std::uint8_t a = random.GetNext(), b = random.GetNext();
        const std::uint8_t x = ror(bytes[i], table[i % table.size()]);
        // The second rotation uses the next entry of the table and wraps at its end: with {3, 1,
        // 4} byte 0 uses 3 and 1, and byte 2 uses 4 and 3.
        bytes[i] = static_cast<std::uint8_t>(
            b ^ ror(static_cast<std::uint8_t>(a ^ x), table[(i + 1) % table.size()]));
    }
    return Engine::Base64Encode(bytes);
}

// Texts longer than the positions the store keeps, every byte value under
// every rotation count, and seed pairs of the store's own and others, in any
// order: every one scrambles as by hand and reads back (bytes that are not
// UTF-8 in their replaced form).
TEST(ObscuredDataStoreScramble, LongTextsAndEverySeedPairMatchTheByteByByteForm) {
    // The second table's neighbours sum to every count from 0 to 7.
    const Table tables[] = {{3, 1, 4, 1, 5, 9, 2, 6, 200},
                            {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8}};
    std::string huge;
    for (int i = 0; huge.size() < 10000; ++i) huge += "line " + std::to_string(i) + " é\n";
    std::string everyByte;
    // 7 and 256 have no common factor, so 256 steps in a row visit each byte value once; the loop
    // makes three such rounds and five steps more.
    for (int i = 0; i < 3 * 256 + 5; ++i) everyByte += static_cast<char>(i * 7);
    // One store scrambles them all in turn, long after short and short after long, so whatever it
    // keeps from one text must not affect the next. The last text is cut at a line feed, so no é
    // is split.
    const std::string texts[] = {"short",
                                 huge,
                                 std::string(4096, 'k'),
                                 std::string(4097, 'k'),
                                 "short again",
                                 everyByte,
                                 huge.substr(0, huge.rfind('\n', 5000))};
    // The last pair differs from the first only in its second seed; steps kept under the first
    // seed alone would give a wrong result here.
    const std::pair<int, int> seeds[] = {{0x62, 0x78}, {0x01, 0x00}, {7, 9}, {0x62, 0x79}};
    for (const Table& table : tables) {
        auto target = std::make_shared<RAMDataStore>();
        ObscuredDataStore store(target, "abc", table);  // keys 0x62, 0x78; values 0x01, 0x00
        for (const std::string& text : texts) {
            // Going to UTF-32 and back replaces the bytes that are not UTF-8, which is the form DK
            // gives. Texts that are valid UTF-8 pass unchanged.
            const std::string readable = Engine::Utf32ToUtf8(Engine::Utf8ToUtf32(text));
            for (auto [ha, hb] : seeds) {
                const auto a = static_cast<std::uint8_t>(ha), b = static_cast<std::uint8_t>(hb);
                const std::string scrambled = store.EK(text, a, b);
                // Compared as flags: a failure would print ten thousand bytes.
                EXPECT_TRUE(scrambled == ScrambleByHand(text, table, a, b))
                    << text.size() << " bytes, seeds " << ha << ", " << hb;
                EXPECT_TRUE(store.DK(scrambled, a, b) == readable)
                    << text.size() << " bytes, seeds " << ha << ", " << hb;
            }
        }
    }
}

// Scrambled keys are kept, a bounded number: far more keys than that all
// still find their entries, before and after the kept ones are dropped.
TEST(ObscuredDataStoreScramble, ManyKeysEachKeepTheirEntry) {
    auto target = std::make_shared<RAMDataStore>();
    auto store = MakeStore(target);
    for (int i = 0; i < 10000; ++i)
        store->SetString("key " + std::to_string(i), "value " + std::to_string(i));
    for (int i : {0, 1, 4095, 4096, 4097, 9999}) {
        const std::string key = "key " + std::to_string(i);
        EXPECT_EQ(store->GetString(key, std::nullopt), "value " + std::to_string(i));
        EXPECT_EQ(store->EKKey(key), store->EK(key, 0x62, 0x78));
        EXPECT_TRUE(target->HasKey(store->EK(key, 0x62, 0x78)));
    }
    // A new store has no kept keys, so it must find the entry by scrambling the key itself.
    EXPECT_EQ(MakeStore(target)->GetString("key 5000", std::nullopt), "value 5000");
}

// What the built-in secret and table make of entries, exactly as the
// preferences files of existing installations hold them: any change to the
// scramble, its seeds or its Base64 loses every player's saved data. Long
// texts are pinned by the MD5 of their stored form.
struct PinnedEntry {
    const char* name;
    std::string key, value;
    std::string storedKey, storedValue;  // storedValue: the text, or "md5:" and its digest
};

std::string StoredForm(const std::string& text, const std::string& pinned) {
    // rfind from position 0 can only match at the start, so this asks whether pinned begins with
    // "md5:". If it does, the text is replaced by its digest with the same prefix, and the caller
    // compares like with like.
    if (pinned.rfind("md5:", 0) != 0) return text;
    const auto digest = Engine::Md5(text);
    return "md5:" + Engine::HexString(digest.data(), digest.size());
}

// Builds the same text each time: pieces such as "Karte 0 – ü, " until it has at least 5000 bytes.
// The pinned digest covers the whole text, so neither the wording nor the limit can change without
// it.
std::string LongValue() {
    std::string text;
    for (int i = 0; text.size() < 5000; ++i) text += "Karte " + std::to_string(i) + " – ü, ";
    return text;
}

TEST(ObscuredDataStoreScramble, BuiltInSettingsStoreEntriesAsExistingFilesHoldThem) {
    const PinnedEntry entries[] = {
        {"short ascii", "LANGUAGE", "en", "OvvZFRtAtBk=", "dHE="},
        {"empty value", "DeckCardOrder_animals", "", "Kmv0TXpgYImMJcRPmk6tqDhUSIEZ", ""},
        {"non-ascii value", "CustomDeckTitle", "Grüße, Ελληνικά, 日本語 \xF0\x9F\x98\x80",
         "JCvkc7hsuAnU7cJ/nH3t", "MAHVf4iK4lCr7F2aHqTfZU5pKzziq3zKNAB020aB1l6QG29wSHK9lWQ="},
        {"non-ascii key", "Wörter_ñ", "12,4,7,1", "DPEhfwlkYBSVOw==", "3AA6bnYix94="},
        {"a key of 32 bytes", std::string(32, 'K'), std::string(60, 'v') + "1234",
         "NNPcDfpKhB6E7CH3ow8PgbDdYs/YYP31QLFbaN1WHZ8=",
         "UhFg6tNjrn0HKSF40y8DoD5H4E2cbk9BWZYR/"
         "3po8vD977OhY38ae4m5jTYx3HdwjDPaxUlR4BWfSsWZzXaDoQ=="},
        {"value of 100 bytes", "RecentlyPlayed", std::string(100, 'x'), "Bmv0Uah1GAey1WQ/jf0=",
         "Tilu9jNtlnobWeBA3c/j0L3E7lHsHnehXhXxfLtvcRD6n729ZGMim5W3kfctX3Cx/C86BMpWAJaRqgRYXzyusjlJ"
         "0Xy0mmxO1dKiGDS4blOclkTzxzbNVgk5j+We0Ouctk1/7Q=="},
        {"value past the table's length", "LongText", LongValue(),
         "OkP5VQtkSIE=", "md5:6a95446dfa90c7a750e7357a5df46e2c"},
    };
    for (const PinnedEntry& entry : entries) {
        auto target = std::make_shared<RAMDataStore>();
        ObscuredDataStore store(target, ObscuredDataStoreSettings::BuiltIn());
        store.SetString(entry.key, entry.value);
        EXPECT_EQ(store.EKKey(entry.key), entry.storedKey) << entry.name;
        // Looks the entry up under the pinned key, not under EKKey, which proves that the entry
        // was written where existing files have it.
        const auto stored = target->GetString(entry.storedKey, std::nullopt);
        ASSERT_TRUE(stored.has_value()) << entry.name;
        EXPECT_EQ(StoredForm(*stored, entry.storedValue), entry.storedValue) << entry.name;

        // Read back, as a fresh store over the existing file reads it.
        ObscuredDataStore reader(target, ObscuredDataStoreSettings::BuiltIn());
        const OptionalText read = reader.GetString(entry.key, std::string("default"));
        // An empty value is stored but reads as absent, so that row expects the default back.
        EXPECT_TRUE(read == (entry.value.empty() ? "default" : entry.value)) << entry.name;
    }
}

TEST(ObscuredDataStoreScramble, BuiltInSettingsStoreTypedValuesAsExistingFilesHoldThem) {
    auto target = std::make_shared<RAMDataStore>();
    ObscuredDataStore store(target, ObscuredDataStoreSettings::BuiltIn());
    store.SetBool("PRIVACY_ACCEPTED", true);
    store.SetInt("ROUNDS_COMPLETED", -31337);
    store.SetLong("LAST_DECK_CLICK", 638123456789012345);
    store.SetDouble("SCORE_RATIO", 0.625);
    const std::pair<const char*, const char*> stored[] = {
        {"ArfeN1pCzBSQrCDPuP7v+Q==", "VgFjzA=="},
        {"BsPCBwpS1BqM3ELrrf7v+Q==", "5AQnYIci"},
        {"OvvEM7tFvBqETCDroY8P", "0gQuZJcmp9yHI+hFlVtHiq6X"},
        {"BPPYPxpe4Bu6/KE=", "3nAgYuc="}};
    for (auto [key, value] : stored) EXPECT_EQ(target->GetString(key, std::nullopt), value) << key;
    ObscuredDataStore reader(target, ObscuredDataStoreSettings::BuiltIn());
    EXPECT_TRUE(reader.GetBool("PRIVACY_ACCEPTED", false));
    EXPECT_EQ(reader.GetInt("ROUNDS_COMPLETED", 0), -31337);
    EXPECT_EQ(reader.GetLong("LAST_DECK_CLICK", 0), 638123456789012345);
    EXPECT_EQ(reader.GetDouble("SCORE_RATIO", 0.0), 0.625);
}

TEST(ObscuredDataStoreScramble, OnlyEachTableEntryModuloEightCounts) {
    auto target = std::make_shared<RAMDataStore>();
    ObscuredDataStore none(target, "s", Table{0});
    // All five entries are multiples of 8 and rotate by nothing, so the result equals that of {0}
    // in spite of the different length.
    ObscuredDataStore eights(target, "s", Table{8, 16, 0, 248, 64});
    ObscuredDataStore small(target, "s", Table{3, 5});
    ObscuredDataStore large(target, "s", Table{3 + 8 * 7, 5 + 8 * 30});
    for (std::string text : {"abc", "a rather longer text than the tables"}) {
        EXPECT_EQ(eights.EK(text, 9, 4), none.EK(text, 9, 4));
        EXPECT_EQ(large.EK(text, 9, 4), small.EK(text, 9, 4));
        EXPECT_NE(small.EK(text, 9, 4), none.EK(text, 9, 4));
    }
}

TEST(ObscuredDataStoreScramble, EmptyTextStaysEmptyAndBadBase64IsAFormatError) {
    auto store = MakeStore(std::make_shared<RAMDataStore>());
    EXPECT_EQ(store->EKKey(""), "");
    EXPECT_EQ(store->DKValue(""), "");
    // Direct callers get the exception; the typed getters turn the same damage into the default
    // and a warning, as tested below.
    EXPECT_THROW(store->DKValue("!!!"), Engine::FormatException);
}

TEST(ObscuredDataStoreScramble, TextFromAnotherSecretReadsAsValidUtf8) {
    auto target = std::make_shared<RAMDataStore>();
    auto writer = MakeStore(target, "one");
    auto reader = MakeStore(target, "two");
    const std::string stored = writer->EKValue("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E text");
    // The other secret gives other seeds, so the bytes that come out differ from those that went
    // in and may not be UTF-8. DKValue replaces the broken ones; the next line proves it, since
    // only valid text passes through UTF-32 unchanged.
    const std::string read = reader->DKValue(stored);
    EXPECT_EQ(Engine::Utf32ToUtf8(Engine::Utf8ToUtf32(read)), read);
}

TEST(ObscuredDataStoreConstructor, ArgumentsAreCheckedInOrder) {
    auto target = std::make_shared<RAMDataStore>();
    struct Failure {
        std::string kind, message, param;
    };
    // Runs make and copies the details out, because the exception is gone once the handler ends.
    // ArgumentNullException is caught here too, so kind tells the two apart; "none" means that no
    // argument error was thrown.
    auto failure = [](auto make) {
        try {
            make();
        } catch (const Engine::ArgumentException& e) {
            return Failure{e.kind(), e.message(), e.paramName()};
        }
        return Failure{"none", "", ""};
    };
    const Table empty;
    const Table table{1};
    // All three arguments are wrong at once and the target is the one reported; with a good target
    // the secret comes next, and the table last.
    auto all = failure([&] { ObscuredDataStore s(nullptr, "", empty); });
    EXPECT_EQ(all.kind, "ArgumentNullException");
    EXPECT_EQ(all.param, "targetStore");
    auto secret = failure([&] { ObscuredDataStore s(target, "", empty); });
    EXPECT_EQ(secret.kind, "ArgumentException");
    EXPECT_EQ(secret.message, "null or empty");
    EXPECT_EQ(secret.param, "secret");
    auto missing = failure([&] { ObscuredDataStore s(target, std::string_view(), table); });
    EXPECT_EQ(missing.param, "secret");
    auto entropy = failure([&] { ObscuredDataStore s(target, "abc", empty); });
    EXPECT_EQ(entropy.kind, "ArgumentException");
    EXPECT_EQ(entropy.message, "null or empty");
    EXPECT_EQ(entropy.param, "entropy");
}

// Gives each test a fresh store over a fresh RAMDataStore. target has to be declared first:
// members are initialised in the order of declaration, and store is built from it.
class ObscuredDataStoreTest : public ::testing::Test {
  protected:
    std::shared_ptr<RAMDataStore> target = std::make_shared<RAMDataStore>();
    std::shared_ptr<ObscuredDataStore> store = MakeStore(target);

    // Puts a plain text where the store would have put a scrambled one.
    void StoreText(const std::string& key, const std::string& text) {
        target->SetString(store->EKKey(key), store->EKValue(text));
    }
    std::string StoredText(const std::string& key) {
        return store->DKValue(target->GetString(store->EKKey(key), std::nullopt).value_or(""));
    }
};

TEST_F(ObscuredDataStoreTest, KeysAndValuesAreStoredScrambled) {
    store->SetString("same", "same");
    ASSERT_TRUE(target->HasKey(store->EKKey("same")));
    EXPECT_EQ(store->EKKey("same"), store->EKKey("same"));
    const std::string storedValue = target->GetString(store->EKKey("same"), std::nullopt).value();
    // Key and value are the same word but are scrambled with different seeds, so the stored texts
    // differ.
    EXPECT_NE(storedValue, store->EKKey("same"));
    EXPECT_FALSE(target->HasKey("same"));
    EXPECT_EQ(store->GetString("same", std::nullopt), "same");
    EXPECT_TRUE(store->HasKey("same"));
    store->DeleteKey("same");
    EXPECT_FALSE(store->HasKey("same"));
    EXPECT_FALSE(target->HasKey(store->EKKey("same")));
}

TEST_F(ObscuredDataStoreTest, TypedValuesRoundTripAsText) {
    store->SetInt("int", -42);
    store->SetBool("off", false);
    store->SetBool("on", true);
    store->SetLong("long", std::numeric_limits<std::int64_t>::min());
    store->SetFloat("float", 0.1f);
    store->SetDouble("double", 1.0 / 3.0);
    EXPECT_EQ(store->GetInt("int", 0), -42);
    // The store keeps the text -42 without a type, so an entry written as int can be read as long.
    EXPECT_EQ(store->GetLong("int", 0), -42);
    EXPECT_EQ(StoredText("int"), "-42");
    EXPECT_FALSE(store->GetBool("off", true));
    EXPECT_TRUE(store->GetBool("on", false));
    EXPECT_EQ(StoredText("on"), "true");
    EXPECT_EQ(store->GetLong("long", 0), std::numeric_limits<std::int64_t>::min());
    // The text form has enough digits to give the exact float and double back, so plain equality
    // is right here.
    EXPECT_EQ(store->GetFloat("float", 0.0f), 0.1f);
    EXPECT_EQ(store->GetDouble("double", 0.0), 1.0 / 3.0);
    EXPECT_EQ(store->GetInt("absent", 8), 8);
    EXPECT_EQ(Tavrix::IDataStoreExtension::GetString(*store, "absent"), std::nullopt);
}

TEST_F(ObscuredDataStoreTest, StoredTextReadsTolerantlyAsEachType) {
    // Fractions round to the nearest integer and ties go to the even one: 1.5 and 2.5 both give 2.
    // Beyond the range of int32 the nearest limit is taken, and a text that is no number gives the
    // default. The words true and false count as booleans even in other letter case, but numbers
    // do not.
    struct Row {
        const char* text;
        std::int32_t asInt;  // read with default 99
        bool asBool;         // read with default false
    };
    const Row rows[] = {
        {"1.5", 2, false},
        {"2.5", 2, false},
        {"99999999999", 2147483647, false},
        {"-99999999999", -2147483647 - 1, false},
        {"TRUE", 99, true},
        {"False", 99, false},
        {"1", 1, false},
        {"words", 99, false},
    };
    for (const Row& row : rows) {
        StoreText("k", row.text);
        EXPECT_EQ(store->GetInt("k", 99), row.asInt) << row.text;
        EXPECT_EQ(store->GetBool("k", false), row.asBool) << row.text;
    }
    StoreText("k", "1");
    EXPECT_TRUE(store->GetBool("k", true));  // "1" is not a boolean text: the default
}

TEST_F(ObscuredDataStoreTest, AnEmptyValueReadsAsAbsentThoughTheKeyExists) {
    store->SetString("empty", "");
    EXPECT_EQ(store->GetString("empty", "d"), "d");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetInt("empty", 3), 3);
}

TEST_F(ObscuredDataStoreTest, ADamagedEntryGivesTheDefaultAndOneWarningNamingTheKey) {
    store->SetString("LANGUAGE", "en");
    // Goes past the store: the scrambled key is right, but the value under it is not Base64.
    target->SetString(store->EKKey("LANGUAGE"), "!!!");
    TestSupport::LogCapture log;
    EXPECT_EQ(store->GetString("LANGUAGE", "fallback"), "fallback");
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].type, LogType::Warning);
    EXPECT_NE(log.Messages()[0].message.find("LANGUAGE"), std::string::npos);
    // The warning names the plain key and leaves out the damaged stored text.
    EXPECT_EQ(log.Messages()[0].message.find("!!!"), std::string::npos);

    struct Read {
        const char* name;
        // The getters have different types, so each is wrapped in a lambda without captures, which
        // converts to this one pointer type. None of the defaults is the zero of its type, so a
        // getter that returned zero would be noticed.
        bool (*gaveDefault)(ObscuredDataStore&);
    };
    const Read reads[] = {
        {"GetBool", [](ObscuredDataStore& s) { return s.GetBool("LANGUAGE", true) == true; }},
        {"GetInt", [](ObscuredDataStore& s) { return s.GetInt("LANGUAGE", 7) == 7; }},
        {"GetLong", [](ObscuredDataStore& s) { return s.GetLong("LANGUAGE", -7) == -7; }},
        {"GetFloat", [](ObscuredDataStore& s) { return s.GetFloat("LANGUAGE", 0.5f) == 0.5f; }},
        {"GetDouble", [](ObscuredDataStore& s) { return s.GetDouble("LANGUAGE", 2.5) == 2.5; }},
    };
    for (const Read& read : reads) {
        log.Clear();
        EXPECT_TRUE(read.gaveDefault(*store)) << read.name;
        EXPECT_EQ(log.Count(LogType::Warning, "LANGUAGE"), 1u) << read.name;
        EXPECT_EQ(log.Messages().size(), 1u) << read.name;
    }
}

TEST_F(ObscuredDataStoreTest, NumbersDoNotDependOnTheDevicesCulture) {
    {
        // The comma culture holds until the block ends, so the stored texts below are checked
        // after it and the values are read under both cultures.
        Engine::ScopedCulture comma(Engine::Culture::CommaDecimal());
        store->SetDouble("d", 1234.5);
        store->SetFloat("f", -0.25f);
        EXPECT_EQ(store->GetDouble("d", 0.0), 1234.5);
    }
    EXPECT_EQ(StoredText("d"), "1234.5");
    EXPECT_EQ(StoredText("f"), "-0.25");
    EXPECT_EQ(store->GetDouble("d", 0.0), 1234.5);
    EXPECT_EQ(store->GetFloat("f", 0.0f), -0.25f);
    StoreText("i", "1.5");
    Engine::ScopedCulture comma(Engine::Culture::CommaDecimal());
    EXPECT_EQ(store->GetInt("i", 0), 2);
    EXPECT_EQ(store->GetFloat("f", 0.0f), -0.25f);
}

TEST_F(ObscuredDataStoreTest, ForwardsSynchronizeAndReloadOfItsTarget) {
    struct Counter {
        int reloads = 0;
        void OnReload() { ++reloads; }
    } counter;
    IDataStore::ReloadHandler notify;
    // The constructor fills notify with a call that raises the target's reload event. The handler
    // is added to the obscured store instead, so the event has to be passed on to reach the
    // counter.
    auto shared = std::make_shared<RAMDataStore>(std::make_shared<Engine::ValueMap>(), notify);
    {
        ObscuredDataStore obscured(shared, "abc", Table{1});
        obscured.AddOnRequireReload({&counter, &Counter::OnReload});
        notify();
        EXPECT_EQ(counter.reloads, 1);
        EXPECT_FALSE(obscured.IsReadOnly());
        obscured.Synchronize();
    }
    notify();  // the store left the target's listeners when it went
    EXPECT_EQ(counter.reloads, 1);
}

// Reads the entries of a preferences file: key -> (type, value bytes).
std::map<std::string, std::pair<int, std::string>> ReadPreferencesFile(const std::string& path) {
    const std::vector<std::uint8_t> bytes = Engine::File::ReadAllBytes(path);
    // Read position shared by the two lambdas below, which move it forward; the calls must
    // therefore follow the file's layout exactly.
    std::size_t at = 0;
    auto u32 = [&] {
        std::uint32_t v = 0;
        // The lowest byte comes first: 07 00 00 00 is 7. at() throws when the file ends too early.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes.at(at++)) << (8 * i);
        return v;
    };
    auto text = [&](std::size_t n) {
        std::string s(reinterpret_cast<const char*>(bytes.data()) + at, n);
        at += n;
        return s;
    };
    EXPECT_EQ(text(8), "CHXPREFS");
    EXPECT_EQ(u32(), 1u);
    const std::uint32_t count = u32();
    std::map<std::string, std::pair<int, std::string>> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        const int type = bytes.at(at++);
        // The length is an argument of text, so it is read before the characters it counts.
        std::string key = text(u32());
        // Type 3 is a text with its own length in front; other values take four bytes, kept here
        // as they are.
        std::string value = type == 3 ? text(u32()) : text(4);
        entries[key] = {type, value};
    }
    return entries;
}

TEST(ObscuredDataStoreFile, EveryEntryReachesThePreferencesFileAsScrambledText) {
    TestSupport::TempDir dir;
    Engine::PreferencesStore prefs(dir.str());
    auto store =
        std::make_shared<ObscuredDataStore>(std::make_shared<Tavrix::PreferencesDataStore>(prefs),
                                            ObscuredDataStoreSettings::BuiltIn());
    store->SetString("LANGUAGE", "Deutsch");
    store->SetString("DeckCardOrder_animals", "12,4,7,1");
    store->SetBool("PRIVACY_ACCEPTED", true);
    store->SetInt("ROUNDS_COMPLETED", 31337);
    store->SetLong("LAST_DECK_CLICK", 638123456789012345);
    store->SetFloat("MUSIC_VOLUME", 0.75f);
    store->SetDouble("SCORE_RATIO", 0.625);
    // Brings the entries to the file, which is read directly from here on.
    store->Synchronize();

    const std::string file = Engine::File::ReadAllText(prefs.FilePath());
    for (const char* plain :
         {"LANGUAGE", "Deutsch", "DeckCardOrder", "animals", "12,4,7,1", "PRIVACY", "true",
          "ROUNDS", "31337", "LAST_DECK", "638123456789012345", "MUSIC", "0.75", "SCORE", "0.625"})
        EXPECT_EQ(file.find(plain), std::string::npos) << plain;

    const auto entries = ReadPreferencesFile(prefs.FilePath());
    EXPECT_EQ(entries.size(), 7u);
    for (const auto& [key, entry] : entries) {
        EXPECT_EQ(entry.first, 3) << key;  // text
        Engine::Bytes decoded;
        EXPECT_TRUE(Engine::TryBase64Decode(key, decoded)) << key;
        EXPECT_TRUE(Engine::TryBase64Decode(entry.second, decoded)) << entry.second;
    }

    // A fresh store over the saved file reads every value back.
    Engine::PreferencesStore reread(dir.str());
    // This store shares nothing with the first but the file and the built-in settings.
    ObscuredDataStore again(std::make_shared<Tavrix::PreferencesDataStore>(reread),
                            ObscuredDataStoreSettings::BuiltIn());
    EXPECT_EQ(again.GetString("LANGUAGE", std::nullopt), "Deutsch");
    EXPECT_EQ(again.GetString("DeckCardOrder_animals", std::nullopt), "12,4,7,1");
    EXPECT_TRUE(again.GetBool("PRIVACY_ACCEPTED", false));
    EXPECT_EQ(again.GetInt("ROUNDS_COMPLETED", 0), 31337);
    EXPECT_EQ(again.GetLong("LAST_DECK_CLICK", 0), 638123456789012345);
    EXPECT_EQ(again.GetFloat("MUSIC_VOLUME", 0.0f), 0.75f);
    EXPECT_EQ(again.GetDouble("SCORE_RATIO", 0.0), 0.625);
}

}  // namespace

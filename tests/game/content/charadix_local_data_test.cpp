/*
 * Pins down the keys, defaults and value forms under which CharadixLocalData keeps its state.
 * Tests write through the object and check through the scrambling store, or plant a value in the
 * store and read it through the object. The profile id goes in front of some keys and not others,
 * so what a getter finds depends on the last setProfileID call. Tests that expect local times fix
 * the UTC clock and rely on the Berlin zone from the fixture; clock, zone and locales are global
 * settings, reset after each test.
 */
#include "game/content/localdata/charadix_local_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/system/datetime.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/storage/obscured_data_store.h"
#include "framework/services/storage/plain_data_stores.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Engine::Localization::Locale;
using Engine::Localization::LocalePtr;
using Engine::Localization::LocalizationSettings;

// The game keeps these keys in the scrambled store; the tests read them
// back through it (the scrambled form is the store's own business).
class LocalDataTest : public ::testing::Test {
  protected:
    // Built from the inside out: store wraps plain, and data works on store. Since plain stays
    // reachable, a test can also look beneath the scrambling.
    void SetUp() override {
        Engine::Debug::SetConsoleEcho(false);
        plain = std::make_shared<Tavrix::RAMDataStore>();
        store = std::make_shared<Tavrix::ObscuredDataStore>(
            plain, Tavrix::ObscuredDataStoreSettings::BuiltIn());
        data = std::make_unique<CharadixLocalData>(store);
        // A zone with summer time makes the offset depend on the date: one hour in winter, two in
        // summer. Without this line the expected local times would shift with the zone of the
        // machine.
        Engine::SetLocalTimeZone("Europe/Berlin");
    }
    void TearDown() override {
        Engine::SetUtcClockSource(nullptr);
        Engine::SetLocalTimeZone("");
        LocalizationSettings::ResetForTests();
    }
    // The clock reads this UTC time from now on.
    void SetNow(const DateTime& utc) {
        // The ticks are copied into the lambda because utc usually refers to a caller's temporary,
        // which is gone when the clock is read. Time stands still until the next SetNow.
        const auto ticks = utc.Ticks();
        Engine::SetUtcClockSource([ticks] { return ticks; });
    }

    // Destruction runs in reverse order, so data goes before the stores it uses. The shared
    // pointer lets a test put a second object on the same store, as ArchiveIsReadOnce does.
    std::shared_ptr<Tavrix::RAMDataStore> plain;
    std::shared_ptr<Tavrix::IDataStore> store;
    std::unique_ptr<CharadixLocalData> data;
};

// The refusal comes from the constructor, not from the first read or write.
TEST_F(LocalDataTest, NeedsAStore) {
    EXPECT_THROW(CharadixLocalData(nullptr), Engine::ArgumentNullException);
}

// Registration takes a raw pointer and the lookup returns that same object. The fixture keeps
// ownership, and components, being local, is gone before data is.
TEST_F(LocalDataTest, IsFoundInTheServiceRegistry) {
    Tavrix::GameComponents components;
    components.Register(data.get());
    EXPECT_EQ(&components.Get<CharadixLocalData>(), data.get());
}

TEST_F(LocalDataTest, NothingReachesThePlainStoreUnscrambled) {
    data->SetFirstLaunch(false);
    data->IncreaseRoundCompleteCount();
    EXPECT_FALSE(plain->HasKey("IS_FIRST_LAUNCH"));
    EXPECT_FALSE(plain->HasKey("ROUND_COMPLETE_COUNT"));
    // Without this check the test would also pass if nothing had been written at all.
    EXPECT_TRUE(store->HasKey("IS_FIRST_LAUNCH"));
}

TEST_F(LocalDataTest, FlagsHaveTheirDefaultsAndRoundTrip) {
    struct Flag {
        const char* key;
        bool defaultValue;
        bool (CharadixLocalData::*get)();
        void (CharadixLocalData::*set)(bool);
    };
    const Flag flags[] = {
        {"IS_FIRST_LAUNCH", true, &CharadixLocalData::IsFirstLaunch,
         &CharadixLocalData::SetFirstLaunch},
        {"IS_BECKON_FIRST_LAUNCH", true, &CharadixLocalData::IsBeckonFirstLaunch,
         &CharadixLocalData::SetBeckonFirstLaunch},
        {"CCPA_SHOWN", false, &CharadixLocalData::IsInitialCCPAShown,
         &CharadixLocalData::SetInitialCCPAShown},
        {"SELL_INFORMATION", true, &CharadixLocalData::IsSellInfo, &CharadixLocalData::SetSellInfo},
        {"SELL_INFORMATION_REPORTED", false, &CharadixLocalData::GetSellInfoReported,
         &CharadixLocalData::SetSellInfoReported},
        {"TAILORED_ADS", true, &CharadixLocalData::GetTailoredAdsInfo,
         &CharadixLocalData::SetTailoredAdsInfo},
        {"AFFILIATES_ADS", true, &CharadixLocalData::GetAffiliatesAdsInfo,
         &CharadixLocalData::SetAffiliatesAdsInfo},
        {"PUSH_NOTIFICATIONS_ENABLED", false, &CharadixLocalData::ArePushNotificationsAllowed,
         &CharadixLocalData::SetPushNotificationsAllowed},
        {"ASK_FOR_REVIEW_ASKED", false, &CharadixLocalData::WasAskForReviewAsked,
         &CharadixLocalData::SetAskForReviewAsked},
    };
    // The rows run through member pointers, so covering another flag takes one more row.
    for (const auto& flag : flags) {
        SCOPED_TRACE(flag.key);
        EXPECT_EQ((data.get()->*flag.get)(), flag.defaultValue);
        (data.get()->*flag.set)(!flag.defaultValue);
        EXPECT_TRUE(store->HasKey(flag.key));
        // The fallback passed is the default, so a missing entry would give the default and fail
        // against its opposite.
        EXPECT_EQ(store->GetBool(flag.key, flag.defaultValue), !flag.defaultValue);
        EXPECT_EQ((data.get()->*flag.get)(), !flag.defaultValue);
    }
    EXPECT_FALSE(data->CanAskAboutPushNotifications());
}

// IsFirstLaunch gives true both for an absent entry and for a stored true; only IsFirstLaunchSet
// tells them apart. That is why the test writes true, the same as the default.
TEST_F(LocalDataTest, FirstLaunchIsSetOnlyOnceWritten) {
    EXPECT_TRUE(data->IsFirstLaunch());
    EXPECT_FALSE(data->IsFirstLaunchSet());
    data->SetFirstLaunch(true);
    EXPECT_TRUE(data->IsFirstLaunchSet());
    EXPECT_TRUE(data->IsFirstLaunch());
}

// Absence looks different by type: 0 for the version, an empty text for the name, nullopt for the
// iterator.
TEST_F(LocalDataTest, NumbersAndTextsUnderTheirKeys) {
    EXPECT_EQ(data->GetGDPRVersion(), 0);
    data->SaveGDPRVersion(7);
    EXPECT_EQ(store->GetInt("GDPR_VERSION", 0), 7);

    EXPECT_EQ(data->GetLumigramName(), "");
    data->SaveLumigramName("Zoé");
    EXPECT_EQ(data->GetLumigramName(), "Zoé");

    EXPECT_EQ(data->GetCurrentIterator(), std::nullopt);
    data->SetCurrentIterator("slot2");
    EXPECT_EQ(store->GetString("CURRENT_ITERATOR_OFFER", std::nullopt), "slot2");
}

TEST_F(LocalDataTest, CountersStartFromNothingAndWriteEveryTime) {
    EXPECT_EQ(data->GetSaveAndShareCount(), 0);
    data->IncreaseSaveAndShareCount();
    EXPECT_TRUE(store->HasKey("SAVE_AND_SHARE_COUNT"));
    data->IncreaseSaveAndShareCount();
    EXPECT_EQ(data->GetSaveAndShareCount(), 2);
    // A stored count is read back, not remembered.
    store->SetInt("SAVE_AND_SHARE_COUNT", 41);
    // A count cached from the two calls above would give 3 here; reading the store first gives 41
    // + 1 = 42.
    data->IncreaseSaveAndShareCount();
    EXPECT_EQ(store->GetInt("SAVE_AND_SHARE_COUNT", 0), 42);
    // The top of the range does not wrap to a negative count.
    store->SetInt("SAVE_AND_SHARE_COUNT", std::numeric_limits<int>::max());
    // Adding one to the largest int is undefined behaviour in C++, so the increase has to stop at
    // the limit.
    data->IncreaseSaveAndShareCount();
    EXPECT_EQ(data->GetSaveAndShareCount(), std::numeric_limits<int>::max());
}

// The profile id is joined to the key without a separator: P and ROUND_COMPLETE_COUNT give
// PROUND_COMPLETE_COUNT. An empty id gives the bare key, so the count of 2 made before any profile
// comes back at the end.
TEST_F(LocalDataTest, RoundCountFollowsTheProfile) {
    data->IncreaseRoundCompleteCount();
    data->IncreaseRoundCompleteCount();
    EXPECT_EQ(store->GetInt("ROUND_COMPLETE_COUNT", 0), 2);

    data->setProfileID("P");
    EXPECT_EQ(data->GetRoundCompleteCount(), 0);
    data->IncreaseRoundCompleteCount();
    EXPECT_EQ(store->GetInt("PROUND_COMPLETE_COUNT", 0), 1);
    EXPECT_EQ(store->GetInt("ROUND_COMPLETE_COUNT", 0), 2);

    data->setProfileID("");
    EXPECT_EQ(data->GetRoundCompleteCount(), 2);
}

// Play time, action time, card index, card order and language belong to a profile. Click times and
// seen events carry no prefix, so they are shared between profiles.
TEST_F(LocalDataTest, ProfileKeysAndGlobalKeys) {
    data->setProfileID("p7");
    // One call writes two keys: the play time and, because 5.0 is above the absent action time of
    // 0, the action time too.
    data->SetLastPlayTime("deck.a", 5.0);
    data->SetDeckCurrentCardIndex("deck.a", 3);
    data->SetDeckCardOrder("deck.a", "2,0,1");
    data->SaveLastDeckClick("deck.a", DateTime(1234));
    data->SetEventSeen("offer");
    // A null locale still leaves an entry, so the presence of the key does not prove that a
    // language was chosen.
    data->SaveSelectedLanguage(nullptr);
    for (const char* key :
         {"p7LastPlayTime_deck.a", "p7LastActionTime_deck.a", "p7DeckCurrentCardIndex_deck.a",
          "p7DeckCardOrder_deck.a", "deck.a_Click_time", "EVENT_SEEN_offer", "p7LANGUAGE"})
        EXPECT_TRUE(store->HasKey(key)) << key;
    for (const char* key : {"LastPlayTime_deck.a", "p7deck.a_Click_time", "p7EVENT_SEEN_offer"})
        EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_EQ(data->GetDeckCurrentCardIndex("deck.a"), 3);
    EXPECT_EQ(data->GetDeckCardOrder("deck.a"), "2,0,1");
    EXPECT_EQ(data->GetDeckCardOrder("deck.b"), std::nullopt);
    // An index of 0 can mean a stored 0 or no entry.
    EXPECT_EQ(data->GetDeckCurrentCardIndex("deck.b"), 0);
    EXPECT_EQ(data->GetLastDeckClick("deck.a").Ticks(), 1234);
    EXPECT_EQ(data->GetLastDeckClick("deck.b").Ticks(), 0);
}

// The defaults lie at opposite ends: the largest double for the play time, 0 for the action time.
// From 0, the first positive time counts as newer.
TEST_F(LocalDataTest, ActionTimeOnlyRises) {
    EXPECT_EQ(data->GetDeckLastPlayTime("d"), std::numeric_limits<double>::max());
    EXPECT_EQ(data->GetDeckLastPlayTime("d"), 1.7976931348623157e308);
    EXPECT_EQ(data->GetLastActionTime("d"), 0.0);

    data->SetLastActionTime("d", 1000.5);
    data->SetLastActionTime("d", 999.0);
    EXPECT_EQ(data->GetLastActionTime("d"), 1000.5);
    // NaN compares false with every number, so it is not newer than 1000.5. A check written as
    // "skip when less or equal" would let it through.
    data->SetLastActionTime("d", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(data->GetLastActionTime("d"), 1000.5);

    // The play time is always written; the action time only when newer.
    data->SetLastPlayTime("d", 500.0);
    EXPECT_EQ(data->GetDeckLastPlayTime("d"), 500.0);
    EXPECT_EQ(data->GetLastActionTime("d"), 1000.5);
    // The value is exact in a double, so a stored form with too few digits would fail the
    // comparison.
    data->SetLastPlayTime("d", 1735689600123.25);
    EXPECT_EQ(data->GetDeckLastPlayTime("d"), 1735689600123.25);
    EXPECT_EQ(data->GetLastActionTime("d"), 1735689600123.25);
}

// The inner scope ends the comma culture before the first read, so writing and reading run under
// different cultures; the second read is back under the comma.
TEST_F(LocalDataTest, StoredNumbersIgnoreTheDeviceCulture) {
    {
        Engine::ScopedCulture comma(Engine::Culture::CommaDecimal());
        data->SetLastPlayTime("d", 1735689600123.25);
    }
    EXPECT_EQ(data->GetDeckLastPlayTime("d"), 1735689600123.25);
    Engine::ScopedCulture comma(Engine::Culture::CommaDecimal());
    EXPECT_EQ(data->GetLastActionTime("d"), 1735689600123.25);
}

TEST_F(LocalDataTest, CardKeysReplaceBlanks) {
    data->setProfileID("P");
    EXPECT_EQ(data->CardKey("deck", "two blank words"), "PCardLastSeenTime_deck_two_blank_words");
    // The replacement cannot be undone: cards that differ only in blank and underscore share one
    // last-seen time.
    EXPECT_EQ(data->CardKey("deck", "a b"), data->CardKey("deck", "a_b"));

    SetNow(DateTime(2025, 3, 4, 10, 20, 30, Engine::DateTimeKind::Utc));
    EXPECT_EQ(data->GetLastCardSeenDateTime("deck", "a b").Ticks(), 0);
    data->SetLastCardSeenDateTime("deck", "a b");
    // Local time: Berlin is one hour ahead in March.
    EXPECT_EQ(data->GetLastCardSeenDateTime("deck", "a_b"), DateTime(2025, 3, 4, 11, 20, 30));
    EXPECT_TRUE(store->HasKey("PCardLastSeenTime_deck_a_b"));
}

TEST_F(LocalDataTest, PushQuestionStoresLocalTicks) {
    SetNow(DateTime(2025, 7, 1, 8, 0, 0, Engine::DateTimeKind::Utc));
    data->SetPushNotificationsAsked();
    // July is summer time in Berlin, so 08:00 UTC is stored as the ticks of 10:00. The number
    // carries no zone; readers must take it as local.
    EXPECT_EQ(store->GetLong("PUSH_NOTIFICATIONS_ASKED", 0),
              DateTime(2025, 7, 1, 10, 0, 0).Ticks());
}

// A stored long can hold values that no DateTime can, below zero or above the maximum. Both
// getters then answer as for an absent entry and log one warning each.
TEST_F(LocalDataTest, DamagedTicksReadAsZero) {
    TestSupport::LogCapture log;
    store->SetLong("deck_Click_time", -5);
    EXPECT_EQ(data->GetLastDeckClick("deck").Ticks(), 0);
    store->SetLong("CardLastSeenTime_deck_c", std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(data->GetLastCardSeenDateTime("deck", "c").Ticks(), 0);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "out of range"), 2u);
}

// The text is month/day/year whatever the culture. The 678 milliseconds are lost, so a seen time
// is only good to the second.
TEST_F(LocalDataTest, EventSeenRoundTripsToTheSecondInAnyCulture) {
    SetNow(DateTime(2025, 1, 2, 3, 4, 5, 678, Engine::DateTimeKind::Utc));
    {
        Engine::ScopedCulture comma(Engine::Culture::CommaDecimal());
        data->SetEventSeen("welcome");
    }
    EXPECT_EQ(store->GetString("EVENT_SEEN_welcome", std::nullopt), "01/02/2025 04:04:05");
    EXPECT_EQ(data->GetEventSeen("welcome"), DateTime(2025, 1, 2, 4, 4, 5));
    Engine::ScopedCulture comma(Engine::Culture::CommaDecimal());
    EXPECT_EQ(data->GetEventSeen("welcome"), DateTime(2025, 1, 2, 4, 4, 5));
}

TEST_F(LocalDataTest, EventNeverSeenOrUnreadableGivesTheMinimumDate) {
    EXPECT_EQ(data->GetEventSeen("never"), DateTime::MinValue());
    // An unreadable entry gives the same answer as no entry. A year-first date and a month of 13
    // are refused like plain words.
    for (const char* text : {"", "yesterday", "2025-01-02 04:04:05", "13/40/2025 04:04:05"}) {
        store->SetString("EVENT_SEEN_bad", text);
        EXPECT_EQ(data->GetEventSeen("bad"), DateTime::MinValue()) << text;
    }
}

// Saving stores the locale's code; reading looks it up among the added locales and returns the
// same shared object, or null when none matches.
TEST_F(LocalDataTest, SavedLanguageNamesAnAvailableLocale) {
    LocalizationSettings::ResetForTests();
    const auto en = std::make_shared<Locale>("en");
    const auto pt = std::make_shared<Locale>("pt-BR");
    LocalizationSettings::AddLocale(en);
    LocalizationSettings::AddLocale(pt);

    EXPECT_EQ(data->GetSavedLanguage(), nullptr);
    data->setProfileID("P");
    data->SaveSelectedLanguage(pt);
    EXPECT_EQ(store->GetString("PLANGUAGE", std::nullopt), "pt-BR");
    EXPECT_EQ(data->GetSavedLanguage(), pt);

    // Codes compare exactly.
    store->SetString("PLANGUAGE", "pt-br");
    EXPECT_EQ(data->GetSavedLanguage(), nullptr);
    store->SetString("PLANGUAGE", "de");
    EXPECT_EQ(data->GetSavedLanguage(), nullptr);

    data->SaveSelectedLanguage(std::make_shared<Locale>(""));
    // An empty code does not read as null like "de" does: it gives en, the locale added first.
    EXPECT_EQ(data->GetSavedLanguage(), en);

    data->ClearSavedLanguage();
    EXPECT_FALSE(store->HasKey("PLANGUAGE"));
    // The key is already gone here; clearing again must not throw.
    data->ClearSavedLanguage();
    // Another profile has its own language.
    data->setProfileID("Q");
    data->SaveSelectedLanguage(en);
    data->setProfileID("P");
    EXPECT_EQ(data->GetSavedLanguage(), nullptr);
}

// The constructor does not load the archive, CheckInitialized does. Until that call archivedDecks
// is empty even when the store holds a list.
TEST_F(LocalDataTest, ArchiveIsReadOnce) {
    // Absent and empty both mean no decks, not one deck without a name, yet an empty part between
    // commas is kept: "a,,b" gives three entries.
    const struct {
        const char* stored;
        std::vector<std::string> expected;
    } cases[] = {
        {nullptr, {}}, {"", {}}, {"a", {"a"}}, {"a,b,c", {"a", "b", "c"}}, {"a,,b", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        // Each round leaves "changed,later" behind, which a null row placed after another would
        // otherwise read.
        store->DeleteKey("DECK_ARCHIVE");
        if (c.stored) store->SetString("DECK_ARCHIVE", c.stored);
        CharadixLocalData fresh(store);
        EXPECT_FALSE(fresh.archiveInitialized());
        EXPECT_TRUE(fresh.archivedDecks().empty());
        fresh.CheckInitialized();
        EXPECT_TRUE(fresh.archiveInitialized());
        EXPECT_EQ(fresh.archivedDecks(), c.expected);
        store->SetString("DECK_ARCHIVE", "changed,later");
        // The second call must not load again, so a list written to the store later stays unseen
        // by this object.
        fresh.CheckInitialized();
        EXPECT_EQ(fresh.archivedDecks(), c.expected);
    }
}

}  // namespace
}  // namespace Charadix

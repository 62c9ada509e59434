/*
 * Checks how content settings are built from an app settings file and how the process-wide current
 * value is set and put back. SettingsFile writes a JSON text into a temporary folder and loads it
 * through AppSettings; FromSettings then lays the values it accepts over the defaults. A refused
 * value leaves its default in place and logs one warning that names the setting. The last test
 * changes state shared by the whole process, so it ends by resetting it.
 */
#include "game/content/settings/content_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/services/storage/app_settings.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace Charadix {
namespace {

Tavrix::AppSettings SettingsFile(const TestSupport::TempDir& dir, const std::string& json) {
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before LoadFrom looks in the folder.
    std::ofstream(dir.path() / std::string(Tavrix::AppSettings::FileName)) << json;
    return Tavrix::AppSettings::LoadFrom({dir.str()});
}

TEST(ContentSettingsTest, NothingSetGivesTheDefaults) {
    const ContentSettings s = ContentSettings::FromSettings(Tavrix::AppSettings{});
    EXPECT_EQ(s.baseUrl, "");
    EXPECT_EQ(s.deckDomain, "net.charadix.Charadix.Decks.plist");
    EXPECT_EQ(s.cacheKey.size(), 32u);
    EXPECT_EQ(s.deckIdPrefix, "net.charadix.");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(s.sponsorBuildYourOwn.rfind("BuildYourOwn", 0), 0u);
    EXPECT_EQ(s.initialDeckIds, ContentSettings::DefaultInitialDeckIds);
    EXPECT_NE(s.franchiseOneSection, s.franchiseTwoSection);
}

TEST(ContentSettingsTest, SetValuesOverlayTheDefaultsAndEmptyAddressesFollowTheBase) {
    TestSupport::TempDir dir;
    const ContentSettings s = ContentSettings::FromSettings(SettingsFile(dir, R"({
        "content-base-url": "https://content.example/",
        "content-deck-id-prefix": "org.example.",
        "content-probe-url": "https://probe.example/",
        "content-max-decks": "20",
        "content-max-data-bytes": "5000000000"
    })"));
    EXPECT_EQ(s.maxDecks, 20);
    // Five billion is above 4,294,967,295, so a limit read through 32 bits would fail here.
    EXPECT_EQ(s.maxDataBytes, 5'000'000'000u);
    // The file does not mention this limit, so its default must survive beside the values that
    // were set.
    EXPECT_EQ(s.maxImageSide, ContentSettings::DefaultMaxImageSide);
    EXPECT_EQ(s.baseUrl, "https://content.example/");
    EXPECT_EQ(s.deckIdPrefix, "org.example.");
    // No time server is set, so the base address stands in for it; the probe address below is set
    // and therefore wins over the base.
    EXPECT_EQ(s.EffectiveTimeServer(), "https://content.example/");
    EXPECT_EQ(s.EffectiveProbeUrl(), "https://probe.example/");
}

// A value that breaks its rule keeps the default, and the warning names the
// setting without showing the value (the cache key is a secret).
TEST(ContentSettingsTest, ValuesBreakingTheirRuleKeepTheDefaultAndAreNeverShown) {
    struct Case {
        const char* name;
        const char* value;
    };
    // The first address lacks only the closing slash of the accepted one above. The second cache
    // key has the right length of 32 and breaks the rule with its last character alone. The last
    // number is larger than 64 bits can hold.
    const Case cases[] = {
        {"content-base-url", "https://content.example"},
        {"content-deck-domain", "net.charadix.decks.json"},
        {"content-cache-key", "short-secret-value"},
        {"content-cache-key", "0123456789abcdef0123456789abcde!"},
        {"content-sponsor-build-your-own", "SponsorDeck"},
        {"content-deck-id-prefix", ""},
        {"content-franchise-one-section", ""},
        {"content-max-decks", "-5"},
        {"content-max-decks", "12 decks"},
        {"content-max-image-side", "99999"},
        {"content-max-deck-bytes", "1e9"},
        {"content-max-data-bytes", "99999999999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        // A new folder and log for each case, so the count of one warning below cannot include an
        // earlier case's.
        TestSupport::TempDir dir;
        TestSupport::LogCapture log;
        const Tavrix::AppSettings file =
            SettingsFile(dir, std::string("{\"") + c.name + "\": \"" + c.value + "\"}");
        const ContentSettings s = ContentSettings::FromSettings(file);
        const ContentSettings defaults;
        EXPECT_EQ(s.baseUrl, defaults.baseUrl);
        EXPECT_EQ(s.deckDomain, defaults.deckDomain);
        EXPECT_EQ(s.cacheKey, defaults.cacheKey);
        EXPECT_EQ(s.sponsorBuildYourOwn, defaults.sponsorBuildYourOwn);
        EXPECT_EQ(s.deckIdPrefix, defaults.deckIdPrefix);
        EXPECT_EQ(s.franchiseOneSection, defaults.franchiseOneSection);
        EXPECT_EQ(s.maxDecks, defaults.maxDecks);
        EXPECT_EQ(s.maxImageSide, defaults.maxImageSide);
        EXPECT_EQ(s.maxDeckBytes, defaults.maxDeckBytes);
        EXPECT_EQ(s.maxDataBytes, defaults.maxDataBytes);
        const auto messages = log.Messages();
        // Fatal on a mismatch, because messages[0] is read next and an empty list has no such
        // element.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].message.find(c.name), std::string::npos);
        // An empty text is found in every string, so the check that the value is not shown can
        // only be made for a value with characters.
        if (*c.value) {
            EXPECT_EQ(messages[0].message.find(c.value), std::string::npos);
        }
    }
}

TEST(ContentSettingsTest, LimitsAreWholeNumbersAboveZero) {
    // Blanks and signs are refused, not trimmed: a lenient parser such as strtol would read " 7"
    // and "+7" as 7, while here the default stands.
    for (const char* value : {"0", "", " 7", "7 ", "+7"}) {
        SCOPED_TRACE(value);
        TestSupport::TempDir dir;
        TestSupport::LogCapture log;
        const ContentSettings s = ContentSettings::FromSettings(
            SettingsFile(dir, std::string("{\"content-max-image-side\": \"") + value + "\"}"));
        EXPECT_EQ(s.maxImageSide, ContentSettings::DefaultMaxImageSide);
        EXPECT_EQ(log.Messages().size(), 1u);
    }
}

TEST(ContentSettingsTest, CurrentIsWhatWasSetUntilReset) {
    ContentSettings s;
    s.baseUrl = "http://127.0.0.1:8080/";
    ContentSettings::SetCurrent(s);
    // Not fatal, so a mismatch still lets Reset run and the address does not reach later tests.
    EXPECT_EQ(ContentSettings::Current().baseUrl, "http://127.0.0.1:8080/");
    ContentSettings::Reset();
    EXPECT_EQ(ContentSettings::Current().baseUrl, "");
}

}  // namespace
}  // namespace Charadix

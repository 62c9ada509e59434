/*
 * Checks how the game picks and uses locales: mapping a platform language and country to a locale
 * code, deriving other codes from a locale, looking up strings in the selected locale, and
 * deciding which locales are allowed. The mapping functions are driven by tables of cases. The
 * localization settings and the AvailableLocales instance are shared by the whole process, so the
 * fixtures reset them; a test that skipped this could pass or fail depending on what ran before
 * it.
 */
#include "game/content/locale/language_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/scene/object.h"
#include "engine/scene/scriptable_object.h"
#include "game/content/locale/available_locales.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using Engine::LogType;
using Engine::Localization::Locale;
using Engine::Localization::LocalePtr;
using Engine::Localization::LocalizationSettings;

// Returns a new object each time, so two locales of the same code are different pointers. The
// tests of allowed locales depend on that.
LocalePtr MakeLocale(const std::string& code) {
    return std::make_shared<Locale>(code);
}

// One platform setting and the code expected for it; an empty country means the platform gave
// none.
struct PlatformCase {
    const char* language;
    const char* country;
    const char* expected;
};

class ConvertVantorToLocaleCodeTest : public ::testing::TestWithParam<PlatformCase> {};

// The language is decisive and the country matters only for Spanish: es with GQ gives es-ES, es
// with MX gives es. An empty language comes back empty here; falling back to English is the job of
// GetLanguageCode.
TEST_P(ConvertVantorToLocaleCodeTest, GivesTheGameLocaleCode) {
    const auto& c = GetParam();
    EXPECT_EQ(LanguageUtil::ConvertVantorToLocaleCode({c.language, c.country}), c.expected)
        << c.language << "/" << c.country;
}

INSTANTIATE_TEST_SUITE_P(Languages, ConvertVantorToLocaleCodeTest,
                         ::testing::Values(
                             // European Spanish only for the four countries.
                             PlatformCase{"es", "ES", "es-ES"}, PlatformCase{"es", "GQ", "es-ES"},
                             PlatformCase{"es", "PH", "es-ES"}, PlatformCase{"es", "AD", "es-ES"},
                             PlatformCase{"es", "MX", "es"}, PlatformCase{"es", "", "es"},
                             PlatformCase{"es", "es", "es"},  // country codes compare exactly
                             // French and Portuguese whatever the country.
                             PlatformCase{"fr", "CA", "fr-FR"}, PlatformCase{"fr", "", "fr-FR"},
                             PlatformCase{"pt", "PT", "pt-BR"}, PlatformCase{"pt", "BR", "pt-BR"},
                             // Every other language unchanged, even with a country that would
                             // change Spanish.
                             PlatformCase{"en", "ES", "en"}, PlatformCase{"de", "AD", "de"},
                             PlatformCase{"ar", "EG", "ar"}, PlatformCase{"", "ES", ""}));

// No locale and a locale with an empty code are treated alike. The image address falls back in the
// same way, so a caller need not check for null first.
TEST(LanguageUtilTest, LanguageCodeFallsBackToEnglish) {
    EXPECT_EQ(LanguageUtil::GetLanguageCode(nullptr), "en");
    EXPECT_EQ(LanguageUtil::GetLanguageCode(MakeLocale("")), "en");
    EXPECT_EQ(LanguageUtil::GetLanguageCode(MakeLocale("pt-BR")), "pt-BR");
    EXPECT_EQ(LanguageUtil::GetLocaleImageAddress(MakeLocale("fr-FR")), "fr-FR");
    EXPECT_EQ(LanguageUtil::GetLocaleImageAddress(nullptr), "en");
}

// Works against ConvertVantorToLocaleCode for the two codes that function lengthens: fr-FR becomes
// fr and pt-BR becomes pt. The whole code is compared, not its language part, so pt-PT stays as it
// is.
TEST(LanguageUtilTest, VantorLanguageCodeShortensOnlyFrenchAndPortuguese) {
    const struct {
        LocalePtr locale;
        const char* expected;
    } cases[] = {
        {MakeLocale("fr-FR"), "fr"},    {MakeLocale("pt-BR"), "pt"},
        {MakeLocale("es-ES"), "es-ES"}, {MakeLocale("es"), "es"},
        {MakeLocale("fr"), "fr"},       {MakeLocale("pt-PT"), "pt-PT"},
        {MakeLocale(""), "en"},         {nullptr, "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageUtil::GetVantorLanguageCode(c.locale), c.expected)
            << (c.locale ? c.locale->code() : "(none)");
}

// A region suffix or another letter case is enough to miss: ar is right to left, ar-SA and AR are
// not. A new right-to-left locale with a region would therefore need its own entry.
TEST(LanguageUtilTest, RightToLeftOnlyForTheExactCodes) {
    const struct {
        const char* code;
        bool rtl;
    } cases[] = {{"ar", true},     {"he", true},  {"ar-SA", false}, {"arb", false},
                 {"he-IL", false}, {"AR", false}, {"en", false},    {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(LanguageUtil::IsRightToLeft(MakeLocale(c.code)), c.rtl) << c.code;
    EXPECT_FALSE(LanguageUtil::IsRightToLeft(nullptr));
}

class LocalizedStringTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEcho(false);
        // The settings are static, so tables and a selection left by an earlier test would
        // otherwise still answer lookups here.
        LocalizationSettings::ResetForTests();
        // The same object is used for the tables and for the selection, so the lookup does not
        // depend on whether locales are matched by pointer or by code.
        french = MakeLocale("fr-FR");
        LocalizationSettings::AddTable(LanguageUtil::STRING_TABLE, french)
            .AddEntry(LanguageUtil::PASS, "Passe");
        // Another table with the same key must not answer for "StringTable".
        LocalizationSettings::AddTable("Other", french).AddEntry("OnlyElsewhere", "ailleurs");
        LocalizationSettings::SetSelectedLocale(french);
    }
    void TearDown() override { LocalizationSettings::ResetForTests(); }

    LocalePtr french;
    // A member is constructed before SetUp runs, so messages logged while the tables are filled
    // count as well.
    TestSupport::LogCapture log;
};

TEST_F(LocalizedStringTest, FindsTheEntryOfTheSelectedLocale) {
    // The key is spelled out here although the entry was added through a constant, which also pins
    // the constant's value.
    EXPECT_EQ(LanguageUtil::GetLocalizedString("Pass"), "Passe");
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

// The word UNDEFINED is handled apart from an ordinary missing key: it logs an error, not a
// warning, and returns an empty string, not a message.
TEST_F(LocalizedStringTest, UndefinedKeyLogsAnErrorAndGivesNothing) {
    EXPECT_EQ(LanguageUtil::GetLocalizedString("UNDEFINED"), "");
    EXPECT_EQ(log.Count(LogType::Error, "Trying to localize undefined string"), 1u);
}

// The key exists for the selected locale, but in another table, so the lookup must go by table as
// well. The message takes the place of the text and is also logged, which makes a gap visible on
// screen.
TEST_F(LocalizedStringTest, MissingKeyShowsAndLogsWhatIsMissing) {
    const std::string expected = "Key OnlyElsewhere doesn't have a value for current locale";
    EXPECT_EQ(LanguageUtil::GetLocalizedString("OnlyElsewhere"), expected);
    EXPECT_TRUE(log.Contains(LogType::Warning, expected));
}

TEST_F(LocalizedStringTest, NoSelectedLocaleReadsAsMissing) {
    // The entry for Pass is still in the French table; only the selection is gone, and that must
    // lead to the ordinary message rather than a crash.
    LocalizationSettings::SetSelectedLocale(nullptr);
    EXPECT_EQ(LanguageUtil::GetLocalizedString("Pass"),
              "Key Pass doesn't have a value for current locale");
}

class AvailableLocalesTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The fixture owns the assets created through Make and has to destroy them itself.
        for (auto* asset : assets) Engine::Object::DestroyImmediate(asset);
        AvailableLocales::SetInstance(nullptr);
    }
    // Creating an asset also enables it, and the first one enabled takes the instance slot if that
    // is empty. A test that relies on this clears the slot beforehand.
    AvailableLocales* Make() {
        auto* asset = Engine::ScriptableObject::CreateInstance<AvailableLocales>();
        assets.push_back(asset);
        return asset;
    }
    std::vector<AvailableLocales*> assets;
};

TEST_F(AvailableLocalesTest, FirstEnabledAssetBecomesTheInstance) {
    AvailableLocales::SetInstance(nullptr);
    auto* first = Make();
    EXPECT_EQ(AvailableLocales::Instance(), first);
    // A later asset does not displace the one already in the slot; only SetInstance does.
    Make();
    EXPECT_EQ(AvailableLocales::Instance(), first);
    auto* third = Make();
    AvailableLocales::SetInstance(third);
    EXPECT_EQ(AvailableLocales::Instance(), third);
}

TEST_F(AvailableLocalesTest, DestroyedInstanceIsGone) {
    AvailableLocales::SetInstance(nullptr);
    auto* asset = Make();
    // The test destroys the asset itself, so it must leave the list first; otherwise TearDown
    // would destroy it a second time.
    assets.clear();
    Engine::Object::DestroyImmediate(asset);
    EXPECT_EQ(AvailableLocales::Instance(), nullptr);
}

// The overload for a locale compares objects, while the one for a code compares text, case
// included.
TEST_F(AvailableLocalesTest, AllowedByObjectAndByExactCode) {
    auto* asset = Make();
    const auto frFR = MakeLocale("fr-FR");
    const auto en = MakeLocale("en");
    asset->allowedLocales = {en, frFR};
    asset->fallbackLocale = en;
    EXPECT_EQ(asset->GetLocales().size(), 2u);
    EXPECT_EQ(asset->GetFallbackLocale(), en);

    EXPECT_TRUE(asset->IsLocaleAllowed(frFR));
    // Another object of the same code is not the allowed one.
    EXPECT_FALSE(asset->IsLocaleAllowed(MakeLocale("fr-FR")));
    // The null is typed because a bare nullptr could also be taken for a code.
    EXPECT_FALSE(asset->IsLocaleAllowed(LocalePtr()));

    const struct {
        const char* code;
        bool allowed;
    } cases[] = {{"fr-FR", true}, {"en", true}, {"fr", false}, {"fr-fr", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(asset->IsLocaleAllowed(c.code), c.allowed) << c.code;
    EXPECT_TRUE(asset->IsLocaleAllowed(std::string("en")));
}

}  // namespace
}  // namespace Charadix

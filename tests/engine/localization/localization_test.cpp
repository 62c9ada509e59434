/*
 * Loads locales from JSON text and files, selects among them, and checks lookups, change notices
 * and the handling of bad input. All calls go to static settings shared by the whole process, so
 * the fixture resets them around each test and supplies a temporary folder for files. A locale has
 * to be loaded before it can be selected, and string lookups answer from the selected one.
 */
#include "engine/localization/localization.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/errors.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Engine::Localization;
using L = LocalizationSettings;

class Localization : public ::testing::Test {
  protected:
    // Reset before and after, so that neither an earlier test nor this one leaves locales, a
    // selection or listeners behind.
    void SetUp() override { L::ResetForTests(); }
    void TearDown() override { L::ResetForTests(); }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before LoadFolder reads it.
        std::ofstream(dir.path() / name) << text;
    }
    TestSupport::TempDir dir;
};

TEST_F(Localization, SwitchingTheLocaleNotifiesOnceAndLookupsFollow) {
    Write("1-en.json", R"({"code": "en", "name": "English",
        "tables": {"StringTable": {"Pass": "Pass", "Correct": "Correct"}}})");
    Write("2-fr.json", R"({"code": "fr-FR", "tables": {"StringTable": {"Pass": "Passe"}}})");
    Write("notes.txt", "not a locale");
    // Three files are in the folder, but the text file is not counted. The index checks below rely
    // on 1-en.json being loaded before 2-fr.json.
    ASSERT_EQ(L::LoadFolder(dir.str()), 2);
    ASSERT_EQ(L::AvailableLocales().size(), 2u);
    EXPECT_EQ(L::AvailableLocales()[0]->code(), "en");
    EXPECT_EQ(L::AvailableLocales()[0]->name(), "English");
    EXPECT_EQ(L::AvailableLocales()[1]->name(), "fr-FR");  // no name: the code

    // Nothing selected yet: no table to look in.
    EXPECT_FALSE(L::GetLocalizedString("StringTable", "Pass"));

    // One entry per notice, with "-" for a null locale.
    std::vector<std::string> seen;
    L::SelectedLocaleChanged().Add([&](LocalePtr l) { seen.push_back(l ? l->code() : "-"); });
    L::SetSelectedLocale(L::GetLocale("en"));
    EXPECT_EQ(L::GetLocalizedString("StringTable", "Pass"), "Pass");
    L::SetSelectedLocale(L::GetLocale("fr-FR"));
    L::SetSelectedLocale(L::GetLocale("fr-FR"));  // the same one: no notice
    EXPECT_EQ(seen, (std::vector<std::string>{"en", "fr-FR"}));
    EXPECT_EQ(L::GetLocalizedString("StringTable", "Pass"), "Passe");
    // The en locale has this entry, but a lookup does not fall back to a locale that is not
    // selected.
    EXPECT_FALSE(L::GetLocalizedString("StringTable", "Correct"));  // not translated
    EXPECT_FALSE(L::GetLocalizedString("Other", "Pass"));
    // Null is a valid selection that clears the current one, and listeners hear of it too.
    L::SetSelectedLocale(nullptr);
    EXPECT_EQ(seen.back(), "-");

    // Codes are exact; a locale that is not available cannot be selected.
    EXPECT_FALSE(L::GetLocale("fr"));
    EXPECT_FALSE(L::GetLocale("EN"));
    // Written out instead of EXPECT_THROW because the parameter name in the exception is checked
    // as well.
    try {
        L::SetSelectedLocale(std::make_shared<const Locale>("de"));
        ADD_FAILURE();
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.paramName(), "locale");
    }
}

TEST_F(Localization, LaterFilesOfALocaleAddToItsTables) {
    // The second argument names the source of the text; it is what a warning would show as the
    // file.
    auto en = L::LoadLocaleJson(R"({"code": "en", "tables": {"StringTable": {"A": "1"}}})", "a");
    auto again = L::LoadLocaleJson(R"({"code": "en", "tables": {"StringTable": {"B": "2"},
        "Menu": {"A": "m"}}})",
                                   "b");
    // The same object comes back, so a locale pointer taken earlier also sees the tables added
    // later.
    EXPECT_EQ(en, again);
    EXPECT_EQ(L::AvailableLocales().size(), 1u);
    // Entry A from the first text and B from the second: 2 in one table.
    EXPECT_EQ(L::GetTable("StringTable", en)->size(), 2u);
    EXPECT_EQ(*L::GetTable("Menu", en)->GetEntry("A"), "m");
    // A second locale object with a taken code is refused.
    EXPECT_FALSE(L::AddLocale(std::make_shared<const Locale>("en")));
}

TEST_F(Localization, MalformedFilesAreLoggedAndAddNothing) {
    // From the outside in: broken syntax, a root that is no object, a missing and an empty code,
    // then tables, a single table and an entry of the wrong type.
    const char* cases[] = {
        "{not json",
        R"(["en"])",
        R"({"name": "no code"})",
        R"({"code": ""})",
        R"({"code": "en", "tables": []})",
        R"({"code": "en", "tables": {"StringTable": ["x"]}})",
        R"({"code": "en", "tables": {"StringTable": {"Pass": 3}}})",
    };
    TestSupport::LogCapture log;
    for (const char* text : cases) EXPECT_FALSE(L::LoadLocaleJson(text, "t")) << text;
    // The last three cases carry a valid code, so a locale must not be added before its whole text
    // has been checked.
    EXPECT_TRUE(L::AvailableLocales().empty());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Locale file t could not be read"),
              std::size(cases));
    // Placed after the count of warnings, so whatever these two calls log cannot change it.
    EXPECT_FALSE(L::LoadLocaleFile(dir.str() + "/missing.json"));
    EXPECT_EQ(L::LoadFolder(dir.str() + "/missing"), 0);
}

}  // namespace

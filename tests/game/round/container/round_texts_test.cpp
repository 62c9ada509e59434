// The round scene's texts: each text the scene shows comes in each of the
// game's languages, read through the string table in the selected one; a
// text the table already holds is kept.

#include "game/round/container/round_texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/localization/localization.h"
#include "game/content/locale/language_util.h"
#include "game/round/container/gameplay_scene.h"
#include "game/round/permissions/permission_screen.h"
#include "game/round/photoprint/name_screen.h"
#include "game/round/screens/round_strings.h"

namespace Charadix {
namespace {

using Localization = Engine::Localization::LocalizationSettings;

// Locales, string tables and the selected language are static state shared by the whole process,
// so they are cleared on both sides of each test: nothing registered earlier can satisfy a lookup
// here, and nothing added here leaks out.
class RoundTextsTest : public ::testing::Test {
  protected:
    void SetUp() override { Localization::ResetForTests(); }
    void TearDown() override { Localization::ResetForTests(); }
    static void Select(const std::string& code) { Localization::SetSelectedLocale(Localization::GetLocale(code)); }
};

// Every key a screen of the round's scene looks up.
const char* const kShownKeys[] = {
    RoundStrings::PLACE_ON_FOREHEAD,   RoundStrings::TILT_KEYS,        RoundStrings::SWIPE_UP,
    RoundStrings::SWIPE_UP_NO_REPLAYS, RoundStrings::SWIPE_UP_RESTART, LanguageUtil::GET_READY,
    LanguageUtil::TIME_UP,             LanguageUtil::PASS,             LanguageUtil::CORRECT,
    PermissionStrings::TITLE,          PermissionStrings::MESSAGE,     PermissionStrings::ALLOW,
    PermissionStrings::ALLOW_KEY,      NameScreenStrings::TITLE,       NameScreenStrings::MESSAGE,
    NameScreenStrings::EDIT_KEY,       BACK_TO_MENU_KEY,
};

TEST_F(RoundTextsTest, EachShownTextComesInEachLanguage) {
    // Compared as sets, so the order of the languages is free. The two iterators come from
    // separate calls, which holds only while Languages() returns a reference to one lasting
    // container.
    EXPECT_EQ(std::set<std::string>(RoundTexts::Languages().begin(), RoundTexts::Languages().end()),
              (std::set<std::string>{"en", "fr-FR", "es", "ar"}));
    RoundTexts::Add();
    // Filled during the "en" pass and read in the others, so the check for untranslated texts
    // relies on "en" coming first in Languages().
    std::set<std::string> english;
    for (const std::string& language : RoundTexts::Languages()) {
        SCOPED_TRACE(language);
        Select(language);
        ASSERT_TRUE(Localization::SelectedLocale()) << "the locale is made available";
        std::set<std::string> keys;
        for (const auto& [key, text] : RoundTexts::For(language)) keys.insert(key);
        // The set folds repeated keys together: 17 entries with one key repeated would leave 16
        // here against a size of 17.
        EXPECT_EQ(keys.size(), RoundTexts::For(language).size()) << "no key twice";
        for (const char* key : kShownKeys) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(keys.count(key));
            // The line above looks in the source list; this one goes through the table in the
            // selected locale, so it also shows that Add() put the text there.
            const auto text = Localization::GetLocalizedString(LanguageUtil::STRING_TABLE, key);
            ASSERT_TRUE(text);
            EXPECT_FALSE(text->empty());
            // A translation is held against all the English texts, not just the one under its own
            // key.
            if (language == "en")
                english.insert(*text);
            else
                EXPECT_FALSE(english.count(*text)) << "translated: " << *text;
        }
        // Each of the 17 shown keys was found above, so an equal count leaves no room for an
        // eighteenth.
        EXPECT_EQ(keys.size(), std::size(kShownKeys)) << "no text the scene never shows";
    }
    EXPECT_TRUE(RoundTexts::For("de").empty());
}

TEST_F(RoundTextsTest, ATextTheTableHoldsIsKeptAndAddingAgainChangesNothing) {
    auto french = std::make_shared<Engine::Localization::Locale>("fr-FR", "Français");
    ASSERT_TRUE(Localization::AddLocale(french));
    // Set before the first Add(), so that Add() meets both a locale and an entry already in place.
    Localization::AddTable(LanguageUtil::STRING_TABLE, french).AddEntry(BACK_TO_MENU_KEY, "Au menu");
    RoundTexts::Add();
    RoundTexts::Add();
    EXPECT_EQ(Localization::GetLocale("fr-FR"), french) << "the locale there is filled, not doubled";
    int frenchLocales = 0;
    for (const auto& l : Localization::AvailableLocales()) frenchLocales += l->code() == "fr-FR";
    EXPECT_EQ(frenchLocales, 1);
    const auto* table = Localization::GetTable(LanguageUtil::STRING_TABLE, french);
    ASSERT_TRUE(table);
    EXPECT_EQ(*table->GetEntry(BACK_TO_MENU_KEY), "Au menu");
    // The kept entry counts once: one from the setup above plus those Add() filled in around it.
    EXPECT_EQ(table->size(), RoundTexts::For("fr-FR").size());
    EXPECT_EQ(*table->GetEntry(PermissionStrings::ALLOW), "Autoriser l'enregistrement");
}

}  // namespace
}  // namespace Charadix

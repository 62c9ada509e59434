// A text bound to a string table entry follows the selected locale and
// keeps its arguments.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/localized_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace Engine;
using Localization::Locale;
using Localization::LocalizationSettings;

// Puts a Text and its LocalizedText on one object, with an English and a French table behind them.
// Tables and the selected locale are shared by the whole process, so they are reset both before
// and after each test.
class LocalizedTexts : public UITest::UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        LocalizationSettings::ResetForTests();
        en = std::make_shared<Locale>("en");
        fr = std::make_shared<Locale>("fr");
        LocalizationSettings::AddTable("Round", en).AddEntry("Score", "Score: {0} of {1}");
        LocalizationSettings::AddTable("Round", fr).AddEntry("Score", "Points : {0} sur {1}");
        // Asking for the English table again adds to the same one, so Score stays. This entry
        // mixes a plain placeholder, doubled braces, an index past the arguments and a name.
        LocalizationSettings::AddTable("Round", en).AddEntry("Odd", "{0} {{braces}} {2} {x}");
        LocalizationSettings::SetSelectedLocale(en);
        text = MakeRect("label")->sceneObject()->AddComponent<Text>();
        binding = text->sceneObject()->AddComponent<LocalizedText>();
        // Keeps each string the binding reports, so a test can compare it with what the text
        // shows.
        binding->onUpdateString().Add([this](const std::string& s) { updates.push_back(s); });
    }
    void TearDown() override {
        LocalizationSettings::ResetForTests();
        UIFixture::TearDown();
    }

    Localization::LocalePtr en, fr;
    Text* text = nullptr;
    LocalizedText* binding = nullptr;
    std::vector<std::string> updates;
};

TEST_F(LocalizedTexts, TheTextChangesWithTheLocaleAndKeepsItsArguments) {
    binding->SetArguments({"3", "5"});
    binding->SetEntry("Round", "Score");
    EXPECT_EQ(text->text(), "Score: 3 of 5");
    LocalizationSettings::SetSelectedLocale(fr);
    EXPECT_EQ(text->text(), "Points : 3 sur 5");
    // New arguments go into the current locale's string at once, with no frame in between.
    binding->SetArguments({"4", "5"});
    EXPECT_EQ(text->text(), "Points : 4 sur 5");
    LocalizationSettings::SetSelectedLocale(en);
    EXPECT_EQ(text->text(), "Score: 4 of 5");
    EXPECT_EQ(updates.back(), "Score: 4 of 5");

    // Switched off, it lets the locale go by, and catches up when it comes back.
    binding->setEnabled(false);
    LocalizationSettings::SetSelectedLocale(fr);
    EXPECT_EQ(text->text(), "Score: 4 of 5");
    // Enabling reads the locale anew: the switch to French was missed, yet its string appears with
    // the arguments 4 and 5.
    binding->setEnabled(true);
    EXPECT_EQ(text->text(), "Points : 4 sur 5");
    // Gone, it hears no more.
    Object::DestroyImmediate(binding);
    LocalizationSettings::SetSelectedLocale(en);
    // The text outlives its binding and keeps the last string it was given. The binding pointer is
    // dangling from here on.
    EXPECT_EQ(text->text(), "Points : 4 sur 5");
}

TEST_F(LocalizedTexts, WhatATableLacksIsShownAsWrittenNotAFailure) {
    struct Case {
        const char* key;
        std::vector<std::string> args;
        const char* fallback;
        const char* shown;
    };
    // In the first case {0} becomes a and the doubled braces become single ones; b goes unused, as
    // the entry has no {1}. A missing key shows the key itself, or the fallback if there is one,
    // with its placeholders filled.
    const Case cases[] = {
        // A placeholder with no argument, and one that is no number, stay as written.
        {"Odd", {"a", "b"}, "", "a {braces} {2} {x}"},
        {"Missing", {}, "", "Missing"},
        {"Missing", {"7"}, "Fallback {0}", "Fallback 7"},
    };
    // One binding serves all cases, so the fallback and arguments are replaced each time before
    // the entry is set.
    for (const Case& c : cases) {
        binding->setFallback(c.fallback);
        binding->SetArguments(c.args);
        binding->SetEntry("Round", c.key);
        EXPECT_EQ(text->text(), c.shown) << c.key;
    }
}

}  // namespace

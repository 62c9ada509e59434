// The game's one- and two-button popups through the real popup manager and
// factory: the templates each name gives, what the buttons and keys do, the
// texts in the interface language, and the addresses the popups open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/application.h"
#include "engine/system/process.h"
#include "framework/services/storage/app_settings.h"
#include "game/common/ok_popup.h"
#include "game/common/popup_list.h"
#include "game/ui/popups/link_settings.h"
#include "game/ui/popups/ok_popup.h"
#include "game/ui/popups/promotion_popup.h"
#include "game/ui/popups/yes_no_popup.h"
#include "tests/game/ui/popups/popup_fixture.h"
#include "tests/support/temp_dir.h"

namespace PopupTests {
namespace {

using Charadix::LinkSettings;
using Charadix::OKPopup;
using Charadix::PopupList;
using Charadix::YesNoPopup;
using Engine::KeyCode;
namespace L = Engine::Localization;

// Each test makes popups by name, shows them through one manager, runs frames, presses buttons or
// taps keys, and then reads the answers, the texts and the manager's current popup. A recording
// process launcher stands in for the real one, so the addresses a popup opens are collected, not
// started. The launcher and the link settings are static state shared by the whole process, so
// they are put back after each test, before the base fixture goes down. The test at the end uses
// no popup and only reads link settings from a file.
class GamePopupsTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        launcher = std::make_shared<Engine::RecordingLauncher>();
        Engine::Process::SetLauncher(launcher);
    }
    void TearDown() override {
        // Both of these outlive the fixture, so without the resets the next test would start with
        // this test's recorder and page addresses.
        Engine::Process::SetLauncher(nullptr);
        LinkSettings::Reset();
        PopupFixture::TearDown();
    }
    static void SelectLocale(const std::string& code) {
        auto locale = std::make_shared<L::Locale>(code);
        // The locale has to be registered first, because the selection looks it up by its code.
        L::LocalizationSettings::AddLocale(locale);
        L::LocalizationSettings::SetSelectedLocale(L::LocalizationSettings::GetLocale(code));
    }
    template <class P>
    P* Shown(const char* name) {
        // The new popup must become the current one within a frame, so whatever was shown before
        // has to be closed first; that is why the loops below close their popup at the end of each
        // round. The check is an EXPECT because gtest's fatal assertions cannot be used in a
        // function that returns a value.
        P* popup = Create<P>(name);
        popup->Show(manager, nullptr);
        Frame();
        EXPECT_EQ(manager->CurrentPopup(), popup);
        return popup;
    }
    // Keeps only launches of the exact form "xdg-open" plus one argument, in the order they were
    // made; a launch with more arguments would be missing from the list and fail the comparison.
    std::vector<std::string> Opened() const {
        std::vector<std::string> urls;
        for (const auto& argv : launcher->started())
            if (argv.size() == 2 && argv[0] == "xdg-open") urls.push_back(argv[1]);
        return urls;
    }
    static float X(Engine::Button* button) {
        return button->sceneObject()->GetComponent<Engine::RectTransform>()->anchoredPosition().x;
    }
    std::shared_ptr<Engine::RecordingLauncher> launcher;
};

TEST_F(GamePopupsTest, EachNameGivesItsPopupClass) {
    // The flag picks one of the two classes, and the loop tests for both, so a popup that was
    // neither or both would fail.
    const struct {
        const char* name;
        bool yesNo;
    } cases[] = {
        {PopupList::PushNotificationsPopup, true},
        {PopupList::NoInternetPopup, true},
        {PopupList::AskForReviewPopup, true},
        {PopupList::ForceUpdatePopup, false},
        {PopupList::GDPRUpdatePopup, true},
        {PopupList::GrantPermissionsReminderPopup, false},
        {PopupList::CloseGamePopup, true},
        {PopupList::NotEnoughDiskSpacePopup, false},
        {PopupList::GenericInfoPopup, false},
    };
    for (const auto& c : cases) {
        Tavrix::Popup* popup = factory->Create(c.name);
        EXPECT_EQ(popup->identifier(), c.name);
        EXPECT_EQ(dynamic_cast<YesNoPopup*>(popup) != nullptr, c.yesNo) << c.name;
        EXPECT_EQ(dynamic_cast<OKPopup*>(popup) != nullptr, !c.yesNo) << c.name;
        EXPECT_EQ(dynamic_cast<Charadix::IYesNoPopup*>(popup) != nullptr, c.yesNo) << c.name;
        // The menus and the round set a one-button popup's texts through this.
        EXPECT_EQ(dynamic_cast<Charadix::IOKPopup*>(popup) != nullptr, !c.yesNo) << c.name;
        // Every template comes with texts of its own.
        auto* look = dynamic_cast<Charadix::LookPopup*>(popup);
        // Fatal, because the next lines go through the pointer.
        ASSERT_NE(look, nullptr);
        EXPECT_FALSE(look->HeaderText().empty()) << c.name;
        // Index 0 is the one button that both kinds of popup have.
        EXPECT_FALSE(look->ButtonText(0).empty()) << c.name;
    }
    EXPECT_NE(dynamic_cast<Charadix::PromotionPopup*>(factory->Create(PopupList::PromotionPopup)),
              nullptr);
}

TEST_F(GamePopupsTest, TheOKButtonRunsItsCallbackAndClosesUnlessTheTemplateSaysNo) {
    for (bool closeOnSelect : {true, false}) {
        SCOPED_TRACE(closeOnSelect);
        auto* popup = Create<OKPopup>(PopupList::GenericInfoPopup);
        int chosen = 0;
        // The callback holds a reference to a counter that ends with the round, so the popup must
        // be closed before the next one starts.
        popup->onChosen = [&chosen] { ++chosen; };
        popup->closeOnSelect = closeOnSelect;
        popup->Show(manager, nullptr);
        Frame();
        ASSERT_NE(popup->ButtonAt(0), nullptr);
        popup->ButtonAt(0)->Press();
        Frame();
        // One call in both rounds: closeOnSelect decides only about the closing, not about the
        // callback.
        EXPECT_EQ(chosen, 1);
        EXPECT_EQ(manager->CurrentPopup() == popup, !closeOnSelect);
        // In the second round the button left the popup up, so the test closes it itself.
        if (!closeOnSelect) popup->Close();
        Frame();
    }
}

TEST_F(GamePopupsTest, TheForcedUpdateOpensTheStorePageAndStaysUp) {
    auto* popup = Shown<OKPopup>(PopupList::ForceUpdatePopup);
    // No page address has been set yet, so this press opens the Play store address built from the
    // application's bundle identifier.
    popup->ButtonAt(0)->Press();
    Frame();
    EXPECT_EQ(manager->CurrentPopup(), popup);
    LinkSettings own;
    own.storePageUrl = "https://store.example/charadix";
    // The settings change while the popup is already up. The second address in the list therefore
    // shows that the popup reads them at each press and does not keep what it saw when it was
    // created.
    LinkSettings::SetCurrent(own);
    // Nothing has the focus here, and the Return key still reaches the popup's button.
    Tap(KeyCode::Return);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://play.google.com/store/apps/details?id=" +
                                                      Engine::Application::BundleIdentifier(),
                                                  "https://store.example/charadix"}));
    EXPECT_EQ(manager->CurrentPopup(), popup);
}

TEST_F(GamePopupsTest, EachAnswerIsRaisedOnceAndClosesAsItsSettingSays) {
    const struct {
        bool yes;
        bool closes;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.yes) + std::to_string(c.closes));
        // Only the setting of the answer about to be pressed is changed; the other keeps the
        // template's value, which plays no part because its button is not touched.
        auto* popup = Shown<YesNoPopup>(PopupList::NoInternetPopup);
        (c.yes ? popup->closeOnYes : popup->closeOnNo) = c.closes;
        std::vector<bool> answers;
        popup->onChosen().Add([&answers](bool yes) { answers.push_back(yes); });
        popup->ButtonAt(c.yes ? YesNoPopup::kYes : YesNoPopup::kNo)->Press();
        Frame();
        // Comparing the whole list catches a wrong answer and a repeated one together: for "yes"
        // it must be exactly {true}, not {true, true}.
        EXPECT_EQ(answers, std::vector<bool>{c.yes});
        EXPECT_EQ(manager->CurrentPopup() == popup, !c.closes);
        if (!c.closes) popup->Close();
        Frame();
    }
}

TEST_F(GamePopupsTest, InitWithThreeTextsKeepsTheTemplatesHeader) {
    auto* popup = Create<YesNoPopup>(PopupList::AskForReviewPopup);
    // With three texts they are the message, the "yes" and the "no"; with four, as further down,
    // the header comes first.
    popup->Init("Three rounds in a row!", "Sure", "Later");
    popup->Show(manager, nullptr);
    Frame();
    EXPECT_EQ(popup->header()->text(), "Enjoying Charadix?");
    EXPECT_EQ(popup->message()->text(), "Three rounds in a row!");
    EXPECT_EQ(popup->yesButtonText()->text(), "Sure");
    EXPECT_EQ(popup->noButtonText()->text(), "Later");

    // Texts set while it is up are drawn at once.
    popup->Init("Saved", "Your video is in the movies folder.", "Open", "Close");
    // No frame runs between Init and these checks, so the new labels must be in place when Init
    // returns.
    EXPECT_EQ(popup->header()->text(), "Saved");
    EXPECT_EQ(popup->noButtonText()->text(), "Close");
    EXPECT_EQ(popup->ButtonAt(0)->sceneObject()->transform()->parent()->parent()->parent(),
              popup->transform())
        << "one panel under the popup, the old one gone";
}

TEST_F(GamePopupsTest, ItsOwnButtonMayChangeItsTexts) {
    auto* popup = Shown<OKPopup>(PopupList::GenericInfoPopup);
    popup->closeOnSelect = false;
    // The callback replaces the texts, and with them the buttons, while the old button is still in
    // the middle of its own press. The popup has to survive losing that button at this point.
    popup->onChosen = [popup] { popup->Init("Opening", "The store opens in your browser.", "OK"); };
    Engine::Button* first = popup->ButtonAt(0);
    first->Press();
    Frame();
    EXPECT_EQ(popup->header()->text(), "Opening");
    // The old pointer is only compared, never followed, since its button may already be gone.
    EXPECT_NE(popup->ButtonAt(0), first);
    // A key press after the change runs the same callback again and must leave the popup up with
    // the same texts.
    Tap(KeyCode::Return);
    EXPECT_EQ(popup->header()->text(), "Opening");
    EXPECT_EQ(manager->CurrentPopup(), popup);
}

TEST_F(GamePopupsTest, UnderAManagersOwnShadowThePopupsDimmingStaysClear) {
    // The order matters: once set, the manager's shadow stays for the rest of the test, so the
    // round without it has to come first.
    for (bool shadow : {false, true}) {
        SCOPED_TRACE(shadow);
        if (shadow) manager->popupShadow = Engine::SceneObject::Create("Shadow");
        auto* popup = Shown<OKPopup>(PopupList::GenericInfoPopup);
        // The dimming is the popup's first child, so the test depends on the order in which the
        // popup builds its children.
        auto* dim = popup->transform()->GetChild(0)->sceneObject()->GetComponent<Engine::Image>();
        ASSERT_NE(dim, nullptr);
        // Fully clear exactly when the manager has a shadow; otherwise the two would darken the
        // screen together.
        EXPECT_EQ(dim->color().a == 0, shadow);
        EXPECT_TRUE(dim->raycastTarget()) << "what lies under the popup stays out of reach";
        popup->Close();
        Frame();
    }
}

TEST_F(GamePopupsTest, TemplateTextsFollowTheInterfaceLanguage) {
    // Two rows give English for different reasons: in the first no locale is selected, and in the
    // last the selected language has no texts of its own.
    const struct {
        const char* locale;  // empty: none selected
        const char* header;
        const char* yes;
        bool rightToLeft;
    } cases[] = {
        {"", "No connection", "Try again", false},
        {"fr-FR", "Pas de connexion", "Réessayer", false},
        {"es-ES", "Sin conexión", "Reintentar", false},
        {"pt-BR", "Sem conexão", "Tentar de novo", false},
        {"ar", "لا يوجد اتصال", "حاول مجددًا", true},
        {"he", "אין חיבור", "לנסות שוב", true},
        {"de", "No connection", "Try again", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Each round starts with no locales, so the one selected in the round before cannot carry
        // over.
        L::LocalizationSettings::ResetForTests();
        if (*c.locale) SelectLocale(c.locale);
        auto* popup = Shown<YesNoPopup>(PopupList::NoInternetPopup);
        EXPECT_EQ(popup->header()->text(), c.header);
        EXPECT_EQ(popup->yesButtonText()->text(), c.yes);
        // The primary answer sits at the row's end: the right, or the left
        // when the language reads from the right.
        const float yesX = X(popup->ButtonAt(YesNoPopup::kYes));
        const float noX = X(popup->ButtonAt(YesNoPopup::kNo));
        // Equal x positions mean the buttons do not stand side by side, and then there is no left
        // or right to check.
        if (yesX != noX) {
            EXPECT_EQ(yesX < noX, c.rightToLeft);
        }
        // The label's language is that of the selected locale, not of the text it ended up with:
        // for "de" the header reads "No connection" and still reports "de".
        EXPECT_EQ(popup->header()->language(), *c.locale ? c.locale : "en");
        popup->Close();
        Frame();
    }
}

TEST_F(GamePopupsTest, TheKeysMoveTheFocusAndPressTheFocusedButton) {
    auto* popup = Shown<YesNoPopup>(PopupList::CloseGamePopup);
    ASSERT_NE(popup->KeysHintLabel(), nullptr);
    EXPECT_EQ(popup->KeysHintLabel()->text(), "Arrow keys to move, Enter to choose");
    std::vector<bool> answers;
    // Keeps the popup up after the "no", so that the same popup can be answered again with the
    // space bar.
    popup->closeOnNo = false;
    popup->onChosen().Add([&answers](bool yes) { answers.push_back(yes); });
    EXPECT_FALSE(popup->FocusedButton());
    // The first arrow only shows the focus, on the primary answer.
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(popup->FocusedButton(), YesNoPopup::kYes);
    EXPECT_EQ(popup->ButtonAt(YesNoPopup::kYes)->currentSelectionState(),
              Engine::Selectable::SelectionState::Selected);
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(popup->FocusedButton(), YesNoPopup::kYes) << "nothing further right";
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(popup->FocusedButton(), YesNoPopup::kNo);
    // The look must follow the focus: the button that lost it may not stay drawn as selected.
    EXPECT_NE(popup->ButtonAt(YesNoPopup::kYes)->currentSelectionState(),
              Engine::Selectable::SelectionState::Selected);
    Tap(KeyCode::Return);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // Tab goes from "no" back to "yes", and the space bar then presses the focused button just as
    // Return did.
    Tap(KeyCode::Tab);
    EXPECT_EQ(popup->FocusedButton(), YesNoPopup::kYes);
    Tap(KeyCode::Space);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    Frame();
    // closeOnYes was left as the template has it, so this second answer closes the popup.
    EXPECT_EQ(manager->CurrentPopup(), nullptr);
}

TEST_F(GamePopupsTest, WithoutFocusEnterPressesThePrimaryButtonAndArrowsFollowTheMirroredRow) {
    // Selected before the popup is created, so that its row is built mirrored.
    SelectLocale("ar");
    auto* popup = Shown<YesNoPopup>(PopupList::CloseGamePopup);
    std::vector<bool> answers;
    // The "yes" from the Return key must not close the popup, because the arrows are tried on it
    // afterwards.
    popup->closeOnYes = false;
    popup->onChosen().Add([&answers](bool yes) { answers.push_back(yes); });
    Tap(KeyCode::Return);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Read from the right, "no" is to the right of the primary "yes".
    Tap(KeyCode::LeftArrow);
    // The left arrow above only showed the focus, on "yes". This one moves it to "no"; in a row
    // that is not mirrored it would have had nowhere to go.
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(popup->FocusedButton(), YesNoPopup::kNo);
}

TEST_F(GamePopupsTest, AWaitingPopupHearsNeitherKeysNorClicks) {
    auto* first = Shown<OKPopup>(PopupList::GenericInfoPopup);
    // The Return key below presses the first popup's button. If that closed it, the second popup
    // would come up too early.
    first->closeOnSelect = false;
    auto* second = Create<OKPopup>(PopupList::NotEnoughDiskSpacePopup);
    int chosen = 0;
    second->onChosen = [&chosen] { ++chosen; };
    // Shown while the first is up, so it has to wait its turn.
    second->Show(manager, nullptr);
    Frame();
    ASSERT_EQ(manager->CurrentPopup(), first);
    // The press goes straight to the button and not through a click on the screen, so lying under
    // another popup is not what keeps it from counting.
    second->ButtonAt(0)->Press();
    Tap(KeyCode::Return);
    EXPECT_EQ(chosen, 0);
    first->Close();
    Frame();
    EXPECT_EQ(manager->CurrentPopup(), second);
    Tap(KeyCode::Return);
    // Exactly one: the presses made while it waited were dropped, not saved up for when it came to
    // the front.
    EXPECT_EQ(chosen, 1);
}

TEST(LinkSettingsTest, OnlyHttpsPageAddressesReplaceTheDefaults) {
    // Accepted are https addresses with a host, with or without a path and query. Refused are
    // other schemes, an empty host, a user part before the host, and a space or line break
    // anywhere.
    const struct {
        const char* value;
        bool taken;
    } cases[] = {
        {"https://store.example/app?id=1", true},
        {"https://example.org", true},
        {"http://store.example/app", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@store.example/", false},
        {"https://store.example/a b", false},
        {"https://store.example/\nx", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TestSupport::TempDir dir;
        std::string escaped;
        // JSON does not allow a raw line break inside a string, so it is written as a backslash
        // and an n. The file then parses, and it is the address check that has to refuse the
        // value. None of the other values holds a character that needs escaping.
        for (char ch : std::string(c.value))
            escaped += ch == '\n' ? std::string("\\n") : std::string(1, ch);
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the settings are loaded from it.
        std::ofstream(dir.path() / "settings.json")
            << "{\"store-page-url\": \"" << escaped << "\", \"terms-page-url\": \"" << escaped
            << "\"}";
        LinkSettings s = LinkSettings::FromSettings(Tavrix::AppSettings::LoadFrom({dir.str()}));
        // A refused store address ends up empty, while a refused terms address falls back to the
        // default page.
        EXPECT_EQ(s.storePageUrl, c.taken ? c.value : "");
        EXPECT_EQ(s.termsPageUrl, c.taken ? c.value : LinkSettings::DefaultTermsPageUrl);
    }
}

}  // namespace
}  // namespace PopupTests

// The game's popups as a player sees them on a 720-pixel-high window: shown
// by the real popup manager and factory over the screen they cover, in
// English and in Arabic, each kept as a reference image.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/localization/localization.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_interfaces.h"
#include "framework/presentation/popups/popup_manager.h"
#include "game/common/popup_list.h"
#include "game/ui/look/build.h"
#include "game/ui/look/sprites.h"
#include "game/ui/popups/game_popups.h"
#include "game/ui/popups/popup_texts.h"
#include "game/ui/popups/promotion_popup.h"
#include "game/ui/popups/yes_no_popup.h"
#include "tests/game/ui/popups/instant_popup_mover.h"
#include "tests/game/ui/render/sheet_support.h"

namespace Charadix {
namespace {

using PopupTests::InstantMover;

// SetUp puts a label, a button and an empty popups layer on one canvas and hangs the manager and
// the factory on a host object. Expect then takes one popup through its whole life, from creation
// to closing, so that one test can show several in a row.
class PopupSheets : public LookSheet::SheetFixture {
  protected:
    void SetUp() override {
        SheetFixture::SetUp();
        Look::ShapeTextures::Clear();
        // A 1280 x 720 window: 0.5625 pixels per unit of the 1280-unit height.
        StartCanvas(1280, 720, 720.0f / 1280.0f);
        // What lies under the popup: a screen of the game.
        Look::Label(canvasRect, "Behind", "Charadix", Look::TypeRole::Title, Look::Palette::snow,
                    "en", Engine::Vector2(800, 120), Look::Align::Center)
            ->rectTransform()
            ->setAnchoredPosition(Engine::Vector2(0, 500));
        Look::MakeButton(canvasRect, "Behind button", "Play", Look::ButtonKind::Primary, "en")
            .rect->setAnchoredPosition(Engine::Vector2(0, -500));
        // The layer comes after the label and the button, which it is to cover.
        auto* layer = Look::Node(canvasRect, "Popups Layer", Engine::Vector2(0, 0));
        Look::Stretch(layer);
        auto* host = Engine::SceneObject::Create("Popups");
        manager = host->AddComponent<Tavrix::PopupManager>();
        manager->popupsLayer = layer->sceneObject();
        manager->popupTweenProvider = std::make_shared<InstantMover>();
        factory = host->AddComponent<Tavrix::PopupFactory>();
        // The layer and the mover are in place before the manager is initialised, and the manager
        // before the factory that is handed it.
        manager->Initialize();
        factory->Initialize(manager);
        GamePopups::Register(*factory, host->transform());
    }

    void Expect(const char* name, const std::string& language, const std::string& file,
                const std::string& textKey = {}) {
        // A null result, or a popup that is no LookPopup, stops here. The assertion leaves this
        // call alone, so the caller's loop goes on to its next popup.
        auto* popup = dynamic_cast<LookPopup*>(factory->Create(name));
        ASSERT_NE(popup, nullptr);
        popup->language = language;
        // An empty key leaves the popup with the text it was created with. Language and key are
        // both set before Show.
        if (!textKey.empty()) popup->textKey = textKey;
        popup->Show(manager, nullptr);
        Frame();
        // Without this check a popup that failed to open would be reported as a mere image
        // difference.
        ASSERT_EQ(manager->CurrentPopup(), popup);
        EXPECT_TRUE(LookSheet::MatchesReference(Render(Look::Palette::night), file));
        // An image mismatch does not return early, so the popup is still closed and the next call
        // does not find it open.
        popup->Close();
        Frame();
    }

    Tavrix::PopupManager* manager = nullptr;
    Tavrix::PopupFactory* factory = nullptr;
};

TEST_F(PopupSheets, EachPopupInEnglishAndArabic) {
    const struct {
        const char* name;
        const char* file;
        // GDPRUpdatePopup stands in two rows that differ by this key, so the file name, not the
        // popup name, tells their images apart.
        const char* textKey;
    } popups[] = {
        {PopupList::GenericInfoPopup, "popup-ok", ""},
        {PopupList::CloseGamePopup, "popup-yes-no", ""},
        {PopupList::ForceUpdatePopup, "popup-force-update", ""},
        {PopupList::GDPRUpdatePopup, "popup-privacy-update", ""},
        {PopupList::GDPRUpdatePopup, "popup-privacy-declined", PopupTexts::GDPRDeclined},
        {PopupList::NoInternetPopup, "popup-no-internet", ""},
    };
    // Six rows in two languages make twelve images; the first row in Arabic is "popup-ok-ar".
    for (const auto& p : popups)
        for (const char* language : {"en", "ar"}) {
            SCOPED_TRACE(std::string(p.file) + " " + language);
            Expect(p.name, language, std::string(p.file) + "-" + language, p.textKey);
        }
}

// The campaign promotion popup as its template stands (no campaign images:
// the drawn flyer and buttons), once its show has run, in the selected
// locale's language.
TEST_F(PopupSheets, ThePromotionPopupInEnglishAndArabic) {
    using Engine::Localization::LocalizationSettings;
    // The locales are shared by the whole process, so they are cleared before the test and again
    // after it.
    LocalizationSettings::ResetForTests();
    for (const char* code : {"en", "ar"}) {
        auto locale = std::make_shared<Engine::Localization::Locale>(code);
        LocalizationSettings::AddLocale(locale);
        // This popup is given no language by the test, so the locale has to be selected before it
        // is created.
        LocalizationSettings::SetSelectedLocale(locale);
        SCOPED_TRACE(code);
        auto* popup = dynamic_cast<PromotionPopup*>(factory->Create(PopupList::PromotionPopup));
        ASSERT_NE(popup, nullptr);
        popup->Show(manager, nullptr);
        // Ninety frames let the show run to its end; the single frame in Expect would not do here.
        for (int i = 0; i < 90; ++i) Frame();
        ASSERT_EQ(manager->CurrentPopup(), popup);
        EXPECT_TRUE(LookSheet::MatchesReference(Render(Look::Palette::night), std::string("popup-promotion-") + code));
        popup->OnCancel();
        // The closing gets sixty frames, so that the Arabic round does not start over the English
        // popup.
        for (int i = 0; i < 60; ++i) Frame();
    }
    LocalizationSettings::ResetForTests();
}

}  // namespace
}  // namespace Charadix

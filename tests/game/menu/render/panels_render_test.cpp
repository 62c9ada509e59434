// The menu panels as a player sees them on a 1280 x 720 window, in English
// and in Arabic: the bottom cards closed, each card open (credits, language,
// legal with the sale-of-information switch of a US device), the switch on
// its own in both positions, the advertising choices, the archive drawer
// half shown and a special event's tile; and the language card on a
// portrait phone, where an opened card grows 2.27 times. Each is kept as a
// reference image.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/device_info.h"
#include "engine/localization/localization.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/common/components_provider.h"
#include "game/content/config/event_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/menu/panels/menu_panels.h"
#include "game/menu/panels/ui_ads_information_panel.h"
#include "game/menu/panels/ui_bottom_card_panel.h"
#include "game/menu/panels/ui_drawer.h"
#include "game/menu/panels/ui_event_icon.h"
#include "game/ui/look/build.h"
#include "game/ui/look/sprites.h"
#include "game/ui/privacy/privacy_panels.h"
#include "game/ui/privacy/ui_sell_information_panel.h"
#include "tests/game/ui/render/sheet_support.h"

namespace Charadix {
namespace {

using Engine::Localization::LocalizationSettings;
using Engine::Vector2;

// Builds real menu panels on a test canvas, lets them settle and compares the rendering with
// stored reference images. The fixture supplies what the panels read: locales, a US device, an
// in-memory store and a provider over the registered components. A test chooses the language and
// stored choices first, then starts the canvas, builds, settles and compares. Where a test runs
// once per language, it destroys the canvas at the end of each pass, while the store and
// components live on until the test ends.
const char* kFolder = "tests/game/menu/render/reference";

// Owns the services the panels are built on. The registry is given plain pointers to the
// dispatcher and the local data, so both must stay alive while they are registered.
class PanelSheets : public LookSheet::SheetFixture {
  protected:
    // The base fixture comes first. Static state that outlives a test is then emptied, so a sheet
    // does not depend on which tests ran before it.
    void SetUp() override {
        SheetFixture::SetUp();
        Look::ShapeTextures::Clear();
        LocalizationSettings::ResetForTests();
        for (const char* code : {"en", "ar"}) {
            auto locale = std::make_shared<Engine::Localization::Locale>(code);
            LocalizationSettings::AddLocale(locale);
            locales.push_back(locale);
        }
        // A second English-speaking locale and Hebrew, so the language card has four.
        for (const char* code : {"fr-FR", "he"}) LocalizationSettings::AddLocale(std::make_shared<Engine::Localization::Locale>(code));
        // The country must be set before a panel is built, as the legal card's sale-of-information
        // switch belongs to US devices.
        Engine::DeviceInfo::setDefaultLocaleCountry("US");
        // The credits' version line reads the same whatever ran before.
        Engine::DeviceInfo::setAppVersion("1.4.0");
        Engine::SceneObject::Create("Actions")->AddComponent<Tavrix::ActionManager>();
        store = std::make_shared<Tavrix::RAMDataStore>();
        localData = std::make_unique<CharadixLocalData>(store);
        components.Register(&dispatcher);
        components.Register(localData.get());
        provider = Engine::ScriptableObject::CreateInstance<ComponentsProvider>();
        provider->setComponents(&components);
        gameData.setContentVersion(12);
    }
    // Unregisters the components while they still exist, then resets the process-wide locale and
    // device settings so that later tests do not inherit the US country or the fixed version.
    void TearDown() override {
        components.Unregister(&dispatcher);
        components.Unregister(localData.get());
        LocalizationSettings::ResetForTests();
        Engine::DeviceInfo::ResetForTests();
        SheetFixture::TearDown();
    }
    // Call this before building panels, so that they are made in the chosen language from the
    // start.
    void Select(const std::string& code) { LocalizationSettings::SetSelectedLocale(LocalizationSettings::GetLocale(code)); }
    // The menu's foot: the cards at the bottom, the blocker and the layer over it.
    UIBottomCardPanel* Footer() {
        Look::Label(canvasRect, "Behind", "Charadix", Look::TypeRole::Title, Look::Palette::sun, "en",
                    Vector2(800, 120), Look::Align::Center)
            ->rectTransform()
            ->setAnchoredPosition(Vector2(0, 480));
        Engine::Transform* templates = Look::Node(canvasRect, "Templates", Vector2(0, 0));
        UIBottomCardPanel* panel = MenuPanels::BuildBottomCardPanel(canvasRect, provider, templates);
        // The panel's parent is what gets placed, not the panel itself. Equal anchors pin it to
        // the middle of the canvas's bottom edge, and with the pivot on its own bottom edge the 48
        // is the gap beneath it.
        auto* holder = Engine::ComponentCast<Engine::RectTransform>(panel->transform()->parent());
        holder->setAnchorMin({0.5f, 0});
        holder->setAnchorMax({0.5f, 0});
        holder->setPivot({0.5f, 0});
        holder->setAnchoredPosition({0, 48});
        Tavrix::TweenBase* blocker = MenuPanels::BuildClickBlocker(canvasRect);
        Engine::RectTransform* layer = MenuPanels::BuildAnimationLayer(canvasRect);
        // Init comes last because it needs the layer and blocker made just above.
        panel->Init(layer, blocker, &gameData);
        return panel;
    }
    // Runs a fixed 60 frames without checking that anything has come to rest, so an animation made
    // longer than that would be caught midway in the sheet.
    static void Settle() {
        for (int i = 0; i < 60; ++i) Frame();
    }
    // Everything drawn goes, for the next language's sheet.
    void TearDownCanvas() {
        // Panel pointers obtained from this canvas are dead after this call. StartCanvas must run
        // before anything else is built.
        Engine::Object::DestroyImmediate(canvasRect->sceneObject());
        Frame();
    }
    // A mismatch is recorded without stopping the test, so the remaining sheets are still
    // compared.
    void Expect(const std::string& name) {
        EXPECT_TRUE(LookSheet::MatchesReferenceIn(kFolder, Render(Look::Palette::night), name));
    }

    std::vector<Engine::Localization::LocalePtr> locales;
    std::shared_ptr<Tavrix::RAMDataStore> store;
    std::unique_ptr<CharadixLocalData> localData;
    Tavrix::EventDispatcher dispatcher{"app"};
    Tavrix::GameComponents components;
    ComponentsProvider* provider = nullptr;
    GameData gameData;
};

// Makes four sheets per language, eight in all, with names such as panels-credits-ar.
TEST_F(PanelSheets, TheBottomCardsClosedAndEachOpen) {
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        Select(language);
        StartCanvas(1280, 720, 720.0f / 1280.0f);
        UIBottomCardPanel* panel = Footer();
        Settle();
        Expect(std::string("panels-bottom-cards-") + language);
        // Pairs a card's click handler with the word used for it in the image name.
        struct Open {
            void (UIBottomCardPanel::*toggle)();
            const char* name;
        };
        for (const Open& o : {Open{&UIBottomCardPanel::OnCreditCardClicked, "credits"},
                              Open{&UIBottomCardPanel::OnLanguageCardClicked, "language"},
                              Open{&UIBottomCardPanel::OnLegalCardClicked, "legal"}}) {
            SCOPED_TRACE(o.name);
            (panel->*o.toggle)();
            Settle();
            Expect(std::string("panels-") + o.name + "-" + language);
            // The open card is closed and given time to settle before the next is clicked, so each
            // one opens from the same closed state.
            panel->OnBackButtonClicked();
            Settle();
        }
        TearDownCanvas();
    }
}

TEST_F(PanelSheets, TheLanguageCardOnAPortraitPhone) {
    Select("en");
    StartCanvas(720, 1280, 1);
    UIBottomCardPanel* panel = Footer();
    Settle();
    panel->OnLanguageCardClicked();
    Settle();
    // The tolerance is tighter than the rounded figure: 2.27 is 0.00125 away from 2.26875 and
    // would fail the 0.001 allowed.
    EXPECT_NEAR(panel->languageCard->expandedScale, 2.26875f, 1e-3f);
    Expect("panels-language-portrait-en");
}

TEST_F(PanelSheets, TheSaleOfInformationSwitchBothWays) {
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        Select(language);
        // Both panels read the same store, so the order matters: store true, build the first,
        // store false, build the second. The checks below also require the first panel to keep
        // true after the store has changed.
        localData->SetSellInfo(true);
        StartCanvas(1280, 720, 720.0f / 1280.0f);
        UISellInformationPanel* selling = PrivacyPanels::BuildSellInformationPanel(canvasRect, provider);
        Engine::ComponentCast<Engine::RectTransform>(selling->transform())->setAnchoredPosition(Vector2(0, 270));
        localData->SetSellInfo(false);
        UISellInformationPanel* refused = PrivacyPanels::BuildSellInformationPanel(canvasRect, provider);
        Engine::ComponentCast<Engine::RectTransform>(refused->transform())->setAnchoredPosition(Vector2(0, -270));
        Settle();
        // A failed ASSERT leaves the test at once, so the Arabic pass is skipped too. The
        // pendingState checks only record a failure and carry on.
        ASSERT_TRUE(selling->shown());
        EXPECT_TRUE(selling->pendingState);
        EXPECT_FALSE(refused->pendingState);
        Expect(std::string("panels-sell-") + language);
        TearDownCanvas();
    }
}

TEST_F(PanelSheets, TheAdvertisingChoicesTheDrawerAndAnEventTile) {
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        Select(language);
        // Stored before the panel is built and initialised, so both languages show the choice from
        // the same refused state.
        localData->SetAffiliatesAdsInfo(false);
        StartCanvas(1280, 720, 720.0f / 1280.0f);
        UIAdsInformationPanel* ads = MenuPanels::BuildAdsInformationPanel(canvasRect, provider);
        ads->Init();
        ads->sceneObject()->SetActive(true);
        Engine::ComponentCast<Engine::RectTransform>(ads->transform())->setAnchoredPosition(Vector2(-700, 200));
        // A default-made event with no field filled in, so the tile is drawn without any
        // configured content.
        auto event = std::make_shared<EventConfigItem>();
        UIEventIcon* tile = MenuPanels::BuildEventTile(canvasRect, provider, event);
        // As with the bottom cards, the tile's parent is moved, not the tile.
        Engine::ComponentCast<Engine::RectTransform>(tile->transform()->parent())->setAnchoredPosition(Vector2(700, 250));
        UIArchiveDrawer* drawer = MenuPanels::BuildArchiveDrawer(canvasRect);
        Settle();
        // The drawer first settles as built and is then moved, and the second wait lets it reach
        // the half-shown position before the image is taken.
        drawer->SetState(UIDrawer::State::HalfShown);
        Settle();
        EXPECT_EQ(drawer->currentState(), UIDrawer::State::HalfShown);
        Expect(std::string("panels-ads-drawer-event-") + language);
        TearDownCanvas();
    }
}

}  // namespace
}  // namespace Charadix

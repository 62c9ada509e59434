// The main menu over the sample content, rendered headless through the SDL
// device and kept as reference images in tests/game/menu/render/reference/
// (CHARADIX_UPDATE_REFERENCES=1 writes them anew; a frame that differs is
// written to the build's render-actual folder).

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/localization/localization.h"
#include "engine/sdl/render_device.h"
#include "engine/system/input.h"
#include "engine/ui/canvas.h"
#include "framework/services/time/time_utils.h"
#include "game/content/events/game_events.h"
#include "tests/game/menu/support/bundled_menu.h"
#include "game/ui/look/look.h"
#include "tests/game/ui/render/sheet_support.h"

namespace {

using namespace Charadix;

class MenuRender : public MenuTests::BundledMenu {
  protected:
    void SetUp() override {
        BundledMenu::SetUp();
        Engine::Input::ResetForTests();
        // Shapes drawn for another screen's size are not reused.
        Look::ShapeTextures::Clear();
        // Two decks played lately: "Recently played" shows them.
        const double now = Tavrix::TimeUtils::GetTimestampInMiliSeconds();
        content->localData->SetLastActionTime("net.charadix.Deck.Travel", now - 3600e3);
        content->localData->SetLastActionTime("net.charadix.Deck.Animals", now - 2 * 86400e3);
    }
    void TearDown() override {
        content->gameData.locale = nullptr;
        Engine::Localization::LocalizationSettings::ResetForTests();
        device.reset();
        Engine::Input::ResetForTests();
        BundledMenu::TearDown();
    }
    // The menu built and ready, its pictures in and its rows at rest.
    void Show(int width, int height, const std::string& language = "en") {
        if (language != "en") {
            // The language the player chose, with the section names in it.
            auto locale = std::make_shared<Engine::Localization::Locale>(language);
            Engine::Localization::LocalizationSettings::AddLocale(locale);
            Engine::Localization::LocalizationSettings::SetSelectedLocale(locale);
            auto& names = Engine::Localization::LocalizationSettings::AddTable("StringTable", locale);
            for (const auto& [key, name] : std::vector<std::pair<std::string, std::string>>{
                     {"Featured", "مختارات"}, {"MyDecks", "مجموعاتي"}, {"RecentlyPlayed", "لُعبت مؤخرًا"},
                     {"animals-and-nature", "حيوانات وطبيعة"}, {"everyday", "كل يوم"},
                     {"screen-and-stage", "شاشة ومسرح"}, {"games-and-sports", "ألعاب ورياضة"}})
                names.AddEntry(key, name);
            content->gameData.locale = locale;
        }
        Build(width, height, language);
        // No idle peek moves a box while the picture is taken.
        menu.layout->minTimeToPlayPeek = menu.layout->maxTimeToPlayPeek = 1e6f;
        menu.layout->nextPeekTime = 1e6f;
        device = Engine::RenderDevice::CreateHeadless(width, height);
        ASSERT_TRUE(device);
        ready_ = content->FramesUntil([this] { return IsReady(); });
        ASSERT_TRUE(ready_) << "the menu never became ready";
        content->Frames(240);
    }
    bool IsReady() const {
        for (const auto& ref : menu.layout->sections)
            if (!ref->isLoaded) return false;
        return true;
    }
    Engine::PixelImage Render() {
        Engine::Canvas::ForceUpdateCanvases();
        device->BeginFrame(Engine::Color(0, 0, 0, 1));
        Engine::DrawList list;
        Engine::Canvas::BuildDrawList(list);
        device->Draw(list);
        return device->ReadPixels();
    }
    // The menu scrolled so that the section starts under the top bar.
    void ScrollTo(Charadix::UISection* section) {
        auto* rect = Engine::ComponentCast<Engine::RectTransform>(section->transform());
        const float top = -rect->anchoredPosition().y - 140;
        menu.content->setAnchoredPosition(Engine::Vector2(0, std::max(0.0f, top)));
        content->Frames(30);
    }
    MyDecksSection* FirstCategory() const {
        return menu.layout->categorySections.empty() ? nullptr : menu.layout->categorySections[0].get();
    }
    static ::testing::AssertionResult Matches(const Engine::PixelImage& frame, const std::string& name) {
        return LookSheet::MatchesReferenceIn("tests/game/menu/render/reference", frame, name);
    }

    std::unique_ptr<Engine::RenderDevice> device;
    bool ready_ = false;
};

TEST_F(MenuRender, TheMenuAt1280x720) {
    Show(1280, 720);
    EXPECT_TRUE(Matches(Render(), "menu-1280x720"));
}

TEST_F(MenuRender, TheMenuAt1920x1080) {
    Show(1920, 1080);
    EXPECT_TRUE(Matches(Render(), "menu-1920x1080"));
}

// Keys in use: the focus ring on a box of the first category's row, the
// menu scrolled to show it between the themed sections around it.
TEST_F(MenuRender, TheMenuWithTheKeyboardsFocus) {
    Show(1280, 720);
    for (Engine::KeyCode key : {Engine::KeyCode::DownArrow, Engine::KeyCode::DownArrow,
                                Engine::KeyCode::DownArrow, Engine::KeyCode::RightArrow}) {
        Engine::Input::TapKey(key);
        content->Frame();
    }
    content->Frames(60);
    EXPECT_TRUE(Matches(Render(), "menu-1280x720-focus"));
}

// Further down: the first category sections under the Featured row.
TEST_F(MenuRender, TheCategorySectionsAt1280x720) {
    Show(1280, 720);
    ASSERT_TRUE(FirstCategory());
    ScrollTo(FirstCategory());
    EXPECT_TRUE(Matches(Render(), "menu-1280x720-categories"));
}

TEST_F(MenuRender, TheCategorySectionsAt1920x1080) {
    Show(1920, 1080);
    ASSERT_TRUE(FirstCategory());
    ScrollTo(FirstCategory());
    EXPECT_TRUE(Matches(Render(), "menu-1920x1080-categories"));
}

// The foot of the menu: the last category, My Decks (and its toggle) and the footer.
TEST_F(MenuRender, MyDecksAndTheFooterAt1280x720) {
    Show(1280, 720);
    menu.scroll->setVerticalNormalizedPosition(0);
    content->Frames(30);
    EXPECT_TRUE(Matches(Render(), "menu-1280x720-bottom"));
}

TEST_F(MenuRender, MyDecksOpenedIntoAGrid) {
    Show(1280, 720);
    MyDecksSection* mine = menu.layout->myDecksSection.get();
    ASSERT_TRUE(mine && mine->extendToggle);
    mine->extendToggle->setIsOn(true);
    content->Frames(30);
    ScrollTo(mine);
    EXPECT_TRUE(Matches(Render(), "menu-1280x720-mydecks-open"));
}

// Right to left: headers at the right, rows starting from the right, the decks' own Arabic.
TEST_F(MenuRender, TheMenuInArabic) {
    Show(1280, 720, "ar");
    EXPECT_TRUE(Matches(Render(), "menu-1280x720-ar"));
    ASSERT_TRUE(FirstCategory());
    ScrollTo(FirstCategory());
    EXPECT_TRUE(Matches(Render(), "menu-1280x720-ar-categories"));
}

TEST_F(MenuRender, TheMenuInArabicAt1920x1080) {
    Show(1920, 1080, "ar");
    menu.scroll->setVerticalNormalizedPosition(0);
    content->Frames(30);
    EXPECT_TRUE(Matches(Render(), "menu-1920x1080-ar-bottom"));
}

}  // namespace

#pragma once
// The main menu built over the sample content (bundled_content.h), as the
// menu controller will build it: the scene, then the layout's Init,
// InitDecks with every deck record and RefreshActiveCategories.

#include <gtest/gtest.h>

#include "engine/scene/scriptable_object.h"
#include "engine/system/screen.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "game/content/config/content_items_config.h"
#include "game/common/components_provider.h"
#include "game/menu/screen/main_menu_view.h"
#include "tests/game/menu/support/bundled_content.h"
#include "tests/support/scene_fixture.h"

namespace MenuTests {

class BundledMenu : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        content = &BundledContent::Get();
        ASSERT_TRUE(content->ready) << "the content road over the sample content did not finish";
        Engine::ShapingTextMetrics::Install();
        provider = Engine::ScriptableObject::CreateInstance<Charadix::ComponentsProvider>();
        provider->setComponents(&content->components);
    }
    void TearDown() override {
        SceneFixture::TearDown();
        Engine::TextMetrics::ResetForTests();
        Engine::Screen::ResetForTests();
    }
    // The menu on a screen of that many pixels.
    void Build(int width, int height, const std::string& language = "en") {
        // A layout marks the items it could not show; each test's menu is a first one.
        for (const auto& [name, item] : *content->gameData.contentItemsConfig->items) item->SetValid(std::nullopt);
        Engine::Screen::SetResolution(width, height);
        Engine::RectTransform* canvas = Charadix::MakeMenuCanvas();
        Engine::Canvas::ForceUpdateCanvases();
        menu = Charadix::BuildMainMenuView(canvas, provider, language);
        menu.layout->Init(provider, nullptr);
        menu.layout->InitDecks(content->deckList->allDecks());
        menu.layout->RefreshActiveCategories();
    }

    BundledContent* content = nullptr;
    Charadix::ComponentsProvider* provider = nullptr;
    Charadix::MainMenuView menu;
};

}  // namespace MenuTests

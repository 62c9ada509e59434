// The carousel at the top of the menu, rendered headless through the SDL
// device: at rest on its first card, half-way through a page, at rest on
// the next card, and mirrored for a right-to-left language. Kept as
// reference images in tests/game/menu/render/reference/.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/media/image_io.h"
#include "engine/scene/scene_object.h"
#include "engine/sdl/render_device.h"
#include "engine/ui/canvas.h"
#include "game/content/remote/game_statics.h"
#include "game/menu/carousel/ui_carousel_manager.h"
#include "game/menu/screen/main_menu_view.h"
#include "tests/game/menu/support/menu_fixture.h"
#include "tests/game/ui/render/sheet_support.h"

namespace {

using namespace Charadix;

// A card's picture: diagonal bands in two colours and, near the leading
// corner, as many round marks as the card's place in the strip.
std::string Picture(Engine::Color32 a, Engine::Color32 b, int marks) {
    Engine::PixelImage image;
    image.width = 540;
    image.height = 300;
    image.pixels.resize(std::size_t(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            Engine::Color32 c = ((x + y) / 60) % 2 ? a : b;
            for (int m = 0; m < marks; ++m) {
                const int cx = 60 + m * 70, cy = 60;
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 26 * 26) c = Engine::Color32{255, 255, 255, 255};
            }
            image.pixels[std::size_t(y) * image.width + x] = c;
        }
    const auto bytes = Engine::ImageFiles::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

class CarouselRender : public MenuTests::MenuFixture {
  protected:
    void TearDown() override {
        device.reset();
        MenuFixture::TearDown();
    }
    void Show(const std::string& language) {
        ContentItems(R"({"index": {"default": [{"id": "weekly", "type": "static"}, {"id": "footer", "type": "static"}]},
                         "items": {"weekly": {"content-type": "weekly-specials"}, "footer": {"content-type": "footer"}}})");
        const struct {
            const char* id;
            Engine::Color32 a, b;
        } cards[] = {{"sunrise", {242, 140, 40, 255}, {190, 60, 40, 255}},
                     {"lagoon", {30, 150, 160, 255}, {20, 80, 120, 255}},
                     {"meadow", {120, 180, 60, 255}, {40, 110, 60, 255}},
                     {"dusk", {150, 80, 200, 255}, {80, 40, 140, 255}}};
        std::string index, items;
        int place = 0;
        for (const auto& c : cards) {
            index += std::string(index.empty() ? "" : ", ") + R"({"id": ")" + c.id + R"(", "type": "static"})";
            items += std::string(items.empty() ? "" : ", ") + "\"" + c.id +
                     R"(": {"content-type": "charadix-app-url", "content-id": "charadix://action/scroll-to-store", "background-image": ")" +
                     c.id + R"(.png"})";
            http->Script(GameStatics::CAROUSEL_ASSETS_URL() + c.id + ".png",
                         Engine::ScriptedHttpClient::Answer::Ok(Picture(c.a, c.b, ++place)));
        }
        Carousel(R"({"index": {"carousel": [)" + index + R"(]}, "items": {)" + items + "}}");
        Bundles(R"({"index": {}, "items": {}})");
        Engine::RectTransform* canvas = MakeMenuCanvas();
        Engine::Canvas::ForceUpdateCanvases();
        menu = BuildMainMenuView(canvas, provider, language);
        layout = menu.layout;
        layout->Init(provider, nullptr);
        Engine::Canvas::ForceUpdateCanvases();
        Frames(30);
        carousel = layout->carouselSection.get();
        ASSERT_TRUE(carousel);
        ASSERT_EQ(carousel->cardCount(), 4);
        strip = carousel->carouselScrollRect.get();
        device = Engine::RenderDevice::CreateHeadless(1280, 720);
        ASSERT_TRUE(device);
    }
    Engine::PixelImage Render() {
        Engine::Canvas::ForceUpdateCanvases();
        device->BeginFrame(Engine::Color(0, 0, 0, 1));
        Engine::DrawList list;
        Engine::Canvas::BuildDrawList(list);
        device->Draw(list);
        return device->ReadPixels();
    }
    void Settle() {
        for (int i = 0; i < 600 && strip->isAutoScroll; ++i) Frame();
        Frames(5);
    }
    static ::testing::AssertionResult Matches(const Engine::PixelImage& frame, const std::string& name) {
        return LookSheet::MatchesReferenceIn("tests/game/menu/render/reference", frame, name);
    }

    std::unique_ptr<Engine::RenderDevice> device;
    UICarouselManager* carousel = nullptr;
    UICarouselScrollRect* strip = nullptr;
};

TEST_F(CarouselRender, AtRestMidPageAndOnTheNextCard) {
    Show("en");
    EXPECT_TRUE(Matches(Render(), "carousel-settled"));
    strip->MoveRight();
    Frames(24);
    ASSERT_TRUE(strip->isAutoScroll);
    EXPECT_GT(strip->positionX(), 100);
    EXPECT_LT(strip->positionX(), 500);
    EXPECT_TRUE(Matches(Render(), "carousel-mid-page"));
    Settle();
    EXPECT_FLOAT_EQ(strip->positionX(), 600);
    EXPECT_TRUE(Matches(Render(), "carousel-next-card"));
}

TEST_F(CarouselRender, MirroredForRightToLeft) {
    Show("ar");
    EXPECT_TRUE(strip->mirrored);
    strip->MoveRight();
    Frames(24);
    EXPECT_TRUE(Matches(Render(), "carousel-rtl-mid-page"));
    Settle();
    EXPECT_TRUE(Matches(Render(), "carousel-rtl-next-card"));
}

}  // namespace

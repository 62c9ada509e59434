// The carousel at the top of the menu, rendered headless through the SDL
// device: at rest on its first card, half-way through a page, at rest on
// the next card, and mirrored for a right-to-left language, whether the menu
// was built in it or turned to it later; and focused by the keys, with the
// focus ring round the shown card and the carousel's key hints. Kept as
// reference images in tests/game/menu/render/reference/.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/media/image_io.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/system/screen.h"
#include "engine/sdl/render_device.h"
#include "engine/ui/canvas.h"
#include "game/content/remote/game_statics.h"
#include "game/menu/carousel/carousel_template.h"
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
        Engine::Localization::LocalizationSettings::ResetForTests();
        MenuFixture::TearDown();
    }
    // The player picks a language on the language card.
    static void Choose(const std::string& code) {
        using Engine::Localization::LocalizationSettings;
        if (!LocalizationSettings::GetLocale(code))
            LocalizationSettings::AddLocale(std::make_shared<Engine::Localization::Locale>(code));
        LocalizationSettings::SetSelectedLocale(LocalizationSettings::GetLocale(code));
    }
    static float CentreX(const Engine::Component* c) {
        const auto corners = Engine::ComponentCast<Engine::RectTransform>(c->transform())->GetWorldCorners();
        return (corners[0].x + corners[2].x) / 2;
    }
    // Each card's centre, in strip order, from the strip's middle (world units).
    std::vector<float> CardPlaces() const {
        Engine::Canvas::ForceUpdateCanvases();
        const float middle = CentreX(carousel->carouselRoot->transform());
        std::vector<float> places;
        for (const auto& card : carousel->carouselIconList) places.push_back(CentreX(card.get()) - middle);
        return places;
    }
    // The arrow left or right of the strip's middle.
    CarouselArrow* Arrow(bool right) const {
        const float middle = CentreX(carousel->carouselRoot->transform());
        for (CarouselArrow* a : carousel->sceneObject()->GetComponentsInChildren<CarouselArrow>())
            if ((CentreX(a) > middle) == right) return a;
        return nullptr;
    }
    void Click(CarouselArrow* arrow) {
        ASSERT_TRUE(arrow);
        Engine::PointerEventData e;
        arrow->OnPointerClick(e);
    }
    // A drag on the strip from screen x `from` to `to` (shares of the
    // width), the content left at `positionX` when it ends.
    void Drag(float from, float to, float positionX) {
        const float width = float(Engine::Screen::width());
        Engine::PointerEventData e;
        e.position = Engine::Vector2(from * width, 300);
        e.pressPosition = e.position;
        e.delta = Engine::Vector2(to > from ? 1.f : -1.f, 0);
        strip->OnBeginDrag(e);
        strip->content()->setAnchoredPosition(Engine::Vector2(-positionX, 0));
        e.position = Engine::Vector2(to * width, 300);
        strip->OnEndDrag(e);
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

// A language of the other direction picked on the language card after the
// menu was built turns the carousel round with the rest of the menu, and
// back: the cards lie in mirror places (later ones to the left in Arabic),
// the arrow that points where the later cards lie pages forward, a drag
// that pulls them in pages forward, and the strip looks as if the menu had
// been built in that language.
TEST_F(CarouselRender, TurnsRoundForALanguageChosenLaterAndBack) {
    Choose("en");
    Show("en");
    const std::vector<float> leftToRight = CardPlaces();
    ASSERT_EQ(leftToRight.size(), 4u);
    ASSERT_TRUE(std::is_sorted(leftToRight.begin(), leftToRight.end()));

    Choose("ar");
    Frames(5);
    EXPECT_TRUE(strip->mirrored);
    const std::vector<float> rightToLeft = CardPlaces();
    ASSERT_EQ(rightToLeft.size(), 4u);
    for (std::size_t i = 0; i < rightToLeft.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(rightToLeft[i], -leftToRight[i], 0.5f) << "not in the mirror place";
    }
    EXPECT_TRUE(Matches(Render(), "carousel-rtl-turned"));
    Click(Arrow(false));
    EXPECT_EQ(strip->activeIcon, 1) << "the left arrow pages forward in Arabic";
    Frames(24);
    EXPECT_TRUE(Matches(Render(), "carousel-rtl-mid-page"));
    Settle();
    EXPECT_FLOAT_EQ(strip->positionX(), 600);
    EXPECT_TRUE(Matches(Render(), "carousel-rtl-next-card"));
    Click(Arrow(true));
    EXPECT_EQ(strip->activeIcon, 0);
    Settle();
    // A drag to the right brings the next card in from the left.
    Drag(0.35f, 0.7f, 500);
    EXPECT_EQ(strip->activeIcon, 1);
    EXPECT_FLOAT_EQ(strip->target, 540);
    Settle();
    const std::vector<float> paged = CardPlaces();

    Choose("en");
    Frames(5);
    EXPECT_FALSE(strip->mirrored);
    const std::vector<float> back = CardPlaces();
    ASSERT_EQ(back.size(), paged.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(back[i], -paged[i], 0.5f) << "not back in the mirror place";
    }
    Click(Arrow(false));
    EXPECT_EQ(strip->activeIcon, 0) << "the left arrow pages back in English";
    Settle();
    Click(Arrow(true));
    EXPECT_EQ(strip->activeIcon, 1);
    Settle();
    EXPECT_FLOAT_EQ(strip->positionX(), 600);
    EXPECT_TRUE(Matches(Render(), "carousel-next-card"));
    Drag(0.7f, 0.35f, 500);
    EXPECT_EQ(strip->activeIcon, 1);
    EXPECT_FLOAT_EQ(strip->target, 540);
}

// The keys on the carousel: its shown card in the focus ring, its keys in
// the strip along the bottom; in Arabic the left key pages forward and the
// ring follows the card into the middle.
TEST_F(CarouselRender, FocusedByTheKeys) {
    using Engine::Input;
    using Engine::KeyCode;
    const struct {
        const char* language;
        KeyCode forward;
        const char* focused;
        const char* paged;
    } cases[] = {{"en", KeyCode::RightArrow, "carousel-focus", "carousel-focus-next"},
                 {"ar", KeyCode::LeftArrow, "carousel-rtl-focus", "carousel-rtl-focus-next"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        device.reset();
        NewScene();
        Input::ResetForTests();
        Show(c.language);
        Frames(5);
        Input::TapKey(KeyCode::UpArrow);
        Frames(10);
        ASSERT_TRUE(menu.navigator->carouselFocused());
        ASSERT_TRUE(menu.navigator->ringShown());
        ASSERT_TRUE(menu.navigator->hints->shown());
        EXPECT_TRUE(Matches(Render(), c.focused));
        Input::TapKey(c.forward);
        Frame();
        EXPECT_EQ(strip->activeIcon, 1);
        Settle();
        EXPECT_TRUE(Matches(Render(), c.paged));
    }
    Input::ResetForTests();
}

}  // namespace

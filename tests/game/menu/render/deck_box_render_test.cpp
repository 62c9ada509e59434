// The deck box drawn headless through the menu's perspective camera: the
// zoom from its slot to the middle and the flip to its back, each at five
// points of its motion, and the faces and states a player sees, kept as
// reference images.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/content/artwork.h"
#include "engine/media/image_io.h"
#include "engine/scene/scene_object.h"
#include "engine/sdl/render_device.h"
#include "engine/system/screen.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "game/menu/deckbox/deck_box_fit.h"
#include "game/ui/look/look.h"
#include "tests/game/menu/deckbox/deck_box_fixture.h"
#include "tests/game/ui/render/sheet_support.h"

namespace DeckBoxTests {
namespace {

using namespace Charadix;
using Engine::Color;
using Engine::Color32;
using Engine::PixelImage;
using Engine::Vector2;

constexpr int kWidth = 540, kHeight = 960;  // a 9:16 screen, 0.75 pixels per unit
constexpr int kGap = 24;
const char* kReferences = "tests/game/menu/render/reference";

std::shared_ptr<Tavrix::AdvancedTexture> Art(const PixelImage& image) {
    return std::make_shared<Tavrix::AdvancedTexture>(Engine::ImageFiles::ToTexture(image));
}

// Frames side by side on the background, with a gap around each.
PixelImage Strip(const std::vector<PixelImage>& frames) {
    PixelImage sheet;
    sheet.width = int(frames.size()) * (kWidth + kGap) + kGap;
    sheet.height = kHeight + 2 * kGap;
    sheet.pixels.assign(std::size_t(sheet.width) * std::size_t(sheet.height),
                        Color32(Look::Palette::night));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int left = kGap + int(i) * (kWidth + kGap);
        for (int y = 0; y < frames[i].height; ++y)
            for (int x = 0; x < frames[i].width; ++x)
                sheet.pixels[std::size_t(y + kGap) * std::size_t(sheet.width) + std::size_t(left + x)] =
                    frames[i].at(x, y);
    }
    return sheet;
}

class DeckBoxPictures : public DeckBoxFixture {
  public:
    void SetUp() override {
        DeckBoxFixture::SetUp();
        slotStart = -234;
        slotStep = 234;
        slotSize = Vector2(216, 288);
        Engine::Screen::SetResolution(kWidth, kHeight);
        device = Engine::RenderDevice::CreateHeadless(kWidth, kHeight);
        ASSERT_TRUE(device);
        Engine::ShapingTextMetrics::Install();
        Look::ShapeTextures::Clear();
        Engine::Canvas::ForceUpdateCanvases();
        BuildMenu();
        dispatcher.Register(MainMenuOverlayEvent::SHOW_DECK_OVERLAY,
                            Tavrix::EventListener(this, &DeckBoxPictures::DimOn), 0);
        dispatcher.Register(MainMenuOverlayEvent::HIDE_DECK_OVERLAY,
                            Tavrix::EventListener(this, &DeckBoxPictures::DimOff), 0);
    }
    void TearDown() override {
        dispatcher.Unregister(MainMenuOverlayEvent::SHOW_DECK_OVERLAY,
                              Tavrix::EventListener(this, &DeckBoxPictures::DimOn));
        dispatcher.Unregister(MainMenuOverlayEvent::HIDE_DECK_OVERLAY,
                              Tavrix::EventListener(this, &DeckBoxPictures::DimOff));
        DeckBoxFixture::TearDown();
        device.reset();
        Engine::TextMetrics::ResetForTests();
    }

    // The menu's canvas as the menu screen has it: a perspective camera
    // sees a canvas 1280 units high, so a turning box leans in depth.
    Engine::RectTransform* BuildCanvas() override {
        Engine::Screen::SetResolution(kWidth, kHeight);
        camera = Engine::SceneObject::Create("UICamera")->AddComponent<Engine::Camera>();
        camera->setFieldOfView(34);
        camera->setBackgroundColor(Look::Palette::night);
        Engine::SceneObject* root = Engine::SceneObject::Create("Menu");
        auto* rect = root->AddComponent<Engine::RectTransform>();
        auto* canvas = root->AddComponent<Engine::Canvas>();
        canvas->setRenderMode(Engine::RenderMode::ScreenSpaceCamera);
        canvas->setWorldCamera(camera);
        canvas->setPlaneDistance(100);
        auto* scaler = root->AddComponent<Engine::CanvasScaler>();
        scaler->setUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->setReferenceResolution(Vector2(720, 1280));
        scaler->setMatchWidthOrHeight(1);
        root->AddComponent<Engine::GraphicRaycaster>();
        return rect;
    }

    // A section of the menu: its theme's band, a heading and the row.
    void BuildMenu() {
        Look::SectionThemeColors theme = Look::SectionThemes()[1];
        Engine::Image* band = Look::ShapeGraphic(canvasRect, "Section", Look::Shape::RoundedRect(0),
                                                 theme.background, Vector2(720, 530));
        band->rectTransform()->setAnchoredPosition(Vector2(0, -375));
        band->rectTransform()->SetAsFirstSibling();
        Look::LookText* heading = Look::Label(canvasRect, "Heading", "Animals & nature",
                                              Look::TypeRole::Heading, theme.text, "en",
                                              Vector2(640, 80), Look::Align::Start);
        heading->rectTransform()->setAnchoredPosition(Vector2(0, -150));
        heading->rectTransform()->SetSiblingIndex(1);
        Look::LookText* title = Look::Label(canvasRect, "Title", "Charadix", Look::TypeRole::Title,
                                            Look::Palette::snow, "en", Vector2(640, 110),
                                            Look::Align::Start);
        title->rectTransform()->setAnchoredPosition(Vector2(0, 520));
        title->rectTransform()->SetSiblingIndex(1);
        rowRect->setAnchoredPosition(Vector2(0, -410));
        // The menu overlay's dimming under an open box (the menu screen's own).
        dim = Look::ShapeGraphic(canvasRect, "Overlay", Look::Shape::RoundedRect(0), Look::Palette::dim,
                                 Vector2(0, 0));
        Look::Stretch(dim->rectTransform());
        dim->rectTransform()->SetSiblingIndex(rowRect->GetSiblingIndex() + 1);
        auto* group = dim->sceneObject()->AddComponent<Engine::CanvasGroup>();
        group->setAlpha(0);
        dimFade = dim->sceneObject()->AddComponent<Tavrix::TweenCanvasGroupAlpha>();
        dimFade->startAlpha = 0;
        dimFade->endAlpha = 1;
        dimFade->inDuration = 0.3f;
        dimFade->outDuration = 0.3f;
        dimFade->animationIn = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        dimFade->animationOut = Engine::AnimationCurve::Linear(0, 1, 1, 0);
    }
    void DimOn(Tavrix::Event&) { dimFade->StartIn(true); }
    void DimOff(Tavrix::Event&) { dimFade->StartOut(true); }

    // A sample deck drawn as the content's decks are: a patterned cover and
    // back, each with its band.
    DeckDataPtr ArtDeck(const std::string& id, Color32 base, Color32 accent, const char* motif,
                        int roundLength = 0) {
        DeckDataPtr deck = Deck(id);
        const Color32 ink{255, 255, 255, 255};
        deck->cover = Art(SampleContent::DrawCard(300, 400, base, accent, ink, motif));
        deck->back = Art(SampleContent::DrawCard(300, 400, accent, base, ink, motif));
        deck->deckTextColor = ColorWrapper(Color(ink));
        deck->deckGridPerspectiveTopTintColor = ColorWrapper(Color::Lerp(Color(base), Color(accent), 0.25f));
        deck->deckGridPerspectiveBottomTintColor = ColorWrapper(Color::Lerp(Color(base), Color::black(), 0.3f));
        deck->customRoundLength = roundLength;
        for (auto& [code, data] : deck->localizedDeckData) {
            const bool rtl = code == "ar";
            data->coverOverlay = Art(SampleContent::DrawBandOverlay(
                300, 400, Color32(Color::Lerp(Color(ink), Color(base), 0.2f)), 0.62f, 0.22f, rtl));
        }
        return deck;
    }
    DeckDataPtr Animals() {
        DeckDataPtr deck = ArtDeck("Animals", {46, 125, 91, 255}, {244, 197, 66, 255}, "dots");
        deck->localizedDeckData["en"]->deckDescription =
            "Wild, woolly and wonderful: act out creatures from every corner of the world.";
        deck->localizedDeckData["ar"]->deckDescription =
            "برية وأليفة وعجيبة: مثّل حيوانات من كل أنحاء العالم.";
        deck->localizedDeckData["en"]->titleBack = "Animals";
        deck->localizedDeckData["ar"]->titleBack = "حيوانات";
        return deck;
    }

    // The frame now, with a caption in the corner.
    PixelImage Picture(const std::string& caption) {
        Engine::SceneObject* overlay = Engine::SceneObject::Create("Caption");
        auto* rect = overlay->AddComponent<Engine::RectTransform>();
        auto* canvas = overlay->AddComponent<Engine::Canvas>();
        canvas->setScaleFactor(0.75f);
        canvas->setSortingOrder(10);
        Look::LookText* text = Look::Label(rect, "Text", caption, Look::TypeRole::Caption,
                                           Look::Palette::snowMuted, "en", Vector2(600, 52),
                                           Look::Align::Start);
        text->rectTransform()->setAnchorMin(Vector2(0, 1));
        text->rectTransform()->setAnchorMax(Vector2(0, 1));
        text->rectTransform()->setPivot(Vector2(0, 1));
        text->rectTransform()->setAnchoredPosition(Vector2(24, -16));
        Engine::Canvas::ForceUpdateCanvases();
        device->BeginFrame(Look::Palette::night);
        Engine::DrawList list;
        Engine::Canvas::BuildDrawList(list);
        device->Draw(list);
        PixelImage frame = device->ReadPixels();
        Engine::Object::DestroyImmediate(overlay);
        return frame;
    }

    std::unique_ptr<Engine::RenderDevice> device;
    Engine::Image* dim = nullptr;
    Tavrix::TweenCanvasGroupAlpha* dimFade = nullptr;
};

// Three boxes in a row; the middle one is opened.
TEST_F(DeckBoxPictures, TheZoomFromTheSlotToTheMiddle) {
    Box(ArtDeck("Food", {196, 69, 54, 255}, {255, 214, 153, 255}, "checks"));
    UIDeckIcon* box = Box(Animals());
    Box(ArtDeck("Space", {33, 37, 99, 255}, {120, 200, 255, 255}, "stars"));
    Run(0.2f);
    const float zoom = box->expandGroupTween->tweens[0]->inDuration;
    std::vector<PixelImage> frames;
    Tap(box);
    for (int i = 0; i <= 4; ++i) {
        if (i > 0) Frame(zoom / 4);
        frames.push_back(Picture("zoom " + std::to_string(i * 25) + " %"));
    }
    EXPECT_EQ(box->currentState(), State::ANIMATING);
    EXPECT_TRUE(LookSheet::MatchesReferenceIn(kReferences, Strip(frames), "deck-box-zoom"));
}

TEST_F(DeckBoxPictures, TheFlipToTheBack) {
    Box(ArtDeck("Food", {196, 69, 54, 255}, {255, 214, 153, 255}, "checks"));
    UIDeckIcon* box = Box(Animals());
    Box(ArtDeck("Space", {33, 37, 99, 255}, {120, 200, 255, 255}, "stars"));
    Run(0.2f);
    const float flip = box->flipTween->inDuration;
    Tap(box);
    // The flip starts in the frame the zoom ends.
    for (int guard = 0; guard < 120 && box->expandGroupTween->isPlaying(); ++guard) Frame();
    ASSERT_TRUE(box->flipGroupTween->isPlaying());
    std::vector<PixelImage> frames;
    for (int i = 0; i <= 4; ++i) {
        if (i > 0) Frame(flip / 4);
        frames.push_back(Picture("flip " + std::to_string(i * 25) + " %"));
    }
    EXPECT_TRUE(LookSheet::MatchesReferenceIn(kReferences, Strip(frames), "deck-box-flip"));
}

// What an open box shows: its back with the card fan, in English and in
// Arabic; a player's deck without words (the play button faded) and in
// customisation; the box peeking in at the bottom of the results, and
// rising to take the round's cards back.
TEST_F(DeckBoxPictures, TheOpenBoxAndItsStates) {
    std::vector<PixelImage> frames;
    {
        UIDeckIcon* box = Box(Animals());
        Open(box);
        frames.push_back(Picture("open, English"));
        box->ReInit(ar);
        Engine::Localization::LocalizationSettings::SetSelectedLocale(ar);
        box->ReInit(ar);
        Settle();
        Open(box);
        frames.push_back(Picture("open, Arabic"));
    }
    TearDown();
    SetUp();
    {
        UIDeckIcon* box = Box(CustomDeck({}));
        Open(box);
        frames.push_back(Picture("a player's deck, no words yet"));
        box->OnCustomizeClicked();
        Settle();
        frames.push_back(Picture("customising"));
    }
    TearDown();
    SetUp();
    {
        UIDeckIcon* box = Box(Animals());
        Open(box);
        box->StartPlayAnimation();
        Settle();
        Dispatch(DeckEvent::HIDE_CURRENT_DECK);
        Settle();
        Dispatch(DeckEvent::SHOW_FOR_RESULT_SCREEN);
        Settle();
        frames.push_back(Picture("peeking at the results"));
        Dispatch(DeckEvent::HIDE_FOR_RESULT_SCREEN);
        Settle();
        Dispatch(DeckEvent::HIDE_CARDS);
        Settle();
        frames.push_back(Picture("taking the round's cards back"));
    }
    EXPECT_TRUE(LookSheet::MatchesReferenceIn(kReferences, Strip(frames), "deck-box-states"));
}

// Boxes at rest in a row: a deck with a new-cards sticker and the new
// banner, a player's deck with its title, a featured box with its hand.
TEST_F(DeckBoxPictures, BoxesAtRest) {
    std::vector<PixelImage> frames;
    UIDeckIcon* a = Box(Animals());
    a->deckData()->isNew = true;
    a->UpdateDeckState();
    a->ShowNewCardsSticker(true);
    auto custom = CustomDeck({"Kite"});
    custom->setCustomTitle(std::string("Our holiday"));
    Box(custom);
    Box(ArtDeck("Space", {33, 37, 99, 255}, {120, 200, 255, 255}, "stars"), true);
    Run(0.2f);
    frames.push_back(Picture("at rest"));
    EXPECT_TRUE(LookSheet::MatchesReferenceIn(kReferences, Strip(frames), "deck-box-rest"));
}

// One box with the new banner and the new-cards sticker, large, in each
// language the menu changes to: every pill refitted to its word.
TEST_F(DeckBoxPictures, TheStickersInEachLanguage) {
    using Engine::Localization::LocalizationSettings;
    LocalizationSettings::AddLocale(std::make_shared<Engine::Localization::Locale>("es"));
    slotStart = 0;
    slotSize = Vector2(432, 576);
    rowRect->setAnchoredPosition(Vector2(0, -160));
    // The large box would cover the section's heading: the row shows alone.
    for (int i = 0; i < canvasRect->childCount(); ++i)
        if (Engine::SceneObject* o = canvasRect->GetChild(i)->sceneObject(); o->name() == "Heading")
            o->SetActive(false);
    DeckDataPtr deck = Animals();
    auto spanish = std::make_shared<LocalizedDeckData>(*deck->localizedDeckData["en"]);
    spanish->language = "es";
    spanish->title = "Animales";
    deck->localizedDeckData["es"] = spanish;
    UIDeckIcon* box = Box(deck);
    deck->isNew = true;
    box->UpdateDeckState();
    box->ShowNewCardsSticker(true);
    std::vector<PixelImage> frames;
    const std::pair<Engine::Localization::LocalePtr, const char*> languages[] = {
        {en, "English"}, {fr, "French"}, {LocalizationSettings::GetLocale("es"), "Spanish"}, {ar, "Arabic"}};
    for (const auto& [locale, name] : languages) {
        LocalizationSettings::SetSelectedLocale(locale);
        box->ReInit(locale);
        Run(0.2f);
        frames.push_back(Picture(name));
    }
    EXPECT_TRUE(LookSheet::MatchesReferenceIn(kReferences, Strip(frames), "deck-box-stickers"));
}

}  // namespace
}  // namespace DeckBoxTests

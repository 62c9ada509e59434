// The custom-deck editor and the cover-photo panel drawn headless through
// the menu's perspective camera, in English and in Arabic, kept as
// reference images: the editor with eight words, with a word being typed
// and with a row half swiped away; the panel over a box with a photo
// cover, a refused picture, and the box back at rest with its photo; the
// keys' focus on the box's pencil, on the customisation's title and on its
// done button, and on a word of the editor with the keys' hints.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/image_io.h"
#include "engine/scene/scene_object.h"
#include "engine/sdl/render_device.h"
#include "engine/system/input.h"
#include "engine/system/screen.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "game/menu/editor/custom_deck_editor_prefab.h"
#include "game/menu/editor/ui_build_you_own_deck_card.h"
#include "game/menu/editor/ui_build_your_own_deck_manager.h"
#include "game/menu/editor/ui_custom_card_preview.h"
#include "game/menu/editor/ui_new_custom_card.h"
#include "game/ui/look/look.h"
#include "tests/game/menu/editor/cover_fixture.h"
#include "tests/game/ui/render/sheet_support.h"

namespace EditorTests {
namespace {

using namespace Charadix;
using Engine::Color32;
using Engine::PixelImage;
using Engine::Vector2;

constexpr int kWidth = 540, kHeight = 960;  // a 9:16 screen, 0.75 pixels per unit
constexpr int kGap = 24;
const char* kReferences = "tests/game/menu/render/reference";

PixelImage Strip(const std::vector<PixelImage>& frames) {
    PixelImage sheet;
    sheet.width = int(frames.size()) * (kWidth + kGap) + kGap;
    sheet.height = kHeight + 2 * kGap;
    sheet.pixels.assign(std::size_t(sheet.width) * std::size_t(sheet.height), Color32(Look::Palette::night));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int left = kGap + int(i) * (kWidth + kGap);
        for (int y = 0; y < frames[i].height; ++y)
            for (int x = 0; x < frames[i].width; ++x)
                sheet.pixels[std::size_t(y + kGap) * std::size_t(sheet.width) + std::size_t(left + x)] =
                    frames[i].at(x, y);
    }
    return sheet;
}

// A holiday snapshot drawn by code: sky, sun, sea and a sail, upright.
PixelImage Snapshot(int w, int h) {
    PixelImage p;
    p.width = w;
    p.height = h;
    p.pixels.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fy = float(y) / float(h), fx = float(x) / float(w);
            Color32 c;
            if (fy < 0.58f) {
                c = Color32{std::uint8_t(90 + 120 * fy), std::uint8_t(160 + 60 * fy), 235, 255};
            } else {
                const float wave = std::sin(fx * 40 + fy * 90) * 0.5f + 0.5f;
                c = Color32{20, std::uint8_t(90 + 30 * wave), std::uint8_t(150 + 40 * wave), 255};
            }
            const float sx = fx - 0.28f, sy = (fy - 0.24f) * float(h) / float(w);
            if (sx * sx + sy * sy < 0.012f) c = Color32{255, 214, 90, 255};
            // A sail: a triangle above the water line.
            if (fy > 0.36f && fy < 0.58f && fx > 0.6f && fx < 0.6f + (fy - 0.36f) * 0.9f) c = Color32{250, 250, 245, 255};
            if (fy >= 0.58f && fy < 0.62f && fx > 0.57f && fx < 0.82f) c = Color32{160, 60, 40, 255};
            p.pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = c;
        }
    return p;
}

const std::vector<std::string> kEnglishWords = {"Kite",        "Lighthouse", "Sand castle", "Ice cream",
                                                "Seagull",     "Sunburn",    "Flip-flops",  "Beach ball"};
const std::vector<std::string> kArabicWords = {"طائرة ورقية", "منارة",      "قلعة رملية", "مثلجات",
                                               "نورس",        "حروق الشمس", "شبشب",       "كرة الشاطئ"};

class EditorPictures : public CoverFixture {
  public:
    void SetUp() override {
        // The device and the text metrics first: the panel is built with the fixture.
        device = Engine::RenderDevice::CreateHeadless(kWidth, kHeight);
        ASSERT_TRUE(device);
        Engine::ShapingTextMetrics::Install();
        Look::ShapeTextures::Clear();
        CoverFixture::SetUp();
        Engine::Localization::LocalizationSettings::SetSelectedLocale(language == "ar" ? ar : en);
        editor = CustomDeckEditorPrefab::BuildEditor(canvasRect, provider, camera, language);
        panel->transform()->SetAsLastSibling();
        Engine::Canvas::ForceUpdateCanvases();
        Frame();
    }
    void TearDown() override {
        CoverFixture::TearDown();
        device.reset();
        Engine::TextMetrics::ResetForTests();
    }
    // The menu's canvas: a perspective camera over a canvas 1280 units high.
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
    void Restart(const std::string& lang) {
        TearDown();
        language = lang;
        SetUp();
    }

    CustomDeckDataPtr OwnDeck(const std::vector<std::string>& words) {
        CustomDeckDataPtr deck = CustomDeck(words);
        deck->setCustomTitle(std::string(language == "ar" ? "عطلتنا" : "Our holiday"));
        return deck;
    }
    UIDeckIcon* OpenEditor(const CustomDeckDataPtr& deck) {
        UIDeckIcon* box = Box(deck);
        Open(box);
        box->OnCustomizeClicked();
        Settle();
        box->OnCustomizeCardsClicked();
        Settle();
        return box;
    }
    Vector2 WordPoint(UICustomCardPreview* row, float share) {
        Engine::Canvas::ForceUpdateCanvases();
        const auto corners = row->text->rectTransform()->GetWorldCorners();
        const Engine::Vector3 left = (corners[0] + corners[1]) * 0.5f, right = (corners[2] + corners[3]) * 0.5f;
        const Engine::Vector3 world = left + (right - left) * share;
        const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
        return Vector2(screen.x, screen.y);
    }

    PixelImage Picture(const std::string& caption) {
        Engine::SceneObject* overlay = Engine::SceneObject::Create("Caption");
        auto* rect = overlay->AddComponent<Engine::RectTransform>();
        auto* canvas = overlay->AddComponent<Engine::Canvas>();
        canvas->setScaleFactor(0.75f);
        canvas->setSortingOrder(10);
        Look::LookText* text = Look::Label(rect, "Text", caption, Look::TypeRole::Caption, Look::Palette::snowMuted,
                                           "en", Vector2(600, 52), Look::Align::Start);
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
    UIBuildYourOwnDeckManager* editor = nullptr;
};

TEST_F(EditorPictures, TheEditor) {
    std::vector<PixelImage> frames;
    for (const char* lang : {"en", "ar"}) {
        Restart(lang);
        const bool arabic = std::string(lang) == "ar";
        OpenEditor(OwnDeck(arabic ? kArabicWords : kEnglishWords));
        ASSERT_EQ(editor->customCardPreviews().size(), 8u);
        frames.push_back(Picture(arabic ? "eight words, Arabic" : "eight words"));
        if (arabic) break;
        // A word being typed in the open input card.
        Engine::Input::TapKey(Engine::KeyCode::Return);
        Frame();
        Run(0.5f);
        Engine::Input::TypeText("Snorkel");
        Frame();
        Run(0.5f);
        frames.push_back(Picture("typing a word"));
        Engine::Input::TapKey(Engine::KeyCode::Return);
        Frame();
        Run(0.6f);
        // A row swiped two thirds of the way: it turns the erase colour. The list
        // has scrolled to the word just added; the row above it is in sight.
        UICustomCardPreview* row = editor->customCardPreviews()[editor->customCardPreviews().size() - 2].get();
        Engine::PointerEventData e;
        e.position = WordPoint(row, 0.98f);
        row->OnPointerDown(e);
        row->OnBeginDrag(e);
        const Vector2 to = WordPoint(row, 0.3f);
        for (int i = 0; i < 6; ++i) {
            e.delta = (to - e.position) * (1.0f / float(6 - i));
            e.position = e.position + e.delta;
            row->OnDrag(e);
        }
        ASSERT_EQ(row->dragState(), UICustomCardPreview::DragState::Erase);
        frames.push_back(Picture("a word swiped left, nine words"));
        row->OnPointerUp(e);
        row->OnEndDrag(e);
        Frame();
    }
    EXPECT_TRUE(LookSheet::MatchesReferenceIn(kReferences, Strip(frames), "custom-deck-editor"));
}

TEST_F(EditorPictures, TheKeysFocus) {
    std::vector<PixelImage> frames;
    for (const char* lang : {"en", "ar"}) {
        Restart(lang);
        const bool arabic = std::string(lang) == "ar";
        auto key = [this](Engine::KeyCode k, Engine::KeyCode held = Engine::KeyCode::None) {
            if (held != Engine::KeyCode::None) Engine::Input::PressKey(held);
            Engine::Input::TapKey(k);
            Frame();
            if (held != Engine::KeyCode::None) Engine::Input::ReleaseKey(held);
            Run(0.6f);
        };
        CustomDeckDataPtr deck = OwnDeck(arabic ? kArabicWords : kEnglishWords);
        deck->playInOrder = true;
        UIDeckIcon* box = Box(deck);
        Open(box);
        if (!arabic) {
            key(Engine::KeyCode::UpArrow);
            ASSERT_NE(box->keyFocus(), nullptr);
            frames.push_back(Picture("focus on the pencil"));
        } else {
            key(Engine::KeyCode::UpArrow);
        }
        key(Engine::KeyCode::Return);
        Settle();
        ASSERT_EQ(box->keyFocus(), box->titleInputField.get());
        if (!arabic) {
            frames.push_back(Picture("focus on the title"));
            key(Engine::KeyCode::Tab, Engine::KeyCode::LeftShift);
            ASSERT_EQ(box->keyFocus(), box->customizeDoneButton.get());
            frames.push_back(Picture("focus on done"));
            key(Engine::KeyCode::LeftArrow);
            key(Engine::KeyCode::LeftArrow);
        } else {
            key(Engine::KeyCode::Tab);
            key(Engine::KeyCode::Tab);
        }
        ASSERT_EQ(box->keyFocus(), box->customizeCardsButton.get());
        key(Engine::KeyCode::Return);
        Settle();
        ASSERT_TRUE(editor->isOpen());
        key(Engine::KeyCode::DownArrow);
        key(Engine::KeyCode::DownArrow);
        ASSERT_NE(editor->focusedRow(), nullptr);
        frames.push_back(Picture(arabic ? "a focused word, Arabic" : "a focused word"));
    }
    EXPECT_TRUE(LookSheet::MatchesReferenceIn(kReferences, Strip(frames), "customize-keys"));
}

TEST_F(EditorPictures, TheCoverPhoto) {
    std::vector<PixelImage> frames;
    for (const char* lang : {"en", "ar"}) {
        Restart(lang);
        const bool arabic = std::string(lang) == "ar";
        CustomDeckDataPtr deck = OwnDeck(kEnglishWords);
        UIDeckIcon* box = OpenCover(deck);
        const std::string path = File(Engine::ImageFiles::EncodePng(Snapshot(480, 320)), "snapshot.png");
        panel->OnPhotoChosen(path);
        Settle();
        ASSERT_EQ(box->currentState(), UIDeckIcon::State::CUSTOMIZE_COVER);
        if (arabic) {
            frames.push_back(Picture("the cover photo, Arabic"));
            break;
        }
        // Pinched a little larger and turned.
        Engine::PointerEventData e;
        e.scrollDelta = Vector2(0, 2);
        box->coverMaskManipulator->GetComponent<TouchManipulateTransform>()->OnScroll(e);
        frames.push_back(Picture("the cover photo, zoomed"));
        panel->OnPhotoChosen(File({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2}, "broken.png"));
        frames.push_back(Picture("a picture refused"));
        panel->OnDoneClicked();
        Settle();
        box->OnCustomizeDoneClicked();
        Settle();
        box->OnBackClicked();
        Settle();
        frames.push_back(Picture("the box at rest with its photo"));
    }
    EXPECT_TRUE(LookSheet::MatchesReferenceIn(kReferences, Strip(frames), "cover-photo"));
}

}  // namespace
}  // namespace EditorTests

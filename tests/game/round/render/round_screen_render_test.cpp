// The round screen as the room sees it, rendered headless through the SDL
// device in a 1280 x 720 window (landscape, as the phone is held at the
// forehead) and kept as reference images: the first card with the tilt
// keys, the countdown, a word, a correct and a passed card and the times-up
// card, in English and in Arabic. The round's events come from the test,
// as the round state machine sends them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/camera.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/sdl/render_device.h"
#include "tests/game/round/screens/round_screen_fixture.h"
#include "tests/game/ui/render/sheet_support.h"

namespace Charadix::RoundScreenTests {
namespace {

class RoundScreenRender : public RoundScreenFixture {
  protected:
    void SetUp() override {
        screenWidth = 1280;
        screenHeight = 720;
        RoundScreenFixture::SetUp();
        device = Engine::RenderDevice::CreateHeadless(screenWidth, screenHeight);
        ASSERT_TRUE(device);
        Look::ShapeTextures::Clear();
    }
    void TearDown() override {
        device.reset();
        RoundScreenFixture::TearDown();
    }

    // The frame as the window shows it, over the screens' background.
    Engine::PixelImage Render() {
        Engine::Canvas::ForceUpdateCanvases();
        device->BeginFrame(Look::Palette::night);
        Engine::DrawList list;
        Engine::SceneRenderer::BuildDrawList(list);
        device->Draw(list);
        return device->ReadPixels();
    }
    ::testing::AssertionResult Matches(const std::string& name) {
        return LookSheet::MatchesReferenceIn("tests/game/round/render/reference", Render(), name);
    }
    void Settle() { Frames(45); }

    // One round from the first card to the times-up card, each step drawn.
    void PlayRound(const std::string& language, const std::string& word, const std::string& second) {
        InstallStrings(language);
        BuildScreen();
        StartRound(Deck());
        Send(GameplayEvent::SHOW_INITIAL_CARD);
        Settle();
        EXPECT_TRUE(Matches("round-first-card-" + language));

        Send(GameplayEvent(GameplayEvent::SHOW_INSTRUCTION, Text(language, LanguageUtil::GET_READY)));
        Send(GameplayEvent(GameplayEvent::UPDATE_CARD_TEXT, "3"));
        Settle();
        EXPECT_TRUE(Matches("round-countdown-" + language));

        NewCard(word);
        Send(GameplayEvent(GameplayEvent::UPDATE_TIME, 58.3f));
        Settle();
        EXPECT_TRUE(Matches("round-word-" + language));

        Send(GameplayEvent(GameplayEvent::PASSWORD_CORRECT, word));
        Settle();
        EXPECT_TRUE(Matches("round-correct-" + language));

        NewCard(second);
        Send(GameplayEvent(GameplayEvent::UPDATE_TIME, 9.2f));
        Settle();
        Send(GameplayEvent(GameplayEvent::PASSWORD_PASSED, second));
        Settle();
        EXPECT_TRUE(Matches("round-pass-" + language));

        Send(GameplayEvent::TIMES_UP);
        NewCard(Text(language, LanguageUtil::TIME_UP));
        Settle();
        EXPECT_TRUE(Matches("round-times-up-" + language));
    }

    std::unique_ptr<Engine::RenderDevice> device;
};

TEST_F(RoundScreenRender, ARoundInEnglish) {
    PlayRound("en", "Giraffe", "Hippopotamus");
}

TEST_F(RoundScreenRender, ARoundInArabic) {
    PlayRound("ar", "زرافة", "فرس النهر");
}

// A photo-print round: the snow falls in front of the cards where the round
// screen's canvas is seen through a camera.
TEST_F(RoundScreenRender, SnowInFrontOfTheCardsOfAPhotoPrintRound) {
    auto* eye = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
    eye->setOrthographic(true);
    eye->setOrthographicSize(3.6f);
    eye->setBackgroundColor(Look::Palette::night);
    eye->transform()->setPosition({0, 0, -10});
    auto* canvas = canvasRect->sceneObject()->GetComponent<Engine::Canvas>();
    canvas->setRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(eye);
    canvas->setPlaneDistance(10);
    Engine::Canvas::ForceUpdateCanvases();
    BuildScreen();
    StartRound(PhotoPrintDeck());
    Send(GameplayEvent::SHOW_INITIAL_CARD);
    Send(GameplayEvent::SET_POSITION_SHOWN);
    NewCard("Snowman");
    Send(GameplayEvent(GameplayEvent::UPDATE_TIME, 33.4f));
    Settle();
    EXPECT_TRUE(Matches("round-snow-en"));
}

// The restart card parked at the bottom edge in front of a card screen
// (here a plain sheet standing for the results), its prompt in the band
// that shows.
TEST_F(RoundScreenRender, TheRestartCardInFrontOfTheResults) {
    for (const std::string language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        InstallStrings(language);
        BuildScreen();
        auto* sheet = results->sceneObject()->AddComponent<Engine::Image>();
        sheet->setColor(Look::Palette::paper);
        StartRound(Deck());
        Send(GameplayEvent::SHOW_INITIAL_CARD);
        NewCard("Giraffe");
        Settle();
        Send(GameplayEvent(GameplayEvent::SHOW_RESULT_SCREEN, std::make_shared<GameplaySessionResult>()));
        Settle();
        results->Appear();
        Settle();
        EXPECT_TRUE(Matches("round-restart-card-" + language));
        screen.rect->sceneObject()->SetActive(false);
    }
}

}  // namespace
}  // namespace Charadix::RoundScreenTests

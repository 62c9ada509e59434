// The round's card screens and its container as the room sees them,
// rendered headless through the SDL device in a 1280 x 720 window and kept
// as reference images: the recording-permission screen (its video's poster,
// the button and its key, the restart card in front, the back key's prompt)
// in English and Arabic, the photo-print name screen with a name being
// typed, and the round screen pulled down over the menu's dimming.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/scene_renderer.h"
#include "engine/os/permissions.h"
#include "engine/sdl/render_device.h"
#include "engine/ui/event_system.h"
#include "game/round/recording/recording_support.h"
#include "tests/game/round/container/gameplay_scene_fixture.h"
#include "tests/game/ui/render/sheet_support.h"

namespace Charadix::RoundScreenTests {
namespace {

class CardScreensRender : public GameplaySceneFixture {
  protected:
    void SetUp() override {
        screenWidth = 1280;
        screenHeight = 720;
        GameplaySceneFixture::SetUp();
        device = Engine::RenderDevice::CreateHeadless(screenWidth, screenHeight);
        ASSERT_TRUE(device);
        Look::ShapeTextures::Clear();
        Engine::SceneObject::Create("Events")->AddComponent<Engine::EventSystem>();
    }
    void TearDown() override {
        device.reset();
        GameplaySceneFixture::TearDown();
    }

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
    static void RefuseRecording() {
        for (const std::string& name : RecordingSupport::PermissionNames())
            Engine::Permissions::SetPolicy(name, Engine::PermissionPolicy::Refused);
    }
    // A card screen up as the round brings it, standing with the restart
    // card in front ("SHOW_FOR_RESULT_SCREEN_COMPLETE" comes from the deck
    // event hub once it does).
    void Bring(const char* screenEvent, std::shared_ptr<DeckData> d) {
        StartRound(std::move(d));
        RoundScreenFixture::Send(GameplayEvent(screenEvent, false));
        Settle();
        RoundScreenFixture::Send(GameplayEvent(DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE, false));
        Settle();
    }

    std::unique_ptr<Engine::RenderDevice> device;
};

TEST_F(CardScreensRender, ThePermissionScreenInEnglishAndArabic) {
    RefuseRecording();
    for (const std::string language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        InstallSceneStrings(language);
        BuildScene();
        Bring(GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN, Deck());
        EXPECT_TRUE(Matches("permission-screen-" + language));
        scene.container->SetContainerActive(false);
        Engine::Object::DestroyImmediate(scene.container->sceneObject());
    }
}

TEST_F(CardScreensRender, TheNameScreenWithANameBeingTyped) {
    BuildScene();
    Bring(GameplayEvent::SHOW_EVENT_SCREEN, PhotoPrintDeck());
    Engine::Input::TapKey(Engine::KeyCode::Return);
    Frame();
    Engine::Input::TypeText("Maya");
    Frames(3);
    ASSERT_TRUE(scene.nameScreen->nameField()->isFocused());
    EXPECT_TRUE(Matches("name-screen-typed-en"));
}

TEST_F(CardScreensRender, TheRoundPulledDownOverTheMenusDimming) {
    // The menu behind: its dimming over a sheet standing for the menu.
    Engine::RectTransform* menu = Look::Node(canvasRect, "Menu", Engine::Vector2(0, 0));
    Look::Stretch(menu);
    menu->sceneObject()->AddComponent<Engine::Image>()->setColor(Look::Palette::sky);
    UIMainMenuOverlay* overlay = BuildMainMenuOverlay(canvasRect, provider);
    BuildScene();
    Frame();
    RoundScreenFixture::Send(MainMenuOverlayEvent::SHOW_DECK_OVERLAY);
    StartRound(Deck());
    RoundScreenFixture::Send(MainMenuOverlayEvent::SHOW_OVERLAY);
    RoundScreenFixture::Send(GameplayEvent::SHOW_INITIAL_CARD);
    Settle();
    RoundScreenFixture::Send(GameplayEvent::START_COUNTDOWN);
    Settle();
    ASSERT_TRUE(overlay->overlay->sceneObject()->activeSelf());
    Engine::PointerEventData data;
    container->OnBeginDrag(data);
    data.delta = Engine::Vector2(0, -0.45f * 0.7f * 720);  // pixels of this window
    container->OnDrag(data);
    Settle();
    EXPECT_TRUE(Matches("round-pulled-en"));
}

}  // namespace
}  // namespace Charadix::RoundScreenTests

// The round's card screens and its container as the room sees them,
// rendered headless through the SDL device in a 1280 x 720 window and kept
// as reference images: the recording-permission screen (its video's poster,
// the button and its key, the restart card in front, the back key's prompt)
// and the photo-print name screen as it opens and with a name being typed,
// and the round screen pulled down over the menu's dimming, each in English
// and Arabic.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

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

TEST_F(CardScreensRender, TheNameScreenAsItOpensAndWithANameBeingTyped) {
    const std::pair<std::string, std::string> cases[] = {{"en", "Maya"}, {"ar", "مايا"}};
    for (const auto& [language, name] : cases) {
        SCOPED_TRACE(language);
        InstallSceneStrings(language);
        BuildScene();
        Bring(GameplayEvent::SHOW_EVENT_SCREEN, PhotoPrintDeck());
        ASSERT_EQ(scene.nameScreen->nameField()->text(), "Enter Name");
        EXPECT_TRUE(Matches("name-screen-" + language));
        Engine::Input::TapKey(Engine::KeyCode::Return);
        Frame();
        Engine::Input::TypeText(name);
        Frames(3);
        ASSERT_TRUE(scene.nameScreen->nameField()->isFocused());
        EXPECT_TRUE(Matches("name-screen-typed-" + language));
        Engine::Input::ResetForTests();
        scene.container->SetContainerActive(false);
        Engine::Object::DestroyImmediate(scene.container->sceneObject());
    }
}

// The round screen pulled down all the way, shrunk as the hint that a
// release leaves, over the menu, whose dimming has given way from the
// round's towards the deck's.
TEST_F(CardScreensRender, TheRoundPulledDownOverTheMenusDimming) {
    Engine::RectTransform* menu = Look::Node(canvasRect, "Menu", Engine::Vector2(0, 0));
    Look::Stretch(menu);
    menu->sceneObject()->AddComponent<Engine::Image>()->setColor(Look::Palette::sky);
    UIMainMenuOverlay* overlay = BuildMainMenuOverlay(canvasRect, provider);
    for (const std::string language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        InstallSceneStrings(language);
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
        // A full pull (pixels of this window): the container at -640.
        data.delta = Engine::Vector2(0, -0.7f * 720);
        container->OnDrag(data);
        Settle();
        EXPECT_TRUE(Matches("round-pulled-" + language));
        scene.container->SetContainerActive(false);
        Engine::Object::DestroyImmediate(scene.container->sceneObject());
    }
}

}  // namespace
}  // namespace Charadix::RoundScreenTests

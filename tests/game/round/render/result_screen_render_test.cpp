// The results screen as the room sees it after a scripted round of twelve
// words, correct and passed, rendered headless through the SDL device in a
// 1280 x 720 window behind the round screen's restart card, and kept as
// reference images: the list while it builds, the whole list followed to
// its end with the replay, its save row and the deck's banner, the replay
// still being prepared, the busy pill and the saved message, the row that
// asks for the recording permissions, and the review question; in English
// and in Arabic.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/capture/test_pattern_camera.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/sdl/render_device.h"
#include "engine/system/input.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/popups/popup_manager.h"
#include "game/ui/popups/yes_no_popup.h"
#include "tests/game/round/results/result_screen_fixture.h"
#include "tests/game/ui/render/sheet_support.h"

namespace Charadix::ResultTests {
namespace {

const std::vector<Word>& Words(const std::string& language) {
    static const std::vector<Word> english = {
        {"Giraffe", true},   {"Hippopotamus", false}, {"T-Rex", true},     {"Penguin", true},
        {"Kangaroo", false}, {"Octopus", true},       {"Flamingo", true},  {"Chameleon", false},
        {"Sea-lion", true},  {"Crocodile", false},    {"Butterfly", true}, {"Armadillo", true},
    };
    static const std::vector<Word> arabic = {
        {"زرافة", true},  {"فرس النهر", false}, {"تيرانوصور", true}, {"بطريق", true},
        {"كنغر", false},  {"أخطبوط", true},     {"فلامنغو", true},   {"حرباء", false},
        {"أسد البحر", true}, {"تمساح", false},  {"فراشة", true},     {"Pokémon بيكاتشو", true},
    };
    return language == "ar" ? arabic : english;
}

class ResultScreenRender : public ResultScreenFixture {
  protected:
    void SetUp() override {
        screenWidth = 1280;
        screenHeight = 720;
        ResultScreenFixture::SetUp();
        device = Engine::RenderDevice::CreateHeadless(screenWidth, screenHeight);
        ASSERT_TRUE(device);
        Look::ShapeTextures::Clear();
    }
    void TearDown() override {
        device.reset();
        ResultScreenFixture::TearDown();
    }

    Engine::PixelImage Render() {
        Engine::Canvas::ForceUpdateCanvases();
        device->BeginFrame(Look::Palette::night);
        Engine::DrawList drawn;
        Engine::SceneRenderer::BuildDrawList(drawn);
        device->Draw(drawn);
        return device->ReadPixels();
    }
    ::testing::AssertionResult Matches(const std::string& name) {
        return LookSheet::MatchesReferenceIn("tests/game/round/render/reference", Render(), name);
    }

    // The round screen with the real results screen, as the round container builds them.
    void BuildRound() {
        screen = BuildRoundScreen(canvasRect, provider);
        resultScreen = BuildResultScreen(screen.rect, provider);
        permission = AddScreen("Permission");
        name = AddScreen("Name");
        screen.manager->resultScreen = resultScreen;
        screen.manager->permissionsScreen = permission;
        screen.manager->lumigramScreen = name;
        screen.rect->sceneObject()->SetActive(true);
        // The popups stand over every screen, as in the game.
        popups->popupsLayer->transform()->SetAsLastSibling();
        Frame();
    }

    std::shared_ptr<DeckData> TitledDeck(const std::string& language, bool banner) {
        auto deck = Deck();
        auto localized = std::make_shared<LocalizedDeckData>();
        localized->title = language == "ar" ? "حيوانات البرية" : "Wild Animals";
        localized->language = language;
        deck->localizedDeckData[language] = localized;
        if (banner) deck->banner = std::make_shared<Tavrix::AdvancedTexture>(BannerPicture());
        return deck;
    }
    // A sponsor's banner: a band of the look's colours.
    static std::shared_ptr<Engine::Texture2D> BannerPicture() {
        auto texture = std::make_shared<Engine::Texture2D>(1200, 200);
        std::vector<Engine::Color32> pixels(std::size_t(1200 * 200));
        const Engine::Color32 colours[] = {Engine::Color32(255, 201, 60, 255), Engine::Color32(255, 77, 141, 255),
                                           Engine::Color32(31, 200, 200, 255), Engine::Color32(77, 163, 255, 255)};
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 1200; ++x) pixels[std::size_t(y * 1200 + x)] = colours[((x + y) / 150) % 4];
        texture->SetPixels32(pixels);
        texture->Apply();
        return texture;
    }
    // The replay's picture as the player shows a frame: the test pattern's bars.
    void ShowAFrame() {
        UIReplayPreview* replay = resultScreen->replayPreview();
        ASSERT_NE(replay, nullptr);
        auto& target = *replay->videoPlayer->targetTexture();
        std::vector<Engine::Color32> pixels(std::size_t(target.width() * target.height()));
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                pixels[std::size_t(y * target.width() + x)] = Engine::TestPattern::BarAt(x, target.width(), 0);
        target.SetPixels32(pixels);
        target.Apply();
    }

    // The round's end as the round state sends it: the results come up.
    void EndRound(std::shared_ptr<GameplaySessionResult> session, std::shared_ptr<DeckData> deck) {
        StartRound(deck);
        Send(GameplayEvent::SHOW_INITIAL_CARD);
        NewCard("Armadillo");
        Frames(45);
        Send(GameplayEvent(GameplayEvent::SHOW_RESULT_SCREEN, session));
        Frames(int(ResultMotion::appear * 60) + 3);
    }
    void Settle() {
        AllRows();
        for (int i = 0; i < 600 && resultScreen->autoscroll(); ++i) Frame();
        Frames(45);
    }

    std::unique_ptr<Engine::RenderDevice> device;
};

TEST_F(ResultScreenRender, TheListOfATwelveWordRound) {
    for (const std::string language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        InstallStrings(language);
        BuildRound();
        auto session = Session(Words(language), true);
        session->setPreviewFileUrl(Recording());
        EndRound(session, TitledDeck(language, true));
        for (int i = 0; i < 3; ++i) NextRow();
        Frames(20);
        EXPECT_TRUE(Matches("results-building-" + language));
        Settle();
        ShowAFrame();
        Frames(2);
        EXPECT_EQ(Total(), "8");
        EXPECT_TRUE(Matches("results-list-" + language));
        screen.rect->sceneObject()->SetActive(false);
    }
}

TEST_F(ResultScreenRender, TheReplayBeingPreparedThenSavingAndSaved) {
    InstallStrings("en");
    BuildRound();
    auto session = Session({{"Giraffe", true}, {"Hippopotamus", false}}, true);
    EndRound(session, TitledDeck("en", false));
    Settle();
    EXPECT_TRUE(Matches("results-preparing-replay-en"));

    session->setPreviewFileUrl(Recording());
    ShowAFrame();
    Engine::Input::TapKey(Engine::KeyCode::S);
    Frame();
    ASSERT_TRUE(resultScreen->savingProgress->activeSelf());
    EXPECT_TRUE(Matches("results-saving-en"));
    Frames(5);
    ASSERT_TRUE(resultScreen->saveVideoButton()->savedCompleteMessage->activeSelf());
    EXPECT_TRUE(Matches("results-saved-en"));
}

TEST_F(ResultScreenRender, TheRowAskingForTheRecordingPermissions) {
    Engine::Permissions::SetPolicy(RecordingSupport::kStoragePermission, Engine::PermissionPolicy::Refused);
    for (const std::string language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        InstallStrings(language);
        BuildRound();
        EndRound(Session({Words(language)[0], Words(language)[1], Words(language)[2]}, false),
                 TitledDeck(language, false));
        Settle();
        EXPECT_TRUE(Matches("results-permission-" + language));
        screen.rect->sceneObject()->SetActive(false);
    }
}

// A deck with a dark score-card background of its own, with and without
// its own header and word colours, on a machine whose recording
// permissions are held though the round had no replay (no camera): the
// poll has taken the button's interactable flag, and the row must still
// read at full strength, its explanation and the words light on the dark.
TEST_F(ResultScreenRender, TheRowAskingForTheRecordingPermissionsOnADarkDeckOfItsOwn) {
    const auto rgb = [](int r, int g, int b) { return Engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1); };
    const struct {
        const char* picture;
        bool ownInks;
    } cases[] = {{"results-permission-dark-deck-en", true}, {"results-permission-dark-background-en", false}};
    InstallStrings("en");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        BuildRound();
        auto deck = TitledDeck("en", false);
        deck->scoreCardBackgroundColor = ColorWrapper(rgb(0x12, 0x35, 0x5B));
        if (c.ownInks) {
            deck->scoreCardHeaderTintColor = ColorWrapper(rgb(0xFF, 0x5E, 0x5B));
            deck->scoreCardWordLabelTextColorCorrect = ColorWrapper(rgb(0xFF, 0xFF, 0xFF));
            deck->scoreCardWordLabelTextColorPass = ColorWrapper(rgb(0x9F, 0xB3, 0xC8));
        }
        EndRound(Session({Words("en")[0], Words("en")[1], Words("en")[2]}, false), deck);
        Settle();
        ASSERT_NE(resultScreen->askPermissionButton(), nullptr);
        EXPECT_FALSE(resultScreen->askPermissionButton()->interactable());
        EXPECT_TRUE(Matches(c.picture));
        screen.rect->sceneObject()->SetActive(false);
    }
}

TEST_F(ResultScreenRender, TheReviewQuestionOverTheResults) {
    InstallStrings("en");
    BuildRound();
    auto session = Session({{"Giraffe", true}}, true);
    session->setPreviewFileUrl(Recording());
    EndRound(session, TitledDeck("en", false));
    Settle();
    ShowAFrame();
    resultScreen->Share();
    resultScreen->Share();
    ASSERT_NE(dynamic_cast<YesNoPopup*>(popups->CurrentPopup()), nullptr);
    Frames(10);
    EXPECT_TRUE(Matches("results-review-en"));
}

}  // namespace
}  // namespace Charadix::ResultTests

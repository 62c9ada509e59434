// The card copy the recorder draws into the video: a round-screen card that
// every recorder call reaches, laid out as the room's card and scaled into
// a band of the video that follows the video's size.

#include "game/round/screens/recording_card_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/system/texture2d.h"
#include "framework/presentation/images/advanced_texture.h"
#include "tests/game/round/screens/round_screen_fixture.h"

namespace Charadix::RoundScreenTests {
namespace {

using Engine::Color;
using Engine::Vector2;

// Checks that calls on the recorder's view reach the UICard inside it, and that the view scales
// and places itself within a video's rectangle. Video makes that rectangle under the fixture's
// canvas; Copy builds the view in it, shows it and runs a frame so that its layout is in place
// before a test looks. The first test drives one view through a table of calls whose order counts;
// the second builds a new video and view per case and compares them with numbers worked out from
// the video's size.
class RecordingCardViewTest : public RoundScreenFixture {
  protected:
    // A video's rect of that size, as the recording scene's canvas is.
    Engine::RectTransform* Video(Vector2 size) {
        Engine::RectTransform* video = Look::Node(canvasRect, "Video", size);
        return video;
    }
    RecordingCardView* Copy(Engine::RectTransform* video, bool photoPrint = false) {
        auto* view = dynamic_cast<RecordingCardView*>(BuildRecordingCard(video, photoPrint));
        EXPECT_NE(view, nullptr);
        view->SetShown(true);
        Frame();
        return view;
    }
};

// One view serves the whole table and nothing is reset between rows, so a row starts from what the
// earlier ones left: one row hides the card and the next shows it again.
TEST_F(RecordingCardViewTest, EveryCallOfTheRecorderReachesTheRoomsKindOfCard) {
    RecordingCardView* view = Copy(Video({640, 320}));
    UICard* card = view->card.get();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isActiveAndEnabled());
    const Color gold = Look::Hex("#F4C542");
    auto picture = std::make_shared<Tavrix::AdvancedTexture>(std::make_shared<Engine::Texture2D>(8, 8));
    auto colouredDeck = Deck();
    colouredDeck->cardTextAttributes = std::make_shared<ColorSetData>();
    colouredDeck->cardTextAttributes->foregroundColor = ColorWrapper(gold);
    UICard* decorated = nullptr;

    // The lambdas hold the locals by reference. Effects are read straight after the call, with no
    // frame in between, except in the last row, which runs one itself.
    const struct {
        const char* what;
        std::function<void()> call;
        std::function<bool()> reached;
    } cases[] = {
        {"the word", [&] { view->SetText("Giraffe"); },
         [&] { return card->cardText->text() == "Giraffe"; }},
        {"the timer", [&] { view->SetTime(42.4f); }, [&] { return card->timeText->text() == "0:42"; }},
        {"the timer hidden", [&] { view->HideTime(); },
         [&] { return !card->timeText->sceneObject()->activeSelf(); }},
        {"a pop of the word", [&] { view->AnimateText(); }, [&] { return card->textTween->isPlaying(); }},
        {"the correct face", [&] { view->SetCorrect(); },
         [&] { return card->faceColors().fill == Look::Palette::cardCorrect; }},
        {"the passed face", [&] { view->SetPassed(); },
         [&] { return card->faceColors().fill == Look::Palette::cardPass; }},
        {"the times-up face", [&] { view->SetTimesUp(); },
         [&] { return card->faceColors().fill == Look::Palette::cardTimeUp; }},
        {"the deck's colours",
         [&] {
             // The override gives just the first colour; SetNormal then puts it on a face that
             // still wears the times-up colour.
             view->OverrideColors(ColorWrapper(gold), std::nullopt, std::nullopt, std::nullopt);
             view->SetNormal();
         },
         [&] { return card->faceColors().fill == gold; }},
        {"the deck's text colour with its text attributes",
         [&] {
             // With a null font, the gold can come only from the deck's text attributes, and the
             // correct face has to keep its own fill.
             view->SetFont(nullptr, colouredDeck.get());
             view->SetCorrect();
         },
         [&] {
             return card->faceColors().text == gold && card->faceColors().fill == Look::Palette::cardCorrect;
         }},
        {"the deck's overlay", [&] { view->SetGameOverlay(picture); },
         [&] { return card->gameOverlay->sceneObject()->activeSelf(); }},
        {"the instruction's picture", [&] { view->SetInstruction(picture); },
         [&] { return card->animationImage->sceneObject()->activeSelf(); }},
        {"a decorator",
         [&] { view->Decorate(GameplayManager::CardDecorator::Action([&](UICard& c) { decorated = &c; })); },
         [&] { return decorated == card; }},
        {"hidden", [&] { view->SetShown(false); }, [&] { return !card->sceneObject()->activeSelf(); }},
        {"shown again, the word and not the restart prompt",
         [&] {
             view->SetShown(true);
             Frame();
         },
         [&] {
             // Reads 0 for a component that is inactive or has no CanvasGroup, so the prompt
             // passes whether faded out or switched off, while the word must be active and fully
             // opaque.
             auto alpha = [](Engine::Component* c) {
                 auto* group = c->sceneObject()->GetComponent<Engine::CanvasGroup>();
                 return c->sceneObject()->activeInHierarchy() && group ? group->alpha() : 0.0f;
             };
             return card->sceneObject()->activeSelf() && alpha(card->textAlphaTween.get()) == 1 &&
                    alpha(card->swipeUpAlphaTween.get()) == 0;
         }},
    };
    for (const auto& c : cases) {
        c.call();
        EXPECT_TRUE(c.reached()) << c.what;
    }
}

// The scale is 0.45 of the video's height over 720, so a height of 320 gives 0.2, with a gap of
// 0.03 * 320 = 9.6 units. At 320 by 640 the height alone would give 0.4; the width holds it to
// 0.25, while the gap still follows the height at 19.2.
TEST_F(RecordingCardViewTest, TheCardFillsABandOfTheVideoThatFollowsItsSize) {
    const struct {
        const char* what;
        Vector2 video;
        bool photoPrint;
        float scale;  // of the card as the room sees it
        float edge;   // from the bottom (ordinary) or the top (photo-print)
    } cases[] = {
        {"a small video", {640, 320}, false, 320 * 0.45f / 720, 320 * 0.03f},
        {"a large one", {1280, 720}, false, 0.45f, 720 * 0.03f},
        {"a narrow one: the card keeps to its width", {320, 640}, false, 0.25f, 640 * 0.03f},
        {"photo-print, at the top", {640, 320}, true, 320 * 0.45f / 720, 320 * 0.03f},
    };
    for (const auto& c : cases) {
        // Built at one size and resized afterwards, so a view that measured its video just once
        // would fail the cases of another size.
        Engine::RectTransform* video = Video({640, 320});
        RecordingCardView* view = Copy(video, c.photoPrint);
        // The round sets the video's size after the scene is built.
        video->setSizeDelta(c.video);
        Frame();
        auto* band = Engine::ComponentCast<Engine::RectTransform>(view->transform());
        EXPECT_NEAR(band->localScale().x, c.scale, 1e-4) << c.what;
        EXPECT_EQ(band->rect().size(), RecordingCardView::kDesignSize) << c.what;
        EXPECT_FLOAT_EQ(band->anchorMin().y, c.photoPrint ? 1.0f : 0.0f) << c.what;
        // From a top anchor, inwards is negative y.
        EXPECT_NEAR(band->anchoredPosition().y, c.photoPrint ? -c.edge : c.edge, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(band->anchoredPosition().x, 0) << c.what;
        // Inside the video, whatever its shape.
        EXPECT_LE(RecordingCardView::kDesignSize.x * c.scale, c.video.x + 1e-3) << c.what;
        EXPECT_LE(RecordingCardView::kDesignSize.y * c.scale + c.edge, c.video.y) << c.what;
        // Takes the view away with its video before the next case builds its own.
        Engine::Object::DestroyImmediate(video->sceneObject());
    }
}

}  // namespace
}  // namespace Charadix::RoundScreenTests

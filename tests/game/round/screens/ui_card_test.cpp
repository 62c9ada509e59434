// One card of the round screen: the timer and its pulses, the faces of the
// four states with a deck's overrides, the pictures, the word's limits, the
// entrances and exits and their callbacks, the restart card's prompt and
// where its drags go.

#include "game/round/screens/ui_card.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/texture2d.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/ui/look/fonts.h"
#include "tests/game/round/screens/round_screen_fixture.h"
#include "tests/support/log_capture.h"

namespace Charadix::RoundScreenTests {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// Builds cards on the fixture's canvas, drives them through their public calls and reads back what
// their texts, images and tweens hold. A card gets nowhere by itself: it has to be switched on and
// given a frame before it has started, and tweens move as the tests step frames. Many checks
// therefore follow one path: call a setter, step a known number of frames, then look at the
// tween's target or the object's final state. Tables of cases either build a new card for each row
// or reuse one card on purpose, so that a row also proves the earlier row's settings are gone.
class UICardTest : public RoundScreenFixture {
  protected:
    // A card on the canvas, woken and started.
    UICard* Card(const std::string& name = "Card") {
        UICard* card = BuildCard(canvasRect, name);
        card->sceneObject()->SetActive(true);
        // Switching the card on wakes it; this frame lets it start, which the size limits and the
        // other values worked out at the start depend on. Tests that must change something
        // beforehand call BuildCard themselves.
        Frame();
        return card;
    }
    static std::string Timer(const UICard* card) { return card->timeText->text(); }
    static bool Pulsing(const UICard* card) { return card->timeTween->isPlaying(); }
    // Reads the size the pulse is heading for, not the size at this moment, so it can be checked
    // right after SetTime without stepping a frame.
    static float PulseTo(const UICard* card) { return card->timeTween->endScale.x; }
    static std::shared_ptr<Tavrix::AdvancedTexture> Picture(int w = 40, int h = 20) {
        auto texture = std::make_shared<Engine::Texture2D>(w, h);
        return std::make_shared<Tavrix::AdvancedTexture>(texture);
    }
};

// The shown second is the time rounded to the nearest whole number, with halves going to the even
// one. A pulse needs a change of the shown second and a time of ten or less before rounding. Its
// size is 1.35 less 0.025 for each second left: 9 gives 1.35 - 0.225 = 1.125, and 10 gives 1.1.
TEST_F(UICardTest, TheTimerShowsWholeSecondsAndPulsesInTheLastTen) {
    struct Step {
        float time;
        const char* shown;
        std::optional<float> pulse;  // the pulse's size, none for no pulse
    };
    // The first step of a row often just sets the second being shown, because the second step is
    // judged against it: 59.5 after 60 still shows 1:00, so nothing changes.
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"a minute", {{60, "1:00", {}}}},
        {"59.5 rounds to 60 and changes nothing", {{60, "1:00", {}}, {59.5f, "1:00", {}}}},
        {"58.5 rounds to the even 58", {{60, "1:00", {}}, {58.5f, "0:58", {}}}},
        {"11.5 rounds up to 12, 10.5 down to 10 without a pulse", {{11.5f, "0:12", {}}, {10.5f, "0:10", {}}}},
        {"nine seconds pulse to 1.125", {{20, "0:20", {}}, {9, "0:09", 1.125f}}},
        {"a direct 10 on another second pulses to 1.1", {{20, "0:20", {}}, {10, "0:10", 1.1f}}},
        {"zero pulses to 1.35", {{1, "0:01", 1.325f}, {0.2f, "0:00", 1.35f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new card per row, so the second left over from the previous row cannot hide a change
        // in this one.
        UICard* card = Card();
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.time);
            // Ends the pulse of the step before. Otherwise the playing flag could be left over
            // from that step and would say nothing about this call to SetTime.
            card->timeTween->Stop(false, false);
            card->SetTime(s.time);
            EXPECT_EQ(Timer(card), s.shown);
            EXPECT_EQ(Pulsing(card), s.pulse.has_value());
            if (s.pulse) {
                EXPECT_FLOAT_EQ(PulseTo(card), *s.pulse);
            }
        }
    }
}

// Runs the clock down at sixty frames a second and records each change of the text with the pulse
// it started. 0:10 appears at about 10.5, still above ten, and the text does not change again when
// the time passes 10.0, so the first pulse comes with 0:09.
TEST_F(UICardTest, ACountdownFirstPulsesAtNineAndLastAtZero) {
    UICard* card = Card();
    std::vector<std::pair<std::string, std::optional<float>>> changes;
    std::string shown;
    const float dt = 1.0f / 60;
    for (float t = 11.0f; t >= 0; t -= dt) {
        // Has to be read before SetTime. A pulse already running would otherwise count as one
        // started by this change, so an entry gets a size only if the previous pulse had ended.
        bool wasPulsing = Pulsing(card);
        card->SetTime(t);
        if (Timer(card) != shown) {
            shown = Timer(card);
            bool started = Pulsing(card) && !wasPulsing;
            changes.emplace_back(shown, started ? std::optional<float>(PulseTo(card)) : std::nullopt);
        }
        Frame(dt);
    }
    // From 0:11 down to 0:00 there are twelve different texts. This must be an ASSERT, since the
    // lines below index into the list. The subtraction may drift a little near zero, which does no
    // harm: 0:00 is already shown from half a second.
    ASSERT_GE(changes.size(), 12u);
    EXPECT_EQ(changes[0].first, "0:11");
    EXPECT_EQ(changes[1].first, "0:10");
    EXPECT_FALSE(changes[1].second) << "0:10 comes just below 10.5: no pulse yet";
    EXPECT_EQ(changes[2].first, "0:09");
    ASSERT_TRUE(changes[2].second);
    EXPECT_FLOAT_EQ(*changes[2].second, 1.125f);
    EXPECT_EQ(changes.back().first, "0:00");
    ASSERT_TRUE(changes.back().second);
    EXPECT_FLOAT_EQ(*changes.back().second, 1.35f);
}

// The target for 8 is 1.35 - 8 * 0.025 = 1.15. The second wait, 0.01 s, is much shorter than the
// first, 0.05 s, so a pulse begun again from 1 would still be smaller than the size noted before.
TEST_F(UICardTest, APulseStillRunningGoesOnTowardsTheNewSize) {
    UICard* card = Card();
    card->SetTime(9);
    Frame(0.05f);
    float before = card->timeText->transform()->localScale().x;
    card->SetTime(8);
    EXPECT_FLOAT_EQ(PulseTo(card), 1.15f);
    Frame(0.01f);
    EXPECT_GT(card->timeText->transform()->localScale().x, before) << "not restarted from 1";
}

TEST_F(UICardTest, HiddenTimeComesBackWithTheNextSecondAndPutsTheWordBack) {
    UICard* card = BuildCard(canvasRect, "Card");
    // The word is moved off centre before the card is switched on, so the card already finds it
    // there when it wakes. With an x of 0, hiding and showing the timer would make no visible
    // difference to the word.
    card->cardText->rectTransform()->setAnchoredPosition(Vector2(30, 12));
    card->sceneObject()->SetActive(true);
    Frame();
    card->SetTime(30);
    card->HideTime();
    EXPECT_FALSE(card->timeText->sceneObject()->activeSelf());
    // Without the timer the word is centred across the card; only x changes, and the height of 12
    // stays.
    EXPECT_EQ(card->cardText->rectTransform()->anchoredPosition(), Vector2(0, 12));
    card->SetTime(29.8f);  // the same second
    EXPECT_FALSE(card->timeText->sceneObject()->activeSelf());
    // 29.8 still rounds to the 30 last shown, so SetTime left the timer hidden; 29.2 rounds to 29,
    // and that change brings the timer and the word's x of 30 back.
    card->SetTime(29.2f);
    EXPECT_TRUE(card->timeText->sceneObject()->activeSelf());
    EXPECT_EQ(Timer(card), "0:29");
    EXPECT_EQ(card->cardText->rectTransform()->anchoredPosition(), Vector2(30, 12));
}

TEST_F(UICardTest, FacesTakeTheDecksOverridesOneStateAtATime) {
    const Color deckGreen = Look::Hex("#2E7D5B"), deckNight = Look::Hex("#101010");
    const Color own[4] = {Look::Palette::cardNormal, Look::Palette::cardCorrect,
                          Look::Palette::cardPass, Look::Palette::cardTimeUp};
    const struct {
        const char* what;
        // In the order normal, correct, passed, time up. An empty optional and a wrapper with no
        // colour set must both fall back to the card's own colour.
        std::optional<ColorWrapper> overrides[4];
        Color expected[4];
    } cases[] = {
        {"no overrides: the card's own", {}, {own[0], own[1], own[2], own[3]}},
        {"only correct", {{}, ColorWrapper(deckGreen), {}, {}}, {own[0], deckGreen, own[2], own[3]}},
        {"an unset override keeps the card's own",
         {ColorWrapper(), {}, {}, ColorWrapper(deckNight)},
         {own[0], own[1], own[2], deckNight}},
    };
    // One card serves all rows, so each call to OverrideColors must also drop what the last one
    // set: the green from the second row has to be gone in the third.
    UICard* card = Card();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        card->OverrideColors(c.overrides[0], c.overrides[1], c.overrides[2], c.overrides[3]);
        card->SetNormal();
        EXPECT_EQ(card->colorOverlay->color(), c.expected[0]);
        card->SetCorrect();
        EXPECT_EQ(card->colorOverlay->color(), c.expected[1]);
        card->SetPassed();
        EXPECT_EQ(card->colorOverlay->color(), c.expected[2]);
        card->SetTimesUp();
        EXPECT_EQ(card->colorOverlay->color(), c.expected[3]);
    }
}

TEST_F(UICardTest, TextOnEveryFaceReadsAndADecksTextColourWins) {
    UICard* card = Card();
    card->SetPassed();
    EXPECT_EQ(card->cardText->color(), Look::Palette::ink) << "ink on orange";
    card->SetCorrect();
    EXPECT_EQ(card->cardText->color(), Look::Palette::snow);
    EXPECT_EQ(card->timeText->color(), Look::Palette::snow);
    const Color gold = Look::Hex("#F4C542");
    card->OverrideColors({}, {}, {}, {}, ColorWrapper(gold));
    // The override is given after the earlier faces, and entering a state again applies it. Passed
    // is the telling state, because its own text colour is ink and not snow.
    card->SetPassed();
    EXPECT_EQ(card->cardText->color(), gold);
}

TEST_F(UICardTest, SetNormalClearsTheAnimationTheOtherStatesKeepIt) {
    UICard* card = Card();
    for (auto state : {&UICard::SetCorrect, &UICard::SetPassed, &UICard::SetTimesUp}) {
        // Set again before each state, so that a state which cleared the picture would fail under
        // its own turn and not be covered by the next one.
        card->SetAnimation(Picture());
        (card->*state)();
        EXPECT_TRUE(card->animationImage->sceneObject()->activeSelf());
        EXPECT_NE(card->animationImage->sprite(), nullptr);
    }
    card->SetNormal();
    EXPECT_FALSE(card->animationImage->sceneObject()->activeSelf());
    EXPECT_EQ(card->animationImage->sprite(), nullptr);
}

TEST_F(UICardTest, AnAnimationCoversTheFaceAndTheOverlayFollowsTheDeck) {
    UICard* card = Card();
    card->SetAnimation(Picture());
    Vector3 scale = card->animationImage->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, 1);  // stretched over the face already
    EXPECT_FLOAT_EQ(scale.y, 1);
    // A null instruction switches the animation picture off, the same as having none to show.
    card->SetInstruction(nullptr);
    EXPECT_FALSE(card->animationImage->sceneObject()->activeSelf());

    // An upright picture, 384 wide and 512 high. After the quarter turn its height becomes the
    // width, which is why the sprite's texture is expected to be 512 wide.
    card->SetGameOverlay(Picture(384, 512));
    ASSERT_TRUE(card->gameOverlay->sceneObject()->activeSelf());
    // Turned a quarter: the upright overlay lies along the landscape face.
    Engine::Sprite* sprite = card->gameOverlay->sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture()->width(), 512);
    card->SetGameOverlay(nullptr);
    EXPECT_FALSE(card->gameOverlay->sceneObject()->activeSelf());
}

TEST_F(UICardTest, TheCameraPictureShowsThroughATintedFace) {
    UICard* card = Card();
    card->SetNormal();
    // The face was coloured before the camera picture arrived, so its alpha has to drop at once,
    // without waiting for the next state. A later state brings a new colour but must keep that
    // alpha, and removing the picture makes the face opaque again.
    card->SetCameraPreview(std::make_shared<Engine::Texture2D>(64, 36));
    EXPECT_TRUE(card->cameraPreview->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(card->colorOverlay->color().a, UICard::kFaceAlphaOverCamera);
    card->SetCorrect();
    EXPECT_FLOAT_EQ(card->colorOverlay->color().a, UICard::kFaceAlphaOverCamera);
    card->SetCameraPreview(nullptr);
    EXPECT_FALSE(card->cameraPreview->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(card->colorOverlay->color().a, 1);
}

TEST_F(UICardTest, StartingSetsTheWordsLimitsFromTheFace) {
    // The capture must exist before the card does, because the message is written while the card
    // starts.
    TestSupport::LogCapture log;
    UICard* card = Card();
    Vector2 face = card->colorOverlay->rectTransform()->rect().size();
    auto* fitter = card->cardText->sceneObject()->GetComponent<Tavrix::LimitedContentSizeFitter>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_FLOAT_EQ(fitter->maxHorizontalSize, face.x - 150);
    EXPECT_FLOAT_EQ(fitter->maxVerticalSize, face.y - 300);
    EXPECT_EQ(card->cardText->rectTransform()->rect().size(), Vector2(face.x - 150, face.y - 300));
    // The message gives the vertical limit first. The face is 2180 by 1184, a canvas of 2276 by
    // 1280 less 96 each way, so the limits are 1184 - 300 = 884 and 2180 - 150 = 2030.
    EXPECT_EQ(log.Count(Engine::LogType::Log, "CARD TEST: Setting maxValues :884, 2030"), 1u)
        << "the face is the screen less 48 on each side";
}

TEST_F(UICardTest, LongWordsAreFittedInsideTheFace) {
    UICard* card = Card();
    const struct {
        const char* word;
        bool largest;
        bool wraps;  // at spaces, onto lines of the box's width
    } words[] = {{"Cat", true, false},
                 {"Supercalifragilisticexpialidocious", false, false},
                 {"The Hitchhiker's Guide to the Galaxy", false, true}};
    for (const auto& w : words) {
        SCOPED_TRACE(w.word);
        card->SetText(w.word);
        // Layout is otherwise left until the canvas next updates, and the sizes read below would
        // belong to the word before.
        Engine::Canvas::ForceUpdateCanvases();
        const float size = float(card->cardText->fontSize());
        EXPECT_EQ(size == Look::Type::Style(Look::TypeRole::Word).size, w.largest);
        EXPECT_GE(size, Look::Type::wordMinimum);
        Engine::Rect box = card->cardText->rectTransform()->rect();
        // The preferred width is that of the text on one line, so for a text that wraps it may
        // rightly exceed the box; there the height is what tells whether it fits. The extra unit
        // allows for rounding.
        if (!w.wraps) {
            EXPECT_LE(card->cardText->preferredWidth(), box.width + 1);
        }
        EXPECT_LE(card->cardText->preferredHeight(), box.height + 1);
    }
}

// Setting the text is what puts the timer in its corner for the current language: top left with a
// negative x in Arabic, top right with a positive x in English. The same card is used for both, so
// the corner must be able to change back.
TEST_F(UICardTest, ArabicTextReadsRightToLeftWithTheTimerAtTheStartCorner) {
    InstallStrings("ar");
    UICard* card = Card();
    card->SetText("زرافة");
    card->SetTime(42);
    EXPECT_TRUE(card->cardText->rightToLeft());
    EXPECT_FALSE(card->timeText->rightToLeft()) << "times read left to right";
    EXPECT_EQ(card->timeText->font()->name(), Look::Fonts::FamilyFor("en", Look::FaceUse::Display, "0:42"));
    auto* box = Engine::ComponentCast<Engine::RectTransform>(card->timeContainer->transform());
    EXPECT_EQ(box->anchorMin(), Vector2(0, 1));
    EXPECT_LT(box->anchoredPosition().x, 0);
    InstallStrings("en");
    card->SetText("Giraffe");
    EXPECT_EQ(box->anchorMin(), Vector2(1, 1));
    EXPECT_GT(box->anchoredPosition().x, 0);
}

TEST_F(UICardTest, TheNewCardSlideReportsItsSwapPointThenItsEnd) {
    UICard* card = Card();
    std::vector<std::string> said;
    card->onAnimtionSwapPointReached = UICard::Callback([&] { said.push_back("swap"); });
    card->onAnimationComplete = UICard::Callback([&] { said.push_back("complete"); });
    card->ShowNewCard();
    EXPECT_TRUE(card->IsAnimating());
    // Turns seconds into frames at sixty a second, rounded up, with one to spare so the end is
    // surely passed. A slide of 0.25 s would take 15 frames, so 16 are stepped.
    Frames(int(std::ceil(CardMotion::slideOut * 60)) + 1);
    EXPECT_EQ(said, std::vector<std::string>{"swap"});
    // Not compared with the full distance, because the spare frame may already have started the
    // way back.
    EXPECT_GT(card->rectTransform()->anchoredPosition().x, CardMotion::slideDistance * 0.9f);
    Frames(int(std::ceil(CardMotion::slideBack * 60)) + 1);
    EXPECT_EQ(said, (std::vector<std::string>{"swap", "complete"}));
    EXPECT_FALSE(card->IsAnimating());
    EXPECT_EQ(card->rectTransform()->anchoredPosition(), Vector2(0, 0));
}

TEST_F(UICardTest, AHiddenCardSwitchesOffUnlessShownAgainFirst) {
    UICard* card = Card();
    card->HideCard();
    Frames(30);
    EXPECT_FALSE(card->sceneObject()->activeSelf());

    card->sceneObject()->SetActive(true);
    card->HideCard();
    Frame();
    // Comes one frame into the hide. The forty frames that follow are more than the thirty in
    // which the first hide finished, so a switch-off still pending would have happened by the
    // check.
    card->ShowNewCard();
    Frames(40);
    EXPECT_TRUE(card->sceneObject()->activeSelf()) << "the hide no longer switches it off";
}

TEST_F(UICardTest, TheRestartCardRisesToItsCoverageAndLeavesAbove) {
    UICard* card = Card();
    card->ShowAsRestart();
    // A landscape screen: 12% of the 1280 units show; the card is 1184 high.
    const float restart = 1280 * 0.12f - 640 - 592;
    EXPECT_FLOAT_EQ(card->resultCardInitialPosition(), restart);
    // The entrance starts at -1382, with the top edge 150 below the screen; the exit below ends at
    // 1382, the mirror image, with the bottom edge 150 above it.
    EXPECT_FLOAT_EQ(card->showAsRestartTween->startPosition.y, -(640 + 592 + 150));
    Frames(40);
    EXPECT_NEAR(card->rectTransform()->anchoredPosition().y, restart, 0.01f);
    card->rectTransform()->setAnchoredPosition(Vector2(0, 0));
    card->LeaveScreen();
    EXPECT_FLOAT_EQ(card->leaveScreenTween->endPosition.y, 640 + 592 + 150);
    Frames(40);
    EXPECT_NEAR(card->rectTransform()->anchoredPosition().y, 640 + 592 + 150, 0.01f);
}

// The expected values fall on a line, 0.2 less 0.08 times width over height, until the screen is
// square, and stay at 0.12 beyond. At 640 by 1280 that is 0.2 - 0.08 * 0.5 = 0.16.
TEST_F(UICardTest, TheRestartCoverageFollowsTheScreensAspect) {
    const struct {
        int width, height;
        float coverage;
    } cases[] = {{128, 1280, 0.192f}, {640, 1280, 0.16f}, {1280, 1280, 0.12f}, {2276, 1280, 0.12f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Set before the card is built, since the coverage is read from a card that has just
        // started on this screen.
        Engine::Screen::SetResolution(c.width, c.height);
        UICard* card = Card();
        EXPECT_NEAR(card->resultScreenCoverage, c.coverage, 1e-6f);
    }
}

TEST_F(UICardTest, PromptAndWordSwapAtOnceOrByFading) {
    UICard* card = Card();
    auto* prompt = card->swipeUpAlphaTween->sceneObject();
    auto alpha = [](Engine::SceneObject* o) { return o->GetComponent<Engine::CanvasGroup>()->alpha(); };
    auto* word = card->textAlphaTween->sceneObject();
    EXPECT_FALSE(prompt->activeSelf()) << "off from the start";

    // False shows the prompt and hides the word, true the reverse. The forced call takes effect at
    // once, so no frame is stepped before the checks.
    card->ForceRestartDragMode(false);
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_FLOAT_EQ(alpha(prompt), 1);
    EXPECT_FLOAT_EQ(alpha(word), 0);

    card->SwitchRestartDragMode(true);
    Frames(4);
    card->SwitchRestartDragMode(false);  // turns back from where it is
    Frames(30);
    // The first fade was heading for a hidden prompt, and a prompt that has faded out is switched
    // off. Having been turned round, that fade must not switch it off later.
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_FLOAT_EQ(alpha(prompt), 1);
    EXPECT_FLOAT_EQ(alpha(word), 0);

    card->ForceRestartDragMode(true);
    EXPECT_FALSE(prompt->activeSelf()) << "a faded-out prompt is switched off";
    EXPECT_FLOAT_EQ(alpha(word), 1);
}

// A parent that takes drags, as the round container does.
class DragTaker : public Engine::Behaviour,
                  public Engine::IBeginDragHandler,
                  public Engine::IDragHandler,
                  public Engine::IEndDragHandler {
  public:
    int begun = 0, dragged = 0, ended = 0;
    void OnBeginDrag(Engine::PointerEventData&) override { ++begun; }
    void OnDrag(Engine::PointerEventData&) override { ++dragged; }
    void OnEndDrag(Engine::PointerEventData&) override { ++ended; }
};

TEST_F(UICardTest, DragsGoUpTheHierarchyUnlessTheCardInterceptsThem) {
    const struct {
        const char* what;
        bool parentHandler, intercept;
        int parentCalls, callbackCalls;
    } cases[] = {
        {"to the parent's handler", true, false, 3, 0},
        {"nowhere without one", false, false, 0, 0},
        {"to the card's callbacks only", true, true, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A parent of its own for each row, so a handler from an earlier row is never above this
        // card.
        Engine::RectTransform* parent = Look::Node(canvasRect, "Parent", {0, 0});
        Look::Stretch(parent);
        DragTaker* taker = c.parentHandler ? parent->sceneObject()->AddComponent<DragTaker>() : nullptr;
        UICard* card = BuildCard(parent, "Card");
        card->sceneObject()->SetActive(true);
        card->interceptDrags = c.intercept;
        int callbacks = 0;
        auto count = UICard::DragCallbacks::Handler([&](Engine::PointerEventData&) { ++callbacks; });
        // The callbacks are attached in all rows, so the zeros in the first two show that they
        // stay silent until the card intercepts. One call of each kind makes the expected 3.
        card->onBeginDrag.value().Add(count);
        card->onDrag.value().Add(count);
        card->onEndDrag.value().Add(count);
        Engine::PointerEventData data;
        card->OnBeginDrag(data);
        card->OnDrag(data);
        card->OnEndDrag(data);
        EXPECT_EQ(taker ? taker->begun + taker->dragged + taker->ended : 0, c.parentCalls);
        EXPECT_EQ(callbacks, c.callbackCalls);
    }
}

TEST_F(UICardTest, SetTextEndsAPopAndResetsTheScales) {
    UICard* card = Card();
    card->SetTextScale(2);
    // The timer's box gets the inverse of the text's scale: 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(card->timeContainer->transform()->localScale().x, 0.5f);
    card->AnimateText();
    // Leaves the pop part of the way through. If SetText reset the scale without stopping the
    // tween, the next frame would write over it.
    Frames(3);
    card->SetText("Owl");
    EXPECT_FALSE(card->textTween->isPlaying());
    EXPECT_EQ(card->cardText->transform()->localScale(), Vector3::one());
    EXPECT_EQ(card->timeContainer->transform()->localScale(), Vector3::one());
}

TEST_F(UICardTest, ACopyOfTheCardPointsIntoItselfAndStartsWithoutCachedLooks) {
    UICard* card = Card();
    Engine::RectTransform* prompt = Look::Node(card->rectTransform(), "RotationLockPrompt", {100, 40});
    card->rotationLockPromptText = prompt->sceneObject();
    // The key is the address of this card's own text, so an entry carried over to a copy would
    // refer to the original's text and not the copy's.
    card->cachedData.value()[card->timeText.get()] = UICard::CachedData{};

    Engine::SceneObject* copyObject = Engine::SceneObject::Instantiate(card->sceneObject(), canvasRect);
    auto* copy = copyObject->GetComponent<UICard>();
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->rotationLockPromptText);
    // A reference to something inside the card must lead to the matching object inside the copy.
    // Had it stayed on the original, changing the copy's prompt would change the original's.
    EXPECT_NE(copy->rotationLockPromptText.get(), prompt->sceneObject());
    EXPECT_EQ(copy->rotationLockPromptText->transform()->parent(), copy->transform());
    EXPECT_TRUE(copy->cachedData.value().empty());
    EXPECT_EQ(card->cachedData.value().size(), 1u);
}

TEST_F(UICardTest, FontsComeOnlyFromTheLocalisationTables) {
    TestSupport::LogCapture log;
    UICard* card = Card();
    std::string before = card->cardText->font()->name();
    card->SetFont(nullptr, nullptr);
    card->SetDefaultFont();
    // One warning from each of the two calls, and neither may touch the font the card already has.
    EXPECT_EQ(log.Count(Engine::LogType::Warning,
                        "Setting font dynamically other than through localization is no longer supported."),
              2u);
    EXPECT_EQ(card->cardText->font()->name(), before);
}

}  // namespace
}  // namespace Charadix::RoundScreenTests

// The round screen's presenter, driven by the round's events as the round
// state machine sends them: the first card, the instruction and its delayed
// countdown, the countdown digits, new cards during a slide, verdicts, the
// times-up card, the card screens with the restart card, the restart swipe
// and its glide, the photo-print name and permission answers, the snow and
// the way back to the menu.

#include "game/round/screens/ui_card_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/os/vibration.h"
#include "engine/system/texture2d.h"
#include "framework/presentation/images/advanced_texture.h"
#include "tests/game/round/screens/round_screen_fixture.h"
#include "tests/support/log_capture.h"

namespace Charadix::RoundScreenTests {
namespace {

using Engine::Vector2;

// Drives the round screen's presenter through dispatched events and reads the outcome from its two
// cards, the recording card screens and the events it sends back. SetUp builds the screen,
// FirstCard and ToTheRestartCard bring a round to a known point, and Drag plays a swipe on the
// current card. A card screen hands over to the restart card when a test calls Appear on it, and a
// swipe, a confirmed name or a granted permission then starts the glide that ends in a restart.
// Time moves by frames, 60 to the second, so the waits in the tests are counts of frames.
class UICardManagerTest : public RoundScreenFixture {
  protected:
    void SetUp() override {
        RoundScreenFixture::SetUp();
        Engine::Vibration::ResetForTests();
        BuildScreen();
    }

    // A round under way: the first card, then the words shown one by one.
    void FirstCard() {
        StartRound(Deck());
        Send(GameplayEvent::SHOW_INITIAL_CARD);
        Frames(30);
    }
    // After the round: the results with the restart card in front of them.
    void ToTheRestartCard(std::shared_ptr<DeckData> d = Deck()) {
        // The order matters: the times-up event comes before the card that shows it, and the
        // restart card rises after Appear reports that the results have finished appearing. Both
        // slides are settled first, because a card sent during a slide has to wait for it.
        StartRound(std::move(d));
        Send(GameplayEvent::SHOW_INITIAL_CARD);
        NewCard("Owl");
        SettleSlide();
        Send(GameplayEvent::TIMES_UP);
        NewCard("Time's up!");
        SettleSlide();
        Send(GameplayEvent(GameplayEvent::SHOW_RESULT_SCREEN, std::make_shared<GameplaySessionResult>()));
        results->Appear();
        Frames(40);  // the restart card has risen
    }
    // A drag of the restart card by this many reference units upwards
    // (pixels are units on this screen).
    void Drag(float units, bool release = true) {
        // The whole distance arrives in a single OnDrag between the begin and the end, so progress
        // jumps straight to its final value and crosses the threshold at most once.
        UICard* card = current();
        Engine::PointerEventData data;
        card->OnBeginDrag(data);
        data.delta = Vector2(0, units);
        card->OnDrag(data);
        if (release) card->OnEndDrag(data);
    }
    float Y() const { return current()->rectTransform()->anchoredPosition().y; }
    static std::string Word(const UICard* card) { return card->cardText->text(); }
};

TEST_F(UICardManagerTest, TheFirstCardAsksForTheForeheadAndShowsTheTiltKeys) {
    StartRound(Deck());
    Send(GameplayEvent::SHOW_INITIAL_CARD);
    UICard* card = current();
    ASSERT_NE(card, nullptr);
    // The round opens on card 1 and the next word goes to card 2; later tests count on this
    // alternation.
    EXPECT_EQ(card, screen.card1);
    EXPECT_TRUE(card->sceneObject()->activeSelf());
    EXPECT_EQ(Word(card), "Place on forehead");
    EXPECT_TRUE(card->keysHint->sceneObject()->activeSelf());
    EXPECT_EQ(card->keysHint->text(), Text("en", RoundStrings::TILT_KEYS));
    EXPECT_FALSE(card->timeText->sceneObject()->activeSelf());
    EXPECT_EQ(Played(SoundID::InstructionCard), 1);

    // A device held upright from the start skips that card: the
    // instruction tells the keys again, and the count takes them away.
    Send(GameplayEvent(GameplayEvent::SHOW_INSTRUCTION, "Get ready!"));
    EXPECT_EQ(Word(card), "Get ready!");
    EXPECT_TRUE(card->keysHint->sceneObject()->activeSelf())
        << "the keys stay over the instruction";
    EXPECT_EQ(card->keysHint->text(), Text("en", RoundStrings::TILT_KEYS));
    EXPECT_EQ(Played(SoundID::GetReady), 1);
    Send(GameplayEvent(GameplayEvent::UPDATE_CARD_TEXT, "3"));
    EXPECT_EQ(Word(card), "3");
    EXPECT_FALSE(card->keysHint->sceneObject()->activeSelf()) << "the keys go with the count";
}

// The delay of 1.5 s is 90 frames. After 60 the countdown must not have been sent, and 31 more
// pass the end by one frame. An event that puts the screen away in between has to cancel the
// pending countdown, or it would reach a round that is already over.
TEST_F(UICardManagerTest, TheInstructionSendsTheCountdownAfterItsDelayUnlessTheScreenWentAway) {
    const struct {
        const char* what;
        const char* during;  // sent during the delay, or null
        int countdowns;
    } cases[] = {
        {"after the delay", nullptr, 1},
        {"swiped away to the menu", DeckEvent::HIDE_CARDS, 0},
        {"back at the menu", GameplayEvent::BACK_TO_MAIN_MENU, 0},
    };
    Record({GameplayEvent::START_COUNTDOWN});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is registered once for the whole table, so what an earlier case sent is
        // dropped here.
        heard.clear();
        FirstCard();
        settings->instructionDelay = 1.5f;
        Send(GameplayEvent(GameplayEvent::SHOW_INSTRUCTION, "Get ready!"));
        Frames(60);  // 1 s
        if (c.during) Send(GameplayEvent(c.during, false));
        EXPECT_EQ(Heard(GameplayEvent::START_COUNTDOWN), 0);
        Frames(31);
        EXPECT_EQ(Heard(GameplayEvent::START_COUNTDOWN), c.countdowns);
    }
}

// The digits use a type role of their own, which must not stay on the card when it shows a word
// again.
TEST_F(UICardManagerTest, CountdownDigitsPopOnTheCurrentCard) {
    FirstCard();
    Send(GameplayEvent(GameplayEvent::UPDATE_CARD_TEXT, "3"));
    EXPECT_EQ(Word(current()), "3");
    EXPECT_EQ(current()->cardText->role(), Look::TypeRole::Countdown);
    EXPECT_TRUE(current()->textTween->isPlaying());
    // The card that counted is the one to look at: Owl goes to the other card and Fox comes back
    // to this one, so the role is checked on a card that has really held a digit.
    UICard* counted = current();
    NewCard("Owl");
    SettleSlide();
    NewCard("Fox");
    SettleSlide();
    ASSERT_EQ(current(), counted);
    EXPECT_EQ(counted->cardText->role(), Look::TypeRole::Word) << "words in the word's type again";
}

// The two cards take turns, so a word that arrives while one slides in has no free card. The
// presenter keeps it and shows it when the slide completes; a later word replaces the one that
// waits.
TEST_F(UICardManagerTest, ANewCardDuringASlideIsShownWhenTheSlideCompletes) {
    FirstCard();
    NewCard("Owl");
    UICard* owl = current();
    EXPECT_EQ(owl, screen.card2);
    EXPECT_TRUE(owl->IsAnimating());
    NewCard("Fox");
    EXPECT_EQ(current(), owl) << "not shown during the slide";
    EXPECT_EQ(Word(owl), "Owl");
    SettleSlide();
    ASSERT_EQ(current(), screen.card1);
    EXPECT_EQ(Word(current()), "Fox");

    // Two during one slide: only the second.
    NewCard("Bee");
    NewCard("Yak");
    SettleSlide();
    EXPECT_EQ(Word(current()), "Yak");
    // Settling once more shows that no other word was still waiting behind Yak.
    SettleSlide();
    EXPECT_EQ(Word(current()), "Yak");
}

// A higher sibling index is drawn in front. Card 1 starts its slide behind card 2 and becomes the
// last sibling when the slide-out part is over, which is why the order is read before and just
// after that moment.
TEST_F(UICardManagerTest, AtTheSwapPointTheNewCardComesToTheFront) {
    FirstCard();
    NewCard("Owl");
    SettleSlide();
    NewCard("Fox");  // card 1, behind card 2 as built
    Engine::Transform* parent = screen.card1->transform()->parent();
    EXPECT_LT(screen.card1->transform()->GetSiblingIndex(), screen.card2->transform()->GetSiblingIndex());
    // Rounded up to whole frames, with one more to be past the swap even when the duration falls
    // exactly on a frame.
    Frames(int(std::ceil(CardMotion::slideOut * 60)) + 1);
    EXPECT_EQ(screen.card1->transform()->GetSiblingIndex(), int(parent->childCount()) - 1);
    SettleSlide();
    EXPECT_FALSE(screen.card2->sceneObject()->activeSelf()) << "the old card went";
}

TEST_F(UICardManagerTest, VerdictsShowTheirWordAndFaceAndCorrectVibrates) {
    const struct {
        const char* event;
        const char* word;
        Look::CardState state;
        int vibrations;
    } cases[] = {
        {GameplayEvent::PASSWORD_CORRECT, "Correct!", Look::CardState::Correct, 1},
        {GameplayEvent::PASSWORD_PASSED, "Pass", Look::CardState::Pass, 0},
    };
    FirstCard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Engine::Vibration::ResetForTests();
        NewCard("Owl");
        SettleSlide();
        // The event carries the guessed word, yet the card must show the verdict's own text.
        Send(GameplayEvent(c.event, "Owl"));
        EXPECT_EQ(Word(current()), c.word);
        EXPECT_EQ(current()->colorOverlay->color(), Look::CardColors::Default()[c.state].fill);
        EXPECT_EQ(Engine::Vibration::requestCount(), c.vibrations);
    }
}

// Counts the decorator calls through three cards: 2 for Owl, since both decorators run, 3 after
// Fox, since the one-time decorator has gone, and still 3 on the times-up card, which takes none.
TEST_F(UICardManagerTest, AfterTimesUpTheNextCardIsTheTimesUpCard) {
    int decorated = 0;
    auto decorate = GameplayManager::CardDecorator::Action([&](UICard&) { ++decorated; });
    FirstCard();
    // Added after the first card, so that card does not enter the count. The flag is false for the
    // decorator that lasts and true for the one used once.
    settings->decoratorList.emplace_back(decorate, false);
    settings->decoratorList.emplace_back(decorate, true);
    // Played looks for a recorded start time and answers 0 or 1, so the sounds of earlier cards
    // have to be cleared before a new one can be told apart.
    Tavrix::SFX::PlayedSound::soundStartTimes.clear();
    Send(GameplayEvent(GameplayEvent::UPDATE_TIME, 41.2f));
    NewCard("Owl");
    SettleSlide();
    EXPECT_EQ(decorated, 2);
    EXPECT_EQ(settings->decoratorList.size(), 1u) << "the one-time decorator is gone";
    EXPECT_EQ(Played(SoundID::CardNew), 1);
    EXPECT_EQ(Played(SoundID::RoundEndBuzzer), 0);
    Send(GameplayEvent(GameplayEvent::UPDATE_TIME, 40.4f));
    EXPECT_EQ(current()->timeText->text(), "0:40");
    EXPECT_TRUE(current()->timeText->sceneObject()->activeSelf());
    NewCard("Fox");
    SettleSlide();
    EXPECT_EQ(decorated, 3) << "the lasting one on every card";

    Tavrix::SFX::PlayedSound::soundStartTimes.clear();
    // This event changes what the next card will be; the buzzer, the face and the hidden timer are
    // checked after NewCard.
    Send(GameplayEvent::TIMES_UP);
    NewCard("Time's up!");
    UICard* card = current();
    EXPECT_EQ(Played(SoundID::RoundEndBuzzer), 1);
    EXPECT_EQ(Played(SoundID::CardNew), 0);
    EXPECT_EQ(card->colorOverlay->color(), Look::Palette::cardTimeUp);
    EXPECT_FALSE(card->timeText->sceneObject()->activeSelf());
    EXPECT_EQ(decorated, 3) << "no decorator on the times-up card";
}

// Set-up has to reach both cards, as the round switches between them. The deck overrides just the
// correct colour, so the passed face must keep the palette's. A restart with a plain deck then has
// to take away the overlay and the camera preview, or they would carry over into the next round.
TEST_F(UICardManagerTest, TheDecksColoursAndOverlayReachBothCardsAtEachRoundSetUp) {
    auto d = Deck();
    d->cardColorCorrect = ColorWrapper(Look::Hex("#2E7D5B"));
    d->gameOverlay = std::make_shared<Tavrix::AdvancedTexture>(std::make_shared<Engine::Texture2D>(8, 8));
    StartRound(d);
    for (UICard* card : {screen.card1, screen.card2}) {
        card->SetCorrect();
        EXPECT_EQ(card->colorOverlay->color(), Look::Hex("#2E7D5B"));
        card->SetPassed();
        EXPECT_EQ(card->colorOverlay->color(), Look::Palette::cardPass);
        EXPECT_TRUE(card->gameOverlay->sceneObject()->activeSelf());
    }
    Send(RecordingEvent(RecordingEvent::RECORDING_STARTED, std::make_shared<Engine::Texture2D>(16, 9)));
    EXPECT_TRUE(screen.card1->cameraPreview->sceneObject()->activeSelf());
    EXPECT_TRUE(screen.card2->cameraPreview->sceneObject()->activeSelf());
    Send(GameplayEvent(GameplayEvent::RESTART_LEVEL, Deck(), Engine::Ref<GameplayManager>(settings.get())));
    EXPECT_FALSE(screen.card1->cameraPreview->sceneObject()->activeSelf());
    EXPECT_FALSE(screen.card1->gameOverlay->sceneObject()->activeSelf());
}

// A font that fails to load leaves the presenter's font null and the round goes on. The few frames
// give the load time to report, and the message is accepted at three log levels, because the level
// is not what is tested.
TEST_F(UICardManagerTest, ADeckFontThatDoesNotLoadLeavesTheCardsTheirOwn) {
    TestSupport::LogCapture log;
    auto d = Deck();
    d->cardCopyFontName = "missing-pack";
    d->cardCopyFontFileName = "Missing.ttf";
    StartRound(d);
    Frames(3);
    EXPECT_EQ(screen.manager->gameFont(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Font loading failed!") ||
                log.Contains(Engine::LogType::Error, "Font loading failed!") ||
                log.Contains(Engine::LogType::Warning, "Font loading failed!"));
}

// No round has been started, so there is no current card. The handlers must return before they
// touch a card, and the correct verdict must not vibrate either.
TEST_F(UICardManagerTest, HandlersOfTheCurrentCardDoNothingWithoutOne) {
    for (const char* e : {GameplayEvent::UPDATE_CARD_TEXT, GameplayEvent::UPDATE_TIME,
                          GameplayEvent::PASSWORD_CORRECT, GameplayEvent::PASSWORD_PASSED,
                          GameplayEvent::FINISH_EVENT_CONFIG, GameplayEvent::SHOW_INSTRUCTION}) {
        SCOPED_TRACE(e);
        Send(GameplayEvent(e, "3"));
        EXPECT_EQ(current(), nullptr);
        EXPECT_FALSE(screen.card1->sceneObject()->activeSelf());
    }
    EXPECT_EQ(Engine::Vibration::requestCount(), 0);
}

// Two steps are kept apart: the event shows the results and sends the last card upwards, and the
// end of the results' animation brings the same card back from below as the restart card.
// Announcing the result screen belongs to the second step, hence the count of 0 before Appear and
// 1 after it.
TEST_F(UICardManagerTest, TheResultsComeWithTheLastCardBackAsTheRestartCard) {
    Record({DeckEvent::SHOW_FOR_RESULT_SCREEN});
    StartRound(Deck());
    Send(GameplayEvent::SHOW_INITIAL_CARD);
    NewCard("Owl");
    SettleSlide();
    UICard* last = current();
    auto result = std::make_shared<GameplaySessionResult>();
    Send(GameplayEvent(GameplayEvent::SHOW_RESULT_SCREEN, result));
    EXPECT_EQ(results->inits, 1);
    EXPECT_EQ(results->lastContext.sessionResult, result);
    EXPECT_EQ(results->lastContext.deck, deck);
    EXPECT_EQ(results->shown, 1);
    EXPECT_TRUE(results->sceneObject()->activeSelf());
    EXPECT_EQ(screen.manager->currentScreen(), results);
    EXPECT_TRUE(last->leaveScreenTween->isPlaying()) << "the last card leaves upwards";
    EXPECT_EQ(Heard(DeckEvent::SHOW_FOR_RESULT_SCREEN), 0);

    Frames(30);
    results->Appear();
    EXPECT_EQ(Heard(DeckEvent::SHOW_FOR_RESULT_SCREEN), 1);
    EXPECT_EQ(current(), last);
    EXPECT_TRUE(last->interceptDrags);
    EXPECT_EQ(last->swipeCardText->text(), "Swipe up to play again");
    EXPECT_TRUE(last->swipeUpAlphaTween->sceneObject()->activeSelf());
    // Last among the siblings, so it is drawn over the results and can take the swipe.
    EXPECT_EQ(last->transform()->GetSiblingIndex(), int(screen.rect->childCount()) - 1);
    Frames(40);
    EXPECT_NEAR(Y(), last->resultCardInitialPosition(), 0.01f);
}

// The comparison is strict: 179.2 units give a progress of exactly 0.2 and the card returns, while
// 179.7 give about 0.2006 and it restarts. The hide request goes out at the release, but the
// restart waits until the card arrives.
TEST_F(UICardManagerTest, ARestartSwipeReleasedAtTheThresholdGlidesBackAndJustAboveRestarts) {
    // Progress is the drag over 0.7 of the 1280-unit height: 0.2 is 179.2 units.
    const float threshold = 0.2f * 0.7f * 1280;
    const struct {
        const char* what;
        float drag;
        int hides, restarts;
    } cases[] = {
        {"exactly 0.2 glides back", threshold, 0, 0},
        {"just above restarts", threshold + 0.5f, 1, 1},
    };
    Record({DeckEvent::HIDE_FOR_RESULT_SCREEN, GameplayEvent::RESTART_LEVEL});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ToTheRestartCard();
        heard.clear();
        const float restart = current()->resultCardInitialPosition();
        Drag(c.drag);
        // The card moves in proportion to the progress, from its resting height at 0 to the centre
        // at 1; at the threshold it stands at 0.8 of the resting height.
        EXPECT_NEAR(Y(), (1 - c.drag / (0.7f * 1280)) * restart, 0.01f);
        EXPECT_EQ(Heard(DeckEvent::HIDE_FOR_RESULT_SCREEN), c.hides);
        EXPECT_EQ(results->hidden, c.hides);
        Frames(60 * 8);
        EXPECT_EQ(Heard(GameplayEvent::RESTART_LEVEL), c.restarts);
        EXPECT_NEAR(Y(), c.restarts ? 0 : restart, 0.01f);
        EXPECT_FALSE(screen.manager->isPositionCorrection());
        // The results screen outlives the case, so its count has to start again from 0.
        results->hidden = 0;
    }
}

// From -700 at 200 units a second the way takes 3.5 s, or 210 frames. After 60 the card is at
// -500; after 209 it is still about 3 units short and nothing has been sent; the 210th brings it
// to 0.
TEST_F(UICardManagerTest, TheRestartGlideRunsAt200UnitsASecondAndRestartsOnceOnArrival) {
    // The component's own speed (the round's scene sets a quicker one).
    screen.manager->correctionSpeed = 200;
    ToTheRestartCard();
    Record({GameplayEvent::RESTART_LEVEL});
    // A progress of 400 / 896, about 0.45, is past the threshold, so the release starts the glide
    // towards the centre. The position is then set by hand to make the distance a round number.
    Drag(400);
    ASSERT_TRUE(screen.manager->isPositionCorrection());
    current()->rectTransform()->setAnchoredPosition(Vector2(0, -700));
    Frames(60);
    EXPECT_NEAR(Y(), -500, 0.05f);
    Frames(60 * 2 + 29);  // 3.4833 s: not there yet
    EXPECT_EQ(Heard(GameplayEvent::RESTART_LEVEL), 0);
    Frame();  // 3.5 s
    EXPECT_NEAR(Y(), 0, 0.05f);
    // Leaves room for the arrival to be noticed, after which the position must be exactly 0 and
    // not merely close. The two seconds that follow would reveal a second restart.
    Frames(2);
    EXPECT_EQ(Y(), 0);
    EXPECT_EQ(Heard(GameplayEvent::RESTART_LEVEL), 1);
    Frames(120);
    EXPECT_EQ(Heard(GameplayEvent::RESTART_LEVEL), 1);
    EXPECT_FALSE(screen.manager->isTimesUp());
    EXPECT_FALSE(current()->interceptDrags) << "the restart card is the next round's first card";
}

// Progress stops at 0, so a pull downwards neither moves the card nor leaves a distance to glide
// back. Once a glide runs, it owns the position, and drag input must not change its place or its
// direction.
TEST_F(UICardManagerTest, DraggingDownKeepsTheCardAndADragDuringTheGlideIsIgnored) {
    ToTheRestartCard();
    const float restart = Y();
    Drag(-300);
    EXPECT_FLOAT_EQ(Y(), restart) << "progress 0";
    Frames(10);
    EXPECT_FLOAT_EQ(Y(), restart);
    EXPECT_FALSE(screen.manager->isPositionCorrection());

    Drag(400);
    Frame();
    float gliding = Y();
    Engine::PointerEventData data;
    data.delta = Vector2(0, -500);
    current()->OnDrag(data);  // the handlers are gone, and a drag would be ignored anyway
    // Called on the presenter directly as well, to reach its own check even though the card no
    // longer passes drags on.
    screen.manager->OnRestartDrag(data);
    screen.manager->OnRestartEndDrag(data);
    EXPECT_FLOAT_EQ(Y(), gliding);
    EXPECT_EQ(screen.manager->direction(), 1);
}

// A step is 224 units, a progress of 0.25, so the four moves go to 0.25, 0, 0.25 and 0 within one
// drag that is not released. Crossing 0.2 upwards half-hides the screen and crossing it downwards
// shows it again, twice each.
TEST_F(UICardManagerTest, CrossingTheThresholdHalfHidesAndHalfShowsTheScreen) {
    ToTheRestartCard();
    UICard* card = current();
    Engine::PointerEventData data;
    card->OnBeginDrag(data);
    const float step = 0.25f * 0.7f * 1280;
    for (float d : {step, -step, step, -step}) {
        data.delta = Vector2(0, d);
        card->OnDrag(data);
    }
    EXPECT_EQ(results->halfHides, 2);
    EXPECT_EQ(results->halfShows, 2);
    EXPECT_FALSE(results->isHalfHidden());
    // The prompt and the word fade into each other, so their final state is read after half a
    // second and not at once.
    Frames(30);
    EXPECT_TRUE(card->swipeUpAlphaTween->sceneObject()->activeSelf()) << "prompt back";
    data.delta = Vector2(0, step);
    card->OnDrag(data);
    Frames(30);
    EXPECT_FALSE(card->swipeUpAlphaTween->sceneObject()->activeSelf()) << "the word instead";
}

// Confirming the name takes the path of a finished swipe without a drag: the screen half-hides and
// hides, the hide event is sent, and the card glides to the centre. The restart comes with its
// arrival, and just one is sent.
TEST_F(UICardManagerTest, AConfirmedNameSendsOneRestartWhenTheCardArrives) {
    Record({GameplayEvent::RESTART_LEVEL, DeckEvent::HIDE_FOR_RESULT_SCREEN});
    StartRound(PhotoPrintDeck());
    Send(GameplayEvent::SHOW_EVENT_SCREEN);
    EXPECT_TRUE(name->sceneObject()->activeSelf());
    EXPECT_EQ(name->lastContext.gameplayManager.get(), settings.get());
    EXPECT_EQ(name->lastContext.registry, &registry);
    name->Appear();
    UICard* card = current();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->swipeCardText->text(), "Swipe up to start");
    Frames(40);
    Send(GameplayEvent::FINISH_EVENT_CONFIG);
    EXPECT_EQ(name->halfHides, 1);
    EXPECT_EQ(name->hidden, 1);
    EXPECT_EQ(Heard(DeckEvent::HIDE_FOR_RESULT_SCREEN), 1);
    EXPECT_EQ(Heard(GameplayEvent::RESTART_LEVEL), 0) << "not at once";
    Frames(60 * 7);
    EXPECT_EQ(Y(), 0);
    EXPECT_EQ(Heard(GameplayEvent::RESTART_LEVEL), 1);
}

// For an ordinary deck the restart waits for the glide. For a photo-print deck it is sent at once,
// and the later count must still be 1, so that an arriving card does not send a second one.
TEST_F(UICardManagerTest, AGrantedPermissionRestartsAtOnceOrAfterTheGlide) {
    const struct {
        const char* what;
        bool photoPrint;
        int restartsAtOnce, restartsLater;
    } cases[] = {
        {"an ordinary deck glides first", false, 0, 1},
        {"a photo-print deck goes on to the name at once", true, 1, 1},
    };
    Record({GameplayEvent::RESTART_LEVEL});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts away the card and the screen of the case before, so that both start from the menu.
        Send(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU, false));
        StartRound(c.photoPrint ? PhotoPrintDeck() : Deck());
        Send(GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN);
        permission->Appear();
        ASSERT_NE(current(), nullptr);
        EXPECT_EQ(current()->swipeCardText->text(), "Swipe up to play without replays");
        Frames(40);
        heard.clear();
        permission->onRightsGranted.Raise();
        EXPECT_EQ(Heard(GameplayEvent::RESTART_LEVEL), c.restartsAtOnce);
        Frames(60 * 7);
        EXPECT_EQ(Heard(GameplayEvent::RESTART_LEVEL), c.restartsLater);
        EXPECT_EQ(permission->halfHides, 1);
        // The recording screen ignores a half-hide while its flag is set, so both the count and
        // the flag go back before the next case.
        permission->halfHides = 0;
        permission->setIsHalfHidden(false);
    }
}

// The fixture provides no reminder popup. The presenter then has to report it by name and leave
// the permission screen open, so the player is not left without a screen.
TEST_F(UICardManagerTest, ADeclinedPermissionWithoutTheReminderPopupOnlyLogs) {
    TestSupport::LogCapture log;
    StartRound(Deck());
    Send(GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN);
    permission->onRightsDeclined.Raise();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "GrantPermissionsReminderPopup"));
    EXPECT_TRUE(permission->sceneObject()->activeSelf()) << "the permission screen stays";
}

// The deck decides whether the event brings snow. The results let it leave over a set time and
// then switch it off, while the start of the way back to the menu switches it off at once; in
// between it can be called back in the same round.
TEST_F(UICardManagerTest, SnowFallsInPhotoPrintRoundsOnly) {
    StartRound(Deck());
    Send(GameplayEvent::SET_POSITION_SHOWN);
    EXPECT_FALSE(screen.snow->sceneObject()->activeSelf());

    StartRound(PhotoPrintDeck());
    Send(GameplayEvent::SET_POSITION_SHOWN);
    ASSERT_TRUE(screen.snow->sceneObject()->activeSelf());
    EXPECT_TRUE(screen.snow->isPlaying());
    EXPECT_GT(screen.snow->particleCount(), 120) << "18 seconds have fallen already";
    // Particles fall towards negative y, so the smallest value belongs to the one furthest down.
    float lowest = 0;
    for (const Engine::Particle& p : screen.snow->particles()) lowest = std::min(lowest, p.position.y);
    EXPECT_LT(lowest, -1000) << "spread down the screen, not bunched at the top";

    // The results send it away; it switches off once gone.
    Send(GameplayEvent::SHOW_INITIAL_CARD);
    Send(GameplayEvent(GameplayEvent::SHOW_RESULT_SCREEN, std::make_shared<GameplaySessionResult>()));
    EXPECT_TRUE(screen.snow->sceneObject()->activeSelf());
    // The leave time in frames, with two more for the switch-off that follows it.
    Frames(int(CardMotion::snowLeave * 60) + 2);
    EXPECT_FALSE(screen.snow->sceneObject()->activeSelf());

    Send(GameplayEvent::SET_POSITION_SHOWN);
    EXPECT_TRUE(screen.snow->sceneObject()->activeSelf());
    Send(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED, false));
    EXPECT_FALSE(screen.snow->sceneObject()->activeSelf());
}

// Leaving in the middle of a glide must end it and remove the drag handlers. Otherwise the next
// round's first card, which stands at the centre, could set off a restart that belongs to the old
// round.
TEST_F(UICardManagerTest, BackToTheMenuPutsBothCardsAwayAndStopsAGlide) {
    ToTheRestartCard();
    UICard* card = current();
    Record({GameplayEvent::RESTART_LEVEL});
    Drag(400);
    Send(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU, false));
    EXPECT_EQ(current(), nullptr);
    EXPECT_FALSE(screen.card1->sceneObject()->activeSelf());
    EXPECT_FALSE(screen.card2->sceneObject()->activeSelf());
    EXPECT_FALSE(card->interceptDrags);
    EXPECT_TRUE(card->onDrag.value().Empty());
    // The next round's first card is not taken for the glide's arrival.
    StartRound(Deck());
    Send(GameplayEvent::SHOW_INITIAL_CARD);
    Frames(60 * 6);
    EXPECT_EQ(Heard(GameplayEvent::RESTART_LEVEL), 0);
}

// Disabling the presenter does more than stop its listening: it runs the settings' clean callback
// once and switches off the screen on show. Enabling it must make it listen again, which the
// second initial card proves.
TEST_F(UICardManagerTest, SwitchedOffThePresenterHearsNothingAndCleansTheRound) {
    StartRound(Deck());
    Send(GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN);
    int cleaned = 0;
    settings->clean = Engine::Delegate<void()>([&] { ++cleaned; });
    screen.manager->setEnabled(false);
    EXPECT_EQ(cleaned, 1);
    EXPECT_FALSE(permission->sceneObject()->activeSelf()) << "the current screen goes off";
    Send(GameplayEvent::SHOW_INITIAL_CARD);
    EXPECT_EQ(current(), nullptr);
    screen.manager->setEnabled(true);
    Send(GameplayEvent::SHOW_INITIAL_CARD);
    EXPECT_NE(current(), nullptr);
}

// The game's window: the restart card glides back after a swipe let go
// short of the threshold, and to the centre for the next round after one
// past it or a granted permission, in a fraction of a second of game time
// however far it has to go.
class RestartGlideAt1280x720 : public UICardManagerTest {
  protected:
    // Set in the constructor because the fixture's SetUp, which runs later, reads both values for
    // the resolution and the canvas scale, here 720 / 1280 = 0.5625.
    RestartGlideAt1280x720() {
        screenWidth = 1280;
        screenHeight = 720;
    }
    // Frames until the glide stops, at most `limit`.
    int GlideFrames(int limit) {
        // The limit keeps a glide that does not end from hanging the test; the caller then sees a
        // count far above what it allows.
        int frames = 0;
        while (screen.manager->isPositionCorrection() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

// Uses the speed the built scene sets. Distances run from about 18 units to nearly the full way,
// and the same bound of 24 frames holds for all of them, so the glide's time must not grow freely
// with its distance.
TEST_F(RestartGlideAt1280x720, TheRestartCardSettlesWithinAFewFrames) {
    // Progress counts over 0.7 of the 1280-unit height; the threshold is 0.2.
    const float full = 0.7f * 1280;
    const struct {
        const char* what;
        float drag;  // reference units upwards; 0: the permission granted
        bool restarts;
    } cases[] = {
        {"a nudge let go", 0.02f * full, false},
        {"let go just short of the threshold", 0.2f * full, false},
        {"let go just past it", 0.21f * full, true},
        {"let go nearly at the top", 0.9f * full, true},
        {"the permission granted", 0, true},
    };
    Record({GameplayEvent::RESTART_LEVEL});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Send(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU, false));
        // A drag of 0 marks the case without a swipe, where the glide starts from the permission
        // screen instead.
        if (c.drag > 0) {
            ToTheRestartCard();
        } else {
            StartRound(Deck());
            Send(GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN);
            permission->Appear();
            Frames(40);
        }
        heard.clear();
        const float restart = current()->resultCardInitialPosition();
        // Guards the timing check below: a card resting near the centre would have almost no way
        // to go and would pass at nearly any speed.
        ASSERT_LT(restart, -300) << "the restart card rests low on the screen";
        ASSERT_NEAR(Y(), restart, 0.01f);
        if (c.drag > 0) {
            // The pointer moves in pixels: 720 of them are the 1280 units.
            Drag(c.drag * 720 / 1280);
        } else {
            permission->onRightsGranted.Raise();
        }
        ASSERT_TRUE(screen.manager->isPositionCorrection());
        // Under four tenths of a second at 60 frames a second.
        EXPECT_LE(GlideFrames(60 * 6), 24) << "glides for too long from " << restart;
        EXPECT_FALSE(screen.manager->isPositionCorrection());
        EXPECT_NEAR(Y(), c.restarts ? 0 : restart, 0.01f);
        EXPECT_EQ(Heard(GameplayEvent::RESTART_LEVEL), c.restarts ? 1 : 0);
        // A case past the threshold or with the permission granted leaves its screen half-hidden,
        // so both flags are cleared for the next one.
        permission->setIsHalfHidden(false);
        results->setIsHalfHidden(false);
    }
}

}  // namespace
}  // namespace Charadix::RoundScreenTests

// The deck box: taps and the play button at each moment of its motions, a
// player's deck without words, the faces a deck fills in each language,
// the card previews, the turn and its face swap, the featured box's
// clean-up, memory, the round's moves and the cover photo.

#include <cmath>

#include "engine/system/input.h"
#include "engine/ui/selectable.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/screen/screen_position_util.h"
#include "framework/sound/played_sound.h"
#include "game/common/round_progress.h"
#include "game/menu/deckbox/deck_box_fit.h"
#include "game/menu/deckbox/deck_box_prefab.h"
#include "tests/game/menu/deckbox/deck_box_fixture.h"
#include "tests/support/log_capture.h"

namespace DeckBoxTests {
namespace {

using namespace Charadix;
using Engine::Vector2;

// Hands back the Button component itself, so a test can press it the way the interface does and
// see whether the button refuses. Calling OnPlayButtonClicked skips the button and tests the box's
// handler alone.
Engine::Button* PlayOf(UIDeckIcon* box) {
    return box->playButton->GetComponent<Engine::Button>();
}
// Opacity and interactable are separate settings on separate components, so a faded button could
// still answer a press. Tests of the faded state check both.
float PlayAlpha(UIDeckIcon* box) {
    return box->playButton->GetComponent<Engine::CanvasGroup>()->alpha();
}
// Frames until the condition holds (at most two seconds).
void RunUntil(UIDeckIcon*, const std::function<bool()>& done) {
    // The condition is tested before each step, so one that already holds costs no frame. After
    // 120 steps of 1/60 s the loop gives up without failing, which leaves it to the caller's next
    // expectations to notice that the moment was not reached.
    for (int guard = 0; guard < 120 && !done(); ++guard) Engine::FrameDriver::Step(1.0f / 60);
}

// Adds nothing to the fixture but the suite's name. The moment tables below take a DeckBox& so
// that their lambdas can call the fixture's Tap, Open, Run and Settle.
class DeckBox : public DeckBoxFixture {};

// --- taps and the play button ---

TEST_F(DeckBox, OnlyATapAtRestSelectsTheBox) {
    UIDeckIcon* box = Box(Deck());
    struct Moment {
        const char* what;
        // Brings a fresh box to the moment under test. The fixture is passed in because the
        // table's lambdas capture nothing.
        std::function<void(DeckBox&, UIDeckIcon*)> reach;
    };
    const Moment quiet[] = {
        {"zooming", [](DeckBox& f, UIDeckIcon* b) { f.Tap(b); f.Run(0.1f); }},
        {"open", [](DeckBox& f, UIDeckIcon* b) { f.Open(b); }},
        {"returning to its slot",
         [](DeckBox& f, UIDeckIcon* b) {
             f.Open(b);
             // Going back starts with the turn to the cover and only then moves the box, so the
             // moment wanted here is reached by waiting for isPositionChanging, not straight after
             // the click.
             b->OnBackClicked();
             RunUntil(b, [b] { return b->isPositionChanging(); });
         }},
        {"in a round", [](DeckBox& f, UIDeckIcon* b) { f.Open(b); b->StartPlayAnimation(); f.Settle(); }},
    };
    for (const Moment& m : quiet) {
        SCOPED_TRACE(m.what);
        // GoogleTest runs SetUp before the body and TearDown after it. Tearing down first and
        // setting up again gives each case a new box and keeps the pairs balanced when the loop
        // ends. Pointers from the previous pass must not be used after this, which is why box is
        // assigned anew.
        TearDown();
        SetUp();
        box = Box(Deck());
        m.reach(*this, box);
        // Reaching the moment involved a tap that selected the box, with its event and sounds.
        // Both records are emptied so that the checks below see only the second tap.
        events.Clear();
        ForgetSounds();
        Tap(box);
        EXPECT_EQ(events.Count(DeckEvent::DECK_SELECTED), 0);
        EXPECT_FALSE(Played(SoundID::DeckSelect));
    }
    // The last moment left a box in a round. The counterpart, a tap that does select, needs one
    // that has never been touched.
    TearDown();
    SetUp();
    box = Box(Deck());
    Tap(box);
    ASSERT_EQ(events.Count(DeckEvent::DECK_SELECTED), 1);
    EXPECT_EQ(events.entries.front().box, box);
    EXPECT_TRUE(Played(SoundID::DeckSelect));
    EXPECT_TRUE(Played(SoundID::DeckZoom));
}

// A real click: the pointer goes through the canvas to the box's cover.
TEST_F(DeckBox, AClickOnTheCoverOpensTheBox) {
    UIDeckIcon* box = Box(Deck());
    // The position is taken from the slot, where a box at rest lies, so the click has to find the
    // box through the canvas and not through a direct call.
    const Vector2 at = SlotScreenPosition(box);
    Engine::Input::SetMousePosition(at);
    // Moving, pressing and releasing each get a frame of their own, so that the input handling
    // sees the pointer over the cover before the button goes down, and the press before the
    // release.
    Frame();
    Engine::Input::PressMouseButton(0);
    Frame();
    Engine::Input::ReleaseMouseButton(0);
    Frame();
    EXPECT_EQ(events.Count(DeckEvent::DECK_SELECTED), 1);
    EXPECT_EQ(box->currentState(), State::ANIMATING);
    // Input is static and outlives the fixture: without the reset the pointer would stay over this
    // spot for the tests that follow.
    Engine::Input::ResetForTests();
}

TEST_F(DeckBox, ThePlayButtonPlaysExceptWhileTheBoxOpensOrTurns) {
    struct Moment {
        const char* what;
        std::function<void(DeckBox&, UIDeckIcon*)> reach;
        // Whether a press at this moment must send PLAY_DECK.
        bool plays;
    };
    const Moment moments[] = {
        {"zooming", [](DeckBox& f, UIDeckIcon* b) { f.Tap(b); f.Run(0.1f); }, false},
        {"turning to its back",
         [](DeckBox& f, UIDeckIcon* b) {
             f.Tap(b);
             // The zoom comes before the turn, so a fixed delay from the tap could still land in
             // the zoom. Waiting for the flip tween and then running 0.1 s puts the press inside
             // the turn.
             RunUntil(b, [b] { return b->flipGroupTween->isPlaying(); });
             f.Run(0.1f);
         },
         false},
        {"open", [](DeckBox& f, UIDeckIcon* b) { f.Open(b); }, true},
        {"turning back to its cover",
         [](DeckBox& f, UIDeckIcon* b) {
             f.Open(b);
             b->OnBackClicked();
             // After 0.3 s the box is still turning and has not left for its slot. The next moment
             // waits for the flight instead, and there the answer changes from no to yes.
             f.Run(0.3f);
         },
         false},
        {"returning to its slot",
         [](DeckBox& f, UIDeckIcon* b) {
             f.Open(b);
             b->OnBackClicked();
             RunUntil(b, [b] { return b->isPositionChanging(); });
             f.Run(0.05f);
         },
         true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        TearDown();
        SetUp();
        UIDeckIcon* box = Box(Deck());
        m.reach(*this, box);
        events.Clear();
        // The handler is called directly, so a refusal has to come from the box's own state and
        // not from a button that is not interactable.
        box->OnPlayButtonClicked();
        EXPECT_EQ(events.Count(DeckEvent::PLAY_DECK), m.plays ? 1 : 0);
        if (m.plays) {
            EXPECT_EQ(events.entries.back().box, box);
        }
    }
}

// Played while it flies back, the box comes back to the middle for the
// round instead of ending in its slot with the round still to come.
TEST_F(DeckBox, PlayedOnItsWayBackTheBoxStaysOutForTheRound) {
    UIDeckIcon* box = Box(Deck());
    Open(box);
    box->OnBackClicked();
    RunUntil(box, [box] { return box->isPositionChanging(); });
    // A tenth of a second into the flight the box is neither in the middle nor in its slot, so the
    // play animation has to start from a place in between.
    Run(0.1f);
    int completed = 0;
    // The callback refers to a local counter, so it may only fire while this test body runs. The
    // counter also shows that the interrupted return does not lead to a second completion.
    box->onPlayAnimationComplete.Add(
        Engine::Delegate<void(UIDeckIcon*)>::Keyed(this, 1, [&](UIDeckIcon*) { ++completed; }));
    events.Clear();
    box->OnPlayButtonClicked();
    // The click announces PLAY_DECK, and the test then starts the animation itself. Starting it
    // has to take over from the return already under way; if that ran on, the box would end in
    // COVER and send DECK_DESELECTED.
    box->StartPlayAnimation();
    Settle();
    EXPECT_EQ(box->currentState(), State::IN_GAMEPLAY_MODE);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(events.Count(DeckEvent::DECK_DESELECTED), 0);
    EXPECT_EQ(hub->currentDeck(), box);
    // A box that is out belongs to the hub's layer, and one at rest to its own slot. The parent
    // therefore tells whether the return was really given up.
    EXPECT_EQ(box->transform()->parent(), hub->transform());
    // A round ends in this order: the box is first moved off, then returned. Only the return
    // deselects it, so the count below goes from 0 to 1 here.
    Dispatch(DeckEvent::HIDE_CURRENT_DECK);
    Settle();
    Dispatch(DeckEvent::RETURN_DECK);
    Settle();
    EXPECT_EQ(box->currentState(), State::COVER);
    EXPECT_EQ(events.Count(DeckEvent::DECK_DESELECTED), 1);
}

TEST_F(DeckBox, ThePlayAnimationEndsTurnedToTheCoverInGameplayMode) {
    UIDeckIcon* box = Box(Deck());
    Open(box);
    std::vector<State> seen;
    // Stores the state as it is when the callback runs. Comparing the whole list checks two things
    // at once: the callback came exactly once, and the state had already changed to
    // IN_GAMEPLAY_MODE by then, not just afterwards.
    box->onPlayAnimationComplete.Add(Engine::Delegate<void(UIDeckIcon*)>::Keyed(
        this, 1, [&](UIDeckIcon* b) { seen.push_back(b->currentState()); }));
    box->StartPlayAnimation();
    EXPECT_EQ(box->currentState(), State::ANIMATING);
    Settle();
    ASSERT_EQ(seen, std::vector<State>{State::IN_GAMEPLAY_MODE});
    EXPECT_NEAR(box->transform()->localEulerAngles().y, 0, 0.5f);
    EXPECT_TRUE(box->coverElementsContainer->activeSelf());
    // The group with the card choice belongs to the opened box and must be gone once the box shows
    // its cover for the round.
    EXPECT_FALSE(box->showSelectCardsGroupTween->sceneObject()->activeSelf());
}

TEST_F(DeckBox, TheOpenBoxAnswersTheKeys) {
    UIDeckIcon* box = Box(Deck());
    Open(box);
    Engine::Input::TapKey(Engine::KeyCode::Return);
    Frame();
    EXPECT_EQ(events.Count(DeckEvent::PLAY_DECK), 1);
    // Escape does what the back button does: the box is ANIMATING after one frame and reaches
    // COVER once everything has settled.
    Engine::Input::TapKey(Engine::KeyCode::Escape);
    Frame();
    EXPECT_EQ(box->currentState(), State::ANIMATING);
    Settle();
    EXPECT_EQ(box->currentState(), State::COVER);
    // At rest the keys are the menu's.
    Engine::Input::TapKey(Engine::KeyCode::Return);
    Frame();
    // The count runs from the start of the test, so 1 means that the second Return added nothing.
    EXPECT_EQ(events.Count(DeckEvent::PLAY_DECK), 1);
}

// --- a player's deck without words ---

TEST_F(DeckBox, APlayersDeckWithoutWordsCannotBePlayedUntilItHasOne) {
    // There are two ways out of editing. A deck played in order goes back to its details when the
    // word editor closes; the other one goes back through the done button. Both must look at the
    // words again.
    for (bool inOrder : {false, true}) {
        SCOPED_TRACE(inOrder ? "closing the editor of a deck played in order" : "the done button");
        TearDown();
        SetUp();
        auto deck = CustomDeck({});
        deck->playInOrder = inOrder;
        UIDeckIcon* box = Box(deck);
        Open(box);
        // Without words the button is faded to 0.2 and locked as well. The press that follows goes
        // through the button, so it is the lock that is tested and not the handler.
        EXPECT_FLOAT_EQ(PlayAlpha(box), 0.2f);
        EXPECT_FALSE(PlayOf(box)->interactable());
        PlayOf(box)->Press();
        EXPECT_EQ(events.Count(DeckEvent::PLAY_DECK), 0);

        box->OnCustomizeClicked();
        Settle();
        // The word goes straight into the deck's data, and the box is not told. It takes notice
        // only when editing ends, so the button has to stay faded until then.
        deck->customDeckSerializedData.cards.emplace_back("Kite", true);
        // Still faded while it is being edited.
        EXPECT_FLOAT_EQ(PlayAlpha(box), 0.2f);
        if (inOrder) {
            // Hiding and showing stand for the word editor opening over the box and closing again.
            // The hide has to settle first, so that the show starts from its end.
            box->StartHideForCustomCards();
            Settle();
            box->StartShowForCustomCards();
        } else {
            box->OnCustomizeDoneClicked();
        }
        Settle();
        EXPECT_EQ(box->currentState(), State::DETAILS);
        EXPECT_FLOAT_EQ(PlayAlpha(box), 1.0f);
        EXPECT_TRUE(PlayOf(box)->interactable());
        PlayOf(box)->Press();
        // One event in all: the press on the locked button at the start has not been kept and sent
        // later.
        EXPECT_EQ(events.Count(DeckEvent::PLAY_DECK), 1);
    }
}

TEST_F(DeckBox, AnEditorClosedOnADeckPlayedAtRandomKeepsTheCustomisation) {
    auto deck = CustomDeck({"Kite"});
    UIDeckIcon* box = Box(deck);
    Open(box);
    box->OnCustomizeClicked();
    Settle();
    int moved = 0;
    // Subscribed after the customising side has settled, so the turn that opened it is not counted
    // and the 1 below belongs to the editor closing.
    box->onCustomizeAnimationComplete.Add(Engine::Delegate<void()>::Keyed(this, 1, [&] { ++moved; }));
    box->StartHideForCustomCards();
    // Input is locked the moment the hide starts and given back the moment the show starts,
    // without waiting for either animation to end.
    EXPECT_FALSE(box->customizeBackContainer->interactable());
    Settle();
    box->StartShowForCustomCards();
    EXPECT_TRUE(box->customizeBackContainer->interactable());
    Settle();
    EXPECT_EQ(moved, 1);
    // Unlike a deck played in order, this one stays in customisation when the word editor closes.
    // The player leaves it with the done button.
    EXPECT_EQ(box->currentState(), State::CUSTOMIZE_DETAILS);
}

// --- editing a player's deck ---

TEST_F(DeckBox, CustomisingFillsTheFieldsAndSavesTheDeck) {
    auto deck = CustomDeck({"Kite"});
    deck->setCustomTitle(std::string("Road trip"));
    int saved = 0;
    // Counts how often the deck reports changed data, which is how this test sees a save.
    deck->onDataUpdated = CustomDeckData::UpdatedCallback::Keyed(this, 1, [&](CustomDeckData&) { ++saved; });
    UIDeckIcon* box = Box(deck);
    Open(box);
    events.Clear();
    box->OnCustomizeClicked();
    // The state, the event and the field texts are in place right after the click. Only the swap
    // of the two back containers waits for the animation.
    EXPECT_EQ(box->currentState(), State::CUSTOMIZE_DETAILS);
    EXPECT_EQ(events.Count(DeckEvent::START_CUSTOM_DECK_CUSTOMIZATION), 1);
    EXPECT_EQ(box->titleInputField->text(), "Road trip");
    // No description yet: the field holds the "UNDEFINED" text, which is empty.
    EXPECT_EQ(box->descriptionInputField->text(), "");
    Settle();
    EXPECT_FALSE(box->normalBackContainer->activeSelf());
    EXPECT_TRUE(box->customizeBackContainer->sceneObject()->activeSelf());

    box->descriptionInputField->setText("Songs from the car");
    // Setting a field's text does not reach the deck here until the matching end-of-edit handler
    // is called.
    box->OnEndDescriptionEdit();
    EXPECT_EQ(deck->customDescription().value_or("-"), "Songs from the car");
    box->descriptionInputField->setText("");
    box->OnEndDescriptionEdit();
    // value_or("-") keeps two cases apart: a description that was never set would read "-", while
    // one that was cleared on purpose reads as an empty string.
    EXPECT_EQ(deck->customDescription().value_or("-"), "");
    box->titleInputField->setText("Summer");
    box->OnEndTitleEdit();
    EXPECT_EQ(deck->customTitle().value_or("-"), "Summer");
    // The title on the details side follows the edit at once, before the done button is pressed.
    EXPECT_TRUE(box->detailsCustomTitleContainer->activeSelf());
    EXPECT_EQ(box->detailsCustomTitleText->text(), "Summer");

    box->OnCustomizeDoneClicked();
    EXPECT_EQ(box->currentState(), State::DETAILS);
    // Three finished edits and the done button together make one save.
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(events.Count(DeckEvent::END_CUSTOM_DECK_CUSTOMIZATION), 1);
    Settle();
    EXPECT_TRUE(box->normalBackContainer->activeSelf());
    EXPECT_FALSE(box->customizeBackContainer->sceneObject()->activeSelf());
}

// A deck given its first title shows it on its cover once the box has
// turned back, in place of the build-your-own artwork.
TEST_F(DeckBox, AFirstTitleReachesTheCover) {
    auto deck = CustomDeck({"Kite"});
    UIDeckIcon* box = Box(deck);
    // The starting point matters: without a title the container is hidden, so finding it active at
    // the end proves that the new title brought it up.
    ASSERT_FALSE(box->coverCustomTitleContainer->activeSelf());
    Open(box);
    box->OnCustomizeClicked();
    Settle();
    box->titleInputField->setText("Summer");
    box->OnEndTitleEdit();
    box->OnCustomizeDoneClicked();
    Settle();
    // The cover is checked only after a full trip back to rest, because the title is entered while
    // the box shows its back.
    box->OnBackClicked();
    Settle();
    ASSERT_EQ(box->currentState(), State::COVER);
    EXPECT_TRUE(box->coverCustomTitleContainer->activeSelf());
    EXPECT_EQ(box->coverCustomTitleText->text(), "Summer");
    EXPECT_FALSE(box->coverOverlay->sceneObject()->activeSelf()) << "the artwork's words still cover the title";
}

TEST_F(DeckBox, TheWordsButtonAsksForTheEditorOnceItsOverlayIsRead) {
    struct Case {
        const char* what;
        // Whether the deck names an overlay picture. If it does, the request for the editor has to
        // wait until that picture has been read.
        bool overlayPath;
        bool additionalData;
    };
    const Case cases[] = {
        {"no overlay to read", false, false},
        {"an overlay to read first", true, false},
        {"a deck that goes straight to its words", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto deck = CustomDeck({"Kite"});
        // With additional data the customise click leads on to the words by itself, so the words
        // button is not pressed in that case.
        deck->hasAdditionalData = c.additionalData;
        if (c.overlayPath) {
            deck->customCustomizeOverlayIPhonePath = (folder.data() / "overlay.png").string();
            // A real PNG of 20 x 30 pixels is written to the test's folder, so the picture goes
            // through the actual reading from disk.
            DeckFolders::Write(folder.data() / "overlay.png", DeckFolders::Png(20, 30));
        }
        UIDeckIcon* box = Box(deck);
        Open(box);
        box->OnCustomizeClicked();
        if (!c.additionalData) box->OnCustomizeCardsClicked();
        EXPECT_EQ(box->currentState(), State::CUSTOMIZE_DETAILS);
        // The field is locked as soon as the editor is asked for, also while the overlay is still
        // being read.
        EXPECT_FALSE(box->descriptionInputField->interactable());
        // Without an overlay the event goes out within the click itself. With one it is still 0
        // here and becomes 1 after Settle, so the second count also shows that no path sends it
        // twice.
        EXPECT_EQ(events.Count(DeckEvent::START_CUSTOM_DECK_BUILD_CARDS), c.overlayPath ? 0 : 1);
        Settle();
        EXPECT_EQ(events.Count(DeckEvent::START_CUSTOM_DECK_BUILD_CARDS), 1);
        if (c.overlayPath) {
            EXPECT_TRUE(deck->customCustomizeOverlayIPhoneSprite);
        }
    }
}

// --- faces ---

TEST_F(DeckBox, TheFacesShowTheLanguageOfTheMenu) {
    struct Case {
        const char* locale;
        const char* title;       // on the cover
        const char* titleBack;   // on the back
        // Texts and slot follow different rules: a missing language falls back to English texts,
        // but the slot is hidden, since the deck has no cards to play in that language.
        bool slotShown;
    };
    const Case cases[] = {
        {"en", "Animals", "Animals (back)", true},
        {"fr-FR", "Animaux", "Animaux (back)", true},
        // A language the deck lacks: its English texts, and no slot.
        {"de-DE", "Animals", "Animals (back)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        TearDown();
        SetUp();
        using Engine::Localization::LocalizationSettings;
        // The locale is added and then fetched by its code, so the box is filled with the object
        // that the settings hold.
        LocalizationSettings::AddLocale(std::make_shared<Engine::Localization::Locale>(c.locale));
        auto locale = LocalizationSettings::GetLocale(c.locale);
        LocalizationSettings::SetSelectedLocale(locale);
        UIDeckIcon* box = Box(Deck());
        // Fills the faces again for the given locale. The box was created after the locale was
        // selected, and this call makes the language explicit.
        box->ReInit(locale);
        EXPECT_EQ(box->coverTitle->text(), c.title);
        EXPECT_TRUE(box->coverTitle->sceneObject()->activeSelf());
        EXPECT_EQ(box->title->text(), c.titleBack);
        EXPECT_EQ(box->deckContainer()->sceneObject()->activeSelf(), c.slotShown);
        EXPECT_TRUE(box->coverOverlay->enabled());
    }
}

TEST_F(DeckBox, ADeckWithoutCardsInTheLanguageHidesItsSlot) {
    DeckDataPtr deck = Deck();
    // The English entry stays and only its cards go, so it is the missing cards that hide the slot
    // and not a missing language. This has to happen before the box is built, as it is filled
    // then.
    deck->localizedDeckData["en"]->cards.clear();
    UIDeckIcon* box = Box(deck);
    EXPECT_FALSE(box->deckContainer()->sceneObject()->activeSelf());
    // A player's deck has no language of its own and always shows.
    UIDeckIcon* own = Box(CustomDeck({}));
    EXPECT_TRUE(own->deckContainer()->sceneObject()->activeSelf());
}

TEST_F(DeckBox, APlayersDeckShowsItsTitleOrTheBuiltInCover) {
    auto untitled = CustomDeck({"Kite"});
    UIDeckIcon* a = Box(untitled);
    // Textures are compared by identity: the box must show its own built-in pictures, not merely
    // similar ones.
    EXPECT_EQ(a->cover->texture(), a->buildYourOwnDeckCover);
    EXPECT_EQ(a->coverOverlay->texture(), a->buildYourOwnDeckEnOverlay);
    EXPECT_FALSE(a->coverCustomTitleContainer->activeSelf());

    auto titled = CustomDeck({"Kite"}, "BuildYourOwn.2");
    titled->setCustomTitle(std::string("Our holiday"));
    titled->setCustomDescription(std::string("Beach words"));
    UIDeckIcon* b = Box(titled);
    // The built-in overlay carries words of its own, so a deck with a title must have no overlay
    // texture, or the two would lie on top of each other.
    EXPECT_EQ(b->coverOverlay->texture(), nullptr);
    EXPECT_TRUE(b->coverCustomTitleContainer->activeSelf());
    EXPECT_EQ(b->coverCustomTitleText->text(), "Our holiday");
    EXPECT_EQ(b->description->text(), "Beach words");

    // The sponsor's deck keeps its own cover without the overlay.
    auto sponsor = CustomDeck({"Kite"}, "BuildYourOwnSponsor");
    UIDeckIcon* c = Box(sponsor);
    EXPECT_EQ(c->coverOverlay->texture(), nullptr);
}

TEST_F(DeckBox, ADeckWithoutItsPicturesSaysSo) {
    // The capture has to exist before the box does, because the missing cover is reported while
    // the box is being filled.
    TestSupport::LogCapture log;
    DeckDataPtr deck = Deck("Bare");
    deck->cover = nullptr;
    deck->back = nullptr;
    UIDeckIcon* box = Box(deck);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "Cover not found for non custom deck net.charadix.Deck.Bare"));
    // The missing back is reported only after the box has been tapped, as the back is not needed
    // before. The box still opens and reaches DETAILS.
    Tap(box);
    Settle();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Back missing for deck net.charadix.Deck.Bare"));
    EXPECT_EQ(box->currentState(), State::DETAILS);
    // A player's deck has built-in pictures and complains about nothing.
    log.Clear();
    Box(CustomDeck({}));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "not found"), 0u);
}

TEST_F(DeckBox, ThePreviewsShowTheSampleWords) {
    struct Case {
        const char* what;
        std::vector<std::string> samples;
        bool withCards;
        // What the three places of each preview must read; an empty string is an unused place. The
        // hand takes at most two of the samples: with three words its last place stays empty while
        // the fan shows "Otter".
        std::vector<std::string> hand, fan;
    };
    const Case cases[] = {
        {"three words", {"Giraffe", "Penguin", "Otter"}, true, {"Giraffe", "Penguin", ""},
         {"Giraffe", "Penguin", "Otter"}},
        {"one word", {"Giraffe"}, true, {"Giraffe", "", ""}, {"Giraffe", "", ""}},
        // Cards not read yet: the read fails (no folder), the fan still fills
        // and the hand, which needs cards, stays empty.
        {"cards not read", {"Giraffe", "Penguin"}, false, {"", "", ""}, {"Giraffe", "Penguin", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        DeckDataPtr deck = Deck();
        auto& en = deck->localizedDeckData["en"];
        en->sampleWords = c.samples;
        if (!c.withCards) en->cards.clear();
        // The second argument makes the box a featured one, which is the kind that these previews
        // are checked on.
        UIDeckIcon* box = Box(deck, true);
        ASSERT_TRUE(box->isFeatured());
        // These sizes are fatal checks because the loop below indexes both lists up to 2.
        ASSERT_EQ(box->handTexts.size(), 3u);
        ASSERT_EQ(box->selectedCardsTexts.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(box->handTexts[i]->text(), c.hand[i]) << i;
            EXPECT_EQ(box->selectedCardsTexts[i]->text(), c.fan[i]) << i;
        }
    }
}

// --- the turn ---

TEST_F(DeckBox, TheBackShowsFromTheMomentTheBoxStandsEdgeOn) {
    UIDeckIcon* box = Box(Deck());
    // The sticker sits on the cover's side. It is switched on here so that its disappearance with
    // the cover can be seen.
    box->ShowNewCardsSticker(true);
    Tap(box);
    // A value of -1 means that the swap was not seen. Should the loop run out, -1 fails the lower
    // bound of 200 below.
    float swappedAt = -1;
    for (int i = 0; i < 120 && swappedAt < 0; ++i) {
        Frame();
        if (box->backElementsContainer->activeSelf())
            swappedAt = Engine::Mathf::Repeat(box->transform()->localEulerAngles().y, 360);
    }
    // The turn runs from 360 down towards 180 and the box stands edge-on at 270. A swap seen at
    // 268 passes; one at 275 would have shown the back while the cover still faced the player, and
    // one below 200 would come when the turn is nearly over.
    EXPECT_LE(swappedAt, 270.0f);
    EXPECT_GT(swappedAt, 200.0f);
    EXPECT_FALSE(box->coverElementsContainer->activeSelf());
    EXPECT_FALSE(box->newCardsSticker->sceneObject()->activeSelf());
    Settle();
    // And the cover on the way back.
    box->OnBackClicked();
    float backAt = -1;
    for (int i = 0; i < 120 && backAt < 0; ++i) {
        Frame();
        if (box->coverElementsContainer->activeSelf())
            backAt = Engine::Mathf::Repeat(box->transform()->localEulerAngles().y, 360);
    }
    // On the way back the angle climbs from 180 to 360, so the bounds mirror the first pair: not
    // before 270, and well before the turn ends. An unseen swap, still -1, fails the first of
    // them.
    EXPECT_GE(backAt, 270.0f);
    EXPECT_LT(backAt, 340.0f);
}

TEST_F(DeckBox, ABoxAlreadyTurnedTurnsBackAtTheFlipStep) {
    UIDeckIcon* box = Box(CustomDeck({"Kite"}));
    // An angle of -178.5 reads as 181.5 once it is brought into 0 to 360, so the box already
    // stands almost back to front before the tap.
    box->transform()->setLocalEulerAngles(Engine::Vector3(0, -178.5f, 0));
    Tap(box);
    RunUntil(box, [box] { return box->flipGroupTween->isPlaying(); });
    Run(0.1f);
    const float y = Engine::Mathf::Repeat(box->transform()->localEulerAngles().y, 360);
    EXPECT_GT(y, 181.0f);  // turning towards 360, not towards 180 again
    Settle();
    // Adding 1 before the wrap and taking it off after makes the range start at -1, so angles on
    // both sides of a full turn land near 0. For example, 359.8 becomes 360.8, wraps to 0.8 and
    // ends as -0.2; without the shift it would be 359.8 away from 0.
    EXPECT_NEAR(Engine::Mathf::Repeat(box->transform()->localEulerAngles().y + 1, 360) - 1, 0, 0.5f);
}

TEST_F(DeckBox, AFeaturedBoxTucksItsHandInBeforeTheZoomAndBackAfter) {
    UIDeckIcon* box = Box(Deck(), true);
    Engine::Transform* hand = box->hideHandTween->transform();
    // The hand's vertical scale tells its state: 1 is fully out, close to 0 is tucked in.
    ASSERT_NEAR(hand->localScale().y, 1, 1e-4f);
    Tap(box);
    EXPECT_TRUE(box->featuredCleanupGroupTween->isPlaying());
    EXPECT_FALSE(box->expandGroupTween->isPlaying());
    // During the clean-up the box still belongs to its slot. It moves to the hub's layer only when
    // the zoom starts, with the hand already flat.
    EXPECT_EQ(box->transform()->parent(), box->deckContainer()->transform());
    RunUntil(box, [box] { return box->expandGroupTween->isPlaying(); });
    EXPECT_LT(hand->localScale().y, 0.05f);
    EXPECT_EQ(box->transform()->parent(), hub->transform());
    Settle();
    box->OnBackClicked();
    // On the way home the order is reversed: the flight comes first and the hand comes out last.
    // Until the hand is out the box counts as ANIMATING and the deselection is held back.
    RunUntil(box, [box] { return box->featuredCleanupGroupTween->isPlaying(); });
    EXPECT_EQ(box->currentState(), State::ANIMATING);
    EXPECT_EQ(events.Count(DeckEvent::DECK_DESELECTED), 0);
    Settle();
    EXPECT_EQ(box->currentState(), State::COVER);
    EXPECT_NEAR(hand->localScale().y, 1, 1e-4f);
    EXPECT_EQ(events.Count(DeckEvent::DECK_DESELECTED), 1);
}

TEST_F(DeckBox, ReturningAtOnceFinishesOnceEvenForAFeaturedBox) {
    for (bool featured : {false, true}) {
        SCOPED_TRACE(featured ? "featured" : "plain");
        TearDown();
        SetUp();
        UIDeckIcon* box = Box(Deck(), featured);
        Open(box);
        box->OnBackClicked();
        RunUntil(box, [box] { return box->isPositionChanging(); });
        // Emptied in mid-flight, so that the list below holds only what the immediate return sets
        // off, beginning with the dispatched event itself.
        events.Clear();
        Dispatch(DeckEvent::RETURN_DECK_IMMEDIATLY);
        // No frame has passed since the dispatch: state, parent and position must be final within
        // the call.
        EXPECT_EQ(box->currentState(), State::COVER);
        EXPECT_FALSE(box->isPositionChanging());
        EXPECT_EQ(events.Names(), (std::vector<std::string>{DeckEvent::RETURN_DECK_IMMEDIATLY,
                                                            DeckEvent::DECK_DESELECTED,
                                                            MainMenuOverlayEvent::HIDE_DECK_OVERLAY}));
        EXPECT_EQ(box->transform()->parent(), box->deckContainer()->transform());
        EXPECT_NEAR(box->rectTransform()->anchoredPosition().magnitude(), 0, 1e-3f);
        Settle();
        // Letting time run on catches a return tween that was left playing; its end would deselect
        // the box a second time.
        EXPECT_EQ(events.Count(DeckEvent::DECK_DESELECTED), 1);
        if (featured) {
            // The immediate return skips the clean-up animation, yet the hand must still end fully
            // out.
            EXPECT_NEAR(box->hideHandTween->transform()->localScale().y, 1, 1e-4f);
        }
    }
}

// A row that scrolls while a box flies back: the return heads for where
// the slot is now, and the box lands in it.
TEST_F(DeckBox, TheReturnFollowsARowThatScrolls) {
    UIDeckIcon* box = Box(Deck());
    Open(box);
    box->OnBackClicked();
    RunUntil(box, [box] { return box->isPositionChanging(); });
    for (int i = 0; i < 10; ++i) {
        // Ten steps of -12 move the row 120 units to the left while the box is in the air, so a
        // target fixed at the start of the flight would be clearly wrong.
        rowRect->setAnchoredPosition(rowRect->anchoredPosition() + Vector2(-12, 0));
        Frame();
    }
    // The layer covers the screen, its origin in the middle.
    const Vector2 slot = SlotScreenPosition(box) - Vector2(360, 640);
    // The tween's start position is its end at the slot, and it is this value that has to follow
    // the row during the return.
    EXPECT_NEAR(box->depthTween->startPosition.x, slot.x, 0.01f);
    EXPECT_NEAR(box->depthTween->startPosition.y, slot.y, 0.01f);
    Settle();
    // Both positions are measured afresh after landing, because reaching the tween's target and
    // lying in the slot are separate things.
    const Vector2 rest = BoxScreenPosition(box);
    const Vector2 slotNow = SlotScreenPosition(box);
    EXPECT_NEAR(rest.x, slotNow.x, 0.01f);
    EXPECT_NEAR(rest.y, slotNow.y, 0.01f);
}

// --- the thickness ---

TEST_F(DeckBox, TheThicknessLeansWithTheBoxsPlaceOnScreen) {
    UIDeckIcon* box = Box(Deck());
    Frame();
    // The row is below the middle of the screen: the top edge shows.
    const float below = box->depth->anchoredPosition().y;
    // The sign gives the side on which the edge shows and depthMaxPositionChange limits how far it
    // goes. With the row moved up to 420 the sign has to flip.
    EXPECT_GT(below, 0);
    EXPECT_LE(below, box->depthMaxPositionChange);
    rowRect->setAnchoredPosition(Vector2(0, 420));
    Frame();
    EXPECT_LT(box->depth->anchoredPosition().y, 0);
    // A frozen row keeps its boxes as they were.
    row->frozen = true;
    rowRect->setAnchoredPosition(Vector2(0, -420));
    // The row has already moved back down when this value is read, but no frame has run. An
    // unfrozen box would turn positive again in the next frame; a frozen one keeps exactly the
    // same number.
    const float frozen = box->depth->anchoredPosition().y;
    Frame();
    EXPECT_EQ(box->depth->anchoredPosition().y, frozen);
}

// --- memory ---

TEST_F(DeckBox, LowMemoryFreesTheBackOnlyOfABoxAtRest) {
    UIDeckIcon* atRest = Box(Deck("Rest"));
    UIDeckIcon* open = Box(Deck("Open"));
    Open(open);
    // A box that was never opened shows no back yet, so the texture is set by hand. Otherwise the
    // check that the picture lets go of it would prove nothing.
    atRest->back->setTexture(atRest->deckData()->back->activeTexture2D());
    Dispatch(ApplicationEvent::LOW_MEMORY_DETECTED);
    // Both holders have to let go, the deck's data and the picture on the box. A texture still
    // held by either would stay in memory.
    EXPECT_EQ(atRest->deckData()->back, nullptr);
    EXPECT_EQ(atRest->back->texture(), nullptr);
    EXPECT_NE(open->deckData()->back, nullptr);
    EXPECT_NE(open->back->texture(), nullptr);
}

TEST_F(DeckBox, InLowMemoryModeALanguageChangeFreesTheCache) {
    for (bool lowMemory : {false, true}) {
        SCOPED_TRACE(lowMemory ? "low memory" : "plenty");
        TearDown();
        SetUp();
        // The flag is static and shared by all boxes. It is set on every pass after SetUp, so
        // neither case depends on what the other left behind.
        UIDeckIcon::doNotCacheTextures = lowMemory;
        UIDeckIcon* box = Box(Deck());
        box->ReInit(fr);
        // The back is gone exactly when the mode is on; in the other case the same language change
        // must keep it.
        EXPECT_EQ(box->deckData()->back == nullptr, lowMemory);
    }
}

// --- the round's moves ---

TEST_F(DeckBox, TheRoundMovesTheBoxOffAndBack) {
    UIDeckIcon* box = Box(Deck());
    Open(box);
    // The moves below follow one round in order, each starting where the one before left the box,
    // so a step cannot be taken out without changing the starting place of the next.
    box->StartPlayAnimation();
    Settle();
    int slidOut = 0;
    box->onSlideOutAnimationComplete.Add(
        Engine::Delegate<void(UIDeckIcon*)>::Keyed(this, 1, [&](UIDeckIcon*) { ++slidOut; }));
    auto* layer = hub->rectTransform();
    Dispatch(DeckEvent::HIDE_CURRENT_DECK);
    Settle();
    EXPECT_EQ(slidOut, 1);
    EXPECT_NEAR(box->rectTransform()->anchoredPosition().y,
                Tavrix::ScreenPositionUtil::GetOffScreenPosition(box->rectTransform(), layer, false), 0.5f);
    // Off screen the thickness is switched off as well.
    EXPECT_FALSE(box->depth->sceneObject()->activeSelf());

    Dispatch(DeckEvent::SHOW_FOR_RESULT_SCREEN);
    Settle();
    // Coverage is the share of the screen in which the box shows. At 720 x 1280 it comes to 0.03 -
    // 0.02 * 0.5625 = 0.01875, a little under 2 %.
    const float peek = Tavrix::ScreenPositionUtil::GetPositionFromCoverage(
        box->rectTransform(), layer, box->resultScreenCoverage());
    EXPECT_NEAR(box->rectTransform()->anchoredPosition().y, peek, 0.5f);
    // On a 720 x 1280 screen a box shows between 1 % and 3 % of it.
    EXPECT_NEAR(box->resultScreenCoverage(), 0.03f - 0.02f * (720.0f / 1280.0f), 1e-5f);

    Dispatch(DeckEvent::HIDE_FOR_RESULT_SCREEN);
    Settle();
    EXPECT_NEAR(box->rectTransform()->anchoredPosition().y,
                Tavrix::ScreenPositionUtil::GetOffScreenPosition(box->rectTransform(), layer, false), 0.5f);

    // Earlier moves may have played sounds; only the one that HIDE_CARDS starts should count.
    ForgetSounds();
    Dispatch(DeckEvent::HIDE_CARDS);
    EXPECT_TRUE(Played(SoundID::DeckSlideIntoBox));
    Settle();
    EXPECT_NEAR(box->rectTransform()->anchoredPosition().y, box->hideCardsTween->endPosition.y, 0.5f);
    // Hiding the cards moves the box but does not end the round for it: the state changes only
    // with RETURN_DECK.
    EXPECT_EQ(box->currentState(), State::IN_GAMEPLAY_MODE);

    Dispatch(DeckEvent::RETURN_DECK);
    EXPECT_TRUE(box->isPositionChanging());
    Settle();
    EXPECT_EQ(box->currentState(), State::COVER);
    EXPECT_EQ(box->transform()->parent(), box->deckContainer()->transform());
    // Once the box is home the lock on its deck's cache has to be off again.
    EXPECT_FALSE(box->deckData()->cleanCacheLock);
}

// The hint starts where the box is: peeking on the results, else off screen.
class ResultsShowing : public Engine::SystemObject, public IRoundProgress {
  public:
    // Set by the test before each hint to say where the round stands.
    bool showing = false;
    bool IsOnResultsScreen() const override { return showing; }
};

TEST_F(DeckBox, TheHideCardsHintStartsFromWhereTheBoxIs) {
    ResultsShowing round;
    // The box learns through this registered component whether the results are showing. The object
    // lives on the stack, so it has to be unregistered before the test returns.
    components.Register(&round);
    UIDeckIcon* box = Box(Deck());
    Open(box);
    box->StartPlayAnimation();
    Settle();
    auto* layer = hub->rectTransform();
    // Both passes use the same box. That works because ending the hint takes the box back to the
    // place the hint started from, which the last check of each pass confirms.
    for (bool onResults : {false, true}) {
        SCOPED_TRACE(onResults ? "on the results" : "during the round");
        round.showing = onResults;
        Dispatch(DeckEvent::START_HIDE_CARDS_HINT);
        const float expected =
            onResults ? Tavrix::ScreenPositionUtil::GetPositionFromCoverage(box->rectTransform(), layer,
                                                                            box->resultScreenCoverage())
                      : Tavrix::ScreenPositionUtil::GetOffScreenPosition(box->rectTransform(), layer, false);
        EXPECT_NEAR(box->hideCardsHintTween->startPosition.y, expected, 0.01f);
        Settle();
        EXPECT_NEAR(box->rectTransform()->anchoredPosition().y, box->hideCardsHintTween->endPosition.y, 0.5f);
        Dispatch(DeckEvent::END_HIDE_CARDS_HINT);
        Settle();
        EXPECT_NEAR(box->rectTransform()->anchoredPosition().y, expected, 0.5f);
    }
    // The checks above are EXPECTs, which carry on after a failure. An ASSERT would return early,
    // skip this line and leave a pointer to a dead object registered.
    components.Unregister(&round);
}

TEST_F(DeckBox, StretchedToTheFullScreenTheMovesUseTheFullScreenForms) {
    UIDeckIcon* box = Box(Deck());
    Open(box);
    box->StartPlayAnimation();
    Settle();
    const float h = box->rectTransform()->rect().height;
    // The factor that stretches the box to the screen's 720 units of width. Both it and the height
    // are read before StretchToFullScreen changes the box.
    const float s = 720.0f / box->rectTransform()->sizeDelta().x;
    box->StretchToFullScreen(720, 1280);
    EXPECT_TRUE(box->isFullScreen());
    EXPECT_FLOAT_EQ(box->transform()->localScale().x, s);
    // For a box of 600 x 800, s is 1.2 and the stretched height 960. Then below is (-1280 - 960) /
    // 2 = -1120, where the top edge, 480 higher, just meets the bottom of the screen at -640.
    // Hinted is (-288 - 1280) / 2 = -784, which brings 336 units into view, 35 % of the box.
    const float below = (-1280 - s * h) * 0.5f, hinted = (s * h * -0.3f - 1280) * 0.5f;
    EXPECT_FLOAT_EQ(box->rectTransform()->anchoredPosition().y, below);
    // In full screen the results do not make the box peek in: the move ends at the same place
    // below the screen.
    EXPECT_FLOAT_EQ(box->showForResultScreenTween->endPosition.y, below);
    EXPECT_FLOAT_EQ(box->hideCardsHintFullScreenTween->startPosition.y, below);
    EXPECT_FLOAT_EQ(box->hideCardsHintFullScreenTween->endPosition.y, hinted);
    // Hiding the cards starts where the hint ends, so the two moves join without a jump.
    EXPECT_FLOAT_EQ(box->hideCardsFullScreenTween->startPosition.y, hinted);
    Dispatch(DeckEvent::HIDE_CARDS);
    // The same event serves both forms, and the box picks the tween by whether it is stretched.
    // Only one of them may play, since both move the box.
    EXPECT_TRUE(box->hideCardsFullScreenTween->isPlaying());
    EXPECT_FALSE(box->hideCardsTween->isPlaying());
    box->FinishFullScreen();
    EXPECT_FALSE(box->isFullScreen());
    EXPECT_EQ(box->transform()->localScale(), Engine::Vector3::one());
}

// --- the cover photo ---

TEST_F(DeckBox, APhotoIsFittedIntoTheCover) {
    // The cover's picture is 600 x 800 units.
    struct Case {
        const char* what;
        int width, height, rotation;
        // The expected scale of the picture on each axis, before the common enlargement by 1.17.
        float fx, fy;
    };
    // The longer fit decides. A 400 x 300 photo fills the width of 600 and needs 450 of 800 in
    // height, hence 0.5625; a 300 x 600 one fills the height and needs 400 of 600 in width, hence
    // 2/3. Turned a quarter, the picture's own width runs along the cover's height, so it becomes
    // 800 / 600 = 4/3 and its height 600 / 800 = 0.75.
    const Case cases[] = {
        {"landscape", 400, 300, 0, 1.0f, 0.5625f},
        {"portrait", 300, 600, 0, 2.0f / 3.0f, 1.0f},
        {"square", 500, 500, 0, 1.0f, 0.75f},
        {"landscape, turned a quarter", 400, 300, 90, 4.0f / 3.0f, 0.75f},
        {"landscape, turned the other way", 400, 300, -90, 4.0f / 3.0f, 0.75f},
        {"landscape, upside down", 400, 300, 180, 1.0f, 0.5625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto deck = CustomDeck({"Kite"});
        UIDeckIcon* box = Box(deck);
        auto photo = std::make_shared<Engine::Texture2D>(c.width, c.height);
        deck->cover = std::make_shared<Tavrix::AdvancedTexture>(photo);
        Engine::RectTransform* picture = box->cover->rectTransform();
        // Starts off centre, so that the zero checked below has to come from the fitting.
        picture->setAnchoredPosition(Vector2(30, -40));
        box->UpdateCustomCover(c.rotation);
        EXPECT_TRUE(box->coverMask->enabled());
        EXPECT_TRUE(box->coverMaskImage->enabled());
        EXPECT_NEAR(picture->localScale().x, c.fx * 1.17f, 1e-4f);
        EXPECT_NEAR(picture->localScale().y, c.fy * 1.17f, 1e-4f);
        EXPECT_EQ(picture->anchoredPosition(), Vector2(0, 0));
        // Wrapping the difference lets angles be compared whatever their form: -90 may read back
        // as 270, and 270 + 90 wraps to 0.
        EXPECT_NEAR(Engine::Mathf::Repeat(picture->localEulerAngles().z - float(c.rotation), 360), 0, 0.01f);
        EXPECT_EQ(box->cover->texture(), photo);
    }
}

// An empty behaviour is enough, because the box only switches its enabled flag.
class Manipulator : public Engine::Behaviour {};

TEST_F(DeckBox, WhileThePhotoIsMovedTheBoxRests) {
    auto deck = CustomDeck({"Kite"});
    UIDeckIcon* box = Box(deck);
    auto* manipulator = box->coverMask->sceneObject()->AddComponent<Manipulator>();
    box->coverMaskManipulator = manipulator;
    // The box and the manipulator take turns: while one is enabled the other is not, so they do
    // not both work on the cover. Switching back has to restore all three settings.
    box->EnableCoverManipulation(true);
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(manipulator->enabled());
    EXPECT_TRUE(box->customCoverBg->activeSelf());
    box->EnableCoverManipulation(false);
    EXPECT_TRUE(box->enabled());
    EXPECT_FALSE(manipulator->enabled());
    EXPECT_FALSE(box->customCoverBg->activeSelf());
}

TEST_F(DeckBox, EndingCoverEditingSavesThePhotosPlacement) {
    auto deck = CustomDeck({"Kite"});
    int saved = 0;
    deck->onDataUpdated = CustomDeckData::UpdatedCallback::Keyed(this, 1, [&](CustomDeckData&) { ++saved; });
    UIDeckIcon* box = Box(deck);
    Open(box);
    box->OnCustomizeClicked();
    Settle();
    box->OnCustomizeCoverClicked();
    Settle();
    ASSERT_EQ(box->currentState(), State::CUSTOMIZE_COVER);
    // The photo is put in place only once the box is in CUSTOMIZE_COVER, as if it had been chosen
    // there.
    deck->cover = std::make_shared<Tavrix::AdvancedTexture>(std::make_shared<Engine::Texture2D>(40, 30));
    // A player's deck without a title gets the "UNDEFINED" text (empty) as one.
    EXPECT_EQ(deck->customTitle().value_or("-"), "");
    deck->customDeckSerializedData.customCoverPath = "/photos/cover.png";
    Engine::RectTransform* picture = box->cover->rectTransform();
    // Moves the picture itself, as dragging would. None of this is in the deck's data until the
    // event below ends the editing.
    picture->setAnchoredPosition(Vector2(12, -8));
    picture->setLocalEulerAngles(Engine::Vector3(0, 0, -30));
    picture->setLocalScale(Engine::Vector3(1.5f, 1.5f, 1));
    Dispatch(DeckEvent::END_COVER_CUSTOMIZATION);
    // The save has happened by the time the dispatch returns, before the box turns back to its
    // details.
    EXPECT_EQ(saved, 1);
    const auto& s = deck->customDeckSerializedData;
    EXPECT_EQ(s.customCoverPosition, Vector2(12, -8));
    // The rotation was set as -30 and is stored in the range 0 to 360, so it reads 330.
    EXPECT_NEAR(s.customCoverRotation.z, 330, 0.01f);
    EXPECT_EQ(s.customCoverScale, Engine::Vector3(1.5f, 1.5f, 1));
    EXPECT_TRUE(box->coverMask->enabled());
    EXPECT_TRUE(box->customCoverBg->activeSelf());
    Settle();
    EXPECT_EQ(box->currentState(), State::CUSTOMIZE_DETAILS);
    // The saved placement comes back with the box's next filling.
    picture->setAnchoredPosition(Vector2(0, 0));
    // The picture was moved to zero just before, so the position found afterwards can only come
    // from the saved data.
    box->ReInit(en);
    EXPECT_EQ(picture->anchoredPosition(), Vector2(12, -8));
    EXPECT_NEAR(Engine::Mathf::Repeat(picture->localEulerAngles().z, 360), 330, 0.01f);
}

// --- the fit ---

TEST_F(DeckBox, TheBoxKeepsItsShapeInAnySlot) {
    struct Case {
        Vector2 slot, box;
        float scale;
    };
    // The opened box is 600 x 800 and the smaller of the two ratios wins. A slot of 300 x 320
    // gives 0.5 and 0.4, so the box takes 0.4 and is 240 x 320; a slot of 240 x 600 gives 0.4 and
    // 0.75, with the same result. The last slot would allow 2 and is held at 1.
    const Case cases[] = {
        {{240, 320}, {240, 320}, 0.4f},
        {{300, 320}, {240, 320}, 0.4f},
        {{240, 600}, {240, 320}, 0.4f},
        {{1200, 1600}, {600, 800}, 1.0f},  // never larger than opened
    };
    UIDeckIcon* box = Box(Deck());
    for (const Case& c : cases) {
        // One box goes through all the slots, so each case also shows that a resized slot is
        // picked up within the next frame.
        box->deckContainer()->rectTransform()->setSizeDelta(c.slot);
        Frame();
        EXPECT_EQ(box->rectTransform()->rect().size(), c.box);
        // The box's rectangle takes the fitted size, while the face keeps its layout and is scaled
        // instead. Equal factors on both axes keep the artwork from being distorted.
        Engine::Transform* face = box->GetComponent<DeckBoxFit>()->face.get();
        EXPECT_FLOAT_EQ(face->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(face->localScale().y, c.scale);
    }
}

}  // namespace
}  // namespace DeckBoxTests

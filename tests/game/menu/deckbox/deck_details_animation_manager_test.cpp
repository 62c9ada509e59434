// The deck event hub: how a deck opens (and when it does not), the click
// blocker, the round's moves on the current box, the cover editor it
// drives, and the listeners it drops when it goes.

#include <filesystem>

#include "engine/system/datetime.h"
#include "framework/sound/played_sound.h"
#include "framework/sound/sound_manager.h"
#include "game/menu/deckbox/cover_editor.h"
#include "game/menu/deckbox/deck_box_prefab.h"
#include "tests/game/menu/deckbox/deck_box_fixture.h"

namespace DeckBoxTests {
namespace {

using namespace Charadix;

class DeckHub : public DeckBoxFixture {
  public:
    // Searches the whole journal since SetUp. Once a deck has opened this stays true, so a test
    // has to check for false before that.
    bool SdkAsked() const {
        return std::count(sdk->journal->begin(), sdk->journal->end(), "CheckUserAuth") > 0;
    }
    // A hub of its own, with a cover editor, in place of the fixture's.
    FakeCoverEditor* UseEditor() {
        // The hub's parent goes, and the hub with it. DestroyImmediate makes the old hub drop its
        // listeners before the new one registers; with both alive, each event would be handled
        // twice. Call this before a box opens, since a box that has moved onto the layer would be
        // destroyed too.
        Engine::Object::DestroyImmediate(hub->transform()->parent()->sceneObject());
        auto* editor = Engine::SceneObject::Create("CoverEditor")->AddComponent<FakeCoverEditor>();
        hub = DeckBoxPrefab::BuildDeckDetailsLayer(canvasRect, provider, editor);
        return editor;
    }
};

TEST_F(DeckHub, ADeckOpensOnlyWhileSelectionIsUnlocked) {
    UIDeckIcon* box = Box(Deck());
    const std::string id = box->deckData()->deckId();
    // The lock comes by event, so it is the hub that refuses the deck. The box knows nothing of it
    // and still sends its selection.
    Dispatch(DeckEvent::LOCK_SELECTION);
    Tap(box);
    Settle();
    // The box asked (the event went out), but nothing opened.
    EXPECT_EQ(events.Count(DeckEvent::DECK_SELECTED), 1);
    EXPECT_EQ(box->currentState(), State::COVER);
    EXPECT_EQ(hub->currentDeck(), nullptr);
    EXPECT_FALSE(hub->clickBlockerOn());
    EXPECT_FALSE(SdkAsked());
    // MinValue is what the local data gives for a deck with no stored click, so the refused tap
    // has left no trace there.
    EXPECT_EQ(localData->GetLastDeckClick(id), Engine::DateTime::MinValue());

    Dispatch(DeckEvent::UNLOCK_SELECTION);
    // The stored click time has to lie between this reading and one taken after the tap, so the
    // test needs no fixed clock.
    const auto before = Engine::DateTime::Now();
    Tap(box);
    EXPECT_TRUE(SdkAsked());
    // No frame has run since the tap: the hub takes the deck, blocks clicks and stores the time
    // within the dispatch itself. Only the box's motion needs frames.
    EXPECT_EQ(hub->currentDeck(), box);
    EXPECT_TRUE(hub->clickBlockerOn());
    EXPECT_EQ(box->currentState(), State::ANIMATING);
    const auto stored = localData->GetLastDeckClick(id);
    EXPECT_GE(stored.Ticks(), before.Ticks());
    EXPECT_LE(stored.Ticks(), Engine::DateTime::Now().Ticks());
    Settle();
    EXPECT_EQ(box->currentState(), State::DETAILS);
}

// The deck's own menu sounds are installed when it has them; a deck without
// a sound folder opens all the same.
TEST_F(DeckHub, ADeckWithOrWithoutItsOwnSoundsOpensTheSame) {
    auto* sound = soundObject->GetComponent<Tavrix::SFX::SoundManager>();
    for (bool withFolder : {false, true}) {
        SCOPED_TRACE(withFolder ? "with a sound folder" : "without one");
        DeckDataPtr deck = Deck(withFolder ? "WithSounds" : "Plain");
        // An empty folder is enough for the hub to install a new list. It has to exist before the
        // tap.
        if (withFolder) std::filesystem::create_directories(folder.Deck(deck->deckId()) / "Additions");
        UIDeckIcon* box = Box(deck);
        // Read afresh in each round, just before the tap, because both rounds share one sound
        // manager. A different pointer afterwards means that the list was replaced.
        const auto list = sound->soundList;
        Tap(box);
        EXPECT_EQ(sound->soundList != list, withFolder);
        Settle();
        EXPECT_EQ(box->currentState(), State::DETAILS);
        // The box is closed again so that the second round starts with no deck open.
        box->OnBackClicked();
        Settle();
        EXPECT_EQ(box->currentState(), State::COVER);
    }
}

TEST_F(DeckHub, TheClickBlockerFollowsTheDeckAndTheRound) {
    UIDeckIcon* box = Box(Deck());
    struct Step {
        const char* what;
        std::function<void(DeckHub&)> act;
        bool blocker;
    };
    // Each step starts from the state the one before it left, so the order matters and no step
    // stands alone. RETURN_DECK keeps the blocker on until the box has landed, which takes a
    // Settle of its own, while RETURN_DECK_IMMEDIATLY has it off with no frame run.
    const Step steps[] = {
        {"a deck is selected", [box](DeckHub& f) { f.Tap(box); }, true},
        {"it is open", [](DeckHub& f) { f.Settle(); }, true},
        {"the round starts", [box](DeckHub& f) { box->StartPlayAnimation(); f.Settle();
                                                 f.Dispatch(DeckEvent::HIDE_CURRENT_DECK); }, false},
        {"the round's cards go into the box", [](DeckHub& f) { f.Dispatch(DeckEvent::HIDE_CARDS); }, true},
        {"the round hands the deck back", [](DeckHub& f) { f.Dispatch(DeckEvent::RETURN_DECK); }, true},
        {"the box is back", [](DeckHub& f) { f.Settle(); }, false},
        {"a deck is selected again", [box](DeckHub& f) { f.Tap(box); f.Settle(); }, true},
        {"the deck is put back at once", [](DeckHub& f) { f.Dispatch(DeckEvent::RETURN_DECK_IMMEDIATLY); }, false},
        {"selected once more", [box](DeckHub& f) { f.Tap(box); }, true},
        {"the menu comes back (the layer is enabled again)", [](DeckHub& f) {
             // The box tapped in the step before is still on its way, so the blocker is on when
             // the layer goes off and on again.
             f.hub->sceneObject()->SetActive(false);
             f.hub->sceneObject()->SetActive(true);
         }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*this);
        EXPECT_EQ(hub->clickBlockerOn(), s.blocker);
    }
}

TEST_F(DeckHub, HideCardsWithoutACurrentDeckStillSoundsAndBlocks) {
    ForgetSounds();
    Dispatch(DeckEvent::HIDE_CARDS);
    EXPECT_TRUE(Played(SoundID::DeckSlideIntoBox));
    EXPECT_TRUE(hub->clickBlockerOn());
    // The other moves of the round need a deck, and do nothing without one.
    for (const char* name : {DeckEvent::HIDE_CURRENT_DECK, DeckEvent::START_HIDE_CARDS_HINT,
                             DeckEvent::END_HIDE_CARDS_HINT, DeckEvent::RETURN_DECK,
                             DeckEvent::RETURN_DECK_IMMEDIATLY, DeckEvent::SHOW_FOR_RESULT_SCREEN,
                             DeckEvent::HIDE_FOR_RESULT_SCREEN, DeckEvent::SHOW_CURRENT_DECK,
                             GameplayEvent::RESTART_LEVEL, DeckEvent::END_COVER_CUSTOMIZATION}) {
        SCOPED_TRACE(name);
        Dispatch(name);
        Settle();
    }
    // SHOW_FOR_RESULT_SCREEN was among the names. Each one was given two seconds, so a completion
    // sent late would have been counted too.
    EXPECT_EQ(events.Count(DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE), 0);
}

// The menu can be used as soon as the deck goes back at once: the blocker
// is already off while the box finishes its return.
TEST_F(DeckHub, ReturningAtOnceFreesTheMenuBeforeTheBoxIsBack) {
    UIDeckIcon* box = Box(Deck());
    Open(box);
    box->StartPlayAnimation();
    Settle();
    // Starts as true, so the check below fails if the listener is never called.
    bool blockedWhileBack = true;
    int deselected = 0;
    auto seen = Tavrix::EventListener::Keyed(this, 1, [&](Tavrix::Event&) {
        blockedWhileBack = hub->clickBlockerOn();
        ++deselected;
    });
    // Lower numbers hear an event first (the event log uses -1000). At -1 this listener reads the
    // blocker before any listener at 0 or above could switch it off in answer to the same event.
    dispatcher.Register(DeckEvent::DECK_DESELECTED, seen, -1);
    Dispatch(DeckEvent::RETURN_DECK_IMMEDIATLY);
    // The listener holds references to this test's local variables, so it has to be gone before
    // they are.
    dispatcher.Unregister(DeckEvent::DECK_DESELECTED, seen);
    // The whole return took place inside the dispatch: no frame has run, and the box is already at
    // COVER.
    EXPECT_EQ(deselected, 1);
    EXPECT_FALSE(blockedWhileBack);
    EXPECT_EQ(box->currentState(), State::COVER);
    EXPECT_EQ(hub->currentDeck(), nullptr);
}

TEST_F(DeckHub, ATapOnTheBlockerClosesTheDeckOnlyWhenItIsOpen) {
    struct Moment {
        const char* what;
        std::function<void(DeckHub&, UIDeckIcon*)> reach;
        bool closes;
    };
    const Moment moments[] = {
        {"zooming", [](DeckHub& f, UIDeckIcon* b) { f.Tap(b); f.Run(0.1f); }, false},
        {"flipping",
         [](DeckHub& f, UIDeckIcon* b) {
             // Waits for the flip itself and not for a fixed time, so the moment stays right if
             // the zoom before it gets longer or shorter.
             f.Tap(b);
             while (!b->flipGroupTween->isPlaying()) Frame();
             f.Run(0.1f);
         },
         false},
        {"open", [](DeckHub& f, UIDeckIcon* b) { f.Open(b); }, true},
        {"being customised",
         [](DeckHub& f, UIDeckIcon* b) {
             f.Open(b);
             b->OnCustomizeClicked();
             f.Settle();
         },
         false},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        // Every moment gets a fresh world, since the one before may leave its box in mid-motion or
        // open. The calls still pair up: this TearDown answers the last SetUp, and the framework's
        // own TearDown answers the final one.
        TearDown();
        SetUp();
        // A player's deck, because the last moment has to enter customisation. The other moments
        // work with it as well.
        UIDeckIcon* box = Box(CustomDeck({"Kite"}));
        m.reach(*this, box);
        const State before = box->currentState();
        hub->OnClickBlockerClicked();
        if (m.closes) {
            EXPECT_EQ(box->currentState(), State::ANIMATING);
            Settle();
            EXPECT_EQ(box->currentState(), State::COVER);
        } else {
            // A box that zooms in and a box that closes are both ANIMATING, so the state alone
            // wouldn't show a close begun during the zoom. The check on the position covers that.
            EXPECT_EQ(box->currentState(), before);
            EXPECT_FALSE(box->isPositionChanging());
        }
    }
}

TEST_F(DeckHub, TheResultPeekIsReportedOncePerPeek) {
    UIDeckIcon* box = Box(Deck());
    Open(box);
    box->StartPlayAnimation();
    Settle();
    Dispatch(DeckEvent::HIDE_CURRENT_DECK);
    Settle();
    for (int peek = 1; peek <= 2; ++peek) {
        Dispatch(DeckEvent::SHOW_FOR_RESULT_SCREEN);
        // Right after the dispatch the count is still the old one: the report waits for the box to
        // finish its motion.
        EXPECT_EQ(events.Count(DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE), peek - 1);
        Settle();
        EXPECT_EQ(events.Count(DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE), peek);
        // The hub must take its callback off the box after each peek. If one stayed, the second
        // peek would report twice and the count would be 3 where 2 is expected.
        EXPECT_EQ(box->onShowForResultComplete.Count(), 0u);
        Dispatch(DeckEvent::HIDE_FOR_RESULT_SCREEN);
        Settle();
    }
}

TEST_F(DeckHub, MovingABoxOntoTheLayerKeepsItWhereItIsOnScreen) {
    for (const char* name : {DeckEvent::MOVE_DECK_ICON_TO_ANIMATION_LAYER, DeckEvent::DECK_DRAG_STARTED}) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        UIDeckIcon* box = Box(Deck());
        // Read before the dispatch and compared right after it, with no frame between, so the box
        // may not jump even for a moment when its parent changes.
        const Engine::Vector2 before = BoxScreenPosition(box);
        DispatchDeck(name, box);
        EXPECT_EQ(hub->currentDeck(), box);
        EXPECT_EQ(box->transform()->parent(), hub->transform());
        const Engine::Vector2 after = BoxScreenPosition(box);
        EXPECT_NEAR(after.x, before.x, 0.01f);
        EXPECT_NEAR(after.y, before.y, 0.01f);
    }
    // The world of the loop's last round is still up, the one with DECK_DRAG_STARTED, so this ends
    // that drag.
    Dispatch(DeckEvent::DECK_DRAG_FINISHED);
    EXPECT_EQ(hub->currentDeck(), nullptr);
}

TEST_F(DeckHub, ASecondSelectionTakesOverTheCurrentDeck) {
    UIDeckIcon* first = Box(Deck("First"));
    UIDeckIcon* second = Box(Deck("Second"));
    Tap(first);
    EXPECT_EQ(hub->currentDeck(), first);
    // Sent by hand and not by a tap, so only the hub's answer is tested. The first box is still
    // zooming at this point.
    DispatchDeck(DeckEvent::DECK_SELECTED, second);
    EXPECT_EQ(hub->currentDeck(), second);
}

TEST_F(DeckHub, ARestartEndsTheFullScreenForm) {
    UIDeckIcon* box = Box(Deck());
    Open(box);
    box->StretchToFullScreen(720, 1280);
    ASSERT_TRUE(box->isFullScreen());
    Dispatch(GameplayEvent::RESTART_LEVEL);
    // No frame has run since the restart, so the form has to end at once, with the scale back at
    // exactly 1.
    EXPECT_FALSE(box->isFullScreen());
    EXPECT_EQ(box->transform()->localScale().x, 1);
}

TEST_F(DeckHub, CoverEditingOpensAndClosesTheEditorAroundTheBox) {
    FakeCoverEditor* editor = UseEditor();
    UIDeckIcon* box = Box(CustomDeck({"Kite"}));
    Open(box);
    box->OnCustomizeClicked();
    Settle();
    box->OnCustomizeCoverClicked();
    // Both calls come within the click, before any frame, and Init is first so that the editor
    // knows its box when it is shown.
    EXPECT_EQ(editor->calls, (std::vector<std::string>{"Init", "Show"}));
    EXPECT_EQ(editor->box, box);
    Settle();
    EXPECT_EQ(box->currentState(), State::CUSTOMIZE_COVER);
    // The editor's done button ends it.
    editor->done.Raise();
    // The editor is hidden at once, while the box needs the Settle below to get back to
    // CUSTOMIZE_DETAILS.
    EXPECT_EQ(editor->calls.back(), "Hide");
    Settle();
    EXPECT_EQ(box->currentState(), State::CUSTOMIZE_DETAILS);
    // So does the event.
    box->OnCustomizeCoverClicked();
    Settle();
    Dispatch(DeckEvent::END_COVER_CUSTOMIZATION);
    Settle();
    // The full list shows that either way of ending hides the editor exactly once, and that a
    // second opening runs Init again.
    EXPECT_EQ(editor->calls,
              (std::vector<std::string>{"Init", "Show", "Hide", "Init", "Show", "Hide"}));
    EXPECT_EQ(box->currentState(), State::CUSTOMIZE_DETAILS);
}

TEST_F(DeckHub, AGoneHubHearsNothingAndLetsGoOfTheEditor) {
    FakeCoverEditor* editor = UseEditor();
    UIDeckIcon* box = Box(Deck());
    EXPECT_EQ(editor->done.Count(), 1u);
    EXPECT_EQ(editor->camera.Count(), 1u);
    EXPECT_EQ(editor->storage.Count(), 1u);
    // Only the hub goes. The editor is an object of its own, so its callback lists can still be
    // read below.
    Engine::Object::DestroyImmediate(hub->sceneObject());
    EXPECT_EQ(editor->done.Count(), 0u);
    EXPECT_EQ(editor->camera.Count(), 0u);
    EXPECT_EQ(editor->storage.Count(), 0u);
    Tap(box);
    Settle();
    EXPECT_EQ(box->currentState(), State::COVER);
    EXPECT_FALSE(SdkAsked());
    // Nothing is left to check here: the test passes if these dispatches reach no listener of the
    // destroyed hub.
    for (const char* name : {DeckEvent::HIDE_CARDS, DeckEvent::LOCK_SELECTION, DeckEvent::RETURN_DECK})
        Dispatch(name);
}

}  // namespace
}  // namespace DeckBoxTests

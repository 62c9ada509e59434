// The box's states: every event in every state, ending where the box's
// table says, with the deck's cached textures locked exactly while the box
// is out of COVER.

#include <functional>
#include <string>

#include "tests/game/menu/deckbox/deck_box_fixture.h"

namespace DeckBoxTests {
namespace {

using Charadix::DeckEvent;

// Drives a real deck box through its states and checks where each event leaves it. A helper brings
// a fresh box to a starting state by the same taps and clicks the menu uses, one event is raised,
// the animations run out, and the resting state is compared with a table. A second test looks at
// the box frame by frame during opening and closing, since the table sees only the two ends. A
// third checks what a language change does to an open box before another frame runs.
const char* Name(State s) {
    switch (s) {
        case State::COVER: return "COVER";
        case State::DETAILS: return "DETAILS";
        case State::ANIMATING: return "ANIMATING";
        case State::IN_GAMEPLAY_MODE: return "IN_GAMEPLAY_MODE";
        case State::CUSTOMIZE_DETAILS: return "CUSTOMIZE_DETAILS";
        case State::CUSTOMIZE_COVER: return "CUSTOMIZE_COVER";
    }
    return "?";
}

class DeckBoxStates : public DeckBoxFixture {
  public:
    // A player's deck with words that plays in order: every event of the
    // table means something to it.
    UIDeckIcon* MakeBox() {
        auto deck = CustomDeck({"Kite", "Comet", "Tea"});
        deck->playInOrder = true;
        return Box(deck);
    }

    // Expects a box still at rest in COVER and walks it forward from there. Each stop is settled
    // before the next click, except ANIMATING, which exists only while the box is on its way.
    void Reach(UIDeckIcon* box, State state) {
        switch (state) {
            case State::COVER:
                return;
            case State::DETAILS:
                Open(box);
                return;
            case State::ANIMATING:
                // A tenth of a second without settling catches the opening halfway; settling here
                // would end in DETAILS.
                Tap(box);
                Run(0.1f);
                return;
            case State::IN_GAMEPLAY_MODE:
                Open(box);
                box->StartPlayAnimation();
                Settle();
                return;
            case State::CUSTOMIZE_DETAILS:
                Open(box);
                box->OnCustomizeClicked();
                Settle();
                return;
            case State::CUSTOMIZE_COVER:
                // Cover editing is entered from the details editor, so that state is reached first
                // by the same route.
                Reach(box, State::CUSTOMIZE_DETAILS);
                box->OnCustomizeCoverClicked();
                Settle();
                return;
        }
    }
};

TEST_F(DeckBoxStates, EveryEventInEveryStateEndsWhereTheTableSays) {
    struct Event {
        const char* name;
        // The box is passed in because each pair of state and event builds a new one.
        std::function<void(DeckBoxStates&, UIDeckIcon*)> raise;
    };
    // The position in this list is the column in the table below: a new event needs a new entry in
    // each row at the same place.
    const std::vector<Event> eventsInOrder = {
        {"tap", [](DeckBoxStates& f, UIDeckIcon* b) { f.Tap(b); }},
        {"back button", [](DeckBoxStates&, UIDeckIcon* b) { b->OnBackClicked(); }},
        {"click blocker", [](DeckBoxStates& f, UIDeckIcon*) { f.hub->OnClickBlockerClicked(); }},
        {"play button", [](DeckBoxStates&, UIDeckIcon* b) { b->OnPlayButtonClicked(); }},
        {"play animation", [](DeckBoxStates&, UIDeckIcon* b) { b->StartPlayAnimation(); }},
        {"RETURN_DECK", [](DeckBoxStates& f, UIDeckIcon*) { f.Dispatch(DeckEvent::RETURN_DECK); }},
        {"RETURN_DECK_IMMEDIATLY",
         [](DeckBoxStates& f, UIDeckIcon*) { f.Dispatch(DeckEvent::RETURN_DECK_IMMEDIATLY); }},
        {"language change", [](DeckBoxStates& f, UIDeckIcon* b) { b->ReInit(f.fr); }},
        {"customise button", [](DeckBoxStates&, UIDeckIcon* b) { b->OnCustomizeClicked(); }},
        {"done button", [](DeckBoxStates&, UIDeckIcon* b) { b->OnCustomizeDoneClicked(); }},
        {"editor closed", [](DeckBoxStates&, UIDeckIcon* b) { b->StartShowForCustomCards(); }},
        {"cover editing starts",
         [](DeckBoxStates& f, UIDeckIcon* b) { f.DispatchDeck(DeckEvent::START_COVER_CUSTOMIZATION, b); }},
        {"cover editing ends",
         [](DeckBoxStates& f, UIDeckIcon*) { f.Dispatch(DeckEvent::END_COVER_CUSTOMIZATION); }},
    };
    using S = State;
    const S C = S::COVER, D = S::DETAILS, G = S::IN_GAMEPLAY_MODE, CD = S::CUSTOMIZE_DETAILS,
            CC = S::CUSTOMIZE_COVER;
    struct Row {
        State from;
        std::vector<State> to;  // one per event, in the order above, once the box rests
    };
    // Read a row by event index: from CUSTOMIZE_DETAILS, index 11 (cover editing starts) gives CC
    // and index 9 (done button) gives D. ANIMATING is never a result, because the box is settled
    // first: a back click during the opening is ignored and the box still comes to rest in
    // DETAILS.
    const Row table[] = {
        {S::COVER, {D, C, C, C, C, C, C, C, C, C, C, C, C}},
        {S::DETAILS, {D, C, C, D, G, C, C, C, CD, D, D, D, D}},
        {S::ANIMATING, {D, D, D, D, G, C, C, C, D, D, D, D, D}},
        {S::IN_GAMEPLAY_MODE, {G, G, G, G, G, C, C, C, G, G, G, G, G}},
        {S::CUSTOMIZE_DETAILS, {CD, CD, CD, CD, G, C, C, C, CD, D, D, CC, CD}},
        {S::CUSTOMIZE_COVER, {CC, CC, CC, CC, G, C, C, C, CC, CC, CC, CC, CD}},
    };
    for (const Row& row : table) {
        // Guards the indexing of row.to below when an event is added without its column.
        ASSERT_EQ(row.to.size(), eventsInOrder.size());
        for (std::size_t e = 0; e < eventsInOrder.size(); ++e) {
            SCOPED_TRACE(std::string(Name(row.from)) + " + " + eventsInOrder[e].name);
            // The framework sets the fixture up once per test, so it is renewed by hand here;
            // otherwise a pair would inherit the box and hub left by the one before.
            TearDown();
            SetUp();
            UIDeckIcon* box = MakeBox();
            Reach(box, row.from);
            ASSERT_EQ(box->currentState(), row.from);
            EXPECT_EQ(box->deckData()->cleanCacheLock, row.from != State::COVER);
            eventsInOrder[e].raise(*this, box);
            Settle();
            // One side is a std::string so that the text is compared, not the pointers, and a
            // failure prints state names.
            EXPECT_EQ(Name(box->currentState()), std::string(Name(row.to[e])));
            EXPECT_EQ(box->deckData()->cleanCacheLock, box->currentState() != State::COVER);
            if (box->currentState() == State::COVER) {
                // At rest means back in its slot, turned to its cover.
                EXPECT_EQ(box->transform()->parent(), box->deckContainer()->transform());
                EXPECT_NEAR(box->transform()->localEulerAngles().y, 0, 0.5f);
                EXPECT_TRUE(box->coverElementsContainer->activeSelf());
                EXPECT_FALSE(box->backElementsContainer->activeSelf());
            }
        }
    }
}

// The lock follows every state the box passes through, not only where it rests.
TEST_F(DeckBoxStates, TheCacheLockFollowsTheStateAtEveryFrame) {
    UIDeckIcon* box = MakeBox();
    int frames = 0, animatingFrames = 0;
    auto watch = [&] {
        ++frames;
        if (box->currentState() == State::ANIMATING) ++animatingFrames;
        ASSERT_EQ(box->deckData()->cleanCacheLock, box->currentState() != State::COVER);
    };
    Tap(box);
    // The check follows each frame. The 120 frames must also bring the box to DETAILS, since a
    // back click while it is still ANIMATING would do nothing.
    for (int i = 0; i < 120; ++i) Frame(), watch();
    box->OnBackClicked();
    for (int i = 0; i < 120; ++i) Frame(), watch();
    EXPECT_EQ(box->currentState(), State::COVER);
    // Shows that the moving state was really sampled; without it the lock check could pass on
    // resting frames alone.
    EXPECT_GT(animatingFrames, 20);
}

TEST_F(DeckBoxStates, ChangingTheLanguageReturnsAnOpenBoxAtOnce) {
    UIDeckIcon* box = MakeBox();
    Open(box);
    // Drops the events of the opening, so the counts below belong to the language change alone.
    events.Clear();
    // No frame runs after this call: the state, the parent and the events must all be in place
    // when it returns.
    box->ReInit(fr);
    EXPECT_EQ(box->currentState(), State::COVER);
    EXPECT_EQ(box->transform()->parent(), box->deckContainer()->transform());
    EXPECT_EQ(events.Count(Charadix::MainMenuOverlayEvent::HIDE_OVERLAY), 1);
    EXPECT_EQ(events.Count(DeckEvent::RETURN_DECK_IMMEDIATLY), 1);
    EXPECT_EQ(events.Count(DeckEvent::DECK_DESELECTED), 1);
    EXPECT_EQ(hub->currentDeck(), nullptr);
}

}  // namespace
}  // namespace DeckBoxTests

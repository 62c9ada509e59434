// The photo-print name screen: the stored name or "Enter Name" when it
// shows, the name opened for typing, its confirmation (stored under
// "LUMIGRAM_NAME", "FINISH_EVENT_CONFIG") or an empty name left editable,
// a name typed and confirmed with Enter, the look taken from the deck and
// its event, and a field switched off with its screen confirming nothing.

#include "game/round/photoprint/ui_lumigram_screen.h"

#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "engine/system/input.h"
#include "engine/ui/event_system.h"
#include "game/round/photoprint/name_screen.h"
#include "tests/game/round/container/gameplay_scene_fixture.h"

namespace Charadix::RoundScreenTests {
namespace {

using Engine::Color;

// A photo-print deck whose event sets the name's colour.
std::shared_ptr<DeckData> PhotoPrintDeckWith(const char* settings) {
    // The settings text is spliced in as raw JSON, so it must be a complete value: "{}" gives
    // {"gameplay-mode": "lumigram", "gameplay-mode-settings": {}}.
    auto deck = Deck("Winter");
    auto item = std::make_shared<EventConfigItem>(
        "event", std::make_shared<Engine::OrderedJson>(Engine::OrderedJson::parse(
                     std::string(R"({"gameplay-mode": "lumigram", "gameplay-mode-settings": )") + settings +
                     "}")));
    item->GenerateGameplayModeSettings();
    deck->eventDetails = item;
    return deck;
}

// Shows the name screen with a chosen deck and reads back its text, colours and editable state.
// The screen is built once per test and may be shown several times, so each showing has to replace
// what the last one left.
class NameScreenTest : public GameplaySceneFixture {
  protected:
    void SetUp() override {
        GameplaySceneFixture::SetUp();
        Engine::SceneObject::Create("Events")->AddComponent<Engine::EventSystem>();
        screen = BuildNameScreen(canvasRect);
        // FINISH_EVENT_CONFIG is the one event these tests count; it is how a confirmed name lets
        // the round go on.
        Log({GameplayEvent::FINISH_EVENT_CONFIG});
    }
    // The default deck is created anew for each call. The context must reach Init before Show,
    // since the name and the look are read from the screen right afterwards.
    void ShowScreen(std::shared_ptr<DeckData> d = PhotoPrintDeck(), Engine::Sprite* customOverlay = nullptr) {
        screen->SetActive(true);
        CardScreenContext context;
        context.deck = std::move(d);
        context.registry = &registry;
        context.customOverlay = customOverlay;
        screen->Init(context);
        screen->Show();
    }
    std::string Name() const { return screen->customName->text(); }
    // The name can be edited only when the button accepts presses and the hitbox receives pointer
    // hits; either one being off makes this false.
    bool Editable() const {
        return screen->namechangeButton()->interactable() && screen->hitbox->raycastTarget();
    }
    // The tolerance of 0.001 is finer than one step of an 8-bit channel (1/255, about 0.004), so a
    // colour that is one step off fails.
    static void ExpectColor(Color got, Color want) {
        EXPECT_NEAR(got.r, want.r, 1e-3f);
        EXPECT_NEAR(got.g, want.g, 1e-3f);
        EXPECT_NEAR(got.b, want.b, 1e-3f);
        EXPECT_NEAR(got.a, want.a, 1e-3f);
    }

    UILumigramScreen* screen = nullptr;
};

TEST_F(NameScreenTest, ShowsTheStoredNameOrEnterName) {
    ShowScreen();
    // Nothing has been stored yet, so the prompt stands in for the name.
    EXPECT_EQ(Name(), "Enter Name");
    EXPECT_TRUE(Editable());
    EXPECT_FALSE(screen->isHalfHidden());
    int appeared = 0;
    screen->onAnimationComplete.Add(Engine::Delegate<void()>::Keyed(this, 1, [&] { ++appeared; }));
    Frames(40);
    EXPECT_EQ(appeared, 1);

    local->SaveLumigramName("Maya");
    // The stored name is read on showing, so the same screen has to be shown again to pick up the
    // new one.
    ShowScreen();
    EXPECT_EQ(Name(), "Maya");
    // The handler refers to a local counter and must not outlive it.
    screen->onAnimationComplete.Clear();
}

TEST_F(NameScreenTest, ConfirmingANameStoresItAndLetsTheRoundGoOnAnEmptyOneKeepsTheScreen) {
    const struct {
        const char* value;
        int finished;
        const char* shown;
        bool editable;
    } cases[] = {
        {"", 0, "Enter Name", true},
        {"Maya", 1, "Maya", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Events from the previous case would otherwise be added to this one's count.
        sent.clear();
        // A known earlier name makes the empty case meaningful: the empty text has to overwrite
        // "before", not merely leave the store alone.
        local->SaveLumigramName("before");
        ShowScreen();
        Frames(40);
        screen->SetFocusOnName();
        EXPECT_EQ(Name(), "before") << "the stored name, open for typing";
        EXPECT_TRUE(screen->nameField()->isFocused());
        // Ends the edit directly with the case's value, without going through the keyboard; the
        // next test covers the typed way.
        screen->OnEndEditName(c.value);
        EXPECT_EQ(local->GetLumigramName(), c.value);
        // Reads the raw key with a fallback of "unset", so an empty name that was really stored
        // can be told from a key that was never written.
        EXPECT_EQ(local->dataStore()->GetString(CharadixLocalData::LUMIGRAM_NAME, std::string("unset")).value(),
                  c.value);
        EXPECT_EQ(Count(GameplayEvent::FINISH_EVENT_CONFIG), c.finished);
        if (c.finished == 0) {
            EXPECT_EQ(Name(), c.shown);
        }
        // After "Maya" the name is locked; after an empty one the player can try again.
        EXPECT_EQ(Editable(), c.editable);
    }
}

TEST_F(NameScreenTest, ANameTypedAndConfirmedWithEnter) {
    ShowScreen();
    Frames(40);
    // Enter opens the name; the keys type it; Enter confirms it.
    Engine::Input::TapKey(Engine::KeyCode::Return);
    // Key taps and typed text are queued and take effect in the next frame, so each step needs its
    // own Frame() before it is checked.
    Frame();
    ASSERT_TRUE(screen->nameField()->isFocused());
    // With no stored name the field opens empty; the "Enter Name" prompt must not become part of
    // the typed text.
    EXPECT_EQ(Name(), "");
    Engine::Input::TypeText("Maya");
    Frame();
    EXPECT_EQ(Name(), "Maya");
    Engine::Input::TapKey(Engine::KeyCode::Return);
    Frame();
    EXPECT_FALSE(screen->nameField()->isFocused());
    EXPECT_EQ(Count(GameplayEvent::FINISH_EVENT_CONFIG), 1);
    EXPECT_EQ(local->GetLumigramName(), "Maya");
    // Confirmed: Enter opens nothing any more.
    Engine::Input::TapKey(Engine::KeyCode::Return);
    Frame();
    EXPECT_FALSE(screen->nameField()->isFocused());
}

TEST_F(NameScreenTest, AFieldSwitchedOffWithItsScreenConfirmsNothing) {
    local->SaveLumigramName("Maya");
    ShowScreen();
    Frames(40);
    screen->SetFocusOnName();
    Engine::Input::TypeText("Ti");
    Frame();
    // The field is still focused with "Ti" half typed. Losing it this way must neither send the
    // event nor overwrite the stored name.
    screen->SetActive(false);
    EXPECT_EQ(Count(GameplayEvent::FINISH_EVENT_CONFIG), 0);
    EXPECT_EQ(local->GetLumigramName(), "Maya");
}

TEST_F(NameScreenTest, TheLookFollowsTheDeckAndItsEvent) {
    Engine::Sprite* custom = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4),
                                                    Engine::Rect(0, 0, 4, 4), Engine::Vector2(0.5f, 0.5f));
    const Color deckBackground(0.2f, 0.3f, 0.4f, 1), deckTint(0.9f, 0.1f, 0.1f, 1);
    // Each row says what the deck or context supplies and the colours expected from it. A deck
    // tint wins with or without a custom overlay; lacking one, a custom sprite is drawn in white,
    // so its own colours show, and the standard overlay takes the default tint.
    const struct {
        const char* what;
        bool background, tint, overlay;
        Color wantBackground, wantTint;
    } cases[] = {
        {"nothing of its own", false, false, false, screen->defaultColor, screen->defaultOverlayColor},
        {"its background and tint", true, true, false, deckBackground, deckTint},
        {"a custom overlay without a tint", false, false, true, screen->defaultColor, Color::white()},
        {"a custom overlay and a tint", false, true, true, screen->defaultColor, deckTint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto deck = PhotoPrintDeck();
        if (c.background) deck->scoreCardBackgroundColor = ColorWrapper(deckBackground);
        if (c.tint) deck->scoreCardAssetTintColor = ColorWrapper(deckTint);
        // All cases reuse one screen, so the third also proves that the background and tint set by
        // the second do not linger.
        ShowScreen(deck, c.overlay ? custom : nullptr);
        ExpectColor(screen->background->color(), c.wantBackground);
        ExpectColor(screen->overlay->color(), c.wantTint);
        // Compares both ways: the custom sprite must be there when it was given and gone when it
        // was not.
        EXPECT_EQ(screen->overlay->sprite() == custom, c.overlay);
    }

    ShowScreen(PhotoPrintDeckWith(R"({"export-video-text-color": "FF8800"})"));
    // "FF8800" is read as red 255, green 136 and blue 0, that is 1, about 0.533 and 0, with full
    // opacity.
    ExpectColor(screen->customName->color(), Color(1, 0x88 / 255.0f, 0, 1));
    // Without the setting the text goes back to opaque black and does not keep the orange of the
    // showing before.
    ShowScreen(PhotoPrintDeckWith("{}"));
    ExpectColor(screen->customName->color(), Color(0, 0, 0, 1));
}

}  // namespace
}  // namespace Charadix::RoundScreenTests

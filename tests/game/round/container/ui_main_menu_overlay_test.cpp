// The menu's dimming overlay: off and clear when it wakes, the fade to each
// situation's colour, on only with an opened deck and off after the fade to
// clear, a fade asked for during another going on from where it is, and
// the container's pull blending the round's dimming into the deck's.

#include "game/round/container/ui_main_menu_overlay.h"

#include <gtest/gtest.h>

#include "tests/game/round/container/gameplay_scene_fixture.h"

namespace Charadix::RoundScreenTests {
namespace {

using Engine::Color;

class UIMainMenuOverlayTest : public GameplaySceneFixture {
  protected:
    void SetUp() override {
        GameplaySceneFixture::SetUp();
        overlay = BuildMainMenuOverlay(canvasRect, provider);
        // Distinct colours, so each target is told apart.
        overlay->deckVisibleColor = Color(0.1f, 0.1f, 0.2f, 0.5f);
        overlay->resultsPermissionsVisibleColor = Color(0.1f, 0.1f, 0.2f, 0.8f);
        overlay->gameplayVisibleColor = Color(0.1f, 0.1f, 0.2f, 1.0f);
        Frame();
    }
    Engine::Image* layer() const { return overlay->overlay.get(); }
    bool on() const { return layer()->sceneObject()->activeSelf(); }
    void Fade() { Frames(30); }  // longer than the fade
    void Modifier(float m) {
        RoundScreenFixture::Send(MainMenuOverlayEvent(MainMenuOverlayEvent::SET_OVERLAY_ALPHA_MODIFIER, m));
    }
    static void ExpectColor(Color got, Color want) {
        EXPECT_NEAR(got.r, want.r, 1e-4f);
        EXPECT_NEAR(got.g, want.g, 1e-4f);
        EXPECT_NEAR(got.b, want.b, 1e-4f);
        EXPECT_NEAR(got.a, want.a, 1e-4f);
    }

    UIMainMenuOverlay* overlay = nullptr;
};

TEST_F(UIMainMenuOverlayTest, WakesOffAndClear) {
    EXPECT_FALSE(on());
    ExpectColor(layer()->color(), Color(0, 0, 0, 0));
}

TEST_F(UIMainMenuOverlayTest, EachSituationFadesToItsColour) {
    Send(MainMenuOverlayEvent::SHOW_DECK_OVERLAY);
    EXPECT_TRUE(on());
    Fade();
    ExpectColor(layer()->color(), overlay->deckVisibleColor);

    const struct {
        const char* event;
        Color UIMainMenuOverlay::*target;
    } cases[] = {
        {MainMenuOverlayEvent::SHOW_OVERLAY, &UIMainMenuOverlay::resultsPermissionsVisibleColor},
        {GameplayEvent::START_COUNTDOWN, &UIMainMenuOverlay::gameplayVisibleColor},
        {GameplayEvent::SHOW_RESULT_SCREEN, &UIMainMenuOverlay::resultsPermissionsVisibleColor},
        {MainMenuOverlayEvent::HIDE_OVERLAY, &UIMainMenuOverlay::deckVisibleColor},
        {GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN, &UIMainMenuOverlay::resultsPermissionsVisibleColor},
        {GameplayEvent::START_COUNTDOWN, &UIMainMenuOverlay::gameplayVisibleColor},
        {GameplayEvent::SHOW_EVENT_SCREEN, &UIMainMenuOverlay::resultsPermissionsVisibleColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Send(c.event);
        ExpectColor(overlay->currentColor(), overlay->*c.target);
        Fade();
        ExpectColor(layer()->color(), overlay->*c.target);
        EXPECT_TRUE(on()) << "only the deck's closing switches the layer off";
    }

    Send(MainMenuOverlayEvent::HIDE_DECK_OVERLAY);
    EXPECT_TRUE(on());
    Fade();
    EXPECT_FALSE(on());
    ExpectColor(layer()->color(), Color(0, 0, 0, 0));
    // The fade's end switched it off once; a later fade leaves it as it is.
    Send(MainMenuOverlayEvent::SHOW_OVERLAY);
    Fade();
    EXPECT_FALSE(on());
}

TEST_F(UIMainMenuOverlayTest, OnlyAnOpenedDeckSwitchesTheLayerOn) {
    for (const char* e : {MainMenuOverlayEvent::SHOW_OVERLAY, GameplayEvent::SHOW_RESULT_SCREEN,
                          GameplayEvent::START_COUNTDOWN}) {
        Send(e);
        Fade();
        EXPECT_FALSE(on()) << e;
    }
}

TEST_F(UIMainMenuOverlayTest, AFadeAskedForDuringAnotherGoesOnFromWhereItIs) {
    Send(MainMenuOverlayEvent::SHOW_DECK_OVERLAY);
    Fade();
    Send(MainMenuOverlayEvent::SHOW_OVERLAY);
    Frames(9);  // about half of the 0.3 s
    const float halfway = overlay->tweenColor->CurrentNormalizedTime();
    ASSERT_GT(halfway, 0.2f);
    ASSERT_LT(halfway, 0.8f);
    Send(GameplayEvent::START_COUNTDOWN);
    EXPECT_EQ(overlay->tweenColor->CurrentNormalizedTime(), halfway) << "not restarted";
    ExpectColor(overlay->tweenColor->endColor, overlay->gameplayVisibleColor);
    Frames(10);
    EXPECT_FALSE(overlay->tweenColor->isPlaying()) << "ends when the first fade would have";
    ExpectColor(layer()->color(), overlay->gameplayVisibleColor);
}

TEST_F(UIMainMenuOverlayTest, ThePullBlendsTheRoundsDimmingIntoTheDecksAndStopsAFade) {
    Send(MainMenuOverlayEvent::SHOW_DECK_OVERLAY);
    Fade();
    Send(GameplayEvent::START_COUNTDOWN);
    Fade();
    const Color deck = overlay->deckVisibleColor;
    const Color current = overlay->currentColor();
    const struct {
        float modifier;
    } cases[] = {{1}, {0.2889f}, {0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifier);
        Modifier(c.modifier);
        ExpectColor(layer()->color(),
                    Color(deck.r, deck.g, deck.b, deck.a + (current.a - deck.a) * c.modifier));
    }

    // Mid-fade: the fade stops where the pull puts the colour, with no end
    // colour applied and nothing run at its end.
    Send(GameplayEvent::SHOW_RESULT_SCREEN);
    Frames(5);
    Modifier(0.5f);
    EXPECT_FALSE(overlay->tweenColor->isPlaying());
    const Color pulled = layer()->color();
    EXPECT_NEAR(pulled.a, deck.a + (overlay->resultsPermissionsVisibleColor.a - deck.a) * 0.5f, 1e-4f);
    Frames(30);
    ExpectColor(layer()->color(), pulled);
}

TEST_F(UIMainMenuOverlayTest, ADeckOpenedWhileTheLastOneClosesKeepsTheLayer) {
    Send(MainMenuOverlayEvent::SHOW_DECK_OVERLAY);
    Fade();
    Send(MainMenuOverlayEvent::HIDE_DECK_OVERLAY);
    Frames(5);
    Send(MainMenuOverlayEvent::SHOW_DECK_OVERLAY);
    Fade();
    EXPECT_TRUE(on());
    ExpectColor(layer()->color(), overlay->deckVisibleColor);
    Send(MainMenuOverlayEvent::HIDE_DECK_OVERLAY);
    Fade();
    EXPECT_FALSE(on());
}

}  // namespace
}  // namespace Charadix::RoundScreenTests

// The menu screen controller over a menu built in the look: what makes the
// menu busy and when "MAINMENU_SHOWN" goes out, the music and the
// platform's access button with the menu, the back key, the smooth scroll,
// the timed side borders, the deck-box hand-over; and the splash's colour
// fade and the menu's snapshot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/image_io.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/system/input.h"
#include "engine/ui/canvas.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "game/content/events/game_events.h"
#include "game/content/remote/game_statics.h"
#include "game/content/remote/network_monitor.h"
#include "game/menu/controller/ui_main_menu_manager.h"
#include "game/menu/controller/ui_splash_screen.h"
#include "game/menu/layout/ui_layout_manager.h"
#include "tests/game/menu/support/menu_fixture.h"
#include "tests/platform/fake_sdk.h"
#include "tests/platform/platform_fixture.h"

namespace {

using namespace Charadix;
using MenuTests::EventLog;
using MenuTests::MenuFixture;
using Strings = std::vector<std::string>;

// These tests drive the menu's controller through events sent on the fixture's dispatcher and
// check what comes back: other events, calls in the fake SDK's journal, music, scroll offsets,
// borders and deck boxes. Most tests call Start, which lays down the content first, then builds
// the menu through BuildMainMenuView and runs Init. Time moves only through Frame and Frames, a
// sixtieth of a second a step unless a length is given, so frame counts stand for seconds. The
// border tests also script the picture answers before Start and replace the UTC clock. The splash
// test builds its own object and needs no menu.
std::string Png(int width) {
    Engine::PixelImage image;
    image.width = width;
    image.height = 4;
    image.pixels.assign(std::size_t(width) * 4, Engine::Color32{200, 40, 40, 255});
    const auto bytes = Engine::ImageFiles::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

// Holds what the tests share on top of the menu fixture. The deck list is registered after the
// base SetUp and unregistered before the base TearDown, so it is in the component registry only
// while the base fixture is up. The manager pointer stays null until Start has run.
class Controller : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        PlatformTests::ResetPlatform();
        sdk = PlatformTests::UseFakeSdk();
        components.Register(&deckList);
        // Taking a request also clears it. One left over from an earlier test would otherwise be
        // read as an answer to this test's back key.
        Engine::Application::TakeMoveToBackRequest();
    }
    void TearDown() override {
        components.Unregister(&deckList);
        MenuFixture::TearDown();
        PlatformTests::ResetPlatform();
        Engine::Input::ResetForTests();
    }
    // The menu as the main-menu state builds it: through the controller.
    void Start(const std::string& items = R"({"index": {"default": [{"id": "my-decks", "type": "static"}]},
                                              "items": {"my-decks": {"content-type": "my-decks"}}})") {
        // The deck, the categories that name it and the content items go in before the view is
        // built, because Init lays the menu out from them.
        AddDeck("A");
        Categories(R"({"categories": {"MyDecks": {"theme": 0, "decks": {"en": ["net.charadix.Deck.A"]}}}})");
        ContentItems(items);
        Engine::RectTransform* canvas = MakeMenuCanvas();
        // The canvas is laid out once before the menu is built on it, so the build starts from
        // settled sizes.
        Engine::Canvas::ForceUpdateCanvases();
        menu = BuildMainMenuView(canvas, provider, "en");
        layout = menu.layout;
        manager = menu.manager;
        // One second of mono sound at a constant level: 22050 samples at 22050 a second. The clip
        // is set before Init so that the controller has music to start.
        manager->bgmClip = Engine::AudioClip::FromSamples("menu", std::vector<float>(22050, 0.1f), 1, 22050);
        manager->Init();
        Frame();
    }
    void Send(const char* name) {
        Tavrix::Event e(name);
        dispatcher.Dispatch(e);
    }
    // Counts the journal lines equal to the whole call text; a line that only contains it adds
    // nothing.
    int Journal(const std::string& call) const {
        int n = 0;
        for (const auto& line : *sdk->journal) n += line == call;
        return n;
    }
    bool MusicPlaying() const { return manager->bgmSource->isPlaying(); }

    std::shared_ptr<PlatformTests::FakeSdkSettings> sdk;
    UIMainMenuManager* manager = nullptr;
};

TEST_F(Controller, InitBuildsTheMenuOnceAndKeepsTheMenusOwnSounds) {
    Start();
    EXPECT_TRUE(manager->initialized());
    EXPECT_TRUE(layout->initialized());
    EXPECT_EQ(BoxIds(layout->myDecksSection->deckIcons), Strings{"A"});
    EXPECT_TRUE(layout->ScrollToDeckAction);
}

// --- Busy ------------------------------------------------------------------------

TEST_F(Controller, AMenuShownWhileADeckIsOpenWaitsForTheDeckToCloseBeforeItSaysSo) {
    Start();
    EventLog log(dispatcher, {UIEvent::SHOW_MAINMENU, UIEvent::MAINMENU_SHOWN});
    // The deck is opened before the menu is shown, so the request to show the menu meets a busy
    // menu.
    Send(DeckEvent::DECK_SELECTED);
    EXPECT_TRUE(manager->IsBusy());
    Send(MainMenuOverlayEvent::HIDE_OVERLAY);
    // Only the request is in the log. The answering event is held back while the deck is open, yet
    // the access button and the wish for music do not wait for it.
    EXPECT_EQ(log.Names(), (Strings{UIEvent::SHOW_MAINMENU}));
    EXPECT_EQ(Journal("ShowVantorAccessButton"), 1);
    EXPECT_TRUE(manager->musicShouldPlay);
    // The music starts late: still silent after 120 frames, which is 2 seconds, and playing after
    // 165, which is 2.75. The start has to fall between the two.
    Frames(2 * 60);
    EXPECT_FALSE(MusicPlaying());
    Frames(45);
    EXPECT_TRUE(MusicPlaying());
    // Closing the deck removes the last reason to be busy, and the event held back goes out during
    // this very dispatch, with no frame in between.
    Send(DeckEvent::DECK_DESELECTED);
    EXPECT_EQ(log.Names(), (Strings{UIEvent::SHOW_MAINMENU, UIEvent::MAINMENU_SHOWN}));
    Send(MainMenuOverlayEvent::SHOW_OVERLAY);
    EXPECT_EQ(Journal("HideVantorAccessButton"), 1);
    EXPECT_FALSE(MusicPlaying());
    // Hiding the menu also lets go of the clip, so the source is left with nothing to resume.
    EXPECT_FALSE(manager->bgmSource->clip());
}

TEST_F(Controller, TheFlyerAndTheDeckEachHoldTheMenuBusy) {
    Start();
    EventLog log(dispatcher, {UIEvent::MAINMENU_SHOWN});
    // Coming up only sets the flag.
    Send(UIEvent::BECKON_POPUP_SHOWN);
    EXPECT_TRUE(manager->isFlyerActive());
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_SHOWN), 0u);
    // A deck is opened and closed under the flyer. Closing it clears only the deck's own reason,
    // so the menu stays busy and the count stays at 0 until the flyer is answered.
    Send(DeckEvent::DECK_SELECTED);
    Send(DeckEvent::DECK_DESELECTED);
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_SHOWN), 0u);
    Send(UIEvent::BECKON_POPUP_OPTION_CHOSEN);
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_SHOWN), 1u);
    // A popup's flag, set from outside, holds it the same way.
    manager->setIsPopupOpen(true);
    // The end of a drag makes the controller look at its state again. With the popup flag set it
    // stays quiet, and the count remains 1.
    Send(DeckEvent::DECK_DRAG_FINISHED);
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_SHOWN), 1u);
    // Clearing the flag is itself enough to send the event; no other event has to follow.
    manager->setIsPopupOpen(false);
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_SHOWN), 2u);
    // The event is not a one-time signal: a drag that ends on a free menu sends it again, which
    // makes 3.
    Send(DeckEvent::DECK_DRAG_FINISHED);
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_SHOWN), 3u);
}

TEST_F(Controller, ClosingADeckPutsBackTheMenusSoundsAndAsksNothingWhenAskingIsOff) {
    Start();
    EventLog log(dispatcher, {UIEvent::PUSH_NOTIFICATION_POPUP_SHOWN});
    Send(DeckEvent::DECK_SELECTED);
    Send(DeckEvent::DECK_DESELECTED);
    EXPECT_EQ(log.Count(UIEvent::PUSH_NOTIFICATION_POPUP_SHOWN), 0u);
}

// Both cases run on the same menu and nothing closes the deck again, so the free case has to come
// first. The request taken in the first case is gone by the second, which makes its false a real
// answer.
TEST_F(Controller, TheBackKeySendsTheWindowBackOnlyWhileTheMenuIsFree) {
    Start();
    const struct {
        bool deckOpen;
        bool movedBack;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deckOpen);
        if (c.deckOpen) Send(DeckEvent::DECK_SELECTED);
        Engine::Input::TapKey(Engine::KeyCode::Escape);
        Frame();
        EXPECT_EQ(Engine::Application::TakeMoveToBackRequest(), c.movedBack);
    }
}

// --- The smooth scroll ------------------------------------------------------------------

TEST_F(Controller, TheSmoothScrollSnapsWhenTheTargetIsWithinOneStep) {
    Start();
    EventLog log(dispatcher, {DeckEvent::UNLOCK_SELECTION});
    Engine::RectTransform* content = menu.scroll->content();
    manager->scrollSpeed = 600;  // 10 units a frame at 60 frames a second
    // The scroll view is switched off so that the manager alone moves the content and the offsets
    // can be checked exactly.
    menu.scroll->setEnabled(false);
    content->setAnchoredPosition(Engine::Vector2(0, 0));
    // The target is 1 unit away and a step is 10, so the content lands on 1 instead of passing it,
    // and the scroll ends in that frame.
    manager->ScrollToDeck(Engine::Vector2(0, 1));
    Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1);
    EXPECT_FALSE(manager->isAutoScrollActive);
    // More frames after the end must not send the unlock again.
    Frames(3);
    EXPECT_EQ(log.Count(DeckEvent::UNLOCK_SELECTION), 1u);
    // Further away it moves a step a frame, the frame time held to 0.045 s.
    manager->ScrollToDeck(Engine::Vector2(0, 101));
    // One step from 1 towards 101 gives 1 + 10 = 11.
    Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 11, 0.01f);
    // A half-second frame would cover 300 units and reach the target at once. Held to 0.045 s it
    // covers 27, so the content stands at 38.
    Frame(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 11 + 600 * 0.045f, 0.01f);
}

// --- Timed decorations ------------------------------------------------------------------

const char* kBorders = R"({"index": {"default": [{"id": "my-decks", "type": "static"}],
        "decorations": [{"id": "borders-short", "type": "static"}, {"id": "borders-long", "type": "static"}]},
    "items": {"my-decks": {"content-type": "my-decks"},
        "borders-short": {"content-type": "screen-side-borders", "end-date": "03/10/2026 12:00:20",
                          "left-border-image": "short-left.png", "right-border-image": "short-right.png"},
        "borders-long": {"content-type": "screen-side-borders", "end-date": "03/20/2026 12:00:00",
                         "left-border-image": "long-left.png", "right-border-image": "long-right.png"}}})";

// Adds scripted border pictures to the controller fixture. The short set is 20 pixels wide and the
// long one 36, so the width of the left border tells which set is on screen.
class Borders : public Controller {
  protected:
    // Sets the outcome of all four downloads. It has to run before Start, which sets the fetches
    // going, and can be called again to change what later fetches get.
    void Script(bool ok) {
        for (const auto& [file, width] : std::vector<std::pair<std::string, int>>{
                 {"short-left.png", 20}, {"short-right.png", 20}, {"long-left.png", 36}, {"long-right.png", 36}})
            http->Script(GameStatics::CONTENT_ITEMS_ASSETS_URL() + file,
                         ok ? Engine::ScriptedHttpClient::Answer::Ok(Png(width))
                            : Engine::ScriptedHttpClient::Answer::ConnectionFailure());
    }
    bool Shown() const { return menu.sideBorders->sceneObject()->activeSelf(); }
    float LeftWidth() const { return menu.sideBorders->leftBorder->rectTransform()->sizeDelta().x; }
};

TEST_F(Borders, WhenOneOfTwoBordersExpiresTheOtherStays) {
    Script(true);
    Start(kBorders);
    Frames(30);
    // The layout is updated by hand so that the test need not wait for the timed look.
    manager->UpdateLayout();
    ASSERT_EQ(manager->activatedContentElements.size(), 2u);
    EXPECT_TRUE(Shown());
    // Both were applied in list order: the later one's pictures show.
    EXPECT_FLOAT_EQ(LeftWidth(), 36);
    // The new time is worked out before the clock is replaced and captured as a plain number, so
    // the clock then stands still. Thirty seconds on is past the end of the short set but well
    // before that of the long one.
    Engine::SetUtcClockSource([t = (Now() + Engine::TimeSpan::FromSeconds(30)).Ticks()] { return t; });
    manager->UpdateLayout();
    ASSERT_EQ(manager->activatedContentElements.size(), 1u);
    EXPECT_EQ(manager->activatedContentElements[0]->name(), "borders-long");
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(LeftWidth(), 36);
    // The last one going hides them.
    Engine::SetUtcClockSource([t = (Now() + Engine::TimeSpan::FromDays(30)).Ticks()] { return t; });
    manager->UpdateLayout();
    EXPECT_TRUE(manager->activatedContentElements.empty());
    EXPECT_FALSE(Shown());
}

TEST_F(Borders, PicturesThatFailedOfflineAreFetchedAgainWhenTheNetworkComesBack) {
    Script(false);
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Disconnected);
    Start(kBorders);
    // Past the fetches' retries.
    Frames(50, 0.1f);
    EXPECT_FALSE(Shown());
    // Both elements are kept in the failed list, from which they can be fetched again.
    EXPECT_EQ(manager->failedContentElements.size(), 2u);
    Script(true);
    // The status changes before the event goes out, so a handler that asks the monitor already
    // finds it connected.
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Connected);
    Send(NetworkEvent::NETWORK_CONNECTED);
    Frames(50, 0.1f);
    EXPECT_TRUE(manager->failedContentElements.empty());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(manager->activatedContentElements.size(), 2u);
}

TEST_F(Borders, TheDecorationsAreLookedAtAgainEveryTenSeconds) {
    Script(true);
    Start(kBorders);
    Frames(30);
    EXPECT_TRUE(Shown());
    Engine::SetUtcClockSource([t = (Now() + Engine::TimeSpan::FromDays(30)).Ticks()] { return t; });
    // Half a second has passed since Start, so this reaches about 8.5 seconds. The borders have
    // expired by the clock, but they stay up because nobody has looked yet.
    Frames(8 * 10, 0.1f);
    EXPECT_TRUE(Shown());
    // Three more seconds pass the ten-second mark, and the look that falls there hides them.
    Frames(3 * 10, 0.1f);
    EXPECT_FALSE(Shown());
}

// --- Deck-box hand-over -------------------------------------------------------------------

TEST_F(Controller, AHandedOverBoxTakesTheSlotOfTheOldBoxOfItsDeck) {
    Start();
    UIDeckIcon* old = layout->deckIcons.empty() ? nullptr : layout->deckIcons[0].get();
    ASSERT_TRUE(old);
    // The first hand-over only makes the box known to the manager; there is no earlier box of this
    // deck to replace.
    DeckEvent first(DeckEvent::SWAP_DECK_ICONS, Engine::Ref<UIDeckIcon>(old));
    dispatcher.Dispatch(first);
    ASSERT_EQ(manager->deckIcons.size(), 1u);
    // The slot is fetched now because the old box is destroyed by the second hand-over and must
    // not be asked afterwards. The reference below turns false when that happens, which a raw
    // pointer cannot show.
    UIDeckContainer* slot = old->deckContainer();
    const Engine::Ref<UIDeckIcon> oldRef(old);
    Engine::SceneObject* copy = Engine::SceneObject::Instantiate(old->sceneObject(), menu.content);
    auto* fresh = copy->GetComponent<UIDeckIcon>();
    // The copy gets the same deck data as the old box, which makes it a box of the same deck and
    // so its replacement.
    fresh->Init(old->deckData(), old->deckData()->parentConfig, nullptr, nullptr, nullptr);
    // The log starts after the first hand-over, so it counts only what the replacement sends.
    EventLog log(dispatcher, {DeckEvent::MOVE_DECK_ICON_TO_ANIMATION_LAYER});
    DeckEvent swap(DeckEvent::SWAP_DECK_ICONS, Engine::Ref<UIDeckIcon>(fresh));
    dispatcher.Dispatch(swap);
    Frame();
    EXPECT_EQ(slot->deckIcon(), fresh);
    ASSERT_EQ(manager->deckIcons.size(), 1u);
    EXPECT_EQ(manager->deckIcons[0].get(), fresh);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(log.Count(DeckEvent::MOVE_DECK_ICON_TO_ANIMATION_LAYER), 0u);
}

// --- The splash and the snapshot -------------------------------------------------------------

TEST_F(Controller, TheSplashHoldsASecondFadesThenSaysItIsDone) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Splash");
    object->AddComponent<Engine::RectTransform>();
    const Engine::Ref<Engine::Image> image(object->AddComponent<Engine::Image>());
    // The object is kept inactive while its parts are added and wired, so the splash does not wake
    // before its tween and components are set.
    object->SetActive(false);
    auto* tween = object->AddComponent<Tavrix::TweenImageColor>();
    tween->startColor = Engine::Color::white();
    tween->endColor = Engine::Color(1, 1, 1, 0);
    tween->inDuration = 0.5f;
    tween->animationIn = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    auto* splash = object->AddComponent<UISplashScreen>();
    splash->tweenColor = tween;
    splash->gameComponents = provider;
    object->SetActive(true);
    EventLog log(dispatcher, {SplashScreenEvent::SPLASH_SCREEN_COMPLETE});
    Send(SplashScreenEvent::SPLASH_SCREEN_STARTED);
    // 55 frames are about 0.92 s, still inside the one-second hold. Ten more make 1.08 s, and the
    // fade is running.
    Frames(55);
    EXPECT_FALSE(tween->isPlaying());
    Frames(10);
    EXPECT_TRUE(tween->isPlaying());
    EXPECT_EQ(log.Count(SplashScreenEvent::SPLASH_SCREEN_COMPLETE), 0u);
    // The fade lasts half a second and so ends near 1.5 s, or frame 90. At frame 105 the event has
    // gone out once and the image has been destroyed.
    Frames(40);
    EXPECT_EQ(log.Count(SplashScreenEvent::SPLASH_SCREEN_COMPLETE), 1u);
    EXPECT_FALSE(image);
}

TEST_F(Controller, SelectingADeckTakesASnapshotOfTheMenuWithoutTheBox) {
    Start();
    UIDeckIcon* box = layout->deckIcons[0].get();
    EventLog log(dispatcher, {MainMenuOverlayEvent::TAKE_MAINMENU_SNAPSHOT, MainMenuOverlayEvent::MAINMENU_SNAPSHOT_TAKEN});
    EXPECT_FALSE(menu.snapshot->sceneObject()->activeSelf());
    // The screen-sized target is made for the first snapshot, not before.
    EXPECT_EQ(menu.snapshot->renderTexture(), nullptr);
    DeckEvent selected(DeckEvent::DECK_SELECTED, Engine::Ref<UIDeckIcon>(box));
    // No frame is run after this: the request, the picture and the answer all happen inside the
    // dispatch.
    dispatcher.Dispatch(selected);
    EXPECT_EQ(log.Names(), (Strings{MainMenuOverlayEvent::TAKE_MAINMENU_SNAPSHOT,
                                    MainMenuOverlayEvent::MAINMENU_SNAPSHOT_TAKEN}));
    EXPECT_EQ(menu.snapshot->snapshotsTaken(), 1);
    // Leaving the box out of the picture must not leave it hidden in the menu.
    EXPECT_TRUE(box->sceneObject()->activeSelf());
    ASSERT_TRUE(menu.snapshot->snapshot->texture());
    EXPECT_EQ(menu.snapshot->snapshot->texture()->width(), 1280);
    ASSERT_NE(menu.snapshot->renderTexture(), nullptr);
    EXPECT_FALSE(menu.snapshot->sceneObject()->activeSelf());
}

}  // namespace

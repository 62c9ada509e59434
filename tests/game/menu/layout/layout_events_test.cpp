// The layout at run time: readiness, pictures that fail offline, the
// deep links into the menu, the deck-play follow-up, the language change,
// the confetti, the idle peeks and the refresh of expired sections.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/particle_renderer.h"
#include "engine/localization/localization.h"
#include "engine/media/image_io.h"
#include "engine/scene/scene_object.h"
#include "engine/system/texture2d.h"
#include "engine/ui/canvas.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/time/time_utils.h"
#include "engine/system/screen.h"
#include "game/content/config/content_items_config.h"
#include "game/content/events/game_events.h"
#include "game/content/remote/game_statics.h"
#include "game/content/remote/network_monitor.h"
#include "tests/game/menu/support/menu_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Charadix;
using MenuTests::EventLog;
using MenuTests::MenuFixture;
using Strings = std::vector<std::string>;

// Encodes a real image, so the loader can decode what the scripted server sends. The pixel count
// has to stay width times height, here 2 x 2 = 4.
std::string Png() {
    Engine::PixelImage image;
    image.width = image.height = 2;
    image.pixels.assign(4, Engine::Color32{200, 40, 40, 255});
    const auto bytes = Engine::ImageFiles::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

// A menu of a featured row, My Decks and two categories over four decks.
class LayoutEvents : public MenuFixture {
  protected:
    // The extra text is pasted raw into the "new" item straight after its deck names, so it has to
    // start with a comma and hold whole JSON members, as in `, "bg-image": "cached.png"`. Left
    // empty, the item closes as it stands and names no picture.
    void Standard(const std::string& featuredExtra = "") {
        ContentItems(R"({"index": {"default": [{"id": "new", "type": "static"},
                                               {"id": "my-decks", "type": "static"},
                                               {"id": "footer", "type": "static"}]},
            "items": {"new": {"content-type": "new", "deck-names": ["Space", "Music"])" +
                     featuredExtra + R"(},
                      "my-decks": {"content-type": "my-decks"},
                      "footer": {"content-type": "footer"}}})");
        // Two decks share the short name Music under different prefixes, and Deck.Music is listed
        // under MyDecks as well as music. The deep link cases depend on that overlap, so renaming
        // or dropping an entry changes which box a link should find.
        Categories(R"({"categories": {
            "MyDecks": {"theme": 0, "decks": {"en": ["net.charadix.Deck.Music"]}},
            "music": {"theme": 1, "decks": {"en": ["net.charadix.Deck.Music", "net.charadix.Extra.Music"]}},
            "places": {"theme": 2, "decks": {"en": ["net.charadix.Deck.Space", "net.charadix.Deck.Travel"]}}}})");
        AddDeck("Music");
        AddDeck("Music", {"en"}, "net.charadix.Extra.");
        AddDeck("Space");
        AddDeck("Travel");
    }
    // Callers check the outcome right after this returns, with no frame in between, so the link
    // has to be handled within the dispatch itself.
    void Link(const char* name, const std::string& parameter) {
        DeepLinkActionEvent link(name, parameter);
        dispatcher.Dispatch(link);
    }
};

// --- Readiness and pictures -------------------------------------------------

TEST_F(LayoutEvents, AMenuWhoseSectionsWereReadyDuringTheBuildIsReadyOnceTheFrameAfter) {
    // The pictures the sections name are in the cache already: an earlier
    // menu fetched them from the server.
    Standard(R"(, "bg-image": "cached.png")");
    // The answer has to be scripted before the first build, which is when the request for the
    // picture can go out.
    http->Script(GameStatics::CONTENT_ITEMS_ASSETS_URL() + "cached.png",
                 Engine::ScriptedHttpClient::Answer::Ok(Png()));
    BuildMenu();
    Frames(5);
    // An assertion rather than an expectation: unless the first menu really got the picture, the
    // second one would not start from a filled cache and the rest would prove nothing.
    ASSERT_TRUE(layout->decksSectionFeatured->configItem->bgImage);
    NewScene();
    // The log is made only after the first menu is done, so that menu's own ready event is not
    // counted below.
    EventLog log(dispatcher, {UIEvent::MAINMENU_READY, UIEvent::SECTION_READY});
    BuildMenu();
    // Every section had what it needed while the layout was made.
    for (const auto& ref : layout->sections) EXPECT_TRUE(ref->isLoaded) << ref->name();
    // The sections are loaded already, yet the event has to wait for the next frame. Sent during
    // the build, it would come before the code that called the build could act on a finished menu.
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_READY), 0u);
    Frame();
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_READY), 1u);
    EXPECT_FALSE(menu.scroll->deckScrollRects.empty());
    // Later sections ready again change nothing.
    UIEvent again(UIEvent::SECTION_READY);
    // A section that loads again, for instance after a refresh, sends this event too. The count
    // has to stay at 1, since the menu announces itself once.
    dispatcher.Dispatch(again);
    Frames(3);
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_READY), 1u);
}

TEST_F(LayoutEvents, TheMenuWaitsForItsSectionsPicturesAndIsReadyWhenTheyArrive) {
    Standard(R"(, "bg-image": "featured.png")");
    const std::string url = GameStatics::CONTENT_ITEMS_ASSETS_URL() + "featured.png";
    Engine::ScriptedHttpClient::Answer answer = Engine::ScriptedHttpClient::Answer::Ok(Png());
    // Holds the answer back for some polls, so the two frames below end while the picture is still
    // on its way and the ten after them see it arrive. With an immediate answer the waiting state
    // could not be observed.
    answer.afterPolls = 5;
    http->Script(url, answer);
    EventLog log(dispatcher, {UIEvent::MAINMENU_READY});
    BuildMenu();
    Frames(2);
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_READY), 0u);
    // The section itself is what holds the menu back: it counts as loaded only once its picture
    // has arrived or failed for good.
    EXPECT_FALSE(layout->decksSectionFeatured->isLoaded);
    Frames(10);
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_READY), 1u);
    EXPECT_TRUE(layout->decksSectionFeatured->configItem->bgImage);
}

TEST_F(LayoutEvents, OfflineTheMenuIsReadyWithoutItsPicturesAndFetchesThemWhenTheNetworkReturns) {
    Standard(R"(, "bg-image": "offline.png")");
    const std::string url = GameStatics::CONTENT_ITEMS_ASSETS_URL() + "offline.png";
    // Set before the build, so the very first load already finds no network.
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Disconnected);
    EventLog log(dispatcher, {UIEvent::MAINMENU_READY});
    BuildMenu();
    // A failed load is tried again a few times, a second apart, before it fails.
    Frames(50, 0.1f);
    // 50 frames of 0.1 s make 5 s, enough for the retries to run out. The menu then opens without
    // the picture instead of waiting for it.
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_READY), 1u);
    // Loaded means that the section has stopped waiting, not that it has a picture: here the flag
    // is true while bgImage is still empty.
    EXPECT_TRUE(layout->decksSectionFeatured->isLoaded);
    EXPECT_FALSE(layout->decksSectionFeatured->configItem->bgImage);
    // The number of tries is kept rather than fixed, so the test holds for another retry count.
    // Later checks only ask whether it stayed the same or grew.
    const std::size_t asked = http->SentCount(url);
    EXPECT_GE(asked, 1u);
    // Nothing is asked again until the network is back.
    Frames(50, 0.1f);
    EXPECT_EQ(http->SentCount(url), asked);
    // The good answer is in place before the network event goes out, because that event sets off
    // the new request.
    http->Script(url, Engine::ScriptedHttpClient::Answer::Ok(Png()));
    // The status changes before the event is sent, so a listener that looks it up while handling
    // the event finds the network connected.
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Connected);
    Tavrix::Event connected(NetworkEvent::NETWORK_CONNECTED);
    dispatcher.Dispatch(connected);
    Frames(20);
    EXPECT_GT(http->SentCount(url), asked);
    EXPECT_TRUE(layout->decksSectionFeatured->configItem->bgImage);
    // The late picture is filled into a menu that is already open, and must not announce it a
    // second time.
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_READY), 1u);
}

// The same path as the featured section above, checked for My Decks because it is a section type
// of its own. It stands alone in this menu, so the ready event depends on it and nothing else.
TEST_F(LayoutEvents, MyDecksOfflineIsReadyWithoutItsBackgroundAndLoadsItWhenTheNetworkReturns) {
    ContentItems(R"({"index": {"default": [{"id": "my-decks", "type": "static"}]},
        "items": {"my-decks": {"content-type": "my-decks", "bg-image": "mine.png"}}})");
    Categories(R"({"categories": {"MyDecks": {"theme": 0, "decks": {"en": ["net.charadix.Deck.Music"]}}}})");
    AddDeck("Music");
    const std::string url = GameStatics::CONTENT_ITEMS_ASSETS_URL() + "mine.png";
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Disconnected);
    EventLog log(dispatcher, {UIEvent::MAINMENU_READY});
    BuildMenu();
    Frames(50, 0.1f);
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_READY), 1u);
    // The pointer is kept across the reconnect on purpose: the picture has to reach this same
    // section, not a replacement.
    MyDecksSection* mine = layout->myDecksSection.get();
    EXPECT_TRUE(mine->isLoaded);
    EXPECT_FALSE(mine->configItem->bgImage);
    http->Script(url, Engine::ScriptedHttpClient::Answer::Ok(Png()));
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Connected);
    Tavrix::Event connected(NetworkEvent::NETWORK_CONNECTED);
    dispatcher.Dispatch(connected);
    Frames(20);
    EXPECT_TRUE(mine->configItem->bgImage);
    EXPECT_EQ(log.Count(UIEvent::MAINMENU_READY), 1u);
}

// --- Deep links -------------------------------------------------------------

TEST_F(LayoutEvents, ADeckLinkOpensOnlyTheDeckItNamesExactly) {
    Standard();
    BuildMenu();
    struct Case {
        const char* parameter;
        const char* opened;  // the deck id of the box, null: none
    };
    // A name matches as a full id or as a whole short id. "Music" fits two decks and takes the
    // first, while the full id reaches the Extra one. "usic" and "Deck.Music" are mere endings of
    // an id and have to find nothing, as does the empty name.
    const Case cases[] = {
        {"Music", "net.charadix.Deck.Music"},  // first in the list, whatever the prefix
        {"net.charadix.Extra.Music", "net.charadix.Extra.Music"},
        {"Travel", "net.charadix.Deck.Travel"},
        {"usic", nullptr},
        {"Deck.Music", nullptr},
        {"", nullptr},
        {"Nowhere", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        // Capture and log are made anew for each case, so the counts of exactly one are not fed by
        // earlier links.
        TestSupport::LogCapture captured;
        EventLog log(dispatcher, {DeckEvent::DECK_SELECTED, MainMenuOverlayEvent::SHOW_DECK_OVERLAY});
        // Each case starts from the top. Otherwise a link that failed to scroll could pass on the
        // position the case before it left behind.
        menu.content->setAnchoredPosition({0, 0});
        Link(DeepLinkActionEvent::OPEN_DECK, c.parameter);
        if (!c.opened) {
            // The log holds both the selection and the overlay request, so an empty list shows
            // that neither was sent.
            EXPECT_TRUE(log.events.empty());
            EXPECT_EQ(captured.Count(Engine::LogType::Error, std::string("Deck icon not found for ") + c.parameter),
                      1u);
            continue;
        }
        // The box is selected, then the overlay asked for (the deck event hub
        // answering the selection may ask for it too, while it opens the box).
        EXPECT_EQ(log.Count(DeckEvent::DECK_SELECTED), 1u);
        ASSERT_FALSE(log.events.empty());
        // Only the last event is checked, not the number of overlay requests, since the hub may
        // add one of its own.
        EXPECT_EQ(log.events.back().name, MainMenuOverlayEvent::SHOW_DECK_OVERLAY);
        // The menu jumped to the box's slot.
        UIDeckIcon* box = nullptr;
        // A deck can have boxes in several sections. The search stops at the first in the layout's
        // order, the one the link is expected to jump to.
        for (const auto& ref : layout->deckIcons)
            if (ref->deckData()->deckId() == c.opened) {
                box = ref.get();
                break;
            }
        ASSERT_TRUE(box);
        // The content moves opposite to the slot: a slot at y = -600 is brought into view by
        // moving the content to y = 600. The position comes from the slot that holds the box, not
        // from the box itself.
        EXPECT_NEAR(menu.content->anchoredPosition().y,
                    -menu.scroll->GetAnchoredPosition(box->deckContainer()->rectTransform(), true).y, 0.5f);
    }
}

// Covers two ways for a deck to be hidden: its box stands in the hidden section, or its own deck
// list entry is marked hidden. Neither the short id nor the full one may open it.
TEST_F(LayoutEvents, ALinkNeverOpensADeckOfTheHiddenSection) {
    Standard();
    auto secret = AddDeck("Secret");
    BuildMenu();
    // The hidden section is expected last in the list. The cast yields null if another kind of
    // section ends up there, and the assertion then stops the test before the pointer is used.
    auto* hidden = dynamic_cast<DecksSection*>(layout->sections.back().get());
    ASSERT_TRUE(hidden);
    // The deck is placed by hand and the layout's own box list is passed along, so the link is
    // refused because of where the box stands and not merely because the deck was never placed.
    hidden->AddDecks({secret}, nullptr, layout->deckIcons);
    TestSupport::LogCapture captured;
    EventLog log(dispatcher, {DeckEvent::DECK_SELECTED});
    Link(DeepLinkActionEvent::OPEN_DECK, "Secret");
    EXPECT_EQ(log.Count(DeckEvent::DECK_SELECTED), 0u);
    EXPECT_TRUE(captured.Contains(Engine::LogType::Error, "Deck icon not found for Secret"));
    // Nor a deck the deck list hides.
    secret->parentConfig->sectionId = SectionIds::Hidden;
    Link(DeepLinkActionEvent::OPEN_DECK, "net.charadix.Deck.Secret");
    // The log still covers both links, so zero here means that neither selected the deck.
    EXPECT_EQ(log.Count(DeckEvent::DECK_SELECTED), 0u);
}

TEST_F(LayoutEvents, ScrollLinksUseTheControllersScrollOrTheViewsOwn) {
    Standard();
    BuildMenu();
    std::vector<Engine::Vector2> asked;
    // While this callback is set, a scroll link hands the target to it instead of moving the view.
    // That makes the target easy to record.
    layout->ScrollToDeckAction = [&asked](Engine::Vector2 p) { asked.push_back(p); };
    Link(DeepLinkActionEvent::SCROLL_TO_DECK, "Travel");
    ASSERT_EQ(asked.size(), 1u);
    UIDeckIcon* travel = Category("places")->GetUIDeckIcon("net.charadix.Deck.Travel");
    // The target is the box's position turned around, as content has to move up to show what lies
    // below. Unlike the opening link, this one measures the box itself and not its slot.
    EXPECT_EQ(asked[0], menu.scroll->GetAnchoredPosition(travel->rectTransform(), true) * -1.0f);
    Link(DeepLinkActionEvent::SCROLL_TO_DECK, "Trav");
    Link(DeepLinkActionEvent::SCROLL_TO_DECK, "");
    // Still 1 from the Travel link: a partial name and an empty one ask for no scroll at all.
    EXPECT_EQ(asked.size(), 1u);
    // No bundle section in this menu: the store and bundle links find none.
    TestSupport::LogCapture captured;
    Link(DeepLinkActionEvent::OPEN_BUNDLE, "starter");
    EXPECT_EQ(captured.Count(Engine::LogType::Error, "Bundle icon not found for starter"), 1u);
    Link(DeepLinkActionEvent::SCROLL_TO_STORE, "");
    // Also the starting point for the next step. Auto-scroll has to be off here, or finding it on
    // after OnOpenMyDecks would show nothing.
    EXPECT_FALSE(menu.scroll->isAutoScroll);
    // My Decks through the view's own auto-scroll.
    layout->OnOpenMyDecks();
    // The controller's callback is still set at this point, yet opening My Decks goes through the
    // scroll view.
    EXPECT_TRUE(menu.scroll->isAutoScroll);
    EXPECT_EQ(menu.scroll->scrollTo,
              menu.scroll->GetAnchoredPosition(
                  Engine::ComponentCast<Engine::RectTransform>(layout->myDecksSection->transform()), true) *
                  -1.0f);
}

// --- Deck play ----------------------------------------------------------------

TEST_F(LayoutEvents, EveryDeckPlayedBeforeTheRoundStartsLeadsRecentlyPlayed) {
    Standard();
    BuildMenu();
    std::vector<Engine::Vector2> asked;
    layout->ScrollToDeckAction = [&asked](Engine::Vector2 p) { asked.push_back(p); };
    MyDecksSection* recent = layout->myDecksSectionRecent.get();
    ASSERT_TRUE(recent);
    // With no deck played yet the row is empty, and its section stays inactive until it has
    // something to show.
    EXPECT_FALSE(recent->sceneObject()->activeSelf());
    for (const char* id : {"net.charadix.Deck.Space", "net.charadix.Deck.Music"}) {
        DeckEvent play(DeckEvent::PLAY_DECK, gameData.GetDeckData(id));
        dispatcher.Dispatch(play);
    }
    // Playing a deck only queues it. Nothing moves in the menu until the round starts, hence two
    // pending plays and an empty row.
    EXPECT_EQ(layout->pendingDeckPlays(), 2u);
    EXPECT_TRUE(recent->deckIcons.empty());
    GameplayEvent start(GameplayEvent::INIT_GAMEPLAY, false);
    dispatcher.Dispatch(start);
    // The start of the round works off the whole queue at once, so a later start does not repeat
    // these plays.
    EXPECT_EQ(layout->pendingDeckPlays(), 0u);
    EXPECT_TRUE(recent->sceneObject()->activeSelf());
    // Each came to the front in turn: the last one played leads.
    std::vector<std::string> row;
    // The order is read from the slots under the container, because that is what the player sees.
    // Space is placed first, then Music goes in front of it, which gives Music, Space.
    for (Engine::Transform* slot : recent->deckScrollList->container->children())
        row.push_back(slot->GetComponentInChildren<UIDeckIcon>()->deckData()->shortDeckId());
    EXPECT_EQ(row, (Strings{"Music", "Space"}));
    // The controller's scroll follows 0.3 s later, once per play.
    Frames(10);
    // Ten frames have to end before the delay is over and thirty after it. A change of the
    // fixture's frame step or of the delay means new counts here.
    EXPECT_TRUE(asked.empty());
    Frames(20);
    EXPECT_EQ(asked.size(), 2u);
    // A second round of the same deck finds its box.
    DeckEvent again(DeckEvent::PLAY_DECK, gameData.GetDeckData("net.charadix.Deck.Space"));
    dispatcher.Dispatch(again);
    dispatcher.Dispatch(start);
    EXPECT_EQ(recent->deckIcons.size(), 2u);
    EXPECT_EQ(recent->deckScrollList->container->GetChild(0)->GetComponentInChildren<UIDeckIcon>()
                  ->deckData()
                  ->shortDeckId(),
              "Space");
}

TEST_F(LayoutEvents, ALayoutDestroyedBeforeTheRoundLeavesNoFollowUpBehind) {
    Standard();
    BuildMenu();
    DeckEvent play(DeckEvent::PLAY_DECK, gameData.GetDeckData("net.charadix.Deck.Space"));
    dispatcher.Dispatch(play);
    // Makes sure a play really is waiting when the layout goes, as otherwise there would be no
    // follow-up to leave behind.
    ASSERT_EQ(layout->pendingDeckPlays(), 1u);
    // Destroyed at once and not at the end of the frame, so the events below are sent when the
    // layout is already gone. The test does not use the layout after this.
    Engine::Object::DestroyImmediate(menu.root->sceneObject());
    // The round's start reaches no listener of the gone layout (under the
    // sanitizers a left-over one would read freed memory here).
    GameplayEvent start(GameplayEvent::INIT_GAMEPLAY, false);
    dispatcher.Dispatch(start);
    EventLog log(dispatcher, {UIEvent::MAINMENU_READY});
    UIEvent ready(UIEvent::SECTION_READY);
    dispatcher.Dispatch(ready);
    // Long enough for the delayed scroll and for a ready event due on the next frame, if either
    // had outlived the layout.
    Frames(30);
    EXPECT_TRUE(log.events.empty());
}

// --- Language ----------------------------------------------------------------

TEST_F(LayoutEvents, ALanguageChangeRefillsEveryBoxOverFramesAndRebuildsRecentlyPlayed) {
    Standard();
    // A play one second ago, stored before the build, so that the recently played section has one
    // box from the start.
    localData->SetLastActionTime("net.charadix.Deck.Travel",
                                 Tavrix::TimeUtils::GetTimestampInMiliSeconds() - 1000);
    BuildMenu();
    ASSERT_EQ(BoxIds(layout->myDecksSectionRecent->deckIcons), (Strings{"Travel"}));
    const std::size_t boxes = layout->deckIcons.size();
    // Kept only to compare addresses later. The box may be gone by then, so it must not be read
    // through this pointer.
    const UIDeckIcon* recentBefore = layout->myDecksSectionRecent->deckIcons[0].get();
    auto french = std::make_shared<Engine::Localization::Locale>("fr-FR");
    Engine::Localization::LocalizationSettings::AddLocale(french);
    Engine::Localization::LocalizationSettings::SetSelectedLocale(french);
    // The localization settings and the game data each hold a locale. Both are switched before the
    // event goes out, so the handlers do not mix the old language with the new.
    gameData.locale = french;
    UIEvent changed(UIEvent::LOCALE_CHANGED);
    dispatcher.Dispatch(changed);
    Frames(4);
    // Every box shows French now; the recently played box was made anew, not refilled.
    for (const auto& ref : layout->deckIcons) EXPECT_EQ(ref->languageCode(), "fr-FR") << ref->name();
    EXPECT_NE(layout->myDecksSectionRecent->deckIcons[0].get(), recentBefore);
    // The rebuilt section has to take its old box out of the layout's list as well as add the new
    // one. Forgetting the first would leave one box too many.
    EXPECT_EQ(layout->deckIcons.size(), boxes);
    EXPECT_EQ(BoxIds(layout->myDecksSectionRecent->deckIcons), (Strings{"Travel"}));
    // No deck has French cards: every section is hidden in French.
    for (const auto& ref : layout->sections) EXPECT_FALSE(ref->sceneObject()->activeSelf()) << ref->name();
    // The selected locale is shared by the whole process, so without this the tests that follow
    // would start in French.
    Engine::Localization::LocalizationSettings::ResetForTests();
}

// --- Confetti -------------------------------------------------------------------

TEST_F(LayoutEvents, TheConfettiTakesColoursAndPictureAndPlaysOnlyWhileTheMenuShows) {
    ContentItems(R"({"index": {"default": [{"id": "my-decks", "type": "static"}, {"id": "sparkle", "type": "static"}]},
        "items": {"my-decks": {"content-type": "my-decks"}, "sparkle": {"content-type": "particle-effect"}}})");
    BuildMenu();
    EXPECT_TRUE(layout->globalParticlesEnabled);
    Engine::ParticleSystem* confetti = layout->confetti.get();
    ASSERT_TRUE(confetti);
    auto* renderer = confetti->GetComponent<Engine::ParticleSystemRenderer>();
    const auto red = ColorWrapper(Engine::Color(1, 0, 0, 1)), blue = ColorWrapper(Engine::Color(0, 0, 1, 1));
    auto picture = std::make_shared<Tavrix::AdvancedTexture>(std::make_shared<Engine::Texture2D>(4, 4));
    struct Case {
        const char* what;
        std::vector<ColorWrapper> colors;
        bool texture;
        Engine::Color start;
        std::vector<Engine::Color> choices;
    };
    // The look before any event, which the first case compares against. That case has to stay
    // first, since the later ones overwrite the colours.
    const auto before = confetti->main().startColor;
    const auto beforeChoices = confetti->main().startColorChoices;
    // One colour becomes the start colour and empties the choices. Several set the start colour to
    // white and become the choices. With none, both stay as they were, and only the picture
    // changes.
    const Case cases[] = {
        {"no colours: only the picture", {}, true, before, beforeChoices},
        {"one colour", {red}, false, red.color, {}},
        {"several: each particle one of them", {red, blue}, true, Engine::Color::white(), {red.color, blue.color}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIEvent set(UIEvent::SET_PARTICLES, c.colors, c.texture ? picture : nullptr);
        dispatcher.Dispatch(set);
        EXPECT_EQ(confetti->main().startColor, c.start);
        EXPECT_EQ(confetti->main().startColorChoices, c.choices);
        // A null picture clears the sprite: the second case has to lose the one the first case
        // set.
        EXPECT_EQ(renderer->sprite() != nullptr, c.texture);
    }
    UIEvent activate(UIEvent::ACTIVATE_PARTICLES);
    dispatcher.Dispatch(activate);
    // Activating while the menu is not showing starts nothing, but it is remembered: the show
    // event below is enough to make the confetti play.
    EXPECT_FALSE(confetti->isPlaying());
    Tavrix::Event show(UIEvent::SHOW_MAINMENU);
    dispatcher.Dispatch(show);
    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_TRUE(confetti->sceneObject()->activeSelf());
    Frames(30);
    Tavrix::Event hide(UIEvent::HIDE_MAINMENU);
    dispatcher.Dispatch(hide);
    EXPECT_FALSE(confetti->isPlaying());
    // Hiding also removes the particles in flight, which the 30 frames above gave time to appear.
    // A mere stop would leave them to fall.
    EXPECT_EQ(confetti->particleCount(), 0);
    EXPECT_FALSE(confetti->sceneObject()->activeSelf());
    dispatcher.Dispatch(activate);
    // Activating again while the menu is hidden must not bring the confetti back.
    EXPECT_FALSE(confetti->isPlaying());
    // Only the renderer is switched off for the snapshot, which keeps confetti out of the picture
    // without touching the particle system, and it is switched on again afterwards.
    layout->onTakeSnapshot();
    EXPECT_FALSE(renderer->enabled());
    layout->onSnapshotTaken();
    EXPECT_TRUE(renderer->enabled());
}

// --- Peeks and refreshes ------------------------------------------------------

TEST_F(LayoutEvents, PeeksPlayOnBoxesOnScreenAtRandomPauses) {
    Standard();
    BuildMenu();
    // Equal bounds make the random pause exactly 1 s, so the number of peeks after a given time is
    // known. The pause already under way has to be set separately on the next line.
    layout->minTimeToPlayPeek = layout->maxTimeToPlayPeek = 1;
    layout->nextPeekTime = 1;
    // The screen ends above the category rows: only the featured box is on it.
    Engine::Screen::setSafeArea(Engine::Rect(0, 360, 1280, 360));
    // Positions have to be worked out again after the change of area, before the layout judges
    // which boxes are on screen.
    Engine::Canvas::ForceUpdateCanvases();
    // A peek is a boredom tween of a box starting.
    std::map<const UIDeckIcon*, int> peeks;
    // The state in the previous frame, by tween. A tween not seen before reads as false, so one
    // already playing at the first look counts as a start.
    std::map<const Tavrix::TweenBase*, bool> wasPlaying;
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            for (const auto& ref : layout->deckIcons)
                for (const auto& tween : ref->boredomTweens) {
                    const bool playing = tween->isPlaying();
                    // Only the change from still to playing counts. A tween that runs over many
                    // frames is one peek, not one for each frame.
                    if (playing && !wasPlaying[tween.get()]) ++peeks[ref.get()];
                    wasPlaying[tween.get()] = playing;
                }
        }
    };
    const auto played = [&] {
        int n = 0;
        for (const auto& [box, count] : peeks) n += count;
        return n;
    };
    // The totals are 30, 70 and 130 frames, placed well between the expected starts so that a
    // frame more or less does not change the counts of 0, 1 and 2.
    run(30);
    EXPECT_EQ(played(), 0);
    run(40);
    EXPECT_EQ(played(), 1);
    run(60);
    EXPECT_EQ(played(), 2);
    for (const auto& ref : layout->deckIcons) {
        const Engine::Vector3 p = ref->rectTransform()->position();
        if (!Engine::Screen::safeArea().Contains(Engine::Vector2(p.x, p.y))) {
            // A box that never peeked has no entry, and the lookup then gives 0, which is the
            // value wanted here.
            EXPECT_EQ(peeks[ref.get()], 0) << ref->deckData()->deckId();
        }
    }
}

TEST_F(LayoutEvents, AnExpiredMyDecksItemIsReplacedInPlaceByItsAlternative) {
    ContentItems(R"({"index": {"default": [
            {"id": "my-decks", "type": "static", "alternates": [{"id": "my-decks-later", "type": "static"}]}]},
        "items": {"my-decks": {"content-type": "my-decks", "end-date": "03/10/2026 12:00:20"},
                  "my-decks-later": {"content-type": "my-decks", "bg-image": "later.png"}}})");
    http->Script(GameStatics::CONTENT_ITEMS_ASSETS_URL() + "later.png",
                 Engine::ScriptedHttpClient::Answer::Ok(Png()));
    BuildMenu();
    MyDecksSection* mine = layout->myDecksSection.get();
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->configItem->name(), "my-decks");
    const auto later = Now() + Engine::TimeSpan::FromSeconds(30);
    // The lambda keeps its own copy of the ticks, so the UTC clock stands still at 30 s ahead,
    // past the item's end date. The frames below therefore do not move this clock.
    Engine::SetUtcClockSource([ticks = later.Ticks()] { return ticks; });
    // The first check comes 10 s after the decks were placed.
    Frames(9 * 10, 0.1f);
    EXPECT_EQ(mine->configItem->name(), "my-decks");
    Frames(3 * 10, 0.1f);
    // The section object survives and only its item is exchanged, so pointers to the section stay
    // valid across a refresh.
    EXPECT_EQ(layout->myDecksSection.get(), mine);
    EXPECT_EQ(mine->configItem->name(), "my-decks-later");
    // The refreshed section loads its own picture.
    Frames(5);
    EXPECT_TRUE(mine->configItem->bgImage);
}

}  // namespace

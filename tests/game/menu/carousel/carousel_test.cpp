// The carousel built by the menu from the content items: its cards and
// their alternates, taps, the paging strip's geometry and moves, the input
// lock, the collection's validity and the pictures fetched again when the
// network returns.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/media/image_io.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/config/json_config_deserializer.h"
#include "game/content/events/game_events.h"
#include "game/content/remote/game_statics.h"
#include "game/content/remote/network_monitor.h"
#include "game/menu/carousel/ui_carousel_manager.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "tests/game/menu/support/menu_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Charadix;
using MenuTests::EventLog;
using MenuTests::MenuFixture;
using Strings = std::vector<std::string>;
using Engine::Vector2;

// One carousel entry: a link card unless `kind` says otherwise.
struct Card {
    std::string id;
    std::string kind = "charadix-app-url";
    std::string content = "charadix://action/scroll-to-store";
    // Raw JSON placed after the entry's last field, so it must begin with a comma.
    std::string extra = "";
    // Ids only. An alternate can be shown only if an item of that id is written too, through
    // `extraItems` for instance.
    std::vector<std::string> alternates = {};
};

// Build() turns the card lists into the content document, scripts the pictures and builds the
// menu. `carousel` and `strip` are null before it and belong to the menu, not to this fixture.
class Carousel : public MenuFixture {
  protected:
    // The content items hold only the carousel; its entries' pictures are
    // served unless `serve` is false.
    void Build(const std::vector<Card>& cards, bool serve = true, const std::vector<Card>& collection = {}) {
        ContentItems(R"({"index": {"default": [{"id": "weekly", "type": "static"}]},
                         "items": {"weekly": {"content-type": "weekly-specials"}}})");
        std::string index, items;
        const auto item = [&](const Card& c) {
            if (!items.empty()) items += ", ";
            // The picture is named after the id, and the scripted address below is made from the
            // same id: card "a" asks for a.png. The two must stay in step or the download finds no
            // answer.
            items += "\"" + c.id + R"(": {"content-type": ")" + c.kind + R"(", "content-id": ")" + c.content +
                     R"(", "background-image": ")" + c.id + R"(.png")" + c.extra + "}";
            if (serve)
                http->Script(GameStatics::CAROUSEL_ASSETS_URL() + c.id + ".png",
                             Engine::ScriptedHttpClient::Answer::Ok(MenuTests::CarouselPicture()));
        };
        // Writes the index's side of a card, its id and its alternates in order of preference;
        // `item` writes the details under the same id.
        const auto entry = [&](const Card& c) {
            std::string alts;
            for (const std::string& a : c.alternates)
                alts += (alts.empty() ? "" : ", ") + std::string(R"({"id": ")") + a + R"(", "type": "static"})";
            return std::string(R"({"id": ")") + c.id + R"(", "type": "static", "alternates": [)" + alts + "]}";
        };
        for (const Card& c : cards) {
            index += (index.empty() ? "" : ", ") + entry(c);
            item(c);
        }
        // Written among the items but not in the index, so these cards can appear only as
        // alternates. A test fills the list before calling Build().
        for (const Card& c : extraItems) item(c);
        std::string mine;
        for (const Card& c : collection) {
            mine += (mine.empty() ? "" : ", ") + entry(c);
            item(c);
        }
        std::string doc = R"({"index": {"carousel": [)" + index + "]";
        // Left out altogether when empty, so most tests run with no collection in the document.
        if (!collection.empty()) doc += R"(, "my-collection": [)" + mine + "]";
        // Within this class the bare name means the class itself, so the base's method has to be
        // called with its scope.
        MenuFixture::Carousel(doc + R"(}, "items": {)" + items + "}}");
        // The pictures' download reads the bundles' configuration.
        Bundles(R"({"index": {}, "items": {}})");
        BuildMenu();
        // Gives the scripted pictures time to arrive, since a card without its pictures does not
        // answer taps.
        Frames(10);
        carousel = layout->carouselSection.get();
        ASSERT_TRUE(carousel);
        strip = carousel->carouselScrollRect.get();
        ASSERT_TRUE(strip);
    }
    Strings Names() const {
        Strings names;
        for (const auto& card : carousel->carouselIconList) names.push_back(card->carouselDetails->name());
        return names;
    }
    UICarouselIcon* CardAt(int i) const { return carousel->carouselIconList.at(i).get(); }
    // Calls the card's handler directly, so neither the card's place on screen nor what lies over
    // it matters.
    void Tap(UICarouselIcon* card) {
        Engine::PointerEventData e;
        card->OnPointerClick(e);
    }
    // A drag on the strip from screen x `from` to `to`, the content left at `positionX`.
    void Drag(float from, float to, float positionX) {
        Engine::PointerEventData e;
        e.position = Vector2(from, 300);
        e.pressPosition = e.position;
        // Only the sign counts as direction here: a drag towards the left has a negative delta and
        // pages forward.
        e.delta = Vector2(to > from ? 1.f : -1.f, 0);
        strip->OnBeginDrag(e);
        // Placed between the beginning and the end of the drag, as a finger would have left it. A
        // position on the strip is the content's offset with its sign turned, so moving forward
        // shifts the content to the left.
        strip->content()->setAnchoredPosition(Vector2(-positionX, 0));
        e.position = Vector2(to, 300);
        strip->OnEndDrag(e);
    }
    float Width() const { return float(Engine::Screen::width()); }

    std::vector<Card> extraItems;
    UICarouselManager* carousel = nullptr;
    UICarouselScrollRect* strip = nullptr;
};

TEST_F(Carousel, LastPagePositionFollowsTheCardCount) {
    const struct {
        int cards;
        float maxPosition;
    } cases[] = {{3, 1080}, {2, 480}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        NewScene();
        std::vector<Card> cards;
        for (int i = 0; i < c.cards; ++i) cards.push_back({"card-" + std::to_string(i)});
        Build(cards);
        ASSERT_EQ(carousel->cardCount(), c.cards);
        EXPECT_EQ(strip->carouselIconList.size(), std::size_t(c.cards));
        EXPECT_FLOAT_EQ(strip->MaxPosition(), c.maxPosition);
        EXPECT_TRUE(carousel->carouselRoot->activeSelf());
    }
}

TEST_F(Carousel, ALongDragFromTheFirstCardPagesForwardAndFocusesTheNext) {
    Build({{"a"}, {"b"}, {"c"}});
    EventLog log(dispatcher, {CarouselEvent::ELEMENT_FOCUSED});
    Drag(Width() * 0.7f, Width() * 0.35f, 500);
    // With three cards the drag's pages split the strip evenly, 0, 540 and 1080. The arrows aim at
    // the cards' slots instead, 600 apart.
    EXPECT_FLOAT_EQ(strip->target, 540);
    EXPECT_EQ(strip->activeIcon, 1);
    EXPECT_EQ(strip->currentActiveIcon, 1);
    // Negative because the content moves left to show a later card.
    EXPECT_EQ(strip->startVelocity, Vector2(-600, 0));
    EXPECT_TRUE(strip->isAutoScroll);
    // The focus is reported once, as the move begins, not when it ends.
    EXPECT_EQ(log.Count(CarouselEvent::ELEMENT_FOCUSED), 1u);
    // The move ends exactly on its target, however far the last frame went.
    for (int i = 0; i < 300 && strip->isAutoScroll; ++i) Frame();
    EXPECT_FALSE(strip->isAutoScroll);
    EXPECT_FLOAT_EQ(strip->positionX(), 540);
    EXPECT_EQ(strip->velocity(), Vector2(0, 0));
}

TEST_F(Carousel, AShortDragReturnsAtAShareOfTheSpeedWithoutChangingTheFocus) {
    const struct {
        float share;
        float speed;
    } cases[] = {{0.15f, 150}, {0.03f, 60}};
    Build({{"a"}, {"b"}, {"c"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        EventLog log(dispatcher, {CarouselEvent::ELEMENT_FOCUSED});
        // Not far enough: back to the card it rests on, at a share of the speed.
        Drag(Width() * 0.7f, Width() * (0.7f - c.share), 100);
        EXPECT_FLOAT_EQ(strip->target, 0);
        EXPECT_NEAR(strip->startVelocity.x, c.speed, 0.01f);
        EXPECT_EQ(strip->activeIcon, 0);
        EXPECT_EQ(log.Count(CarouselEvent::ELEMENT_FOCUSED), 0u);
        // Stops the return by hand, so the next case does not begin in the middle of a move.
        strip->isAutoScroll = false;
    }
}

TEST_F(Carousel, ADragEndingOnItsTargetStartsFromATenthOfAUnit) {
    Build({{"a"}, {"b"}, {"c"}});
    // From the second card's page, a forward drag targets the third.
    Drag(Width() * 0.7f, Width() * 0.3f, 800);
    EXPECT_EQ(strip->activeIcon, 2);
    EXPECT_FLOAT_EQ(strip->target, 1080);
    strip->content()->setAnchoredPosition(Vector2(-1080, 0));
    // Puts the strip on its target with no distance left to cover, the case where a move has
    // nothing to measure itself against. The next frame sets the distance to 0.1 and still ends
    // the move exactly in place.
    strip->startDistance = 0;
    Frame();
    EXPECT_FLOAT_EQ(strip->startDistance, 0.1f);
    EXPECT_FALSE(strip->isAutoScroll);
    EXPECT_FLOAT_EQ(strip->positionX(), 1080);
}

TEST_F(Carousel, OneCardStaysWhereTheViewPutsItWithFocusOnIt) {
    Build({{"only"}});
    // A drag over more than half the screen, which with several cards would turn the page.
    Drag(Width() * 0.8f, Width() * 0.2f, 0);
    EXPECT_FALSE(strip->isAutoScroll);
    EXPECT_EQ(strip->activeIcon, 0);
    EXPECT_EQ(strip->currentActiveIcon, 0);
}

TEST_F(Carousel, CardsAreMarkedShownOnceTheyComeIntoView) {
    Build({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}});
    Frames(3);
    EXPECT_TRUE(CardAt(0)->shown);
    // The sixth card lies five slots, 3000 units, along the strip and has not come into view.
    EXPECT_FALSE(CardAt(5)->shown);
}

TEST_F(Carousel, ArrowsMoveOnePageAndStopAtTheEnds) {
    Build({{"a"}, {"b"}});
    // At the first card there is nothing to the left, so no move begins at all.
    strip->MoveLeft();
    EXPECT_FALSE(strip->isAutoScroll);
    strip->MoveRight();
    EXPECT_TRUE(strip->isAutoScroll);
    // One full slot, although a strip of two cards ends at 480; the strip's end stops it sooner.
    EXPECT_FLOAT_EQ(strip->target, 600);
    EXPECT_EQ(strip->activeIcon, 1);
    // No frame has run, so the content still lies at the start. That the next step right is
    // refused shows that the arrows go by the active card and not by the position.
    strip->isAutoScroll = false;
    strip->MoveRight();
    EXPECT_FALSE(strip->isAutoScroll);
    EXPECT_EQ(strip->activeIcon, 1);
}

// The last page rests short of its slot, where the strip ends; paging back
// from there must land on the cards' own places, as from any other page.
TEST_F(Carousel, ArrowsPageBackFromTheLastPageOntoTheCardsPlaces) {
    Build({{"a"}, {"b"}, {"c"}, {"d"}});
    const auto settle = [this] {
        // Waits for both the paging move and the speed left over from it, for at most 600 frames.
        for (int i = 0; i < 600 && (strip->isAutoScroll || std::fabs(strip->velocity().x) > 0.01f); ++i)
            Frames(1);
        Frames(30);  // the elastic end's pull back
    };
    for (int i = 0; i < 3; ++i) {
        strip->MoveRight();
        settle();
    }
    ASSERT_EQ(strip->activeIcon, 3);
    EXPECT_NEAR(strip->positionX(), strip->MaxPosition(), 0.5f) << "the strip's end";
    // Slots two, one and zero at 600 each. Stepping back 600 from the strip's end, 3 x 600 - 120 =
    // 1680, would give 1080 and leave each later page off its card.
    for (const float expected : {1200.f, 600.f, 0.f}) {
        strip->MoveLeft();
        EXPECT_FLOAT_EQ(strip->target, expected);
        settle();
        EXPECT_NEAR(strip->positionX(), expected, 0.5f);
    }
    EXPECT_EQ(strip->activeIcon, 0);
}

TEST_F(Carousel, RemovingACardCorrectsTheActiveCard) {
    const struct {
        int active, removed, left, expected;
    } cases[] = {{2, 0, 3, 1}, {1, 1, 3, 1}, {3, 3, 3, 2}, {0, 0, 3, 0}};
    Build({{"a"}, {"b"}, {"c"}, {"d"}});
    for (const auto& c : cases) {
        // The list gets its length after the removal first; RemoveAt is then told which index went
        // and corrects the active card against the shortened list.
        strip->carouselIconList.resize(std::size_t(c.left));
        strip->activeIcon = c.active;
        strip->RemoveAt(c.removed);
        EXPECT_EQ(strip->activeIcon, c.expected) << c.active << " " << c.removed;
    }
}

TEST_F(Carousel, AnInvalidEntryShowsItsFirstValidAlternateInItsPlace) {
    // The first alternate is a deck, a kind the carousel does not show, so the search goes on to
    // the link. That one holds only until its end date, which leaves the third for later.
    extraItems = {{"alt-deck", "deck", "Animals"},
                  {"alt-link", "charadix-app-url", "charadix://action/open-deck/x",
                   R"(, "end-date": "3/11/2026 00:00:00")"},
                  {"alt-last", "charadix-app-url", "charadix://action/open-bundle/b"}};
    Build({{"first"}, {"gone", "deck", "Space", "", {"alt-deck", "alt-link", "alt-last"}}, {"third"}});
    EXPECT_EQ(Names(), (Strings{"first", "alt-link", "third"}));
    // The replacement's entry expires: the next remaining alternate takes its place.
    const auto later = Engine::DateTime(2026, 3, 12, 0, 0, 0).Ticks();
    // Replaces the clock with a fixed time past the end date. The cards do not change by
    // themselves: UpdateCarousel is what looks at them again.
    Engine::SetUtcClockSource([later] { return later; });
    carousel->UpdateCarousel();
    EXPECT_EQ(Names(), (Strings{"first", "alt-last", "third"}));
    Frames(3);
    // Counts the objects under the list after a few frames, so a replaced card left behind would
    // show as a fourth.
    EXPECT_EQ(carousel->carouselList->childCount(), 3);
}

TEST_F(Carousel, EntriesOfUnknownOrOfferedElsewhereKindsAreNeverShown) {
    // Opened before Build(), because the unknown kind is logged while the cards are made.
    TestSupport::LogCapture log;
    Build({{"deck", "deck", "Animals"}, {"bundle", "bundle", "b"}, {"odd", "whatever", "x"}, {"link"}});
    EXPECT_EQ(Names(), (Strings{"link"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "unknown carousel content type"));
}

TEST_F(Carousel, ALinkCardRunsItsLinkOnceItsPictureShows) {
    Build({{"link", "charadix-app-url", "https://example.com/offer"}, {"empty", "charadix-app-url", ""},
           {"late"}},
          true);
    EventLog log(dispatcher, {DeepLinkActionEvent::EXECUTE_ACTION, CarouselEvent::ELEMENT_TAPPED});
    Tap(CardAt(0));
    // The link's action is raised before the tap is reported, and the order is part of the check.
    EXPECT_EQ(log.Names(), (Strings{"EXECUTE_ACTION", "ELEMENT_TAPPED"}));
    log.events.clear();
    Tap(CardAt(1));
    // An empty link has nothing to run, but the tap is still reported.
    EXPECT_EQ(log.Names(), (Strings{"ELEMENT_TAPPED"}));
    log.events.clear();
    // The picture was served, so the mark is taken back by hand to imitate a card still waiting
    // for it. Such a card ignores the tap entirely.
    CardAt(2)->areAssetsLoaded = false;
    Tap(CardAt(2));
    EXPECT_TRUE(log.Names().empty());
}

TEST_F(Carousel, ASpecialEventCardRaisesItsTapAndOpensItsDeck) {
    // The deck and the event configuration both have to be there before Build(), as the cards are
    // checked against them while they are made.
    AddDeck("Legends");
    gameData.eventConfig = JSONConfigDeserializer::DeserializeEventConfig(JSONConfigDeserializer::ParseDocument(
        R"({"index": {"default": [{"id": "plain", "type": "static"}, {"id": "own-deck", "type": "static"},
                                  {"id": "no-deck", "type": "static"}]},
            "items": {"plain": {"type": "bundles-promo"},
                      "own-deck": {"type": "deck-custom-gameplay", "deck-name": "Legends"},
                      "no-deck": {"type": "deck-custom-gameplay", "deck-name": "Missing"}}})"));
    ASSERT_TRUE(gameData.eventConfig);
    gameData.eventConfig->GenerateDetails();
    Build({{"plain", "special-event", "plain"}, {"own", "special-event", "own-deck"},
           {"missing", "special-event", "no-deck"}});
    // The third event names a deck the game data does not hold, so its card is dropped while the
    // other two stay.
    EXPECT_EQ(Names(), (Strings{"plain", "own"}));
    EventLog log(dispatcher, {SpecialEventEvent::TAPPED, DeckEvent::DECK_SELECTED, CarouselEvent::ELEMENT_TAPPED});
    EXPECT_FALSE(CardAt(0)->deckIcon());
    Tap(CardAt(0));
    EXPECT_EQ(log.Names(), (Strings{"SPECIAL_EVENT_TAPPED", "ELEMENT_TAPPED"}));
    log.events.clear();
    ASSERT_TRUE(CardAt(1)->deckIcon());
    Tap(CardAt(1));
    // A card with a deck raises one event more, between the special event's tap and the general
    // one.
    EXPECT_EQ(log.Names(), (Strings{"SPECIAL_EVENT_TAPPED", "DECK_SELECTED", "ELEMENT_TAPPED"}));
}

TEST_F(Carousel, LockedInputLeavesTheStripWhereItIs) {
    Build({{"a"}, {"b"}, {"c"}});
    dispatcher.Dispatch(std::make_shared<DeckEvent>(DeckEvent::LOCK_SELECTION, Engine::Ref<UIDeckIcon>()));
    EXPECT_TRUE(strip->lockInput);
    // Half the screen's width, a drag long enough to turn the page if the lock did not hold it.
    Drag(Width() * 0.7f, Width() * 0.2f, 300);
    EXPECT_FALSE(strip->isAutoScroll);
    EXPECT_EQ(strip->activeIcon, 0);
    dispatcher.Dispatch(std::make_shared<DeckEvent>(DeckEvent::UNLOCK_SELECTION, Engine::Ref<UIDeckIcon>()));
    EXPECT_FALSE(strip->lockInput);
}

TEST_F(Carousel, AnExpiredCollectionEntryIsReplacedAndTheCollectionHoldsAgain) {
    // The collection's cards follow the carousel's own. The alternate "mine-next" has no item
    // behind it, so nothing can take the expired card's place.
    Build({{"a"}}, true,
          {{"mine", "charadix-app-url", "charadix://action/scroll-to-store", R"(, "end-date": "3/11/2026 00:00:00")",
            {"mine-next"}}});
    EXPECT_EQ(Names(), (Strings{"a", "mine"}));
    EXPECT_TRUE(carousel->HasValidItems());
    const auto later = Engine::DateTime(2026, 3, 12, 0, 0, 0).Ticks();
    Engine::SetUtcClockSource([later] { return later; });
    // The answer follows the clock at once, before any update, which makes it usable as the sign
    // that an update is due.
    EXPECT_FALSE(carousel->HasValidItems());
    // Expired, the card no longer answers taps.
    EventLog log(dispatcher, {CarouselEvent::ELEMENT_TAPPED});
    Tap(CardAt(1));
    EXPECT_TRUE(log.Names().empty());
    carousel->UpdateCarousel();
    EXPECT_EQ(Names(), (Strings{"a"}));
    // The expired card is gone and nothing replaced it: a collection without entries counts as
    // valid.
    EXPECT_TRUE(carousel->HasValidItems());
}

TEST_F(Carousel, PicturesThatFailedOfflineComeWhenTheNetworkReturns) {
    // Set before Build(), so that the first downloads already meet a lost connection.
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Disconnected);
    Build({{"a"}, {"b"}}, false);
    // Six seconds of frames for the downloads to fail. The cards stay in the strip without
    // pictures, and both are counted as waiting.
    Frames(60, 0.1f);
    EXPECT_EQ(Names(), (Strings{"a", "b"}));
    EXPECT_FALSE(CardAt(0)->areAssetsLoaded);
    EXPECT_EQ(carousel->waitingDownloads(), 2);
    // The answers are scripted before the network returns, since the retry asks for them as soon
    // as it starts.
    for (const char* id : {"a", "b"})
        http->Script(GameStatics::CAROUSEL_ASSETS_URL() + id + ".png", Engine::ScriptedHttpClient::Answer::Ok(MenuTests::CarouselPicture()));
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Connected);
    // Begun only now, so a readiness counted below comes from the pictures fetched again and not
    // from the build.
    EventLog log(dispatcher, {UIEvent::SECTION_READY});
    // Setting the status raises nothing the test relies on; this event is what tells the carousel
    // to fetch again.
    Tavrix::Event connected(NetworkEvent::NETWORK_CONNECTED);
    dispatcher.Dispatch(connected);
    Frames(30);
    EXPECT_EQ(carousel->waitingDownloads(), 0);
    EXPECT_TRUE(CardAt(0)->areAssetsLoaded);
    EXPECT_TRUE(CardAt(1)->areAssetsLoaded);
    EXPECT_GE(log.Count(UIEvent::SECTION_READY), 1u);
}

}  // namespace

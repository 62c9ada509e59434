// The carousel with keys and a gamepad: the focus going up to its shown
// card and back down to the decks, left and right paging it as its arrows
// do (mirrored with them in Arabic), Enter and Space tapping the card, the
// focus ring round it and the carousel's key hints.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/media/image_io.h"
#include "engine/system/input.h"
#include "engine/ui/canvas.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/events/game_events.h"
#include "game/content/remote/game_statics.h"
#include "game/menu/carousel/carousel_template.h"
#include "game/menu/carousel/ui_carousel_manager.h"
#include "tests/game/menu/support/menu_fixture.h"

namespace {

using namespace Charadix;
using Engine::Input;
using Engine::KeyCode;
using MenuTests::EventLog;
using MenuTests::MenuFixture;

float CentreX(const Engine::Transform* t) {
    const auto c = Engine::ComponentCast<Engine::RectTransform>(t)->GetWorldCorners();
    return (c[0].x + c[2].x) / 2;
}

// The carousel's entries heard in its taps, in order.
class TappedEntries {
  public:
    explicit TappedEntries(Tavrix::EventDispatcher& d) : dispatcher_(d) {
        dispatcher_.Register(CarouselEvent::ELEMENT_TAPPED, {this, &TappedEntries::OnEvent}, 1000);
    }
    ~TappedEntries() { dispatcher_.Unregister(CarouselEvent::ELEMENT_TAPPED, {this, &TappedEntries::OnEvent}); }
    TappedEntries(const TappedEntries&) = delete;
    TappedEntries& operator=(const TappedEntries&) = delete;
    std::vector<std::string> names;

  private:
    void OnEvent(Tavrix::Event& e) {
        auto* tap = dynamic_cast<CarouselEvent*>(&e);
        names.push_back(tap && tap->element ? tap->element->name() : "?");
    }
    Tavrix::EventDispatcher& dispatcher_;
};

// The carousel of four link cards at the top, then a row of six decks and
// a row of two.
class CarouselKeys : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        for (int i = 0; i < 6; ++i) AddDeck("A" + std::to_string(i));
        for (int i = 0; i < 2; ++i) AddDeck("B" + std::to_string(i));
    }
    void TearDown() override {
        Input::ResetForTests();
        MenuFixture::TearDown();
    }
    void Build(const std::string& language = "en") {
        Input::ResetForTests();
        ContentItems(R"({"index": {"default": [{"id": "weekly", "type": "static"}, {"id": "my-decks", "type": "static"}]},
            "items": {"weekly": {"content-type": "weekly-specials"}, "my-decks": {"content-type": "my-decks"}}})");
        Categories(R"({"categories": {"MyDecks": {"theme": 0, "decks": {"en": []}},
            "a": {"theme": 0, "decks": {"en": ["net.charadix.Deck.A0", "net.charadix.Deck.A1", "net.charadix.Deck.A2",
                                              "net.charadix.Deck.A3", "net.charadix.Deck.A4", "net.charadix.Deck.A5"]}},
            "b": {"theme": 1, "decks": {"en": ["net.charadix.Deck.B0", "net.charadix.Deck.B1"]}}}})");
        std::string index, items;
        for (const char* id : {"one", "two", "three", "four"}) {
            index += std::string(index.empty() ? "" : ", ") + R"({"id": ")" + id + R"(", "type": "static"})";
            items += std::string(items.empty() ? "" : ", ") + "\"" + id +
                     R"(": {"content-type": "charadix-app-url", "content-id": "charadix://action/open-deck/)" + id +
                     R"(", "background-image": ")" + id + R"(.png"})";
            http->Script(GameStatics::CAROUSEL_ASSETS_URL() + id + ".png",
                         Engine::ScriptedHttpClient::Answer::Ok(MenuTests::CarouselPicture()));
        }
        Carousel(R"({"index": {"carousel": [)" + index + R"(]}, "items": {)" + items + "}}");
        Bundles(R"({"index": {}, "items": {}})");
        BuildMenu(true, language);
        Frames(30);
        carousel = layout->carouselSection.get();
        ASSERT_TRUE(carousel);
        ASSERT_EQ(carousel->cardCount(), 4);
        strip = carousel->carouselScrollRect.get();
        ASSERT_TRUE(strip);
    }
    void Tap(KeyCode key) {
        Input::TapKey(key);
        Frame();
    }
    // Until the strip and the menu rest (a strip past its end springs back).
    void Settle() {
        float last = strip->positionX() + 1;
        for (int i = 0; i < 900; ++i) {
            const bool resting = !strip->isAutoScroll && !menu.scroll->isAutoScroll && strip->positionX() == last;
            if (resting) break;
            last = strip->positionX();
            Frame();
        }
    }
    std::string Focused() const {
        UIDeckIcon* box = menu.navigator->focused();
        return box ? box->deckData()->shortDeckId() : menu.navigator->carouselFocused() ? "carousel" : "";
    }
    // The first key focuses the first row; up from it, the carousel.
    void UpToTheCarousel() {
        Tap(KeyCode::DownArrow);
        Tap(KeyCode::UpArrow);
        ASSERT_TRUE(menu.navigator->carouselFocused());
    }
    CarouselArrow* Arrow(bool right) const {
        Engine::Canvas::ForceUpdateCanvases();
        const float middle = CentreX(carousel->carouselRoot->transform());
        for (CarouselArrow* a : carousel->sceneObject()->GetComponentsInChildren<CarouselArrow>())
            if ((CentreX(a->transform()) > middle) == right) return a;
        return nullptr;
    }

    UICarouselManager* carousel = nullptr;
    UICarouselScrollRect* strip = nullptr;
};

struct Paged {
    int active;
    float target;
    float speed;
    bool moving;
    // Where the strip comes to rest.
    float rest;
    bool operator==(const Paged&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Paged& p) {
    return o << "{active " << p.active << ", target " << p.target << ", speed " << p.speed << ", moving " << p.moving
             << ", rest " << p.rest << "}";
}

// Left and right page the carousel exactly as a click on the arrow on
// that side of the screen does: forward on the right left to right, on the
// left right to left, nothing past either end.
TEST_F(CarouselKeys, LeftAndRightPageAsTheArrowOnThatSide) {
    const struct {
        const char* language;
        int startPage;
        bool right;
        int shown;
    } cases[] = {
        {"en", 0, true, 1},  {"en", 0, false, 0}, {"en", 3, true, 3}, {"en", 3, false, 2},
        {"ar", 0, false, 1}, {"ar", 0, true, 0},  {"ar", 3, false, 3}, {"ar", 3, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " from page " + std::to_string(c.startPage) +
                     (c.right ? ", right" : ", left"));
        Paged byArrow{}, byKey{};
        for (bool keys : {false, true}) {
            NewScene();
            Build(c.language);
            for (int i = 0; i < c.startPage; ++i) {
                strip->MoveRight();
                Settle();
            }
            ASSERT_EQ(strip->activeIcon, c.startPage);
            Settle();
            if (keys) {
                UpToTheCarousel();
                Input::TapKey(c.right ? KeyCode::RightArrow : KeyCode::LeftArrow);
                Frame();
            } else {
                CarouselArrow* arrow = Arrow(c.right);
                ASSERT_TRUE(arrow);
                Engine::PointerEventData e;
                arrow->OnPointerClick(e);
                Frame();
            }
            Paged& paged = keys ? byKey : byArrow;
            paged = {strip->activeIcon, strip->target, strip->startVelocity.x, strip->isAutoScroll, 0};
            Settle();
            paged.rest = strip->positionX();
        }
        EXPECT_EQ(byKey, byArrow);
        if (c.startPage == 0) {
            EXPECT_FLOAT_EQ(byKey.rest, 600.f * float(c.shown));
        }
        EXPECT_EQ(byKey.active, c.shown);
        // The focus stays on the carousel, round the card now shown.
        EXPECT_TRUE(menu.navigator->carouselFocused());
        EXPECT_EQ(menu.navigator->ShownCard(), carousel->carouselIconList[std::size_t(c.shown)].get());
    }
}

TEST_F(CarouselKeys, TheRingGoesRoundTheShownCardInView) {
    Build();
    // From further down the menu, Home glides to the top and focuses the carousel.
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::DownArrow);
    ASSERT_EQ(Focused(), "B0");
    Tap(KeyCode::PageDown);
    Settle();
    Tap(KeyCode::Home);
    EXPECT_EQ(Focused(), "carousel");
    Settle();
    EXPECT_FLOAT_EQ(menu.content->anchoredPosition().y, 0);
    ASSERT_TRUE(menu.navigator->ringShown());
    const auto ring = menu.navigator->focusRing->rectTransform()->GetWorldCorners();
    const auto card = carousel->carouselIconList[0]->carouselContainer->rectTransform->GetWorldCorners();
    EXPECT_NEAR((ring[0].x + ring[2].x) / 2, (card[0].x + card[2].x) / 2, 1);
    EXPECT_NEAR((ring[0].y + ring[2].y) / 2, (card[0].y + card[2].y) / 2, 1);
    EXPECT_GT(std::fabs(ring[2].x - ring[0].x), std::fabs(card[2].x - card[0].x));
    EXPECT_GT(card[0].y, 0.f);
    EXPECT_LT(card[1].y, 720.f);
    // Paged, the ring follows the card coming into the middle.
    Tap(KeyCode::RightArrow);
    Settle();
    const auto next = carousel->carouselIconList[1]->carouselContainer->rectTransform->GetWorldCorners();
    const auto moved = menu.navigator->focusRing->rectTransform()->GetWorldCorners();
    EXPECT_NEAR((moved[0].x + moved[2].x) / 2, (next[0].x + next[2].x) / 2, 1);
    // Up at the top holds.
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "carousel");
    EXPECT_EQ(strip->activeIcon, 1);
}

TEST_F(CarouselKeys, DownGoesBackToTheBoxTheFocusCameFrom) {
    struct Case {
        const char* how;
        std::vector<KeyCode> keys;
        const char* back;
    };
    using K = KeyCode;
    const Case cases[] = {
        {"up from the third box", {K::DownArrow, K::RightArrow, K::RightArrow, K::UpArrow}, "A2"},
        {"up from a box the row moved to show",
         {K::DownArrow, K::RightArrow, K::RightArrow, K::RightArrow, K::RightArrow, K::RightArrow, K::UpArrow},
         "A5"},
        // From the second row: its place in the first.
        {"home from the second row", {K::DownArrow, K::DownArrow, K::RightArrow, K::Home}, "A1"},
        {"page up from the second row", {K::DownArrow, K::DownArrow, K::RightArrow, K::PageUp}, "A1"},
        {"home from the first row", {K::DownArrow, K::RightArrow, K::RightArrow, K::RightArrow, K::Home}, "A3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        NewScene();
        Build();
        for (KeyCode key : c.keys) {
            Tap(key);
            Settle();
        }
        ASSERT_EQ(Focused(), "carousel");
        // Paging the carousel between leaves the way back alone.
        Tap(KeyCode::RightArrow);
        Settle();
        Tap(KeyCode::DownArrow);
        EXPECT_EQ(Focused(), c.back);
        Settle();
        EXPECT_TRUE(menu.navigator->ringShown());
    }
}

TEST_F(CarouselKeys, EnterAndSpaceTapTheShownCard) {
    const struct {
        KeyCode key;
        int page;
    } cases[] = {{KeyCode::Return, 0}, {KeyCode::KeypadEnter, 1}, {KeyCode::Space, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        NewScene();
        Build();
        // What a tap on the card raises...
        TappedEntries tapped(dispatcher);
        EventLog log(dispatcher, {DeepLinkActionEvent::EXECUTE_ACTION, CarouselEvent::ELEMENT_TAPPED,
                                  DeckEvent::DECK_SELECTED});
        Engine::PointerEventData e;
        carousel->carouselIconList[std::size_t(c.page)]->OnPointerClick(e);
        const auto byTap = log.Names();
        const auto tappedEntries = tapped.names;
        ASSERT_FALSE(byTap.empty());
        log.events.clear();
        tapped.names.clear();
        // ...the key raises on the card shown.
        UpToTheCarousel();
        for (int i = 0; i < c.page; ++i) {
            Tap(KeyCode::RightArrow);
            Settle();
        }
        Tap(c.key);
        EXPECT_EQ(log.Names(), byTap);
        EXPECT_EQ(tapped.names, tappedEntries);
    }
}

TEST_F(CarouselKeys, SpaceOnADeckRowOpensNothing) {
    Build();
    EventLog log(dispatcher, {DeckEvent::DECK_SELECTED, CarouselEvent::ELEMENT_TAPPED});
    Tap(KeyCode::DownArrow);
    ASSERT_EQ(Focused(), "A0");
    Tap(KeyCode::Space);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(CarouselKeys, TheCarouselsKeysShowTheFirstTimeItHasTheFocus) {
    Build();
    KeyHints* hints = menu.navigator->hints.get();
    ASSERT_TRUE(hints);
    ASSERT_TRUE(hints->shown());
    EXPECT_EQ(hints->keys[2]->text(), "Enter");
    UpToTheCarousel();
    ASSERT_TRUE(hints->shown());
    EXPECT_EQ(hints->set(), HintSet::Carousel);
    EXPECT_EQ(hints->keys[0]->text(), "\u2190 \u2192");
    EXPECT_EQ(hints->keys[1]->text(), "Enter / Space");
    EXPECT_EQ(hints->keys[2]->text(), "\u2193");
    EXPECT_EQ(hints->actions[0]->text(), "Browse");
    // Three keys: the fourth chip is hidden.
    EXPECT_FALSE(hints->keys[3]->sceneObject()->activeInHierarchy());
    EXPECT_TRUE(hints->keys[2]->sceneObject()->activeInHierarchy());
    // Back on the decks they go, and do not come again for the carousel.
    Tap(KeyCode::DownArrow);
    EXPECT_FALSE(hints->shown());
    Tap(KeyCode::UpArrow);
    EXPECT_FALSE(hints->shown());
    // A gamepad taken up on the carousel shows its own names for its keys.
    Input::SetLastInputDevice(Engine::InputDevice::Gamepad);
    Frame();
    ASSERT_TRUE(hints->shown());
    EXPECT_EQ(hints->keys[0]->text(), "D-pad \u2190\u2192");
    EXPECT_EQ(hints->keys[1]->text(), "A");
    // Once the keys are in use they go after a while.
    Tap(KeyCode::RightArrow);
    Frames(9 * 60);
    EXPECT_FALSE(hints->shown());
}

}  // namespace

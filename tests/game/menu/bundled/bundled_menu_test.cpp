// The menu built from the sample content the game ships, through the
// content road and the embedded server: its sections, their decks and
// themes, and readiness once the pictures came from the server.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/system/input.h"
#include "game/content/events/game_events.h"
#include "game/ui/look/palette.h"
#include "tests/game/menu/support/bundled_menu.h"

namespace {

using namespace Charadix;
using Strings = std::vector<std::string>;

// Counts how often the menu reports itself ready. It registers for its own lifetime, so it must be
// created before the menu is built and go before the dispatcher it refers to.
class ReadyListener {
  public:
    explicit ReadyListener(Tavrix::EventDispatcher& d) : d_(d) {
        d_.Register(UIEvent::MAINMENU_READY, {this, &ReadyListener::On}, 0);
    }
    // Names the same object and method as the registration. Left registered, the dispatcher would
    // go on calling a listener that is gone.
    ~ReadyListener() { d_.Unregister(UIEvent::MAINMENU_READY, {this, &ReadyListener::On}); }
    int heard = 0;

  private:
    void On(Tavrix::Event&) { ++heard; }
    Tavrix::EventDispatcher& d_;
};

// Gives each section one readable name, trying the most telling source first. The order matters:
// the category key comes before the name of a row's config item, and the object's own name is the
// last resort.
std::string Label(const UISection* section) {
    if (dynamic_cast<const UICarouselManager*>(section)) return "carousel";
    if (dynamic_cast<const FooterSection*>(section)) return "footer";
    if (!section->categoryKey().empty()) return section->categoryKey();
    // A row without a config item falls through to its object's name.
    if (auto* row = dynamic_cast<const DeckRowSection*>(section); row && row->configItem)
        return row->configItem->name();
    return section->name();
}

Strings Boxes(const std::vector<Engine::Ref<UIDeckIcon>>& boxes) {
    Strings ids;
    // Empty references are skipped, so the list holds only the boxes present, in their order on
    // the menu.
    for (const auto& ref : boxes)
        if (ref) ids.push_back(ref->deckData()->shortDeckId());
    return ids;
}

class Bundled : public MenuTests::BundledMenu {};

TEST_F(Bundled, TheSampleContentMakesTheMenuItDescribes) {
    // Created before Build(), so that an early report would be counted as well.
    ReadyListener ready(content->dispatcher);
    Build(1280, 720);
    Strings shown, all;
    // The children's order is the menu's order from top to bottom. Each section goes into `all`,
    // but only active ones into `shown`, so the two lists differ by the four hidden sections:
    // twelve built, eight on screen.
    for (Engine::Transform* child : menu.content->children()) {
        const auto* section = child->sceneObject()->GetComponent<UISection>();
        ASSERT_TRUE(section);
        all.push_back(Label(section));
        if (child->sceneObject()->activeSelf()) shown.push_back(Label(section));
    }
    EXPECT_EQ(all, (Strings{"carousel", "Featured", "RecentlyPlayed", "animals-and-nature", "everyday",
                            "screen-and-stage", "games-and-sports", "MyDecks", "free-decks-section",
                            "categories-section", "footer", "hidden-section"}));
    // Nothing played yet, deck sections handed no deck.
    EXPECT_EQ(shown, (Strings{"carousel", "Featured", "animals-and-nature", "everyday", "screen-and-stage",
                              "games-and-sports", "MyDecks", "footer"}));
    EXPECT_EQ(Boxes(menu.layout->myDecksSection->deckIcons),
              (Strings{"Animals", "Food", "Music", "Sports", "Travel", "Movies", "Household",
                       "BuildYourOwn01"}));
    // Asserted first because the list is dereferenced below.
    ASSERT_TRUE(menu.layout->decksSectionFeatured->deckIcons);
    EXPECT_EQ(Boxes(*menu.layout->decksSectionFeatured->deckIcons), (Strings{"Music", "Nature", "Space"}));
    const struct {
        const char* key;
        Strings decks;
        Engine::Color theme;
        float mirror;
    } categories[] = {
        {"animals-and-nature", {"Animals", "Nature", "Space"}, Look::SectionThemes()[0].background, 1},
        {"everyday", {"Food", "Household", "Jobs", "Travel"}, Look::SectionThemes()[1].background, -1},
        {"screen-and-stage", {"Movies", "Music", "Legends"}, Look::SectionThemes()[2].background, 1},
        {"games-and-sports", {"Sports", "Actions"}, Look::AllDecksTheme().background, -1},
    };
    for (const auto& c : categories) {
        SCOPED_TRACE(c.key);
        MyDecksSection* section = nullptr;
        // The sections are looked up by key and not by position, so their order is checked only
        // once, in the list above.
        for (const auto& ref : menu.layout->categorySections)
            if (ref->categoryKey() == c.key) section = ref.get();
        ASSERT_TRUE(section);
        EXPECT_EQ(Boxes(section->deckIcons), c.decks);
        EXPECT_EQ(section->background->color(), c.theme);
        EXPECT_FLOAT_EQ(section->background->transform()->localScale().x, c.mirror);
    }
    EXPECT_EQ(menu.layout->decksSectionFeatured->background->color(), Look::FeaturedTheme().background);
    // The carousel shows the sample's link cards; its deck and bundle
    // entries are offered by the sections instead.
    Strings cards;
    for (const auto& card : menu.layout->carouselSection->carouselIconList)
        cards.push_back(card->carouselDetails->name());
    EXPECT_NE(std::find(cards.begin(), cards.end(), "feature-store"), cards.end());
    EXPECT_NE(std::find(cards.begin(), cards.end(), "feature-space-link"), cards.end());
    for (const char* offeredElsewhere : {"feature-animals", "feature-starter", "feature-space"})
        EXPECT_EQ(std::find(cards.begin(), cards.end(), offeredElsewhere), cards.end());
    // The pictures come from the server; then the menu is ready, once.
    content->FramesUntil([&] { return ready.heard != 0; });
    EXPECT_EQ(ready.heard, 1);
    // Ten more frames give a second report the time to arrive, if one were sent.
    content->Frames(10);
    EXPECT_EQ(ready.heard, 1);
}

// The carousel tops the shipped menu: up from the first row of decks the
// keys reach its card, page it and come back down to the box they left.
TEST_F(Bundled, TheKeysReachTheCarouselAboveTheFirstRow) {
    using Engine::Input;
    using Engine::KeyCode;
    ReadyListener ready(content->dispatcher);
    Build(1280, 720);
    content->FramesUntil([&] { return ready.heard != 0; });
    // Key state is held statically, so it is reset at both ends to keep one test's taps out of
    // another.
    Input::ResetForTests();
    // Each tap gets a frame of its own, so the menu handles one key before the next is pressed.
    const auto tap = [&](KeyCode key) {
        Input::TapKey(key);
        content->Frames(1);
    };
    tap(KeyCode::DownArrow);
    // One step sideways, so that the way back is checked on a box reached by a move and not on the
    // one the row was entered at.
    tap(KeyCode::RightArrow);
    UIDeckIcon* left = menu.navigator->focused();
    ASSERT_TRUE(left);
    EXPECT_EQ(menu.navigator->focusedRow(), 0);
    tap(KeyCode::UpArrow);
    ASSERT_TRUE(menu.navigator->carouselFocused());
    UICarouselScrollRect* strip = menu.layout->carouselSection->carouselScrollRect.get();
    // A strip with a single card has nowhere to page to, and the next key would prove nothing.
    ASSERT_GE(menu.layout->carouselSection->cardCount(), 2);
    tap(KeyCode::RightArrow);
    // The active card changes as the move begins, while the strip is still on its way.
    EXPECT_EQ(strip->activeIcon, 1);
    // Lets the paging finish before the keys leave the carousel.
    content->Frames(120);
    tap(KeyCode::DownArrow);
    // The very same box and not merely the same row: the focus left behind is remembered while the
    // carousel holds it.
    EXPECT_EQ(menu.navigator->focused(), left);
    Input::ResetForTests();
}

}  // namespace

/*
 * Checks how a comma-separated text becomes the list of initial deck ids, first with literal texts
 * through Populate, then through Init, which takes the text from the current ContentSettings.
 */
#include "game/content/config/initial_decks_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/settings/content_settings.h"

namespace Charadix {
namespace {

TEST(InitialDecksConfigTest, PopulateSplitsAtEveryCommaAndTrims) {
    struct Case {
        const char* text;
        // Nothing is dropped: "a,,b," has three commas and gives four ids, two of them empty.
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"a.Deck.A, a.Deck.B,\ta.Deck.C ", {"a.Deck.A", "a.Deck.B", "a.Deck.C"}},
        {"a,,b,", {"a", "", "b", ""}},
        {"", {""}},
        {"\xC2\xA0x\xE3\x80\x80", {"x"}},  // no-break and ideographic spaces
    };
    for (const Case& c : cases) {
        InitialDecksConfig config;
        config.Populate(c.text);
        ASSERT_TRUE(config.initialDecks);
        EXPECT_EQ(*config.initialDecks, c.ids) << c.text;
    }
}

TEST(InitialDecksConfigTest, InitReadsTheSettingsAndMatchesExactly) {
    InitialDecksConfig config;
    EXPECT_FALSE(config.initialDecks);
    EXPECT_FALSE(config.IsMatch("x"));

    ContentSettings settings;
    settings.initialDeckIds = "net.charadix.Deck.One, net.charadix.Deck.Two";
    ContentSettings::SetCurrent(settings);
    EXPECT_EQ(&config.Init(), &config);
    // Resetting here puts the defaults back before the matches, which must still find the ids Init
    // read earlier. The last check needs those defaults too.
    ContentSettings::Reset();
    EXPECT_TRUE(config.IsMatch("net.charadix.Deck.Two"));
    EXPECT_FALSE(config.IsMatch("net.charadix.Deck.two"));
    EXPECT_FALSE(config.IsMatch("Two"));

    // The defaults are three full ids.
    EXPECT_EQ(InitialDecksConfig().Init().initialDecks->size(), 3u);
}

}  // namespace
}  // namespace Charadix

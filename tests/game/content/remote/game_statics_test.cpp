/*
 * Checks that the addresses handed out by GameStatics are built from whichever ContentSettings are
 * current at the time of the call, and that the two start-up flags begin as false.
 */
#include "game/content/remote/game_statics.h"

#include <gtest/gtest.h>

#include <string>

#include "game/content/settings/content_settings.h"

namespace Charadix {
namespace {

TEST(GameStaticsTest, StartUpFlagsStartOff) {
    EXPECT_FALSE(GameStatics::lowMemoryMode);
    EXPECT_FALSE(GameStatics::clearMemoryOnGameplay);
}

// Every address follows the content settings of the moment: a second
// install pointed at another server asks that server for everything.
TEST(GameStaticsTest, AddressesFollowTheCurrentContentSettings) {
    ContentSettings settings;
    settings.baseUrl = "https://content.example.org/base/";
    settings.deckDomain = "decks.plist";
    settings.timeServer = "https://time.example.org/";
    ContentSettings::SetCurrent(settings);
    const std::string base = settings.baseUrl;
    // The getters run while this table is built, so each address reflects the settings installed
    // just above; the loop only compares stored strings.
    const struct {
        std::string address;
        std::string expected;
    } cases[] = {
        {GameStatics::BASE_URL(), base},
        {GameStatics::DECK_DOMAIN(), "decks.plist"},
        {GameStatics::TIME_SERVER(), "https://time.example.org/"},
        {GameStatics::DECK_LIST_URL(), base + "charadix/decks.plist"},
        {GameStatics::MIN_VERSION_URL(), base + "charadix-version/version.txt"},
        {GameStatics::BUNDLE_ASSETS_URL(), base + "charadix-bundles/"},
        {GameStatics::PROMO_POPUP_ASSETS_URL(), base + "charadix-beckon-assets/"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.address, c.expected);

    // The edited settings have to be installed again to become current. With timeServer empty,
    // TIME_SERVER() falls back to baseUrl unchanged.
    settings.timeServer.clear();
    ContentSettings::SetCurrent(settings);
    EXPECT_EQ(GameStatics::TIME_SERVER(), base) << "without its own, the time comes from the base";
    // The current settings are static state, so the override ends here instead of reaching later
    // tests in the same process.
    ContentSettings::Reset();
}

}  // namespace
}  // namespace Charadix

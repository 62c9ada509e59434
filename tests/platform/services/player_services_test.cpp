/*
 * Checks what the player services answer on the offline platform and how status codes become text.
 * Cloud-save and identity requests return a future whose result carries a status, so their
 * failures are read from get(). The leaderboard calls throw at the call itself, before there is a
 * future to wait for.
 */
#include "platform/services/player_services.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "platform/services/status_names.h"
#include "tests/platform/platform_fixture.h"

namespace PlatformTests {
namespace {

using PlayerServicesTest = PlatformFixture;

TEST_F(PlayerServicesTest, OfflineCloudSaveSucceedsEmptyIdentitiesFailAndLeaderboardsRefuse) {
    EXPECT_EQ(VantorCloudSave::SaveSlot("s", VantorCloudSave::SlotInfo()).get().status,
              Vantor::CloudSaveStatus::Ok);
    // The save to "s" just above reported Ok, yet reading the slot finds nothing: offline, success
    // does not mean that the data was kept.
    EXPECT_FALSE(VantorCloudSave::ReadSlot("s").get().slotInfo);
    EXPECT_FALSE(Vantor::VantorPlayerIdentity::GetCurrentPlayer());
    EXPECT_EQ(Vantor::VantorPlayerIdentity::GetPlayerIdentities({"p"}).get().status,
              Vantor::RequestStatus::ErrorUnknown);
    EXPECT_THROW(Vantor::Leaderboards::GetTopEntries("weekly", 5), Engine::NotImplementedException);
    EXPECT_THROW(Vantor::Leaderboards::GetLeaderboardInfo("weekly"),
                 Engine::NotImplementedException);
}

TEST(StatusNamesTest, AMemberPrintsItsNameAndAnyOtherCodeItsNumber) {
    using namespace Vantor;
    struct Case {
        std::string name;
        const char* expected;
    };
    // A code outside the enum can be held after a cast. It prints as its decimal number with its
    // sign, so 1011 gives "1011" and -3 gives "-3", and no value is left without a text.
    for (const Case& c : std::vector<Case>{
             {StatusName(CloudSaveStatus::SlotConflict), "SlotConflict"},
             {StatusName(static_cast<CloudSaveStatus>(1011)), "1011"},
             {StatusName(LeaderboardStatus::ErrorEntryNotFound), "ErrorEntryNotFound"},
             {StatusName(Stats::StatsStatus::ErrorArchivedStat), "ErrorArchivedStat"},
             {StatusName(RequestStatus::ErrorLimitExceeded), "ErrorLimitExceeded"},
             {StatusName(static_cast<PlayerIdentityStatus>(-3)), "-3"},
             {ResolutionName(CloudSaveResolution::KeepRemote), "KeepRemote"},
             {DirectionName(FetchDirection::Before), "Before"},
         })
        EXPECT_EQ(c.name, c.expected);
}

}  // namespace
}  // namespace PlatformTests

// The player services on Android end to end: a request through its facade,
// the fake SDK's answer on a thread of its own, the proxy completing the
// pending result the caller waits on.

#include <gtest/gtest.h>

#include <thread>

#include "platform/android/vantor_android_cloud_save.h"
#include "platform/android/vantor_android_scores.h"
#include "platform/sdk/vantor_sdk.h"
#include "platform/services/player_services.h"
#include "tests/platform/android/android_fixture.h"
#include "tests/platform/android/java_results.h"
#include "tests/support/log_capture.h"

namespace PlatformTests {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Vantor::CloudSaveStatus;
using SlotInfo = VantorCloudSave::SlotInfo;

class PlayerServiceProxiesTest : public AndroidFixture {
  protected:
    void SetUp() override {
        AndroidFixture::SetUp();
        Bridge();
    }
    // Sets the one answer that save, read, delete and resolve calls share. The fake reads it when
    // a call is made, so it must be set before the request and then serves each later one until it
    // is replaced.
    void Answer(std::int32_t status, Java::JavaStringOrObject data,
                Java::JavaStringOrObject remote) {
        sdk().cloudSaveAnswer = {status, std::move(data), std::move(remote)};
    }
};

TEST_F(PlayerServiceProxiesTest, SlotAnswersMakeEachRequestsResult) {
    // Status 1 is a conflict. The Base64 text AQID holds the bytes 1, 2, 3 and BAUG holds 4, 5, 6,
    // so the two copies can't be mistaken for each other.
    Answer(1, "AQID", "BAUG");
    // The uploaded byte 9 shows up in neither copy below: both sides of the conflict come from the
    // SDK's answer, not from the request.
    const auto saved = VantorCloudSave::SaveSlot("s", SlotInfo(Bytes{9})).get();
    EXPECT_EQ(saved.status, CloudSaveStatus::SlotConflict);
    ASSERT_TRUE(saved.conflictResolution) << "both copies of a conflict";
    EXPECT_EQ(saved.conflictResolution->local.GetDataBytes(), Bytes({1, 2, 3}));
    EXPECT_EQ(saved.conflictResolution->remote.GetDataBytes(), Bytes({4, 5, 6}));

    const auto deleted = VantorCloudSave::DeleteSlot("s").get();
    ASSERT_TRUE(deleted.conflictResolution);
    EXPECT_EQ(deleted.conflictResolution->remote.GetDataBytes(), Bytes({4, 5, 6}));

    // A read in conflict fills both parts: the slot info holds the local copy, and the conflict
    // resolution is there as well.
    const auto conflictRead = VantorCloudSave::ReadSlot("s").get();
    ASSERT_TRUE(conflictRead.slotInfo);
    EXPECT_EQ(conflictRead.slotInfo->GetDataBytes(), Bytes({1, 2, 3}));
    EXPECT_TRUE(conflictRead.conflictResolution);

    // Resolving can itself end in a conflict, since the scripted status 1 still stands and is
    // passed on.
    EXPECT_EQ(
        VantorCloudSave::ResolveConflict("s", Vantor::CloudSaveResolution::KeepLocal).get().status,
        CloudSaveStatus::SlotConflict);

    // Replaces the conflict before the next call; an absent payload must not turn into empty
    // bytes.
    Answer(0, {}, {});
    const auto read = VantorCloudSave::ReadSlot("s").get();
    EXPECT_EQ(read.status, CloudSaveStatus::Ok);
    ASSERT_TRUE(read.slotInfo) << "a read always carries a slot info";
    EXPECT_FALSE(read.slotInfo->GetDataBytes()) << "without data";
    EXPECT_FALSE(read.conflictResolution);
    EXPECT_FALSE(VantorCloudSave::SaveSlot("s", SlotInfo()).get().conflictResolution);
}

TEST_F(PlayerServiceProxiesTest, APayloadThatIsNotBase64IsAValidationErrorForEveryRequest) {
    // Only the remote text is bad. The good local copy AQID is dropped with it, so a caller never
    // gets half a conflict.
    Answer(1, "AQID", "%%not base64%%");
    EXPECT_EQ(VantorCloudSave::SaveSlot("s", SlotInfo()).get().status,
              CloudSaveStatus::ErrorValidation);
    EXPECT_EQ(VantorCloudSave::DeleteSlot("s").get().status, CloudSaveStatus::ErrorValidation);
    const auto read = VantorCloudSave::ReadSlot("s").get();
    EXPECT_EQ(read.status, CloudSaveStatus::ErrorValidation);
    EXPECT_FALSE(read.conflictResolution);
    ASSERT_TRUE(read.slotInfo);
    EXPECT_FALSE(read.slotInfo->GetDataBytes());
    // A pending result can be ready before the callback has returned on its thread, so wait for
    // the threads to end before looking for errors.
    sdk().Join();
    EXPECT_TRUE(sdk().EventErrors().empty()) << "nothing was thrown into the platform's thread";
}

TEST_F(PlayerServiceProxiesTest, EveryKindOfRequestIsCompletedOnTheSdksThread) {
    sdk().slotIds = std::make_shared<Java::JavaStringList>(std::vector<Java::JavaString>{"a", "b"});
    // Status 1 is NotFound: p9 still gets its entry in the map, but the entry holds no identity.
    sdk().identitiesAnswer =
        Result({{"status", 0},
                {"playerIdentities",
                 Java::JavaResultObject::List{Result({{"status", 1}, {"playerId", Text("p9")}})}}});
    // Both cursors without an entries field make a page with an empty list. This answer serves the
    // top, more and around requests alike.
    sdk().entriesAnswer =
        Result({{"status", 0}, {"startCursor", Text("s")}, {"endCursor", Text("e")}});
    sdk().entryAnswer = Result({{"status", 2000}});
    sdk().infoAnswer = Result({{"status", 0}, {"count", 3}, {"name", Text("weekly")}});
    // Serves both stat requests below. Submitting 1 still gives 8, because the aggregate is the
    // SDK's number and not a sum made on this side.
    sdk().statsAnswer =
        Result({{"status", 0}, {"statName", Text("wins")}, {"aggregatedStatValue", Long(8)}});

    EXPECT_EQ(VantorCloudSave::GetSlotIds().get().slotIds, (std::vector<std::string>{"a", "b"}));
    const auto identities = Vantor::VantorPlayerIdentity::GetPlayerIdentities({"p9"}).get();
    EXPECT_FALSE(identities.identities->at("p9").playerIdentity) << "NotFound has no identity";
    const auto top = Vantor::Leaderboards::GetTopEntries("weekly", 5).get();
    ASSERT_TRUE(top.page);
    EXPECT_TRUE(top.page->leaderboardEntries.empty());
    EXPECT_TRUE(
        Vantor::Leaderboards::GetMoreEntries("weekly", 5, "e", Vantor::FetchDirection::After)
            .get()
            .page);
    EXPECT_TRUE(Vantor::Leaderboards::GetEntriesAroundCurrentPlayer("weekly", 5).get().page);
    EXPECT_FALSE(Vantor::Leaderboards::GetCurrentPlayerEntry("weekly").get().entry);
    EXPECT_EQ(Vantor::Leaderboards::GetLeaderboardInfo("weekly").get().leaderboardInfo->count, 3);
    EXPECT_EQ(VantorSdk::GetVantorStats().GetAggregatedStat("wins").get().aggregatedStat->value, 8);
    EXPECT_EQ(VantorSdk::GetVantorStats().SubmitStatNow({"wins", 1}).get().aggregatedStat->value,
              8);

    // Nine requests were made above, one for each kind, so nine answer threads are expected once
    // all of them have finished.
    sdk().Join();
    const auto threads = sdk().AnswerThreads();
    ASSERT_EQ(threads.size(), 9u);
    for (const auto& thread : threads) EXPECT_NE(thread, std::this_thread::get_id());
}

// Drives the proxies by hand on the test's own thread, without the fake SDK, which answers a call
// only once.
TEST_F(PlayerServiceProxiesTest, ASecondAnswerToOneProxyIsDroppedAndTheFirstStands) {
    auto proxy = std::make_shared<Vantor::VantorAndroidReadSlotCallback>();
    // The result is read twice below, which a plain std::future would not allow.
    const auto pending = proxy->Pending();
    // The capture has to exist before the second answer, or the message would be missed.
    TestSupport::LogCapture log;
    proxy->onResult(0, std::string("AQID"), {});
    proxy->onResult(1008, {}, {});
    EXPECT_EQ(pending.get().status, CloudSaveStatus::Ok);
    EXPECT_EQ(pending.get().slotInfo->GetDataBytes(), Bytes({1, 2, 3}));
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Log,
                     "VantorAndroidReadSlotCallback answered twice; the second answer is dropped"));

    // A null result object counts as the first answer: it settles the request as ErrorUnknown, and
    // the later status 0 can't turn it into a success.
    auto stats = std::make_shared<Vantor::VantorAndroidSubmitStatCallback>();
    stats->onResult(nullptr);
    stats->onResult(Result({{"status", 0}}));
    // The pending result is asked for only after both answers, so the proxy has to keep an answer
    // that came before anyone waited.
    EXPECT_EQ(stats->Pending().get().status, Vantor::Stats::StatsStatus::ErrorUnknown);
}

TEST(CloudSaveCallbackTest, Base64DecodeGivesThePayloadsTextOrNone) {
    using Vantor::VantorAndroidCloudSaveCallback;
    EXPECT_EQ(VantorAndroidCloudSaveCallback::Base64Decode(std::string("aGk=")), "hi");
    EXPECT_EQ(VantorAndroidCloudSaveCallback::Base64Decode(std::string("")), "");
    EXPECT_FALSE(VantorAndroidCloudSaveCallback::Base64Decode(std::nullopt));
    // Without its padding the text has three characters, not a multiple of four, and is refused
    // rather than decoded leniently to "hi".
    EXPECT_FALSE(VantorAndroidCloudSaveCallback::Base64Decode(std::string("aGk")));
}

}  // namespace
}  // namespace PlatformTests

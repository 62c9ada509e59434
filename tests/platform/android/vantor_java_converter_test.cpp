/*
 * Checks how the answers of the Java SDK become the game's own result types, by calling the static
 * converter functions directly with no proxy, thread or SDK in between. Answers are built by hand
 * with Result, or passed as null where the platform gave none. The tests share no state and mostly
 * walk tables whose first column names the row in a failure message. The rule behind many of them
 * is that the status is reported on its own, while a payload appears only when the fields it needs
 * are there, so a caller has to check for the payload even after Ok.
 */
#include "platform/android/vantor_java_converter.h"

#include <gtest/gtest.h>

#include "tests/platform/android/fake_vx_game_sdk.h"
#include "tests/platform/android/java_results.h"
#include "tests/support/log_capture.h"

namespace PlatformTests {
namespace {

using Vantor::CloudSaveStatus;
using Vantor::LeaderboardStatus;
using Vantor::PlayerIdentityStatus;
using Vantor::RequestStatus;
using Vantor::VantorJavaConverter;
using Bytes = std::vector<std::uint8_t>;
using StatsStatus = Vantor::Stats::StatsStatus;

// Wraps the text in a Java object, so the payload takes the object form instead of the string form
// and its Base64 can only be reached through toString.
Java::JavaStringOrObject Object(const char* text) {
    return Java::JavaRef(std::make_shared<FakeJavaObject>(text));
}

TEST(JavaConverterTest, CloudSavePayloadsAreDecodedInEachFormAndBadBase64IsAValidationError) {
    const std::optional<Bytes> none;
    struct Case {
        const char* what;
        std::int32_t status;
        Java::JavaStringOrObject data;
        Java::JavaStringOrObject remote;
        CloudSaveStatus expected;
        std::optional<Bytes> local;
        std::optional<Bytes> remoteBytes;
    };
    // The first four rows give the same bytes through each mix of string and object. In the bad
    // rows AQI* has a character outside the Base64 alphabet and BAU is one character short of a
    // group of four. One bad side turns the status into ErrorValidation and clears both sides,
    // even when the other would decode.
    const std::vector<Case> cases = {
        {"a conflict with two texts", 1, "AQID", "BAUG", CloudSaveStatus::SlotConflict,
         Bytes{1, 2, 3}, Bytes{4, 5, 6}},
        {"an object and a text", 1, Object("AQID"), "BAUG", CloudSaveStatus::SlotConflict,
         Bytes{1, 2, 3}, Bytes{4, 5, 6}},
        {"a text and an object", 1, "AQID", Object("BAUG"), CloudSaveStatus::SlotConflict,
         Bytes{1, 2, 3}, Bytes{4, 5, 6}},
        {"two objects", 1, Object("AQID"), Object("BAUG"), CloudSaveStatus::SlotConflict,
         Bytes{1, 2, 3}, Bytes{4, 5, 6}},
        {"no payload", 0, {}, {}, CloudSaveStatus::Ok, none, none},
        {"a null object", 0, Java::JavaRef(), {}, CloudSaveStatus::Ok, none, none},
        {"an empty payload", 0, "", {}, CloudSaveStatus::Ok, Bytes{}, none},
        {"an error status keeps its number", 1008, {}, {}, CloudSaveStatus::ErrorIO, none, none},
        {"a local payload that is not Base64", 1, "AQI*", "BAUG", CloudSaveStatus::ErrorValidation,
         none, none},
        {"a remote payload cut short", 1, "AQID", "BAU", CloudSaveStatus::ErrorValidation, none,
         none},
        {"an object whose text is not Base64",
         0,
         Object("{not base64}"),
         {},
         CloudSaveStatus::ErrorValidation,
         none,
         none},
    };
    for (const Case& c : cases) {
        VantorJavaConverter::CloudSaveAnswer answer;
        // The answer is declared outside the macro because a variable declared inside it would not
        // outlive the statement. Bad input has to come back as a status, since an exception would
        // end this row.
        ASSERT_NO_THROW(answer = VantorJavaConverter::ToCloudSaveAnswer(c.status, c.data, c.remote))
            << c.what;
        EXPECT_EQ(answer.status, c.expected) << c.what;
        // Comparing optionals keeps no payload and an empty payload apart: an absent value is not
        // equal to an empty byte list.
        EXPECT_EQ(answer.local, c.local) << c.what;
        EXPECT_EQ(answer.remote, c.remoteBytes) << c.what;
    }
}

TEST(JavaConverterTest, TheSlotListCopiesItsIdsInOrderAndAnAbsentListIsEmpty) {
    // A null list keeps the error status and still gives a list, so callers can loop over the ids
    // without checking for it first.
    const auto absent = VantorJavaConverter::ToGetSlotIdsResult(1003, nullptr);
    EXPECT_EQ(absent.status, CloudSaveStatus::ErrorNetwork);
    ASSERT_TRUE(absent.slotIds);
    EXPECT_TRUE(absent.slotIds->empty());

    TestSupport::LogCapture log;
    // The null item sits in the middle and the ids are out of alphabetical order, so neither
    // stopping at the null nor sorting would pass.
    const Java::JavaStringList list({"b", std::nullopt, "a"});
    const auto listed = VantorJavaConverter::ToGetSlotIdsResult(0, &list);
    EXPECT_EQ(listed.slotIds, (std::vector<std::string>{"b", "a"})) << "a null item is no id";
    // The text is matched exactly, with its run of spaces and the separator after the last id; the
    // null item leaves no trace in it.
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "onResult status : 0         slotIds: b, a, "));
}

TEST(JavaConverterTest, IdentitiesAreKeyedByPlayerIdWithAnIdentityOnlyWhenFound) {
    // Six items leave three keys. The null item and the one without an id are skipped, and the
    // second p1 is dropped although its status differs from the first.
    const auto answer = Result({
        {"status", 0},
        {"description", Text("done")},
        {"playerIdentities",
         Java::JavaResultObject::List{
             Result({{"status", 0}, {"playerId", Text("p1")}, {"handle", Text("Ana")}}),
             Result({{"status", 1}, {"playerId", Text("p2")}}),
             nullptr,
             Result({{"status", 2}, {"playerId", Text("p3")}, {"handle", Text("Bo")}}),
             Result({{"status", 0}, {"handle", Text("no id")}}),
             Result({{"status", 1}, {"playerId", Text("p1")}}),
         }},
    });
    const auto result = VantorJavaConverter::ToGetPlayerIdentitiesResult(answer.get());
    EXPECT_EQ(result.status, RequestStatus::Ok);
    EXPECT_EQ(result.description, "done");
    ASSERT_TRUE(result.identities);
    const auto& identities = *result.identities;
    ASSERT_EQ(identities.size(), 3u) << "null items and items without an id are skipped";

    struct Expected {
        // The handle does two jobs: it is the expected text, and its absence means that no
        // identity is expected. That is why p3 expects none although its answer carries the handle
        // Bo; its status is Unavailable.
        const char* id;
        PlayerIdentityStatus status;
        std::optional<std::string> handle;  // none: no identity
    };
    for (const Expected& e :
         std::vector<Expected>{{"p1", PlayerIdentityStatus::Ok, "Ana"},
                               {"p2", PlayerIdentityStatus::NotFound, std::nullopt},
                               {"p3", PlayerIdentityStatus::Unavailable, std::nullopt}}) {
        const auto& entry = identities.at(e.id);
        EXPECT_EQ(entry.status, e.status) << e.id << ": a repeated id keeps its first answer";
        // Stops the test on a mismatch, so the identity is never read below when it is absent.
        ASSERT_EQ(entry.playerIdentity.has_value(), e.handle.has_value()) << e.id;
        if (e.handle) {
            EXPECT_EQ(entry.playerIdentity->playerId, e.id);
            EXPECT_EQ(entry.playerIdentity->handle, e.handle);
        }
    }
}

// Unlike the slot list, a missing identity list stays absent and does not become an empty one,
// while the status and description are still carried over.
TEST(JavaConverterTest, IdentityAnswersWithoutAResultOrAListStayAnswers) {
    const auto none = VantorJavaConverter::ToGetPlayerIdentitiesResult(nullptr);
    EXPECT_EQ(none.status, RequestStatus::ErrorUnknown);
    EXPECT_FALSE(none.identities);

    const auto noList = Result({{"status", 1003}, {"description", Text("offline")}});
    const auto failed = VantorJavaConverter::ToGetPlayerIdentitiesResult(noList.get());
    EXPECT_EQ(failed.status, RequestStatus::ErrorNetwork);
    EXPECT_EQ(failed.description, "offline");
    EXPECT_FALSE(failed.identities) << "absent when the list was absent";

    // The status here is a text where a number belongs. Reading it as 0 would report Ok, so it has
    // to end as ErrorUnknown.
    const auto noStatus = Result({{"status", Text("Ok")}});
    EXPECT_EQ(VantorJavaConverter::ToGetPlayerIdentitiesResult(noStatus.get()).status,
              RequestStatus::ErrorUnknown)
        << "a status that cannot be read is no success";
}

TEST(JavaConverterTest, APageIsMadeOnlyFromAnOkAnswerWithBothCursors) {
    // Positions count from 0 and ranks from 1. The score is beyond 32 bits: rank 1 gives
    // 9000000000 - 1 = 8999999999, which a narrowing conversion would change.
    const auto entry = [](int rank, const char* id, const char* handle) {
        return Result({{"position", rank - 1},
                       {"rank", rank},
                       {"score", Long(9000000000 - rank)},
                       {"playerId", Text(id)},
                       {"handle", Text(handle)}});
    };
    struct Case {
        const char* what;
        Java::JavaResultObject::Ref answer;
        LeaderboardStatus status;
        bool page;
        std::size_t entries;
    };
    // A page takes status 0 and both cursors. The error row has both cursors and gets no page, and
    // each row lacking one cursor stays Ok without a page. Entries are optional, and a null item
    // among them is not counted, so three items give two entries.
    const std::vector<Case> cases = {
        {"no result object", nullptr, LeaderboardStatus::ErrorUnknown, false, 0},
        {"an error with page fields",
         Result({{"status", 1003}, {"startCursor", Text("s")}, {"endCursor", Text("e")}}),
         LeaderboardStatus::ErrorNetwork, false, 0},
        {"Ok without entries",
         Result({{"status", 0}, {"startCursor", Text("s")}, {"endCursor", Text("e")}}),
         LeaderboardStatus::Ok, true, 0},
        {"Ok without an end cursor", Result({{"status", 0}, {"startCursor", Text("s")}}),
         LeaderboardStatus::Ok, false, 0},
        {"Ok without a start cursor", Result({{"status", 0}, {"endCursor", Text("e")}}),
         LeaderboardStatus::Ok, false, 0},
        {"Ok with entries and a null item",
         Result({{"status", 0},
                 {"startCursor", Text("s-1")},
                 {"endCursor", Text("e-3")},
                 {"hasMoreAfterEnd", true},
                 {"entries", Java::JavaResultObject::List{entry(1, "p1", "Ana"), nullptr,
                                                          entry(3, "p3", "")}}}),
         LeaderboardStatus::Ok, true, 2},
    };
    for (const Case& c : cases) {
        const auto result = VantorJavaConverter::ToLeaderboardEntriesResult(c.answer.get());
        EXPECT_EQ(result.status, c.status) << c.what;
        // Has to stop the test on a mismatch, because the page is read right after it.
        ASSERT_EQ(result.page.has_value(), c.page) << c.what;
        if (c.page) {
            EXPECT_EQ(result.page->leaderboardEntries.size(), c.entries) << c.what;
        }
    }

    // Takes the last row of the table, so the row with entries must stay last. The page is copied
    // out because the result holding it is a temporary.
    const auto page =
        *VantorJavaConverter::ToLeaderboardEntriesResult(cases.back().answer.get()).page;
    EXPECT_EQ(page.startCursor, "s-1");
    EXPECT_EQ(page.endCursor, "e-3");
    EXPECT_TRUE(page.hasMoreAfterEnd);
    // The answer never set this field; a missing flag reads as false.
    EXPECT_FALSE(page.hasMoreBeforeStart);
    EXPECT_EQ(page.leaderboardEntries[0].rank, 1);
    EXPECT_EQ(page.leaderboardEntries[0].score, 8999999999);
    EXPECT_EQ(page.leaderboardEntries[0].playerIdentity->handle, "Ana");
    // The second entry is the one of rank 3, so its position is 3 - 1 = 2: skipping the null item
    // closes the gap in the list but does not renumber the entries.
    EXPECT_EQ(page.leaderboardEntries[1].position, 2);
    ASSERT_TRUE(page.leaderboardEntries[1].playerIdentity);
    EXPECT_EQ(page.leaderboardEntries[1].playerIdentity->playerId, "p3");
    EXPECT_FALSE(page.leaderboardEntries[1].playerIdentity->handle) << "an empty handle is none";
}

TEST(JavaConverterTest, TheCurrentPlayersEntryIsCarriedOnlyWhenFound) {
    // The answer object lives only until the end of this statement. The result is read afterwards,
    // so it may not point into the answer.
    const auto found =
        VantorJavaConverter::ToLeaderboardEntryResult(Result({{"status", 0},
                                                              {"rank", 4},
                                                              {"position", 3},
                                                              {"score", Long(12)},
                                                              {"playerId", Text("me")}})
                                                          .get());
    EXPECT_EQ(found.status, LeaderboardStatus::Ok);
    ASSERT_TRUE(found.entry);
    EXPECT_EQ(found.entry->rank, 4);
    // No handle was given: the player id alone is enough for an identity, and so for an entry.
    EXPECT_EQ(found.entry->playerIdentity->playerId, "me");

    struct Case {
        const char* what;
        Java::JavaResultObject::Ref answer;
        LeaderboardStatus status;
    };
    // The first row has a player id but an error status, and the last has Ok but no player.
    // Neither gives an entry, and the last keeps its Ok status, so Ok alone does not promise one.
    for (const Case& c : std::vector<Case>{
             {"not found", Result({{"status", 2000}, {"playerId", Text("me")}}),
              LeaderboardStatus::ErrorEntryNotFound},
             {"no result object", nullptr, LeaderboardStatus::ErrorUnknown},
             {"Ok without a player", Result({{"status", 0}, {"rank", 1}}), LeaderboardStatus::Ok},
         }) {
        const auto result = VantorJavaConverter::ToLeaderboardEntryResult(c.answer.get());
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_FALSE(result.entry) << c.what;
    }
    // The function for a single entry returns a plain value, so a null item gives an entry without
    // an identity instead of an error.
    EXPECT_FALSE(VantorJavaConverter::ToLeaderboardEntry(nullptr).playerIdentity);
}

TEST(JavaConverterTest, TheLeaderboardInfoNeedsAnOkAnswerWithAName) {
    const auto info = VantorJavaConverter::ToLeaderboardInfoResult(
        Result({{"status", 0}, {"count", 120}, {"name", Text("weekly")}}).get());
    ASSERT_TRUE(info.leaderboardInfo);
    EXPECT_EQ(info.leaderboardInfo->count, 120);
    EXPECT_EQ(info.leaderboardInfo->name, "weekly");
    // A count without a name is not enough: the info is left out as a whole rather than handed
    // over with a blank name.
    EXPECT_FALSE(
        VantorJavaConverter::ToLeaderboardInfoResult(Result({{"status", 0}, {"count", 1}}).get())
            .leaderboardInfo);
    // The reverse case: the name is there, but the status is an error, so again there is no info.
    const auto unknown = VantorJavaConverter::ToLeaderboardInfoResult(
        Result({{"status", 1001}, {"name", Text("weekly")}}).get());
    EXPECT_EQ(unknown.status, LeaderboardStatus::ErrorUnknownLeaderboard);
    EXPECT_FALSE(unknown.leaderboardInfo);
    EXPECT_EQ(VantorJavaConverter::ToLeaderboardInfoResult(nullptr).status,
              LeaderboardStatus::ErrorUnknown);
}

TEST(JavaConverterTest, StatAnswersCarryTheAggregateOnlyWhenOk) {
    struct Case {
        const char* what;
        Java::JavaResultObject::Ref answer;
        StatsStatus status;
        bool submitted;
        bool aggregated;
    };
    // Each answer made here carries both values, so only the status and the name decide which
    // stats come out. The aggregate 70000000000 does not fit in 32 bits.
    const auto stat = [](int status, const char* name) {
        return Result({{"status", status},
                       {"statName", Text(name)},
                       {"submittedStatValue", Long(7)},
                       {"aggregatedStatValue", Long(70000000000)}});
    };
    // The submitted stat needs only a name, so it survives the unknown stat error; the aggregate
    // needs Ok as well. Without a name both are dropped, though the status stays Ok.
    for (const Case& c : std::vector<Case>{
             {"Ok", stat(0, "wins"), StatsStatus::Ok, true, true},
             {"an unknown stat", stat(2000, "wins"), StatsStatus::ErrorUnknownStat, true, false},
             {"no name", stat(0, ""), StatsStatus::Ok, false, false},
             {"no result object", nullptr, StatsStatus::ErrorUnknown, false, false},
         }) {
        const auto submit = VantorJavaConverter::ToSubmitStatResult(c.answer.get());
        EXPECT_EQ(submit.status, c.status) << c.what;
        ASSERT_EQ(submit.submittedStat.has_value(), c.submitted) << c.what;
        ASSERT_EQ(submit.aggregatedStat.has_value(), c.aggregated) << c.what;
        if (c.submitted) {
            EXPECT_EQ(submit.submittedStat->value, 7) << c.what;
        }
        if (c.aggregated) {
            EXPECT_EQ(submit.aggregatedStat->value, 70000000000) << c.what;
        }

        // The same answer goes through the converter for plain queries, which has to follow the
        // same rule for the aggregate.
        const auto aggregate = VantorJavaConverter::ToAggregatedStatResult(c.answer.get());
        EXPECT_EQ(aggregate.status, c.status) << c.what;
        EXPECT_EQ(aggregate.aggregatedStat.has_value(), c.aggregated) << c.what;
    }
}

TEST(JavaConverterTest, TheCrashReporterConfigurationListsItsAbTestsInOrder) {
    FakeCrashReporterConfig config;
    EXPECT_TRUE(VantorJavaConverter::ToCrashReporterConfig(config).abList.empty());
    // The fake reads this list at each call, so the same config can be converted again. Its
    // getters throw for an index past the end, which would expose a loop that runs beyond the
    // count.
    config.abTests = {{"t-1", "c-1"}, {"t-2", "c-2"}, {"t-3", "c-3"}};
    const auto converted = VantorJavaConverter::ToCrashReporterConfig(config);
    EXPECT_EQ(converted.projectId, *config.projectId);
    ASSERT_EQ(converted.abList.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Test and cell ids all differ, so a swapped pair or a changed order would fail here.
        EXPECT_EQ(converted.abList[i].testId, config.abTests[i].first);
        EXPECT_EQ(converted.abList[i].cellId, config.abTests[i].second);
    }
}

}  // namespace
}  // namespace PlatformTests

// The start-up timing report: deck entries made on first need and the
// three kinds of message LogAll writes.

#include <gtest/gtest.h>

#include <string>

#include "game/common/profiling_data.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

TEST(ProfilingDataTest, LogAllWritesOneMessagePerDeckThenTheResultsAndTotals) {
    ProfilingData report;
    EXPECT_TRUE(report.deckProfilingData.empty());
    // The times are binary fractions such as 0.5 and 0.25, which a float holds exactly, so the
    // equality checks and the printed text see no rounding.
    report.GetDeckData("deck.a").diskLoadingTime = 0.5f;
    report.GetDeckData("deck.a").jsonLoadingTime = 0.25f;
    report.GetDeckData("deck.b").diskLoadingTime = 1.5f;
    EXPECT_EQ(report.deckProfilingData.size(), 2u);
    EXPECT_EQ(report.GetDeckData("deck.a").diskLoadingTime, 0.5f) << "found, not made again";
    report.initStateStartTime = 1;
    report.changeStateStartTime = 4;
    report.deckListLoadingTime = 0.75f;

    TestSupport::LogCapture log;
    report.LogAll(10);
    const auto messages = log.Messages();
    // Two deck messages, one with the results and one with the totals make four. The indexing
    // below relies on this count, so a mismatch has to end the test here.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].message,
              "PROFILING: deck.a\ndiskLoadingTime: 0.5\nxmlParsingTime: 0\njsonParsingTime: 0.25\n"
              "textureLoadinTime: 0\nprocessingTime: 0\nsavingTime: 0\npreProcessingTime: 0");
    // With a start position of 0, rfind can match only at the very beginning, so this is a
    // starts-with check that leaves the rest of the message open.
    EXPECT_EQ(messages[1].message.rfind("PROFILING: deck.b\ndiskLoadingTime: 1.5\n", 0), 0u);
    EXPECT_EQ(messages[2].message.rfind("\nPROFILING: RESULTS\n\nPROFILING: Deck list loading Time: 0.75\n", 0),
              0u)
        << messages[2].message;
    EXPECT_NE(messages[2].message.find("PROFILING: Bundle Config downloading Time:: 0"), std::string::npos);
    const std::string& totals = messages[3].message;
    EXPECT_EQ(totals.rfind("PROFILING: RESULTS\n\n", 0), 0u);
    // The sum over both decks: 0.5 + 1.5 = 2.
    EXPECT_NE(totals.find("PROFILING:     Total diskLoadingTime time: 2\n"), std::string::npos);
    EXPECT_NE(totals.find("PROFILING: Version Json Loading Time: 0.25\n"), std::string::npos);
    // Durations are measured back from the argument of LogAll: 10 - 4 (changeStateStartTime) gives
    // 6 here, and 10 - 1 (initStateStartTime) gives the 9 below.
    EXPECT_NE(totals.find("PROFILING: Start Menu Time: 6\n"), std::string::npos);
    EXPECT_NE(totals.find("PROFILING: Total Game Initialization Time: 9"), std::string::npos);
}

}  // namespace
}  // namespace Charadix

/*
 * Checks how AppVersionCheck::IsOlder compares an application's version with a minimum, using two
 * tables of text pairs: readable versions with their expected answers, and pairs with one
 * unreadable side, which must give false and a logged warning without throwing.
 */
#include "game/flow/loading/app_version_check.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

// Parts are compared from the left until two differ: for 2.9.5 against 2.10.0 the 2s are equal,
// then 9 is below 10, so the application is older.
TEST(AppVersionCheckTest, TheFirstUnequalOfThreeNumbersDecides) {
    const struct {
        const char* app;
        const char* minimum;
        bool older;
    } cases[] = {
        {"2.10.0", "2.9.5", false},  // numbers, not texts
        {"2.9.5", "2.10.0", true},
        {"2.9.5", "2.9.5", false},
        {"2.9.4", "2.9.5", true},
        {"3.0.0", "2.99.99", false},
        {"1.99.99", "2.0.0", true},
        // Missing parts count as 0.
        {"2", "2.0.1", true},
        {"2.1", "2.1.0", false},
        {"2.1.0", "2.1", false},
        {"2.9.5", "3", true},
        {"2.9.5", "", false},
        {"", "0.0.1", true},
        // Only three parts count; space around a part is allowed.
        {"2.9.5.1", "2.9.5.9", false},
        {" 2.9.5\n", "2.10.0\r\n", true},
        {"2 . 9 . 5", "2.10.0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppVersionCheck::IsOlder(c.app, c.minimum), c.older)
            << c.app << " against " << c.minimum;
}

TEST(AppVersionCheckTest, ATextThatIsNoVersionIsLoggedAndCountsAsNotOlder) {
    const struct {
        const char* app;
        const char* minimum;
    } cases[] = {
        {"2.9.5", "abc"},
        {"2.9.5", "3.x.0"},
        {"2.9.5", "3..0"},
        {"2.9.5", "-3.0.0"},
        {"2.9.5", "+3.0.0"},
        {"2.9.5", "3.0.0-beta"},
        {"2.9.5", "99999999999999999999999.0.0"},
        {"2.9.5", "."},
        {"beta", "3.0.0"},
        {"2.9.5", "3,0,0"},
        {"2.9.5", "0x3.0.0"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each pair, so one pair's warning cannot stand in for the next one's.
        TestSupport::LogCapture log;
        // Starts as true, so the false expected below can only come from the call.
        bool older = true;
        EXPECT_NO_THROW(older = AppVersionCheck::IsOlder(c.app, c.minimum))
            << c.app << " against " << c.minimum;
        EXPECT_FALSE(older) << c.app << " against " << c.minimum;
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "is no version"))
            << c.app << " against " << c.minimum;
    }
}

}  // namespace
}  // namespace Charadix

// A round's script of poses by time: what it accepts, what it refuses and
// at which line, and the frames it becomes.

#include "game/flow/play/play_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PlayTests {
namespace {

using Charadix::PlayScript;
using Engine::DeviceOrientation;
using Step = PlayScript::Step;

// Checks the pose script from text to frames. Tables of cases go through PlayScript::Parse, which
// gives the steps or, on refusal, a result that tests false and a message in the string handed in.
// Accepted scripts then go through ToMotion, which spreads the steps over frames at a given rate.
// The table tests name the failing case through SCOPED_TRACE.
constexpr DeviceOrientation kUpright = DeviceOrientation::LandscapeLeft;
constexpr DeviceOrientation kDown = DeviceOrientation::FaceDown;
constexpr DeviceOrientation kUp = DeviceOrientation::FaceUp;

TEST(PlayScriptTest, ReadsPosesByTimeWithCommentsBlanksAndLineEnds) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<Step> steps;
    };
    for (const Case& c : {
             Case{"one pose", "0 upright", {{0, kUpright, 1}}},
             Case{"the three, fractions, tabs and spaces",
                  "0 upright\n1.5\tdown\n  2.25   up  \n",
                  {{0, kUpright, 1}, {1.5, kDown, 2}, {2.25, kUp, 3}}},
             Case{"comments, whole and trailing, and blank lines",
                  "# a round\n\n0 upright # start\n   \n3 down#no space\n",
                  {{0, kUpright, 3}, {3, kDown, 5}}},
             Case{"CR LF line ends and no last line end", "1 down\r\n2 upright\r\n3 up",
                  {{1, kDown, 1}, {2, kUpright, 2}, {3, kUp, 3}}},
             Case{"the longest round's last second", "3600 down", {{3600, kDown, 1}}},
             Case{"leading zeros", "007.50 up", {{7.5, kUp, 1}}},
         }) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto script = PlayScript::Parse(c.text, &error);
        ASSERT_TRUE(script) << error;
        // Times such as 1.5 and 2.25 are exact in binary, so plain equality is enough.
        EXPECT_EQ(script->steps(), c.steps);
    }
}

TEST(PlayScriptTest, RefusesWhatIsNoScriptNamingTheLineAndWhy) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // the start of the message
    };
    // The hex escape in the control character case ends at the space; a "d" straight after it
    // would be read as one more hex digit. The oversized text is one long comment, yet the message
    // expected is about size and not about a missing pose line, so size is judged first.
    for (const Case& c : {
             Case{"nothing", "", "the script holds no pose line"},
             Case{"only comments", "# 1 down\n\n", "the script holds no pose line"},
             Case{"no pose", "0 upright\n2\n", "line 2: \"2\" has no pose"},
             Case{"an unknown pose", "1 sideways", "line 1: \"1 sideways\": \"sideways\" is no pose"},
             Case{"a pose in capitals", "1 Down", "line 1: \"1 Down\": \"Down\" is no pose"},
             Case{"the fields swapped", "down 1", "line 1: \"down 1\": \"down\" is not a number"},
             Case{"a negative time", "-1 up", "line 1: \"-1 up\": \"-1\" is not a number"},
             Case{"an exponent", "1e2 up", "line 1: \"1e2 up\": \"1e2\" is not a number"},
             Case{"a point without digits", "1. up", "line 1: \"1. up\": \"1.\" is not a number"},
             Case{"a comma for the point", "1,5 up", "line 1: \"1,5 up\": \"1,5\" is not a number"},
             Case{"past the longest round", "3600.5 up", "line 1: \"3600.5 up\": \"3600.5\" is not"},
             Case{"a third field", "1 up now", "line 1: \"1 up now\" is not \"SECONDS POSE\""},
             Case{"the same second twice", "1 down\n1 up", "line 2: \"1 up\" is not later than line 1"},
             Case{"going back in time", "0 upright\n# x\n5 down\n4 up",
                  "line 4: \"4 up\" is not later than line 3"},
             Case{"a control character", std::string("1 up\n2\x01 down"),
                  "line 2: \"2? down\" holds a control character"},
             Case{"too large", std::string(PlayScript::kMaxBytes + 1, '#'),
                  "the script is larger than 1024 KiB"},
         }) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(PlayScript::Parse(c.text, &error));
        // Compares just the start, so a case may leave off the rest of a message. An empty message
        // is fine for substr(0, ...) and then fails the comparison.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    }
}

TEST(PlayScriptTest, ALongLineIsShortenedInItsMessage) {
    std::string error;
    // The unknown pose message quotes both the line and the pose, so quoting this line of 502
    // characters in full would take over 1000.
    EXPECT_FALSE(PlayScript::Parse("1 " + std::string(500, 'x'), &error));
    EXPECT_LT(error.size(), 200u) << error;
}

// The poses of the frames, as pose names.
std::vector<DeviceOrientation> Poses(const PlayScript& script, int fps) {
    std::vector<DeviceOrientation> out;
    for (const auto& entry : script.ToMotion(fps)) out.push_back(entry.orientation);
    return out;
}

TEST(PlayScriptTest, BecomesOnePoseAFrameFromTheFirstCardOn) {
    struct Case {
        const char* what;
        const char* text;
        int fps;
        std::vector<DeviceOrientation> frames;
    };
    const auto U = kUpright, D = kDown, P = kUp;
    // A step starts at its time multiplied by fps, rounded down, and the list ends with the last
    // step's frame. At 4 fps, 0.1 s gives 0.4, frame 0, and 0.3 s gives 1.2, frame 1: "up"
    // replaces "down" in frame 0 and the result is up, upright.
    for (const Case& c : {
             Case{"upright until the first step", "0.5 down", 4, {U, U, D}},
             Case{"each step from the frame its second falls in", "0 down\n0.5 upright\n1 up", 4,
                  {D, D, U, U, P}},
             Case{"a step another follows within its frame is never seen",
                  "0 down\n0.1 up\n0.3 upright", 4, {P, U}},
             Case{"whole seconds at 60 frames", "0 upright\n1 down", 60,
                  [] {
                      // Frames 0 to 59 come before the step at 1 s, which lands on frame 60, so 61
                      // entries are expected.
                      std::vector<DeviceOrientation> f(60, kUpright);
                      f.push_back(kDown);
                      return f;
                  }()},
         }) {
        SCOPED_TRACE(c.what);
        const auto script = PlayScript::Parse(c.text);
        ASSERT_TRUE(script);
        EXPECT_EQ(Poses(*script, c.fps), c.frames);
    }
}

TEST(PlayScriptTest, PoseNamesAreTheScriptsWords) {
    EXPECT_EQ(PlayScript::PoseName(kUpright), "upright");
    EXPECT_EQ(PlayScript::PoseName(kDown), "down");
    EXPECT_EQ(PlayScript::PoseName(kUp), "up");
    EXPECT_EQ(PlayScript::PoseName(DeviceOrientation::Portrait), "");
}

}  // namespace
}  // namespace PlayTests

// The developer's round choices: read from the settings file and the
// command line, and present in the registry only when something was chosen.

#include "game/common/debug_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace Charadix {
namespace {

using Engine::LogType;

class DebugSettingsTest : public TestSupport::SceneFixture {
  protected:
    // Several cases provoke warnings on purpose. With the echo off they stay out of the console,
    // yet LogCapture still sees them.
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::Debug::SetConsoleEcho(false);
    }
    // Writes the text as the folder's settings file and loads it from there. The temporary stream
    // closes before LoadFrom reads, and each call replaces the previous file, so the cases of one
    // test do not mix.
    Tavrix::AppSettings Settings(const std::string& json) {
        std::ofstream(folder.path() / "settings.json") << json;
        return Tavrix::AppSettings::LoadFrom({folder.str()});
    }
    TestSupport::TempDir folder;
};

TEST_F(DebugSettingsTest, RoundSecondsAreWholeSecondsUpToAnHour) {
    // Only plain digits within the range pass: 3600 is taken and 3601 is not, while a sign (even a
    // plus), a leading space, a trailing unit and a number too large for an int are all refused.
    // Zero is a valid length, so a refusal is an empty optional and not 0.
    const struct {
        const char* text;
        std::optional<int> seconds;
    } cases[] = {
        {"10", 10}, {"0", 0},     {"3600", 3600}, {"3601", {}}, {"-5", {}},   {"", {}},
        {"1.5", {}}, {" 10", {}}, {"10s", {}},    {"+10", {}},  {"99999999999", {}},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(DebugOptions::ParseRoundSeconds(c.text, &reason), c.seconds) << c.text;
        // A reason is given exactly when the text is refused.
        EXPECT_EQ(reason.empty(), c.seconds.has_value()) << c.text;
    }
    // The caller may pass null when it does not want the reason.
    EXPECT_FALSE(DebugOptions::ParseRoundSeconds("x", nullptr));
}

TEST_F(DebugSettingsTest, SettingsFileChoices) {
    // The switches are the strings "true" and "false". Other text, such as "yes", leaves the
    // choice unset and logs a warning instead of failing the load.
    const struct {
        const char* json;
        std::optional<int> seconds;
        bool camera, record;
        const char* warning;  // null: none
    } cases[] = {
        {"{}", {}, false, false, nullptr},
        {R"({"debug-round-seconds": "10"})", 10, false, false, nullptr},
        {R"({"debug-round-seconds": "ten"})", {}, false, false, "debug-round-seconds setting is"},
        {R"({"debug-emulate-missing-camera-permissions": "true", "debug-do-not-record": "true"})",
         {}, true, true, nullptr},
        {R"({"debug-do-not-record": "false"})", {}, false, false, nullptr},
        {R"({"debug-do-not-record": "yes"})", {}, false, false,
         "debug-do-not-record setting is neither true nor false"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that the count of zero warnings below covers this case
        // alone.
        TestSupport::LogCapture log;
        const DebugOptions options = DebugOptions::FromSettings(Settings(c.json));
        EXPECT_EQ(options.roundSeconds, c.seconds) << c.json;
        EXPECT_EQ(options.emulateMissingCameraPermissions, c.camera) << c.json;
        EXPECT_EQ(options.doNotRecord, c.record) << c.json;
        // An optional in a condition tests whether a value is present, so any round length given
        // counts as a choice.
        EXPECT_EQ(options.any(), c.seconds || c.camera || c.record) << c.json;
        if (c.warning)
            EXPECT_TRUE(log.Contains(LogType::Warning, c.warning)) << c.json;
        else
            EXPECT_EQ(log.Count(LogType::Warning), 0u) << c.json;
    }
}

TEST_F(DebugSettingsTest, InstalledOnlyWhenSomethingIsChosen) {
    Tavrix::GameComponents registry;
    // With nothing chosen, the install returns null and leaves the registry without an entry.
    EXPECT_EQ(InstallDebugSettings(DebugOptions{}, registry), nullptr);
    EXPECT_EQ(registry.TryGet<DebugSettings>(), nullptr);

    DebugOptions options;
    options.doNotRecord = true;
    DebugSettings* settings = InstallDebugSettings(options, registry);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(registry.TryGet<DebugSettings>(), settings);
    // An unchosen round length keeps the normal one.
    EXPECT_EQ(settings->gameplayTime, 60);
    EXPECT_TRUE(settings->doNotRecord);
    EXPECT_FALSE(settings->emulateMissingCameraPermissions);
    EXPECT_EQ(settings->sceneObject()->name(), "DebugSettings");

    options.roundSeconds = 10;
    // Applying options again changes the component already installed, so the length moves from 60
    // to 10 without a second install.
    options.ApplyTo(*settings);
    EXPECT_EQ(settings->gameplayTime, 10);
}

TEST_F(DebugSettingsTest, TheCommandLineWinsOverTheFileAndKeepsTheProgramsOwnOptions) {
    using Args = std::vector<std::string>;
    const Tavrix::AppSettings file =
        Settings(R"({"debug-round-seconds": "30", "debug-do-not-record": "true"})");
    // The file gives 30 seconds and no recording. No arguments therefore yield 30, while
    // "--round-seconds 5" yields 5. A missing value or -1 refuses the whole command line and does
    // not fall back to the file's 30.
    const struct {
        Args args;
        std::optional<int> seconds;  // none: refused
        bool debugTools;
        Args rest;
    } cases[] = {
        {{}, 30, false, {}},
        {{"--round-seconds", "5", "--screenshot", "x.png"}, 5, false, {"--screenshot", "x.png"}},
        {{"--debug-tools", "--size", "2x2"}, 30, true, {"--size", "2x2"}},
        {{"--round-seconds"}, std::nullopt, false, {}},
        {{"--round-seconds", "-1"}, std::nullopt, false, {}},
    };
    for (const auto& c : cases) {
        // A copy, because FromCommandLine removes the options it understands from the list. What
        // remains must be the program's own options in their old order.
        Args args = c.args;
        std::string error;
        const std::optional<DebugOptions> options = DebugOptions::FromCommandLine(file, args, &error);
        // The file always supplies a length here, so an accepted case always has seconds, and an
        // empty value can stand for a refusal.
        ASSERT_EQ(options.has_value(), c.seconds.has_value()) << error;
        if (!options) {
            // Finding the text at position 0 means that the message starts with it.
            EXPECT_EQ(error.rfind("--round-seconds wants ", 0), 0u) << error;
            continue;
        }
        EXPECT_EQ(options->roundSeconds, c.seconds);
        EXPECT_TRUE(options->doNotRecord) << "the file's choice stays";
        EXPECT_EQ(options->debugTools, c.debugTools);
        EXPECT_EQ(args, c.rest);
    }
}

}  // namespace
}  // namespace Charadix

/*
 * Checks the device facts and application settings that can be overridden for the whole process:
 * texture limit, memory size, version and the handler that opens addresses. Each test reads or
 * sets them through static calls, so the values outlive a test body and the fixture resets both
 * classes after it. Addresses are checked with a stand-alone list that a replacement opener fills,
 * so no browser is started.
 */
#include "engine/system/system_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/application.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Engine;

class DeviceFacts : public ::testing::Test {
  protected:
    void TearDown() override {
        SystemInfo::ResetForTests();
        Application::ResetForTests();
    }
};

TEST_F(DeviceFacts, TextureLimitAndMemoryComeFromTheMachineUnlessSet) {
    EXPECT_GE(SystemInfo::maxTextureSize(), 4096);
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    SystemInfo::setMaxTextureSize(2048);
    SystemInfo::setSystemMemorySize(512);
    EXPECT_EQ(SystemInfo::maxTextureSize(), 2048);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 512);
    SystemInfo::ResetForTests();
    EXPECT_GE(SystemInfo::maxTextureSize(), 4096);
}

TEST_F(DeviceFacts, TheVersionCanBeReplacedAndRestored) {
    const std::string built = Application::Version();
    EXPECT_FALSE(built.empty());
    Application::SetVersion("2.1.0");
    EXPECT_EQ(Application::Version(), "2.1.0");
    Application::SetVersion("");
    EXPECT_EQ(Application::Version(), built);
}

// A static list lets the opener work without a capture, so it never refers to a local of the test
// that installed it.
std::vector<std::string>& Opened() {
    static std::vector<std::string> urls;
    return urls;
}

TEST_F(DeviceFacts, OnlyPlainHttpsAddressesAreOpened) {
    Opened().clear();
    Application::SetUrlOpener([](const std::string& url) { Opened().push_back(url); });
    TestSupport::LogCapture logs;
    // The fourth address begins like an acceptable one, so a look at its start alone would not
    // refuse it; the newline further on has to count.
    const char* refused[] = {"http://example.org",   "file:///etc/passwd",
                             "javascript:alert(1)",  "https://example.org/\nrm",
                             "-https://example.org", ""};
    for (const char* url : refused) Application::OpenURL(url);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(logs.Count(LogType::Warning, "OpenURL refused"), std::size(refused));
    Application::OpenURL("https://example.org/a?b=c d");
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://example.org/a?b=c d"});
}

}  // namespace

/*
 * Checks which addresses the application passes on to its URL opener. The fixture installs an
 * opener that only records, so no browser starts, and each test compares the record and the logged
 * warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/application.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Engine;

// Shared by all tests in the process, hence the clearing in SetUp.
std::vector<std::string>& Opened() {
    static std::vector<std::string> urls;
    return urls;
}

class OpenUrl : public ::testing::Test {
  protected:
    void SetUp() override {
        Opened().clear();
        Application::SetUrlOpener([](const std::string& url) { Opened().push_back(url); });
    }
    void TearDown() override { Application::ResetForTests(); }
};

TEST_F(OpenUrl, OnlyPlainHttpsAddressesAreOpened) {
    TestSupport::LogCapture logs;
    const char* refused[] = {"http://example.org",   "file:///etc/passwd",
                             "javascript:alert(1)",  "https://example.org/\nrm",
                             "-https://example.org", ""};
    // Each refusal must log exactly one warning, the empty address included.
    for (const char* url : refused) Application::OpenURL(url);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(logs.Count(LogType::Warning, "OpenURL refused"), std::size(refused));
    Application::OpenURL("https://example.org/a?b=c d");
    // The space arrives unchanged: an accepted address is passed on as given, not escaped.
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://example.org/a?b=c d"});
}

}  // namespace

// Which addresses reach the desktop's opener, and that they reach it as one
// argument of xdg-open's argument vector, unchanged.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/system/application.h"
#include "engine/system/process.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Engine;

// Each test starts with "charadix" as the product's own scheme and a recording launcher in place
// of the real one, so an address that passes the policy ends up as an argument vector the test can
// read.
class UrlPolicy : public ::testing::Test {
  protected:
    void SetUp() override {
        ProductIdentity identity;
        identity.urlScheme = "charadix";
        Application::SetProductIdentity(identity);
        Process::SetLauncher(launcher);
    }
    void TearDown() override {
        // The launcher and the identity are static state that outlives a test, so both are put
        // back here; left in place they would decide what the next test sees.
        Process::SetLauncher(nullptr);
        Application::ResetForTests();
    }
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
};

TEST_F(UrlPolicy, RefusedAddressesNeverReachXdgOpen) {
    const struct {
        const char* url;
        const char* logged;  // part of the warning
    } refused[] = {
        {"file:///etc/passwd", "\"file\""},
        {"FILE:///etc/passwd", "\"file\""},
        {"javascript:alert(1)", "\"javascript\""},
        {"intent://scan/#Intent;scheme=zxing;end", "\"intent\""},
        {"http://example.org/", "another machine"},
        {"http://127.0.0.1.example.org/", "another machine"},
        {"http://256.0.0.1/", "another machine"},
        {"https://example.org/\nrm -rf", "control character"},
        {"https://example.org/\r", "control character"},
        {"mailto:a@b.example?body=\x7f", "control character"},
        {"https:", "without a host"},
        {"https:///path", "without a host"},
        {"mailto:", "without a recipient"},
        {"charadix:action", "malformed"},
        {"-https://example.org", "without a scheme"},
        {"//example.org", "without a scheme"},
        {"", "without a scheme"},
        {"sms:+15550100", "\"sms\""},
    };
    for (const auto& c : refused) {
        // A new capture for each address, so the counts of one belong to that address alone.
        TestSupport::LogCapture logs;
        Application::OpenURL(c.url);
        EXPECT_EQ(logs.Count(LogType::Warning, "OpenURL refused"), 1u) << c.url;
        EXPECT_EQ(logs.Count(LogType::Warning, c.logged), 1u) << c.url;
    }
    // The launcher gathers over the whole loop, so one check at the end catches a leak from any
    // row.
    EXPECT_TRUE(launcher->started().empty());
}

TEST_F(UrlPolicy, AllowedAddressesReachTheArgumentVectorUnchanged) {
    const char* allowed[] = {
        "https://example.org/a?b=c d&e=%20;$(reboot)",
        "HTTPS://EXAMPLE.ORG/",
        "http://127.0.0.1:8080/status.txt",
        "http://localhost/",
        "http://[::1]:9000/",
        "http://user@evil.example:80@127.0.0.1/",  // the last "@" ends the user part, as browsers read it
        "mailto:support@example.org?subject=Charadix!&body=Version%3A%201",
        "charadix://action/open-deck/animals",
        "Charadix://action/scroll-to-store",
    };
    for (const char* url : allowed) {
        TestSupport::LogCapture logs;
        Application::OpenURL(url);
        EXPECT_EQ(logs.Count(LogType::Warning, ""), 0u) << url;
    }
    const auto started = launcher->started();
    // An assert, because the loop below uses started's size to index allowed.
    ASSERT_EQ(started.size(), std::size(allowed));
    for (std::size_t i = 0; i < started.size(); ++i) {
        EXPECT_EQ(started[i], (std::vector<std::string>{"xdg-open", allowed[i]}));
    }
}

TEST_F(UrlPolicy, WithoutAnOwnSchemeItsLinksAreRefused) {
    // An empty identity replaces the one from SetUp, so a link of the kind accepted above is now
    // refused: it is the identity that lets the scheme through.
    Application::SetProductIdentity(ProductIdentity{});
    TestSupport::LogCapture logs;
    Application::OpenURL("charadix://action/open-deck/x");
    EXPECT_TRUE(launcher->started().empty());
    EXPECT_EQ(logs.Count(LogType::Warning, "\"charadix\""), 1u);
}

TEST(ProcessTest, RunCollectsOutputAndExitCode) {
    // "a b" has to arrive as one argument. Split at the space, printf would use its format twice
    // and print "a|b$HOME|".
    ProcessResult echo = Process::Run({"printf", "%s|%s", "a b", "$HOME"});
    EXPECT_TRUE(echo.started);
    EXPECT_EQ(echo.exitCode, 0);
    EXPECT_EQ(echo.output, "a b|$HOME");  // no shell: nothing expanded

    // A non-zero exit code still counts as started.
    ProcessResult failed = Process::Run({"false"});
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitCode, 1);

    // The last two arguments are the time limit and the most output kept: of ten digits the first
    // four remain.
    ProcessResult capped = Process::Run({"printf", "0123456789"}, 5000, 4);
    EXPECT_EQ(capped.output, "0123");

    // A program cut off at its time limit reports started as false, just like one that was not
    // found.
    ProcessResult slow = Process::Run({"sleep", "5"}, 100);
    EXPECT_FALSE(slow.started);

    EXPECT_FALSE(Process::Run({"no-such-program-here"}).started);
    EXPECT_FALSE(Process::Start({}));
    EXPECT_TRUE(Process::IsOnPath("sh"));
    EXPECT_FALSE(Process::IsOnPath("no-such-program-here"));
    // Only bare names are looked up; a name with a slash gives false although "sh" is found.
    EXPECT_FALSE(Process::IsOnPath("/bin/sh"));
}

TEST(ApplicationControlTest, RequestsAndNotices) {
    EXPECT_FALSE(Application::runInBackground());
    Application::SetRunInBackground(true);
    EXPECT_TRUE(Application::runInBackground());
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::SystemSetting);
    Application::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::NeverSleep);

    // The request is a flag and not a counter: two calls give one request, and taking it clears
    // it.
    EXPECT_FALSE(Application::TakeMoveToBackRequest());
    Application::MoveToBack();
    Application::MoveToBack();
    EXPECT_TRUE(Application::TakeMoveToBackRequest());
    EXPECT_FALSE(Application::TakeMoveToBackRequest());

    int low = 0, unloads = 0;
    // The handlers write to locals by reference, so they must not be called once this test has
    // returned.
    Application::lowMemory().Add(Delegate<void()>::Keyed(&low, 1, [&] { ++low; }));
    Application::unloadingUnusedAssets().Add(Delegate<void()>::Keyed(&unloads, 1, [&] { ++unloads; }));
    Application::NotifyLowMemory();
    Application::UnloadUnusedAssets();
    EXPECT_EQ(low, 1);
    EXPECT_EQ(unloads, 1);

    // The reset also drops the low-memory handlers, which is why the notice after it leaves low at
    // 1.
    Application::ResetForTests();
    EXPECT_FALSE(Application::runInBackground());
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::SystemSetting);
    Application::NotifyLowMemory();
    EXPECT_EQ(low, 1);
}

}  // namespace

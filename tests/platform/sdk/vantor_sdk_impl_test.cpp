/*
 * Checks the crash-reporter side of the SDK implementation: the set-up that runs when GetSdk()
 * first makes it, and the data attached to each handled exception. The fake's settings supply the
 * project id, the guid and the two versions. They have to be filled in before the first GetSdk()
 * for the set-up to see them, while a changed guid can still reach later reports.
 */
#include "platform/sdk/vantor_sdk_impl.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "platform/sdk/vantor_sdk.h"
#include "tests/platform/fake_sdk.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/log_capture.h"

namespace PlatformTests {
namespace {

class VantorSdkImplTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        fake = UseFakeSdk();
        // Set before any GetSdk(), since the set-up takes the reporter's key from it. The tests
        // then search the log and the records for this same text.
        fake->projectId = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";
    }
    std::shared_ptr<FakeSdkSettings> fake;
};

TEST_F(VantorSdkImplTest, TheSetUpConfiguresAndStartsTheReporterWithoutLoggingItsKey) {
    TestSupport::LogCapture log;
    Vantor::SdkApi& sdk = Vantor::SdkProvider::GetSdk();
    EXPECT_TRUE(crashReporter->isStarted());
    EXPECT_TRUE(crashReporter->hasApiKey());
    EXPECT_EQ(crashReporter->maxBreadcrumbs(), 100);
    EXPECT_FALSE(crashReporter->reportsEngineLogErrors());
    // The reference form of dynamic_cast throws on another type, so the test fails here if the
    // provider made a different implementation.
    EXPECT_EQ(dynamic_cast<Vantor::VantorSdkImpl&>(sdk).crashReporterConfig().guid, "guid-A");
    EXPECT_EQ(log.Count(Engine::LogType::Log, "guid-A"), 2u) << "the new guid, then again";
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "nativeSdkVersion native-9.1"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "engineSdkVersion engine-2.3"));
    EXPECT_EQ(log.Count(Engine::LogType::Log, fake->projectId), 0u);
}

TEST_F(VantorSdkImplTest, AReportCarriesTheGuidOfItsMomentAndTheVersions) {
    Vantor::SdkApi& sdk = Vantor::SdkProvider::GetSdk();
    VantorSdk::LeaveBreadcrumb("opened the menu");
    VantorSdk::LogHandledException(Engine::InvalidOperationException("first"));
    // The first report has already gone out with guid-A, so this change and the update that
    // follows may affect only the second.
    fake->guid = "guid-B";
    sdk.UpdateCrashReporterConfig();
    // Opened after the first exception, so the log check below can be met just by the second one.
    TestSupport::LogCapture log;
    sdk.LogHandledException(Engine::InvalidOperationException("second"));

    const auto reports = crashReporter->Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(*reports[0].Metadata("User", "guid"), "guid-A");
    EXPECT_EQ(*reports[1].Metadata("User", "guid"), "guid-B") << "read when the report goes";
    EXPECT_EQ(*reports[1].Metadata("Vantor", "nativeSdkVersion"), "native-9.1");
    EXPECT_EQ(*reports[1].Metadata("Vantor", "engineSdkVersion"), "engine-2.3");
    EXPECT_EQ(reports[0].breadcrumbs, std::vector<std::string>{"opened the menu"});
    EXPECT_TRUE(reports[1].handled);
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "second")) << "the exception is logged too";
    // The reports are not the whole trace: the reporter's own records are searched for the key as
    // well.
    for (const auto& record : crashReporter->Records())
        EXPECT_EQ(record.find(fake->projectId), std::string::npos);
}

}  // namespace
}  // namespace PlatformTests

/*
 * Configures the process's crash reporter and forwards handled exceptions and breadcrumbs to it.
 * SetupCrashReporter fetches the configuration, configures the reporter, adds the send hook and
 * starts it, in that order. Later UpdateCrashReporterConfig calls replace the stored configuration
 * that the hook reads.
 */
#include "platform/sdk/vantor_sdk_impl.h"

#include "engine/telemetry/crash_reporter.h"
#include "platform/sdk/vx_log.h"

namespace Vantor {

// A function-local static is initialised once even when threads race to the first call, and all
// instances share the one mutex.
std::mutex& VantorSdkImpl::leaderboardsInitializationLock() {
    static std::mutex lock;
    return lock;
}

std::mutex& VantorSdkImpl::statInitializationLock() {
    static std::mutex lock;
    return lock;
}

// Does not call Configure, so of a refreshed configuration only the guid reaches later reports,
// through the send hook.
void VantorSdkImpl::UpdateCrashReporterConfig() {
    crashReporterConfig_ = GetCrashReporterConfig();
    VxLog::Log("VantorSdkImpl crash reporter guid=" + crashReporterConfig_.guid);
}

// Calls pure virtual version getters, so it must not run from this class's constructor, where the
// derived overrides are not yet in place.
void VantorSdkImpl::SetupCrashReporter() {
    UpdateCrashReporterConfig();
    VxLog::Log("VantorSdkImpl SetupCrashReporter guid=" + crashReporterConfig_.guid);

    Engine::Telemetry::ICrashReporter& reporter = Engine::Telemetry::CrashReporting::Reporter();
    Engine::Telemetry::CrashReporterConfiguration configuration;
    configuration.apiKey = crashReporterConfig_.projectId;
    configuration.maxBreadcrumbs = kMaxBreadcrumbs;
    configuration.reportEngineLogErrors = false;
    reporter.Configure(configuration);

    // Read once and copied into the hook, so reports carry the versions as they were at setup. The
    // hook also captures this, so the object must outlive it.
    const std::string nativeSdkVersion = GetNativeSdkVersion();
    const std::string engineSdkVersion = GetEngineSdkVersion();
    VxLog::Log("nativeSdkVersion " + nativeSdkVersion);
    VxLog::Log("engineSdkVersion " + engineSdkVersion);

    // The guid is read when a report goes, so a later refresh shows in it.
    reporter.AddOnSend(Engine::Telemetry::CrashReportHook::Keyed(
        this, 0, [this, nativeSdkVersion, engineSdkVersion](Engine::Telemetry::CrashReport& report) {
            VxLog::Log("VantorSdkImpl sending a crash report");
            report.AddMetadata("User", "guid", crashReporterConfig_.guid);
            report.AddMetadata("Vantor", "engineSdkVersion", engineSdkVersion);
            report.AddMetadata("Vantor", "nativeSdkVersion", nativeSdkVersion);
            return true;
        }));
    reporter.Start();
    VxLog::Log("VantorSdkImpl crash reporter started");
}

void VantorSdkImpl::LogHandledException(const std::exception& exception) {
    Engine::Telemetry::CrashReporting::Reporter().NotifyHandled(exception);
    VxLog::Log(exception.what());
}

void VantorSdkImpl::LeaveBreadcrumb(const std::string& message) {
    Engine::Telemetry::CrashReporting::Reporter().LeaveBreadcrumb(message);
    VxLog::Log(message);
}

}  // namespace Vantor

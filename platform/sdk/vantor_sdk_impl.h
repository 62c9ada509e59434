#pragma once
// The shared base of the platform implementations that talk to a real
// platform SDK: it sets up the crash reporter with the platform's key and
// the installation's id, and keeps the configuration current across
// log-ins and log-outs. The key is handed to the reporter and never logged.

#include <memory>
#include <mutex>
#include <string>

#include "platform/sdk/sdk_api.h"

namespace Vantor {

class VantorSdkImpl : public SdkApi {
  public:
    // Run once, when the implementation is made.
    void SetupCrashReporter() override;
    void UpdateCrashReporterConfig() override;
    void LogHandledException(const std::exception& exception) override;
    void LeaveBreadcrumb(const std::string& message) override;
    std::shared_ptr<Leaderboards> GetLeaderboards() override { return leaderboardsApi(); }
    std::shared_ptr<Stats> GetStats() override { return statsApi(); }

    const CrashReporterConfig& crashReporterConfig() const noexcept { return crashReporterConfig_; }

  protected:
    static constexpr int kMaxBreadcrumbs = 100;

    // The lazily made service objects, each under its own lock below.
    virtual std::shared_ptr<Leaderboards> leaderboardsApi() = 0;
    virtual std::shared_ptr<Stats> statsApi() = 0;
    virtual std::string GetNativeSdkVersion() = 0;
    virtual std::string GetEngineSdkVersion() = 0;

    static std::mutex& leaderboardsInitializationLock();
    static std::mutex& statInitializationLock();

  private:
    CrashReporterConfig crashReporterConfig_;
};

}  // namespace Vantor

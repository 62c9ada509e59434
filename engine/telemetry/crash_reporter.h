#pragma once
// The crash reporter the application hands its errors to. Nothing leaves
// the machine: the process's reporter records its reports (and the
// breadcrumbs before each) in a journal. The API key it is configured with
// is kept for the configuration's sake only; no record and no log line
// carries it.

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/log.h"
#include "engine/telemetry/telemetry_record.h"

namespace Engine::Telemetry {

struct CrashReporterConfiguration {
    std::string apiKey;
    // Breadcrumbs kept; older ones are dropped.
    int maxBreadcrumbs = 25;
    // Errors, asserts and exceptions written to the engine log become reports.
    bool reportEngineLogErrors = true;
};

struct CrashReport {
    std::string errorClass;
    std::string message;
    bool handled = false;
    std::vector<std::string> breadcrumbs;  // oldest first
    using Section = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;
    std::vector<Section> metadata;  // in the order added

    // Adds the value, or replaces the one of that section and key.
    void AddMetadata(const std::string& section, const std::string& key, std::string value);
    // Null when absent.
    const std::string* Metadata(const std::string& section, const std::string& key) const;
};

// Runs for every report before it goes; false drops the report.
using CrashReportHook = Delegate<bool(CrashReport&)>;

class ICrashReporter {
  public:
    virtual ~ICrashReporter() = default;
    virtual void Configure(const CrashReporterConfiguration& configuration) = 0;
    virtual void AddOnSend(CrashReportHook hook) = 0;
    // Reports are made only once started.
    virtual void Start() = 0;
    virtual bool isStarted() const = 0;
    virtual void NotifyHandled(const std::exception& error) = 0;
    virtual void LeaveBreadcrumb(const std::string& message) = 0;
};

// Safe from any thread; hooks run on the reporting thread, outside the
// reporter's lock.
class RecordingCrashReporter final : public ICrashReporter {
  public:
    explicit RecordingCrashReporter(std::string jsonLinesPath = {});
    ~RecordingCrashReporter() override;
    RecordingCrashReporter(const RecordingCrashReporter&) = delete;
    RecordingCrashReporter& operator=(const RecordingCrashReporter&) = delete;

    void Configure(const CrashReporterConfiguration& configuration) override;
    void AddOnSend(CrashReportHook hook) override;
    void Start() override;
    bool isStarted() const override;
    void NotifyHandled(const std::exception& error) override;
    void LeaveBreadcrumb(const std::string& message) override;

    // What was configured, without the key itself.
    bool hasApiKey() const;
    int maxBreadcrumbs() const;
    bool reportsEngineLogErrors() const;

    std::vector<CrashReport> Reports() const;
    std::vector<std::string> Breadcrumbs() const;
    // The journal: one JSON object per report sent.
    std::vector<std::string> Records() const { return journal_.Records(); }

  private:
    void Report(CrashReport report);
    void OnLogMessage(const std::string& message, const std::string& stackTrace, LogType type);

    mutable std::mutex mutex_;
    CrashReporterConfiguration configuration_;
    std::vector<CrashReportHook> hooks_;
    std::vector<std::string> breadcrumbs_;
    std::vector<CrashReport> reports_;
    bool started_ = false;
    bool listening_ = false;
    Journal journal_;
};

class CrashReporting {
  public:
    CrashReporting() = delete;
    // The process's reporter: a recording one in memory unless one was set.
    static ICrashReporter& Reporter();
    // None goes back to a fresh default on next use.
    static void SetReporter(std::shared_ptr<ICrashReporter> reporter);
};

}  // namespace Engine::Telemetry

/*
 * Turns handled exceptions and engine log errors into reports, passes them through the hooks and
 * journals those that survive. Both sources meet in Report, which drops everything until Start has
 * been called. Start also subscribes to the engine log when the configuration asks for it, so
 * Configure belongs before Start. Shared state is guarded by one mutex, which is never held while
 * hooks run.
 */
#include "engine/telemetry/crash_reporter.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/errors.h"

namespace Engine::Telemetry {

// Sections and keys keep the order of their first addition. Adding "app"/"level" as "1" and then
// as "2" leaves one entry holding "2" in its old place.
void CrashReport::AddMetadata(const std::string& section, const std::string& key,
                              std::string value) {
    auto s = std::find_if(metadata.begin(), metadata.end(),
                          [&](const Section& entry) { return entry.first == section; });
    // insert may reallocate the vector, so the iterator is taken from its result.
    if (s == metadata.end()) s = metadata.insert(metadata.end(), Section{section, {}});
    for (auto& entry : s->second) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    s->second.emplace_back(key, std::move(value));
}

// The pointer goes into the report's own storage, so it holds only until the metadata is changed
// or the report is destroyed.
const std::string* CrashReport::Metadata(const std::string& section,
                                         const std::string& key) const {
    for (const auto& s : metadata) {
        if (s.first != section) continue;
        for (const auto& entry : s.second)
            if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

namespace {

// A report made from a log message must not report the messages its own
// hooks log.
thread_local bool reportingFromLog = false;

std::string RecordOf(const CrashReport& report) {
    nlohmann::ordered_json record;
    record["errorClass"] = report.errorClass;
    record["message"] = report.message;
    record["handled"] = report.handled;
    record["breadcrumbs"] = report.breadcrumbs;
    // Starting from an explicit object makes a report without metadata write {} instead of null.
    nlohmann::ordered_json sections = nlohmann::ordered_json::object();
    for (const auto& [name, values] : report.metadata) {
        nlohmann::ordered_json section = nlohmann::ordered_json::object();
        for (const auto& [key, value] : values) section[key] = value;
        sections[name] = std::move(section);
    }
    record["metadata"] = std::move(sections);
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

RecordingCrashReporter::RecordingCrashReporter(std::string jsonLinesPath)
    : journal_(std::move(jsonLinesPath)) {}

// The log holds a handler bound to this object, so it has to be removed before the members go. It
// is built from the same object and method that Start registered.
RecordingCrashReporter::~RecordingCrashReporter() {
    if (listening_)
        Debug::RemoveLogMessageReceivedThreaded(
            LogMessageHandler(this, &RecordingCrashReporter::OnLogMessage));
}

void RecordingCrashReporter::Configure(const CrashReporterConfiguration& configuration) {
    std::lock_guard lock(mutex_);
    configuration_ = configuration;
    // A negative limit becomes 0, which keeps no breadcrumbs. LeaveBreadcrumb relies on this,
    // since a negative value cast to size_t would turn into a huge limit.
    configuration_.maxBreadcrumbs = std::max(0, configuration.maxBreadcrumbs);
}

void RecordingCrashReporter::AddOnSend(CrashReportHook hook) {
    // Refusing empty hooks here lets Report call each one without checking it.
    if (!hook) throw ArgumentNullException("hook");
    std::lock_guard lock(mutex_);
    hooks_.push_back(std::move(hook));
}

void RecordingCrashReporter::Start() {
    bool listen = false;
    {
        std::lock_guard lock(mutex_);
        started_ = true;
        // listening_ is claimed under the lock, so concurrent or repeated Starts subscribe once.
        // Turning log reporting on after Start takes another Start to subscribe.
        listen = configuration_.reportEngineLogErrors && !listening_;
        listening_ = listening_ || listen;
    }
    // Done outside the lock, because the log calls back into OnLogMessage, which takes the same
    // mutex.
    if (listen)
        Debug::AddLogMessageReceivedThreaded(
            LogMessageHandler(this, &RecordingCrashReporter::OnLogMessage));
}

bool RecordingCrashReporter::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

void RecordingCrashReporter::NotifyHandled(const std::exception& error) {
    CrashReport report;
    // Engine exceptions carry their own kind and message; others are filed under the general class
    // name with the text of what().
    if (const auto* known = dynamic_cast<const Exception*>(&error)) {
        report.errorClass = known->kind();
        report.message = known->message();
    } else {
        report.errorClass = "std::exception";
        report.message = error.what();
    }
    report.handled = true;
    Report(std::move(report));
}

void RecordingCrashReporter::LeaveBreadcrumb(const std::string& message) {
    std::lock_guard lock(mutex_);
    breadcrumbs_.push_back(message);
    const auto limit = static_cast<std::size_t>(configuration_.maxBreadcrumbs);
    // Drops the oldest down to the limit. With 25 kept and the limit since lowered to 10, the next
    // breadcrumb makes 26 and the first 16 go.
    if (breadcrumbs_.size() > limit)
        breadcrumbs_.erase(breadcrumbs_.begin(),
                           breadcrumbs_.begin() + static_cast<long>(breadcrumbs_.size() - limit));
}

bool RecordingCrashReporter::hasApiKey() const {
    std::lock_guard lock(mutex_);
    return !configuration_.apiKey.empty();
}
int RecordingCrashReporter::maxBreadcrumbs() const {
    std::lock_guard lock(mutex_);
    return configuration_.maxBreadcrumbs;
}
bool RecordingCrashReporter::reportsEngineLogErrors() const {
    std::lock_guard lock(mutex_);
    return configuration_.reportEngineLogErrors;
}

std::vector<CrashReport> RecordingCrashReporter::Reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}

std::vector<std::string> RecordingCrashReporter::Breadcrumbs() const {
    std::lock_guard lock(mutex_);
    return breadcrumbs_;
}

// Breadcrumbs and hooks are copied under the lock, and the hooks then run without it, so a hook
// may leave a breadcrumb or add a hook; either counts from the next report on. The breadcrumbs are
// not cleared, so later reports carry them again.
void RecordingCrashReporter::Report(CrashReport report) {
    std::vector<CrashReportHook> hooks;
    {
        std::lock_guard lock(mutex_);
        if (!started_) return;
        report.breadcrumbs = breadcrumbs_;
        hooks = hooks_;
    }
    // Hooks run in the order added and may edit the report, which later hooks and the record then
    // see. The first to return false drops it, and the rest do not run.
    for (const auto& hook : hooks)
        if (!hook(report)) return;
    // The record is made before the report is moved into the list.
    journal_.Append(RecordOf(report));
    std::lock_guard lock(mutex_);
    reports_.push_back(std::move(report));
}

void RecordingCrashReporter::OnLogMessage(const std::string& message, const std::string&,
                                          LogType type) {
    if (type != LogType::Error && type != LogType::Assert && type != LogType::Exception) return;
    if (reportingFromLog) return;
    {
        std::lock_guard lock(mutex_);
        // Checked for each message, so switching the option off through Configure takes effect
        // without unsubscribing.
        if (!configuration_.reportEngineLogErrors) return;
    }
    // The destructor resets the flag even when a hook throws; left set, it would silence log
    // reports on this thread for good. Being thread-local, it does not hold back errors logged by
    // other threads.
    struct Guard {
        Guard() { reportingFromLog = true; }
        ~Guard() { reportingFromLog = false; }
    } guard;
    // handled keeps its default of false, which sets these apart from NotifyHandled's reports.
    CrashReport report;
    report.errorClass = LogTypeName(type);
    report.message = message;
    Report(std::move(report));
}

namespace {
ServiceHolder<ICrashReporter, RecordingCrashReporter>& Holder() {
    static ServiceHolder<ICrashReporter, RecordingCrashReporter> holder;
    return holder;
}
}  // namespace

ICrashReporter& CrashReporting::Reporter() { return Holder().Get(); }
void CrashReporting::SetReporter(std::shared_ptr<ICrashReporter> reporter) {
    Holder().Set(std::move(reporter));
}

}  // namespace Engine::Telemetry

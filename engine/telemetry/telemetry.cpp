/*
 * Swaps all five telemetry services of the process in one go, either for recording ones that
 * append to files in a folder or back to the defaults. The setters run one after another, so
 * another thread may briefly meet old and new services side by side.
 */
#include "engine/telemetry/telemetry.h"

#include "engine/system/files.h"
#include "engine/telemetry/analytics.h"
#include "engine/telemetry/attribution.h"
#include "engine/telemetry/crash_reporter.h"
#include "engine/telemetry/engagement.h"

namespace Engine::Telemetry {

void RecordInFolder(const std::string& folder) {
    // A Journal only stores its path until the first Append, so an unwritable folder shows up
    // then.
    CrashReporting::SetReporter(
        std::make_shared<RecordingCrashReporter>(Path::Combine(folder, "crash-reports.jsonl")));
    Analytics::SetService(
        std::make_shared<RecordingAnalyticsService>(Path::Combine(folder, "analytics.jsonl")));
    Attribution::SetService(
        std::make_shared<RecordingAttributionService>(Path::Combine(folder, "attribution.jsonl")));
    AudienceMeasurement::SetService(
        std::make_shared<RecordingAudienceMeasurementService>(Path::Combine(folder, "audience.jsonl")));
    Engagement::SetService(
        std::make_shared<RecordingEngagementService>(Path::Combine(folder, "engagement.jsonl")));
}

void ResetForTests() {
    CrashReporting::SetReporter(nullptr);
    Analytics::SetService(nullptr);
    Attribution::SetService(nullptr);
    AudienceMeasurement::SetService(nullptr);
    Engagement::SetService(nullptr);
}

}  // namespace Engine::Telemetry

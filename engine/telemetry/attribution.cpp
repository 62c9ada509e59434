/*
 * Records what the attribution and audience-measurement services are told, each with its own
 * mutex, journal and process-wide holder. A call updates its fields under the lock, then appends a
 * JSON line after releasing it. Attribution is normally started by a scene object waking, while
 * tracking depends on the enabled flag alone and not on having been started.
 */
#include "engine/telemetry/attribution.h"

#include <nlohmann/json.hpp>

namespace Engine::Telemetry {

namespace {

using Json = nlohmann::ordered_json;

// Compact output keeps each record to one journal line, and malformed UTF-8 in a token is replaced
// instead of throwing.
std::string Text(const Json& record) {
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

ServiceHolder<IAttributionService, RecordingAttributionService>& AttributionHolder() {
    static ServiceHolder<IAttributionService, RecordingAttributionService> holder;
    return holder;
}
ServiceHolder<IAudienceMeasurementService, RecordingAudienceMeasurementService>& AudienceHolder() {
    static ServiceHolder<IAudienceMeasurementService, RecordingAudienceMeasurementService> holder;
    return holder;
}

}  // namespace

RecordingAttributionService::RecordingAttributionService(std::string jsonLinesPath)
    : journal_(std::move(jsonLinesPath)) {}

// May be called repeatedly: each call is counted and journaled, and the latest environment wins.
// The enabled flag is not consulted.
void RecordingAttributionService::Start(AttributionEnvironment environment) {
    {
        std::lock_guard lock(mutex_);
        ++starts_;
        environment_ = environment;
    }
    journal_.Append(Text(Json{
        {"op", "start"},
        {"environment",
         environment == AttributionEnvironment::Production ? "production" : "sandbox"}}));
}

bool RecordingAttributionService::isStarted() const {
    std::lock_guard lock(mutex_);
    return starts_ > 0;
}

void RecordingAttributionService::TrackEvent(const std::string& eventToken) {
    {
        std::lock_guard lock(mutex_);
        // A disabled service leaves no trace of the event in either the list or the journal, and
        // enabling it later does not bring the event back.
        if (!enabled_) return;
        tracked_.push_back(eventToken);
    }
    journal_.Append(Text(Json{{"op", "event"}, {"token", eventToken}}));
}

void RecordingAttributionService::SetEnabled(bool enabled) {
    {
        std::lock_guard lock(mutex_);
        enabled_ = enabled;
    }
    journal_.Append(Text(Json{{"op", "enabled"}, {"value", enabled}}));
}

bool RecordingAttributionService::isEnabled() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

// Counts Start calls, so two starters waking against the same service give 2.
int RecordingAttributionService::starts() const {
    std::lock_guard lock(mutex_);
    return starts_;
}
// Sandbox until the first Start, so isStarted is needed to tell that default from a real sandbox
// start.
AttributionEnvironment RecordingAttributionService::environment() const {
    std::lock_guard lock(mutex_);
    return environment_;
}
// Returns a copy, which the caller can walk while other threads go on tracking.
std::vector<std::string> RecordingAttributionService::TrackedEvents() const {
    std::lock_guard lock(mutex_);
    return tracked_;
}

IAttributionService& Attribution::Service() { return AttributionHolder().Get(); }
void Attribution::SetService(std::shared_ptr<IAttributionService> service) {
    AttributionHolder().Set(std::move(service));
}

// The service is looked up at the moment of waking, so a replacement has to be set before the
// scene object wakes to be the one started.
void AttributionStarter::Awake() { Attribution::Service().Start(environment); }

RecordingAudienceMeasurementService::RecordingAudienceMeasurementService(std::string jsonLinesPath)
    : journal_(std::move(jsonLinesPath)) {}

// Repeated calls leave the flag as it is but add a journal line each.
void RecordingAudienceMeasurementService::Start() {
    {
        std::lock_guard lock(mutex_);
        started_ = true;
    }
    journal_.Append(Text(Json{{"op", "start"}}));
}

bool RecordingAudienceMeasurementService::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

IAudienceMeasurementService& AudienceMeasurement::Service() { return AudienceHolder().Get(); }
void AudienceMeasurement::SetService(std::shared_ptr<IAudienceMeasurementService> service) {
    AudienceHolder().Set(std::move(service));
}

}  // namespace Engine::Telemetry

/*
 * Keeps a local account of analytics calls: the state sits behind one mutex, and interface calls
 * that change it also append a JSON line to the journal. An event travels in two steps:
 * RecordEvent wraps it in an action, and running that action reaches Send, which stores and
 * journals it under the pseudonym current at that moment. The state lock is released before the
 * journal or a caller's callback is entered.
 */
#include "engine/telemetry/analytics.h"

#include <nlohmann/json.hpp>

namespace Engine::Telemetry {

namespace {

using Json = nlohmann::ordered_json;

// An indent of -1 keeps the record on one line, as a JSON-lines journal needs. Invalid UTF-8 in a
// name or value is replaced instead of making dump throw.
std::string Text(const Json& record) {
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const char* LevelName(AnalyticsLogLevel level) {
    switch (level) {
        case AnalyticsLogLevel::None: return "none";
        case AnalyticsLogLevel::Error: return "error";
        case AnalyticsLogLevel::Warning: return "warning";
        case AnalyticsLogLevel::Info: return "info";
        case AnalyticsLogLevel::Debug: return "debug";
        case AnalyticsLogLevel::Verbose: return "verbose";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

}  // namespace

// Out of line: GCC 12 wrongly finds the moved variant uninitialised when
// these are inlined into callers.
AnalyticsEvent& AnalyticsEvent::Add(std::string name, std::string value) {
    parameters_.emplace_back(std::move(name), Value(std::in_place_type<std::string>, std::move(value)));
    return *this;
}
// A pointer converts to bool in preference to std::string, so the header's const char* overload
// must stay: without it Add("mode", "easy") would land here and store true.
AnalyticsEvent& AnalyticsEvent::Add(std::string name, bool value) {
    parameters_.emplace_back(std::move(name), Value(std::in_place_type<bool>, value));
    return *this;
}
AnalyticsEvent& AnalyticsEvent::Add(std::string name, std::int64_t value) {
    parameters_.emplace_back(std::move(name), Value(std::in_place_type<std::int64_t>, value));
    return *this;
}

// Names are not made unique by Add, so this gives the first match. The pointer goes into the
// event's vector and is invalid once another Add reallocates it or the event is destroyed.
const AnalyticsEvent::Value* AnalyticsEvent::Find(const std::string& parameter) const {
    for (const auto& [name, value] : parameters_)
        if (name == parameter) return &value;
    return nullptr;
}

RecordingAnalyticsService::RecordingAnalyticsService(std::string jsonLinesPath)
    : journal_(std::move(jsonLinesPath)) {}

// Affects requests made afterwards; this sets up the recorder and writes no journal line.
void RecordingAnalyticsService::SetPiplConsentRequiredAnswer(bool required) {
    std::lock_guard lock(mutex_);
    consentRequiredAnswer_ = required;
}

void RecordingAnalyticsService::SetLogLevel(AnalyticsLogLevel level) {
    {
        std::lock_guard lock(mutex_);
        logLevel_ = level;
    }
    journal_.Append(Text(Json{{"op", "logLevel"}, {"level", LevelName(level)}}));
}

// Answers on the calling thread before returning, though the interface also allows a later answer.
void RecordingAnalyticsService::RequestPiplConsentRequired(Delegate<void(bool)> answer) {
    bool required;
    {
        std::lock_guard lock(mutex_);
        required = consentRequiredAnswer_;
    }
    journal_.Append(Text(Json{{"op", "piplConsentRequired"}, {"answer", required}}));
    // Called with the lock released, so the callback may call back into the service, for example
    // SetPiplConsents, without deadlocking on the non-recursive mutex.
    if (answer) answer(required);
}

void RecordingAnalyticsService::SetPiplConsents(bool dataUse, bool dataExport) {
    {
        std::lock_guard lock(mutex_);
        consents_ = std::make_pair(dataUse, dataExport);
    }
    journal_.Append(
        Text(Json{{"op", "piplConsents"}, {"dataUse", dataUse}, {"dataExport", dataExport}}));
}

bool RecordingAnalyticsService::hasStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

void RecordingAnalyticsService::Start(const std::string& userId) {
    // Only the pseudonym is stored and journaled; the raw id goes no further than this call. A
    // second Start replaces the user.
    const std::string user = Pseudonym(userId);
    {
        std::lock_guard lock(mutex_);
        started_ = true;
        user_ = user;
    }
    journal_.Append(Text(Json{{"op", "start"}, {"user", user}}));
}

void RecordingAnalyticsService::Stop() {
    {
        std::lock_guard lock(mutex_);
        started_ = false;
        // Events sent after this are still recorded, with an empty user.
        user_.clear();
    }
    journal_.Append(Text(Json{{"op", "stop"}}));
}

// Nothing is stored or journaled until the action runs, and running it twice sends the event
// twice. The action holds a plain pointer to the service, so it must not be run after the service
// is destroyed.
AnalyticsFollowUp RecordingAnalyticsService::RecordEvent(AnalyticsEvent event) {
    return [this, event = std::move(event)] { Send(event); };
}

void RecordingAnalyticsService::Send(const AnalyticsEvent& event) {
    std::string user;
    {
        // The user is copied under the same lock as the stored event, so the journal line names
        // the same user even if Stop runs in between.
        std::lock_guard lock(mutex_);
        user = user_;
        sent_.push_back(SentEvent{event, user});
    }
    Json parameters = Json::object();
    // visit writes each value with its own JSON type, so an integer 3 becomes 3 and not "3". The
    // name is captured by an initialiser because C++17 lambdas cannot capture a structured binding
    // directly.
    for (const auto& [name, value] : event.parameters())
        std::visit([&, &name = name](const auto& v) { parameters[name] = v; }, value);
    journal_.Append(Text(Json{{"op", "event"},
                              {"name", event.name()},
                              {"parameters", std::move(parameters)},
                              {"user", user}}));
}

void RecordingAnalyticsService::RegisterForPushNotifications() {
    {
        std::lock_guard lock(mutex_);
        ++pushRegistrations_;
    }
    journal_.Append(Text(Json{{"op", "registerForPush"}}));
}

AnalyticsLogLevel RecordingAnalyticsService::logLevel() const {
    std::lock_guard lock(mutex_);
    return logLevel_;
}
std::optional<std::pair<bool, bool>> RecordingAnalyticsService::piplConsents() const {
    std::lock_guard lock(mutex_);
    return consents_;
}
std::string RecordingAnalyticsService::userPseudonym() const {
    std::lock_guard lock(mutex_);
    return user_;
}
int RecordingAnalyticsService::pushRegistrations() const {
    std::lock_guard lock(mutex_);
    return pushRegistrations_;
}
std::vector<RecordingAnalyticsService::SentEvent> RecordingAnalyticsService::Sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

namespace {
// A function-local static is built on first use, and C++ makes that initialisation thread-safe.
ServiceHolder<IAnalyticsService, RecordingAnalyticsService>& Holder() {
    static ServiceHolder<IAnalyticsService, RecordingAnalyticsService> holder;
    return holder;
}
}  // namespace

IAnalyticsService& Analytics::Service() { return Holder().Get(); }
void Analytics::SetService(std::shared_ptr<IAnalyticsService> service) {
    Holder().Set(std::move(service));
}

}  // namespace Engine::Telemetry

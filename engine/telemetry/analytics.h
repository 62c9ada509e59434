#pragma once
// The analytics service the application sends its events to. Nothing
// leaves the machine: the process's service records what it is told in a
// journal. The user id it is started with appears in its records only as
// a pseudonym.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/telemetry/telemetry_record.h"

namespace Engine::Telemetry {

enum class AnalyticsLogLevel { None, Error, Warning, Info, Debug, Verbose };

// A named event with its parameters in the order they were added.
class AnalyticsEvent {
  public:
    using Value = std::variant<std::string, bool, std::int64_t>;

    explicit AnalyticsEvent(std::string name) : name_(std::move(name)) {}

    AnalyticsEvent& Add(std::string name, std::string value);
    AnalyticsEvent& Add(std::string name, const char* value) {
        return Add(std::move(name), std::string(value ? value : ""));
    }
    AnalyticsEvent& Add(std::string name, bool value);
    AnalyticsEvent& Add(std::string name, std::int64_t value);
    AnalyticsEvent& Add(std::string name, int value) {
        return Add(std::move(name), static_cast<std::int64_t>(value));
    }

    const std::string& name() const noexcept { return name_; }
    const std::vector<std::pair<std::string, Value>>& parameters() const noexcept {
        return parameters_;
    }
    // Null when the event has no parameter of that name.
    const Value* Find(const std::string& parameter) const;

  private:
    std::string name_;
    std::vector<std::pair<std::string, Value>> parameters_;
};

// What the caller runs once the service has taken an event: it sends it.
using AnalyticsFollowUp = std::function<void()>;

class IAnalyticsService {
  public:
    virtual ~IAnalyticsService() = default;
    virtual void SetLogLevel(AnalyticsLogLevel level) = 0;
    // Asks whether the user's data may be used only with consent under
    // China's personal-information law; the answer comes through the
    // callback, possibly later.
    virtual void RequestPiplConsentRequired(Delegate<void(bool)> answer) = 0;
    virtual void SetPiplConsents(bool dataUse, bool dataExport) = 0;
    virtual bool hasStarted() const = 0;
    virtual void Start(const std::string& userId) = 0;
    virtual void Stop() = 0;
    // Takes the event; the returned action sends it.
    virtual AnalyticsFollowUp RecordEvent(AnalyticsEvent event) = 0;
    // The device's primary registration for push notifications.
    virtual void RegisterForPushNotifications() = 0;
};

// Safe from any thread. Every call is a record: {"op": ...} with what it
// carried, the user as its pseudonym.
class RecordingAnalyticsService final : public IAnalyticsService {
  public:
    struct SentEvent {
        AnalyticsEvent event;
        std::string userPseudonym;  // empty while not started
    };

    explicit RecordingAnalyticsService(std::string jsonLinesPath = {});

    // The answer to the consent question (none by default: not required).
    void SetPiplConsentRequiredAnswer(bool required);

    void SetLogLevel(AnalyticsLogLevel level) override;
    void RequestPiplConsentRequired(Delegate<void(bool)> answer) override;
    void SetPiplConsents(bool dataUse, bool dataExport) override;
    bool hasStarted() const override;
    void Start(const std::string& userId) override;
    void Stop() override;
    AnalyticsFollowUp RecordEvent(AnalyticsEvent event) override;
    void RegisterForPushNotifications() override;

    AnalyticsLogLevel logLevel() const;
    // Data use and data export, once set.
    std::optional<std::pair<bool, bool>> piplConsents() const;
    // The pseudonym of the user the service runs under; empty when stopped.
    std::string userPseudonym() const;
    int pushRegistrations() const;
    std::vector<SentEvent> Sent() const;
    std::vector<std::string> Records() const { return journal_.Records(); }

  private:
    void Send(const AnalyticsEvent& event);

    mutable std::mutex mutex_;
    AnalyticsLogLevel logLevel_ = AnalyticsLogLevel::Warning;
    bool consentRequiredAnswer_ = false;
    std::optional<std::pair<bool, bool>> consents_;
    bool started_ = false;
    std::string user_;
    int pushRegistrations_ = 0;
    std::vector<SentEvent> sent_;
    Journal journal_;
};

class Analytics {
  public:
    Analytics() = delete;
    // The process's service: a recording one in memory unless one was set.
    static IAnalyticsService& Service();
    // None goes back to a fresh default on next use.
    static void SetService(std::shared_ptr<IAnalyticsService> service);
};

}  // namespace Engine::Telemetry

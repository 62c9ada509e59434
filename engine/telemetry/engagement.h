#pragma once
// The engagement-campaign service: it decides which campaign message to show
// and when, hands each triggered message to the one listener the
// application attached, and is told when a message's format was shown, a
// button pressed or a campaign dismissed. Nothing leaves the machine: the
// process's service records what it is told in a journal, and messages
// reach the listener only when something triggers them (a test, a
// developer's tool).
//
// Listener calls run on the thread that triggers or reports: the main
// thread in this application.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/telemetry/telemetry_record.h"

namespace Engine::Telemetry {

// What a button does: close the message, or hand its action text (a link)
// to the application.
enum class EngagementActionType { Dismiss, Action };

enum class EngagementOrientation { Portrait, Landscape };

struct EngagementButton {
    std::string name;
    EngagementActionType actionType = EngagementActionType::Dismiss;
    std::string actionText;
};

// One layout of a message, for one screen orientation.
struct EngagementFormat {
    std::string name;
    EngagementOrientation orientation = EngagementOrientation::Portrait;
    std::vector<EngagementButton> buttons;
};

enum class CampaignStatus { Active, Paused, Deleted };

struct EngagementCampaign {
    std::string id;
    CampaignStatus status = CampaignStatus::Active;
};

struct EngagementMessage {
    std::string name;
    std::vector<EngagementFormat> formats;
    EngagementCampaign campaign;

    // The first format for the orientation; null when there is none.
    const EngagementFormat* FormatFor(EngagementOrientation orientation) const;
    const EngagementFormat* PortraitFormat() const {
        return FormatFor(EngagementOrientation::Portrait);
    }
};
using EngagementMessagePtr = std::shared_ptr<const EngagementMessage>;

class IEngagementListener {
  public:
    virtual ~IEngagementListener() = default;
    virtual void OnMessageTriggered(const EngagementMessagePtr& message) = 0;
    // An action button was pressed; its action text.
    virtual void OnAction(const std::string& customAction) = 0;
    virtual void OnDismiss(const EngagementFormat& format) = 0;
    virtual void OnShow(const EngagementFormat& format) = 0;
    virtual void OnShowing(const EngagementFormat& format) = 0;
    virtual void DismissCurrentMessage() = 0;
};

class IEngagementService {
  public:
    virtual ~IEngagementService() = default;
    // The one listener; none detaches it.
    virtual void SetListener(std::shared_ptr<IEngagementListener> listener) = 0;
    virtual std::shared_ptr<IEngagementListener> listener() const = 0;
    virtual void ReportFormatShown(const EngagementMessage& message,
                                   const EngagementFormat& format) = 0;
    virtual void ReportButtonPressed(const EngagementMessage& message,
                                     const EngagementButton& button) = 0;
    virtual void ReportCampaignDismissed(const EngagementMessage& message) = 0;
};

// Safe from any thread; the listener is called outside the service's lock.
// Every call is a record: {"op": ...} with the message's and the
// campaign's names (never an action text: a link may carry what a journal
// should not).
class RecordingEngagementService final : public IEngagementService {
  public:
    struct Report {
        enum class Kind { Shown, Pressed, Dismissed };
        Kind kind;
        std::string message;
        // The format shown, the button pressed, the campaign dismissed.
        std::string subject;
        bool operator==(const Report&) const = default;
    };

    explicit RecordingEngagementService(std::string jsonLinesPath = {});

    // What the campaign side does when it decides to show a message: hands it
    // to the listener. False when no listener is attached (nothing heard it).
    bool Trigger(const EngagementMessagePtr& message);

    void SetListener(std::shared_ptr<IEngagementListener> listener) override;
    std::shared_ptr<IEngagementListener> listener() const override;
    // Each also tells the listener, as the service does once it has drawn a
    // format (OnShowing, OnShow), run an action (OnAction) or closed a
    // message (OnDismiss with its portrait format, when it has one).
    void ReportFormatShown(const EngagementMessage& message,
                           const EngagementFormat& format) override;
    void ReportButtonPressed(const EngagementMessage& message,
                             const EngagementButton& button) override;
    void ReportCampaignDismissed(const EngagementMessage& message) override;

    std::vector<Report> Reports() const;
    std::vector<std::string> Records() const { return journal_.Records(); }

  private:
    void Note(Report report, const char* op, const char* subjectKey);

    mutable std::mutex mutex_;
    std::shared_ptr<IEngagementListener> listener_;
    std::vector<Report> reports_;
    Journal journal_;
};

class Engagement {
  public:
    Engagement() = delete;
    // The process's service: a recording one in memory unless one was set.
    static IEngagementService& Service();
    // None goes back to a fresh default on next use.
    static void SetService(std::shared_ptr<IEngagementService> service);
    // The process's service when it is the recording one; null otherwise.
    static RecordingEngagementService* Recording();
};

}  // namespace Engine::Telemetry

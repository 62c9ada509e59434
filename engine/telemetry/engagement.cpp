/*
 * Records the life of engagement messages and passes it on to a single optional listener. Trigger
 * announces a message, and the code that displays it then reports formats shown, buttons pressed
 * and dismissal. Each step is journaled before the listener hears of it, and the listener is
 * called without the service's lock, so it may call back into the service.
 */
#include "engine/telemetry/engagement.h"

#include <nlohmann/json.hpp>

namespace Engine::Telemetry {

namespace {

using Json = nlohmann::ordered_json;

// One line per record; text that is not valid UTF-8 is replaced instead of throwing.
std::string Text(const Json& record) {
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

ServiceHolder<IEngagementService, RecordingEngagementService>& Holder() {
    static ServiceHolder<IEngagementService, RecordingEngagementService> holder;
    return holder;
}

}  // namespace

// The first format of that orientation wins. The pointer goes into the message's own list and must
// not outlive it.
const EngagementFormat* EngagementMessage::FormatFor(EngagementOrientation orientation) const {
    for (const EngagementFormat& f : formats)
        if (f.orientation == orientation) return &f;
    return nullptr;
}

RecordingEngagementService::RecordingEngagementService(std::string jsonLinesPath)
    : journal_(std::move(jsonLinesPath)) {}

// Returns true only when a listener was told. Without one the trigger is still journaled; a null
// message leaves no record.
bool RecordingEngagementService::Trigger(const EngagementMessagePtr& message) {
    if (!message) return false;
    journal_.Append(Text(Json{{"op", "trigger"}, {"message", message->name}}));
    std::shared_ptr<IEngagementListener> heard = listener();
    if (!heard) return false;
    heard->OnMessageTriggered(message);
    return true;
}

void RecordingEngagementService::SetListener(std::shared_ptr<IEngagementListener> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

// Returns an owning copy, so a listener replaced by SetListener during a callback stays alive
// until that callback returns.
std::shared_ptr<IEngagementListener> RecordingEngagementService::listener() const {
    std::lock_guard lock(mutex_);
    return listener_;
}

// subjectKey names the JSON field for the subject: a press of "ok" on "sale" gives
// {"op":"pressed","message":"sale","button":"ok"}. The journal line is built first, as the report
// is moved from afterwards.
void RecordingEngagementService::Note(Report report, const char* op, const char* subjectKey) {
    journal_.Append(
        Text(Json{{"op", op}, {"message", report.message}, {subjectKey, report.subject}}));
    std::lock_guard lock(mutex_);
    reports_.push_back(std::move(report));
}

void RecordingEngagementService::ReportFormatShown(const EngagementMessage& message,
                                                   const EngagementFormat& format) {
    Note({Report::Kind::Shown, message.name, format.name}, "shown", "format");
    // One copy of the pointer serves both calls, so the listener that gets OnShowing also gets
    // OnShow, even if it is replaced in between.
    if (std::shared_ptr<IEngagementListener> heard = listener()) {
        heard->OnShowing(format);
        heard->OnShow(format);
    }
}

void RecordingEngagementService::ReportButtonPressed(const EngagementMessage& message,
                                                     const EngagementButton& button) {
    Note({Report::Kind::Pressed, message.name, button.name}, "pressed", "button");
    // Presses of other action types are recorded but not passed to the listener.
    if (button.actionType != EngagementActionType::Action) return;
    if (std::shared_ptr<IEngagementListener> heard = listener()) heard->OnAction(button.actionText);
}

void RecordingEngagementService::ReportCampaignDismissed(const EngagementMessage& message) {
    Note({Report::Kind::Dismissed, message.name, message.campaign.id}, "dismissed", "campaign");
    std::shared_ptr<IEngagementListener> heard = listener();
    if (!heard) return;
    // The listener is told through the portrait format; for a message without one the dismissal is
    // only recorded.
    if (const EngagementFormat* format = message.PortraitFormat()) heard->OnDismiss(*format);
}

std::vector<RecordingEngagementService::Report> RecordingEngagementService::Reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}

IEngagementService& Engagement::Service() { return Holder().Get(); }

void Engagement::SetService(std::shared_ptr<IEngagementService> service) {
    Holder().Set(std::move(service));
}

// Null when the service in use is of another type, so callers must check before reading reports.
RecordingEngagementService* Engagement::Recording() {
    return dynamic_cast<RecordingEngagementService*>(&Service());
}

}  // namespace Engine::Telemetry

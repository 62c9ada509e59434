/*
 * Subscribes to the engine's threaded log event for the object's lifetime and stores what arrives
 * under a mutex that the queries also take.
 */
#include "tests/support/log_capture.h"

namespace TestSupport {

LogCapture::LogCapture() : handler_(this, &LogCapture::OnLog) {
    // Registering in the body means the mutex and list OnLog uses are already constructed.
    Engine::Debug::AddLogMessageReceivedThreaded(handler_);
}

LogCapture::~LogCapture() {
    Engine::Debug::RemoveLogMessageReceivedThreaded(handler_);
}

void LogCapture::OnLog(const std::string& message, const std::string& stackTrace,
                       Engine::LogType type) {
    std::lock_guard lock(mutex_);
    messages_.push_back({message, stackTrace, type});
}

std::vector<LoggedMessage> LogCapture::Messages() const {
    std::lock_guard lock(mutex_);
    // The copy is made while the lock is held, so callers can iterate it as logging continues.
    return messages_;
}

std::size_t LogCapture::Count(Engine::LogType type, const std::string& containing) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& m : messages_)
        if (m.type == type &&
            (containing.empty() || m.message.find(containing) != std::string::npos))
            ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
}

}  // namespace TestSupport

#pragma once
// Records every engine log message while it lives, from any thread.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace TestSupport {

struct LoggedMessage {
    std::string message;
    std::string stackTrace;
    Engine::LogType type;
};

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LoggedMessage> Messages() const;
    // Number of messages of the type; with a text, only those containing it.
    std::size_t Count(Engine::LogType type, const std::string& containing = {}) const;
    bool Contains(Engine::LogType type, const std::string& containing) const {
        return Count(type, containing) > 0;
    }
    void Clear();

  private:
    void OnLog(const std::string& message, const std::string& stackTrace, Engine::LogType type);
    mutable std::mutex mutex_;
    std::vector<LoggedMessage> messages_;
    Engine::LogMessageHandler handler_;
};

}  // namespace TestSupport

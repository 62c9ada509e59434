#pragma once
// The engine log: four levels plus assertions, an optional context object,
// and a threaded log-message event raised on whatever thread logged.

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/delegate.h"

namespace Engine {

class Object;
class Value;

// The engine's log type numbers; stored and compared as these numbers.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// "Error", "Assert", "Warning", "Log", "Exception".
const char* LogTypeName(LogType type) noexcept;

using LogMessageHandler =
    Delegate<void(const std::string& message, const std::string& stackTrace, LogType type)>;

// "{0} and {1}" style formatting with the runtime's text forms of the
// arguments; "{{" and "}}" are literal braces. A placeholder past the
// arguments throws FormatException "Index (zero based) must be greater than
// or equal to zero and less than the size of the argument list.".
std::string FormatIndexed(std::string_view format, std::initializer_list<Value> args);

// The current call stack, one frame per line; may be empty.
std::string CaptureStackTrace(int skipFrames = 0);

namespace Debug {

void Log(std::string_view message, const Object* context = nullptr);
void LogWarning(std::string_view message, const Object* context = nullptr);
void LogError(std::string_view message, const Object* context = nullptr);
void LogAssertion(std::string_view message, const Object* context = nullptr);
// The message is "<Kind>: <what()>", as the runtime printed exceptions.
void LogException(const std::exception& error, const Object* context = nullptr);
// For a catch (...) block: logs the exception being handled, as
// LogException for a std::exception and as an exception of unknown kind for
// anything else thrown, so a boundary that must survive its callbacks
// catches everything.
void LogCurrentException(const Object* context = nullptr);
// The general form; errors, asserts and exceptions capture a stack trace
// when none is given.
void LogMessage(LogType type, std::string_view message, const Object* context = nullptr);
void LogMessage(LogType type, std::string_view message, std::string stackTrace,
                const Object* context);

// The threaded log-message event: handlers run on the logging thread, in
// the order they were added, with the list as it stood when the message was
// logged. Safe to add or remove while other threads log.
void AddLogMessageReceivedThreaded(const LogMessageHandler& handler);
void RemoveLogMessageReceivedThreaded(const LogMessageHandler& handler);

// Echo of every message to standard error; on by default, off in tests.
void SetConsoleEcho(bool on);
bool ConsoleEcho();

}  // namespace Debug

// The engine's logger interface, which services may accept through
// SetLogger. The default logger forwards to Debug.
class ILogger {
  public:
    virtual ~ILogger() = default;
    virtual void Log(LogType type, std::string_view message, const Object* context = nullptr) = 0;
    void LogFormat(LogType type, std::string_view format, std::initializer_list<Value> args);
};

ILogger& DefaultLogger();

}  // namespace Engine

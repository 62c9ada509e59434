/*
 * Routes log calls down one path: the level helpers and the default logger end in the
 * four-argument Debug::LogMessage, which echoes to standard error and then calls the subscribed
 * handlers on the calling thread. The subscriber list is copied on write, so a dispatch walks a
 * snapshot and holds no lock while handlers run. Two counters chosen by an epoch let a removal
 * wait for dispatches that may still hold the older list. Placeholder formatting and stack capture
 * supply the text and trace that travel along this path.
 */
#include "engine/core/log.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/value.h"

namespace Engine {

const char* LogTypeName(LogType type) noexcept {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

// Works in one pass over the format. Argument text is appended and not scanned again, so braces
// inside an argument come out unchanged.
std::string FormatIndexed(std::string_view format, std::initializer_list<Value> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out.push_back('{');
                ++i;
                continue;
            }
            std::size_t close = format.find('}', i);
            if (close == std::string_view::npos)
                throw FormatException("Input string was not in a correct format.");
            std::string_view inner = format.substr(i + 1, close - i - 1);
            // Anything after ',' or ':' is dropped, so "{0,8}" and "{0:F2}" print the same as
            // "{0}".
            std::size_t colon = inner.find_first_of(",:");
            std::string_view digits = inner.substr(0, colon);
            if (digits.empty()) throw FormatException("Input string was not in a correct format.");
            std::size_t index = 0;
            for (char d : digits) {
                if (d < '0' || d > '9')
                    throw FormatException("Input string was not in a correct format.");
                index = index * 10 + static_cast<std::size_t>(d - '0');
            }
            if (index >= args.size())
                throw FormatException(
                    "Index (zero based) must be greater than or equal to zero and less than the "
                    "size of the "
                    "argument list.");
            out += (args.begin() + index)->ToString();
            // Resumes on the closing brace, which the loop's own increment then steps past.
            i = close;
        } else if (c == '}') {
            // "}}" gives one brace, and so does a lone '}', which is accepted as literal text; a
            // lone '{' throws.
            if (i + 1 < format.size() && format[i + 1] == '}') ++i;
            out.push_back('}');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string CaptureStackTrace(int skipFrames) {
    void* frames[64];
    int n = backtrace(frames, 64);
    // The extra 1 drops this function's own frame. The three-argument LogMessage passes 1 to drop
    // itself as well, giving a skip of 2. Negative requests count as 0.
    int skip = 1 + (skipFrames > 0 ? skipFrames : 0);
    if (n <= skip) return {};
    // backtrace_symbols returns a single malloc block holding the pointers and the strings, so one
    // free releases it all and the strings must not be freed one by one.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames + skip, n - skip),
                                                    std::free);
    if (!symbols) return {};
    std::string out;
    for (int i = 0; i < n - skip; ++i) {
        out += symbols.get()[i];
        out.push_back('\n');
    }
    return out;
}

namespace {
struct LogHub {
    std::mutex mutex;
    // A published list is not changed in place: writers build a new vector and swap the pointer
    // under the mutex, so a reader's copy of the pointer keeps its list alive and fixed.
    std::shared_ptr<const std::vector<LogMessageHandler>> handlers =
        std::make_shared<std::vector<LogMessageHandler>>();
    std::atomic<bool> echo{true};
    // Dispatches in flight per epoch; Remove flips the epoch and waits for
    // the old one to drain, so no thread still runs a removed handler.
    std::atomic<int> epoch{0};
    std::atomic<int> active[2] = {0, 0};
    std::mutex removeMutex;
    std::mutex echoMutex;
};
LogHub& Hub() {
    static LogHub* hub = new LogHub;  // never destroyed: threads may log during exit
    return *hub;
}

// Depth of log dispatches running on this thread, so a handler that
// unsubscribes from inside a dispatch does not wait for itself.
thread_local int tDispatchDepth = 0;

bool WantsStack(LogType type) {
    return type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
}
}  // namespace

namespace Debug {

void LogMessage(LogType type, std::string_view message, std::string stackTrace, const Object*) {
    auto& hub = Hub();
    std::string text(message);
    if (hub.echo.load(std::memory_order_relaxed)) {
        std::lock_guard lock(hub.echoMutex);
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
    }
    int e;
    // Counts this dispatch in, then checks the epoch again. If a removal flipped it in between,
    // that removal may already have seen this counter at zero, so the count is undone and taken
    // under the new epoch.
    for (;;) {
        e = hub.epoch.load();
        hub.active[e].fetch_add(1);
        if (hub.epoch.load() == e) break;
        hub.active[e].fetch_sub(1);
    }
    ++tDispatchDepth;
    // Undoes the depth and the count even when a handler throws; a count left raised would keep a
    // later removal waiting forever.
    struct Leave {
        LogHub& hub;
        int e;
        ~Leave() {
            --tDispatchDepth;
            hub.active[e].fetch_sub(1);
        }
    } leave{hub, e};
    // Must be read after the count is raised: a dispatch that a removal does not wait for then
    // reads the list only after the handler has left it.
    std::shared_ptr<const std::vector<LogMessageHandler>> snapshot;
    {
        std::lock_guard lock(hub.mutex);
        snapshot = hub.handlers;
    }
    for (const auto& h : *snapshot) h(text, stackTrace, type);
}

void LogMessage(LogType type, std::string_view message, const Object* context) {
    LogMessage(type, message, WantsStack(type) ? CaptureStackTrace(1) : std::string(), context);
}

void Log(std::string_view message, const Object* context) {
    LogMessage(LogType::Log, message, context);
}
void LogWarning(std::string_view message, const Object* context) {
    LogMessage(LogType::Warning, message, context);
}
void LogError(std::string_view message, const Object* context) {
    LogMessage(LogType::Error, message, context);
}
void LogAssertion(std::string_view message, const Object* context) {
    LogMessage(LogType::Assert, message, context);
}

void LogException(const std::exception& error, const Object* context) {
    const char* kind = "Exception";
    // Only the engine's own Exception has a kind; other standard exceptions are logged as
    // "Exception: " plus their what() text.
    if (auto e = dynamic_cast<const Exception*>(&error)) kind = e->kind();
    LogMessage(LogType::Exception, std::string(kind) + ": " + error.what(), context);
}

void LogCurrentException(const Object* context) {
    try {
        // Rethrows the exception being handled to recover its type. Outside a catch block there is
        // none, and the bare throw would end the program.
        throw;
    } catch (const std::exception& error) {
        LogException(error, context);
    } catch (...) {
        LogMessage(LogType::Exception, "Exception: An exception of an unknown kind was thrown.",
                   context);
    }
}

void AddLogMessageReceivedThreaded(const LogMessageHandler& handler) {
    // Empty handlers are ignored, but duplicates are kept: a handler added twice is called twice
    // for each message.
    if (!handler) return;
    auto& hub = Hub();
    std::lock_guard lock(hub.mutex);
    auto next = std::make_shared<std::vector<LogMessageHandler>>(*hub.handlers);
    next->push_back(handler);
    hub.handlers = std::move(next);
}

// Returns only once no other thread can still be calling the removed
// handler, so its receiver may be destroyed right after.
void RemoveLogMessageReceivedThreaded(const LogMessageHandler& handler) {
    auto& hub = Hub();
    std::lock_guard serial(hub.removeMutex);
    {
        std::lock_guard lock(hub.mutex);
        auto next = std::make_shared<std::vector<LogMessageHandler>>(*hub.handlers);
        // Searches from the end and erases one match, so removing A from A, B, A leaves A, B. With
        // no match the list keeps its contents.
        for (std::size_t i = next->size(); i-- > 0;) {
            if ((*next)[i] == handler) {
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        hub.handlers = std::move(next);
    }
    // This thread's own dispatch is still counted, so waiting here would never finish.
    if (tDispatchDepth > 0) return;
    // The shorter list is already published, so dispatches that enter after the flip use the other
    // counter and cannot see the removed handler. Only those counted under the old epoch need to
    // drain.
    int old = hub.epoch.load();
    hub.epoch.store(1 - old);
    while (hub.active[old].load() != 0) std::this_thread::yield();
}

void SetConsoleEcho(bool on) {
    Hub().echo.store(on);
}
bool ConsoleEcho() {
    return Hub().echo.load();
}

}  // namespace Debug

void ILogger::LogFormat(LogType type, std::string_view format, std::initializer_list<Value> args) {
    Log(type, FormatIndexed(format, args));
}

namespace {
class DebugLogger final : public ILogger {
  public:
    void Log(LogType type, std::string_view message, const Object* context) override {
        Debug::LogMessage(type, message, context);
    }
};
}  // namespace

ILogger& DefaultLogger() {
    static DebugLogger logger;
    return logger;
}

}  // namespace Engine

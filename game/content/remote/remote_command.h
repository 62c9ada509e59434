#pragma once
// The base of every web request of the game: a command that sends one HTTP
// request, tries again a fixed number of times a fixed number of seconds
// apart when there is no answer or an HTTP error status (not after a time-out
// nor for an address refused outright), and hands any other answer to its
// subclass. Requests go through the process's HTTP
// client (Engine::WebRequests); completions arrive on the main thread.
//
// "DOWNLOAD_FAILED" marks a failure of the server while the device is
// online, so it is dispatched only while the network monitor says
// connected.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/net/http/http_request.h"
#include "framework/services/commands/command_queue.h"

namespace Tavrix {
class EventDispatcher;
class Sequence;
}  // namespace Tavrix

namespace Charadix {

enum class ErrorReason : std::int32_t { None = 0, DownloadError = 1, DataParsingError = 2 };

// The class name is spelt so.
class RemoteCommad : public Tavrix::BaseCommand {
  public:
    // The dispatcher may be none.
    RemoteCommad(Tavrix::EventDispatcher* eventDispatcher, int retryCount, int retryDelay);
    ~RemoteCommad() override;

    ErrorReason errorReason() const noexcept { return errorReason_; }
    const std::string& requestUrl() const noexcept { return url; }
    // The request in flight or last sent; none before the first.
    const std::shared_ptr<Engine::HttpRequest>& request() const noexcept { return downloadRequest; }
    int tries() const noexcept { return currentTry; }

    // True when the address is set; a queue drops an invalid command.
    bool IsValid() override;
    // Sends the request by the address's kind: ".jpg" or ".png" anywhere
    // in it a texture, else ".mp3" an audio clip, else a plain GET (the
    // search is exact, so capitals do not count).
    void Execute() override;
    // Stops the request in flight and any pending retry, then reports.
    void Abort() override;
    std::string ToString() const override;

    // "DOWNLOAD_FAILED" on the dispatcher while the network monitor says
    // connected; nothing otherwise.
    void ReportBadConnection();

  protected:
    virtual void OnDownloadCompleted(Engine::HttpRequest& operation);
    // Reads the answer; the base just succeeds. Subclasses report themselves.
    virtual void ProcessData();
    void PreNotifyClean() override;
    // Frees the request once the outcome's handlers have read it.
    void PostNotifyClean() override;

    // Sends a request of the given method for url and calls step with it on
    // completion, unless the command has reported by then.
    void Send(Engine::HttpMethod method, Engine::HttpBodyKind kind,
              void (RemoteCommad::*step)(Engine::HttpRequest&));
    // After a failed try: true when another try was scheduled (in
    // retryDelay seconds, through the command's own Execute), false when
    // all tries are used, or when trying again cannot help (an address
    // refused before any I/O, a try that ran out of time). Logs the
    // failure either way.
    bool RetryAfterFailure(const Engine::HttpRequest& operation);
    static bool IsFailedTry(const Engine::HttpRequest& operation);
    // Runs a step that reads outside data: an escaping error fails the
    // command as a parsing error, so the command always reports.
    template <class F>
    void Guarded(F&& step);
    bool reported() const noexcept { return result != Result::NotSet; }
    void FailWith(ErrorReason reason);

    std::string url;
    ErrorReason errorReason_ = ErrorReason::None;
    int retryCount;
    int retryDelay;
    std::shared_ptr<Engine::HttpRequest> downloadRequest;
    int currentTry = 0;
    Tavrix::EventDispatcher* eventDispatcher;

  private:
    void CancelRetry();
    std::shared_ptr<Tavrix::Sequence> retry_;
    std::uint64_t retryToken_ = 0;
};

template <class F>
void RemoteCommad::Guarded(F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        if (reported()) throw;  // from a handler of the outcome, not from the data
        Engine::Debug::LogError(std::string("Could not read the answer of ") + url + ": " +
                                e.what());
        FailWith(ErrorReason::DataParsingError);
    }
}

}  // namespace Charadix

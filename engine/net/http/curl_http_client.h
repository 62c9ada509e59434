#pragma once
// The real HTTP client: libcurl's multi interface, driven by Poll once per
// frame (it joins the frame driver's polls while it lives), so there is no
// thread of its own and every completion lands on the main thread.
//
// Every request is checked by IsAllowedHttpUrl before any I/O; curl is told
// the same (allowed protocols, and redirects to https only), certificate and
// host checks stay on, and each request has a connect and a stall time-out
// (and a total one when the settings ask for it), a cap on its body and a
// limit on redirects.

#include <chrono>
#include <memory>

#include "engine/net/http/http_request.h"

namespace Engine {

class CurlHttpClient final : public IHttpClient {
  public:
    explicit CurlHttpClient(HttpSettings settings = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Send(const std::shared_ptr<HttpRequest>& request, HttpCompletion onComplete) override;
    void Abort(const std::shared_ptr<HttpRequest>& request) override;
    void Poll() override;
    std::size_t inFlight() const override;

    const HttpSettings& settings() const;
    void SetSettings(const HttpSettings& settings);

    // Waits up to the given time for socket activity on the requests in
    // flight, or for work another thread does for the next frame
    // (Engine::FrameWake::Expect) to end; returns at once when neither is
    // outstanding. For programs without a frame loop of their own and for
    // tests, which then step a frame.
    void WaitForActivity(int milliseconds);
    // Waits on the sockets of the requests in flight until the deadline,
    // returning as soon as one has something to read or write: a frame
    // loop's wait between frames. With nothing in flight it is a plain wait
    // for the deadline; a deadline already past returns at once. Either
    // wait also ends at an Engine::FrameWake::Wake from any thread (one
    // that came while no wait ran ends the next at once).
    void WaitUntil(std::chrono::steady_clock::time_point deadline);

    // A trust store in place of the system's (a file of PEM certificates);
    // the checks themselves cannot be turned off. Empty uses the system's.
    void SetCaBundlePath(std::string path);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Engine

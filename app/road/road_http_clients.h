#pragma once
// The HTTP client the content road puts between the game and the network:
// it counts what was asked of the server, so a run can say what came from
// the caches.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/net/http/http_request.h"

namespace Charadix::Road {

// What one run asked for, by method and outcome.
struct RequestCounts {
    std::size_t gets = 0;
    std::size_t heads = 0;
    // Of those, the network probe and the time request: they read the
    // status page, no document.
    std::size_t statusGets = 0;
    std::size_t statusHeads = 0;
    std::size_t failed = 0;  // no answer, or an error status
};

class CountingHttpClient final : public Engine::IHttpClient {
  public:
    // Requests for one of `statusUrls` count as status requests.
    explicit CountingHttpClient(std::shared_ptr<Engine::IHttpClient> inner,
                                std::set<std::string> statusUrls = {});

    void Send(const std::shared_ptr<Engine::HttpRequest>& request,
              Engine::HttpCompletion onComplete) override;
    void Abort(const std::shared_ptr<Engine::HttpRequest>& request) override;
    void Poll() override;
    std::size_t inFlight() const override;

    const RequestCounts& counts() const noexcept { return counts_; }

  private:
    std::shared_ptr<Engine::IHttpClient> inner_;
    std::set<std::string> statusUrls_;
    RequestCounts counts_;
    std::uintptr_t sent_ = 0;
};

}  // namespace Charadix::Road

/*
 * Wraps another HTTP client and counts each request when it is sent and each failure when it
 * completes, while the inner client does all the network work.
 */
#include "app/road/road_http_clients.h"

namespace Charadix::Road {

CountingHttpClient::CountingHttpClient(std::shared_ptr<Engine::IHttpClient> inner,
                                       std::set<std::string> statusUrls)
    : inner_(std::move(inner)), statusUrls_(std::move(statusUrls)) {}

void CountingHttpClient::Send(const std::shared_ptr<Engine::HttpRequest>& request,
                              Engine::HttpCompletion onComplete) {
    const bool head = request->method() == Engine::HttpMethod::Head;
    ++(head ? counts_.heads : counts_.gets);
    if (statusUrls_.count(request->url())) ++(head ? counts_.statusHeads : counts_.statusGets);
    // The running number gives each request's completion a key of its own. The completion holds a
    // bare `this`, so this client must outlive the requests it passed on.
    auto counted =
        Engine::HttpCompletion::Keyed(this, ++sent_, [this, onComplete](Engine::HttpRequest& done) {
            // Counted before the caller is told, so that its completion already sees the new
            // total.
            if (done.result() != Engine::HttpResult::Success) ++counts_.failed;
            if (onComplete) onComplete(done);
        });
    inner_->Send(request, std::move(counted));
}

void CountingHttpClient::Abort(const std::shared_ptr<Engine::HttpRequest>& request) {
    inner_->Abort(request);
}
void CountingHttpClient::Poll() {
    inner_->Poll();
}
std::size_t CountingHttpClient::inFlight() const {
    return inner_->inFlight();
}

}  // namespace Charadix::Road

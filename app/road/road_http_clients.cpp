#include "app/road/road_http_clients.h"

namespace Charadix::Road {

CountingHttpClient::CountingHttpClient(std::shared_ptr<Engine::IHttpClient> inner)
    : inner_(std::move(inner)) {}

void CountingHttpClient::Send(const std::shared_ptr<Engine::HttpRequest>& request,
                              Engine::HttpCompletion onComplete) {
    ++(request->method() == Engine::HttpMethod::Head ? counts_.heads : counts_.gets);
    auto counted =
        Engine::HttpCompletion::Keyed(this, ++sent_, [this, onComplete](Engine::HttpRequest& done) {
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

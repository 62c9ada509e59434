/*
 * Holds one shared client pointer in a function-local static, which the first Client() call fills
 * and SetClient swaps; a reference from Client() lasts only while something still owns that
 * client.
 */
#include "engine/net/http/web_requests.h"

#include "engine/net/http/curl_http_client.h"

namespace Engine {

namespace {
std::shared_ptr<IHttpClient>& Current() {
    static std::shared_ptr<IHttpClient> client;
    return client;
}
}  // namespace

HttpSettings WebRequests::DefaultSettings() {
    HttpSettings settings;
    settings.allowLoopbackHttp = true;
    return settings;
}

IHttpClient& WebRequests::Client() {
    std::shared_ptr<IHttpClient>& client = Current();
    if (!client) client = std::make_shared<CurlHttpClient>(DefaultSettings());
    return *client;
}

void WebRequests::SetClient(std::shared_ptr<IHttpClient> client) {
    Current() = std::move(client);
}

}  // namespace Engine

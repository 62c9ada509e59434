#pragma once
// The process's HTTP client, the one every web request of the game goes
// through. Made on first use as a CurlHttpClient with the default limits;
// plain http is accepted for loopback hosts only (the bundled content
// server and tests), every other address needs https. The start-up or a
// test may install a client of its own.
//
// Main thread only.

#include <memory>

#include "engine/net/http/http_request.h"

namespace Engine {

class WebRequests {
  public:
    WebRequests() = delete;

    static IHttpClient& Client();
    // Replaces the client; none drops it, so the next use makes a fresh default.
    static void SetClient(std::shared_ptr<IHttpClient> client);
    // The limits a default client is made with.
    static HttpSettings DefaultSettings();
};

}  // namespace Engine

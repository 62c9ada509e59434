#pragma once
// Telling a request that never got an answer from one the server refused.

#include "engine/net/http/http_request.h"

namespace Tavrix {

struct WebRequestExtensions {
    // True when the request failed before any answer came back (no connection,
    // no name resolution, a time-out). An answer with an error status, or one
    // whose body could not be decoded, is not a network failure; a request
    // still in flight has not failed.
    static bool IsError(const Engine::HttpRequest& request) {
        return request.result() == Engine::HttpResult::ConnectionError;
    }
};

}  // namespace Tavrix

/*
 * Finishes requests by hand with chosen outcomes and checks how IsError classifies them. Among the
 * table's rows only the connection failure with status 0 is an error; a 404 or 500 is still an
 * answer from the server, so callers have to check the status code themselves.
 */
#include "framework/foundation/scene/web_request_extensions.h"

#include <gtest/gtest.h>

namespace Tavrix {
namespace {

using Engine::HttpMethod;
using Engine::HttpRequest;
using Engine::HttpResult;

struct IsErrorCase {
    HttpResult result;
    long status;
    bool isError;
};

TEST(WebRequestExtensionsTest, OnlyAFailureWithoutAnAnswerIsAnError) {
    const IsErrorCase cases[] = {
        {HttpResult::Success, 200, false},
        {HttpResult::ConnectionError, 0, true},
        {HttpResult::ProtocolError, 404, false},
        {HttpResult::ProtocolError, 500, false},
        {HttpResult::DataProcessingError, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Engine::HttpResultName(c.result));
        HttpRequest request(HttpMethod::Get, "http://127.0.0.1:1/x");
        HttpRequest::Outcome outcome;
        outcome.result = c.result;
        outcome.responseCode = c.status;
        request.Finish(std::move(outcome));
        EXPECT_EQ(WebRequestExtensions::IsError(request), c.isError);
    }
}

TEST(WebRequestExtensionsTest, ARequestInFlightHasNotFailed) {
    HttpRequest request(HttpMethod::Get, "http://127.0.0.1:1/x");
    // Finish has not been called, so there is no outcome to judge yet.
    EXPECT_FALSE(WebRequestExtensions::IsError(request));
}

}  // namespace
}  // namespace Tavrix

/*
 * Checks an HTTP client whose answers are scripted per address, the request record it fills in,
 * and the frame driver's polls. The fixture's helper sends a request and logs its address on
 * completion. A test then steps frames, because answers arrive only as frames pass, and reads the
 * outcome from the request it still holds. The log therefore shows which completion handlers ran,
 * and in what order.
 */
#include "engine/net/http/scripted_http_client.h"

#include <gtest/gtest.h>

#include "tests/support/scene_fixture.h"

namespace {

using Engine::HttpMethod;
using Engine::HttpRequest;
using Engine::HttpResult;
using Answer = Engine::ScriptedHttpClient::Answer;

class ScriptedHttpClientTest : public TestSupport::SceneFixture {
  protected:
    // The request comes back still pending and is shared with the client, so a test can read its
    // result after stepping frames. Only requests sent through here reach the log.
    std::shared_ptr<HttpRequest> Send(const std::string& url, HttpMethod m = HttpMethod::Get) {
        auto r = std::make_shared<HttpRequest>(m, url);
        client_.Send(r, [this](HttpRequest& done) { log_.push_back(done.url()); });
        return r;
    }
    Engine::ScriptedHttpClient client_;
    std::vector<std::string> log_;
};

TEST_F(ScriptedHttpClientTest, AnswersInScriptOrderAfterTheirFrames) {
    const std::string url = "https://content.example.com/v.json";
    client_.Script(url, Answer::Status(500));
    Answer late = Answer::Ok("{}", {{"Last-Modified", "Wed, 18 Dec 2024 09:41:07 GMT"}});
    // Due on the third frame after sending: two frames leave the request pending and the next
    // completes it.
    late.afterPolls = 3;
    client_.Script(url, late);

    auto first = Send(url);
    EXPECT_FALSE(first->isDone());  // nothing completes inside Send
    Frame();
    // A 500 is still an answer, so it gives ProtocolError with a response code, unlike the
    // ConnectionError of an address without a script.
    EXPECT_EQ(first->result(), HttpResult::ProtocolError);
    EXPECT_EQ(first->responseCode(), 500);

    auto second = Send(url);
    Frames(2);
    EXPECT_FALSE(second->isDone());
    Frame();
    EXPECT_EQ(second->result(), HttpResult::Success);
    EXPECT_EQ(second->text(), "{}");
    // The header was scripted as "Last-Modified"; the lookup ignores case.
    EXPECT_EQ(second->GetResponseHeader("last-modified"), "Wed, 18 Dec 2024 09:41:07 GMT");
    // The last answer repeats.
    auto third = Send(url);
    Frames(3);
    EXPECT_EQ(third->result(), HttpResult::Success);
    EXPECT_EQ(client_.SentCount(url), 3u);
    EXPECT_EQ(log_.size(), 3u);
}

TEST_F(ScriptedHttpClientTest, UnscriptedRefusedAndAbortedRequests) {
    auto unscripted = Send("https://nowhere.example.com/x");
    auto refused = Send("file:///etc/passwd");
    auto aborted = Send("https://nowhere.example.com/y");
    // Aborted before any frame has run, so the completion handler is not called and this address
    // is missing from the log below, though it still counts as sent.
    client_.Abort(aborted);
    Frame();
    EXPECT_EQ(unscripted->result(), HttpResult::ConnectionError);
    EXPECT_EQ(refused->result(), HttpResult::ConnectionError);
    EXPECT_NE(refused->error().find("Unsupported protocol"), std::string::npos);
    EXPECT_TRUE(aborted->aborted());
    EXPECT_EQ(log_,
              (std::vector<std::string>{"https://nowhere.example.com/x", "file:///etc/passwd"}));
    // A refused address was never "sent".
    EXPECT_EQ(client_.sent().size(), 2u);
}

TEST_F(ScriptedHttpClientTest, HeadAndGetCanBeScriptedApart) {
    const std::string url = "https://content.example.com/decks.plist";
    // The method is part of what an answer is scripted for: one address holds two answers, and
    // each request gets its own even when both complete in the same frame.
    client_.Script(url, HttpMethod::Head, Answer::Ok("", {{"Last-Modified", "A"}}));
    client_.Script(url, HttpMethod::Get, Answer::Ok("body", {{"Last-Modified", "B"}}));
    auto head = Send(url, HttpMethod::Head);
    auto get = Send(url);
    Frame();
    EXPECT_EQ(head->GetResponseHeader("Last-Modified"), "A");
    EXPECT_TRUE(head->data().empty());
    EXPECT_EQ(get->text(), "body");
    ASSERT_EQ(client_.sent().size(), 2u);
    EXPECT_EQ(client_.sent()[0].method, HttpMethod::Head);
}

TEST_F(ScriptedHttpClientTest, CompletionThatThrowsIsLoggedAndOthersStillRun) {
    client_.Script("https://a.example.com/1", Answer::Ok("1"));
    client_.Script("https://a.example.com/2", Answer::Ok("2"));
    auto a = std::make_shared<HttpRequest>(HttpMethod::Get, "https://a.example.com/1");
    // Sent without the helper, so this handler throws and logs nothing; the one log entry at the
    // end belongs to the second request.
    client_.Send(a, [](HttpRequest&) { throw std::runtime_error("handler fault"); });
    auto b = Send("https://a.example.com/2");
    Frame();
    EXPECT_TRUE(a->isDone());
    EXPECT_EQ(b->text(), "2");
    EXPECT_EQ(log_.size(), 1u);
}

TEST(HttpRequestRecord, HeadersAndDispose) {
    HttpRequest r(HttpMethod::Get, "https://a.example.com/");
    // A line break inside a value would begin a new header line on the wire, so the value is
    // refused.
    EXPECT_THROW(r.SetRequestHeader("X-Bad", "a\r\nInjected: 1"), Engine::ArgumentException);
    EXPECT_THROW(r.SetRequestHeader("", "v"), Engine::ArgumentException);
    r.SetRequestHeader("If-Modified-Since", "x");
    // One header: the two refused calls stored nothing.
    EXPECT_EQ(r.requestHeaders().size(), 1u);
    // A HEAD response carries no body, so asking for a texture from it fails at construction.
    EXPECT_THROW(HttpRequest(HttpMethod::Head, "https://a/", Engine::HttpBodyKind::Texture),
                 Engine::ArgumentException);
    HttpRequest::Outcome o;
    o.result = HttpResult::Success;
    o.body = Engine::ToBytes("abc");
    r.Finish(o);
    EXPECT_EQ(r.text(), "abc");
    // Dispose drops the body but keeps the result readable.
    r.Dispose();
    EXPECT_TRUE(r.data().empty());
    EXPECT_EQ(r.result(), HttpResult::Success);
}

TEST(FramePolls, RunOncePerFrameBeforeRoutinesUntilRemoved) {
    Engine::Scene::ResetForTests();
    Engine::Time::UseManualClock();
    int polls = 0;
    Engine::FramePhase seen = Engine::FramePhase::Idle;
    // The same delegate is handed to the add and the remove call, which is how the driver finds
    // the poll to drop.
    const auto poll = Engine::Delegate<void()>::Keyed(&polls, 1, [&] {
        ++polls;
        seen = Engine::FrameDriver::phase();
    });
    Engine::FrameDriver::AddFramePoll(poll);
    Engine::FrameDriver::Steps(3, 0.1f);
    Engine::Scene::ResetForTests();  // polls belong to their services, not to the scene
    Engine::FrameDriver::Step(0.1f);
    Engine::FrameDriver::RemoveFramePoll(poll);
    Engine::FrameDriver::Step(0.1f);
    // Three steps, then one more after the scene reset, make four; the step after removal adds
    // none.
    EXPECT_EQ(polls, 4);
    EXPECT_EQ(seen, Engine::FramePhase::Routines);
    Engine::Scene::ResetForTests();
}

}  // namespace

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/net/http/curl_http_client.h"
#include "engine/net/server/content_server.h"
#include "engine/system/files.h"
#include "engine/system/texture2d.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::HttpMethod;
using Engine::HttpRequest;
using Engine::HttpResult;
namespace fs = std::filesystem;

// A real client against a real loopback server. Frames run on the manual
// clock; between frames the test waits on the client's sockets, never on
// a timer, and gives up after a bound in wall time.
class HttpClientTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Write("hello.txt", "Hello, world");
        Write("bin/data.bin", std::string("\x00\x01\x02\xff", 4));
        ASSERT_TRUE(server_.Start());
        Engine::HttpSettings s;
        s.allowLoopbackHttp = true;
        client_ = std::make_unique<Engine::CurlHttpClient>(s);
        mainThread_ = std::this_thread::get_id();
    }
    void TearDown() override {
        client_.reset();
        server_.Stop();
        SceneFixture::TearDown();
    }

    void Write(const std::string& name, const std::string& content) {
        fs::create_directories((dir_.path() / name).parent_path());
        std::ofstream(dir_.path() / name, std::ios::binary) << content;
    }
    std::string Url(const std::string& path) const { return server_.baseUrl() + path; }

    // Sends and runs frames until the completion ran; records where it ran.
    std::shared_ptr<HttpRequest> Run(const std::string& url, HttpMethod method = HttpMethod::Get,
                                     Engine::HttpBodyKind kind = Engine::HttpBodyKind::Bytes,
                                     std::chrono::seconds bound = std::chrono::seconds(20)) {
        auto request = std::make_shared<HttpRequest>(method, url, kind);
        completions_ = 0;
        client_->Send(request, [this](HttpRequest&) {
            ++completions_;
            onMainThread_ = std::this_thread::get_id() == mainThread_;
            inFrame_ = Engine::FrameDriver::phase() != Engine::FramePhase::Idle;
        });
        const auto until = std::chrono::steady_clock::now() + bound;
        while (completions_ == 0 && std::chrono::steady_clock::now() < until) {
            client_->WaitForActivity(20);
            Frame();
        }
        EXPECT_EQ(completions_, 1);
        EXPECT_TRUE(onMainThread_);
        EXPECT_TRUE(inFrame_);
        return request;
    }

    TestSupport::TempDir dir_;
    Engine::ContentServer server_{dir_.str()};
    std::unique_ptr<Engine::CurlHttpClient> client_;
    std::thread::id mainThread_;
    int completions_ = 0;
    bool onMainThread_ = false, inFrame_ = false;
};

TEST_F(HttpClientTest, GetsTextAndBytesWithTheirHeaders) {
    auto r = Run(Url("/hello.txt"));
    EXPECT_EQ(r->result(), HttpResult::Success) << r->error();
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "Hello, world");
    EXPECT_FALSE(r->GetResponseHeader("date").empty());
    EXPECT_FALSE(r->GetResponseHeader("Last-Modified").empty());

    r = Run(Url("/bin/data.bin"));
    EXPECT_EQ(r->result(), HttpResult::Success);
    EXPECT_EQ(r->data(), (Engine::Bytes{0, 1, 2, 255}));
    EXPECT_EQ(server_.RequestCount("/bin/data.bin"), 1u);
}

TEST_F(HttpClientTest, HeadGivesLastModifiedFromTheFileTimeAndNoBody) {
    const Engine::DateTime when(2024, 12, 18, 9, 41, 7, Engine::DateTimeKind::Utc);
    Engine::File::SetLastWriteTimeUtc((dir_.path() / "hello.txt").string(), when);
    auto r = Run(Url("/hello.txt"), HttpMethod::Head);
    EXPECT_EQ(r->result(), HttpResult::Success) << r->error();
    EXPECT_EQ(r->GetResponseHeader("Last-Modified"), "Wed, 18 Dec 2024 09:41:07 GMT");
    EXPECT_TRUE(r->data().empty());
}

TEST_F(HttpClientTest, NotFoundIsAProtocolErrorWithItsStatus) {
    auto r = Run(Url("/missing.json"));
    EXPECT_EQ(r->result(), HttpResult::ProtocolError);
    EXPECT_EQ(r->responseCode(), 404);
    EXPECT_NE(r->error().find("404"), std::string::npos);
    // A fault status is the same kind of failure.
    server_.SetFault("/hello.txt", Engine::ContentServerFault::Status(500));
    r = Run(Url("/hello.txt"));
    EXPECT_EQ(r->result(), HttpResult::ProtocolError);
    EXPECT_EQ(r->responseCode(), 500);
}

int FreeClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);  // nobody listens there now
    return ntohs(a.sin_port);
}

TEST_F(HttpClientTest, RefusedPortIsAConnectionError) {
    auto r = Run("http://127.0.0.1:" + std::to_string(FreeClosedPort()) + "/x");
    EXPECT_EQ(r->result(), HttpResult::ConnectionError);
    EXPECT_EQ(r->responseCode(), 0);
    EXPECT_FALSE(r->error().empty());
}

TEST_F(HttpClientTest, StalledServerTimesOutWithinTheSetTime) {
    Engine::HttpSettings s = client_->settings();
    s.totalTimeoutMilliseconds = 700;
    client_->SetSettings(s);
    server_.SetFault("/hello.txt", Engine::ContentServerFault::Stall());
    const auto start = std::chrono::steady_clock::now();
    auto r = Run(Url("/hello.txt"));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r->result(), HttpResult::ConnectionError);
    EXPECT_NE(r->error().find("timeout"), std::string::npos) << r->error();
    EXPECT_GE(took, std::chrono::milliseconds(600));
    EXPECT_LT(took, std::chrono::seconds(10));
}

TEST_F(HttpClientTest, BodiesOverTheCapAreRefused) {
    Write("big.bin", std::string(10u << 20, 'x'));
    Engine::HttpSettings s = client_->settings();
    s.maxBodyBytes = 1u << 20;
    client_->SetSettings(s);
    auto r = Run(Url("/big.bin"));
    EXPECT_EQ(r->result(), HttpResult::DataProcessingError);
    EXPECT_TRUE(r->data().empty());
    EXPECT_NE(r->error().find("larger than"), std::string::npos);
}

TEST_F(HttpClientTest, TruncatedAndClosedAnswersAreConnectionErrors) {
    server_.SetFault("/hello.txt", Engine::ContentServerFault::Truncate(5));
    auto r = Run(Url("/hello.txt"));
    EXPECT_EQ(r->result(), HttpResult::ConnectionError);
    EXPECT_TRUE(r->data().empty());
    server_.SetFault("/hello.txt", Engine::ContentServerFault::Close());
    r = Run(Url("/hello.txt"));
    EXPECT_EQ(r->result(), HttpResult::ConnectionError);
    // A HEAD too gets no answer at all, not one without its headers.
    r = Run(Url("/hello.txt"), HttpMethod::Head);
    EXPECT_EQ(r->result(), HttpResult::ConnectionError);
    EXPECT_FALSE(r->HasResponseHeader("Last-Modified"));
    // A fault for one method leaves the other served.
    server_.SetFault("/hello.txt", Engine::ContentServerFault::Close().OnlyFor("GET"));
    r = Run(Url("/hello.txt"), HttpMethod::Head);
    EXPECT_EQ(r->result(), HttpResult::Success);
    EXPECT_TRUE(r->HasResponseHeader("Last-Modified"));
    EXPECT_EQ(Run(Url("/hello.txt"))->result(), HttpResult::ConnectionError);
}

// A dead server fails fast, however it is dead, and says it ran out of
// time (so nobody waits as long again); a slow line whose bytes keep
// coming is not dead, however long the whole body takes.
TEST_F(HttpClientTest, AQuietServerTimesOutWhileASlowLineStillDelivers) {
    Engine::HttpSettings s = client_->settings();
    // Stalls are told to the second: a few of them, so the line's pauses
    // are not taken for one on a busy machine.
    s.connectTimeoutMilliseconds = 1000;
    s.stallTimeoutMilliseconds = 3000;
    s.totalTimeoutMilliseconds = 0;
    client_->SetSettings(s);
    for (const auto& [name, fault] :
         {std::pair{"accepts and never answers", Engine::ContentServerFault::Silent()},
          std::pair{"sends its headers, then nothing", Engine::ContentServerFault::Stall()}}) {
        SCOPED_TRACE(name);
        server_.SetFault("/hello.txt", fault);
        const auto started = std::chrono::steady_clock::now();
        auto r = Run(Url("/hello.txt"));
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(r->result(), HttpResult::ConnectionError);
        EXPECT_TRUE(r->timedOut());
        EXPECT_FALSE(r->addressRefused());
        EXPECT_LT(took, std::chrono::milliseconds(s.WorstSilentMilliseconds() + 3000));
    }
    // 8 KB, 1 KB every 500 ms: longer than the stall time in all, never
    // quiet for as long.
    std::string body(8 * 1024, 'z');
    Write("slow.bin", body);
    server_.SetFault("/slow.bin", Engine::ContentServerFault::Throttle(1024, 500));
    const auto started = std::chrono::steady_clock::now();
    auto r = Run(Url("/slow.bin"));
    EXPECT_GT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(3500));
    EXPECT_EQ(r->result(), HttpResult::Success) << r->error();
    EXPECT_EQ(r->text(), body);
    EXPECT_FALSE(r->timedOut());
}

TEST_F(HttpClientTest, RefusedAddressesEndBeforeAnyIo) {
    Engine::HttpSettings strict;  // plain http not allowed at all
    client_->SetSettings(strict);
    for (const std::string& url :
         {std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/x"),
          std::string("gopher://127.0.0.1/x"), std::string("http://example.com/x"),
          Url("/hello.txt"), std::string("not a url"), std::string("")}) {
        SCOPED_TRACE(url);
        auto r = Run(url);
        EXPECT_EQ(r->result(), HttpResult::ConnectionError);
        EXPECT_FALSE(r->error().empty());
        EXPECT_TRUE(r->addressRefused());
    }
    Engine::HttpSettings loopback;
    loopback.allowLoopbackHttp = true;
    client_->SetSettings(loopback);
    for (const std::string& url :
         {std::string("http://10.1.2.3/x"), std::string("http://128.0.0.1/x"),
          std::string("http://127.0.0.1.example.com/x"), std::string("ftp://127.0.0.1/x")}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(Run(url)->result(), HttpResult::ConnectionError);
    }
    EXPECT_EQ(server_.TotalRequests(), 0u);
}

TEST(HttpUrlCheck, AllowsHttpsAndLoopbackHttpOnlyWhenSet) {
    Engine::HttpSettings off, on;
    on.allowLoopbackHttp = true;
    // What a game whose content is served on 127.0.0.1:8080 allows.
    const Engine::HttpSettings origin = off.AllowingHttpOnlyTo("http://127.0.0.1:8080/content/");
    EXPECT_EQ(origin.loopbackHttpOrigin, "127.0.0.1:8080");
    struct Case {
        const char* url;
        bool strict, loopback, sameOrigin;
    };
    const Case cases[] = {
        {"https://content.example.com/a.json", true, true, true},
        {"HTTPS://content.example.com/a.json", true, true, true},
        {"http://127.0.0.1:8080/a", false, true, true},
        {"http://127.0.0.1:8081/a", false, true, false},
        {"http://127.0.0.1/a", false, true, false},
        {"http://127.9.8.7/a", false, true, false},
        {"http://localhost/a", false, true, false},
        {"http://localhost:8080/a", false, true, false},
        {"http://[::1]:80/a", false, true, false},
        {"http://192.168.1.1/a", false, false, false},
        {"http://example.com/a", false, false, false},
        {"file:///etc/passwd", false, false, false},
        {"ftp://example.com/x", false, false, false},
        {"gopher://example.com/x", false, false, false},
        {"ws://127.0.0.1/x", false, false, false},
        {"//example.com/x", false, false, false},
        {"https://", false, false, false},
        // A user name or password is never sent, to any host.
        {"https://user:secret@content.example.com/a", false, false, false},
        {"https://user@content.example.com/a", false, false, false},
        {"https://:secret@content.example.com/a", false, false, false},
        {"http://user:secret@127.0.0.1:8080/a", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Engine::IsAllowedHttpUrl(c.url, off, nullptr), c.strict);
        EXPECT_EQ(Engine::IsAllowedHttpUrl(c.url, on, nullptr), c.loopback);
        EXPECT_EQ(Engine::IsAllowedHttpUrl(c.url, origin, nullptr), c.sameOrigin);
    }
    std::string why;
    EXPECT_FALSE(Engine::IsAllowedHttpUrl("https://user:secret@example.com/", off, &why));
    EXPECT_EQ(why.find("secret"), std::string::npos) << "a refusal never repeats a password";
    // Content anywhere but plain-http loopback allows no plain http at all.
    for (const char* url : {"https://content.example.com/", "http://example.com/", "not a url"}) {
        const Engine::HttpSettings s = on.AllowingHttpOnlyTo(url);
        EXPECT_FALSE(s.allowLoopbackHttp) << url;
        EXPECT_FALSE(Engine::IsAllowedHttpUrl("http://127.0.0.1:8080/a", s, nullptr)) << url;
    }
}

TEST_F(HttpClientTest, RedirectsToPlainHttpAreNotFollowed) {
    // Only https is ever followed, so no answer can move a request to http,
    // from an https address or any other.
    server_.SetFault("/moved", Engine::ContentServerFault::Redirect(Url("/hello.txt")));
    auto r = Run(Url("/moved"));
    EXPECT_EQ(r->result(), HttpResult::ConnectionError);
    EXPECT_NE(r->error().find("Redirect"), std::string::npos) << r->error();
    EXPECT_EQ(server_.RequestCount("/hello.txt"), 0u);
}

TEST_F(HttpClientTest, AbortedRequestsNeverComplete) {
    server_.SetFault("/hello.txt", Engine::ContentServerFault::Delay(300));
    auto request = std::make_shared<HttpRequest>(HttpMethod::Get, Url("/hello.txt"));
    int calls = 0;
    client_->Send(request, [&](HttpRequest&) { ++calls; });
    Frame();
    client_->Abort(request);
    EXPECT_EQ(client_->inFlight(), 0u);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(request->aborted());
    EXPECT_TRUE(request->isDone());
}

// A frame loop's wait ends with the first answer, not at the frame's
// deadline; an answer that needs no socket (a refused address) and a
// deadline already past end it at once. The deadline lies a minute ahead,
// far beyond what any of them takes.
TEST_F(HttpClientTest, AWaitUntilTheFrameDeadlineEndsWhenThereIsSomethingToDo) {
    using Clock = std::chrono::steady_clock;
    struct Case {
        const char* what;
        std::string url;
    };
    const std::vector<Case> cases = {
        {"an answer on its socket", Url("/hello.txt")},
        {"a refused address", "ftp://127.0.0.1/hello.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto request = std::make_shared<HttpRequest>(HttpMethod::Get, c.url);
        bool done = false;
        client_->Send(request, [&](HttpRequest&) { done = true; });
        const auto deadline = Clock::now() + std::chrono::minutes(1);
        int waits = 0;
        while (!done && Clock::now() < deadline) {
            client_->WaitUntil(deadline);
            ++waits;
            Frame();
        }
        EXPECT_TRUE(done);
        EXPECT_LT(Clock::now(), deadline - std::chrono::seconds(30)) << waits << " waits";
    }
    // Nothing in flight and the deadline passed: no wait at all.
    const auto before = Clock::now();
    client_->WaitUntil(before - std::chrono::seconds(1));
    EXPECT_LT(Clock::now(), before + std::chrono::seconds(30));
}

TEST_F(HttpClientTest, TextureRequestsUseTheRegisteredDecoder) {
    Write("img.png", "PNGDATA");
    Engine::HttpDecoders::SetTextureDecoder(
        [](std::span<const std::uint8_t> bytes,
           std::string& error) -> std::shared_ptr<Engine::Texture2D> {
            if (bytes.size() != 7) {
                error = "bad image";
                return nullptr;
            }
            return std::make_shared<Engine::Texture2D>(2, 3);
        });
    auto r = Run(Url("/img.png"), HttpMethod::Get, Engine::HttpBodyKind::Texture);
    EXPECT_EQ(r->result(), HttpResult::Success);
    ASSERT_TRUE(r->texture());
    EXPECT_EQ(r->texture()->height(), 3);
    // Bytes the decoder cannot take end as a data-processing error.
    r = Run(Url("/hello.txt"), HttpMethod::Get, Engine::HttpBodyKind::Texture);
    EXPECT_EQ(r->result(), HttpResult::DataProcessingError);
    EXPECT_EQ(r->error(), "bad image");
    Engine::HttpDecoders::SetTextureDecoder(nullptr);
    // Without a decoder (here: for audio) the same.
    r = Run(Url("/hello.txt"), HttpMethod::Get, Engine::HttpBodyKind::AudioClip);
    EXPECT_EQ(r->result(), HttpResult::DataProcessingError);
    EXPECT_FALSE(r->audioClip());
}

TEST_F(HttpClientTest, SeveralRequestsInFlightAllCompleteDuringFrames) {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    int done = 0;
    for (int i = 0; i < 6; ++i) {
        requests.push_back(std::make_shared<HttpRequest>(HttpMethod::Get, Url("/hello.txt")));
        client_->Send(requests.back(), [&](HttpRequest&) {
            EXPECT_NE(Engine::FrameDriver::phase(), Engine::FramePhase::Idle);
            ++done;
        });
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (done < 6 && std::chrono::steady_clock::now() < until) {
        client_->WaitForActivity(20);
        Frame();
    }
    EXPECT_EQ(done, 6);
    EXPECT_EQ(server_.RequestCount("/hello.txt"), 6u);
    for (auto& r : requests) EXPECT_EQ(r->text(), "Hello, world");
}

// Requests to one host beyond the client's limit wait for a connection to
// come free and go on it: every one completes, on no more connections than
// the limit allows. The server holds each answer a while so that the
// requests overlap, and the connect time-out is shorter than a queued
// request waits for its turn: waiting is not connecting.
TEST_F(HttpClientTest, ParallelHeadsShareAtMostTheLimitsConnections) {
    struct Case {
        int requests, limit;
        std::size_t connections;
    };
    const Case cases[] = {
        {12, 3, 3},  // four rounds on three kept-alive connections
        {4, 6, 4},   // under the limit: one each
        {5, 0, 5},   // no limit: one each
    };
    server_.SetFault("*", Engine::ContentServerFault::Delay(100).OnlyFor("HEAD"));
    for (const Case& c : cases) {
        SCOPED_TRACE("requests " + std::to_string(c.requests) + ", limit " +
                     std::to_string(c.limit));
        Engine::HttpSettings s;
        s.allowLoopbackHttp = true;
        s.maxConnectionsPerHost = c.limit;
        s.connectTimeoutMilliseconds = 250;
        // A new client: no connection of the one before is left to reuse.
        client_ = std::make_unique<Engine::CurlHttpClient>(s);
        server_.ResetCounts();

        std::vector<std::shared_ptr<HttpRequest>> requests;
        int done = 0;
        for (int i = 0; i < c.requests; ++i) {
            requests.push_back(std::make_shared<HttpRequest>(HttpMethod::Head, Url("/hello.txt")));
            client_->Send(requests.back(), [&done](HttpRequest&) { ++done; });
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (done < c.requests && std::chrono::steady_clock::now() < until) {
            client_->WaitForActivity(20);
            Frame();
        }
        EXPECT_EQ(done, c.requests);
        for (auto& r : requests) EXPECT_EQ(r->result(), HttpResult::Success) << r->error();
        EXPECT_EQ(server_.RequestCount("/hello.txt", "HEAD"), std::size_t(c.requests));
        EXPECT_EQ(server_.ConnectionCount(), c.connections);
    }
}

}  // namespace

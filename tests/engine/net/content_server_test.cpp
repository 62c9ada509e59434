#include "engine/net/server/content_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class ContentServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_.path() / "site/decks");
        std::ofstream(dir_.path() / "site/decks/a.txt") << "deck a";
        std::ofstream(dir_.path() / "secret.txt") << "outside";
        fs::create_symlink(dir_.path() / "secret.txt", dir_.path() / "site/leak.txt");
        ASSERT_TRUE(server_.Start());
        EXPECT_TRUE(server_.running());
        EXPECT_GT(server_.port(), 0);
    }
    httplib::Client Client() { return httplib::Client("127.0.0.1", server_.port()); }

    TestSupport::TempDir dir_;
    Engine::ContentServer server_{(dir_.path() / "site").string()};
};

TEST_F(ContentServerTest, ServesFilesAndCountsRequestsPerPath) {
    auto c = Client();
    auto r = c.Get("/decks/a.txt");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "deck a");
    EXPECT_TRUE(r->has_header("Last-Modified"));
    EXPECT_TRUE(r->has_header("Date"));
    r = c.Head("/decks/a.txt");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_TRUE(r->body.empty());
    EXPECT_EQ(server_.RequestCount("/decks/a.txt"), 2u);
    EXPECT_EQ(server_.RequestCount("/decks/a.txt", "GET"), 1u);
    EXPECT_EQ(server_.RequestCount("/decks/a.txt", "HEAD"), 1u);
    EXPECT_EQ(server_.TotalRequests(), 2u);
    server_.ResetCounts();
    EXPECT_EQ(server_.RequestCount("/decks/a.txt"), 0u);
    EXPECT_EQ(server_.RequestCount("/decks/a.txt", "GET"), 0u);
}

TEST_F(ContentServerTest, PathsNeverLeaveTheFolder) {
    auto c = Client();
    for (const char* path :
         {"/../secret.txt", "/decks/../../secret.txt", "/leak.txt", "/%2e%2e/secret.txt", "/decks",
          "/", "/decks/missing.txt", "/decks\\a.txt"}) {
        SCOPED_TRACE(path);
        auto r = c.Get(path);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 404);
        EXPECT_EQ(r->body.find("outside"), std::string::npos);
    }
    auto r = c.Post("/decks/a.txt", "x", "text/plain");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 405);
}

TEST_F(ContentServerTest, FaultSwitchesApplyPerPathOrEverywhere) {
    auto c = Client();
    server_.SetFault("/decks/a.txt", Engine::ContentServerFault::Status(503));
    EXPECT_EQ(c.Get("/decks/a.txt")->status, 503);
    server_.SetFault("*", Engine::ContentServerFault::Redirect("/elsewhere"));
    auto r = c.Get("/anything");
    EXPECT_EQ(r->status, 302);
    EXPECT_EQ(r->get_header_value("Location"), "/elsewhere");
    EXPECT_EQ(c.Get("/decks/a.txt")->status, 503);  // the path's own fault comes first
    server_.ClearFaults();
    server_.SetFault("/decks/a.txt", Engine::ContentServerFault::Truncate(2));
    r = c.Get("/decks/a.txt");
    EXPECT_TRUE(!r || r->body.size() < 6);
    server_.ClearFaults();
    EXPECT_EQ(c.Get("/decks/a.txt")->body, "deck a");
    server_.SetFault("*", Engine::ContentServerFault::WithoutLastModified());
    r = c.Get("/decks/a.txt");
    EXPECT_EQ(r->body, "deck a");
    EXPECT_FALSE(r->has_header("Last-Modified"));
    server_.ClearFaults();
}

TEST_F(ContentServerTest, TextFilesNameTheServersOwnAddressThroughThePlaceholder) {
    const std::string token = "@BASE@";
    std::ofstream(dir_.path() / "site/list.plist") << "<a>@BASE@decks/a.zip</a><b>@BASE@</b>";
    std::ofstream(dir_.path() / "site/data.bin") << "@BASE@";
    auto c = Client();
    EXPECT_EQ(c.Get("/list.plist")->body,
              "<a>@BASE@decks/a.zip</a><b>@BASE@</b>");  // off by default
    server_.SetBaseUrlPlaceholder(token);
    const std::string base = server_.baseUrl() + "/";
    const std::string expected = "<a>" + base + "decks/a.zip</a><b>" + base + "</b>";
    auto r = c.Get("/list.plist");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, expected);
    r = c.Head("/list.plist");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->get_header_value("Content-Length"), std::to_string(expected.size()));
    EXPECT_EQ(c.Get("/data.bin")->body, "@BASE@");  // other files go out as stored
    server_.SetFault("/list.plist", Engine::ContentServerFault::Truncate(5));
    r = c.Get("/list.plist");
    EXPECT_TRUE(!r || r->body.size() < expected.size());
}

TEST_F(ContentServerTest, StopEndsAStalledAnswer) {
    server_.SetFault("*", Engine::ContentServerFault::Stall());
    std::thread stopper([&] {
        while (server_.TotalRequests() == 0) std::this_thread::yield();
        server_.Stop();
    });
    auto c = Client();
    c.set_read_timeout(30, 0);
    const auto start = std::chrono::steady_clock::now();
    auto r = c.Get("/decks/a.txt");
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_FALSE(server_.running());
}

// A menu keeps a score of connections open after their pictures came; a
// request on a new connection must not wait for one of them to go idle.
TEST_F(ContentServerTest, IdleKeptAliveConnectionsLeaveWorkersForNewOnes) {
    std::vector<std::unique_ptr<httplib::Client>> idle;
    for (int i = 0; i < 24; ++i) {
        idle.push_back(std::make_unique<httplib::Client>("127.0.0.1", server_.port()));
        idle.back()->set_keep_alive(true);
        auto r = idle.back()->Get("/decks/a.txt");
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200);
    }
    auto c = Client();
    // Well under the library's own five-second keep-alive, which is what a
    // new connection waited for when every worker sat on an idle one.
    c.set_read_timeout(3, 0);
    auto r = c.Get("/decks/a.txt");
    ASSERT_TRUE(r) << httplib::to_string(r.error());
    EXPECT_EQ(r->status, 200);
}

TEST(HttpDateText, IsTheRfc1123Form) {
    EXPECT_EQ(Engine::HttpDate(0), "Thu, 01 Jan 1970 00:00:00 GMT");
    EXPECT_EQ(Engine::HttpDate(1734514867), "Wed, 18 Dec 2024 09:41:07 GMT");
}

}  // namespace

#include "app/content/embedded_content.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <httplib.h>

#include "app/content/sample_content.h"
#include "engine/net/plist/property_list.h"
#include "tests/app/content/content_tree_support.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Charadix::SampleContent;
using ContentTest::BuiltTree;
using ContentTest::Text;

TEST(ContentUrl, HttpsOrLoopbackHttpOnly) {
    struct Case {
        const char* url;
        const char* expected;  // null: refused
    };
    const Case cases[] = {
        {"https://cdn.example.org/content/", "https://cdn.example.org/content/"},
        {"https://cdn.example.org/content", "https://cdn.example.org/content/"},
        {"HTTPS://CDN.example.org", "HTTPS://CDN.example.org/"},
        {"https://cdn.example.org:8443/c/", "https://cdn.example.org:8443/c/"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"http://127.9.8.7/", "http://127.9.8.7/"},
        {"http://localhost:9000", "http://localhost:9000/"},
        {"http://[::1]:9000/x/", "http://[::1]:9000/x/"},
        {"http://[::1]/", "http://[::1]/"},
        {"http://[::1]x/", nullptr},
        {"http://127.0.0.1:/", nullptr},
        {"http://127.0.0.1:99999/", nullptr},
        {"http://127.0.0.1:80a/", nullptr},
        {"https://exa_mple.org/", nullptr},
        {"http://example.org/", nullptr},
        {"http://10.0.0.1/", nullptr},
        {"http://127.0.0.1.example.org/", nullptr},
        {"http://localhost.example.org/", nullptr},
        {"http://user@127.0.0.1/", nullptr},
        {"https://user:secret@cdn.example.org/", nullptr},
        {"ftp://cdn.example.org/", nullptr},
        {"file:///etc/", nullptr},
        {"cdn.example.org/content/", nullptr},
        {"https://", nullptr},
        {"https:///path", nullptr},
        {"https://cdn.example.org/a b/", nullptr},
        {"https://cdn.example.org/?x=1", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string reason;
        const auto url = CheckContentUrl(c.url, &reason);
        if (c.expected) {
            ASSERT_TRUE(url) << reason;
            EXPECT_EQ(*url, c.expected);
        } else {
            EXPECT_FALSE(url);
            EXPECT_FALSE(reason.empty());
        }
    }
}

// The tree is found from the program's own folder, never from a path the
// build wrote into it: an install's share/charadix/content first, then a
// build folder's content/, a level or two up for the test programs.
TEST(ContentFolder, LooksBesideTheExecutableOnly) {
    const std::vector<std::string> installed = ContentFolderCandidates("/opt/charadix/bin");
    ASSERT_GE(installed.size(), 2u);
    EXPECT_EQ(installed[0], "/opt/charadix/share/charadix/content");
    EXPECT_EQ(installed[1], "/opt/charadix/content");
    const std::vector<std::string> built = ContentFolderCandidates("/w/build/tests/app/");
    EXPECT_NE(std::find(built.begin(), built.end(), "/w/build/content"), built.end());
    for (const std::string& candidate : built) EXPECT_EQ(candidate.rfind("/w/", 0), 0u) << candidate;
    EXPECT_TRUE(ContentFolderCandidates("").empty());
    EXPECT_EQ(ContentFolderCandidates("/").size(), 2u);
}

// Another server gets the probe and the time request at its status page,
// as the bundled content does, unless the settings name their own.
TEST(ContentUrl, AnotherServerIsAskedAtItsStatusPage) {
    Charadix::ContentSettings plain;
    const auto other = ForServer(plain, "https://cdn.example.org/c/");
    EXPECT_EQ(other.baseUrl, "https://cdn.example.org/c/");
    EXPECT_EQ(other.timeServer, "https://cdn.example.org/c/" + std::string(kStatusPath));
    EXPECT_EQ(other.probeUrl, "https://cdn.example.org/c/" + std::string(kStatusPath));
    Charadix::ContentSettings own;
    own.timeServer = "https://time.example.org/";
    own.probeUrl = "https://probe.example.org/ping";
    const auto kept = ForServer(own, "https://cdn.example.org/c/");
    EXPECT_EQ(kept.timeServer, own.timeServer);
    EXPECT_EQ(kept.probeUrl, own.probeUrl);
    EXPECT_EQ(kept.baseUrl, "https://cdn.example.org/c/");
}

TEST(EmbeddedContentServer, SaysThatTheContentIsMissing) {
    TestSupport::TempDir empty;
    EmbeddedContentServer embedded;
    std::string reason;
    EXPECT_FALSE(embedded.Start(empty.str(), 0, &reason));
    EXPECT_EQ(reason, "the game's content is missing: no content tree in " + empty.str() +
                          " (reinstall charadix, or rebuild it)");
}

TEST(EmbeddedContentServer, AnswersTheVersionFileAndTheDeckListWithItsOwnAddress) {
    EmbeddedContentServer embedded;
    std::string reason;
    ASSERT_TRUE(embedded.Start(BuiltContentFolder(), 0, &reason)) << reason;
    EXPECT_EQ(BuiltContentFolder(), ContentTest::kBuiltTree);
    const std::string base = embedded.baseUrl();
    EXPECT_EQ(base, "http://127.0.0.1:" + std::to_string(embedded.port()) + "/");
    httplib::Client client("127.0.0.1", embedded.port());

    auto version = client.Get("/" + std::string(kVersionPath));
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 200);
    EXPECT_EQ(version->body, Text(BuiltTree().at(std::string(kVersionPath))));
    // What the time request and the probe ask for answers, with a date.
    auto status = client.Head("/" + std::string(kStatusPath));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 200);
    EXPECT_FALSE(status->get_header_value("Date").empty());

    const Charadix::ContentSettings settings;
    auto list = client.Get("/" + DeckListPath(settings));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->status, 200);
    EXPECT_EQ(list->body.find(kBaseUrlPlaceholder), std::string::npos);
    auto parsed = Engine::PropertyList::ReadXml(
        std::span(reinterpret_cast<const std::uint8_t*>(list->body.data()), list->body.size()));
    ASSERT_TRUE(parsed);
    // The first deck's zip comes from the address the list gives.
    const Engine::PlistNode& first = parsed->Find("Decks")->array.at(0);
    const std::string url = first.Find("DownloadContentsURL")->string;
    ASSERT_EQ(url.rfind(base, 0), 0u) << url;
    auto zip = client.Get("/" + url.substr(base.size()));
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->status, 200);
    EXPECT_EQ(zip->body, Text(BuiltTree().at(url.substr(base.size()))));
    EXPECT_EQ(embedded.server()->RequestCount("/" + DeckListPath(settings)), 1u);
    embedded.Stop();
    EXPECT_FALSE(embedded.running());
}

TEST(EmbeddedContentServer, KeepsItsPortWhenFreeAndFindsAnotherWhenNot) {
    EmbeddedContentServer first;
    ASSERT_TRUE(first.Start(BuiltContentFolder()));
    const int port = first.port();
    first.Stop();
    EmbeddedContentServer again;
    ASSERT_TRUE(again.Start(BuiltContentFolder(), port));
    EXPECT_EQ(again.port(), port);
    EmbeddedContentServer other;  // the port is taken now
    ASSERT_TRUE(other.Start(BuiltContentFolder(), port));
    EXPECT_NE(other.port(), port);
    EXPECT_TRUE(other.running());
}

TEST(EmbeddedContentServer, RefusesAFolderWithoutGeneratedContent) {
    TestSupport::TempDir dir;
    EmbeddedContentServer embedded;
    std::string reason;
    EXPECT_FALSE(embedded.Start(dir.str(), 0, &reason));
    EXPECT_NE(reason.find(dir.str()), std::string::npos);
    EXPECT_FALSE(embedded.running());
}

TEST(EmbeddedContentServer, SettingsPointTheBaseTimeServerAndProbeAtIt) {
    Charadix::ContentSettings settings;
    settings.timeServer = "https://time.example.org/";
    const auto pointed = PointedAt(settings, "http://127.0.0.1:4000/");
    EXPECT_EQ(pointed.baseUrl, "http://127.0.0.1:4000/");
    EXPECT_EQ(pointed.EffectiveTimeServer(), "http://127.0.0.1:4000/status.txt");
    EXPECT_EQ(pointed.EffectiveProbeUrl(), "http://127.0.0.1:4000/status.txt");
    EXPECT_EQ(PointedAt(settings, "http://127.0.0.1:4000").EffectiveProbeUrl(),
              "http://127.0.0.1:4000/status.txt");
    EXPECT_EQ(pointed.deckDomain, settings.deckDomain);
}

}  // namespace

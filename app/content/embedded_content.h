#pragma once
// Where the game's content comes from when it starts: the tree the build
// generated (sample_content.h), served in-process by the loopback content
// server, or another server named on the command line or in the settings.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/server/content_server.h"
#include "game/content/settings/content_settings.h"

namespace Charadix::SampleContent {

// The generated tree the game serves, found from its own executable: the
// install's share/charadix/content/, or the build folder's content/. When
// neither holds a tree, the first place looked in.
std::string BuiltContentFolder();
// Where a program in `executableFolder` looks for the tree, in order.
std::vector<std::string> ContentFolderCandidates(const std::string& executableFolder);

// A content server address the game may use: https with a host, or http
// whose host is a loopback address (127.0.0.0/8, "localhost", "[::1]").
// Returns it with a trailing "/" added when missing; nullopt, with the
// reason in `reason`, for anything else (other schemes, http to another
// host, credentials, spaces or control characters, no host).
std::optional<std::string> CheckContentUrl(std::string_view url, std::string* reason = nullptr);

// The loopback content server over a generated tree, as the game runs it
// in-process: bound to 127.0.0.1, serving the deck list with its own
// address filled in.
class EmbeddedContentServer {
  public:
    EmbeddedContentServer() = default;
    ~EmbeddedContentServer();
    EmbeddedContentServer(const EmbeddedContentServer&) = delete;
    EmbeddedContentServer& operator=(const EmbeddedContentServer&) = delete;

    // Serves `folder` on `preferredPort` when that port is free (so that a
    // second run keeps the addresses its caches know), else on a free
    // port. False, with the reason in `reason`, when the folder holds no
    // generated tree or no port can be bound.
    bool Start(const std::string& folder, int preferredPort = 0, std::string* reason = nullptr);
    void Stop();
    bool running() const;

    int port() const;
    // "http://127.0.0.1:PORT/"
    std::string baseUrl() const;
    Engine::ContentServer* server() { return server_.get(); }

  private:
    std::unique_ptr<Engine::ContentServer> server_;
};

// The settings with the content server's base address at `baseUrl`, and
// the time server and the network probe at its status page.
ContentSettings PointedAt(ContentSettings settings, const std::string& baseUrl);

// The settings for a content server named on the command line or in the
// settings: its base address at `baseUrl`, and the time server and the
// network probe at its status page unless the settings name their own, as
// for the bundled content (the bare root is no page of the tree).
ContentSettings ForServer(ContentSettings settings, const std::string& baseUrl);

}  // namespace Charadix::SampleContent

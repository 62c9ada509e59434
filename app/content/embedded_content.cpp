/*
 * Finds the generated content tree, serves it on the loopback interface, and derives the settings
 * that point the game at a server. The folder search starts from the running executable, and its
 * result is what the embedded server is meant to be started on. Once started, that server's base
 * address can be put into the settings together with its status page. An address supplied from
 * outside takes another route: it is checked and normalised first, then merged with the settings
 * so that explicit choices survive.
 */
#include "app/content/embedded_content.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "app/content/sample_content.h"

namespace Charadix::SampleContent {

namespace {

// Returns false so that a failing step can report and return in one statement; a caller that wants
// no reason passes null.
bool Fail(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return false;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) != 1) return false;
    return (ntohl(address.s_addr) >> 24) == 127;
}

// True when nothing listens on 127.0.0.1:port, so the server can bind it
// without a failed attempt in the log.
bool PortIsFree(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    // Lets the bind succeed while old connections of an earlier run are still in TIME_WAIT, so a
    // quick restart can keep its port.
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool free = ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return free;
}

}  // namespace

std::vector<std::string> ContentFolderCandidates(const std::string& executableFolder) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    if (executableFolder.empty()) return out;
    // Installed, DIR/bin/charadix reads DIR/share/charadix/content; in a
    // build folder, build/app/charadix (and a test program a folder or two
    // further down) reads build/content.
    fs::path folder = fs::path(executableFolder).lexically_normal();
    // A trailing slash leaves an empty last part; it is removed here, or the first step up would
    // only strip the slash and stay in the same folder.
    if (folder.has_filename() == false) folder = folder.parent_path();
    // At most three levels up, two places each. For /usr/bin these are below /usr and then below
    // /, where the root check ends the loop after four candidates.
    for (int up = 0; up < 3 && !folder.empty(); ++up) {
        folder = folder.parent_path();
        out.push_back((folder / "share" / "charadix" / "content").string());
        out.push_back((folder / "content").string());
        if (folder == folder.root_path()) break;
    }
    return out;
}

std::string BuiltContentFolder() {
    // The link names the running program itself, so the result does not depend on the current
    // folder. If it cannot be read, the candidate list is empty and "content" is returned.
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto candidates = ContentFolderCandidates(error ? std::string() : exe.parent_path().string());
    // Both files must be present, so a folder that merely has the right name is passed over. The
    // error_code overload makes a missing path count as false instead of throwing.
    for (const std::string& candidate : candidates)
        if (std::filesystem::is_regular_file(std::filesystem::path(candidate) / kStampName, error) &&
            std::filesystem::is_regular_file(std::filesystem::path(candidate) / kVersionPath, error))
            return candidate;
    // None there: the first place it was looked for, which the server's
    // refusal names.
    return candidates.empty() ? std::string("content") : candidates.front();
}

std::optional<std::string> CheckContentUrl(std::string_view url, std::string* reason) {
    auto refuse = [&](std::string text) -> std::optional<std::string> {
        Fail(reason, std::move(text));
        return std::nullopt;
    };
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F)
            return refuse("the address holds a space or a control character");
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return refuse("the address has no scheme");
    const std::string kind = Lower(url.substr(0, scheme));
    if (kind != "https" && kind != "http") return refuse("the address is neither https nor http");
    const std::string_view rest = url.substr(scheme + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos)
        return refuse("the address carries a user name or password");
    std::string host;
    std::string_view port;
    bool hasPort = false;
    // A bracketed host contains colons itself, so the port is looked for only after the closing
    // bracket. The brackets stay in host, which is the form IsLoopbackHost compares with.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return refuse("the address's host is malformed");
        host = Lower(authority.substr(0, close + 1));
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':')
            return refuse("the address's host is malformed");
        hasPort = !after.empty();
        if (hasPort) port = after.substr(1);
    } else {
        // An IPv6 address without brackets is split at its first colon and refused at the port:
        // "::1" leaves ":1", which is not all digits.
        const auto colon = authority.find(':');
        host = Lower(authority.substr(0, colon));
        hasPort = colon != std::string_view::npos;
        if (hasPort) port = authority.substr(colon + 1);
        const bool hostChars = std::all_of(host.begin(), host.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '.' || c == '-';
        });
        if (!hostChars) return refuse("the address's host is malformed");
    }
    if (hasPort) {
        // The limit of five digits is tested before std::stoi runs, so the number is at most 99999
        // and cannot overflow. A colon with nothing after it is refused too.
        const bool digits =
            !port.empty() && port.size() <= 5 &&
            std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); });
        if (!digits || std::stoi(std::string(port)) > 65535)
            return refuse("the address's port is malformed");
    }
    if (host.empty()) return refuse("the address has no host");
    if (kind == "http" && !IsLoopbackHost(host))
        return refuse("plain http is only allowed to a loopback host; use https");
    // Paths are appended to this address, as PointedAt does, and would otherwise end up inside the
    // query or fragment.
    if (rest.find_first_of("?#") != std::string_view::npos)
        return refuse("the address carries a query or fragment");
    std::string out(url);
    if (out.back() != '/') out += '/';
    return out;
}

EmbeddedContentServer::~EmbeddedContentServer() {
    Stop();
}

bool EmbeddedContentServer::Start(const std::string& folder, int preferredPort,
                                  std::string* reason) {
    // Stopping first allows a restart on the same object. A server that was running is gone even
    // when the new start fails.
    Stop();
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / kVersionPath, error))
        return Fail(reason, "the game's content is missing: no content tree in " + folder +
                                " (reinstall charadix, or rebuild it)");
    server_ = std::make_unique<Engine::ContentServer>(folder);
    server_->SetBaseUrlPlaceholder(std::string(kBaseUrlPlaceholder));
    const bool preferred = preferredPort > 0 && preferredPort < 65536 && PortIsFree(preferredPort);
    // PortIsFree has released the port again, so another program may take it before this bind; a
    // failed start on the preferred port is therefore retried on port 0, where the system picks a
    // free one. A failed start on port 0 is not repeated.
    if (!server_->Start(preferred ? preferredPort : 0) && !(preferred && server_->Start(0))) {
        server_.reset();
        return Fail(reason, "the content server cannot listen on 127.0.0.1");
    }
    return true;
}

// Harmless to repeat. It destroys the server, so a pointer obtained from server() must not be used
// afterwards.
void EmbeddedContentServer::Stop() {
    if (server_) server_->Stop();
    server_.reset();
}

bool EmbeddedContentServer::running() const {
    return server_ && server_->running();
}

int EmbeddedContentServer::port() const {
    return server_ ? server_->port() : 0;
}

std::string EmbeddedContentServer::baseUrl() const {
    return server_ ? server_->baseUrl() + "/" : std::string();
}

ContentSettings PointedAt(ContentSettings settings, const std::string& baseUrl) {
    settings.baseUrl = baseUrl;
    // Accepts the base with or without its final slash; both give the same status address, while
    // baseUrl is stored as passed.
    const std::string status =
        baseUrl + (!baseUrl.empty() && baseUrl.back() == '/' ? "" : "/") + std::string(kStatusPath);
    settings.timeServer = status;
    settings.probeUrl = status;
    return settings;
}

// Time server and probe are filled in separately, so settings that name just one keep it and get
// the status page for the other.
ContentSettings ForServer(ContentSettings settings, const std::string& baseUrl) {
    const ContentSettings pointed = PointedAt(settings, baseUrl);
    settings.baseUrl = pointed.baseUrl;
    if (settings.timeServer.empty()) settings.timeServer = pointed.timeServer;
    if (settings.probeUrl.empty()) settings.probeUrl = pointed.probeUrl;
    return settings;
}

}  // namespace Charadix::SampleContent

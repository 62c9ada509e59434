#pragma once
// A small HTTP content server over one folder (cpp-httplib), bound to a
// loopback address: GET and HEAD of the folder's files with "Last-Modified"
// from the file time and "Date", 404 for anything else, and fault switches
// for tests (a fixed status, no "Last-Modified", a delay or no answer at all,
// a stall, a slow line, a truncated body, a closed connection, a redirect;
// for every method or one) plus a count of requests per path. Request paths
// come from outside: they never leave the folder.
//
// It serves on threads of its own; the switches and counts may be used
// from the main thread while it runs.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

struct ContentServerFault {
    int status = 0;             // answer this status with an empty body (0: off)
    int delayMilliseconds = 0;  // wait this long before answering
    // A slow line: the body goes out in pieces of this many bytes, this
    // long apart (0: at full speed).
    std::size_t throttleBytes = 0;
    int throttleMilliseconds = 0;
    bool stall = false;                        // send the headers, then nothing until stopped
    std::optional<std::size_t> truncateAfter;  // send this many body bytes, then close
    bool closeConnection = false;              // close without answering (GET and HEAD)
    std::string redirectTo;                    // answer 302 with this Location
    bool withoutLastModified = false;          // serve files without "Last-Modified"
    std::string method;                        // only for this method ("GET", "HEAD"); empty: all

    // The same fault for requests of one method only; the others are served.
    ContentServerFault OnlyFor(std::string onlyMethod) const {
        ContentServerFault f = *this;
        f.method = std::move(onlyMethod);
        return f;
    }

    static ContentServerFault Status(int status) {
        ContentServerFault f;
        f.status = status;
        return f;
    }
    static ContentServerFault Delay(int milliseconds) {
        ContentServerFault f;
        f.delayMilliseconds = milliseconds;
        return f;
    }
    // Reads the request and never answers (until the server stops).
    static ContentServerFault Silent() { return Delay(10 * 60 * 1000); }
    static ContentServerFault Throttle(std::size_t bytes, int milliseconds) {
        ContentServerFault f;
        f.throttleBytes = bytes;
        f.throttleMilliseconds = milliseconds;
        return f;
    }
    static ContentServerFault Stall() {
        ContentServerFault f;
        f.stall = true;
        return f;
    }
    static ContentServerFault Truncate(std::size_t bytes) {
        ContentServerFault f;
        f.truncateAfter = bytes;
        return f;
    }
    static ContentServerFault Close() {
        ContentServerFault f;
        f.closeConnection = true;
        return f;
    }
    static ContentServerFault WithoutLastModified() {
        ContentServerFault f;
        f.withoutLastModified = true;
        return f;
    }
    static ContentServerFault Redirect(std::string location) {
        ContentServerFault f;
        f.redirectTo = std::move(location);
        return f;
    }
};

class ContentServer {
  public:
    // Connections served at once, and how long an idle kept-alive one keeps
    // its worker.
    static constexpr int kWorkers = 32;
    static constexpr int kKeepAliveSeconds = 1;

    explicit ContentServer(std::string folder);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds host:port (port 0 picks a free one) and serves on a thread of
    // its own; false (reason logged) when the address cannot be bound.
    bool Start(int port = 0, const std::string& host = "127.0.0.1");
    // Blocks serving on this thread until Stop is called from another.
    bool Run(int port, const std::string& host = "127.0.0.1");
    void Stop();
    bool running() const;

    int port() const;
    // "http://HOST:PORT" ("http://127.0.0.1:PORT" by default)
    std::string baseUrl() const;
    const std::string& folder() const;

    // Faults for one request path ("/decks/a.zip"), or for every path with "*".
    void SetFault(const std::string& path, ContentServerFault fault);
    void ClearFaults();

    // Text files (".plist", ".json", ".txt", ".strings") are served with
    // every occurrence of this token replaced by baseUrl() + "/", so a
    // folder can name its own files by absolute address whatever port the
    // server got. Empty (the default) serves every file as stored.
    void SetBaseUrlPlaceholder(std::string token);

    // Requests received for a path (GET and HEAD together), and in all.
    std::size_t RequestCount(const std::string& path) const;
    // Requests of one method ("GET", "HEAD") for a path.
    std::size_t RequestCount(const std::string& path, const std::string& method) const;
    std::size_t TotalRequests() const;
    // Connections the requests came on (a kept-alive one counts once).
    std::size_t ConnectionCount() const;
    void ResetCounts();

    struct State;

  private:
    std::unique_ptr<State> state_;
};

// "Wed, 18 Dec 2024 09:41:07 GMT" for seconds since the Unix epoch.
std::string HttpDate(long long unixSeconds);

}  // namespace Engine

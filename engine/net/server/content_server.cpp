#include "engine/net/server/content_server.h"

#include <arpa/inet.h>
#include <date/date.h>
#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace Engine {

namespace fs = std::filesystem;

std::string HttpDate(long long unixSeconds) {
    // By calendar arithmetic, not the C library's time functions: those
    // take the time-zone lock, which the server's threads would then share
    // with whatever the main thread does with local time.
    using namespace std::chrono;
    const sys_seconds at{seconds(unixSeconds)};
    const auto day = floor<days>(at);
    const date::year_month_day ymd{day};
    const date::hh_mm_ss<seconds> time{at - day};
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02u %s %04d %02d:%02d:%02d GMT",
                  kDays[date::weekday{day}.c_encoding()], unsigned(ymd.day()),
                  kMonths[unsigned(ymd.month()) - 1], int(ymd.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buf;
}

struct ContentServer::State {
    std::string folder;
    httplib::Server server;
    std::thread thread;
    std::atomic<int> port{0};
    std::string host = "127.0.0.1";
    std::atomic<bool> running{false};

    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopRequested = false;
    std::map<std::string, ContentServerFault> faults;
    std::uint64_t faultChanges = 0;
    std::string placeholder;
    std::map<std::pair<std::string, std::string>, std::size_t> counts;  // by (path, method)
    std::size_t total = 0;
    // The connections requests came on, by the peer's address and port.
    std::set<std::pair<std::string, int>> connections;
    // The socket the library last made to listen on (it does not say which).
    int listeningSocket = -1;

    // Waits up to ms, or until the server stops or its faults change (a
    // request held by a fault lets go once the fault is gone); false when
    // it was cut short.
    bool Wait(int ms) {
        std::unique_lock lock(mutex);
        const std::uint64_t faultsAtStart = faultChanges;
        return !stopping.wait_for(lock, std::chrono::milliseconds(ms),
                                  [&] { return stopRequested || faultChanges != faultsAtStart; });
    }

    // The file under the folder that a request path names, or empty when
    // the path leaves the folder, names no regular file, or is malformed.
    std::string Resolve(const std::string& path) const {
        if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos ||
            path.find('\\') != std::string::npos)
            return {};
        fs::path relative;
        std::size_t start = 1;
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            const std::string part = path.substr(start, end - start);
            if (part == "..") return {};
            if (!part.empty() && part != ".") relative /= part;
            start = end + 1;
        }
        if (relative.empty()) return {};
        std::error_code ec;
        const fs::path root = fs::canonical(folder, ec);
        if (ec) return {};
        const fs::path target = fs::canonical(root / relative, ec);
        if (ec) return {};
        // A link inside the folder must not lead out of it.
        const auto rel = target.lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..") return {};
        if (!fs::is_regular_file(target, ec)) return {};
        return target.string();
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        ContentServerFault fault;
        std::string token;
        {
            std::lock_guard lock(mutex);
            token = placeholder;
            ++counts[{req.path, req.method}];
            ++total;
            connections.emplace(req.remote_addr, req.remote_port);
            auto it = faults.find(req.path);
            if (it == faults.end()) it = faults.find("*");
            if (it != faults.end() &&
                (it->second.method.empty() || it->second.method == req.method))
                fault = it->second;
        }
        res.set_header("Date", HttpDate(std::time(nullptr)));
        if (fault.delayMilliseconds > 0 && !Wait(fault.delayMilliseconds)) return;
        if (fault.closeConnection) {
            // The library writes whatever the handler leaves, and for HEAD
            // it never asks a content provider: the connection itself is
            // shut, so GET and HEAD alike end without an answer.
            ShutConnection(req);
            res.set_content_provider(
                std::size_t(1), "application/octet-stream",
                [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (fault.status > 0) {
            res.status = fault.status;
            return;
        }
        if (!fault.redirectTo.empty()) {
            res.set_redirect(fault.redirectTo, 302);
            return;
        }
        const std::string file = Resolve(req.path);
        if (file.empty()) {
            res.status = 404;
            return;
        }
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) {
            res.status = 404;
            return;
        }
        if (!fault.withoutLastModified)
            res.set_header("Last-Modified", HttpDate(static_cast<long long>(st.st_mtime)));
        // A file whose text names the server's own address is served from
        // memory with the address filled in; every other file from disk.
        std::shared_ptr<const std::string> text;
        if (!token.empty() && IsTextFile(file)) {
            std::ifstream in(file, std::ios::binary);
            std::string body((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            const std::string address = BaseUrl() + "/";
            for (std::size_t at = body.find(token); at != std::string::npos;
                 at = body.find(token, at + address.size()))
                body.replace(at, token.size(), address);
            text = std::make_shared<const std::string>(std::move(body));
        }
        const std::size_t size = text ? text->size() : static_cast<std::size_t>(st.st_size);
        if (fault.stall) {
            res.set_content_provider(size, "application/octet-stream",
                                     [this](std::size_t, std::size_t, httplib::DataSink&) {
                                         Wait(120'000);
                                         return false;
                                     });
            return;
        }
        const std::size_t limit = fault.truncateAfter ? std::min(*fault.truncateAfter, size) : size;
        const std::size_t piece = fault.throttleBytes > 0 ? fault.throttleBytes : 64 * 1024;
        const int pause = fault.throttleMilliseconds;
        res.set_content_provider(
            size, "application/octet-stream",
            [this, file, limit, text, piece, pause](std::size_t offset, std::size_t length,
                                                    httplib::DataSink& sink) {
                if (offset >= limit) return false;  // a truncated body ends the connection
                if (pause > 0 && !Wait(pause)) return false;
                const std::size_t n = std::min({length, limit - offset, piece});
                if (text) return sink.write(text->data() + offset, n);
                std::ifstream in(file, std::ios::binary);
                if (!in) return false;
                in.seekg(static_cast<std::streamoff>(offset));
                std::string chunk(n, '\0');
                in.read(chunk.data(), static_cast<std::streamsize>(n));
                const auto got = static_cast<std::size_t>(in.gcount());
                if (got == 0) return false;
                return sink.write(chunk.data(), got);
            });
    }

    // Shuts the socket the request came on (the library does not hand its
    // sockets to a handler): the one of this process whose local end is the
    // request's local address and whose peer is its remote one. The
    // descriptors looked at belong to other threads, which may close (and
    // reuse) them at any moment, so each is only duplicated, by the system
    // call itself, and only a duplicate that has been checked is acted on.
    static void ShutConnection(const httplib::Request& req) {
        DIR* fds = ::opendir("/proc/self/fd");
        if (!fds) return;
        std::vector<long> numbers;
        while (const dirent* entry = ::readdir(fds)) {
            char* end = nullptr;
            const long fd = std::strtol(entry->d_name, &end, 10);
            if (end != entry->d_name && *end == '\0') numbers.push_back(fd);
        }
        ::closedir(fds);
        for (const long number : numbers) {
            const long copy = ::syscall(SYS_fcntl, number, F_DUPFD_CLOEXEC, 0);
            if (copy < 0) continue;
            const int fd = static_cast<int>(copy);
            sockaddr_storage local{}, peer{};
            socklen_t localSize = sizeof local, peerSize = sizeof peer;
            const bool same =
                ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
                ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 &&
                PortOf(local) == req.local_port && PortOf(peer) == req.remote_port &&
                AddressOf(peer) == req.remote_addr;
            if (same) {
                // One byte that is no answer first: a client that sees a
                // kept-alive connection close with nothing on it takes the
                // server for one that merely timed it out and sends the
                // request again on a new one, which would count twice.
                ::send(fd, "X", 1, MSG_NOSIGNAL);
                ::shutdown(fd, SHUT_RDWR);
            }
            ::close(fd);
            if (same) break;
        }
    }
    static int PortOf(const sockaddr_storage& a) {
        if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
        if (a.ss_family == AF_INET6)
            return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
        return -1;
    }
    static std::string AddressOf(const sockaddr_storage& a) {
        char text[INET6_ADDRSTRLEN] = {};
        if (a.ss_family == AF_INET)
            ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(a).sin_addr, text,
                        sizeof text);
        else if (a.ss_family == AF_INET6)
            ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(a).sin6_addr, text,
                        sizeof text);
        return text;
    }

    static bool IsTextFile(const std::string& file) {
        const std::string ext = fs::path(file).extension().string();
        return ext == ".plist" || ext == ".json" || ext == ".txt" || ext == ".strings";
    }

    std::string BaseUrl() const {
        const bool v6 = host.find(':') != std::string::npos;
        return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port.load());
    }
};

ContentServer::ContentServer(std::string folder) : state_(std::make_unique<State>()) {
    state_->folder = std::move(folder);
    state_->server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        state_->Handle(req, res);
    });
    // The folder is served read-only: every other method is refused.
    const auto refuse = [](const httplib::Request&, httplib::Response& res) { res.status = 405; };
    state_->server.Post(".*", refuse);
    state_->server.Put(".*", refuse);
    state_->server.Delete(".*", refuse);
    // The address may be taken again while connections of an earlier run
    // linger in TIME_WAIT (a restart keeps its port); two live servers on
    // one port stay impossible, which the library's SO_REUSEPORT would allow.
    state_->server.set_socket_options([s = state_.get()](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        s->listeningSocket = sock;
    });
    // An answer goes out as its headers and then its body. With Nagle's
    // algorithm the body waits for the client to acknowledge the headers,
    // which a client that has not yet seen the whole answer delays by some
    // 40 ms: on a kept-alive connection every download after the first
    // stalled that long.
    state_->server.set_tcp_nodelay(true);
    // The menu asks for a score of pictures at once, each on a connection of
    // its own, and a worker stays with its kept-alive connection until that
    // has been idle for the keep-alive time. With the library's pool (one
    // worker a core) and its five seconds, the pictures asked for next
    // waited up to five seconds for a free worker.
    state_->server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    state_->server.set_keep_alive_timeout(kKeepAliveSeconds);
}

ContentServer::~ContentServer() {
    Stop();
}

namespace {
bool Bind(ContentServer::State& s, int port, const std::string& host) {
    const int bound = port == 0 ? s.server.bind_to_any_port(host)
                                : (s.server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        Debug::LogError("The content server cannot listen on " + host + ":" + std::to_string(port));
        return false;
    }
    // The library listens with a queue of five connections not yet
    // accepted; when more arrive at once (a client's burst of requests
    // while the accepting thread waits for a core) the kernel drops their
    // handshakes, and clients retry them only a second or more later.
    // Listening again on the bound socket only lengthens its queue.
    if (s.listeningSocket >= 0) {
        sockaddr_storage local{};
        socklen_t size = sizeof local;
        if (::getsockname(s.listeningSocket, reinterpret_cast<sockaddr*>(&local), &size) == 0 &&
            ContentServer::State::PortOf(local) == bound)
            ::listen(s.listeningSocket, SOMAXCONN);
    }
    s.port = bound;
    s.host = host;
    {
        std::lock_guard lock(s.mutex);
        s.stopRequested = false;
    }
    s.running = true;
    return true;
}
}  // namespace

bool ContentServer::Start(int port, const std::string& host) {
    if (state_->running) return false;
    if (!Bind(*state_, port, host)) return false;
    state_->thread = std::thread([s = state_.get()] {
        s->server.listen_after_bind();
        s->running = false;
    });
    // A stop that came before the listening loop began would be lost, so
    // Start returns only once the server listens.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!state_->server.is_running() && state_->running &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

bool ContentServer::Run(int port, const std::string& host) {
    if (state_->running) return false;
    if (!Bind(*state_, port, host)) return false;
    const bool ok = state_->server.listen_after_bind();
    state_->running = false;
    return ok;
}

void ContentServer::Stop() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopRequested = true;
    }
    state_->stopping.notify_all();
    state_->server.stop();
    if (state_->thread.joinable()) state_->thread.join();
    state_->running = false;
}

bool ContentServer::running() const {
    return state_->running;
}
int ContentServer::port() const {
    return state_->port;
}
std::string ContentServer::baseUrl() const {
    return state_->BaseUrl();
}
const std::string& ContentServer::folder() const {
    return state_->folder;
}

void ContentServer::SetFault(const std::string& path, ContentServerFault fault) {
    {
        std::lock_guard lock(state_->mutex);
        state_->faults[path] = std::move(fault);
        ++state_->faultChanges;
    }
    state_->stopping.notify_all();
}
void ContentServer::SetBaseUrlPlaceholder(std::string token) {
    std::lock_guard lock(state_->mutex);
    state_->placeholder = std::move(token);
}
void ContentServer::ClearFaults() {
    {
        std::lock_guard lock(state_->mutex);
        state_->faults.clear();
        ++state_->faultChanges;
    }
    state_->stopping.notify_all();
}

std::size_t ContentServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(state_->mutex);
    std::size_t n = 0;
    for (auto it = state_->counts.lower_bound({path, std::string()});
         it != state_->counts.end() && it->first.first == path; ++it)
        n += it->second;
    return n;
}
std::size_t ContentServer::RequestCount(const std::string& path, const std::string& method) const {
    std::lock_guard lock(state_->mutex);
    const auto it = state_->counts.find({path, method});
    return it == state_->counts.end() ? 0 : it->second;
}
std::size_t ContentServer::TotalRequests() const {
    std::lock_guard lock(state_->mutex);
    return state_->total;
}
std::size_t ContentServer::ConnectionCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->connections.size();
}
void ContentServer::ResetCounts() {
    std::lock_guard lock(state_->mutex);
    state_->counts.clear();
    state_->total = 0;
    state_->connections.clear();
}

}  // namespace Engine

#include "engine/net/http/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/system/frame_wake.h"

namespace Engine {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest::Outcome outcome;
    std::uint64_t maxBody = 0;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->outcome.body.size() + n > t->maxBody) {
        t->overCap = true;
        return 0;  // curl ends the transfer with a write error
    }
    t->outcome.body.insert(t->outcome.body.end(), data, data + n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // A new status line (after a redirect or a 100 Continue) starts a new header set.
    if (line.starts_with("HTTP/")) {
        t->outcome.headers.clear();
        return n;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return n;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    t->outcome.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    return n;
}

}  // namespace

struct CurlHttpClient::State {
    HttpSettings settings;
    std::string caBundle;
    CURLM* multi = nullptr;
    // Lets a worker thread end the wait on the sockets (WaitUntil,
    // WaitForActivity) once it has work for the next frame.
    FrameWake::Token wake = 0;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    // Requests ended before any I/O (refused addresses), delivered at the next poll.
    std::vector<std::unique_ptr<Transfer>> refused;

    // The multi handle keeps the connections of finished transfers open
    // for the next ones to the same host.
    void ApplyConnectionLimit() {
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS,
                          static_cast<long>(std::max(0, settings.maxConnectionsPerHost)));
    }
};

CurlHttpClient::CurlHttpClient(HttpSettings settings) : state_(std::make_unique<State>()) {
    GlobalInit();
    state_->settings = settings;
    state_->multi = curl_multi_init();
    state_->ApplyConnectionLimit();
    FrameDriver::AddFramePoll(Delegate<void()>(this, &CurlHttpClient::Poll));
    state_->wake = FrameWake::Add([multi = state_->multi] { curl_multi_wakeup(multi); });
}

CurlHttpClient::~CurlHttpClient() {
    // Before the multi handle goes: no wake may reach it after this.
    FrameWake::Remove(state_->wake);
    FrameDriver::RemoveFramePoll(Delegate<void()>(this, &CurlHttpClient::Poll));
    for (auto& [easy, t] : state_->running) {
        curl_multi_remove_handle(state_->multi, easy);
        t->request->MarkAborted();
    }
    state_->running.clear();
    for (auto& t : state_->refused) t->request->MarkAborted();
    state_->refused.clear();
    curl_multi_cleanup(state_->multi);
}

const HttpSettings& CurlHttpClient::settings() const {
    return state_->settings;
}
void CurlHttpClient::SetSettings(const HttpSettings& settings) {
    state_->settings = settings;
    state_->ApplyConnectionLimit();
}
void CurlHttpClient::SetCaBundlePath(std::string path) {
    state_->caBundle = std::move(path);
}

std::size_t CurlHttpClient::inFlight() const {
    return state_->running.size() + state_->refused.size();
}

void CurlHttpClient::Send(const std::shared_ptr<HttpRequest>& request, HttpCompletion onComplete) {
    if (!request) return;
    request->SetCompletion(std::move(onComplete));
    auto t = std::make_unique<Transfer>();
    t->request = request;
    const HttpSettings& s = state_->settings;
    std::string why;
    if (!IsAllowedHttpUrl(request->url(), s, &why)) {
        Debug::LogWarning("HTTP request refused: " + why);
        request->MarkAddressRefused();
        t->outcome.result = HttpResult::ConnectionError;
        t->outcome.error = why;
        state_->refused.push_back(std::move(t));
        return;
    }
    CURL* e = curl_easy_init();
    t->easy = e;
    t->maxBody = s.maxBodyBytes;
    curl_easy_setopt(e, CURLOPT_URL, request->url().c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, s.allowLoopbackHttp ? "http,https" : "https");
    // Redirects never downgrade: whatever the first address was, only https
    // is followed (the address check cannot see the redirect's target).
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, s.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(s.maxRedirects));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!state_->caBundle.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, state_->caBundle.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeoutMilliseconds));
    // Below a byte a second for the stall time: the server has gone quiet.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>(std::max(1, (s.stallTimeoutMilliseconds + 999) / 1000)));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::max(0, s.totalTimeoutMilliseconds)));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (request->method() == HttpMethod::Head) curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    for (const auto& [name, value] : request->requestHeaders())
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_multi_add_handle(state_->multi, e);
    state_->running.emplace(e, std::move(t));
}

void CurlHttpClient::Abort(const std::shared_ptr<HttpRequest>& request) {
    for (auto it = state_->running.begin(); it != state_->running.end(); ++it) {
        if (it->second->request == request) {
            curl_multi_remove_handle(state_->multi, it->first);
            request->MarkAborted();
            state_->running.erase(it);
            return;
        }
    }
    for (auto it = state_->refused.begin(); it != state_->refused.end(); ++it) {
        if ((*it)->request == request) {
            request->MarkAborted();
            state_->refused.erase(it);
            return;
        }
    }
    request->MarkAborted();  // collected for delivery in this poll: not delivered now
}

void CurlHttpClient::WaitForActivity(int milliseconds) {
    if (state_->running.empty() && FrameWake::expected() == 0) return;
    curl_multi_poll(state_->multi, nullptr, 0, milliseconds, nullptr);
}

void CurlHttpClient::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    // Refused requests are answered by the next poll, without a socket.
    if (!state_->refused.empty()) return;
    // curl_multi_poll waits out its time-out even with no socket to watch.
    const int milliseconds = static_cast<int>(std::min<long long>(left.count(), 60'000));
    curl_multi_poll(state_->multi, nullptr, 0, milliseconds, nullptr);
}

namespace {

void Classify(Transfer& t, CURLcode code) {
    HttpRequest::Outcome& o = t.outcome;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    o.responseCode = status;
    if (code == CURLE_OK) {
        if (status >= 400) {
            o.result = HttpResult::ProtocolError;
            o.error = "HTTP/1.1 " + std::to_string(status);
        } else {
            o.result = HttpResult::Success;
        }
        return;
    }
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        o.result = HttpResult::DataProcessingError;
        o.error =
            "The response is larger than the allowed " + std::to_string(t.maxBody) + " bytes.";
        Bytes().swap(o.body);
        return;
    }
    o.result = HttpResult::ConnectionError;
    o.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    if (code == CURLE_OPERATION_TIMEDOUT) {
        o.error = "Request timeout: " + o.error;
        t.request->MarkTimedOut();
    }
    if (code == CURLE_UNSUPPORTED_PROTOCOL) o.error = "Redirect refused: " + o.error;
    Bytes().swap(o.body);
}

}  // namespace

void CurlHttpClient::Poll() {
    // Completions may send or abort requests: collect first, then deliver.
    std::vector<std::unique_ptr<Transfer>> done;
    done.swap(state_->refused);
    if (!state_->running.empty()) {
        int still = 0;
        curl_multi_perform(state_->multi, &still);
        int queued = 0;
        while (CURLMsg* m = curl_multi_info_read(state_->multi, &queued)) {
            if (m->msg != CURLMSG_DONE) continue;
            auto it = state_->running.find(m->easy_handle);
            if (it == state_->running.end()) continue;
            Classify(*it->second, m->data.result);
            curl_multi_remove_handle(state_->multi, it->first);
            done.push_back(std::move(it->second));
            state_->running.erase(it);
        }
    }
    for (auto& t : done) {
        if (t->request->isDone()) continue;  // aborted meanwhile
        t->request->Finish(std::move(t->outcome));
    }
}

}  // namespace Engine

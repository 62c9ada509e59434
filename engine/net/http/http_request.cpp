/*
 * Carries a request from its construction to its final outcome and decides which addresses may be
 * asked for. A request stays InProgress until Finish or MarkAborted moves it on; whichever comes
 * first wins, because both return early once it is done. Finish stores the answer, turns the body
 * into a texture or audio clip through the decoders held in HttpDecoders, then runs the
 * completion. IsAllowedHttpUrl parses an address with curl's URL parser and applies the settings,
 * and AllowingHttpOnlyTo builds settings whose origin text that check compares.
 */
#include "engine/net/http/http_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/system/texture2d.h"

namespace Engine {

const char* HttpResultName(HttpResult result) noexcept {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "Unknown";
}

HttpRequest::HttpRequest(HttpMethod method, std::string url, HttpBodyKind kind)
    : method_(method), url_(std::move(url)), kind_(kind) {
    if (method_ == HttpMethod::Head && kind_ != HttpBodyKind::Bytes)
        throw ArgumentException("A HEAD request has no body to decode.", "kind");
}

void HttpRequest::SetRequestHeader(std::string name, std::string value) {
    // A line break would start a header of the caller's choosing.
    const auto bad = [](const std::string& s) {
        return s.find_first_of("\r\n") != std::string::npos;
    };
    // A colon ends the name on the wire, so "a:b" would be sent as a header "a". An empty value is
    // accepted.
    if (name.empty() || bad(name) || bad(value) || name.find(':') != std::string::npos)
        throw ArgumentException("A header name or value is not valid.", "name");
    requestHeaders_.emplace_back(std::move(name), std::move(value));
}

namespace {
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char may hold for bytes
               // above 127, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// A header present with an empty value gives the same result as an absent one; HasResponseHeader
// tells them apart.
std::string HttpRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& [k, v] : responseHeaders_)
        if (EqualsNoCase(k, name)) return v;
    return {};
}

bool HttpRequest::HasResponseHeader(std::string_view name) const {
    for (const auto& h : responseHeaders_)
        if (EqualsNoCase(h.first, name)) return true;
    return false;
}

// Leaves result_ alone, so disposing does not end a request still in progress, but its completion
// will no longer run.
void HttpRequest::Dispose() {
    disposed_ = true;
    // Swapping with a temporary gives the storage away to be freed at the end of the statement.
    Bytes().swap(body_);
    texture_.reset();
    audioClip_.reset();
    completion_ = nullptr;
}

// Moving result_ off InProgress is what makes a later Finish do nothing.
void HttpRequest::MarkAborted() {
    if (isDone()) return;
    aborted_ = true;
    result_ = HttpResult::ConnectionError;
    error_ = "Request aborted";
    completion_ = nullptr;
}

void HttpRequest::Finish(Outcome outcome) {
    if (isDone()) return;
    result_ = outcome.result;
    error_ = std::move(outcome.error);
    responseCode_ = outcome.responseCode;
    responseHeaders_ = std::move(outcome.headers);
    body_ = std::move(outcome.body);
    // The body of an error answer is kept as raw bytes and is not handed to a decoder.
    if (result_ == HttpResult::Success && kind_ != HttpBodyKind::Bytes) {
        std::string why;
        try {
            if (kind_ == HttpBodyKind::Texture) {
                // An empty std::function tests false, so a kind with nothing registered ends with
                // a message instead of a bad_function_call.
                if (const auto& decode = HttpDecoders::textureDecoder())
                    texture_ = decode(body_, why);
                else
                    why = "No texture decoder is registered.";
                // A decoder may return null without giving a reason; the request still gets an
                // error text.
                if (!texture_ && why.empty()) why = "The image could not be decoded.";
            } else {
                if (const auto& decode = HttpDecoders::audioClipDecoder())
                    audioClip_ = decode(body_, why);
                else
                    why = "No audio decoder is registered.";
                if (!audioClip_ && why.empty()) why = "The audio could not be decoded.";
            }
        } catch (const std::exception& e) {
            // With both cleared, the test below takes the exception as a failed decode.
            texture_.reset();
            audioClip_.reset();
            why = e.what();
        }
        // One kind fills at most one of the two, so both being null means the decode failed. The
        // response code, headers and raw body stay readable.
        if (!texture_ && !audioClip_) {
            result_ = HttpResult::DataProcessingError;
            error_ = why;
        }
    }
    // Moved out before the call, so a completion that calls Dispose or SetCompletion on this
    // request does not destroy the delegate that is running.
    HttpCompletion done = std::move(completion_);
    completion_ = nullptr;
    if (done) {
        // A std::exception from the callback is logged here, so it does not unwind into the
        // client's Poll and cut off the other requests being delivered.
        try {
            done(*this);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

namespace HttpDecoders {
namespace {
// A function-local static is built on first use, so a decoder can be registered even during
// another file's static initialisation.
TextureDecoder& TextureSlot() {
    static TextureDecoder slot;
    return slot;
}
AudioClipDecoder& AudioSlot() {
    static AudioClipDecoder slot;
    return slot;
}
}  // namespace
// Replaces the earlier decoder; passing an empty one unregisters it.
void SetTextureDecoder(TextureDecoder decoder) {
    TextureSlot() = std::move(decoder);
}
void SetAudioClipDecoder(AudioClipDecoder decoder) {
    AudioSlot() = std::move(decoder);
}
const TextureDecoder& textureDecoder() {
    return TextureSlot();
}
const AudioClipDecoder& audioClipDecoder() {
    return AudioSlot();
}
}  // namespace HttpDecoders

namespace {

// Returns false so that a caller can set the reason and refuse in one statement; error may be
// null.
bool Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

bool IsLoopbackHost(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // curl reports an IPv6 host with its brackets, so both spellings are matched.
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    // 127.0.0.0/8 written as a dotted quad.
    int a, b, c, d;
    char tail;
    if (std::sscanf(host.c_str(), "%3d.%3d.%3d.%3d%c", &a, &b, &c, &d, &tail) == 4)
        return a == 127 && b >= 0 && b <= 255 && c >= 0 && c <= 255 && d >= 0 && d <= 255;
    return false;
}

// "host:port" of a parsed address, the scheme's default port when it names
// none, the host in lower case.
std::string OriginOf(CURLU* u, std::string host) {
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    char* port = nullptr;
    curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
    const std::string p = port ? port : "";
    curl_free(port);
    return host + ":" + p;
}

}  // namespace

bool IsAllowedHttpUrl(std::string_view url, const HttpSettings& settings, std::string* error) {
    const std::string text(url);
    CURLU* u = curl_url();
    if (!u) return Refuse(error, "Out of memory");
    // Releases the handle on each of the many returns below.
    struct Free {
        CURLU* u;
        ~Free() { curl_url_cleanup(u); }
    } free{u};
    // Without a default scheme: an address must say what it is.
    if (curl_url_set(u, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return Refuse(error, "Malformed URL: " + text);
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(u, CURLUPART_HOST, &host, 0);
    char* user = nullptr;
    char* password = nullptr;
    curl_url_get(u, CURLUPART_USER, &user, 0);
    curl_url_get(u, CURLUPART_PASSWORD, &password, 0);
    // Tests the pointers and not the text, so a part that curl reports as empty still counts.
    const bool credentials = user != nullptr || password != nullptr;
    curl_free(user);
    curl_free(password);
    const std::string s = scheme ? scheme : "";
    const std::string h = host ? host : "";
    curl_free(scheme);
    curl_free(host);
    // The address itself is not repeated: it holds what it should not.
    if (credentials) return Refuse(error, "An address with a user name or password is refused");
    if (s == "https" && !h.empty()) return true;
    if (s == "http" && !h.empty()) {
        if (settings.allowLoopbackHttp && IsLoopbackHost(h) &&
            (settings.loopbackHttpOrigin.empty() || OriginOf(u, h) == settings.loopbackHttpOrigin))
            return true;
        return Refuse(error, "Insecure connection not allowed: " + text);
    }
    // The parse above accepts schemes curl does not support, so they end here and not as
    // malformed.
    return Refuse(error, "Unsupported protocol: " + text);
}

int HttpSettings::WorstSilentMilliseconds() const {
    // The connection is made at the last moment, then nothing arrives.
    const int stall = std::max(1000, (stallTimeoutMilliseconds + 999) / 1000 * 1000);
    const int worst = connectTimeoutMilliseconds + stall;
    // With 10000 to connect and 10000 of stall the worst is 20000; a total of 15000 lowers it to
    // 15000.
    return totalTimeoutMilliseconds > 0 ? std::min(worst, totalTimeoutMilliseconds) : worst;
}

HttpSettings HttpSettings::AllowingHttpOnlyTo(std::string_view contentUrl) const {
    // Plain http is switched off first, so every way out before the loopback match leaves it
    // refused.
    HttpSettings out = *this;
    out.allowLoopbackHttp = false;
    out.loopbackHttpOrigin.clear();
    CURLU* u = curl_url();
    if (!u) return out;
    const std::string text(contentUrl);
    if (curl_url_set(u, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(u, CURLUPART_HOST, &host, 0);
        const std::string s = scheme ? scheme : "";
        const std::string h = host ? host : "";
        curl_free(scheme);
        curl_free(host);
        if (s == "http" && IsLoopbackHost(h)) {
            out.allowLoopbackHttp = true;
            // Built by the same function the check uses, so case and default port agree on both
            // sides.
            out.loopbackHttpOrigin = OriginOf(u, h);
        }
    }
    // Freed last because OriginOf still reads the port from the handle.
    curl_url_cleanup(u);
    return out;
}

}  // namespace Engine

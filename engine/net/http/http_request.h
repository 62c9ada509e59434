#pragma once
// The HTTP seam: request records, the client interface, the per-kind body
// decoders a higher library registers, and the address check every client
// applies before any I/O.
//
// Completions are delivered by the client's Poll, which the frame driver
// calls once per frame: every completion callback runs on the main thread,
// inside a frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/encoding.h"

namespace Engine {

class Texture2D;
class AudioClip;  // defined by the audio library, which registers its decoder

enum class HttpMethod { Get, Head };

// What a GET's body becomes once it has arrived.
enum class HttpBodyKind { Bytes, Texture, AudioClip };

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,      // no answer: refused, unreachable, timed out, address refused
    ProtocolError,        // an answer with an HTTP error status (400 and above)
    DataProcessingError,  // an answer whose body could not be taken or decoded
};

const char* HttpResultName(HttpResult result) noexcept;

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpSettings {
    // Time-outs that tell a dead server from a slow line: the connection
    // must be made within the first; after that, a transfer ends once no
    // byte has arrived for the second (whole seconds, at least one), so a
    // large body on a slow line still arrives and a server that accepts and
    // never answers fails fast. The third caps a whole transfer (0: none).
    int connectTimeoutMilliseconds = 10'000;
    int stallTimeoutMilliseconds = 10'000;
    int totalTimeoutMilliseconds = 0;
    std::uint64_t maxBodyBytes = 64ull << 20;
    int maxRedirects = 5;
    // Connections open at once to one host (0: no limit). Requests beyond
    // it wait for one to come free and then go on it, kept alive, rather
    // than each opening a connection of its own: a score of requests at
    // once would otherwise cost a score of handshakes and of the server's
    // workers, and overflow a small server's queue of connections not yet
    // accepted, whose dropped handshakes the client only retries a second
    // later. A request waiting its turn has not yet begun to connect, so
    // a host that never answers delays those queued behind its first ones.
    int maxConnectionsPerHost = 6;
    // Plain http is refused except to loopback addresses when this is on
    // (tests and the bundled content server), and then, when an origin is
    // named ("127.0.0.1:8080"), only to that host and port.
    bool allowLoopbackHttp = false;
    std::string loopbackHttpOrigin;

    // The longest a request that never gets an answer takes to fail.
    int WorstSilentMilliseconds() const;
    // The settings that allow plain http exactly to the host and port of a
    // loopback content address ("http://127.0.0.1:8080/"); for any other
    // address, plain http is refused.
    HttpSettings AllowingHttpOnlyTo(std::string_view contentUrl) const;
};

class HttpRequest;
using HttpCompletion = Delegate<void(HttpRequest&)>;

class HttpRequest {
  public:
    HttpRequest(HttpMethod method, std::string url, HttpBodyKind kind = HttpBodyKind::Bytes);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    HttpMethod method() const { return method_; }
    const std::string& url() const { return url_; }
    HttpBodyKind bodyKind() const { return kind_; }

    // Sent with the request; set before the client sends it.
    void SetRequestHeader(std::string name, std::string value);
    const HttpHeaders& requestHeaders() const { return requestHeaders_; }

    bool isDone() const { return result_ != HttpResult::InProgress; }
    HttpResult result() const { return result_; }
    const std::string& error() const { return error_; }
    long responseCode() const { return responseCode_; }

    const Bytes& data() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    const HttpHeaders& responseHeaders() const { return responseHeaders_; }
    // The first header of that name, compared without regard to case; empty when absent.
    std::string GetResponseHeader(std::string_view name) const;
    bool HasResponseHeader(std::string_view name) const;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const std::shared_ptr<AudioClip>& audioClip() const { return audioClip_; }

    // Frees the body and decoded values; the outcome fields stay readable.
    void Dispose();
    bool disposed() const { return disposed_; }

    // For clients: the outcome as it arrived. Finish decodes the body when
    // the kind asks for it (a decoder failure turns success into
    // DataProcessingError) and then calls the completion once.
    struct Outcome {
        HttpResult result = HttpResult::ConnectionError;
        std::string error;
        long responseCode = 0;
        HttpHeaders headers;
        Bytes body;
    };
    void Finish(Outcome outcome);
    void SetCompletion(HttpCompletion completion) { completion_ = std::move(completion); }
    // Ends the request as aborted without calling the completion.
    void MarkAborted();
    bool aborted() const { return aborted_; }
    // Set by the client: the address was refused before any I/O (a scheme
    // or host the rules forbid, a malformed address), so trying again
    // cannot help.
    bool addressRefused() const { return addressRefused_; }
    void MarkAddressRefused() { addressRefused_ = true; }
    // The server did not answer in time (connect or stall time-out).
    bool timedOut() const { return timedOut_; }
    void MarkTimedOut() { timedOut_ = true; }

  private:
    HttpMethod method_;
    std::string url_;
    HttpBodyKind kind_;
    HttpHeaders requestHeaders_;
    HttpResult result_ = HttpResult::InProgress;
    std::string error_;
    long responseCode_ = 0;
    HttpHeaders responseHeaders_;
    Bytes body_;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<AudioClip> audioClip_;
    HttpCompletion completion_;
    bool disposed_ = false, aborted_ = false, addressRefused_ = false, timedOut_ = false;
};

// The client interface. Send starts the request and returns at once; the
// completion runs later, during a frame. Abort stops a request in flight:
// its completion is not called.
class IHttpClient {
  public:
    virtual ~IHttpClient() = default;
    virtual void Send(const std::shared_ptr<HttpRequest>& request, HttpCompletion onComplete) = 0;
    virtual void Abort(const std::shared_ptr<HttpRequest>& request) = 0;
    // Delivers what has arrived; the frame driver calls it once per frame.
    virtual void Poll() = 0;
    virtual std::size_t inFlight() const = 0;
};

// Decoders for the kinds the engine itself cannot decode. A kind without a
// decoder ends as DataProcessingError.
namespace HttpDecoders {
using TextureDecoder =
    std::function<std::shared_ptr<Texture2D>(std::span<const std::uint8_t>, std::string& error)>;
using AudioClipDecoder =
    std::function<std::shared_ptr<AudioClip>(std::span<const std::uint8_t>, std::string& error)>;
void SetTextureDecoder(TextureDecoder decoder);
void SetAudioClipDecoder(AudioClipDecoder decoder);
const TextureDecoder& textureDecoder();
const AudioClipDecoder& audioClipDecoder();
}  // namespace HttpDecoders

// True when the address may be requested: https to any host, or http to a
// loopback host when the settings allow it (to the named origin only, when
// they name one); nothing else (no "file:", no other scheme), and never an
// address that carries a user name or password. error says why not.
bool IsAllowedHttpUrl(std::string_view url, const HttpSettings& settings, std::string* error);

}  // namespace Engine

#pragma once
// A scripted HTTP client for unit tests: answers come from a script per
// address, each delivered after a set number of polls (frames), and every
// request sent is recorded. Addresses go through the same check as the
// real client's, so a refused address behaves the same.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http/http_request.h"

namespace Engine {

class ScriptedHttpClient final : public IHttpClient {
  public:
    struct Answer {
        HttpResult result = HttpResult::Success;
        long status = 200;
        Bytes body;
        HttpHeaders headers;
        std::string error;
        int afterPolls = 1;  // 1: delivered by the next poll
        bool timedOut = false;

        static Answer Ok(std::string_view body, HttpHeaders headers = {});
        static Answer Status(long status);  // a protocol error with that status
        static Answer ConnectionFailure(std::string error = "Cannot connect to destination host");
        // No answer in time: a connection error marked as a time-out.
        static Answer Timeout();
    };

    struct Sent {
        HttpMethod method;
        std::string url;
        HttpBodyKind kind;
        HttpHeaders headers;
    };

    explicit ScriptedHttpClient(HttpSettings settings = {}, bool joinFrames = true);
    ~ScriptedHttpClient() override;

    // Answers for an address, used in order; the last one repeats once the
    // others are used. An address with no script fails to connect.
    void Script(const std::string& url, Answer answer);
    void Script(const std::string& url, HttpMethod method, Answer answer);

    void Send(const std::shared_ptr<HttpRequest>& request, HttpCompletion onComplete) override;
    void Abort(const std::shared_ptr<HttpRequest>& request) override;
    void Poll() override;
    std::size_t inFlight() const override { return pending_.size(); }

    const std::vector<Sent>& sent() const { return sent_; }
    std::size_t SentCount(const std::string& url) const;

  private:
    struct Pending {
        std::shared_ptr<HttpRequest> request;
        Answer answer;
        int pollsLeft;
    };
    using Key = std::pair<std::string, int>;  // address, method (-1 for any)
    Answer Next(const std::string& url, HttpMethod method);

    HttpSettings settings_;
    bool joined_;
    std::map<Key, std::deque<Answer>> scripts_;
    std::vector<Pending> pending_;
    std::vector<Sent> sent_;
};

}  // namespace Engine

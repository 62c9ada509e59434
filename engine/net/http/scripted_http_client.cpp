/*
 * Plays back prepared answers to requests without touching the network. Send checks the address,
 * picks an answer from the scripts and queues it with a countdown; Poll counts down and finishes
 * the requests that are due. A refused address travels the same queue, so its completion also runs
 * from Poll and not inside Send. Poll is driven by the frame driver when the client joined it,
 * otherwise by the caller.
 */
#include "engine/net/http/scripted_http_client.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace Engine {

ScriptedHttpClient::Answer ScriptedHttpClient::Answer::Ok(std::string_view body,
                                                          HttpHeaders headers) {
    Answer a;
    a.body = ToBytes(body);
    a.headers = std::move(headers);
    return a;
}

ScriptedHttpClient::Answer ScriptedHttpClient::Answer::Status(long status) {
    Answer a;
    // ProtocolError is set whatever the number, so even Status(200) is a failure.
    a.result = HttpResult::ProtocolError;
    a.status = status;
    a.error = "HTTP/1.1 " + std::to_string(status);
    return a;
}

ScriptedHttpClient::Answer ScriptedHttpClient::Answer::ConnectionFailure(std::string error) {
    Answer a;
    a.result = HttpResult::ConnectionError;
    a.status = 0;
    a.error = std::move(error);
    return a;
}

ScriptedHttpClient::Answer ScriptedHttpClient::Answer::Timeout() {
    Answer a = ConnectionFailure("Request timeout: no answer in time");
    a.timedOut = true;
    return a;
}

ScriptedHttpClient::ScriptedHttpClient(HttpSettings settings, bool joinFrames)
    : settings_(settings), joined_(joinFrames) {
    if (joined_) FrameDriver::AddFramePoll(Delegate<void()>(this, &ScriptedHttpClient::Poll));
}

ScriptedHttpClient::~ScriptedHttpClient() {
    // The driver holds a delegate to this object, so it must be taken off before the object is
    // gone.
    if (joined_) FrameDriver::RemoveFramePoll(Delegate<void()>(this, &ScriptedHttpClient::Poll));
    // Requests still waiting end as aborted, without their completions being called.
    for (auto& p : pending_) p.request->MarkAborted();
}

void ScriptedHttpClient::Script(const std::string& url, Answer answer) {
    scripts_[{url, -1}].push_back(std::move(answer));
}
void ScriptedHttpClient::Script(const std::string& url, HttpMethod method, Answer answer) {
    scripts_[{url, static_cast<int>(method)}].push_back(std::move(answer));
}

ScriptedHttpClient::Answer ScriptedHttpClient::Next(const std::string& url, HttpMethod method) {
    // A script for the exact method hides the any-method one for good, since its queue keeps its
    // last answer.
    auto it = scripts_.find({url, static_cast<int>(method)});
    if (it == scripts_.end()) it = scripts_.find({url, -1});
    if (it == scripts_.end() || it->second.empty()) return Answer::ConnectionFailure();
    Answer a = it->second.front();
    // Scripted with A then B, successive requests get A, B, B.
    if (it->second.size() > 1) it->second.pop_front();
    return a;
}

std::size_t ScriptedHttpClient::SentCount(const std::string& url) const {
    return static_cast<std::size_t>(
        std::count_if(sent_.begin(), sent_.end(), [&](const Sent& s) { return s.url == url; }));
}

void ScriptedHttpClient::Send(const std::shared_ptr<HttpRequest>& request,
                              HttpCompletion onComplete) {
    if (!request) return;
    request->SetCompletion(std::move(onComplete));
    std::string why;
    Answer answer;
    if (!IsAllowedHttpUrl(request->url(), settings_, &why)) {
        request->MarkAddressRefused();
        answer = Answer::ConnectionFailure(why);
    } else {
        // Recorded after the check, so refused addresses do not appear in sent_ or SentCount.
        sent_.push_back(
            {request->method(), request->url(), request->bodyKind(), request->requestHeaders()});
        answer = Next(request->url(), request->method());
        // A HEAD answer keeps its status and headers but has no body, even when it came from an
        // any-method script.
        if (request->method() == HttpMethod::Head) answer.body.clear();
    }
    const int polls = std::max(1, answer.afterPolls);
    pending_.push_back({request, std::move(answer), polls});
}

void ScriptedHttpClient::Abort(const std::shared_ptr<HttpRequest>& request) {
    // A request that Poll has already moved to its due list is not found here; marking it aborted
    // makes Poll skip it.
    std::erase_if(pending_, [&](const Pending& p) { return p.request == request; });
    if (request) request->MarkAborted();
}

void ScriptedHttpClient::Poll() {
    // Due requests are taken out before any completion runs, because a completion may call Send or
    // Abort, which change pending_. A request sent from one starts counting at the next Poll.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // With afterPolls 3 the count goes 2, 1, 0 and the third poll delivers.
        if (--it->pollsLeft <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        if (p.request->isDone()) continue;
        HttpRequest::Outcome o;
        o.result = p.answer.result;
        o.error = p.answer.error;
        o.responseCode = p.answer.status;
        o.headers = p.answer.headers;
        o.body = p.answer.result == HttpResult::Success ? p.answer.body : Bytes();
        // Marked before Finish so that the completion can already read timedOut().
        if (p.answer.timedOut) p.request->MarkTimedOut();
        p.request->Finish(std::move(o));
    }
}

}  // namespace Engine

/*
 * Plays a phone's permission dialogs with one Entry per name, holding the current grant and the
 * policy for changing it. Request records the call, queues a Pending and arms delayed or
 * focus-bound grants; Poll, run by the frame driver, later carries out the delayed grants and
 * raises the answers, while OnFocus carries out the others. Entries, queue and subscribers share
 * one State without a lock, so the calls belong on one thread. The first Request installs both
 * hooks.
 */
#include "engine/os/permissions.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/system/time.h"

namespace Engine {

namespace {

struct Entry {
    PermissionPolicy policy = PermissionPolicy::Granted;
    double delay = 2.0;
    bool granted = true;
    // Set by a request while the name is not granted; the next focus gain uses it up.
    bool grantOnFocus = false;
};

struct Pending {
    PermissionAnswer answer;
    int askedInFrame = 0;
    double dueAt = 0;  // real time
    // Names this request turns to granted once dueAt has passed.
    std::vector<std::string> grantWhenDue;
};

struct State {
    std::map<std::string, Entry> entries;
    std::vector<PermissionRequest> requests;
    std::vector<Pending> pending;
    CallbackList<const PermissionAnswer&> answered;
    bool hooked = false;
};
State& S() {
    static State state;
    return state;
}

Entry& EntryOf(const std::string& name) {
    // A name not seen before gets a default Entry, which is granted; map references stay valid
    // when more names are added.
    return S().entries[name];
}

void Poll();
void OnFocus(bool hasFocus);

void Hook() {
    if (S().hooked) return;
    S().hooked = true;
    FrameDriver::AddFramePoll(Delegate<void()>(&Poll));
    FrameDriver::ApplicationFocusChanged().Add(Delegate<void(bool)>(&OnFocus));
}

void Poll() {
    State& s = S();
    if (s.pending.empty()) return;
    const int frame = Time::frameCount();
    const double now = Time::realtimeSinceStartupAsDouble();
    std::vector<PermissionAnswer> due;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        // Both tests count: with a delay of 0 dueAt may already be past, and the frame test alone
        // keeps the answer out of the frame that asked.
        if (it->askedInFrame < frame && it->dueAt <= now) {
            for (const std::string& name : it->grantWhenDue) EntryOf(name).granted = true;
            // The flags are read when the answer comes, as the system would report them.
            for (std::size_t i = 0; i < it->answer.names.size(); ++i)
                it->answer.granted[i] = EntryOf(it->answer.names[i]).granted;
            due.push_back(std::move(it->answer));
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    // Raised only after the loop, because a subscriber may call Request, whose push_back could
    // invalidate the iterators into pending.
    for (const PermissionAnswer& answer : due) s.answered.Raise(answer);
}

void OnFocus(bool hasFocus) {
    if (!hasFocus) return;
    for (auto& [name, entry] : S().entries) {
        if (!entry.grantOnFocus) continue;
        entry.grantOnFocus = false;
        entry.granted = true;
    }
}

std::vector<std::string> NameList(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(at, end - at);
        // " A, ,B" gives A and B: a blank item has no first character to keep, so this erase
        // removes it whole and it is skipped.
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        if (!name.empty()) out.push_back(name);
        at = end + 1;
    }
    return out;
}

}  // namespace

bool Permissions::HasPermission(const std::string& name) {
    // Uses find rather than EntryOf, so that asking adds no entry.
    const auto it = S().entries.find(name);
    return it == S().entries.end() || it->second.granted;
}

void Permissions::Request(const std::vector<std::string>& names, int requestCode) {
    Hook();
    State& s = S();
    PermissionRequest request{{}, requestCode};
    for (const std::string& name : names)
        if (std::find(request.names.begin(), request.names.end(), name) == request.names.end())
            request.names.push_back(name);
    s.requests.push_back(request);

    Pending pending;
    pending.answer.requestCode = requestCode;
    pending.answer.names = request.names;
    pending.answer.granted.assign(request.names.size(), false);
    pending.askedInFrame = Time::frameCount();
    const double now = Time::realtimeSinceStartupAsDouble();
    pending.dueAt = now;
    for (const std::string& name : request.names) {
        Entry& entry = EntryOf(name);
        switch (entry.policy) {
            case PermissionPolicy::GrantedLater:
                if (!entry.granted) {
                    // One request has one answer, so the longest delay decides: asked at 10 s with
                    // delays of 2 and 5, both names are granted and answered at 15 s.
                    pending.dueAt = std::max(pending.dueAt, now + entry.delay);
                    pending.grantWhenDue.push_back(name);
                }
                break;
            case PermissionPolicy::GrantedOnFocus:
                if (!entry.granted) entry.grantOnFocus = true;
                break;
            default:
                break;
        }
    }
    s.pending.push_back(std::move(pending));
}

CallbackList<const PermissionAnswer&>& Permissions::answered() {
    return S().answered;
}

void Permissions::SetPolicy(const std::string& name, PermissionPolicy policy,
                            double delaySeconds) {
    Entry& entry = EntryOf(name);
    entry.policy = policy;
    entry.delay = delaySeconds < 0 ? 0 : delaySeconds;
    entry.granted = policy == PermissionPolicy::Granted;
    // A new policy drops a focus grant armed under the old one.
    entry.grantOnFocus = false;
}

void Permissions::Grant(const std::string& name) {
    EntryOf(name).granted = true;
}

void Permissions::Revoke(const std::string& name) {
    Entry& entry = EntryOf(name);
    entry.granted = false;
    // GrantedLater and GrantedOnFocus are kept, so a later request can lead to a grant again.
    if (entry.policy == PermissionPolicy::Granted) entry.policy = PermissionPolicy::Refused;
}

const std::vector<PermissionRequest>& Permissions::requests() {
    return S().requests;
}

bool Permissions::answerPending() {
    return !S().pending.empty();
}

void Permissions::ApplySettings(const SettingLookup& settings) {
    double delay = 2.0;
    if (auto text = settings("permissions-grant-delay-seconds")) {
        double value = 0;
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
        // "5s" fails the end test; "nan" parses but fails the range test.
        if (ec == std::errc() && end == text->data() + text->size() && value >= 0 && value <= 600)
            delay = value;
        else
            Debug::LogWarning("The permissions-grant-delay-seconds setting is not a number of "
                              "seconds from 0 to 600; 2 is used.");
    }
    const struct {
        const char* setting;
        PermissionPolicy policy;
    } lists[] = {{"permissions-refused", PermissionPolicy::Refused},
                 {"permissions-granted-later", PermissionPolicy::GrantedLater},
                 {"permissions-granted-on-focus", PermissionPolicy::GrantedOnFocus}};
    // A name in several lists keeps the policy of the last one here; the delay is passed for each,
    // but only GrantedLater reads it.
    for (const auto& list : lists)
        if (auto text = settings(list.setting))
            for (const std::string& name : NameList(*text)) SetPolicy(name, list.policy, delay);
}

// hooked stays set, so the next Request doesn't add the poll and the focus callback a second time.
void Permissions::ResetForTests() {
    State& s = S();
    s.entries.clear();
    s.requests.clear();
    s.pending.clear();
    s.answered.Clear();
}

}  // namespace Engine

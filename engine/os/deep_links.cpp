/*
 * Holds one launch link and passes later links on to subscribers, with IsOwnLink as the gate in
 * front of both. SetLaunchLink stores its link for launchLink to return, while Deliver raises the
 * link at once and stores nothing, so a subscriber has to be added before the link arrives.
 */
#include "engine/os/deep_links.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/system/application.h"

namespace Engine {

namespace {

struct State {
    std::string launch;
    bool launchTaken = false;
    CallbackList<const std::string&> activated;
};
State& S() {
    static State state;
    return state;
}

}  // namespace

bool DeepLinks::IsOwnLink(const std::string& link) {
    const std::string scheme = Application::Identity().urlScheme;
    if (scheme.empty() || link.size() > 4096 || link.size() < scheme.size() + 3) return false;
    // The cast matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    if (std::any_of(link.begin(), link.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(link[i])) !=
            std::tolower(static_cast<unsigned char>(scheme[i])))
            return false;
    // The size check above keeps this in bounds: a six-letter scheme needs at least 9 bytes.
    return link.compare(scheme.size(), 3, "://") == 0;
}

const std::string& DeepLinks::launchLink() {
    return S().launch;
}

bool DeepLinks::SetLaunchLink(const std::string& link) {
    if (S().launchTaken) {
        Debug::LogWarning("The launch link was already taken; another is not.");
        return false;
    }
    if (!IsOwnLink(link)) {
        Debug::LogWarning("A launch argument that is not a link of this application is not used.");
        return false;
    }
    // Set only for an accepted link, so a refused one leaves the place free.
    S().launchTaken = true;
    S().launch = link;
    return true;
}

bool DeepLinks::Deliver(const std::string& link) {
    if (!IsOwnLink(link)) {
        Debug::LogWarning("A delivered link that is not a link of this application is not used.");
        return false;
    }
    S().activated.Raise(link);
    return true;
}

CallbackList<const std::string&>& DeepLinks::linkActivated() {
    return S().activated;
}

void DeepLinks::ResetForTests() {
    S().launch.clear();
    S().launchTaken = false;
    S().activated.Clear();
}

}  // namespace Engine

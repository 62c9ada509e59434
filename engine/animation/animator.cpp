/*
 * Runs a state machine of named states and tells the behaviours attached to the current one what
 * happens to it. States live in a vector, and the current and default ones are kept as indices,
 * with -1 for none. Each frame Update calls Step, which enters the default state, follows one
 * triggered transition, or advances time. Play and triggered transitions go through Exit and then
 * Enter, and Raise calls the hooks.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/system/time.h"

namespace Engine {

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h);
}

AnimatorState& Animator::AddState(std::string name, float length, bool loop) {
    if (FindState(name)) throw ArgumentException("A state named '" + name + "' exists already.");
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    states_.push_back(std::move(s));
    if (default_ < 0) default_ = 0;
    // The reference points into the vector, so adding another state can leave it dangling;
    // FindState gets it again by name.
    return states_.back();
}

AnimatorState* Animator::FindState(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::SetDefaultState(std::string_view name) {
    AnimatorState* s = FindState(name);
    if (!s) throw ArgumentException("No state named '" + std::string(name) + "'.");
    default_ = static_cast<int>(s - states_.data());
}

void Animator::AddTransition(std::string from, std::string to, std::string trigger) {
    if (!from.empty() && !FindState(from))
        throw ArgumentException("No state named '" + from + "'.");
    if (!FindState(to)) throw ArgumentException("No state named '" + to + "'.");
    transitions_.push_back({std::move(from), std::move(to), std::move(trigger)});
}

void Animator::SetTrigger(std::string_view trigger) {
    if (!GetTrigger(trigger)) triggers_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase(triggers_, trigger);
}

bool Animator::GetTrigger(std::string_view trigger) const {
    return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

void Animator::Play(std::string_view stateName, int /*layer*/, float normalizedTime) {
    AnimatorState* s = FindState(stateName);
    if (!s) {
        Debug::LogWarning("Animator.Play: State could not be found: " + std::string(stateName),
                          this);
        return;
    }
    // An index rather than the pointer is carried past Exit, because an OnStateExit hook may add
    // states and move the vector's storage.
    const int index = static_cast<int>(s - states_.data());
    Exit();
    Enter(index, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layerIndex*/) const {
    AnimatorStateInfo info;
    if (current_ < 0) return info;
    const AnimatorState& s = states_[static_cast<std::size_t>(current_)];
    info.name = s.name;
    info.shortNameHash = StringToHash(s.name);
    info.normalizedTime = normalizedTime_;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

template <class Hook>
void Animator::Raise(Hook hook) {
    if (current_ < 0) return;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    // A copy: a hook may add behaviours or move the animator on.
    const auto behaviours = states_[static_cast<std::size_t>(current_)].behaviours;
    for (const auto& b : behaviours)
        if (StateMachineBehaviour* live = b.get()) hook(*live, info);
}

void Animator::Enter(int state, float normalizedTime) {
    current_ = state;
    normalizedTime_ = normalizedTime;
    Raise([this](StateMachineBehaviour& b, const AnimatorStateInfo& info) {
        b.OnStateEnter(*this, info, 0);
    });
}

void Animator::Exit() {
    Raise([this](StateMachineBehaviour& b, const AnimatorStateInfo& info) {
        b.OnStateExit(*this, info, 0);
    });
    // Cleared after the hooks, because Raise needs current_ to find the state being left.
    current_ = -1;
}

void Animator::Update() {
    if (isActiveAndEnabled()) Step(Time::deltaTime());
}

void Animator::Step(float seconds) {
    // The first step only enters the default state at time 0; its seconds are not counted and no
    // update is raised.
    if (current_ < 0) {
        if (default_ >= 0) Enter(default_, 0);
        return;
    }
    const std::string& here = states_[static_cast<std::size_t>(current_)].name;
    for (const Transition& t : transitions_) {
        if ((!t.from.empty() && t.from != here) || !GetTrigger(t.trigger)) continue;
        // An any-state transition does not restart the state it leads to, and its trigger stays
        // set; a transition whose from names that same state does restart it.
        if (t.from.empty() && t.to == here) continue;
        ResetTrigger(t.trigger);
        const int target = static_cast<int>(FindState(t.to) - states_.data());
        Exit();
        Enter(target, 0);
        return;
    }
    const AnimatorState& s = states_[static_cast<std::size_t>(current_)];
    // With both speeds at 1, 0.5 seconds in a state of length 2 add 0.25. A length of 0 or less
    // leaves the time still and avoids dividing by zero.
    if (s.length > 0) normalizedTime_ += seconds * speed_ * s.speed / s.length;
    Raise([this](StateMachineBehaviour& b, const AnimatorStateInfo& info) {
        b.OnStateUpdate(*this, info, 0);
    });
    // Raise looks at current_ afresh, so if an update hook called Play, the move hooks are those
    // of the new state.
    Raise([this](StateMachineBehaviour& b, const AnimatorStateInfo& info) {
        b.OnStateMove(*this, info, 0);
    });
}

}  // namespace Engine

/*
 * Remembers what a state has registered or started, so that exactly this can be taken back. The
 * listener list stores each registration with its dispatcher and empties itself before it calls
 * out. The sequence holder pairs a pooled sequence with the token of its present use: Keep and
 * Call take one in, Abort stops it and Forget only lets go of it.
 */
#include "game/round/state/round_hooks.h"

#include <algorithm>

#include "framework/presentation/actions/action_manager.h"

namespace Charadix {

void RoundListeners::Add(Tavrix::IEventDispatcher& dispatcher, std::string_view name,
                         const Tavrix::EventListener& listener) {
    // Adding a name twice makes two entries, and Remove takes both.
    dispatcher.Register(name, listener, 0);
    entries_.push_back(Entry{&dispatcher, std::string(name), listener});
}

void RoundListeners::Remove(std::string_view name) {
    // Taken out of the list first: an unregistration may run code that
    // asks again.
    std::vector<Entry> removed;
    // Entries to keep move to the front in their old order: removing A from A, B, A leaves B in
    // front and both As at the back.
    auto it = std::stable_partition(entries_.begin(), entries_.end(),
                                    [&](const Entry& e) { return e.name != name; });
    std::move(it, entries_.end(), std::back_inserter(removed));
    entries_.erase(it, entries_.end());
    for (const Entry& e : removed) e.dispatcher->Unregister(e.name, e.listener);
}

void RoundListeners::RemoveAll() {
    std::vector<Entry> removed;
    removed.swap(entries_);
    for (const Entry& e : removed) e.dispatcher->Unregister(e.name, e.listener);
}

bool RoundListeners::Has(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.name == name; });
}

void RoundSequence::Keep(std::shared_ptr<Tavrix::Sequence> sequence) {
    Abort();
    sequence_ = std::move(sequence);
    token_ = sequence_ ? sequence_->token() : 0;
    started_ = false;
}

void RoundSequence::Start() {
    if (!sequence_ || started_) return;
    started_ = true;
    sequence_->Start();
}

void RoundSequence::Call(float seconds, Tavrix::Call::Delegate callback) {
    Abort();
    sequence_ = Tavrix::Delayed::Call(seconds, std::move(callback));
    token_ = sequence_->token();
    started_ = true;
}

void RoundSequence::Abort() {
    // The pointer leaves the field before the abort, so a nested Abort finds nothing to stop.
    std::shared_ptr<Tavrix::Sequence> sequence = std::move(sequence_);
    sequence_ = nullptr;
    started_ = false;
    // Token 0 would match any use of the pooled object.
    if (sequence && token_ != 0) sequence->Abort(token_);
    token_ = 0;
}

void RoundSequence::Forget() noexcept {
    sequence_ = nullptr;
    token_ = 0;
    started_ = false;
}

}  // namespace Charadix

#pragma once
// What a round state holds on others and must give back when it stops
// waiting: listeners on the "app" dispatcher and a timed call. Both let go
// of everything when destroyed, so a state dropped without being left (the
// round's machine is dropped, never exited) leaves nothing behind that
// could call it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/presentation/actions/composite_actions.h"
#include "framework/services/events/event_dispatcher.h"

namespace Charadix {

class RoundListeners {
  public:
    RoundListeners() = default;
    ~RoundListeners() { RemoveAll(); }
    RoundListeners(const RoundListeners&) = delete;
    RoundListeners& operator=(const RoundListeners&) = delete;

    // Registers at priority 0 and remembers it.
    void Add(Tavrix::IEventDispatcher& dispatcher, std::string_view name,
             const Tavrix::EventListener& listener);
    // Unregisters what was added under the name; nothing when none was.
    void Remove(std::string_view name);
    void RemoveAll();
    bool Has(std::string_view name) const;

  private:
    struct Entry {
        Tavrix::IEventDispatcher* dispatcher;
        std::string name;
        Tavrix::EventListener listener;
    };
    std::vector<Entry> entries_;
};

// A sequence of timed actions and the token of the use it was taken for,
// so aborting it never touches the pooled object's next user.
class RoundSequence {
  public:
    RoundSequence() = default;
    ~RoundSequence() { Abort(); }
    RoundSequence(const RoundSequence&) = delete;
    RoundSequence& operator=(const RoundSequence&) = delete;

    // Keeps the sequence (aborting the one kept before), not started.
    void Keep(std::shared_ptr<Tavrix::Sequence> sequence);
    // Starts the kept sequence once; nothing when there is none or it was
    // started already.
    void Start();
    // Runs the callback after the delay; replaces what was kept.
    void Call(float seconds, Tavrix::Call::Delegate callback);
    // Stops the kept sequence when it still runs, and forgets it.
    void Abort();
    // Forgets the sequence without stopping it (it has done its work).
    void Forget() noexcept;

    bool held() const noexcept { return sequence_ != nullptr; }
    bool started() const noexcept { return started_; }
    std::uint64_t token() const noexcept { return token_; }

  private:
    std::shared_ptr<Tavrix::Sequence> sequence_;
    std::uint64_t token_ = 0;
    bool started_ = false;
};

}  // namespace Charadix

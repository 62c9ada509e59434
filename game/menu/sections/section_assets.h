#pragma once
// The download of a section's pictures, with the rule the menu keeps for
// them: a download only fails while the device is offline, and a section
// whose download failed is ready all the same, its pictures missing (the
// menu must not wait for a network that is not there). The download runs
// again on the next "NETWORK_CONNECTED", as often as it fails; once it
// succeeds the section is told its pictures arrived.
//
// A section owns one and stops it when it goes away, so no callback
// reaches a section that no longer exists.

#include <functional>
#include <memory>

#include "engine/core/delegate.h"
#include "framework/services/commands/command_queue.h"

namespace Tavrix {
class Event;
class EventDispatcher;
}  // namespace Tavrix

namespace Charadix {

class SectionAssetDownload {
  public:
    using MakeCommand = std::function<std::shared_ptr<Tavrix::BaseCommand>()>;
    using Notice = Engine::Delegate<void()>;

    SectionAssetDownload() = default;
    // A copy (a section's clone) starts idle.
    SectionAssetDownload(const SectionAssetDownload&) {}
    SectionAssetDownload& operator=(const SectionAssetDownload&) { return *this; }
    ~SectionAssetDownload() { Stop(); }

    // Runs the command `make` gives. `onReady` once: when the first run
    // ends, however it ended. `onArrived` when a later run succeeds after a
    // failed one. Starting again first stops what runs.
    void Start(Tavrix::EventDispatcher* dispatcher, MakeCommand make, Notice onReady,
               Notice onArrived);
    // Takes every callback back and stops the running download.
    void Stop();

    bool running() const noexcept { return command_ != nullptr; }
    // The last run failed; the next connection runs it again.
    bool waitingForNetwork() const noexcept { return listening_; }

  private:
    void Run();
    void OnSuccess(Tavrix::BaseCommand& command);
    void OnFail(Tavrix::BaseCommand& command);
    void OnNetworkConnected(Tavrix::Event& event);
    void Listen(bool on);
    void Release();

    Tavrix::EventDispatcher* dispatcher_ = nullptr;
    MakeCommand make_;
    Notice onReady_, onArrived_;
    std::shared_ptr<Tavrix::BaseCommand> command_;
    bool readySent_ = false;
    bool failedOnce_ = false;
    bool listening_ = false;
};

}  // namespace Charadix

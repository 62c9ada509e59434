/*
 * Runs a section's download command and turns its end into notices for the section. Start stops
 * what came before and calls Run; OnSuccess and OnFail both let go of the command, and a failure
 * also waits for the network event, which calls Run with a newly made command.
 */
#include "game/menu/sections/section_assets.h"

#include "framework/services/events/event_dispatcher.h"
#include "game/content/events/game_events.h"

namespace Charadix {

void SectionAssetDownload::Start(Tavrix::EventDispatcher* dispatcher, MakeCommand make,
                                 Notice onReady, Notice onArrived) {
    Stop();
    dispatcher_ = dispatcher;
    make_ = std::move(make);
    onReady_ = std::move(onReady);
    onArrived_ = std::move(onArrived);
    readySent_ = false;
    failedOnce_ = false;
    Run();
}

void SectionAssetDownload::Run() {
    if (!make_) return;
    auto command = make_();
    if (!command) return;
    // Stored and bound before Execute, since a command may end inside that call. The local pointer
    // keeps it alive when Release then drops command_.
    command_ = command;
    command->onSuccess.Add({this, &SectionAssetDownload::OnSuccess});
    command->onFail.Add({this, &SectionAssetDownload::OnFail});
    command->Execute();
}

void SectionAssetDownload::Release() {
    if (!command_) return;
    command_->onSuccess.Remove({this, &SectionAssetDownload::OnSuccess});
    command_->onFail.Remove({this, &SectionAssetDownload::OnFail});
    command_.reset();
}

void SectionAssetDownload::Stop() {
    Listen(false);
    if (auto command = command_) {
        // Released before the abort, so that aborting cannot come back as a failure and start
        // listening again.
        Release();
        if (command->result == Tavrix::BaseCommand::Result::NotSet) command->Abort();
    }
}

void SectionAssetDownload::OnSuccess(Tavrix::BaseCommand&) {
    Release();
    Listen(false);
    const bool late = failedOnce_;
    // A first run that succeeds sends only onReady_. After a failure onReady_ has already gone
    // out, so the later success sends onArrived_ instead.
    if (!readySent_) {
        readySent_ = true;
        if (onReady_) onReady_();
    } else if (late && onArrived_) {
        onArrived_();
    }
}

void SectionAssetDownload::OnFail(Tavrix::BaseCommand&) {
    Release();
    failedOnce_ = true;
    Listen(true);
    if (!readySent_) {
        readySent_ = true;
        if (onReady_) onReady_();
    }
}

void SectionAssetDownload::OnNetworkConnected(Tavrix::Event&) {
    Listen(false);
    if (!command_) Run();
}

void SectionAssetDownload::Listen(bool on) {
    if (on == listening_ || !dispatcher_) return;
    listening_ = on;
    const Tavrix::EventListener listener(this, &SectionAssetDownload::OnNetworkConnected);
    if (on)
        dispatcher_->Register(NetworkEvent::NETWORK_CONNECTED, listener, 0);
    else
        dispatcher_->Unregister(NetworkEvent::NETWORK_CONNECTED, listener);
}

}  // namespace Charadix

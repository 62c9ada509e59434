/*
 * Runs a batch of image and sound loads through one inner queue and turns their outcomes into a
 * single success, failure or abort. A derived command pushes its loads first and then calls
 * RunQueue or RunQueueUnhooked, which fixes the progress total from what is queued. From there the
 * hooks count finished loads until the queue completes or an offline failure stops it.
 */
#include "game/content/assets/assets_download_command.h"

#include <utility>

#include "framework/presentation/images/advanced_texture.h"
#include "game/content/assets/asset_download_commands.h"
#include "game/content/assets/load_remote_texture_command.h"
#include "game/content/remote/network_monitor.h"

namespace Charadix {

namespace {
using Engine::Delegate;
}

AssetsDownloadCommand::AssetsDownloadCommand(std::string url, GameDataPtr gameData, int queueWidth)
    : url(std::move(url)), gameData(std::move(gameData)), commandQueue(queueWidth) {}

AssetsDownloadCommand::~AssetsDownloadCommand() {
    // The hooks hold a bare this pointer, so they are taken off before the members go.
    Unhook();
}

void AssetsDownloadCommand::PushImage(const std::string& path, Delegate<void(TexturePtr)> store) {
    // The two parts are joined without a separator: "a/" and "b.png" give "a/b.png".
    commandQueue.PushCommand(std::make_shared<LoadRemoteTextureCommand>(
        url + path, LoadRemoteTextureCommand::Ready([store = std::move(store)](TexturePtr texture) {
            store(std::move(texture));
        })));
}

void AssetsDownloadCommand::PushSound(const std::string& path,
                                      Delegate<void(Engine::AudioClipPtr)> store) {
    commandQueue.PushCommand(std::make_shared<DownloadAudioCommand>(
        url + path,
        DownloadAudioCommand::Completed([store = std::move(store)](Engine::AudioClipPtr clip) {
            // A missing clip leaves the field as it was, whereas a missing image is stored as
            // null.
            if (clip) store(std::move(clip));
        })));
}

void AssetsDownloadCommand::RunQueue(bool failuresCountAsDone) {
    failuresCountAsDone_ = failuresCountAsDone;
    commandQueue.onCommandSuccess.Add(Tavrix::BaseCommand::Callback::Keyed(
        this, 1, [this](Tavrix::BaseCommand& c) { OnInnerSuccess(c); }));
    commandQueue.onCommandFail.Add(Tavrix::BaseCommand::Callback::Keyed(
        this, 2, [this](Tavrix::BaseCommand& c) { OnInnerFail(c); }));
    RunQueueUnhooked();
}

void AssetsDownloadCommand::RunQueueUnhooked() {
    // Counted before the start because CountDone divides by it: with 4 loads each finished one
    // adds 0.25.
    totalCommands = static_cast<float>(commandQueue.commandCount());
    commandQueue.onComplete.Add(Delegate<void()>::Keyed(this, 3, [this] {
        Unhook();
        // In an unhooked run this is the only progress report.
        if (onProgress) onProgress(1.0f);
        OnQueueComplete();
    }));
    commandQueue.StartProcessing();
}

bool AssetsDownloadCommand::SucceedIfNothingQueued() {
    if (commandQueue.commandCount() != 0) return false;
    totalCommands = 0;
    NotifySuccess();
    return true;
}

void AssetsDownloadCommand::OnInnerSuccess(Tavrix::BaseCommand&) {
    CountDone();
}

void AssetsDownloadCommand::OnInnerFail(Tavrix::BaseCommand&) {
    if (failuresCountAsDone_ || NetworkMonitor::status() == ConnectionStatus::Connected) {
        CountDone();
        return;
    }
    // The hooks must be off before the failure is reported, so no later load can count or complete
    // the command.
    StopInnerQueue();
    NotifyFail();
}

void AssetsDownloadCommand::CountDone() {
    commandsDoneCount += 1;
    if (onProgress) onProgress(commandsDoneCount / totalCommands);
}

void AssetsDownloadCommand::StopInnerQueue() {
    // Hooks first, so nothing that clearing the queue sets off reaches this command.
    Unhook();
    commandQueue.Clear();
}

void AssetsDownloadCommand::Unhook() {
    commandQueue.onCommandSuccess.Clear();
    commandQueue.onCommandFail.Clear();
    commandQueue.onComplete.Clear();
}

void AssetsDownloadCommand::Abort() {
    StopInnerQueue();
    NotifyAbort();
}

}  // namespace Charadix

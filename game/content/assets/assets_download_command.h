#pragma once
// What the asset commands of the configuration items share: one inner
// parallel queue of image and sound loads, each storing its result in a
// field of an item, the progress count, and the rule for failed loads.
//
// A load that fails while the device is online only leaves its field empty
// (a missing file must not hold a screen back); one that fails offline
// stops the rest and fails the command, since every further load would fail
// the same way. The event command counts every failure as done.

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/delegate.h"
#include "framework/services/commands/command_queue.h"
#include "framework/services/commands/parallel_command_queue.h"

namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

class GameData;

class AssetsDownloadCommand : public Tavrix::BaseCommand {
  public:
    using TexturePtr = std::shared_ptr<Tavrix::AdvancedTexture>;
    // Not owned: the game data lives for the whole run.
    using GameDataPtr = GameData*;

    // The asset folder address; an asset's address is url + its path.
    std::string url;
    GameDataPtr gameData;
    Tavrix::ParallelCommandQueue commandQueue;
    // Progress from 0 to 1.
    Engine::Delegate<void(float)> onProgress;
    float totalCommands = 0;
    float commandsDoneCount = 0;

    void Abort() override;

  protected:
    AssetsDownloadCommand(std::string url, GameDataPtr gameData, int queueWidth = 30);
    ~AssetsDownloadCommand() override;

    // Queue a load of url + path storing the image (or none) / the sound
    // (only when it arrived).
    void PushImage(const std::string& path, Engine::Delegate<void(TexturePtr)> store);
    void PushSound(const std::string& path, Engine::Delegate<void(Engine::AudioClipPtr)> store);

    // Hooks the inner queue (failures as the command's rule says), counts
    // what was queued and runs it; its completion reports onProgress(1) and
    // then OnQueueComplete.
    void RunQueue(bool failuresCountAsDone);
    // Without hooks on the inner commands' outcomes.
    void RunQueueUnhooked();
    // An item with no asset to fetch succeeds at once, without a progress
    // report; true when it did.
    bool SucceedIfNothingQueued();
    virtual void OnQueueComplete() { NotifySuccess(); }

    // Stops the inner queue and takes the hooks off it.
    void StopInnerQueue();

    void PreNotifyClean() override {}
    void PostNotifyClean() override {}

  private:
    void OnInnerSuccess(Tavrix::BaseCommand& command);
    void OnInnerFail(Tavrix::BaseCommand& command);
    void CountDone();
    void Unhook();

    bool failuresCountAsDone_ = false;
};

}  // namespace Charadix

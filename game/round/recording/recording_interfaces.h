#pragma once
// What the round's state asks of the round recorder and of the recorded
// files, so the state stands apart from the camera, the writer and the
// file system. The recorder and the file manager are scene components that
// implement these and are registered in the registry.

#include <memory>
#include <string>

#include "engine/core/delegate.h"

namespace Charadix {

class DeckData;
class GameplayManager;

class IGameplayRecorder {
  public:
    using RecordingFinished = Engine::Delegate<void(const std::string&)>;

    virtual ~IGameplayRecorder() = default;

    // Debug: the permission check fails whatever the device says.
    bool forceCheckPermissionFail = false;
    // Run with the finished file's path; an aborted recording clears it, so
    // it delivers none.
    RecordingFinished onRecordingFinished;

    // Recording is supported, allowed, and not refused by the debug flag.
    virtual bool CheckPermission() = 0;
    // Prepares the camera and the recorder's listeners for a round.
    virtual void Init(const std::shared_ptr<DeckData>& deck) = 0;
    virtual void StopRecording(bool aborted) = 0;
    // The recorder's own round settings, cleaned up when a round ends.
    virtual GameplayManager& gameplayManager() = 0;
};

class IVideoFiles {
  public:
    virtual ~IVideoFiles() = default;

    // Deletes every recorded video of the data folder.
    virtual void CleanVideoFiles() = 0;
    // A copy of the videos to the movies folder is running.
    virtual bool saveInProgress() const = 0;
    // Raised when a copy ends, whether it copied anything or not.
    virtual Engine::CallbackList<>& onSaveEnded() = 0;
};

}  // namespace Charadix

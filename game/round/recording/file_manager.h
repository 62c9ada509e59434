#pragma once
// The round's video files: deleting the recordings from the data folder and
// copying the round's recording to the player's movies folder.
//
// Only the recorder's own files are touched: those named as its writer
// names them ("recording_<local time>.mp4") at the top of the data folder;
// any other file, whatever its name holds, stays. Saving copies the round's
// recording, the file the recorder last finished (the recorder tells the
// file manager when one is written), and reports success only when that
// copy succeeded.
//
// A save runs across frames: it checks the free space first (too little
// fails the save, then reports the lack of space), copies at the end of the
// frame and reports at the end of the next; a copy that runs out of room
// fails and reports the lack of space too. A copy never replaces a file of
// the movies folder and never leaves half a video there: it is written
// under a temporary name and renamed when complete.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "game/round/recording/recording_interfaces.h"

namespace Charadix {

class FileManager : public Engine::Behaviour, public IVideoFiles {
  public:
    static constexpr std::int64_t kDefaultMinDiskSpaceInBytes = 52428800;  // 50 MiB
    // The recorder's file names, as a file-name pattern.
    static constexpr const char* kRecordingPattern = "recording_*.mp4";

    // The round's recording was copied.
    Engine::NotCloned<Engine::CallbackList<>> onSaveVideoComplete;
    // Nothing was copied, or there was not enough space.
    Engine::NotCloned<Engine::CallbackList<>> onSaveVideoFailed;
    // The free-space check failed, or the copy ran out of room (after
    // onSaveVideoFailed).
    Engine::NotCloned<Engine::CallbackList<>> onNotEnoughDiskSpace;
    // Scene-set: the free space a save needs, in bytes.
    std::int64_t minDiskSpaceInBytes = kDefaultMinDiskSpaceInBytes;

    // Deletes the recorder's files from the data folder (its top level),
    // and forgets the round's recording.
    void CleanVideoFiles() override;
    // Starts a save unless one runs.
    void SaveVideoFilesToMoviesDirectory();
    // The movies folder's file system has the space a save needs.
    bool EnoughDiskSpace() const;

    bool saveInProgress() const override { return saveInProgress_; }
    Engine::CallbackList<>& onSaveEnded() override { return onSaveEnded_; }

    // The file a save copies; the recorder sets it when it has written one.
    void setRoundRecording(std::string path) { roundRecording_ = std::move(path); }
    const std::string& roundRecording() const noexcept { return roundRecording_; }

    // Whether a file name is one the recorder gives its files.
    static bool IsRecordingFileName(std::string_view fileName);

  private:
    enum class Copy { Done, Failed, DiskFull };

    static Engine::Routine SaveRoutine(FileManager* self);
    // Copies the file into the folder under its own name; failures are
    // logged, and a copy that found no room says so.
    static Copy CopyWithoutReplacing(const std::string& source, const std::string& folder);
    void EndSave(Copy copy);

    Engine::NotCloned<Engine::CallbackList<>> onSaveEnded_;
    Engine::NotCloned<std::string> roundRecording_;
    Engine::NotCloned<bool> saveInProgress_ = false;
};

}  // namespace Charadix

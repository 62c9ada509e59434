#pragma once
// Deletes the recorded videos when a round begins, restarts or is left,
// unless a copy of them to the movies folder is running: then the deletion
// waits for the copy to end, so the copy never loses a file half way.
//
// A deletion still waiting when the next recording begins is dropped: run
// after the copy it would take the new round's file as well. The next
// round's own clean-up deletes what it left.

#include "engine/scene/object.h"
#include "game/round/recording/recording_interfaces.h"

namespace Charadix {

class VideoFilesCleanup {
  public:
    VideoFilesCleanup() = default;
    ~VideoFilesCleanup();
    VideoFilesCleanup(const VideoFilesCleanup&) = delete;
    VideoFilesCleanup& operator=(const VideoFilesCleanup&) = delete;

    // The files to delete; none means there is nothing to delete. A waiting
    // deletion of other files is dropped.
    void SetFiles(IVideoFiles* files);
    // Deletes now, or once the running copy has ended.
    void Request();
    // Forgets a deletion that waits.
    void CancelPending();
    bool pending() const noexcept { return pending_; }

  private:
    void OnSaveEnded();
    Engine::Delegate<void()> SaveEndedListener() {
        return Engine::Delegate<void()>(this, &VideoFilesCleanup::OnSaveEnded);
    }

    Engine::Ref<IVideoFiles> files_;
    bool pending_ = false;
};

}  // namespace Charadix

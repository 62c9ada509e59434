/*
 * Deletes the files at once when no save is running; otherwise it hangs a listener on the save's
 * end and deletes from there. The pending flag records that the listener is registered.
 */
#include "game/round/recording/video_files_cleanup.h"

namespace Charadix {

VideoFilesCleanup::~VideoFilesCleanup() {
    CancelPending();
}

void VideoFilesCleanup::SetFiles(IVideoFiles* files) {
    if (files_.get() == files) return;
    // Must run before the swap, while files_ still names the object that holds the listener.
    CancelPending();
    files_ = files;
}

void VideoFilesCleanup::Request() {
    IVideoFiles* files = files_.get();
    if (!files) return;
    if (!files->saveInProgress()) {
        CancelPending();
        files->CleanVideoFiles();
        return;
    }
    if (pending_) return;
    pending_ = true;
    files->onSaveEnded().Add(SaveEndedListener());
}

void VideoFilesCleanup::CancelPending() {
    if (!pending_) return;
    pending_ = false;
    if (IVideoFiles* files = files_.get()) files->onSaveEnded().Remove(SaveEndedListener());
}

void VideoFilesCleanup::OnSaveEnded() {
    // A raise already under way still reaches a deletion dropped during it.
    if (!pending_) return;
    CancelPending();
    if (IVideoFiles* files = files_.get()) files->CleanVideoFiles();
}

}  // namespace Charadix

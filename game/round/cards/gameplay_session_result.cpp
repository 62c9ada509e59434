#include "game/round/cards/gameplay_session_result.h"

namespace Charadix {

void GameplaySessionResult::setPreviewFileUrl(std::string path) {
    previewFileUrl_ = std::move(path);
    if (onVideoReady.Empty()) return;
    // Taken out first: a handler may subscribe again for a later path.
    const Engine::CallbackList<> ready = std::move(onVideoReady);
    onVideoReady.Clear();
    ready.Raise();
}

void GameplaySessionResult::Clear() {
    results.clear();
    previewFileUrl_.clear();
    onVideoReady.Clear();
    cameraLost = false;
    videoNotWritten = false;
}

}  // namespace Charadix

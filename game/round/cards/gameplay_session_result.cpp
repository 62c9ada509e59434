#include "game/round/cards/gameplay_session_result.h"

namespace Charadix {

void GameplaySessionResult::setPreviewFileUrl(std::string path) {
    previewFileUrl_ = std::move(path);
    if (!onVideoReady) return;
    // Taken out first: the callback may subscribe again for a later path.
    const Engine::Delegate<void()> ready = std::move(onVideoReady);
    onVideoReady = nullptr;
    ready();
}

void GameplaySessionResult::Clear() {
    results.clear();
    previewFileUrl_.clear();
    onVideoReady = nullptr;
}

}  // namespace Charadix

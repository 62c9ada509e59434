#pragma once
// What one round left behind: an entry per card shown, in showing order,
// with the verdict (a card shown twice has two entries), whether there is
// a recording to replay, and the finished recording's path once the
// recorder has written it. One lives for an entry into the round and is
// cleared before each restart; the round state registers it in the
// registry, and "SHOW_RESULT_SCREEN" hands it to the results screen.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/system_object.h"

namespace Charadix {

class GameplayPasswordResult : public Engine::SystemObject {
  public:
    explicit GameplayPasswordResult(std::string password) : password(std::move(password)) {}

    // The card's display text.
    std::string password;
    // Marked correct; false means passed or not judged.
    bool isCorrect = false;
};

using GameplayPasswordResultPtr = std::shared_ptr<GameplayPasswordResult>;

// Made shared (the results screen keeps what "SHOW_RESULT_SCREEN" hands it).
class GameplaySessionResult : public Engine::SystemObject,
                              public std::enable_shared_from_this<GameplaySessionResult> {
  public:
    // Run once, when the next path is written: the list is emptied before
    // its handlers run, so a handler may subscribe again for a later path.
    // The replay row and an automatic save may both wait for one path.
    Engine::CallbackList<> onVideoReady;
    // Set by the round state when the recording has stopped normally.
    bool hasReplay = false;
    // The camera went away while the round was filmed: the replay shows its
    // last picture from then on, and the results say so.
    bool cameraLost = false;
    // A recording ran but its file could not be written (a full disk, a
    // failing writer): there is no replay, and the results say why.
    bool videoNotWritten = false;
    // Shared with the card state, which sets the verdict of the card on show.
    std::vector<GameplayPasswordResultPtr> results;

    GameplaySessionResult() = default;

    const std::string& previewFileUrl() const noexcept { return previewFileUrl_; }
    // Stores the path, then runs the handlers of onVideoReady.
    void setPreviewFileUrl(std::string path);
    bool IsVideoReady() const noexcept { return !previewFileUrl_.empty(); }
    // No results, no path, no handlers of onVideoReady, the camera not lost,
    // no video failed; hasReplay stays as it is.
    void Clear();

  private:
    std::string previewFileUrl_;
};

using GameplaySessionResultPtr = std::shared_ptr<GameplaySessionResult>;

}  // namespace Charadix

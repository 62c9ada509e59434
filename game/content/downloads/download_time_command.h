#pragma once
// Reads the start-up clock from the time server's "Date" header (a HEAD
// request). It never retries and never fails: without an answer, or with
// an answer lacking a readable "Date", the device clock is used.

#include "game/content/remote/remote_command.h"

namespace Charadix {

class DownloadTimeCommand : public RemoteCommad {
  public:
    // The retry settings are kept but not used.
    DownloadTimeCommand(Tavrix::EventDispatcher* eventDispatcher, int retryCount, int retryDelay);

    void Execute() override;
    std::string ToString() const override { return "DownloadTimeCommand"; }

  protected:
    void OnDownloadCompleted(Engine::HttpRequest& operation) override;
};

}  // namespace Charadix

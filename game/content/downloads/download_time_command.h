#pragma once
// Reads the start-up clock from the time server's "Date" header (a HEAD
// request). It never retries and never fails: without an answer, or with
// an answer lacking a readable "Date", the device clock is used. With no
// time server at all (an offline start that never knew a content server)
// nothing is sent and the device clock is used as for a server that did
// not answer.

#include "game/content/remote/remote_command.h"

namespace Charadix {

class DownloadTimeCommand : public RemoteCommad {
  public:
    // The retry settings are kept but not used.
    DownloadTimeCommand(Tavrix::EventDispatcher* eventDispatcher, int retryCount, int retryDelay);

    // Always: an empty address is a time server that can't be asked, not a
    // fault to log.
    bool IsValid() override { return true; }
    void Execute() override;
    std::string ToString() const override { return "DownloadTimeCommand"; }

  protected:
    void OnDownloadCompleted(Engine::HttpRequest& operation) override;

  private:
    void UseDeviceClock();
};

}  // namespace Charadix

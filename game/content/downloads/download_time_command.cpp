/*
 * Sets the start-up UTC clock from the server's "Date" header or else from the device. The server
 * path and the device path both end in NotifySuccess, so whatever waits for this command is not
 * held back by a server that gives no usable time.
 */
#include "game/content/downloads/download_time_command.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/system/datetime.h"
#include "framework/services/time/time_utils.h"
#include "game/content/remote/game_statics.h"

namespace Charadix {

DownloadTimeCommand::DownloadTimeCommand(Tavrix::EventDispatcher* dispatcher, int retries,
                                         int delay)
    : RemoteCommad(dispatcher, retries, delay) {
    url = GameStatics::TIME_SERVER();
}

void DownloadTimeCommand::Execute() {
    if (url.empty()) {
        UseDeviceClock();
        return;
    }
    // The cast is needed because a pointer to a derived class's member does not convert to a
    // base's by itself.
    Send(Engine::HttpMethod::Head, Engine::HttpBodyKind::Bytes,
         static_cast<void (RemoteCommad::*)(Engine::HttpRequest&)>(
             &DownloadTimeCommand::OnDownloadCompleted));
}

void DownloadTimeCommand::OnDownloadCompleted(Engine::HttpRequest& operation) {
    bool fromServer = false;
    if (!IsFailedTry(operation) && operation.HasResponseHeader("Date")) {
        try {
            Tavrix::TimeUtils::SetutcNowAtStartup(operation.GetResponseHeader("Date"));
            fromServer = true;
        } catch (const Engine::Exception& e) {
            Engine::Debug::LogWarning(std::string("The time server's date does not read (") +
                                      e.what() + "); using the device clock");
        }
    }
    if (fromServer)
        NotifySuccess();
    else
        UseDeviceClock();
}

void DownloadTimeCommand::UseDeviceClock() {
    // "R" is the RFC 1123 form used in HTTP dates, so the same setter reads both sources.
    Tavrix::TimeUtils::SetutcNowAtStartup(Engine::DateTime::UtcNow().ToString("R"));
    NotifySuccess();
}

}  // namespace Charadix

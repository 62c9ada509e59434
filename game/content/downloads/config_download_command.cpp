/*
 * Starts a configuration download after a delay and checks the document before the base command
 * goes on with it. Fresh text is parsed, has its string values decoded, is offered to ReadConfig
 * and is then written back to jsonData; cached text is parsed and offered without the decoding
 * step.
 */
#include "game/content/downloads/config_download_command.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/actions/composite_actions.h"
#include "game/content/config/json_config_deserializer.h"
#include "game/content/downloads/remote_document.h"

namespace Charadix {

ConfigDownloadCommand::ConfigDownloadCommand(std::string address, const std::string& fileName,
                                             float startDelay, Tavrix::EventDispatcher* dispatcher)
    : CacheDataRemoteCommand(fileName, dispatcher, 3, 1), startDelay_(startDelay) {
    url = std::move(address);
}

ConfigDownloadCommand::~ConfigDownloadCommand() {
    CancelStart();
}

void ConfigDownloadCommand::Execute() {
    // The callback shares ownership, so the command outlives the wait; it must itself be held by a
    // shared_ptr.
    auto self = std::static_pointer_cast<ConfigDownloadCommand>(shared_from_this());
    start_ = Tavrix::Delayed::Call(startDelay_, [self] {
        // Cleared first, so a later CancelStart finds nothing pending. A command that has already
        // reported its outcome during the wait does not start.
        self->start_.reset();
        if (!self->reported()) self->CacheDataRemoteCommand::Execute();
    });
    startToken_ = start_->token();
}

void ConfigDownloadCommand::CancelStart() {
    if (!start_) return;
    // Moving the handle out empties start_ before Abort runs, so a nested CancelStart returns at
    // once.
    std::shared_ptr<Tavrix::Sequence> pending = std::move(start_);
    pending->Abort(startToken_);
}

void ConfigDownloadCommand::Abort() {
    CancelStart();
    CacheDataRemoteCommand::Abort();
}

std::shared_ptr<Engine::OrderedJson> ConfigDownloadCommand::ParseText(std::string_view text) {
    return JSONConfigDeserializer::ParseDocument(text);
}

void ConfigDownloadCommand::ProcessData() {
    std::shared_ptr<Engine::OrderedJson> document = ParseText(downloadRequest->text());
    if (document) RemoteDocument::DecodeStringValues(*document);
    if (!document || !ReadConfig(document)) {
        Engine::Debug::LogError("The configuration document does not read: " + url);
        FailWith(ErrorReason::DataParsingError);
        return;
    }
    // Reached only once ReadConfig has accepted the document, so the base step never runs for a
    // rejected one.
    jsonData = RemoteDocument::Write(*document);
    CacheDataRemoteCommand::ProcessData();
}

bool ConfigDownloadCommand::ProcessCachedData(const std::string& data) {
    const std::shared_ptr<Engine::OrderedJson> json = ParseText(data);
    if (!json || !ReadConfig(json))
        throw Engine::FormatException("The cached configuration document does not read.");
    return true;
}

}  // namespace Charadix

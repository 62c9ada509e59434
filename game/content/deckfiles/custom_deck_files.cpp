#include "game/content/deckfiles/custom_deck_files.h"

#include "engine/core/log.h"
#include "game/content/deckassets/load_texture_command.h"
#include "game/content/decks/custom_deck_file.h"

namespace Charadix {

void LoadCustomDeckDataFromDiskCommand::Execute() {
    auto& saved = deckData->customDeckSerializedData;
    CustomDeckFile::Read(deck->deckId, saved);
    const std::string cover = saved.customCoverPath.value_or("");
    if (cover.empty()) {
        NotifySuccess();
        return;
    }
    // Run at once, without its validity test: a missing photo gives no cover.
    auto load = std::make_shared<LoadTextureCommand>(cover);
    auto self = std::static_pointer_cast<LoadCustomDeckDataFromDiskCommand>(shared_from_this());
    LoadTextureCommand* reader = load.get();  // alive while it reports
    load->onSuccess +=
        Tavrix::BaseCommand::Callback::Keyed(this, 1, [self, reader](Tavrix::BaseCommand&) {
            self->deckData->cover = reader->texture();
            self->NotifySuccess();
        });
    load->onFail += Tavrix::BaseCommand::Callback::Keyed(
        this, 2, [self](Tavrix::BaseCommand&) { self->NotifyFail(); });
    load->Execute();
}

SaveCustomDeckDataToDiskCommand::SaveCustomDeckDataToDiskCommand(
    CustomDeckSerializedData& record, const std::string& contentFileName) {
    record.Prep();
    data = record;
    // Already resolved and checked to lie inside the data folder.
    contentPath = CustomDeckFile::PathFor(contentFileName);
}

void SaveCustomDeckDataToDiskCommand::Execute() {
    if (contentPath.empty()) {
        Engine::Debug::LogError("Custom deck not saved: its id cannot name a file");
        NotifyFail();
        return;
    }
    if (!CustomDeckFile::Write(contentPath, data)) {
        NotifyFail();
        return;
    }
    NotifySuccess();
}

}  // namespace Charadix

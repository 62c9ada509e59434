/*
 * Restores a custom deck's saved data and, when that names a cover photo, runs a nested texture
 * load whose outcome becomes the outcome of the whole command.
 */
#include "game/content/deckassets/load_custom_deck_data_command.h"

#include "engine/system/texture2d.h"
#include "game/content/deckassets/load_texture_command.h"
#include "game/content/deckfiles/custom_deck_file.h"

namespace Charadix {

void LoadCustomDeckDataFromDiskCommand::Execute() {
    auto& saved = deckData->customDeckSerializedData;
    CustomDeckFile::Read(deck->deckId, saved);
    // An absent path and an empty one are treated alike: the command succeeds without touching
    // cover.
    const std::string cover = saved.customCoverPath.value_or("");
    if (cover.empty()) {
        NotifySuccess();
        return;
    }
    // Run at once, without its validity test: a missing photo gives no cover.
    auto load = std::make_shared<LoadTextureCommand>(cover);
    load->maxSide = Engine::Texture2D::kMaxDimension;  // the player's own photo
    auto self = std::static_pointer_cast<LoadCustomDeckDataFromDiskCommand>(shared_from_this());
    // The handlers are stored in the load itself, so capturing its shared pointer would make a
    // cycle that never frees it. Capturing self is what keeps this command alive for the report.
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

}  // namespace Charadix

/*
 * Reads one image file of a deck into a texture: filePath is set first, IsValid tests it, and
 * Execute decodes the file through DeckImage::Read and keeps the result for texture().
 */
#include "game/content/deckassets/load_texture_command.h"

#include "engine/core/log.h"
#include "engine/system/files.h"
#include "game/content/deckfiles/deck_image.h"
#include "game/content/deckfiles/deck_paths.h"
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"
#include "game/content/decks/deck_data.h"

namespace Charadix {

namespace {
constexpr const char* kGameOverlay = "gameoverlay@2x~ipad.png";
}

LoadTextureCommand::LoadTextureCommand(const std::shared_ptr<DeckData>& deckData) {
    if (!deckData) return;
    auto additions =
        DeckPaths::InDeckFolder(deckData->deckId(), {LoadDeckDataFromDiskCommand::DIR_ADDITIONS});
    // Without the folder filePath stays empty, which makes IsValid false.
    if (additions && Engine::Directory::Exists(*additions))
        filePath = Engine::Path::Combine(*additions, kGameOverlay);
}

bool LoadTextureCommand::IsValid() {
    return !filePath.empty() && Engine::File::Exists(filePath);
}

void LoadTextureCommand::Execute() {
    DeckImage image = DeckImage::Read(filePath, maxSide);
    // Stored before the problem is looked at, so a failed read also replaces a texture held from
    // an earlier run.
    texture_ = std::move(image.texture);
    if (image.problem != DeckImage::Problem::None)
        Engine::Debug::LogWarning("Cannot use " + image.why);
    NotifySuccess();
}

}  // namespace Charadix

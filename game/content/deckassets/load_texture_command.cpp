#include "game/content/deckassets/load_texture_command.h"

#include <exception>

#include "engine/system/files.h"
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
    if (additions && Engine::Directory::Exists(*additions))
        filePath = Engine::Path::Combine(*additions, kGameOverlay);
}

bool LoadTextureCommand::IsValid() {
    return !filePath.empty() && Engine::File::Exists(filePath);
}

void LoadTextureCommand::Execute() {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Engine::File::ReadAllBytes(filePath);
    } catch (const std::exception&) {
        bytes.clear();
    }
    if (!bytes.empty()) {
        try {
            texture_ = std::make_shared<Tavrix::AdvancedTexture>(bytes, true);
        } catch (const std::exception&) {
            texture_.reset();
        }
    }
    NotifySuccess();
}

}  // namespace Charadix

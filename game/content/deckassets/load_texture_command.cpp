#include "game/content/deckassets/load_texture_command.h"

#include <exception>

#include "engine/system/files.h"

namespace Charadix {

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

/*
 * Resolves a deck's font pack to a path and hands the request to the pack manager, whose answer
 * comes back through OnLoaded or OnFailed.
 */
#include "game/content/deckassets/font_loader.h"

#include "engine/core/log.h"
#include "game/content/deckfiles/deck_paths.h"
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"

namespace Charadix {

FontLoader::FontLoader(AssetPackManager* manager) : assetPackManager(manager) {}

void FontLoader::LoadFont(const std::string& deckId, const std::string& fontName,
                          const std::string& fontFileName, OnFontLoaded callback) {
    // Kept per loader, not per request: if two loads overlap, both answers go to the newer
    // callback.
    onFontLoaded = std::move(callback);
    auto packFile =
        DeckPaths::InDeckFolder(deckId, {LoadDeckDataFromDiskCommand::DIR_ADDITIONS, fontName});
    if (!packFile || !assetPackManager) {
        OnFailed();
        return;
    }
    // The routine runs on the manager, not on this loader. OnLoaded is bound to the loader, while
    // the static OnFailed needs none and can still log after the loader is gone.
    assetPackManager->StartCoroutine(assetPackManager->Load(
        fontName, fontFileName, *packFile, AssetPackManager::OnSuccess(this, &FontLoader::OnLoaded),
        AssetPackManager::OnFail(&FontLoader::OnFailed)));
}

void FontLoader::OnLoaded(Engine::Object* asset) {
    if (onFontLoaded) onFontLoaded(dynamic_cast<Engine::Font*>(asset));
}

void FontLoader::OnFailed() {
    Engine::Debug::Log("Font loading failed!");
}

}  // namespace Charadix

#pragma once
// Loads a deck's own font from the asset pack in the deck's "Additions"
// folder.

#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "game/content/deckassets/asset_pack_manager.h"

namespace Charadix {

// Answers that come after the loader went reach nothing: its handler is
// bound to the loader's lifetime.
class FontLoader : public Engine::Lifetime {
  public:
    using OnFontLoaded = Engine::Delegate<void(Engine::Font*)>;

    explicit FontLoader(AssetPackManager* assetPackManager);
    FontLoader(const FontLoader&) = delete;
    FontLoader& operator=(const FontLoader&) = delete;

    // The pack is the file named fontName in the deck's "Additions" folder,
    // the font the pack's asset fontFileName. On success onFontLoaded gets
    // the font (null when the asset is no font); on failure "Font loading
    // failed!" is logged and onFontLoaded is not called (the caller keeps
    // its default font). A later call replaces the callback. A deck id or
    // font name that is no plain file name fails the same way, and so
    // does a loader whose manager is gone.
    void LoadFont(const std::string& deckId, const std::string& fontName,
                  const std::string& fontFileName, OnFontLoaded onFontLoaded);

    Engine::Ref<AssetPackManager> assetPackManager;
    OnFontLoaded onFontLoaded;

  private:
    void OnLoaded(Engine::Object* asset);
    static void OnFailed();
};

}  // namespace Charadix

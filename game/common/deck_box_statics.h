#pragma once
// What the start-up decides about the menus' deck boxes before any exists:
// on a device short of memory they keep no textures cached. The deck box
// (game/menu) reads it; the start-up writes it once.

namespace Charadix {

struct DeckBoxStatics {
    static inline bool doNotCacheTextures = false;
};

}  // namespace Charadix

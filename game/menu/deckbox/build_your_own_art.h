#pragma once
// The built-in pictures of a user-built deck, drawn by code once: its
// cover, its back and the emblem over a cover that has no title yet.

#include <memory>

#include "engine/system/texture2d.h"

namespace Charadix {

struct BuildYourOwnArt {
    std::shared_ptr<Engine::Texture2D> cover;
    std::shared_ptr<Engine::Texture2D> back;
    std::shared_ptr<Engine::Texture2D> overlay;

    // Drawn on the first call and shared afterwards.
    static const BuildYourOwnArt& Get();
};

}  // namespace Charadix

#pragma once
// The game's icons, drawn by code on a 24-unit design grid with strokes
// bold enough to read across a room, at any pixel size. Each is white on
// transparent: a graphic's colour tints it.

#include <string_view>

#include "game/ui/look/raster.h"

namespace Charadix::Look {

enum class Icon {
    Play,
    Back,
    Settings,
    Share,
    Save,
    Camera,
    Close,
    Plus,
    Trash,
    Check,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Flag,
    Lock,
    Timer,
    Help,
    Globe,
    Pencil,
    Picture,
};

struct Icons {
    static constexpr int count = int(Icon::Picture) + 1;
    static std::string_view Name(Icon icon);
    // Icons that point along the reading direction (back, the side arrows)
    // and so are mirrored in a right-to-left language.
    static bool FollowsReadingDirection(Icon icon);
    // The icon in a square mask of `pixels` on a side, mirrored left to right when asked.
    static Raster::Mask Draw(Icon icon, int pixels, bool mirrored = false);
};

}  // namespace Charadix::Look

#pragma once
// The whole look for a screen builder: palette, type scale, spacing,
// fonts, shapes, icons, sprites and the styled pieces (docs/look.md).

#include "game/ui/look/build.h"
#include "game/ui/look/fonts.h"
#include "game/ui/look/icons.h"
#include "game/ui/look/look_text.h"
#include "game/ui/look/palette.h"
#include "game/ui/look/shapes.h"
#include "game/ui/look/space.h"
#include "game/ui/look/sprites.h"
#include "game/ui/look/type.h"

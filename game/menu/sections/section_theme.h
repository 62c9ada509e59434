#pragma once
// The colours and background picture a menu section is themed with.

#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/sprite.h"

namespace Charadix {

struct SectionTheme {
    // Replaces the section background's picture when set.
    Engine::Ref<Engine::Sprite> backgroundSprite;
    Engine::Color backgroundColor = Engine::Color::white();
    Engine::Color textColor = Engine::Color::white();

    Engine::Sprite* BackgroundSprite() const { return backgroundSprite.get(); }
    Engine::Color BackgroundColor() const { return backgroundColor; }
    Engine::Color TextColor() const { return textColor; }
};

}  // namespace Charadix

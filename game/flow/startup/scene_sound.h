#pragma once
// The game scene's sound manager, on the default mixer with the game's
// volume groups. Kept out of game_scene.cpp: the sound manager's headers
// and the popup factory's each declare a Tavrix::Pair of their own, so no
// file may include both.

#include "engine/core/lifetime.h"

namespace Engine {
class Component;
class SceneObject;
}  // namespace Engine
namespace Tavrix::SFX {
class SoundManager;
}

namespace Charadix {

struct SceneSound {
    Engine::Ref<Tavrix::SFX::SoundManager> manager;
    // The same, as the registerer lists it.
    Engine::Ref<Engine::Component> component;
};

// Adds the manager to the (inactive) holder; it wakes with the holder. Its
// sound list is empty until the game's sounds are listed.
SceneSound AddSoundManager(Engine::SceneObject* holder);

}  // namespace Charadix

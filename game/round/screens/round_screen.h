#pragma once
// The round screen's scene data, built by code in the game's look: the
// cards (face, word, timer, prompt, pictures and every tween with its
// curves and durations), the presenter holding two of them, and the snow
// of photo-print rounds.
//
// The screen is landscape, as the window is and as the phone is held at
// the forehead: a card covers the screen less the screen margin, and its
// word is as large as the face allows, so the room can read it.

#include <string>

#include "engine/particles/particle_system.h"
#include "engine/scene/rect_transform.h"
#include "game/common/components_provider.h"
#include "game/round/screens/ui_card.h"
#include "game/round/screens/ui_card_manager.h"

namespace Charadix {

// The cards' motion, in seconds and units.
struct CardMotion {
    static constexpr float levelStart = 0.4f;
    // The new card's slide out from behind the old one and back over it.
    static constexpr float slideOut = 0.16f;
    static constexpr float slideBack = 0.22f;
    static constexpr float slideDistance = 1100;
    static constexpr float hide = 0.3f;
    static constexpr float leave = 0.45f;
    static constexpr float restartRise = 0.5f;
    static constexpr float textPopIn = 0.1f, textPopOut = 0.22f, textPopScale = 1.2f;
    static constexpr float timerPulseIn = 0.12f, timerPulseOut = 0.3f;
    static constexpr float fade = 0.25f;
    static constexpr float snowLeave = 1.2f;
};

// One card under `parent`, covering it less the screen margin. It is
// returned switched off, woken by whoever first switches it on.
UICard* BuildCard(Engine::RectTransform* parent, const std::string& name);

struct RoundScreen {
    // Stretched over the parent: the two cards and the snow are its
    // children, and the card screens go there too, so that bringing one to
    // the front puts it over the cards.
    Engine::RectTransform* rect = nullptr;
    UICardManager* manager = nullptr;
    UICard* card1 = nullptr;
    UICard* card2 = nullptr;
    Engine::ParticleSystem* snow = nullptr;
};

// The presenter, its two cards and the snow under `parent`, the presenter
// reaching the registry through `provider`. The screen is returned
// switched off: the round container builds its card screens under `rect`,
// gives them to the presenter (resultScreen, permissionsScreen,
// lumigramScreen) and then switches `rect` on, which wakes the presenter
// with them. The snow is drawn where the round screen's canvas is seen
// through a camera.
RoundScreen BuildRoundScreen(Engine::RectTransform* parent, ComponentsProvider* provider);

}  // namespace Charadix

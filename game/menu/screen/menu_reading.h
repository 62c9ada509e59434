#pragma once
// The menu follows the reading direction of the selected language. It is
// built in the language selected when the game starts; a language chosen
// later (on the language card, or the one the player's profile brings back
// at sign-in) turns it round: the parts that stand at the start of a line
// (headers, their marks, the top bar's title) swap sides, the rows of deck
// boxes start from the other edge, the carousel's strip turns round (its
// later cards to the other side, its arrows and drags with it), and the
// menu's own texts are written
// again in the new language. The deck boxes follow through their own
// refill on the language change.

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "game/menu/panels/panel_texts.h"
#include "game/menu/panels/reading_side.h"

namespace Charadix {

// On the menu's root: turns every ReadingSide below it (the templates
// included, so boxes and sections made later come out right) and writes the
// section headers and the key hints again.
class MenuReading : public FollowsLocale {
  public:
    void Apply() override;

  private:
    Engine::NotCloned<bool> woken_ = false;
};

}  // namespace Charadix

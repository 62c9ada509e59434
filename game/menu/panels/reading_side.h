#pragma once
// A part of the menu laid out for one reading direction, which a language
// chosen later turns round: the rect takes the mirror place in its parent
// (anchors, pivot and position mirrored across the parent's middle), a grid
// on the same object starts from the other side, and a look text on it
// takes the language (and so its alignment). A part drawn turned round for
// a right-to-left language (a strip whose later items lie to the left, the
// faces in it turned back to read the right way) turns its x scale instead.

#include <string>

#include "engine/scene/behaviour.h"

namespace Charadix {

class ReadingSide : public Engine::Behaviour {
  public:
    // The direction the rect is laid out for now.
    bool rightToLeft = false;
    // Whether the rect itself swaps sides (a text spanning its parent only
    // takes the language).
    bool mirrorRect = true;
    // Whether the rect is drawn turned round (x scale -1) in a right-to-left
    // language.
    bool mirrorScale = false;

    virtual void Follow(bool toRightToLeft, const std::string& language);
};

// Marks `rect` as laid out for the language's direction.
ReadingSide* FollowReading(Engine::Component* rect, const std::string& language, bool mirrorRect = true);
// Marks `rect` as drawn turned round in a right-to-left language, and turns
// it for `language` now.
ReadingSide* TurnForReading(Engine::Component* rect, const std::string& language);

}  // namespace Charadix

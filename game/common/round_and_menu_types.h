#pragma once
// Classes of the round and of the menus that the game's event records
// carry (game/content/events/game_events.h): a DeckEvent names the deck box
// that was played, a GameplayEvent the round settings and a round's result.
// The records sit with the content because every layer above hears them,
// the platform's analytics among them; the classes belong to the layers
// that define them: UIDeckIcon to game/menu, GameplayManager and
// GameplaySessionResult to game/round. Below those layers a record only
// hands them on. A listener there that must read one (the analytics takes
// the deck of the played box) needs an interface for it declared here and
// implemented by the defining layer; it comes with that listener.

namespace Charadix {

class UIDeckIcon;             // the menus' deck box component
class GameplayManager;        // the settings of one round
class GameplaySessionResult;  // a round's results

}  // namespace Charadix

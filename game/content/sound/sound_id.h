#pragma once
// The game's sounds. Only the names matter: they make the id texts
// ("Charadix.SoundID/CardCorrect") that the sound list is keyed by.

#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/behaviour.h"

namespace Charadix {

enum class SoundID : std::int32_t {
    NONE = 0,
    Countdown = 1,
    Apparate = 2,
    BoxCoverSlideOff = 7,
    BoxCoverSlideOffD = 8,
    BundleMusic = 9,
    ButtonDown = 11,
    ButtonUp = 12,
    CardCorrect = 14,
    CreditsClose = 15,
    CreditsOpen = 16,
    DeckFlip = 17,
    DeckFlipReverse = 18,
    DeckPickUp = 20,
    DeckPutBack = 21,
    DeckSelect = 22,
    DeckSlideIntoBox = 23,
    DeckZoom = 24,
    CardNew = 25,
    GetReady = 26,
    InstructionCard = 29,
    MagicDust = 30,
    CardPass = 31,
    RoundEndBuzzer = 32,
    ScoreCardCorrect = 33,
    ScoreCard = 34,
    ShortcutsUp = 36,
    ShortcutsDown = 37,
    FacebookShareSuccess = 38,
    TimeLowLoop = 42,
    PremiumPopUp = 43,
    PremiumPopDown = 44,
};

// The sounds a deck may bring its own MP3 file for ("<name>.mp3" in its
// folder); an empty name means the deck cannot replace that sound.
class GameplaySoundList : public Engine::Behaviour {
  public:
    // Used when a round starts.
    static const std::map<SoundID, std::string> GAMEPLAY_SOUND_NAMES;
    // Used when a deck is picked in the menu.
    static const std::map<SoundID, std::string> MENU_SOUND_NAMES;
};

}  // namespace Charadix

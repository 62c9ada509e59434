/*
 * Fills the two constant tables that link a sound to the base name of a deck's own replacement
 * MP3, one for a round and one for the deck menu.
 */
#include "game/content/sound/sound_id.h"

#include "engine/core/type_registry.h"

namespace Charadix {

using enum SoundID;

// An empty name is still an entry: a lookup of Apparate succeeds and yields empty text, while NONE
// has no entry at all. CardCorrect stands for a deck file "Correct Chime A.mp3".
const std::map<SoundID, std::string> GameplaySoundList::GAMEPLAY_SOUND_NAMES{
    {Countdown, "321"},
    {Apparate, ""},
    {BoxCoverSlideOff, ""},
    {BoxCoverSlideOffD, ""},
    {BundleMusic, ""},
    {ButtonDown, ""},
    {ButtonUp, ""},
    {CardCorrect, "Correct Chime A"},
    {CreditsClose, ""},
    {CreditsOpen, ""},
    {DeckFlip, ""},
    {DeckFlipReverse, "Deck Flip Reverse A"},
    {DeckPickUp, ""},
    {DeckPutBack, ""},
    {DeckSelect, ""},
    {DeckSlideIntoBox, "Deck Slide Into Box A"},
    {DeckZoom, "Deck Zoom A"},
    {CardNew, "Draw New Card A"},
    {GetReady, "Get Ready"},
    {InstructionCard, "Instructional Card"},
    {MagicDust, ""},
    {CardPass, "PassA"},
    {RoundEndBuzzer, "Round End Buzzer"},
    {ScoreCardCorrect, "Score Card Correct A"},
    {ScoreCard, ""},
    {ShortcutsUp, ""},
    {ShortcutsDown, ""},
    {FacebookShareSuccess, ""},
    {TimeLowLoop, "Time Low Loop"},
    {PremiumPopUp, ""},
    {PremiumPopDown, ""},
};

// Each name here repeats the gameplay table's text for the same sound, so a renamed file must be
// changed in both.
const std::map<SoundID, std::string> GameplaySoundList::MENU_SOUND_NAMES{
    {DeckFlipReverse, "Deck Flip Reverse A"},
    {DeckSelect, ""},
    {DeckSlideIntoBox, "Deck Slide Into Box A"},
    {DeckZoom, "Deck Zoom A"},
    {GetReady, "Get Ready"},
    {InstructionCard, "Instructional Card"},
};

}  // namespace Charadix

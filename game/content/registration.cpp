/*
 * Makes the content's sound ids and two component classes known to the engine's type registry,
 * after the framework's own sound registrations.
 */
#include "game/content/registration.h"

#include "engine/core/type_registry.h"
#include "framework/sound/registration/sound_registration.h"
#include "game/content/deckassets/asset_pack_manager.h"
#include "game/content/sound/sound_id.h"

namespace Charadix {

void RegisterContent() {
    Tavrix::RegisterSound();
    // The sound ids are listed by hand: one added to the enum but not here is left out of this
    // registration, and a renamed one must be renamed here too.
    ENGINE_REGISTER_ENUM(Charadix::SoundID, NONE, Countdown, Apparate, BoxCoverSlideOff,
                         BoxCoverSlideOffD, BundleMusic, ButtonDown, ButtonUp, CardCorrect,
                         CreditsClose, CreditsOpen, DeckFlip, DeckFlipReverse, DeckPickUp,
                         DeckPutBack, DeckSelect, DeckSlideIntoBox, DeckZoom, CardNew, GetReady,
                         InstructionCard, MagicDust, CardPass, RoundEndBuzzer, ScoreCardCorrect,
                         ScoreCard, ShortcutsUp, ShortcutsDown, FacebookShareSuccess, TimeLowLoop,
                         PremiumPopUp, PremiumPopDown);
    ENGINE_REGISTER_TYPE(Charadix::GameplaySoundList, Engine::Behaviour);
    ENGINE_REGISTER_TYPE(Charadix::AssetPackManager, Engine::Behaviour);
}

}  // namespace Charadix

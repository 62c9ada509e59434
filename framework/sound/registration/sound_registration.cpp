/*
 * Tells the type registry about the sound framework's enumerations and component types in a single
 * call, which also runs the presentation's registrations.
 */
#include "framework/sound/registration/sound_registration.h"

#include "engine/core/type_registry.h"
#include "framework/presentation/registration.h"
#include "framework/sound/components/button_sounds.h"
#include "framework/sound/components/sound_components.h"
#include "framework/sound/components/sound_source.h"
#include "framework/sound/sound_list.h"
#include "framework/sound/sound_manager.h"

namespace Tavrix {

void RegisterSound() {
    RegisterPresentation();
    // IsNoSound and NoSoundId turn NONE into text and back through the registry's names, so
    // telling silence apart from an unknown id rests on this entry.
    ENGINE_REGISTER_ENUM(Tavrix::SFX::SoundID, NONE);
    ENGINE_REGISTER_ENUM(Tavrix::SFX::SoundLimitationCondition, NONE, PLAY_TIME, INSTANCE_COUNT);
    ENGINE_REGISTER_TYPE(Tavrix::SFX::SoundManager, Engine::Behaviour);
    // The members are listed by hand, as for the other enumerations here: one added to the
    // enumeration must be added to its list too before data can name it.
    ENGINE_REGISTER_NESTED_ENUM(Tavrix::SFX::SoundManager::SoundLimitationPolicy, NONE,
                                SKIP_PLAYING, PLAY_MUTED);
    ENGINE_REGISTER_TYPE(Tavrix::SFX::SoundSource, Engine::Behaviour);
    ENGINE_REGISTER_TYPE(Tavrix::SFX::SoundSourceStartSound, Engine::Behaviour);
    ENGINE_REGISTER_TYPE(Tavrix::SFX::MoveSoundGenerator, Engine::Behaviour);
    ENGINE_REGISTER_TYPE(Tavrix::SFX::AnimatorPlaySoundState, Engine::StateMachineBehaviour);
    ENGINE_REGISTER_TYPE(Tavrix::SFX::ButtonSounds, Engine::Behaviour);
    ENGINE_REGISTER_TYPE(Tavrix::SFX::SoundToggleButton, Engine::Behaviour);
    ENGINE_REGISTER_NESTED_ENUM(Tavrix::SFX::SoundToggleButton::Channel, MASTER, MUSIC, SOUNDS);
}

}  // namespace Tavrix

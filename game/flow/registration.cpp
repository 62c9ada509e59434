#include "game/flow/registration.h"

#include "engine/core/type_registry.h"
#include "game/content/registration.h"
#include "game/flow/sample/sample_names.h"
#include "game/flow/sample/sample_scenes.h"

namespace Charadix {

void RegisterFlow() {
    RegisterContent();
    ENGINE_REGISTER_ENUM(Charadix::Sample::SampleSounds, MUSIC_MENU, MUSIC_GAMEPLAY, BUTTON_CLICK,
                         VICTORY_SOUND, LOOSE_SOUND);
    ENGINE_REGISTER_ENUM(Charadix::Sample::PopupNames, SampleResultPopup);
    static const bool sampleScenes = (Sample::RegisterSampleScenes(), true);
    (void)sampleScenes;
}

}  // namespace Charadix

/*
 * Registers the content and UI layers first, then the sample's enumerations, scenes and flow
 * factory.
 */
#include "game/flow/registration.h"

#include "engine/core/type_registry.h"
#include "game/content/registration.h"
#include "game/ui/registration.h"
#include "game/flow/sample/sample_names.h"
#include "game/flow/sample/multi_scene_application_flow.h"
#include "game/flow/sample/sample_scenes.h"
#include "game/flow/startup/bootstrap.h"

namespace Charadix {

void RegisterFlow() {
    RegisterContent();
    RegisterUI();
    ENGINE_REGISTER_ENUM(Charadix::Sample::SampleSounds, MUSIC_MENU, MUSIC_GAMEPLAY, BUTTON_CLICK,
                         VICTORY_SOUND, LOOSE_SOUND);
    ENGINE_REGISTER_ENUM(Charadix::Sample::PopupNames, SampleResultPopup);
    // A function-local static runs its initialiser once, so repeated calls do not register the
    // scenes or set the factory again. RegisterContent and RegisterUI above are still called each
    // time.
    static const bool sample = [] {
        Sample::RegisterSampleScenes();
        // A start-up asked for MULTI_SCENE builds the template's sample flow.
        Bootstrap::SetMultiSceneFlowFactory([](Tavrix::GameComponents& registry) {
            return std::unique_ptr<Tavrix::StateMachine>(
                std::make_unique<Sample::MultiSceneApplicationFlow>(&registry));
        });
        return true;
    }();
    (void)sample;
}

}  // namespace Charadix

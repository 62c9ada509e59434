/*
 * Puts a sound manager on the holder, points its sound and music groups at the first matches in
 * one default mixer, and returns that single component under both of its types.
 */
#include "game/flow/startup/scene_sound.h"

#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/scene/scene_object.h"
#include "framework/sound/sound_manager.h"

namespace Charadix {

SceneSound AddSoundManager(Engine::SceneObject* holder) {
    auto* manager = holder->AddComponent<Tavrix::SFX::SoundManager>();
    std::shared_ptr<Engine::AudioMixer> mixer = Engine::AudioMixer::CreateDefault();
    manager->masterMixer = mixer;
    manager->soundGroup = mixer->FindMatchingGroups("Master/Sound").at(0);
    manager->musicGroup = mixer->FindMatchingGroups("Master/Music").at(0);
    manager->soundMixer = std::make_shared<Tavrix::SFX::SoundVolumeMixer>();
    return {manager, manager};
}

}  // namespace Charadix

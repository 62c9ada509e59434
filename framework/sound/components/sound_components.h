#pragma once
// Components that make sounds from scene data without code: a sound when
// the object starts, a loop while a body moves and a sound on its hits, and
// sounds at set moments of an animation state.

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"
#include "framework/sound/components/sound_source.h"

namespace Tavrix::SFX {

// Starts one sound on the object's SoundSource when the object starts.
class SoundSourceStartSound : public Engine::Behaviour {
  public:
    std::string sound;
    bool loop = false;

  protected:
    void Start() override;
};

// A loop while the body moves, a sound when it hits something (not when it
// rests or slides on a floor).
class MoveSoundGenerator : public Engine::Behaviour, public Engine::ICollisionHandler {
  public:
    // Per physics step: above this the loop starts, at or below kStopDistance it stops.
    static constexpr float kStartDistance = 0.003f;
    static constexpr float kStopDistance = 0.001f;

    std::string sound;
    std::string collisionSound;
    Engine::Vector3 lastPosition;
    Engine::Ref<SoundSource> source;
    bool isPlaying = false;
    Engine::Ref<Engine::Rigidbody> rigid;

    void OnCollisionEnter(const Engine::Collision& collision) override;

  protected:
    void Start() override;
    void FixedUpdate() override;
};

struct SoundSettings {
    std::string soundId;
    float playTime = 0;  // normalized state time: 0 its start, 1 its end
    bool looped = false;
};

// Plays sounds when its animator state's time reaches their moments.
class AnimatorPlaySoundState : public Engine::StateMachineBehaviour {
  public:
    std::vector<SoundSettings> sounds;
    bool sound3d = false;
    float lastFrame = 0;
    Engine::Ref<SoundSource> soundSource;
    Engine::Ref<Engine::Animator> animator;
    std::vector<PlayedSoundPtr> playedSounds;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateMove(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
    // For an animation event: cleans up when given this state's own animator.
    void OnSoundAnimatorEvent(Engine::Animator* animator);

  protected:
    void OnDestroy() override;

  private:
    void CleanUp();
    bool firstStep_ = false;
    void OnPlayedSoundComplete(std::shared_ptr<PlayedSound> playedSound);
};

}  // namespace Tavrix::SFX

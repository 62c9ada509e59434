/*
 * Ties the sound list, the two channels, the source pool and the mixer together. Init has to run
 * first: it fills the pool, hands sources to the channels and builds the list's lookup. A play
 * request looks its id up in the list and passes the entry, or null, to a channel. Volumes are
 * held in decibels and the setters share WriteVolume, while Normalized and Level convert to and
 * from the 0-to-1 scale.
 */
#include "framework/sound/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/system/time.h"

namespace Tavrix::SFX {

SoundManager::SoundManager() = default;

// Copies scene settings only. Volumes, clocks, pool, channels and listeners start afresh, so the
// copy needs its own Init. The sound list stays shared unless workOnSoundListCopy makes Init clone
// it.
SoundManager::SoundManager(const SoundManager& other)
    : SceneSingleton(other),
      volumeMinLevel(other.volumeMinLevel),
      volumeMaxLevel(other.volumeMaxLevel),
      masterMixer(other.masterMixer),
      soundGroup(other.soundGroup),
      musicGroup(other.musicGroup),
      soundList(other.soundList),
      soundMixer(other.soundMixer),
      limitationPolicy(other.limitationPolicy),
      workOnSoundListCopy(other.workOnSoundListCopy) {}

SoundManager::~SoundManager() {
    // Playing sounds are held by the late-update event and reach back into
    // the manager's other members as they go: let them go while those live.
    onLateUpdate.Clear();
    musicChannel.currentMusic.reset();
    musicChannel.oldMusic.reset();
}

void SoundManager::Init() {
    SceneSingleton::Init();
    audioSourcePool.Init(sceneObject(), kPooledSources);
    // The music's two sources are popped before any effect can ask for one, and are not pushed
    // back.
    Engine::AudioSource* first = audioSourcePool.Pop();
    Engine::AudioSource* second = audioSourcePool.Pop();
    musicChannel.Init(first, second, musicGroup);
    soundChannel.Init(&audioSourcePool, soundGroup);

    if (!soundList)
        soundList = std::make_shared<SoundList>();
    else if (workOnSoundListCopy)
        soundList = soundList->Clone();
    soundList->Init();

    if (masterMixer) {
        masterMixer->GetFloat("masterVolume", _masterVolume);
        masterMixer->GetFloat("soundVolume", _soundVolume);
        masterMixer->GetFloat("musicVolume", _musicVolume);
    }
    Engine::Object::DontDestroyOnLoad(sceneObject());
}

void SoundManager::LateUpdate() {
    onLateUpdate.Raise();
    const float dt = Engine::Time::deltaTime();
    time_.runTime += dt;
    // Stands still while paused, whereas runTime goes on.
    if (!isPaused) time_.pausableRunTime += dt;
}

PlayedSoundPtr SoundManager::PlaySound(const std::string& soundId, bool loop, bool isPausable,
                                       float startDelayMin, float startDelayMax, float loopDelayMin,
                                       float loopDelayMax, float fadeInTime) {
    return soundChannel.PlaySound(soundList ? soundList->GetSounds(soundId) : nullptr, loop,
                                  isPausable, startDelayMin, startDelayMax, loopDelayMin,
                                  loopDelayMax, fadeInTime);
}

void SoundManager::PLayMusic(const std::string& musicId, bool skipIfSame) {
    musicChannel.PlayMusic(soundList ? soundList->GetSounds(musicId) : nullptr, skipIfSame,
                           kMusicFadeIn, kMusicFadeOut);
}

void SoundManager::StopMusic(float fade) {
    musicChannel.StopMusic(fade);
}

void SoundManager::Pause(bool value) {
    isPaused = value;
    // Listeners run after isPaused is set, so they already read the new state.
    onPaused.Raise(value);
}

void SoundManager::WriteVolume(const char* parameter, float decibels, float& field,
                               const Engine::CallbackList<float>& changed) {
    field = decibels;
    if (masterMixer) masterMixer->SetFloat(parameter, decibels);
    changed.Raise(decibels);
}

void SoundManager::setMasterVolume(float decibels) {
    WriteVolume("masterVolume", decibels, _masterVolume, onMasterVolumeChanged);
}
void SoundManager::setSoundVolume(float decibels) {
    WriteVolume("soundVolume", decibels, _soundVolume, onSoundVolumeChanged);
}
void SoundManager::setMusicVolume(float decibels) {
    WriteVolume("musicVolume", decibels, _musicVolume, onMusicVolumeChanged);
}

float SoundManager::logBase() const {
    // Chosen so that this base raised to the whole range gives 101: from -70 to 2 it is the 72nd
    // root of 101, about 1.066. The two levels must differ.
    return static_cast<float>(std::pow(101.0, 1.0 / (volumeMaxLevel - volumeMinLevel)));
}

float SoundManager::Normalized(float level) const {
    if (level == volumeMinLevel) return 0;
    if (level == volumeMaxLevel) return 1;
    // Halfway up the default range, at -34, the power is about 10.05, which gives about 0.09.
    return static_cast<float>(
        (std::pow(static_cast<double>(logBase()), level - volumeMinLevel) - 1) * 0.01);
}

float SoundManager::Level(float normalized) const {
    // The view is 0 to 1: anything past it is the nearest end (a value that
    // is no number at all is silence), never a level off the scale.
    normalized = std::isnan(normalized) ? 0.f : std::clamp(normalized, 0.f, 1.f);
    if (normalized == 1) return volumeMaxLevel;
    // The inverse of Normalized: for 0.5 the quotient of the logarithms is about 61.3, so the
    // level is about -8.7. For 0 it is 0, and the result is exactly volumeMinLevel.
    return volumeMinLevel +
           static_cast<float>(std::log(100.0 * normalized + 1) / std::log(double{logBase()}));
}

}  // namespace Tavrix::SFX

/*
 * Plays effects and music through audio sources it is handed. An effect borrows a source from the
 * pool, and its completion event brings the source back through OnSoundComplete; a start that
 * fails returns it on the spot. Music keeps two sources for good and swaps played sounds between
 * the current and the outgoing role. Init comes first on both channels, since it supplies the
 * sources.
 */
#include "framework/sound/sound_channels.h"

namespace Tavrix::SFX {

Engine::AudioSource* AudioSourcePool::CreateElement() {
    Engine::AudioSource* source = ComponentPool::CreateElement();
    if (source) source->setPlayOnAwake(false);
    return source;
}

void SoundChannel::Init(ComponentPool<Engine::AudioSource>* pool,
                        Engine::AudioMixerGroupPtr group) {
    audioSourcePool = pool;
    soundGroup = std::move(group);
}

PlayedSoundPtr SoundChannel::PlaySound(const SoundListEntryPtr& entry, bool loop, bool isPausable,
                                       float startDelayMin, float startDelayMax, float loopDelayMin,
                                       float loopDelayMax, float fadeInTime) {
    Engine::AudioSource* source = audioSourcePool ? audioSourcePool->Pop() : nullptr;
    auto played = std::make_shared<PlayedSound>(source);
    if (source) source->setOutputAudioMixerGroup(soundGroup);
    played->isPausable = isPausable;
    // The completion handler is added only after a successful start, so a refused sound has to
    // hand its source back here, and OnSoundComplete cannot push the same source a second time.
    if (!played->PlaySound(entry, startDelayMin, startDelayMax, loop, loopDelayMin, loopDelayMax,
                           fadeInTime)) {
        played->Clean();
        if (source && audioSourcePool) audioSourcePool->Push(source);
        played->setAudioSource(nullptr);
        return played;
    }
    played->onComplete.Add(
        Engine::Delegate<void(std::shared_ptr<PlayedSound>)>(this, &SoundChannel::OnSoundComplete));
    return played;
}

void SoundChannel::OnSoundComplete(std::shared_ptr<PlayedSound> playedSound) {
    if (!playedSound) return;
    playedSound->Clean();
    Engine::AudioSource* source = playedSound->audioSource();
    // Given back once: a second completion finds the source gone.
    playedSound->setAudioSource(nullptr);
    if (source && audioSourcePool) audioSourcePool->Push(source);
}

void MusicChannel::Init(Engine::AudioSource* first, Engine::AudioSource* second,
                        const Engine::AudioMixerGroupPtr& group) {
    source1 = first;
    source2 = second;
    if (first) first->setOutputAudioMixerGroup(group);
    if (second) second->setOutputAudioMixerGroup(group);
}

void MusicChannel::PlayMusic(const SoundListEntryPtr& entry, bool skipIfSame, float fadeInTime,
                             float fadeOutTime) {
    // The manager passes null for an unknown id or silence; the current track then plays on.
    if (!entry) return;
    if (currentMusic) {
        // Compared by id, so a patched entry with the same id does not restart the track.
        if (skipIfSame && currentMusic->sound() && currentMusic->sound()->id == entry->id) return;
        currentMusic->FadeOut(fadeOutTime);
        PlayedSoundPtr fading = currentMusic;
        // With tracks A, B and C in turn: A plays on source1; B gets a new played sound on source2
        // and A becomes oldMusic; C then reuses A's played sound, and with it source1, while B
        // fades.
        currentMusic = oldMusic ? oldMusic : std::make_shared<PlayedSound>(source2.get());
        oldMusic = fading;
    } else if (oldMusic && oldMusic->audioSource() == source1.get()) {
        // The last track still fades out on the first source: the new one
        // takes the other, so the two never drive one source.
        currentMusic = std::make_shared<PlayedSound>(source2.get());
    } else {
        currentMusic = std::make_shared<PlayedSound>(source1.get());
    }
    // Background music goes round until another track or a stop ends it.
    currentMusic->PlaySound(entry, 0, 0, true, 0, 0, fadeInTime);
}

void MusicChannel::StopMusic(float fade) {
    if (!currentMusic) return;
    if (fade == 0) {
        currentMusic->Stop();
    } else {
        currentMusic->FadeOut(fade);
        // Remembered so that the next PlayMusic can tell which source is still fading.
        oldMusic = currentMusic;
    }
    currentMusic = nullptr;
}

}  // namespace Tavrix::SFX

/*
 * Runs one sound from start to completion on a borrowed audio source, driven by the manager's
 * late-update event. PlaySound checks the limitation rules and calls PlayClip, then OnLateUpdate
 * each frame advances fades, lifts a limitation mute, starts the next pass of a loop or completes
 * the sound. Instance counts and last start times are static, so the limits apply across all
 * sounds of an id. An instance must be owned by a shared_ptr before it is played, because its
 * subscriptions use shared_from_this.
 */
#include "framework/sound/played_sound.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/system/time.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/actions/composite_actions.h"
#include "framework/sound/sound_manager.h"

namespace Tavrix::SFX {

namespace {
// Keys of the played sound's subscriptions to the manager's events.
constexpr std::uintptr_t kLateUpdateKey = 1, kPausedKey = 2;

// May give null, so callers check it. Without a manager no limits apply, and the sound receives
// neither late updates nor pauses.
SoundManager* Manager() {
    return SoundManager::tryInstance().get();
}
}  // namespace

PlayedSound::PlayedSound(Engine::AudioSource* source) {
    Init(source);
}

PlayedSound::~PlayedSound() {
    // A sound dropped while still subscribed to the pause (its late-update
    // subscription keeps it alive, so only that one can remain).
    if (SoundManager* m = Manager())
        m->onPaused.Remove(Engine::Delegate<void(bool)>::Keyed(this, kPausedKey, [](bool) {}));
}

int PlayedSound::CountOf(const std::string& id) {
    auto found = soundCounter.find(id);
    return found == soundCounter.end() ? 0 : found->second;
}

void PlayedSound::Init(Engine::AudioSource* source) {
    _source = source;
    menuMuted = false;
}

bool PlayedSound::PlaySound(const SoundListEntryPtr& entry, float startDelayMin_,
                            float startDelayMax_, bool loop, float loopDelayMin_,
                            float loopDelayMax_, float fadeInTime) {
    // Nothing to sound: refused at once, as the sound components do, rather
    // than a sound that "plays" for ever without a clip.
    if (!entry || entry->sounds.empty()) return false;
    // Set before the check below, which reads the rules from _sound. isPausable must also be set
    // by now, as it selects the clock the check uses.
    _sound = entry;
    _currentClip = nullptr;
    looped = loop;
    startDelayMin = startDelayMin_;
    startDelayMax = startDelayMax_;
    loopDelayMin = loopDelayMin_;
    loopDelayMax = loopDelayMax_;
    if (!CheckSoundLimitations()) return false;
    PlayClip(GetNextClip(), fadeInTime, startDelayMin, startDelayMax);
    // PlayClip has just set an audible volume, so a muted sound is silenced after it. It is left
    // out of the count until OnLateUpdate unmutes it.
    if (countMuted) {
        if (Engine::AudioSource* s = audioSource()) s->setVolume(0);
    } else {
        ++soundCounter[entry->id];
    }
    SoundManager* m = Manager();
    // Written after the check, which needs the previous start of this id. A muted start is
    // recorded as well.
    soundStartTimes[entry->id] = m ? m->time() : TimeData{};
    // Has to follow PlayClip, whose Clean removes the pause subscription.
    SubscribePaused();
    return true;
}

// Returns false only under SKIP_PLAYING; under the other limiting policy a refused sound plays
// muted, and OnLateUpdate calls this again until it passes.
bool PlayedSound::CheckSoundLimitations() {
    SoundManager* m = Manager();
    bool pass = true;
    if (m && m->limitationPolicy != SoundManager::SoundLimitationPolicy::NONE && _sound) {
        const float value = _sound->limitationConditionValue;
        switch (_sound->limitationCondition) {
            case SoundLimitationCondition::PLAY_TIME: {
                auto started = soundStartTimes.find(_sound->id);
                if (value != 0 && started != soundStartTimes.end()) {
                    const TimeData& now = m->time();
                    const float elapsed =
                        isPausable ? now.pausableRunTime - started->second.pausableRunTime
                                   : now.runTime - started->second.runTime;
                    // With a value of 0.5 and a last start at 10.0, a play at 10.3 is refused and
                    // one at 10.5 passes. If the one at 10.3 plays muted, it becomes the last
                    // start, so it turns audible at about 10.8 unless the id starts again.
                    pass = elapsed >= value;
                }
                break;
            }
            case SoundLimitationCondition::INSTANCE_COUNT:
                // With a value of 3, a new sound passes while two are counted and is refused at
                // three.
                pass = value > static_cast<float>(CountOf(_sound->id));
                break;
            case SoundLimitationCondition::NONE:
                break;
        }
        if (!pass) {
            if (m->limitationPolicy == SoundManager::SoundLimitationPolicy::SKIP_PLAYING)
                return false;
            countMuted = true;
            return true;
        }
    }
    countMuted = false;
    return true;
}

Engine::AudioClipPtr PlayedSound::GetNextClip() const {
    if (!_sound || _sound->sounds.empty()) return nullptr;
    const auto& clips = _sound->sounds;
    if (clips.size() == 1) return clips.front();
    // Without this, a list holding the same clip twice would keep the loop below drawing for ever
    // once that clip had played.
    if (std::all_of(clips.begin(), clips.end(),
                    [this](const Engine::AudioClipPtr& c) { return c == _currentClip; }))
        return _currentClip;
    Engine::AudioClipPtr next;
    do {
        // Draws again until the clip differs from the last one, so with clips A and B a loop
        // alternates. The upper end must be exclusive, as the result is an index.
        next = clips[static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(clips.size())))];
    } while (next == _currentClip);
    return next;
}

void PlayedSound::PlayClip(const Engine::AudioClipPtr& clip, float fadeInTime, float delayMin,
                           float delayMax) {
    // Also clears a former delay and both subscriptions, so what a new pass needs is set up after
    // this line.
    Clean();
    _currentClip = clip;
    Engine::AudioSource* source = audioSource();
    // Looping is done in OnLateUpdate instead, which lets each pass choose another clip and wait
    // for a delay.
    if (source) source->setLoop(false);
    currentFadeInTime = 0;
    fadeTime = fadeInTime;
    SoundManager* m = Manager();
    soundVolume = m && m->soundMixer ? m->soundMixer->GetVolume(clip) : 0.5f;
    fadeStartValue = 0;
    fadeEndValue = soundVolume;
    fadeOut = false;
    fadeIn = fadeInTime > 0;
    if (source) {
        source->setVolume(fadeIn ? 0 : soundVolume);
        source->setClip(clip);
        source->Stop();
    }
    _isPlaying = true;
    SubscribeLateUpdate();

    if (delayMax > 0) {
        const float delay = Engine::Random::Range(delayMin, delayMax);
        // A weak pointer, so the pending call does not keep the sound alive and does nothing once
        // it is gone.
        std::weak_ptr<PlayedSound> weak = weak_from_this();
        delayedData = Delayed::Call(delay, [weak] {
            if (auto self = weak.lock()) self->PlayDelayed();
        });
        delayedDataToken = delayedData ? delayedData->token() : 0;
    } else if (source && source->isActiveAndEnabled()) {
        source->Play();
    }
}

void PlayedSound::PlayDelayed() {
    // Clearing this lets OnLateUpdate go past its delay check. If the source cannot play now, the
    // next late update treats the pass as finished.
    delayedData.reset();
    delayedDataToken = 0;
    Engine::AudioSource* source = audioSource();
    if (source && source->isActiveAndEnabled()) source->Play();
}

// Interpolates linearly: from 0 to 0.8 over 2 seconds, 0.5 seconds in gives t = 0.25 and a volume
// of 0.2. A fade time of 0 gives the end value at once.
float PlayedSound::FadeVolume() const {
    const float t = fadeTime > 0 ? std::clamp(currentFadeInTime / fadeTime, 0.0f, 1.0f) : 1.0f;
    return fadeStartValue + t * (fadeEndValue - fadeStartValue);
}

void PlayedSound::OnLateUpdate() {
    if (!_currentClip) return;
    Engine::AudioSource* source = audioSource();
    if (countMuted) {
        CheckSoundLimitations();
        // The sound joins the count now that it is heard, which matches the decrement made at its
        // end for sounds that are not muted.
        if (!countMuted) {
            if (_sound) ++soundCounter[_sound->id];
            if (source) source->setVolume(soundVolume);
        }
    }
    // While the delay runs the source is silent, which would otherwise look like the end of the
    // clip; fades wait as well.
    if (delayedData) return;

    // Zero is let in so that FadeOut(0) ends on the next late update. It also brings back a
    // fade-out that ran its time while paused: fadeTime is 0 by then, and the sound ends on the
    // first late update after the pause.
    if ((fadeIn || fadeOut) && fadeTime >= 0) {
        currentFadeInTime += Engine::Time::deltaTime();
        // A muted sound stays silent through its fade.
        if (source) source->setVolume(countMuted || menuMuted ? 0 : FadeVolume());
        if (currentFadeInTime >= fadeTime) {
            fadeTime = 0;
            fadeIn = false;
            // The fade-out is over whether or not the clip had run out
            // during it; either way the sound ends here.
            if (fadeOut && !isPaused) {
                fadeOut = false;
                if (source) source->Stop();
                if (!countMuted && _sound) --soundCounter[_sound->id];
                Complete();
                return;
            }
        }
    }
    // A paused source does not report that it is playing, so isPaused is tested separately. During
    // a fade-out, a clip that runs out early waits for the fade to finish.
    if (fadeOut || (source && source->isPlaying()) || isPaused) return;

    if (looped) {
        // A loop keeps its single count through all passes, so soundCounter is not touched here.
        // The pause subscription and the mute are restored because PlayClip resets both.
        PlayClip(GetNextClip(), 0, loopDelayMin, loopDelayMax);
        SubscribePaused();
        if (countMuted && source) source->setVolume(0);
        return;
    }
    if (!countMuted && _sound) --soundCounter[_sound->id];
    Complete();
}

void PlayedSound::Complete() {
    // The late-update subscription may hold the last reference.
    auto self = shared_from_this();
    // Handlers see a sound that has already stopped; Stop raises the event before its own Clean.
    Clean();
    onComplete.Raise(self);
}

void PlayedSound::UpdateAudioVolume() {
    Engine::AudioSource* source = audioSource();
    if (!source) return;
    if (countMuted || menuMuted)
        source->setVolume(0);
    else if ((fadeIn || fadeOut) && fadeTime >= 0)
        source->setVolume(FadeVolume());
    else
        source->setVolume(soundVolume);
}

void PlayedSound::OnPaused(bool pause) {
    Engine::AudioSource* source = audioSource();
    if (pause) {
        // isPaused is set only if the source was really playing, so resuming does not touch a
        // source this sound had not paused.
        if (isPausable && source && source->isPlaying()) {
            source->Pause();
            isPaused = true;
            if (delayedData) delayedData->setPause(true);
        }
    } else if (isPaused) {
        if (delayedData) delayedData->setPause(false);
        if (source) source->UnPause();
        isPaused = false;
    }
}

void PlayedSound::FadeOut(float time) {
    fadeTime = time;
    currentFadeInTime = 0;
    Engine::AudioSource* source = audioSource();
    // Starts from the volume heard now, so breaking into a fade-in at 0.3 falls from 0.3 without a
    // jump. The sound completes later, in OnLateUpdate.
    fadeStartValue = source ? source->volume() : 0;
    fadeEndValue = 0;
    fadeOut = true;
}

void PlayedSound::Stop() {
    // Clean resets _isPlaying, so a repeated Stop does not lower the count twice.
    if (!countMuted && _sound && _isPlaying) --soundCounter[_sound->id];
    // A completion handler may drop the last outside reference, and Clean still has to run on this
    // object.
    auto self = shared_from_this();
    onComplete.Raise(self);
    Clean();
}

// Can be called repeatedly. It neither raises onComplete nor changes soundCounter, which Stop and
// OnLateUpdate deal with, and it keeps _sound, so the id can still be read.
void PlayedSound::Clean() {
    if (Engine::AudioSource* source = audioSource()) source->Stop();
    if (delayedData) {
        delayedData->Abort(delayedDataToken);
        delayedData.reset();
        delayedDataToken = 0;
    }
    isPaused = false;
    _isPlaying = false;
    UnsubscribePaused();
    // Last: the late-update subscription may hold the last reference.
    UnsubscribeLateUpdate();
}

void PlayedSound::SubscribeLateUpdate() {
    SoundManager* m = Manager();
    if (!m) return;
    // The handler holds a strong reference, which is what keeps a playing sound alive when its
    // caller drops the handle.
    auto self = shared_from_this();
    auto handler =
        Engine::Delegate<void()>::Keyed(this, kLateUpdateKey, [self] { self->OnLateUpdate(); });
    // A second subscription would run OnLateUpdate twice a frame and make fades run at double
    // speed.
    if (!m->onLateUpdate.Contains(handler)) m->onLateUpdate.Add(std::move(handler));
}

void PlayedSound::UnsubscribeLateUpdate() {
    // The empty handler is there for matching only: the object and the key identify the
    // subscription.
    if (SoundManager* m = Manager())
        m->onLateUpdate.Remove(Engine::Delegate<void()>::Keyed(this, kLateUpdateKey, [] {}));
}

void PlayedSound::SubscribePaused() {
    SoundManager* m = Manager();
    if (!m) return;
    // Held weakly, unlike the late update, so waiting for a pause does not keep a finished sound
    // alive.
    std::weak_ptr<PlayedSound> weak = weak_from_this();
    auto handler = Engine::Delegate<void(bool)>::Keyed(this, kPausedKey, [weak](bool p) {
        if (auto self = weak.lock()) self->OnPaused(p);
    });
    if (!m->onPaused.Contains(handler)) m->onPaused.Add(std::move(handler));
}

void PlayedSound::UnsubscribePaused() {
    if (SoundManager* m = Manager())
        m->onPaused.Remove(Engine::Delegate<void(bool)>::Keyed(this, kPausedKey, [](bool) {}));
}

}  // namespace Tavrix::SFX

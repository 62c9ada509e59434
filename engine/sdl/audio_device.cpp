/*
 * Opens SDL's audio output in queue mode and feeds it interleaved float samples. Open hands over a
 * device that is already playing a short stretch of silence; each Write then measures what still
 * waits and either queues its whole block or counts it as dropped.
 */
#include "engine/sdl/audio_device.h"

#include <SDL.h>

#include <vector>

namespace Engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioFormat wanted, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = wanted.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(wanted.channels);
    want.samples = 1024;
    want.callback = nullptr;  // queued
    SDL_AudioSpec have{};
    // Only the rate may differ from the request; SDL converts sample type and channel count, so
    // wanted.channels stays true below.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        if (error) *error = std::string("cannot open the audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    device->device_ = id;
    device->format_ = {have.freq, wanted.channels};
    // At 48000 Hz stereo this is 2400 frames, or 4800 zero floats.
    std::vector<float> lead(static_cast<std::size_t>(kLeadSeconds * have.freq) *
                                static_cast<std::size_t>(wanted.channels),
                            0.0f);
    SDL_QueueAudio(id, lead.data(), static_cast<Uint32>(lead.size() * sizeof(float)));
    // SDL opens devices paused; playback starts here, with the silence already queued.
    SDL_PauseAudioDevice(id, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::int64_t AudioDevice::queuedFrames() const {
    return static_cast<std::int64_t>(SDL_GetQueuedAudioSize(device_) /
                                     (sizeof(float) * static_cast<unsigned>(format_.channels)));
}

void AudioDevice::Write(std::span<const float> interleaved) {
    const auto frames = static_cast<std::int64_t>(interleaved.size()) / format_.channels;
    // The test precedes queuing, so an accepted block may overshoot the limit: at 48000 Hz, 12000
    // waiting frames still let one in.
    if (queuedFrames() > static_cast<std::int64_t>(kMaxQueuedSeconds * format_.sampleRate)) {
        dropped_ += frames;
        return;
    }
    SDL_QueueAudio(device_, interleaved.data(),
                   static_cast<Uint32>(frames * format_.channels * sizeof(float)));
}

}  // namespace Engine

/*
 * Opens SDL capture devices in queue mode and hands each one out as a stream that owns its device
 * id. Audio is initialised once in the constructor, and listing and opening depend on that having
 * worked. A stream delivers nothing new until Start unpauses it; Read then drains SDL's queue
 * without waiting.
 */
#include "engine/sdl/microphone_device.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace Engine {

namespace {

class SdlMicrophoneStream final : public MicrophoneStream {
  public:
    explicit SdlMicrophoneStream(SDL_AudioDeviceID id) : id_(id) {}
    ~SdlMicrophoneStream() override { SDL_CloseAudioDevice(id_); }
    bool Start(std::string*) override {
        // Samples still queued from before a Stop would otherwise come out first in the next Read.
        SDL_ClearQueuedAudio(id_);
        SDL_PauseAudioDevice(id_, 0);
        started_ = true;
        return true;
    }
    void Stop() override {
        SDL_PauseAudioDevice(id_, 1);
        started_ = false;
    }
    bool Read(std::vector<float>& samples, std::string* reason) override {
        // Checked only while started, so after Stop the samples left in the queue can still be
        // read.
        if (started_ && SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_STOPPED) {
            if (reason) *reason = "the capture device stopped";
            return false;
        }
        const Uint32 bytes = SDL_GetQueuedAudioSize(id_);
        const std::size_t count = bytes / sizeof(float);
        if (count == 0) return true;
        // New samples go after those the caller already holds; an empty queue is success with
        // nothing added.
        const std::size_t at = samples.size();
        samples.resize(at + count);
        const Uint32 got = SDL_DequeueAudio(id_, samples.data() + at,
                                            static_cast<Uint32>(count * sizeof(float)));
        // Trims to what SDL delivered: with 4096 bytes queued, room is made for 1024 floats, and
        // if 2048 arrive 512 stay.
        samples.resize(at + got / sizeof(float));
        return true;
    }

  private:
    SDL_AudioDeviceID id_;
    bool started_ = false;
};

}  // namespace

SdlMicrophone::SdlMicrophone() {
    available_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!available_) Debug::LogWarning(std::string("No audio capture: ") + SDL_GetError());
}

SdlMicrophone::~SdlMicrophone() {
    // SDL counts subsystem inits, so only a successful one is paired with a quit.
    if (available_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlMicrophone::devices() {
    std::vector<std::string> names;
    if (!available_) return names;
    const int n = SDL_GetNumAudioDevices(1);
    // SDL may return -1 for the count, which leaves the list empty.
    for (int i = 0; i < n; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 1);
        names.emplace_back(name ? name : "");
    }
    return names;
}

std::unique_ptr<MicrophoneStream> SdlMicrophone::Open(const std::string& device, int sampleRate,
                                                      std::string* error) {
    if (!available_) {
        if (error) *error = "SDL's audio is not available";
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = nullptr;  // queued: read on the main thread
    SDL_AudioSpec have{};
    // A null name asks for the default device. The final 0 allows no format changes, so Read can
    // count on mono floats.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 1, &want, &have, 0);
    if (id == 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SdlMicrophoneStream>(id);
}

}  // namespace Engine

#pragma once
// The microphone through SDL2's audio capture: SDL's capture devices as the
// microphone's backend (Microphone::SetBackend). Captured sound waits in
// SDL's queue and is taken out on the main thread at each read; SDL
// converts whatever the device gives to mono float at the asked rate. A
// device that SDL reports stopped while capturing (unplugged) is lost.

#include <memory>
#include <string>
#include <vector>

#include "engine/capture/microphone.h"

namespace Engine {

class SdlMicrophone : public MicrophoneBackend {
  public:
    SdlMicrophone();
    ~SdlMicrophone() override;
    SdlMicrophone(const SdlMicrophone&) = delete;
    SdlMicrophone& operator=(const SdlMicrophone&) = delete;

    // False when SDL's audio could not start (then there are no devices).
    bool available() const noexcept { return available_; }

    std::vector<std::string> devices() override;
    std::unique_ptr<MicrophoneStream> Open(const std::string& device, int sampleRate,
                                           std::string* error) override;

  private:
    bool available_ = false;
};

}  // namespace Engine

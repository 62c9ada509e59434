#pragma once
// A microphone for tests and machines without one: it "hears" a sine tone,
// as many samples at each read as the engine's real-time clock has moved on
// since the start (a test's manual clock decides), records every call made
// to it in order (unless told not to: a game running for hours with it
// keeps no log of its reads), and fails or loses its device when told to.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/capture/microphone.h"

namespace Engine {

class SineMicrophone : public MicrophoneBackend {
  public:
    static constexpr const char* kDeviceName = "Sine microphone";

    explicit SineMicrophone(double toneHz = 440.0, float amplitude = 0.5f, bool keepCalls = true);

    std::vector<std::string> devices() override;
    std::unique_ptr<MicrophoneStream> Open(const std::string& device, int sampleRate,
                                           std::string* error) override;

    // The sample value at a sample frame of a recording at that rate.
    float SampleAt(std::int64_t frame, int sampleRate) const;

    // In order: "devices", "Open default 48000", "Start", "Read 1600",
    // "Stop", "Close".
    const std::vector<std::string>& calls() const { return state_->calls; }
    void ClearCalls() { state_->calls.clear(); }
    // The device list is empty while absent.
    void SetPresent(bool on) { state_->present = on; }
    void FailNextOpen(std::string reason) { state_->failOpen = std::move(reason); }
    // The open stream's device goes away: its next Read reports it.
    void LoseDevice(std::string reason = "the device was unplugged");

    struct State {
        std::vector<std::string> calls;
        std::string failOpen, lost;
        bool present = true;
        bool keepCalls = true;
    };

  private:
    double toneHz_;
    float amplitude_;
    std::shared_ptr<State> state_;
};

}  // namespace Engine

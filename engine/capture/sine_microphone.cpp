#include "engine/capture/sine_microphone.h"

#include <cmath>
#include <numbers>

#include "engine/system/time.h"

namespace Engine {

namespace {

class SineStream final : public MicrophoneStream {
  public:
    SineStream(const SineMicrophone& owner, std::shared_ptr<SineMicrophone::State> state,
               int sampleRate)
        : owner_(owner), state_(std::move(state)), rate_(sampleRate) {}
    ~SineStream() override { state_->calls.push_back("Close"); }
    bool Start(std::string*) override {
        state_->calls.push_back("Start");
        start_ = Time::realtimeSinceStartupAsDouble();
        delivered_ = 0;
        return true;
    }
    void Stop() override { state_->calls.push_back("Stop"); }
    bool Read(std::vector<float>& samples, std::string* reason) override {
        if (!state_->lost.empty()) {
            state_->calls.push_back("Read lost");
            if (reason) *reason = state_->lost;
            return false;
        }
        const double elapsed = Time::realtimeSinceStartupAsDouble() - start_;
        const auto due = static_cast<std::int64_t>(std::floor(elapsed * rate_ + 1e-6));
        const std::int64_t n = due > delivered_ ? due - delivered_ : 0;
        for (std::int64_t i = 0; i < n; ++i) samples.push_back(owner_.SampleAt(delivered_ + i, rate_));
        delivered_ += n;
        state_->calls.push_back("Read " + std::to_string(n));
        return true;
    }

  private:
    const SineMicrophone& owner_;
    std::shared_ptr<SineMicrophone::State> state_;
    int rate_;
    double start_ = 0;
    std::int64_t delivered_ = 0;
};

}  // namespace

SineMicrophone::SineMicrophone(double toneHz, float amplitude)
    : toneHz_(toneHz), amplitude_(amplitude), state_(std::make_shared<State>()) {}

std::vector<std::string> SineMicrophone::devices() {
    state_->calls.push_back("devices");
    if (!state_->present) return {};
    return {kDeviceName};
}

std::unique_ptr<MicrophoneStream> SineMicrophone::Open(const std::string& device, int sampleRate,
                                                       std::string* error) {
    state_->calls.push_back("Open " + (device.empty() ? std::string("default") : device) + " " +
                            std::to_string(sampleRate));
    if (!state_->failOpen.empty()) {
        if (error) *error = state_->failOpen;
        state_->failOpen.clear();
        return nullptr;
    }
    state_->lost.clear();
    return std::make_unique<SineStream>(*this, state_, sampleRate);
}

float SineMicrophone::SampleAt(std::int64_t frame, int sampleRate) const {
    const double phase = 2.0 * std::numbers::pi * toneHz_ * static_cast<double>(frame) / sampleRate;
    return amplitude_ * static_cast<float>(std::sin(phase));
}

void SineMicrophone::LoseDevice(std::string reason) {
    state_->lost = std::move(reason);
}

}  // namespace Engine

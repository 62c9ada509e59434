/*
 * Produces a sine tone whose length follows the clock, not the number of reads. Open hands out a
 * SineStream that shares the State of its SineMicrophone, so logged calls and a loss set by a test
 * pass between them. Start notes the time, and each Read asks SampleAt for the samples that have
 * fallen due since.
 */
#include "engine/capture/sine_microphone.h"

#include <cmath>
#include <numbers>

#include "engine/system/time.h"

namespace Engine {

namespace {

void Note(SineMicrophone::State& state, std::string call) {
    if (state.keepCalls) state.calls.push_back(std::move(call));
}

class SineStream final : public MicrophoneStream {
  public:
    SineStream(const SineMicrophone& owner, std::shared_ptr<SineMicrophone::State> state,
               int sampleRate)
        : owner_(owner), state_(std::move(state)), rate_(sampleRate) {}
    ~SineStream() override { Note(*state_, "Close"); }
    bool Start(std::string*) override {
        Note(*state_, "Start");
        start_ = Time::realtimeSinceStartupAsDouble();
        delivered_ = 0;
        return true;
    }
    void Stop() override { Note(*state_, "Stop"); }
    bool Read(std::vector<float>& samples, std::string* reason) override {
        if (!state_->lost.empty()) {
            Note(*state_, "Read lost");
            if (reason) *reason = state_->lost;
            return false;
        }
        const double elapsed = Time::realtimeSinceStartupAsDouble() - start_;
        // Counted from the start rather than from the last read, so rounding never adds up. At
        // 48000 Hz, 1/30 s makes 1600 samples due; the small addend keeps a product just under
        // 1600 from giving 1599.
        const auto due = static_cast<std::int64_t>(std::floor(elapsed * rate_ + 1e-6));
        const std::int64_t n = due > delivered_ ? due - delivered_ : 0;
        for (std::int64_t i = 0; i < n; ++i) samples.push_back(owner_.SampleAt(delivered_ + i, rate_));
        delivered_ += n;
        Note(*state_, "Read " + std::to_string(n));
        return true;
    }

  private:
    // Read calls SampleAt through this reference, so the SineMicrophone must outlive its streams.
    const SineMicrophone& owner_;
    std::shared_ptr<SineMicrophone::State> state_;
    int rate_;
    double start_ = 0;
    std::int64_t delivered_ = 0;
};

}  // namespace

SineMicrophone::SineMicrophone(double toneHz, float amplitude, bool keepCalls)
    : toneHz_(toneHz), amplitude_(amplitude), state_(std::make_shared<State>()) {
    state_->keepCalls = keepCalls;
}

std::vector<std::string> SineMicrophone::devices() {
    Note(*state_, "devices");
    if (!state_->present) return {};
    return {kDeviceName};
}

std::unique_ptr<MicrophoneStream> SineMicrophone::Open(const std::string& device, int sampleRate,
                                                       std::string* error) {
    Note(*state_, "Open " + (device.empty() ? std::string("default") : device) + " " +
                            std::to_string(sampleRate));
    if (!state_->failOpen.empty()) {
        if (error) *error = state_->failOpen;
        state_->failOpen.clear();
        return nullptr;
    }
    // A loss concerns the stream opened before; left in place, it would end the new one at its
    // first Read.
    state_->lost.clear();
    return std::make_unique<SineStream>(*this, state_, sampleRate);
}

float SineMicrophone::SampleAt(std::int64_t frame, int sampleRate) const {
    // The phase comes from the absolute frame, so the tone runs on smoothly across reads. A 1000
    // Hz tone at 48000 Hz reaches a quarter turn at frame 12, where the value is the full
    // amplitude.
    const double phase = 2.0 * std::numbers::pi * toneHz_ * static_cast<double>(frame) / sampleRate;
    return amplitude_ * static_cast<float>(std::sin(phase));
}

void SineMicrophone::LoseDevice(std::string reason) {
    state_->lost = std::move(reason);
}

}  // namespace Engine

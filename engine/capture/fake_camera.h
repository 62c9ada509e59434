#pragma once
// A camera for tests: it records every call made to it in order, delivers
// test-pattern frames one per Take (or the frames a test queues), and
// fails or loses its device when told to.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/capture/camera_backend.h"

namespace Engine {

class FakeCamera : public CameraBackend {
  public:
    // One front-facing camera named "Fake camera" unless given others.
    FakeCamera();
    explicit FakeCamera(std::vector<WebCamDevice> devices);

    std::vector<WebCamDevice> devices() override;
    std::unique_ptr<CameraStream> Open(const WebCamDevice& device, int width, int height,
                                       int frameRate, std::string* error) override;

    // In order: "devices", "Open Fake camera 640x320@30", "Start", "Take",
    // "Stop", "Close".
    const std::vector<std::string>& calls() const { return state_->calls; }
    void ClearCalls() { state_->calls.clear(); }

    // The size Open agrees to, instead of the one asked for.
    void OfferSize(int width, int height);
    // The next Open, or the next Start, fails with this reason.
    void FailNextOpen(std::string reason) { state_->failOpen = std::move(reason); }
    void FailNextStart(std::string reason) { state_->failStart = std::move(reason); }
    // The open stream's device goes away: its next Take reports it.
    void LoseDevice(std::string reason = "the device was unplugged");
    // Frames for the next Takes (RGBA, bottom up, of the open size); without
    // any, each Take draws the next test-pattern frame.
    void QueueFrame(std::vector<std::uint8_t> rgba) { state_->queued.push_back(std::move(rgba)); }
    // Takes answer None (no new image) while held.
    void HoldFrames(bool on) { state_->hold = on; }

    struct State {
        std::vector<std::string> calls;
        std::string failOpen, failStart, lost;
        int offerWidth = 0, offerHeight = 0;
        std::deque<std::vector<std::uint8_t>> queued;
        bool hold = false;
        bool streamOpen = false;
    };

  private:
    std::vector<WebCamDevice> devices_;
    std::shared_ptr<State> state_;
};

}  // namespace Engine

/*
 * Plays a scripted camera: the test keeps the FakeCamera, the code under test keeps the stream
 * from Open, and both work on one shared State. Test calls leave reasons, sizes and frames there,
 * and the next Open, Start or Take acts on them. A Take settles on the first answer that applies:
 * a loss, a hold, a queued frame, then a drawn pattern. Sharing the State by pointer lets a stream
 * outlive its camera and still log its Close.
 */
#include "engine/capture/fake_camera.h"

#include "engine/capture/test_pattern_camera.h"

namespace Engine {

namespace {

class FakeStream final : public CameraStream {
  public:
    FakeStream(std::shared_ptr<FakeCamera::State> state, int width, int height, int frameRate)
        : state_(std::move(state)), width_(width), height_(height), frameRate_(frameRate) {
        state_->streamOpen = true;
    }
    ~FakeStream() override {
        state_->calls.push_back("Close");
        state_->streamOpen = false;
    }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool Start(std::string* error) override {
        state_->calls.push_back("Start");
        // A set reason fails one Start only: it is cleared here, so a retry succeeds.
        if (!state_->failStart.empty()) {
            if (error) *error = state_->failStart;
            state_->failStart.clear();
            return false;
        }
        return true;
    }
    void Stop() override { state_->calls.push_back("Stop"); }
    Poll Take(std::vector<std::uint8_t>& rgba, std::string* reason) override {
        state_->calls.push_back("Take");
        // Not cleared here, so each further Take answers Lost too, until an Open succeeds.
        if (!state_->lost.empty()) {
            if (reason) *reason = state_->lost;
            return Poll::Lost;
        }
        if (state_->hold) return Poll::None;
        if (!state_->queued.empty()) {
            rgba = std::move(state_->queued.front());
            state_->queued.pop_front();
            return Poll::Frame;
        }
        rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
        // next_ counts drawn patterns only, so held or queued Takes leave no gap in them. At 30
        // frames a second, next_ = 45 shows 1.5 s.
        TestPattern::Draw(rgba, width_, height_, next_, static_cast<double>(next_) / frameRate_);
        ++next_;
        return Poll::Frame;
    }

  private:
    std::shared_ptr<FakeCamera::State> state_;
    int width_, height_, frameRate_;
    std::int64_t next_ = 0;
};

}  // namespace

FakeCamera::FakeCamera() : FakeCamera({WebCamDevice{"Fake camera", "fake0", true}}) {}

FakeCamera::FakeCamera(std::vector<WebCamDevice> devices)
    : devices_(std::move(devices)), state_(std::make_shared<State>()) {}

std::vector<WebCamDevice> FakeCamera::devices() {
    state_->calls.push_back("devices");
    return devices_;
}

std::unique_ptr<CameraStream> FakeCamera::Open(const WebCamDevice& device, int width, int height,
                                               int frameRate, std::string* error) {
    state_->calls.push_back("Open " + device.name + " " + std::to_string(width) + "x" +
                            std::to_string(height) + "@" + std::to_string(frameRate));
    if (!state_->failOpen.empty()) {
        if (error) *error = state_->failOpen;
        state_->failOpen.clear();
        return nullptr;
    }
    state_->lost.clear();
    // Each side is replaced on its own: asked for 640x320 after OfferSize(1280, 0), the stream is
    // 1280x320.
    const int w = state_->offerWidth > 0 ? state_->offerWidth : width;
    const int h = state_->offerHeight > 0 ? state_->offerHeight : height;
    return std::make_unique<FakeStream>(state_, w, h, frameRate > 0 ? frameRate : 30);
}

void FakeCamera::OfferSize(int width, int height) {
    state_->offerWidth = width;
    state_->offerHeight = height;
}

void FakeCamera::LoseDevice(std::string reason) {
    state_->lost = std::move(reason);
}

}  // namespace Engine

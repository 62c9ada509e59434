#pragma once
// A camera's live image as a texture. Play opens the device (at the size
// nearest the one asked for) and from then on every frame (a frame poll)
// the newest image goes into texture(); Stop closes the device. The camera
// must be authorised (CaptureAuthorization) for Play to start it.
//
// A device that goes away while playing (unplugged) ends the stream: the
// loss is logged as an error, the texture keeps the last image, isPlaying
// turns false and deviceLost runs.
//
// Cameras chooses where images come from: the webcams (V4L2) unless the
// test-pattern camera is chosen or another backend set.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/capture/camera_backend.h"
#include "engine/core/delegate.h"
#include "engine/core/lifetime.h"
#include "engine/math/vector.h"
#include "engine/system/texture2d.h"

namespace Engine {

class Cameras {
  public:
    Cameras() = delete;
    // The backend in use; the webcams unless set otherwise.
    static CameraBackend& Backend();
    // Null restores the webcams.
    static void SetBackend(std::shared_ptr<CameraBackend> backend);
    // The setting that puts the test-pattern camera in place of the webcams;
    // an application's command line asks for it with kTestPatternFlag.
    static constexpr const char* kTestPatternFlag = "--fake-camera";
    static void UseTestPattern(bool on);
    static bool usesTestPattern();
    static std::vector<WebCamDevice> devices() { return Backend().devices(); }
    // The first front-facing camera; false when there is none.
    static bool FirstFrontFacing(WebCamDevice& device);
};

// A Lifetime, so that its frame poll, which the frame driver may already
// have taken for the frame under way, does nothing once the texture is gone
// (a poll earlier in the same frame may free it).
class WebCamTexture : public Lifetime {
  public:
    static constexpr int kDefaultWidth = 640, kDefaultHeight = 480;

    // A camera by its device; sizes of 0 or less ask for the default size.
    WebCamTexture(WebCamDevice device, int requestedWidth, int requestedHeight,
                  int requestedFPS = 30);
    ~WebCamTexture();
    WebCamTexture(const WebCamTexture&) = delete;
    WebCamTexture& operator=(const WebCamTexture&) = delete;

    const WebCamDevice& device() const noexcept { return device_; }
    const std::string& deviceName() const noexcept { return device_.name; }
    int requestedWidth() const noexcept { return requestedWidth_; }
    int requestedHeight() const noexcept { return requestedHeight_; }

    // False (with the reason logged) when it could not start.
    bool Play();
    void Stop();
    bool isPlaying() const noexcept { return stream_ != nullptr; }
    // Whether the last Play ended because the device went away.
    bool wasLost() const noexcept { return lost_; }

    // The image's size: the device's once played, else the requested size.
    int width() const noexcept;
    int height() const noexcept;
    // Whether this frame brought a new image.
    bool didUpdateThisFrame() const;
    std::int64_t framesReceived() const noexcept { return frames_; }

    // The image; made at the first Play (opaque black until the first
    // frame), kept across Stop and Play at the same size.
    const std::shared_ptr<Texture2D>& texture() const noexcept { return texture_; }
    std::vector<Color32> GetPixels32() const;

    CallbackList<WebCamTexture&, const std::string&>& deviceLost() { return deviceLost_; }

  private:
    void Poll();
    void Close();

    WebCamDevice device_;
    int requestedWidth_, requestedHeight_, requestedFPS_;
    std::unique_ptr<CameraStream> stream_;
    std::shared_ptr<Texture2D> texture_;
    std::vector<std::uint8_t> frame_;
    int updatedFrame_ = -1;
    std::int64_t frames_ = 0;
    bool lost_ = false, polling_ = false;
    CallbackList<WebCamTexture&, const std::string&> deviceLost_;
};

}  // namespace Engine

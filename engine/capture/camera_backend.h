#pragma once
// The seam between the camera model (WebCamTexture) and where images come
// from: a webcam through V4L2, the test-pattern camera, or a test's fake.
// Frames are RGBA, 4 bytes a pixel, rows from the bottom up as textures
// keep them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct WebCamDevice {
    std::string name;  // shown to people
    std::string id;    // what the backend opens (a device path)
    // Whether the camera faces the user; on a desktop every webcam does.
    bool isFrontFacing = true;
};

class CameraStream {
  public:
    virtual ~CameraStream() = default;
    // The size the device agreed to, fixed once opened.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // False with *error set when capture cannot begin.
    virtual bool Start(std::string* error) = 0;
    virtual void Stop() = 0;

    enum class Poll { None, Frame, Lost };
    // On the main thread, once a frame: Frame with the newest image since
    // the last call in rgba (resized to width x height x 4), None when
    // there is none, Lost (with *reason) when the device went away.
    virtual Poll Take(std::vector<std::uint8_t>& rgba, std::string* reason) = 0;
};

class CameraBackend {
  public:
    virtual ~CameraBackend() = default;
    virtual std::vector<WebCamDevice> devices() = 0;
    // Opens the device at the size nearest the one asked for; null with
    // *error set when it cannot be opened.
    virtual std::unique_ptr<CameraStream> Open(const WebCamDevice& device, int width, int height,
                                               int frameRate, std::string* error) = 0;
};

}  // namespace Engine

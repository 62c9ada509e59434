#pragma once
// Webcams through Video4Linux2, read with libv4l2 so that whatever pixel
// format a camera gives arrives as RGB. The device list is the capture
// nodes ("video<N>") of a device folder (/dev unless told otherwise) that
// answer as video capture devices; every one counts as front-facing. A
// stream reads frames on its own thread and keeps the newest; a read that
// fails because the device went away ends the stream as lost.

#include <memory>
#include <string>
#include <vector>

#include "engine/capture/camera_backend.h"

namespace Engine {

class V4l2Camera : public CameraBackend {
  public:
    explicit V4l2Camera(std::string deviceFolder = "/dev");

    std::vector<WebCamDevice> devices() override;
    std::unique_ptr<CameraStream> Open(const WebCamDevice& device, int width, int height,
                                       int frameRate, std::string* error) override;

  private:
    std::string folder_;
};

}  // namespace Engine

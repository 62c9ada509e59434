/*
 * Picks the camera backend and carries its frames into a texture. Play opens and starts a stream
 * from the backend chosen at that moment, makes a texture of the stream's size and registers Poll
 * with the frame driver; each Poll takes the newest frame and uploads it. Stop, the destructor and
 * a lost device end in Close, which undoes both the stream and the poll. The backend choice is one
 * object shared by the whole process, and it is read and changed without a lock.
 */
#include "engine/capture/webcam_texture.h"

#include <span>

#include "engine/capture/capture_authorization.h"
#include "engine/capture/test_pattern_camera.h"
#include "engine/capture/v4l2_camera.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/system/time.h"

namespace Engine {

namespace {

// Backend tries these in a fixed order: set, then the test pattern if asked for, then the webcams.
// The last two are made on first use and kept, so switching back and forth returns the same
// objects.
struct CameraChoice {
    std::shared_ptr<CameraBackend> set;
    std::shared_ptr<CameraBackend> webcams;
    std::shared_ptr<CameraBackend> testPattern;
    bool useTestPattern = false;
};

CameraChoice& Choice() {
    static CameraChoice choice;
    return choice;
}

}  // namespace

CameraBackend& Cameras::Backend() {
    CameraChoice& c = Choice();
    if (c.set) return *c.set;
    if (c.useTestPattern) {
        if (!c.testPattern) c.testPattern = std::make_shared<TestPatternCamera>();
        return *c.testPattern;
    }
    if (!c.webcams) c.webcams = std::make_shared<V4l2Camera>();
    return *c.webcams;
}

// Drops the choice's hold on the earlier backend, so a reference got from Backend() before may no
// longer be valid unless someone else shares it.
void Cameras::SetBackend(std::shared_ptr<CameraBackend> backend) {
    Choice().set = std::move(backend);
}

// Has no effect while a backend is set, and a stream already open keeps running; the next Play
// sees the change.
void Cameras::UseTestPattern(bool on) {
    Choice().useTestPattern = on;
}

bool Cameras::usesTestPattern() {
    return Choice().useTestPattern;
}

bool Cameras::FirstFrontFacing(WebCamDevice& device) {
    for (const WebCamDevice& d : devices())
        if (d.isFrontFacing) {
            device = d;
            return true;
        }
    return false;
}

WebCamTexture::WebCamTexture(WebCamDevice device, int requestedWidth, int requestedHeight,
                             int requestedFPS)
    : device_(std::move(device)),
      requestedWidth_(requestedWidth > 0 ? requestedWidth : kDefaultWidth),
      requestedHeight_(requestedHeight > 0 ? requestedHeight : kDefaultHeight),
      requestedFPS_(requestedFPS > 0 ? requestedFPS : 30) {}

WebCamTexture::~WebCamTexture() {
    Close();
}

int WebCamTexture::width() const noexcept {
    return stream_ ? stream_->width() : texture_ ? texture_->width() : requestedWidth_;
}

int WebCamTexture::height() const noexcept {
    return stream_ ? stream_->height() : texture_ ? texture_->height() : requestedHeight_;
}

bool WebCamTexture::Play() {
    if (stream_) return true;
    // Cleared before the checks, so a Play that fails for another reason doesn't still report a
    // lost device.
    lost_ = false;
    if (!CaptureAuthorization::IsAuthorized(CaptureDevice::Camera)) {
        Debug::LogError("Camera '" + device_.name + "' is not authorised.");
        return false;
    }
    std::string error;
    std::unique_ptr<CameraStream> stream =
        Cameras::Backend().Open(device_, requestedWidth_, requestedHeight_, requestedFPS_, &error);
    if (!stream) {
        Debug::LogError("Camera '" + device_.name + "' cannot be opened: " + error);
        return false;
    }
    // Checked before Start and before any allocation, since these dimensions size both the texture
    // and the black image.
    if (stream->width() <= 0 || stream->height() <= 0 ||
        stream->width() > Texture2D::kMaxDimension || stream->height() > Texture2D::kMaxDimension) {
        Debug::LogError("Camera '" + device_.name + "' offers no usable image size.");
        return false;
    }
    if (!stream->Start(&error)) {
        Debug::LogError("Camera '" + device_.name + "' cannot start: " + error);
        return false;
    }
    // At an unchanged size the same texture object is reused, so whoever holds it sees the new
    // stream. A new size makes a new texture, and earlier holders keep the old image.
    if (!texture_ || texture_->width() != stream->width() || texture_->height() != stream->height()) {
        texture_ = std::make_shared<Texture2D>(stream->width(), stream->height());
        texture_->setName("Camera " + device_.name);
        std::vector<Color32> black(
            static_cast<std::size_t>(stream->width()) * static_cast<std::size_t>(stream->height()),
            Color32(0, 0, 0, 255));
        texture_->SetPixels32(black);
        texture_->Apply();
    }
    // Handed over only after everything that can be refused has passed; a failed Play leaves
    // stream_ null, and the local stream is released on return.
    stream_ = std::move(stream);
    if (!polling_) {
        polling_ = true;
        FrameDriver::AddFramePoll(Delegate<void()>(this, &WebCamTexture::Poll));
    }
    return true;
}

// May be called repeatedly: the stream and the poll are each undone only if present. The delegate
// passed for removal is built from the same object and method as the one added.
void WebCamTexture::Close() {
    if (stream_) {
        stream_->Stop();
        stream_.reset();
    }
    if (polling_) {
        polling_ = false;
        FrameDriver::RemoveFramePoll(Delegate<void()>(this, &WebCamTexture::Poll));
    }
}

void WebCamTexture::Stop() {
    Close();
}

bool WebCamTexture::didUpdateThisFrame() const {
    return updatedFrame_ == Time::frameCount() && updatedFrame_ >= 0;
}

std::vector<Color32> WebCamTexture::GetPixels32() const {
    return texture_ ? texture_->GetPixels32() : std::vector<Color32>{};
}

void WebCamTexture::Poll() {
    if (!stream_) return;
    std::string reason;
    const CameraStream::Poll got = stream_->Take(frame_, &reason);
    if (got == CameraStream::Poll::Lost) {
        Debug::LogError("Camera '" + device_.name + "' was lost: " + reason);
        lost_ = true;
        // Closed before the callbacks run, so a handler sees isPlaying false and can call Play
        // again; closing afterwards would shut the stream it had just started.
        Close();
        deviceLost_.Raise(*this, reason);
        return;
    }
    if (got != CameraStream::Poll::Frame) return;
    const std::size_t pixels = static_cast<std::size_t>(texture_->width()) *
                               static_cast<std::size_t>(texture_->height());
    // Four bytes per pixel are needed for the cast below: 640 x 480 is 307200 pixels, so 1228800
    // bytes.
    if (frame_.size() != pixels * 4) return;  // a backend fault; the last image stays
    texture_->SetPixels32(
        std::span<const Color32>(reinterpret_cast<const Color32*>(frame_.data()), pixels));
    texture_->Apply();
    updatedFrame_ = Time::frameCount();
    ++frames_;
}

}  // namespace Engine

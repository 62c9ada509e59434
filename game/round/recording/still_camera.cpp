/*
 * Takes one still at a time, with its state in a function-local static. Take opens a camera and
 * stores the callback, Poll watches the camera frame by frame, and Answer closes it and delivers
 * the picture or none. A non-null camera marks a still as in progress, so each path that ends one
 * must clear it.
 */
#include "game/round/recording/still_camera.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/capture/capture_authorization.h"
#include "engine/core/log.h"
#include "engine/os/photo_picker.h"
#include "engine/scene/scene.h"
#include "engine/system/time.h"

namespace Charadix {
namespace {

struct Taking {
    std::unique_ptr<Engine::WebCamTexture> camera;
    Engine::PhotoPicker::StillDone done;
    double startedAt = 0;
    bool polling = false;
};

Taking& T() {
    static Taking taking;
    return taking;
}

void Answer(std::optional<Engine::PixelImage> image) {
    Taking& t = T();
    // The callback is moved out and the camera released before it runs, so it can ask for another
    // still at once without being refused as a second.
    Engine::PhotoPicker::StillDone done = std::move(t.done);
    t.done = {};
    if (t.camera) t.camera->Stop();
    t.camera.reset();
    if (done) done(std::move(image));
}

void Poll() {
    Taking& t = T();
    if (!t.camera) return;
    Engine::WebCamTexture& camera = *t.camera;
    if (!camera.isPlaying()) {
        Engine::Debug::LogWarning("Camera: '" + camera.deviceName() + "' stopped before its picture.");
        // Answer destroys the camera that the local reference names, so nothing may touch it
        // afterwards.
        Answer(std::nullopt);
        return;
    }
    // Tested before the time limit, so a third frame first seen after more than five seconds still
    // yields a picture.
    if (camera.framesReceived() >= StillCamera::kSettleFrames) {
        Answer(PictureFromTexturePixels(camera.width(), camera.height(), camera.GetPixels32()));
        return;
    }
    if (Engine::Time::realtimeSinceStartupAsDouble() - t.startedAt > StillCamera::kGiveUpSeconds) {
        Engine::Debug::LogWarning("Camera: '" + camera.deviceName() + "' sent no picture.");
        Answer(std::nullopt);
    }
}

void Take(Engine::PhotoPicker::StillDone done) {
    Taking& t = T();
    if (t.camera) {  // the picker asks for one at a time; a second is refused
        done(std::nullopt);
        return;
    }
    Engine::WebCamDevice device;
    if (!Engine::Cameras::FirstFrontFacing(device)) {
        const auto all = Engine::Cameras::devices();
        if (all.empty()) {
            Engine::Debug::LogWarning("Camera: there is no camera to take a picture with.");
            done(std::nullopt);
            return;
        }
        device = all.front();
    }
    if (!Engine::CaptureAuthorization::IsAuthorized(Engine::CaptureDevice::Camera)) {
        Engine::Debug::LogWarning("Camera: the camera is not allowed.");
        done(std::nullopt);
        return;
    }
    t.camera = std::make_unique<Engine::WebCamTexture>(device, 0, 0);
    if (!t.camera->Play()) {
        t.camera.reset();
        done(std::nullopt);
        return;
    }
    t.done = std::move(done);
    t.startedAt = Engine::Time::realtimeSinceStartupAsDouble();
    // The poll is added once and stays; between stills it returns early because there is no
    // camera.
    if (!t.polling) {
        t.polling = true;
        Engine::FrameDriver::AddFramePoll(Engine::Delegate<void()>(&Poll));
    }
}

}  // namespace

void StillCamera::Install() {
    Engine::PhotoPicker::SetStillCamera(Engine::PhotoPicker::StillCamera(&Take));
}

bool StillCamera::busy() {
    return T().camera != nullptr;
}

Engine::PixelImage PictureFromTexturePixels(int width, int height,
                                            const std::vector<Engine::Color32>& bottomUp) {
    Engine::PixelImage image;
    // The signs are checked before the conversion to size_t, and the product is formed in that
    // type so that it does not overflow int. A mismatch returns the image unfilled.
    if (width <= 0 || height <= 0 || bottomUp.size() != std::size_t(width) * std::size_t(height))
        return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(bottomUp.size());
    // Row y lands at height - 1 - y: with three rows, 0 goes to 2, 1 stays and 2 goes to 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + std::ptrdiff_t(y) * width, width,
                    image.pixels.begin() + std::ptrdiff_t(height - 1 - y) * width);
    return image;
}

}  // namespace Charadix

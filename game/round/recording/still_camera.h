#pragma once
// The camera's still for a deck's cover: the photo picker asks for one
// picture, and this opens the camera the recorder would use (the first
// front-facing webcam, else the first one; the test pattern when it stands
// in), lets a few frames pass so that a webcam's exposure settles, hands
// the newest image over and closes the camera again. Without a camera, or
// when it is not allowed or does not start, the answer is "none" at once; a
// camera that sends nothing for a few seconds, or goes away, answers "none"
// too, so the cover panel never waits for ever.

#include <optional>

#include "engine/capture/webcam_texture.h"
#include "engine/media/image_io.h"

namespace Charadix {

class StillCamera {
  public:
    StillCamera() = delete;
    // Frames a camera has sent before the still is taken from it.
    static constexpr int kSettleFrames = 3;
    // Real seconds a camera may take for them.
    static constexpr double kGiveUpSeconds = 5.0;

    // Makes this the photo picker's camera.
    static void Install();
    // Whether a still is being taken.
    static bool busy();
};

// A camera's image, rows from the bottom up as textures keep them, as a
// picture whose rows run from the top down as image files keep them.
Engine::PixelImage PictureFromTexturePixels(int width, int height,
                                            const std::vector<Engine::Color32>& bottomUp);

}  // namespace Charadix

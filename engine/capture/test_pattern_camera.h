#pragma once
// The test-pattern camera: a camera for machines without a webcam (CI) and
// for a run started with the test-pattern setting. Its image is eight
// colour bars that move one step to the right per frame, above a clock box
// showing the frame's time (ss.cc). The first frame comes at the first look
// after Start, the next ones at the requested rate on the engine's real-time
// clock, so a test's manual clock decides when each one is due; frame n is
// always the same picture.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/capture/camera_backend.h"
#include "engine/math/vector.h"

namespace Engine {

namespace TestPattern {

// The bars from left to right at frame 0.
inline constexpr Color32 kBars[8] = {
    {255, 255, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}, {0, 255, 0, 255},
    {255, 0, 255, 255},   {255, 0, 0, 255},   {0, 0, 255, 255},   {0, 0, 0, 255},
};

// How far the bars move per frame, in pixels, for an image this wide.
int StepPixels(int width);
// Draws frame `index` (at `seconds` since the start) into rgba: width x
// height x 4 bytes, rows from the bottom up.
void Draw(std::span<std::uint8_t> rgba, int width, int height, std::int64_t index, double seconds);
// The bar colour at a point of frame `index`, (x, y) from the top left;
// what Draw puts there outside the clock box.
Color32 BarAt(int x, int width, std::int64_t index);
// Whether (x, y), from the top left, lies in the clock box.
bool InClockBox(int x, int y, int width, int height);

}  // namespace TestPattern

class TestPatternCamera : public CameraBackend {
  public:
    static constexpr const char* kDeviceName = "Test pattern";

    std::vector<WebCamDevice> devices() override;
    // Any size is offered as asked (up to the largest texture).
    std::unique_ptr<CameraStream> Open(const WebCamDevice& device, int width, int height,
                                       int frameRate, std::string* error) override;
};

}  // namespace Engine

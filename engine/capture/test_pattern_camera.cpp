/*
 * Draws a picture that depends only on size, frame index and time, and serves it as a camera paced
 * by the real-time clock. TestPatternCamera::Open checks the size and makes a stream; its Take
 * turns elapsed time into a frame index and calls Draw when that index is new. Draw lays down the
 * bars, then the black clock box, then the digits, each over the last. BarAt and InClockBox use
 * the same arithmetic as Draw, so a caller can work out the expected pixels.
 */
#include "engine/capture/test_pattern_camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/system/texture2d.h"
#include "engine/system/time.h"

namespace Engine {

namespace TestPattern {

namespace {

// Seven-segment digits: bits a b c d e f g (top, top right, bottom right,
// bottom, bottom left, top left, middle).
constexpr std::uint8_t kSegments[10] = {0x7E, 0x30, 0x6D, 0x79, 0x33, 0x5B, 0x5F, 0x70, 0x7F, 0x7B};

struct Box {
    int x0, y0, x1, y1;  // from the top left, x1 and y1 past the end
};

// A 640 x 480 image gets a box 240 wide and 80 high, from x 200 to 440 and y 380 to 460. The lower
// limits keep it at least one pixel each way in tiny images.
Box ClockBox(int width, int height) {
    const int h = std::max(1, height / 6);
    const int w = std::max(1, std::min(width, h * 3));
    const int x0 = (width - w) / 2;
    const int y0 = height - h - std::max(0, height / 24);
    return {x0, std::max(0, y0), x0 + w, std::max(0, y0) + h};
}

}  // namespace

int StepPixels(int width) {
    return std::max(1, width / 160);
}

Color32 BarAt(int x, int width, std::int64_t index) {
    const std::int64_t shift = (index * StepPixels(width)) % width;
    // The remainder of a negative number is negative in C++, hence the added width. At width 640,
    // frame 3 has shift 12, so x = 5 gives -7, then 633, and 633 * 8 / 640 picks bar 7.
    const std::int64_t source = ((x - shift) % width + width) % width;
    return kBars[static_cast<std::size_t>(source * 8 / width)];
}

bool InClockBox(int x, int y, int width, int height) {
    const Box b = ClockBox(width, height);
    return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
}

void Draw(std::span<std::uint8_t> rgba, int width, int height, std::int64_t index,
          double seconds) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return;
    auto put = [&](int x, int y, Color32 c) {  // from the top left
        // Rows are stored bottom up, so y = 0 at the top goes to the last row in memory.
        std::uint8_t* p =
            rgba.data() + (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                              4;
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    // One row of bars, copied to every row.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
    for (int x = 0; x < width; ++x) {
        const Color32 c = BarAt(x, width, index);
        std::uint8_t* p = row.data() + static_cast<std::size_t>(x) * 4;
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * row.size(), row.data(), row.size());

    const Box box = ClockBox(width, height);
    const Color32 black(0, 0, 0, 255), white(255, 255, 255, 255);
    for (int y = box.y0; y < box.y1 && y < height; ++y)
        for (int x = box.x0; x < box.x1; ++x) put(x, y, black);

    // ss.cc: four digits (the dot is a small square), hundredths of a second.
    const auto hundredths = static_cast<std::int64_t>(std::floor(std::max(0.0, seconds) * 100));
    // Digits above the tens of seconds are cut off, so the clock wraps at 100 s: 12.5 s gives 1,
    // 2, 5, 0 and 100.5 s gives 0, 0, 5, 0.
    const int digits[4] = {int(hundredths / 1000 % 10), int(hundredths / 100 % 10),
                           int(hundredths / 10 % 10), int(hundredths % 10)};
    const int boxW = box.x1 - box.x0, boxH = box.y1 - box.y0;
    // A 240 x 80 box gives cells of 48, strokes of 8 and digits 32 x 48. The fifth cell's width
    // pays for the margin and the decimal point.
    const int cellW = boxW / 5, t = std::max(1, boxH / 10);
    const int digitH = boxH - 4 * t, digitW = std::max(3 * t, cellW - 2 * t);
    // Happens when the box is under 9 pixels high, that is, for images under 54.
    if (digitH < 5 * t) return;  // too small for digits: the box alone
    // Clipped to the image, because digits at least 3 * t wide can run past the edge of a narrow
    // one.
    auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) put(x, y, white);
    };
    int x = box.x0 + t;
    for (int i = 0; i < 4; ++i) {
        if (i == 2) {  // the decimal point
            fill(x, box.y0 + 2 * t + digitH - t, x + t, box.y0 + 2 * t + digitH);
            x += 2 * t;
        }
        const std::uint8_t s = kSegments[digits[i]];
        // mid is the upper edge of the middle stroke; the upright strokes overlap it, so the
        // segments join without gaps.
        const int top = box.y0 + 2 * t, mid = top + (digitH - t) / 2, bottom = top + digitH - t;
        const int left = x, right = x + digitW - t;
        if (s & 0x40) fill(left, top, left + digitW, top + t);           // a
        if (s & 0x20) fill(right, top, right + t, mid + t);              // b
        if (s & 0x10) fill(right, mid, right + t, bottom + t);           // c
        if (s & 0x08) fill(left, bottom, left + digitW, bottom + t);     // d
        if (s & 0x04) fill(left, mid, left + t, bottom + t);             // e
        if (s & 0x02) fill(left, top, left + t, mid + t);                // f
        if (s & 0x01) fill(left, mid, left + digitW, mid + t);           // g
        x += cellW;
    }
}

}  // namespace TestPattern

namespace {

class TestPatternStream final : public CameraStream {
  public:
    TestPatternStream(int width, int height, int frameRate)
        : width_(width), height_(height), frameRate_(frameRate) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool Start(std::string*) override {
        last_ = -1;
        running_ = true;
        counting_ = false;
        return true;
    }
    void Stop() override { running_ = false; }
    Poll Take(std::vector<std::uint8_t>& rgba, std::string*) override {
        if (!running_) return Poll::None;
        // The first image comes with the first look; the rest at the frame rate after it.
        if (!counting_) {
            // The clock starts here and not in Start, so a delay before the first Take skips no
            // frames.
            counting_ = true;
            start_ = Time::realtimeSinceStartupAsDouble();
        }
        const double elapsed = Time::realtimeSinceStartupAsDouble() - start_;
        // A little slack, so a frame due exactly now on a manual clock is not put off.
        const auto index = static_cast<std::int64_t>(std::floor(elapsed * frameRate_ + 1e-6));
        // A late caller gets the newest frame, not the missed ones: at 30 frames a second, a Take
        // at 0.1 s after frame 0 returns frame 3.
        if (index <= last_) return Poll::None;
        last_ = index;
        rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
        // Stamped with the frame's nominal time, not the elapsed time, so that a given index looks
        // the same in every run.
        TestPattern::Draw(rgba, width_, height_, index, static_cast<double>(index) / frameRate_);
        return Poll::Frame;
    }

  private:
    int width_, height_, frameRate_;
    double start_ = 0;
    std::int64_t last_ = -1;
    bool running_ = false, counting_ = false;
};

}  // namespace

std::vector<WebCamDevice> TestPatternCamera::devices() {
    return {WebCamDevice{kDeviceName, "test-pattern", true}};
}

std::unique_ptr<CameraStream> TestPatternCamera::Open(const WebCamDevice&, int width, int height,
                                                      int frameRate, std::string* error) {
    if (width <= 0 || height <= 0 || width > Texture2D::kMaxDimension ||
        height > Texture2D::kMaxDimension) {
        if (error) *error = "no image of " + std::to_string(width) + " x " + std::to_string(height);
        return nullptr;
    }
    // The rate is a divisor in Take, so zero or less becomes 30.
    return std::make_unique<TestPatternStream>(width, height, frameRate > 0 ? frameRate : 30);
}

}  // namespace Engine

#pragma once
// In-place resizing of a readable texture by nearest-neighbour (point) or
// bilinear sampling, optionally split into horizontal bands that run on
// worker threads. Every call keeps its working state to itself, so scales
// may run at the same time on different textures.

#include <span>
#include <thread>
#include <vector>

#include "engine/math/vector.h"
#include "engine/system/texture2d.h"

namespace Tavrix {

class TextureScale {
  public:
    // The half-open range of target rows [start, end) of one band.
    struct ThreadData {
        int start = 0, end = 0;
        ThreadData(int s, int e) : start(s), end(e) {}
        friend bool operator==(const ThreadData&, const ThreadData&) = default;
    };
    // One band of a finished scale and the thread that ran it.
    struct BandRun {
        ThreadData band;
        std::thread::id thread;
    };

    // Each returns when the texture holds the new pixels, newWidth x newHeight
    // (each at least 1), uploaded. The texture must be readable.
    static void Point(Engine::Texture2D& tex, int newWidth, int newHeight);
    static void Bilinear(Engine::Texture2D& tex, int newWidth, int newHeight);
    // As above, with bands on worker threads when there is more than one band.
    static void AsyncPoint(Engine::Texture2D& tex, int newWidth, int newHeight);
    static void AsyncBilinear(Engine::Texture2D& tex, int newWidth, int newHeight);

    // The common path. processorCount 0 means the device's processor count.
    // A size below 1 becomes 1; one above Texture2D::kMaxDimension raises
    // ArgumentOutOfRangeException naming "newWidth" or "newHeight" before any work.
    // Returns the bands in row order with the thread each ran on.
    static std::vector<BandRun> PerformScale(Engine::Texture2D& tex, int newWidth, int newHeight,
                                             bool useBilinear, bool asynchronized,
                                             int processorCount = 0);

    // The same on a bare pixel array (row by row, width x height), for callers
    // that hold pixels rather than a texture.
    static std::vector<Engine::Color> ScalePixels(std::span<const Engine::Color> source, int width,
                                                  int height, int newWidth, int newHeight,
                                                  bool useBilinear, bool asynchronized,
                                                  int processorCount = 0,
                                                  std::vector<BandRun>* bands = nullptr);

    // The bands a threaded scale of newHeight rows on processorCount processors
    // runs: min(processorCount, newHeight) bands of newHeight / n rows, the
    // last one taking the remainder. All but the last run on worker threads.
    static std::vector<ThreadData> Bands(int newHeight, int processorCount);

    // c1 + (c2 - c1) * value per channel; value is not clamped.
    static Engine::Color ColorLerpUnclamped(Engine::Color c1, Engine::Color c2, float value) {
        return {c1.r + (c2.r - c1.r) * value, c1.g + (c2.g - c1.g) * value,
                c1.b + (c2.b - c1.b) * value, c1.a + (c2.a - c1.a) * value};
    }

    // The processor count used when a call does not name one.
    static int DeviceProcessorCount();
};

}  // namespace Tavrix

#include "framework/foundation/scene/texture_scale.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/core/errors.h"

namespace Tavrix {

using Engine::Color;
using Engine::Texture2D;

namespace {

// Everything one scale needs, owned by that call alone.
struct ScaleJob {
    std::span<const Color> src;
    Color* dst = nullptr;
    int w = 0, h = 0;  // source size
    int w2 = 0;        // target width
    float ratioX = 0, ratioY = 0;

    void PointBand(int start, int end) const {
        const int last = static_cast<int>(src.size()) - 1;
        for (int y = start; y < end; ++y) {
            const int base = static_cast<int>(ratioY * static_cast<float>(y)) * w;
            Color* row = dst + static_cast<std::size_t>(y) * w2;
            for (int x = 0; x < w2; ++x) {
                int index =
                    static_cast<int>(static_cast<float>(base) + ratioX * static_cast<float>(x));
                row[x] = src[std::min(index, last)];
            }
        }
    }

    void BilinearBand(int start, int end) const {
        for (int y = start; y < end; ++y) {
            const float fy = ratioY * static_cast<float>(y);
            const int y0 = std::min(static_cast<int>(std::floor(fy)), h - 1);
            const float fracY = fy - static_cast<float>(y0);
            // A source one row high has no row above: the neighbour is the row itself.
            const int y1 = std::min(y0 + 1, h - 1);
            const Color* r0 = src.data() + static_cast<std::size_t>(y0) * w;
            const Color* r1 = src.data() + static_cast<std::size_t>(y1) * w;
            Color* row = dst + static_cast<std::size_t>(y) * w2;
            for (int x = 0; x < w2; ++x) {
                const float fx = ratioX * static_cast<float>(x);
                const int x0 = std::min(static_cast<int>(std::floor(fx)), w - 1);
                const float fracX = fx - static_cast<float>(x0);
                const int x1 = std::min(x0 + 1, w - 1);
                const Color top = TextureScale::ColorLerpUnclamped(r0[x0], r0[x1], fracX);
                const Color bottom = TextureScale::ColorLerpUnclamped(r1[x0], r1[x1], fracX);
                row[x] = TextureScale::ColorLerpUnclamped(top, bottom, fracY);
            }
        }
    }
};

void CheckTargetSize(int& value, const char* name) {
    if (value > Texture2D::kMaxDimension)
        throw Engine::ArgumentOutOfRangeException(
            name,
            "Texture dimensions must not exceed " + std::to_string(Texture2D::kMaxDimension) + ".");
    value = std::max(value, 1);
}

}  // namespace

int TextureScale::DeviceProcessorCount() {
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

std::vector<TextureScale::ThreadData> TextureScale::Bands(int newHeight, int processorCount) {
    const int n = std::max(1, std::min(processorCount, newHeight));
    const int s = newHeight / n;
    std::vector<ThreadData> bands;
    for (int i = 0; i < n - 1; ++i) bands.emplace_back(i * s, (i + 1) * s);
    bands.emplace_back((n - 1) * s, newHeight);
    return bands;
}

std::vector<Color> TextureScale::ScalePixels(std::span<const Color> source, int width, int height,
                                             int newWidth, int newHeight, bool useBilinear,
                                             bool asynchronized, int processorCount,
                                             std::vector<BandRun>* runs) {
    CheckTargetSize(newWidth, "newWidth");
    CheckTargetSize(newHeight, "newHeight");
    if (width < 1 || height < 1 ||
        source.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw Engine::ArgumentException("The pixel array does not match the given size.", "source");

    std::vector<Color> target(static_cast<std::size_t>(newWidth) *
                              static_cast<std::size_t>(newHeight));
    ScaleJob job;
    job.src = source;
    job.dst = target.data();
    job.w = width;
    job.h = height;
    job.w2 = newWidth;
    if (useBilinear) {
        // Reciprocal of the quotient: the last target column and row land just
        // short of the source's last ones.
        job.ratioX = 1.f / (static_cast<float>(newWidth) / static_cast<float>(width - 1));
        job.ratioY = 1.f / (static_cast<float>(newHeight) / static_cast<float>(height - 1));
    } else {
        job.ratioX = static_cast<float>(width) / static_cast<float>(newWidth);
        job.ratioY = static_cast<float>(height) / static_cast<float>(newHeight);
    }

    if (processorCount <= 0) processorCount = DeviceProcessorCount();
    std::vector<ThreadData> bands = asynchronized
                                        ? Bands(newHeight, processorCount)
                                        : std::vector<ThreadData>{ThreadData(0, newHeight)};
    std::vector<BandRun> done(bands.size(), BandRun{ThreadData(0, 0), {}});
    auto run = [&job, useBilinear, &done, &bands](std::size_t i) {
        done[i] = BandRun{bands[i], std::this_thread::get_id()};
        if (useBilinear)
            job.BilinearBand(bands[i].start, bands[i].end);
        else
            job.PointBand(bands[i].start, bands[i].end);
    };

    // Each worker writes only the rows of its own band (and its own slot of
    // `done`); joining them is the only synchronisation needed.
    std::vector<std::thread> workers;
    std::vector<std::size_t> notStarted;
    for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
        try {
            workers.emplace_back(run, i);
        } catch (const std::system_error&) {
            notStarted.push_back(i);  // no thread to be had: the caller takes the band
        }
    }
    run(bands.size() - 1);
    for (std::size_t i : notStarted) run(i);
    for (std::thread& t : workers) t.join();

    if (runs) *runs = std::move(done);
    return target;
}

std::vector<TextureScale::BandRun> TextureScale::PerformScale(Texture2D& tex, int newWidth,
                                                              int newHeight, bool useBilinear,
                                                              bool asynchronized,
                                                              int processorCount) {
    CheckTargetSize(newWidth, "newWidth");
    CheckTargetSize(newHeight, "newHeight");
    const std::vector<Color> source = tex.GetPixels();
    std::vector<BandRun> runs;
    std::vector<Color> target = ScalePixels(source, tex.width(), tex.height(), newWidth, newHeight,
                                            useBilinear, asynchronized, processorCount, &runs);
    tex.Reinitialize(newWidth, newHeight);
    tex.SetPixels(target);
    tex.Apply();
    return runs;
}

void TextureScale::Point(Texture2D& tex, int newWidth, int newHeight) {
    PerformScale(tex, newWidth, newHeight, false, false);
}
void TextureScale::Bilinear(Texture2D& tex, int newWidth, int newHeight) {
    PerformScale(tex, newWidth, newHeight, true, false);
}
void TextureScale::AsyncPoint(Texture2D& tex, int newWidth, int newHeight) {
    PerformScale(tex, newWidth, newHeight, false, true);
}
void TextureScale::AsyncBilinear(Texture2D& tex, int newWidth, int newHeight) {
    PerformScale(tex, newWidth, newHeight, true, true);
}

}  // namespace Tavrix

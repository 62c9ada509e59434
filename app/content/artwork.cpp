/*
 * Computes pictures pixel by pixel: a motif is a function of position that says how much
 * foreground shows, and the colour there is a mix of background and foreground by that share.
 * Cards draw a pattern first and then paint the border and cut the corners over it; animations
 * repeat the pattern at evenly spaced phases. Band overlays and frames use no motif: they start
 * from a transparent canvas and fill chosen pixels. Rows are stored one after another, so the
 * pixel (x, y) has the index y * width + x.
 */
#include "app/content/artwork.h"

#include <algorithm>
#include <cmath>

namespace Charadix::SampleContent {

using Engine::Color32;
using Engine::PixelImage;

namespace {

constexpr float kPi = 3.14159265358979f;

// Neither size may be negative: the conversion to size_t, which keeps the product out of int,
// would make a huge count of it.
PixelImage Blank(int width, int height, Color32 fill) {
    PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(std::size_t(width) * std::size_t(height), fill);
    return image;
}

// Alpha is mixed like the other channels. Clamping t first keeps the result between the two
// inputs: 0 and 255 at 0.6 give 153.
Color32 Mix(Color32 a, Color32 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    auto lerp = [t](unsigned char x, unsigned char y) {
        return static_cast<unsigned char>(std::lround(x + (y - x) * t));
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// How much of the foreground a point of the motif shows, 0 to 1; u and v run
// over the picture from 0 to 1, `aspect` is width / height.
float Coverage(const std::string& motif, float u, float v, float aspect, float phase) {
    // Six cells fill the height and the width gets its share by aspect, so cells stay square: a
    // 2:1 picture has 12 by 6.
    const float x = u * aspect * 6, y = v * 6;
    if (motif == "stripes") {
        const float s = std::fmod(x + y + phase * 2 + 100, 2.f);
        return s < 0.8f ? 1.f : 0.f;
    }
    if (motif == "checks") {
        const int cx = int(std::floor(x + phase * 2)), cy = int(std::floor(y));
        return (cx + cy) % 2 == 0 ? 0.85f : 0.f;
    }
    if (motif == "rings") {
        const float dx = u * aspect - aspect / 2, dy = v - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy) * 10 - phase * 2;
        // r can fall to -2 at the centre and fmod keeps the sign of its dividend, so 100, a
        // multiple of the period 2, is added to keep the remainder positive without moving the
        // rings.
        return std::fmod(r + 100, 2.f) < 1.f ? 1.f : 0.2f;
    }
    if (motif == "waves") {
        const float wave = std::sin((x + phase * 2) * kPi / 1.5f) * 0.35f;
        return std::fmod(y + wave + 100, 1.5f) < 0.6f ? 1.f : 0.f;
    }
    if (motif == "stars") {
        // A five-pointed star per cell, turned by the phase.
        const float fx = x - std::floor(x) - 0.5f, fy = y - std::floor(y) - 0.5f;
        const float angle = std::atan2(fy, fx) + phase * 2 * kPi;
        const float radius = std::sqrt(fx * fx + fy * fy);
        // The rim swings between 0.10 and 0.34 five times around, less than the 0.5 to the cell's
        // side, so no star is cut off.
        const float edge = 0.22f + 0.12f * std::cos(angle * 5);
        return radius < edge ? 1.f : 0.f;
    }
    if (motif == "spark") {
        const float dx = u - 0.5f, dy = v - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy) * 2;
        return std::clamp(1 - r, 0.f, 1.f);
    }
    const float fx = x - std::floor(x + phase) - 0.5f, fy = y - std::floor(y) - 0.5f;
    return fx * fx + fy * fy < 0.09f ? 1.f : 0.f;
}

}  // namespace

PixelImage DrawPattern(int width, int height, Color32 background, Color32 foreground,
                       const std::string& motif, float phase) {
    PixelImage image = Blank(width, height, background);
    const float aspect = float(width) / float(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Samples at pixel centres, so the motif is not pulled to one side: a width of 4 gives
            // u = 0.125, 0.375, 0.625 and 0.875.
            const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
            image.pixels[std::size_t(y) * width + x] =
                Mix(background, foreground, Coverage(motif, u, v, aspect, phase));
        }
    return image;
}

PixelImage DrawCard(int width, int height, Color32 background, Color32 foreground, Color32 ink,
                    const std::string& motif) {
    // The motif faded towards the background so that a title over it reads.
    PixelImage image =
        DrawPattern(width, height, background, Mix(background, foreground, 0.6f), motif);
    // At width 240 the border is 10 and the radius 24. The height must be at least 2 * radius + 1,
    // since std::clamp is undefined when its lower limit exceeds the upper one.
    const int border = std::max(4, width / 24), radius = width / 10;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Distance into the rounded rectangle's border.
            const int cx = std::clamp(x, radius, width - 1 - radius);
            const int cy = std::clamp(y, radius, height - 1 - radius);
            const float dx = float(x - cx), dy = float(y - cy);
            // For radius 24, pixel (0, 0) lies about 33.9 from (24, 24), so outside is 9.9 and the
            // pixel is cut away; halfway along an edge it is exactly 0, which still counts as
            // border.
            const float outside = std::sqrt(dx * dx + dy * dy) - float(radius);
            const bool corner = outside > 0;
            const bool inBorder = x < border || y < border || x >= width - border ||
                                  y >= height - border || outside > -float(border);
            Color32& p = image.pixels[std::size_t(y) * width + x];
            // Tested before the border, because cut-away pixels pass that test too and would be
            // inked.
            if (corner && (x < radius || x >= width - radius) &&
                (y < radius || y >= height - radius))
                p = Color32{0, 0, 0, 0};
            else if (inBorder)
                p = ink;
        }
    return image;
}

PixelImage DrawBandOverlay(int width, int height, Color32 color, float bandTop, float bandHeight,
                           bool rightToLeft) {
    PixelImage image = Blank(width, height, Color32{0, 0, 0, 0});
    const int top = int(std::lround(bandTop * height));
    const int bottom = std::min(height, top + int(std::lround(bandHeight * height)));
    const int marker = std::max(2, width / 16);
    for (int y = std::max(0, top); y < bottom; ++y)
        for (int x = 0; x < width; ++x) {
            const bool start = rightToLeft ? x >= width - marker : x < marker;
            Color32 c = color;
            // The product is an int, so it cannot overflow: an alpha of 255 becomes 191, next to
            // the opaque marker.
            c.a = start ? 255 : static_cast<unsigned char>(color.a * 3 / 4);
            image.pixels[std::size_t(y) * width + x] = c;
        }
    return image;
}

PixelImage DrawFrame(int width, int height, Color32 color, int thickness) {
    PixelImage image = Blank(width, height, Color32{0, 0, 0, 0});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < thickness || y < thickness || x >= width - thickness || y >= height - thickness)
                image.pixels[std::size_t(y) * width + x] = color;
    return image;
}

std::vector<Engine::Apng::EncodeFrame> DrawAnimation(int width, int height, Color32 background,
                                                     Color32 foreground, const std::string& motif,
                                                     int frames) {
    std::vector<Engine::Apng::EncodeFrame> out;
    // The phase stops short of 1, where stripes, checks and rings look as at 0, so a loop does not
    // show that picture twice: 4 frames use 0, 0.25, 0.5 and 0.75.
    for (int i = 0; i < frames; ++i)
        out.push_back(
            {DrawPattern(width, height, background, foreground, motif, float(i) / float(frames)), 1,
             10});
    return out;
}

}  // namespace Charadix::SampleContent

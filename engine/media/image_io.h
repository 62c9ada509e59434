#pragma once
// Image files: PNG and JPEG decoded into textures, and frames written as PNG.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/system/texture2d.h"

namespace Engine {

// Pixels as files and screens store them: the top row first.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<Color32> pixels;

    Color32 at(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    bool empty() const { return pixels.empty(); }
};

// Pixels as textures keep them, the bottom row first, in the buffer a
// texture adopts.
struct DecodedPixels {
    int width = 0, height = 0;
    PixelBuffer pixels;
};

namespace ImageFiles {

// The largest width or height a decoded image may have unless a caller asks
// for less: a header that claims more is refused before any pixel memory is
// taken, so a small file cannot ask for gigabytes.
inline constexpr int kMaxDimension = Texture2D::kMaxDimension;

// Decodes PNG or JPEG bytes; nullopt (and a warning in the log) for data
// that is neither, is damaged, or is wider or taller than maxDimension.
std::optional<PixelImage> Decode(std::span<const std::uint8_t> bytes,
                                 int maxDimension = kMaxDimension);
std::optional<PixelImage> Load(const std::string& path, int maxDimension = kMaxDimension);
// The same decode written straight into a texture's buffer, rows bottom-up
// as the decoder produces them: no fill, no row flip, no copy. Refuses as
// Decode does (and beyond a texture's largest side).
std::optional<DecodedPixels> DecodeBottomUp(std::span<const std::uint8_t> bytes,
                                            int maxDimension = kMaxDimension);

// A texture holding the image (rows turned bottom-up, as textures keep
// them); null when the image is empty or larger than a texture may be.
std::shared_ptr<Texture2D> ToTexture(const PixelImage& image);
PixelImage FromTexture(const Texture2D& texture);
std::shared_ptr<Texture2D> LoadTexture(const std::string& path);

// An 8-bit RGBA PNG stream of the image; empty (with the reason logged)
// for an empty image.
std::vector<std::uint8_t> EncodePng(const PixelImage& image);

// A baseline JPEG stream of the image (alpha dropped), quality 1 to 100;
// empty (with the reason logged) for an empty image.
std::vector<std::uint8_t> EncodeJpeg(const PixelImage& image, int quality = 90);

// Writes an 8-bit RGBA PNG; false (with the reason logged) when the file
// cannot be written.
bool WritePng(const std::string& path, const PixelImage& image);

}  // namespace ImageFiles

}  // namespace Engine

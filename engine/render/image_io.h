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

namespace ImageFiles {

// Decodes PNG or JPEG bytes; nullopt (and a warning in the log) for data
// that is neither or is damaged.
std::optional<PixelImage> Decode(std::span<const std::uint8_t> bytes);
std::optional<PixelImage> Load(const std::string& path);

// A texture holding the image (rows turned bottom-up, as textures keep
// them); null when the image is empty or larger than a texture may be.
std::shared_ptr<Texture2D> ToTexture(const PixelImage& image);
PixelImage FromTexture(const Texture2D& texture);
std::shared_ptr<Texture2D> LoadTexture(const std::string& path);

// Writes an 8-bit RGBA PNG; false (with the reason logged) when the file
// cannot be written.
bool WritePng(const std::string& path, const PixelImage& image);

}  // namespace ImageFiles

}  // namespace Engine

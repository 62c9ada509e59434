#include "engine/media/image_conversion.h"

#include <algorithm>
#include <utility>

namespace Engine::ImageConversion {

bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes, bool markNonReadable,
               int maxDimension) {
    // Decoded bottom row first into the buffer the texture then adopts: a
    // deck's covers are decoded at every start, so no pixel is filled,
    // turned over or copied on the way.
    auto decoded =
        ImageFiles::DecodeBottomUp(bytes, std::min(maxDimension, Texture2D::kMaxDimension));
    if (!decoded) return false;
    texture.Reinitialize(decoded->width, decoded->height, std::move(decoded->pixels));
    texture.Apply(false, markNonReadable);
    return true;
}

std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture) {
    return ImageFiles::EncodePng(ImageFiles::FromTexture(texture));
}

}  // namespace Engine::ImageConversion

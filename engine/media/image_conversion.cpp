#include "engine/media/image_conversion.h"

#include <algorithm>

namespace Engine::ImageConversion {

bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes, bool markNonReadable,
               int maxDimension) {
    auto image = ImageFiles::Decode(bytes, std::min(maxDimension, Texture2D::kMaxDimension));
    if (!image) return false;
    texture.Reinitialize(image->width, image->height, texture.format(), false);
    // Rows from the bottom: turned over in place rather than copied into a
    // second image-sized buffer (a deck's covers are decoded at every start).
    if (image->height > 1) {
        const auto w = std::ptrdiff_t(image->width);
        auto top = image->pixels.begin();
        auto bottom = image->pixels.begin() + (image->height - 1) * w;
        for (; top < bottom; top += w, bottom -= w) std::swap_ranges(top, top + w, bottom);
    }
    texture.SetPixels32(image->pixels);
    texture.Apply(false, markNonReadable);
    return true;
}

std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture) {
    return ImageFiles::EncodePng(ImageFiles::FromTexture(texture));
}

}  // namespace Engine::ImageConversion

#include "engine/media/image_conversion.h"

#include <algorithm>
#include <cstring>

namespace Engine::ImageConversion {

bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes, bool markNonReadable,
               int maxDimension) {
    auto image = ImageFiles::Decode(bytes, std::min(maxDimension, Texture2D::kMaxDimension));
    if (!image) return false;
    texture.Reinitialize(image->width, image->height, texture.format(), false);
    std::vector<Color32> rows(image->pixels.size());
    const auto w = std::size_t(image->width);
    for (int y = 0; y < image->height; ++y)
        std::memcpy(&rows[std::size_t(image->height - 1 - y) * w],
                    &image->pixels[std::size_t(y) * w], w * sizeof(Color32));
    texture.SetPixels32(rows);
    texture.Apply(false, markNonReadable);
    return true;
}

std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture) {
    return ImageFiles::EncodePng(ImageFiles::FromTexture(texture));
}

}  // namespace Engine::ImageConversion

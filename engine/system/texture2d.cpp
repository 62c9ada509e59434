#include "engine/system/texture2d.h"

#include <algorithm>
#include <array>

#include "engine/core/errors.h"

namespace Engine {

namespace {
void CheckDimension(int value, const char* name) {
    if (value < 1 || value > Texture2D::kMaxDimension)
        throw ArgumentOutOfRangeException(name, "Texture dimensions must be between 1 and " +
                                                    std::to_string(Texture2D::kMaxDimension) + ".");
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool /*mipChain*/) {
    Reinitialize(width, height, format, false);
}

void Texture2D::Reinitialize(int width, int height) {
    Reinitialize(width, height, format_, false);
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format, bool /*hasMipMap*/) {
    CheckDimension(width, "width");
    CheckDimension(height, "height");
    width_ = width;
    height_ = height;
    format_ = format;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32{});
}

void Texture2D::CheckReadable() const {
    if (!readable_)
        throw InvalidOperationException("Texture '" + name_ +
                                        "' is not readable, its pixels can not be accessed.");
}

void Texture2D::CheckLength(std::size_t length) const {
    if (length != pixels_.size())
        throw ArgumentException("The array holds " + std::to_string(length) +
                                    " pixels but the texture has " +
                                    std::to_string(pixels_.size()) + ".",
                                "colors");
}

std::vector<Color> Texture2D::GetPixels() const {
    CheckReadable();
    // A table of the 256 channel values (the same c / 255 as Color32's
    // conversion) keeps divisions out of the per-pixel loop.
    static const auto table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = static_cast<float>(i) / 255.f;
        return t;
    }();
    std::vector<Color> out(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Color32 p = pixels_[i];
        out[i] = {table[p.r], table[p.g], table[p.b], table[p.a]};
    }
    return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    CheckReadable();
    return pixels_;
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    CheckReadable();
    CheckLength(colors.size());
    std::copy(colors.begin(), colors.end(), pixels_.begin());
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    CheckReadable();
    CheckLength(colors.size());
    std::copy(colors.begin(), colors.end(), pixels_.begin());
}

Color Texture2D::GetPixel(int x, int y) const {
    CheckReadable();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color color) {
    CheckReadable();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

void Texture2D::CheckBlock(int x, int y, int blockWidth, int blockHeight) const {
    CheckReadable();
    auto fail = [](const char* name) {
        throw ArgumentException("The block does not lie inside the texture.", name);
    };
    if (x < 0 || x >= width_) fail("x");
    if (y < 0 || y >= height_) fail("y");
    if (blockWidth < 1 || blockWidth > width_ - x) fail("blockWidth");
    if (blockHeight < 1 || blockHeight > height_ - y) fail("blockHeight");
}

std::vector<Color32> Texture2D::GetPixels32(int x, int y, int blockWidth, int blockHeight) const {
    CheckBlock(x, y, blockWidth, blockHeight);
    std::vector<Color32> out(static_cast<std::size_t>(blockWidth) *
                             static_cast<std::size_t>(blockHeight));
    for (int row = 0; row < blockHeight; ++row) {
        auto from = pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x;
        std::copy(from, from + blockWidth,
                  out.begin() + static_cast<std::ptrdiff_t>(row) * blockWidth);
    }
    return out;
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    auto block = GetPixels32(x, y, blockWidth, blockHeight);
    return std::vector<Color>(block.begin(), block.end());
}

void Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight,
                            std::span<const Color32> colors) {
    CheckBlock(x, y, blockWidth, blockHeight);
    if (colors.size() !=
        static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight))
        throw ArgumentException("The array holds " + std::to_string(colors.size()) +
                                    " pixels but the block has " +
                                    std::to_string(blockWidth * blockHeight) + ".",
                                "colors");
    for (int row = 0; row < blockHeight; ++row) {
        auto from = colors.begin() + static_cast<std::ptrdiff_t>(row) * blockWidth;
        std::copy(from, from + blockWidth,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x);
    }
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight,
                          std::span<const Color> colors) {
    std::vector<Color32> block(colors.begin(), colors.end());
    SetPixels32(x, y, blockWidth, blockHeight, block);
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    CheckReadable();
    ++applyCount_;
    if (makeNoLongerReadable) readable_ = false;
}

}  // namespace Engine

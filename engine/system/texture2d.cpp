/*
 * Keeps a texture's pixels in one heap block and guards access to it. Both constructors go through
 * Reinitialize, which checks the sides and makes the buffer's size equal width_ * height_; the
 * index arithmetic elsewhere rests on that equality. Pixel calls test readable_, which stays false
 * once Apply clears it, and check lengths or bounds before touching memory. Storage is Color32, so
 * the Color overloads convert on the way in or out, and the Color block calls go through the
 * Color32 ones.
 */
#include "engine/system/texture2d.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "engine/core/errors.h"

namespace Engine {

namespace {
// Both bounds are inclusive: 1 and 16384 pass, 0 and 16385 raise. The lower one lets GetPixel
// clamp to width_ - 1 without going below zero, and the upper one keeps a pixel count within int,
// at 268435456 or less.
void CheckDimension(int value, const char* name) {
    if (value < 1 || value > Texture2D::kMaxDimension)
        throw ArgumentOutOfRangeException(name, "Texture dimensions must be between 1 and " +
                                                    std::to_string(Texture2D::kMaxDimension) + ".");
}
}  // namespace

// Color32 is an implicit-lifetime type (trivially copyable and destructible),
// so the allocation alone brings the pixels into being; nothing constructs
// or fills them.
PixelBuffer::PixelBuffer(std::size_t count)
    : data_(count ? std::allocator<Color32>().allocate(count) : nullptr), size_(count) {}

// deallocate must be given the count that allocate got, so data_ and size_ have to change
// together.
PixelBuffer::~PixelBuffer() {
    if (data_) std::allocator<Color32>().deallocate(data_, size_);
}

// The source is left null and zero, so its destructor frees nothing and the block keeps a single
// owner.
PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
    if (this != &other) {
        // The old block moves into a local that frees it at the end of this scope. Without the
        // self test above, a self-move would put the buffer's own block there and lose it.
        PixelBuffer gone(std::move(*this));
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool /*mipChain*/) {
    Reinitialize(width, height, format, false);
}

// The format is set here because the adopting Reinitialize leaves it alone.
Texture2D::Texture2D(int width, int height, PixelBuffer pixels, TextureFormat format)
    : format_(format) {
    Reinitialize(width, height, std::move(pixels));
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
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The block is kept when the pixel count is unchanged, as from 4 x 2 to 2 x 4, so the fill
    // below is what removes the old picture. A new block needs the fill too, its values being
    // unspecified.
    if (pixels_.size() != count) pixels_ = PixelBuffer(count);
    std::fill(pixels_.begin(), pixels_.end(), Color32{});
}

void Texture2D::Reinitialize(int width, int height, PixelBuffer pixels) {
    CheckDimension(width, "width");
    CheckDimension(height, "height");
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Tested before any member changes, so a mismatch leaves the texture as it was. The buffer
    // itself was moved into the parameter and is freed when this throws.
    if (pixels.size() != count)
        throw ArgumentException("The buffer holds " + std::to_string(pixels.size()) +
                                    " pixels but the texture has " + std::to_string(count) + ".",
                                "pixels");
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
}

void Texture2D::CheckReadable() const {
    if (!readable_)
        throw InvalidOperationException("Texture '" + name_ +
                                        "' is not readable, its pixels can not be accessed.");
}

// The setters copy as many pixels as the caller's span holds, so a longer one would run past the
// buffer and a shorter one would leave old pixels at the end.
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
    return std::vector<Color32>(pixels_.begin(), pixels_.end());
}

// Readability is tested when the view is made; a view taken before Apply clears the flag still
// points at the same block.
std::span<const Color32> Texture2D::PixelsView() const {
    CheckReadable();
    return {pixels_.data(), pixels_.size()};
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    CheckReadable();
    CheckLength(colors.size());
    // Assignment converts each Color to a Color32, so GetPixels afterwards returns values held to
    // 8 bits per channel.
    std::copy(colors.begin(), colors.end(), pixels_.begin());
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    CheckReadable();
    CheckLength(colors.size());
    std::copy(colors.begin(), colors.end(), pixels_.begin());
}

Color Texture2D::GetPixel(int x, int y) const {
    CheckReadable();
    // On a texture 4 pixels wide, x = -3 reads column 0 and x = 9 reads column 3.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color color) {
    CheckReadable();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

// The corner is tested before the size, so width_ - x is at least 1 and cannot overflow as x +
// blockWidth could. With width_ 8 and x 6, blockWidth may be 1 or 2; empty blocks are refused.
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
        // Block rows lie width_ pixels apart in the texture but back to back in the result. With
        // width_ 8 and a block 3 wide at (2, 1), the first two rows start at 10 and 18 and land at
        // 0 and 3.
        const Color32* from = pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x;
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

// The span is converted first and SetPixels32 does the checking, so nothing reaches the texture
// unless both the block and the length fit.
void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight,
                          std::span<const Color> colors) {
    std::vector<Color32> block(colors.begin(), colors.end());
    SetPixels32(x, y, blockWidth, blockHeight, block);
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    // Comes before the count, so a refused call is not counted; after Apply(true, true) a second
    // Apply raises.
    CheckReadable();
    ++applyCount_;
    if (makeNoLongerReadable) readable_ = false;
}

}  // namespace Engine

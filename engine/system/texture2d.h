#pragma once
// A CPU-side 2D texture: 32-bit pixels (8 bits per channel), no mipmaps.
// Pixel arrays run row by row from the bottom row up, left to right within a
// row: index = y * width + x with y = 0 at the bottom, as the engine orders them.
// Apply() stands for the upload to the graphics device; here it only counts.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

// Numbered as the engine numbers them; both hold four 8-bit channels.
enum class TextureFormat { RGBA32 = 4, ARGB32 = 5 };

// Room for a texture's pixels, taken without being filled: a decoder that
// writes every pixel itself hands it to the texture whole (Texture2D's
// adopting constructor), so an image's pixels are written once, in place.
// Move-only.
class PixelBuffer {
  public:
    PixelBuffer() = default;
    // Room for count pixels, their values unspecified until written.
    explicit PixelBuffer(std::size_t count);
    ~PixelBuffer();
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    Color32* data() noexcept { return data_; }
    const Color32* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    Color32* begin() noexcept { return data_; }
    Color32* end() noexcept { return data_ + size_; }
    const Color32* begin() const noexcept { return data_; }
    const Color32* end() const noexcept { return data_ + size_; }
    Color32& operator[](std::size_t i) noexcept { return data_[i]; }
    const Color32& operator[](std::size_t i) const noexcept { return data_[i]; }

  private:
    Color32* data_ = nullptr;
    std::size_t size_ = 0;
};

class Texture2D {
  public:
    // The largest width or height a texture may have.
    static constexpr int kMaxDimension = 16384;

    // Every pixel starts as transparent black. A width or height outside
    // 1..kMaxDimension raises ArgumentOutOfRangeException naming it.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = false);
    // Takes the pixels as they stand, bottom row first, without copying
    // them. Sizes are checked as above; a buffer that does not hold
    // width * height pixels raises ArgumentException naming "pixels".
    Texture2D(int width, int height, PixelBuffer pixels,
              TextureFormat format = TextureFormat::RGBA32);
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int mipmapCount() const { return 1; }
    // Whether scripts may read and write the pixels; false after
    // Apply(..., makeNoLongerReadable = true).
    bool isReadable() const { return readable_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // The whole pixel array. Reading or writing an unreadable texture raises
    // InvalidOperationException; an array of the wrong length raises
    // ArgumentException naming "colors".
    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const;
    // The same pixels without a copy, valid until the texture is written,
    // resized or destroyed (a device reads them to upload them).
    std::span<const Color32> PixelsView() const;
    void SetPixels(std::span<const Color> colors);
    void SetPixels32(std::span<const Color32> colors);
    // One pixel; reading outside the texture clamps to the edge, writing
    // outside it does nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // A block of blockWidth x blockHeight pixels whose lower left corner is
    // (x, y), row by row from its bottom row. A block that does not lie
    // wholly inside the texture raises ArgumentException naming the first
    // offending argument; data of the wrong length names "colors".
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    std::vector<Color32> GetPixels32(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    void SetPixels32(int x, int y, int blockWidth, int blockHeight,
                     std::span<const Color32> colors);

    // Gives the texture a new size (and format); the pixels become
    // transparent black. Sizes are checked as by the constructor.
    void Reinitialize(int width, int height);
    void Reinitialize(int width, int height, TextureFormat format, bool hasMipMap);
    // A new size whose pixels are taken as the adopting constructor takes
    // them; the format stays.
    void Reinitialize(int width, int height, PixelBuffer pixels);

    // Hands the current pixels to the graphics device.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // How many times Apply has run since the texture was made.
    int applyCount() const { return applyCount_; }

  private:
    void CheckReadable() const;
    void CheckLength(std::size_t length) const;
    void CheckBlock(int x, int y, int blockWidth, int blockHeight) const;

    int width_ = 0, height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool readable_ = true;
    int applyCount_ = 0;
    std::string name_;
    PixelBuffer pixels_;
};

}  // namespace Engine

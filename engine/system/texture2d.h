#pragma once
// A CPU-side 2D texture: 32-bit pixels (8 bits per channel), no mipmaps.
// Pixel arrays run row by row from the bottom row up, left to right within a
// row: index = y * width + x with y = 0 at the bottom, as the engine orders them.
// Apply() stands for the upload to the graphics device; here it only counts.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

// Numbered as the engine numbers them; both hold four 8-bit channels.
enum class TextureFormat { RGBA32 = 4, ARGB32 = 5 };

class Texture2D {
  public:
    // The largest width or height a texture may have.
    static constexpr int kMaxDimension = 16384;

    // Every pixel starts as transparent black. A width or height outside
    // 1..kMaxDimension raises ArgumentOutOfRangeException naming it.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = false);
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
    std::vector<Color32> pixels_;
};

}  // namespace Engine

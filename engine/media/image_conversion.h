#pragma once
// Textures to and from image file bytes: decode PNG or JPEG into an
// existing texture (which takes the image's size) and encode a texture as PNG.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/media/image_io.h"
#include "engine/system/texture2d.h"

namespace Engine::ImageConversion {

// Decodes the bytes into the texture: it is resized to the image (keeping
// its format), filled (rows from the bottom) and applied. False, with a
// warning in the log and the texture unchanged, when the bytes are not an
// image or the image is wider or taller than maxDimension.
bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes,
               bool markNonReadable = false, int maxDimension = ImageFiles::kMaxDimension);

// The texture as an 8-bit RGBA PNG stream (top row first, as files keep it).
// An unreadable texture raises InvalidOperationException.
std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);

}  // namespace Engine::ImageConversion

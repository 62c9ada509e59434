#pragma once
// The orientation a camera wrote into a JPEG's EXIF block (libexif): how
// the stored pixels must be turned to stand upright. Damaged, truncated or
// foreign bytes read as "none"; nothing here throws or crashes on them.

#include <cstdint>
#include <span>

namespace Engine::Exif {

// The orientation tag, 1 to 8; 0 when the bytes carry none (no EXIF block,
// no tag, a value outside 1..8, bytes that are no JPEG).
int Orientation(std::span<const std::uint8_t> jpegBytes);

// Degrees to turn a picture of that orientation on screen: 3 gives 180,
// 6 gives -90, 8 gives 90, every other value (mirrored ones included) 0.
int RotationDegrees(int orientation);

}  // namespace Engine::Exif

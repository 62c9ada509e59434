#pragma once
// EXIF blocks written byte by byte, spliced into a JPEG right after its
// start marker, as cameras store them.

#include <cstdint>
#include <vector>

namespace MediaTest {

struct ExifEntry {
    std::uint16_t tag = 0x0112;  // orientation
    std::uint16_t type = 3;      // SHORT
    std::uint32_t count = 1;
    std::uint32_t value = 1;  // a SHORT sits in the first two bytes
};

// An APP1 segment ("Exif\0\0", a TIFF header and IFD0 with the entries).
inline std::vector<std::uint8_t> ExifSegment(const std::vector<ExifEntry>& entries,
                                             bool bigEndian = false) {
    std::vector<std::uint8_t> tiff;
    auto u16 = [&](std::uint16_t v) {
        if (bigEndian) {
            tiff.push_back(std::uint8_t(v >> 8));
            tiff.push_back(std::uint8_t(v));
        } else {
            tiff.push_back(std::uint8_t(v));
            tiff.push_back(std::uint8_t(v >> 8));
        }
    };
    auto u32 = [&](std::uint32_t v) {
        if (bigEndian) {
            u16(std::uint16_t(v >> 16));
            u16(std::uint16_t(v));
        } else {
            u16(std::uint16_t(v));
            u16(std::uint16_t(v >> 16));
        }
    };
    tiff.push_back(bigEndian ? 'M' : 'I');
    tiff.push_back(bigEndian ? 'M' : 'I');
    u16(42);
    u32(8);  // IFD0 right after the header
    u16(std::uint16_t(entries.size()));
    for (const ExifEntry& e : entries) {
        u16(e.tag);
        u16(e.type);
        u32(e.count);
        if (e.type == 3) {
            u16(std::uint16_t(e.value));
            u16(0);
        } else {
            u32(e.value);
        }
    }
    u32(0);  // no next IFD
    std::vector<std::uint8_t> segment;
    segment.reserve(10 + tiff.size());
    static constexpr std::uint8_t kHead[] = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    for (std::uint8_t b : kHead) segment.push_back(b);
    for (std::uint8_t b : tiff) segment.push_back(b);
    const std::size_t length = segment.size() - 2;
    segment[2] = std::uint8_t(length >> 8);
    segment[3] = std::uint8_t(length);
    return segment;
}

inline std::vector<std::uint8_t> WithSegment(std::vector<std::uint8_t> jpeg,
                                             const std::vector<std::uint8_t>& segment) {
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

}  // namespace MediaTest

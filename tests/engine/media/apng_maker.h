/*
 * Keeps one growing byte buffer and one running sequence number, and its chunk methods return the
 * same object so that calls chain. Each chunk goes through Chunk(), which adds length and CRC;
 * FrameControl and FrameData also draw from the shared sequence number. The order of calls is the
 * order in the file and is not checked, so a complete file needs Header first and End last.
 */
#pragma once
// Builds animated PNG files chunk by chunk for tests: sound ones from
// frames encoded by the engine's own PNG writer, and hostile ones by
// writing any chunk with any values (CRCs always right, so only the
// content is at fault).

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/image_io.h"

namespace MediaTest {

class ApngMaker {
  public:
    // The eight signature bytes of every PNG; ImageData skips the same eight when it reads one.
    ApngMaker() { bytes_ = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }

    // Writes length, type, data and CRC. The length counts the data alone, while the CRC covers
    // type and data, so an empty IEND takes 12 bytes with a length of 0. The type must have four
    // characters, which is not checked.
    ApngMaker& Chunk(const std::string& type, const std::vector<std::uint8_t>& data) {
        Put32(bytes_, std::uint32_t(data.size()));
        std::vector<std::uint8_t> body(type.begin(), type.end());
        body.insert(body.end(), data.begin(), data.end());
        bytes_.insert(bytes_.end(), body.begin(), body.end());
        Put32(bytes_, std::uint32_t(crc32(0, body.data(), uInt(body.size()))));
        return *this;
    }
    // IHDR for 8-bit RGBA.
    ApngMaker& Header(std::uint32_t w, std::uint32_t h) {
        std::vector<std::uint8_t> d;
        Put32(d, w);
        Put32(d, h);
        // Bit depth 8 and colour type 6 (RGBA), then compression, filter and interlace methods 0.
        d.insert(d.end(), {8, 6, 0, 0, 0});
        return Chunk("IHDR", d);
    }
    // The frame count is written as given, so it can disagree with the frames that follow.
    ApngMaker& AnimationControl(std::uint32_t frames, std::uint32_t plays) {
        std::vector<std::uint8_t> d;
        Put32(d, frames);
        Put32(d, plays);
        return Chunk("acTL", d);
    }
    ApngMaker& FrameControl(std::uint32_t w, std::uint32_t h, std::uint32_t x, std::uint32_t y,
                            std::uint16_t num, std::uint16_t den, std::uint8_t dispose = 0,
                            std::uint8_t blend = 0) {
        std::vector<std::uint8_t> d;
        // Taken here and in FrameData from the same counter, because fcTL and fdAT chunks share
        // one numbering across the file.
        Put32(d, sequence_++);
        Put32(d, w);
        Put32(d, h);
        Put32(d, x);
        Put32(d, y);
        // Delays are 16-bit fields, high byte first: 100 becomes 0, 100. Put32 would write two
        // bytes too many.
        d.push_back(std::uint8_t(num >> 8));
        d.push_back(std::uint8_t(num));
        d.push_back(std::uint8_t(den >> 8));
        d.push_back(std::uint8_t(den));
        d.push_back(dispose);
        d.push_back(blend);
        return Chunk("fcTL", d);
    }
    // The IDAT payloads of an image as encoded by the engine.
    static std::vector<std::vector<std::uint8_t>> ImageData(const Engine::PixelImage& image) {
        auto png = Engine::ImageFiles::EncodePng(image);
        std::vector<std::vector<std::uint8_t>> out;
        // Starts behind the signature. The 12 covers length, type and CRC, so the loop ends when
        // no whole chunk fits; IEND, with length 0, moves pos exactly to the end.
        for (std::size_t pos = 8; pos + 12 <= png.size();) {
            std::uint32_t len = Read32(&png[pos]);
            std::string type(png.begin() + long(pos) + 4, png.begin() + long(pos) + 8);
            if (type == "IDAT")
                out.emplace_back(png.begin() + long(pos) + 8, png.begin() + long(pos + 8 + len));
            pos += 12 + len;
        }
        return out;
    }
    ApngMaker& Data(const Engine::PixelImage& image) {
        for (auto& d : ImageData(image)) Chunk("IDAT", d);
        return *this;
    }
    ApngMaker& FrameData(const Engine::PixelImage& image) { return FrameData(ImageData(image)); }
    // Already encoded payloads, for files of very many frames.
    ApngMaker& FrameData(const std::vector<std::vector<std::uint8_t>>& payloads) {
        // Each payload becomes an fdAT chunk of its own, led by its own sequence number.
        for (const auto& d : payloads) {
            std::vector<std::uint8_t> body;
            Put32(body, sequence_++);
            body.insert(body.end(), d.begin(), d.end());
            Chunk("fdAT", body);
        }
        return *this;
    }
    ApngMaker& End() { return Chunk("IEND", {}); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    static Engine::PixelImage Solid(int w, int h, Engine::Color32 c) {
        Engine::PixelImage image;
        image.width = w;
        image.height = h;
        // Widened before multiplying, so large sizes do not overflow int.
        image.pixels.assign(std::size_t(w) * std::size_t(h), c);
        return image;
    }

  private:
    static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        // Most significant byte first, as PNG wants it: 100000 becomes 00 01 86 A0.
        for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
    }
    static std::uint32_t Read32(const std::uint8_t* p) {
        // The casts come before the shifts because a byte would be promoted to int, where a shift
        // by 24 can reach the sign bit.
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
               p[3];
    }
    std::vector<std::uint8_t> bytes_;
    // Number of the next fcTL or fdAT chunk. IDAT carries none: FrameControl, Data, FrameControl
    // and FrameData with one payload use 0, 1 and 2.
    std::uint32_t sequence_ = 0;
};

}  // namespace MediaTest

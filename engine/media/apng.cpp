/*
 * Takes an animated PNG apart into complete single-image PNG streams and builds animations from
 * images. Split walks the chunks once, checking length, CRC, order and limits, and passes the
 * compressed data unopened to one Builder for the default image and one for the current frame.
 * While it runs, chunks are only views into the caller's bytes; Finish copies them into the
 * streams that are returned. DecodeFrame then turns one such stream into pixels. Encode goes the
 * other way, relabelling the chunks that ImageFiles::EncodePng produces. Malformed files raise
 * FormatException, bad arguments to Encode raise ArgumentException.
 */
#include "engine/media/apng.h"

#include <zlib.h>

#include <string>
#include <string_view>

#include "engine/core/errors.h"

namespace Engine::Apng {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// PNG limits a chunk length to 2^31 - 1. The limit also keeps length + 4 in Split from wrapping in
// 32 bits.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;
// A palette is at most 768 bytes, its transparency 256; the colour-space
// chunks are shorter still.
constexpr std::uint32_t kMaxPixelChunk = 1024;

// The palette, transparency and colour-space chunks without which a frame's data would be read
// wrongly or shown in other colours.
bool IsPixelChunk(std::string_view type) {
    return type == "PLTE" || type == "tRNS" || type == "gAMA" || type == "cHRM" || type == "sRGB" ||
           type == "sBIT";
}

[[noreturn]] void Fail(const std::string& reason) {
    throw FormatException("Invalid PNG data: " + reason);
}

std::uint32_t Read32(const std::uint8_t* p) {
    // PNG numbers are big-endian: 00 00 01 2C is 300. The casts come before the shifts because a
    // byte of 0x80 or more shifted by 24 would not fit a signed int.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}
std::uint16_t Read16(const std::uint8_t* p) {
    return std::uint16_t(p[0] << 8 | p[1]);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// Both members are views into the bytes given to Split and are valid only as long as those are.
struct Chunk {
    std::string_view type;
    std::span<const std::uint8_t> data;
};

// Appends a chunk with its length and a CRC computed through zlib.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type,
              std::span<const std::uint8_t> data) {
    Put32(out, std::uint32_t(data.size()));
    // The CRC covers the type and the data but not the length, so its start is noted after the
    // length has been written.
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    // data must not point into out, since appending can move the buffer.
    out.insert(out.end(), data.begin(), data.end());
    const auto crc = crc32(0, out.data() + start, uInt(out.size() - start));
    Put32(out, std::uint32_t(crc));
}

// The IHDR of a frame: the file's, with the frame's width and height.
std::vector<std::uint8_t> FrameHeader(std::span<const std::uint8_t> ihdr, std::uint32_t width,
                                      std::uint32_t height) {
    std::vector<std::uint8_t> header;
    Put32(header, width);
    Put32(header, height);
    // The 5 bytes after width and height (bit depth, colour type, compression, filter, interlace)
    // hold for every frame. Split has checked that ihdr is 13 bytes long.
    header.insert(header.end(), ihdr.begin() + 8, ihdr.end());
    return header;
}

// One image's data chunks; the stream is put together at the end, when
// every chunk that describes the pixels has been seen.
class Builder {
  public:
    Builder(std::uint32_t width, std::uint32_t height) : width_(width), height_(height) {}
    // Keeps the view, not the bytes; the copy is made in Finish.
    void Data(std::span<const std::uint8_t> data) { data_.push_back(data); }
    bool hasData() const { return !data_.empty(); }
    std::vector<std::uint8_t> Finish(std::span<const std::uint8_t> ihdr,
                                     const std::vector<Chunk>& shared) const {
        std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
        PutChunk(out, "IHDR", FrameHeader(ihdr, width_, height_));
        for (const Chunk& c : shared) PutChunk(out, c.type, c.data);
        // Each piece stays a chunk of its own. The compressed stream simply runs on from one IDAT
        // to the next, so nothing has to be recompressed.
        for (const auto& d : data_) PutChunk(out, "IDAT", d);
        PutChunk(out, "IEND", {});
        return out;
    }

  private:
    std::uint32_t width_, height_;
    std::vector<std::span<const std::uint8_t>> data_;
};

FrameControl ReadFrameControl(std::span<const std::uint8_t> d, const File& file,
                              std::size_t index) {
    // The fixed size makes every index below valid. Bytes 0 to 3 are the sequence number, which
    // Split has already checked.
    if (d.size() != 26) Fail("frame control " + std::to_string(index) + " has a wrong length");
    FrameControl c;
    c.width = Read32(&d[4]);
    c.height = Read32(&d[8]);
    c.xOffset = Read32(&d[12]);
    c.yOffset = Read32(&d[16]);
    c.delayNum = Read16(&d[20]);
    c.delayDen = Read16(&d[22]);
    c.disposeOp = d[24];
    c.blendOp = d[25];
    const std::string name = "frame " + std::to_string(index);
    if (c.width == 0 || c.height == 0) Fail(name + " is empty");
    // 64-bit sums: offsets near 2^32 must not wrap back inside the canvas.
    if (std::uint64_t(c.xOffset) + c.width > file.width ||
        std::uint64_t(c.yOffset) + c.height > file.height)
        Fail(name + " lies outside the canvas");
    return c;
}

}  // namespace

File Split(std::span<const std::uint8_t> bytes, const Limits& limits) {
    if (bytes.size() < 8 ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        Fail("no PNG signature");

    File file;
    std::span<const std::uint8_t> ihdr;
    std::vector<Chunk> shared;  // chunks before the image data every frame needs (PLTE, tRNS, ...)
    std::optional<Builder> defaultImage, frame;
    FrameControl control;
    std::uint32_t declaredFrames = 0;
    std::uint32_t nextSequence = 0;
    bool seenData = false, dataDone = false, ended = false;
    bool defaultIsFrame = false;

    // Completes the open frame, if there is one. A frame can only close once it has data, and by
    // then the shared chunks are complete, since none are added after the first IDAT.
    auto closeFrame = [&] {
        if (!frame) return;
        if (!frame->hasData())
            Fail("frame " + std::to_string(file.frames.size()) + " has no image data");
        file.frames.push_back({control, frame->Finish(ihdr, shared)});
        frame.reset();
    };
    // fcTL and fdAT share one counter that starts at 0, for example fcTL 0, IDAT, fcTL 1, fdAT 2,
    // fcTL 3. The size test also guarantees the 4 bytes that the fdAT branch strips.
    auto checkSequence = [&](std::span<const std::uint8_t> d) {
        if (d.size() < 4 || Read32(d.data()) != nextSequence)
            Fail("animation chunks out of sequence");
        ++nextSequence;
    };

    std::size_t pos = 8;
    while (!ended) {
        // 12 bytes are the least a chunk takes: length, type and CRC. pos never passes the end, so
        // the subtraction cannot wrap.
        if (bytes.size() - pos < 12) Fail("the data ends before IEND");
        const std::uint32_t length = Read32(&bytes[pos]);
        // The length is compared with what remains rather than added to pos, so a huge value
        // cannot overflow.
        if (length > kMaxChunkLength || bytes.size() - pos - 12 < length)
            Fail("a chunk runs past the end of the data");
        const std::string_view type(reinterpret_cast<const char*>(&bytes[pos + 4]), 4);
        const auto data = bytes.subspan(pos + 8, length);
        const auto crc = crc32(0, &bytes[pos + 4], uInt(length + 4));
        if (std::uint32_t(crc) != Read32(&bytes[pos + 8 + length]))
            Fail("chunk " + std::string(type) + " has a wrong CRC");
        // pos moves on before the chunk is handled, so the continue further down cannot repeat a
        // chunk.
        pos += 12 + std::size_t(length);

        if (ihdr.empty() && type != "IHDR") Fail("the first chunk is not IHDR");
        if (type == "IHDR") {
            if (!ihdr.empty()) Fail("more than one IHDR");
            if (length != 13) Fail("IHDR has a wrong length");
            ihdr = data;
            file.width = Read32(&data[0]);
            file.height = Read32(&data[4]);
            if (file.width == 0 || file.height == 0) Fail("the image is empty");
            // The product is taken in 64 bits, as two 32-bit sides can exceed 32 bits.
            if (file.width > std::uint32_t(limits.maxDimension) ||
                file.height > std::uint32_t(limits.maxDimension) ||
                std::uint64_t(file.width) * file.height > limits.maxPixels)
                Fail("the image is too large: " + std::to_string(file.width) + "x" +
                     std::to_string(file.height));
        } else if (type == "acTL") {
            if (seenData) Fail("animation control after the image data");
            // isPlainPng doubles as the mark that no acTL has been seen yet.
            if (!file.isPlainPng) Fail("more than one animation control");
            if (length != 8) Fail("animation control has a wrong length");
            declaredFrames = Read32(&data[0]);
            if (declaredFrames == 0) Fail("the animation has no frames");
            if (declaredFrames > limits.maxFrames)
                Fail("too many frames: " + std::to_string(declaredFrames));
            file.numPlays = Read32(&data[4]);
            file.isPlainPng = false;
        } else if (type == "fcTL") {
            if (file.isPlainPng) Fail("frame control without animation control");
            checkSequence(data);
            // Must run before control is overwritten, because it stores the previous frame with
            // its control. It also brings frames.size() up to date for the count check and for the
            // index in messages.
            closeFrame();
            if (file.frames.size() >= declaredFrames)
                Fail("more frames than the animation control declares");
            control = ReadFrameControl(data, file, file.frames.size());
            // An fcTL ahead of the first IDAT makes the default image frame 0; otherwise the
            // default image is not part of the animation. A second fcTL before any IDAT fails in
            // closeFrame for lack of data.
            if (!seenData) {
                // This frame's image is the default image itself.
                if (control.width != file.width || control.height != file.height ||
                    control.xOffset != 0 || control.yOffset != 0)
                    Fail("the first frame does not cover the canvas");
                defaultIsFrame = true;
            }
            frame.emplace(control.width, control.height);
        } else if (type == "IDAT") {
            if (dataDone) Fail("image data is not contiguous");
            if (!defaultImage) defaultImage.emplace(file.width, file.height);
            defaultImage->Data(data);
            // The same data then serves both the default image and frame 0.
            if (defaultIsFrame && frame) frame->Data(data);
            seenData = true;
        } else if (type == "fdAT") {
            checkSequence(data);
            // While frame 0 is still open and is the default image, its data may come only from
            // IDAT. This also rules out any fdAT before the first IDAT.
            if (!frame || (defaultIsFrame && file.frames.empty()))
                Fail("frame data without its frame control");
            // Without the sequence number the rest is ordinary IDAT content.
            frame->Data(data.subspan(4));
        } else if (type == "IEND") {
            ended = true;
        } else {
            // Set here as well because the continue below skips the general check at the end of
            // the loop.
            if (seenData) dataDone = true;
            // The chunks that say how to read the pixels go into every
            // frame's stream; they are small by nature, and a large one would
            // be copied into every frame, so it is refused.
            if (!seenData && IsPixelChunk(type)) {
                if (length > kMaxPixelChunk) Fail("chunk " + std::string(type) + " is too long");
                shared.push_back({type, data});
            }
            continue;
        }
        // Any other chunk ends the run of IDAT chunks, and a later IDAT is refused.
        if (seenData && type != "IDAT") dataDone = true;
    }
    if (!seenData) Fail("no image data");
    // The last frame has no following fcTL to close it. This has to come before the count is
    // compared.
    closeFrame();
    if (!file.isPlainPng && file.frames.size() != declaredFrames)
        Fail("the animation control declares " + std::to_string(declaredFrames) +
             " frames but the file holds " + std::to_string(file.frames.size()));
    // A plain PNG arrives here with no frames and only this image.
    file.defaultImage = defaultImage->Finish(ihdr, shared);
    return file;
}

std::vector<std::uint8_t> Encode(std::span<const EncodeFrame> frames, std::uint32_t numPlays) {
    if (frames.empty()) throw ArgumentException("An animation needs at least one frame");
    const int width = frames[0].image.width, height = frames[0].image.height;
    std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const PixelImage& image = frames[i].image;
        // Frame 0 is tested too, which catches an empty first image.
        if (image.empty() || image.width != width || image.height != height)
            throw ArgumentException("Every frame of an animation must have the first frame's size");
        const std::vector<std::uint8_t> png = ImageFiles::EncodePng(image);
        // The encoder's stream: signature, IHDR, data chunks, IEND.
        std::size_t pos = 8;
        // Every chunk is visited, but only IHDR and IDAT are carried over; the single IEND is
        // written after the last frame.
        while (pos + 12 <= png.size()) {
            const std::uint32_t length = Read32(&png[pos]);
            const std::string_view type(reinterpret_cast<const char*>(&png[pos + 4]), 4);
            const std::span<const std::uint8_t> data(&png[pos + 8], length);
            pos += 12 + std::size_t(length);
            // The file gets one IHDR, that of the first frame, followed at once by acTL, which
            // must come before the image data.
            if (type == "IHDR" && i == 0) {
                PutChunk(out, "IHDR", data);
                std::vector<std::uint8_t> actl;
                Put32(actl, std::uint32_t(frames.size()));
                Put32(actl, numPlays);
                PutChunk(out, "acTL", actl);
            }
            // Each image's IHDR marks the place for its fcTL, just ahead of its data.
            if (type == "IHDR") {
                std::vector<std::uint8_t> fctl;
                Put32(fctl, sequence++);
                Put32(fctl, std::uint32_t(width));
                Put32(fctl, std::uint32_t(height));
                // Both offsets are 0, as each frame covers the whole canvas.
                Put32(fctl, 0);
                Put32(fctl, 0);
                // High byte first: a delayNum of 300 is written as 01 2C.
                fctl.push_back(std::uint8_t(frames[i].delayNum >> 8));
                fctl.push_back(std::uint8_t(frames[i].delayNum));
                fctl.push_back(std::uint8_t(frames[i].delayDen >> 8));
                fctl.push_back(std::uint8_t(frames[i].delayDen));
                fctl.push_back(0);  // dispose: none
                fctl.push_back(0);  // blend: source
                PutChunk(out, "fcTL", fctl);
            } else if (type == "IDAT") {
                // Frame 0 stays IDAT, so viewers that know nothing of animation show it as a still
                // picture. Later frames become fdAT with a sequence number in front.
                if (i == 0) {
                    PutChunk(out, "IDAT", data);
                } else {
                    std::vector<std::uint8_t> fdat;
                    Put32(fdat, sequence++);
                    fdat.insert(fdat.end(), data.begin(), data.end());
                    PutChunk(out, "fdAT", fdat);
                }
            }
        }
    }
    PutChunk(out, "IEND", {});
    return out;
}

PixelImage DecodeFrame(const Frame& frame) {
    auto image = ImageFiles::Decode(frame.png);
    if (!image) throw FormatException("Invalid PNG data: a frame's image does not decode");
    // The size inside the stream and the one in the control block are separate values in a Frame,
    // so they are compared before the pixels are handed out.
    if (std::uint32_t(image->width) != frame.control.width ||
        std::uint32_t(image->height) != frame.control.height)
        throw FormatException("Invalid PNG data: a frame's image is not the size of its block");
    return std::move(*image);
}

}  // namespace Engine::Apng

/*
 * Loads a deck image in steps: read the file under a byte cap, compare the size its header claims
 * with the side limit, then decode. A step that fails returns through one lambda, which drops any
 * texture and records the kind of problem with a message naming the file. HeaderSize only filters:
 * when it finds no size, the bytes still go to the decoder, which decides.
 */
#include "game/content/deckfiles/deck_image.h"

#include <cstdint>
#include <new>
#include <span>

#include "engine/core/errors.h"
#include "engine/system/files.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/content/settings/content_settings.h"

namespace Charadix {

namespace {

// A deck image file larger than this is not read at all: at the largest
// side the settings allow, a sound PNG or JPEG stays far below it.
constexpr std::size_t kMaxImageFileBytes = 64u << 20;

// Each byte passes through uint8_t because char may be signed, and 0x80 would otherwise widen with
// its upper bits set. The bytes 00 00 01 02 give 258. The caller makes sure that at + 3 lies
// within the string.
std::uint32_t Be32(const std::string& b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) |
           (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}
unsigned Be16(const std::string& b, std::size_t at) {
    return (unsigned(std::uint8_t(b[at])) << 8) | unsigned(std::uint8_t(b[at + 1]));
}

// Returned by reference so that the setter can replace it. Nothing locks it, so set it while no
// read is running.
DeckImage::Decoder& TestDecoder() {
    static DeckImage::Decoder decoder;
    return decoder;
}

}  // namespace

void DeckImage::SetDecoderForTests(Decoder decoder) {
    TestDecoder() = std::move(decoder);
}

bool DeckImage::HeaderSize(const std::string& b, int& width, int& height) {
    // PNG: the signature, then the IHDR chunk with width and height.
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    // The 24 bytes are the signature (0 to 7), the chunk's length (8 to 11) and type (12 to 15),
    // the width (16 to 19) and the height (20 to 23).
    if (b.size() >= 24 && b.compare(0, 8, kPng, 8) == 0 && b.compare(12, 4, "IHDR") == 0) {
        const std::uint32_t w = Be32(b, 16), h = Be32(b, 20);
        // Beyond int's range the casts below would give negative sizes.
        if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    // JPEG: markers up to the first start-of-frame, which holds the size.
    if (b.size() < 4 || std::uint8_t(b[0]) != 0xFF || std::uint8_t(b[1]) != 0xD8) return false;
    std::size_t at = 2;
    // Each step needs two marker bytes and two length bytes; a file cut short ends the loop
    // without a size.
    while (at + 4 <= b.size()) {
        if (std::uint8_t(b[at]) != 0xFF) return false;
        const std::uint8_t marker = std::uint8_t(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone, with no length after them.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const unsigned length = Be16(b, at + 2);
        if (length < 2) return false;
        // C4, C8 and CC lie among the frame markers but start no frame.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return false;
            // One byte of sample precision follows the length, then the height before the width,
            // the reverse of PNG.
            height = static_cast<int>(Be16(b, at + 5));
            width = static_cast<int>(Be16(b, at + 7));
            return true;
        }
        // The length counts its own two bytes but not the marker: a segment of length 16 at offset
        // 2 moves on to 20. Past the end, the loop stops.
        at += 2 + length;
    }
    return false;
}

DeckImage DeckImage::Read(const std::string& path, int maxSide) {
    DeckImage out;
    const auto fail = [&out, &path](Problem problem, const std::string& what) {
        out.texture.reset();
        out.problem = problem;
        out.why = path + ": " + what;
        return out;
    };
    std::string bytes;
    try {
        if (!Engine::File::ReadOwnFile(path, kMaxImageFileBytes, bytes))
            return fail(Problem::TooLarge, "the file is larger than an image may be");
    } catch (const Engine::FileNotFoundException&) {
        return fail(Problem::Missing, "there is no such file");
    } catch (const std::bad_alloc&) {
        return fail(Problem::OutOfMemory, "out of memory while reading it");
    } catch (const std::exception& e) {
        return fail(Problem::NotAFile, e.what());
    }
    if (bytes.empty()) return fail(Problem::Empty, "the file is empty");
    const int limit = maxSide > 0 ? maxSide : ContentSettings::Current().maxImageSide;
    int width = 0, height = 0;
    // A side equal to the limit passes: with 2048, 2048 x 2048 goes on to the decoder and 2049 x
    // 10 is refused.
    if (HeaderSize(bytes, width, height) && (width > limit || height > limit))
        return fail(Problem::TooLarge, std::to_string(width) + " x " + std::to_string(height) +
                                           " is larger than the " + std::to_string(limit) +
                                           " a side allowed");
    try {
        const std::span<const std::uint8_t> data(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        out.texture = TestDecoder() ? TestDecoder()(data)
                                    : std::make_shared<Tavrix::AdvancedTexture>(data, true);
    } catch (const std::bad_alloc&) {
        return fail(Problem::OutOfMemory, "out of memory while decoding it");
    } catch (const std::exception& e) {
        return fail(Problem::NotAnImage, e.what());
    }
    // A decoder may return without throwing and still have no usable picture. The pointer is
    // tested first, as the other two tests go through it.
    if (!out.texture || !out.texture->decoded() || !out.texture->activeTexture2D())
        return fail(Problem::NotAnImage, "it does not decode as an image");
    return out;
}

}  // namespace Charadix

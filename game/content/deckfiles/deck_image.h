#pragma once
// Reading one image of a deck folder (cover, back, overlay, banner) as the
// server left it: only a regular file is read (a FIFO, a folder or a link in
// its place is not waited on nor followed), a header claiming more than the
// image-side setting allows is refused before any pixel memory is taken,
// and running out of memory while decoding is told apart from a damaged
// file, since the deck itself may well be sound.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

struct DeckImage {
    enum class Problem { None, Missing, NotAFile, Empty, TooLarge, NotAnImage, OutOfMemory };

    std::shared_ptr<Tavrix::AdvancedTexture> texture;  // set exactly when problem is None
    Problem problem = Problem::None;
    std::string why;  // for the log, naming the file

    // The file decoded (with pre-rendering on), or why not; maxSide 0 takes
    // the image-side setting.
    static DeckImage Read(const std::string& path, int maxSide = 0);
    // Width and height from a PNG or JPEG header; false when the bytes are
    // neither or the header cannot be read.
    static bool HeaderSize(const std::string& bytes, int& width, int& height);

    // Tests stand in for the decoder (to run out of memory, say); empty
    // puts the real one back.
    using Decoder =
        std::function<std::shared_ptr<Tavrix::AdvancedTexture>(std::span<const std::uint8_t>)>;
    static void SetDecoderForTests(Decoder decoder);
};

}  // namespace Charadix

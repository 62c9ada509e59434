/*
 * Decodes PNG and JPEG bytes into RGBA pixels and encodes such pixels back, mostly with no buffer
 * between library and destination. The leading bytes choose the format; a PNG goes first to a
 * reader on libpng's low-level API, and what that one declines goes to the simplified API. The
 * error callbacks leave by longjmp, so each step that can jump is a function returning false, and
 * its caller logs the kept message. Sizes are checked against the cap before pixel memory is
 * requested. PixelImage keeps its top row first, textures and DecodedPixels their bottom row.
 */
#include "engine/media/image_io.h"

// clang-format off
#include <algorithm>
#include <cstdio>
#include <cstdlib>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace Engine::ImageFiles {

namespace {

// The length test has to come first, since png_sig_cmp reads all eight signature bytes.
bool IsPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

// The third byte is the start of the marker after the start-of-image one, so FF D8 alone is not
// enough.
bool IsJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Both ends are inclusive: with a cap of 4096, 4096x1 passes, while 4097x1 and 0x5 do not.
bool WithinCap(std::uint64_t width, std::uint64_t height, int maxDimension) {
    return width >= 1 && height >= 1 && width <= std::uint64_t(maxDimension) &&
           height <= std::uint64_t(maxDimension);
}

std::string SizeText(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The plain reader: libpng's own API for the PNG files most images are (8
// bits a channel or fewer, and no gamma of their own to convert: an sRGB
// chunk or none), giving the same bytes as the simplified reader below but
// without checking zlib's Adler-32 of the decompressed rows. The chunks'
// CRCs already cover every byte read, and that second checksum over the
// rows was about a seventh of a deck cover's decode.
struct PlainPngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::span<const std::uint8_t> bytes;
    // Never exceeds bytes.size(), which keeps the subtraction in PlainPngRead from wrapping.
    std::size_t at = 0;
    // Filled by PlainPngFail just before it jumps, and read by DecodePlainPngInto once the step
    // has returned false.
    char message[256] = {};
    // Armed anew by each step: jumping into a function that has already returned is undefined, so
    // a step can't rely on the one before it.
    std::jmp_buf jump;

    PlainPngReader() = default;
    // Not copyable, because libpng holds this object's address for its callbacks and the
    // destructor frees the handles.
    PlainPngReader(const PlainPngReader&) = delete;
    PlainPngReader& operator=(const PlainPngReader&) = delete;
    // Covers every way out of DecodePlainPngInto, an exception from room included; info may still
    // be null if its creation failed.
    ~PlainPngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// libpng requires that an error handler does not return. The text is copied, cut to 255 characters
// if need be, because it may sit in a stack frame that the jump discards.
[[noreturn]] void PlainPngFail(png_structp png, png_const_charp message) {
    auto* reader = static_cast<PlainPngReader*>(png_get_error_ptr(png));
    std::snprintf(reader->message, sizeof reader->message, "%s", message);
    std::longjmp(reader->jump, 1);
}

// Warnings are dropped; without a callback libpng would print them to stderr.
void PlainPngWarning(png_structp, png_const_charp) {}

// Hands libpng the next bytes of the span. With 100 bytes and at = 96, a request for 8 finds only
// 4 left and ends the decode through png_error, which does not return, so nothing is copied.
void PlainPngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<PlainPngReader*>(png_get_io_ptr(png));
    if (reader->bytes.size() - reader->at < length) png_error(png, "Read beyond end of data");
    std::memcpy(out, reader->bytes.data() + reader->at, length);
    reader->at += length;
}

// Each step is a function of its own, holding nothing that needs a
// destructor: libpng reports an error by jumping back to the step's setjmp.
bool PlainPngHeader(PlainPngReader& r) {
    if (setjmp(r.jump)) return false;
    png_set_read_fn(r.png, &r, PlainPngRead);
    png_set_option(r.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    // Stops before the first image data, so the size and the colour chunks are known without a row
    // being decompressed.
    png_read_info(r.png, r.info);
    return true;
}

// Whether the simplified reader would convert anything but the layout.
bool PlainPngIsPlain(const PlainPngReader& r) {
    // 16-bit channels would have to be scaled down, which is left to the simplified reader.
    if (png_get_bit_depth(r.png, r.info) > 8) return false;
    // A gAMA chunk counts only when no sRGB chunk stands beside it.
    return !png_get_valid(r.png, r.info, PNG_INFO_gAMA) || png_get_valid(r.png, r.info, PNG_INFO_sRGB);
}

// Requests the transforms that bring each colour type to four bytes a pixel. A 2-bit gray image
// without tRNS, for example, is expanded to 8 bits, spread to RGB and given an alpha of 0xFF.
// Nothing is decoded yet.
bool PlainPngToRgba(PlainPngReader& r) {
    if (setjmp(r.jump)) return false;
    const int type = png_get_color_type(r.png, r.info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(r.png, r.info) < 8)
        png_set_expand_gray_1_2_4_to_8(r.png);
    if (png_get_valid(r.png, r.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(r.png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(r.png);
    // Opaque alpha is added only where neither the colour type nor a tRNS chunk supplies one.
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(r.png, r.info, PNG_INFO_tRNS))
        png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
    // Must precede png_read_update_info, which settles the transforms and the row size that the
    // caller compares with its stride.
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    return true;
}

// The row table belongs to the caller: a vector in here would be skipped by the jump and leak.
// Interlaced images are read in all their passes by the one call.
bool PlainPngRows(PlainPngReader& r, png_bytepp rows) {
    if (setjmp(r.jump)) return false;
    png_read_image(r.png, rows);
    return true;
}

// NotPlain is returned only before room has been called and without a log line, so the other
// reader can start afresh. Failed is final, and has been logged unless room refused.
enum class PlainPng { Decoded, Failed, NotPlain };

// The order matters: header, cap, plainness, transforms, row size, and only then room, so memory
// is requested for an image already known to fit. An image over the cap is Failed rather than
// NotPlain, as the other reader would refuse it too.
template <typename Room>
PlainPng DecodePlainPngInto(std::span<const std::uint8_t> bytes, int maxDimension, bool bottomUp,
                            Room& room) {
    PlainPngReader r;
    r.bytes = bytes;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, PlainPngFail, PlainPngWarning);
    if (!r.png) return PlainPng::NotPlain;
    r.info = png_create_info_struct(r.png);
    if (!r.info) return PlainPng::NotPlain;
    if (!PlainPngHeader(r)) {
        Debug::LogWarning(std::string("Image data could not be decoded: ") + r.message);
        return PlainPng::Failed;
    }
    const std::uint64_t width = png_get_image_width(r.png, r.info);
    const std::uint64_t height = png_get_image_height(r.png, r.info);
    if (!WithinCap(width, height, maxDimension)) {
        Debug::LogWarning("Image is too large to decode: " + SizeText(width, height));
        return PlainPng::Failed;
    }
    if (!PlainPngIsPlain(r)) return PlainPng::NotPlain;
    if (!PlainPngToRgba(r)) {
        Debug::LogWarning(std::string("Image data could not be decoded: ") + r.message);
        return PlainPng::Failed;
    }
    const std::size_t stride = std::size_t(width) * 4;
    // room hands out exactly width times 4 bytes a row, so a longer row from libpng would run past
    // the buffer. A width of 3 must give 12.
    if (png_get_rowbytes(r.png, r.info) != stride) return PlainPng::NotPlain;
    Color32* pixels = room(int(width), int(height));
    if (!pixels) return PlainPng::Failed;
    // One pointer per file row, which is how the order is turned without a second pass. With a
    // height of 3 and bottomUp, file row 0 lands at base + 2 * stride and file row 2 at base.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    auto* base = reinterpret_cast<png_bytep>(pixels);
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = base + (bottomUp ? rows.size() - 1 - y : y) * stride;
    // A failure here may leave the pixels partly written; the callers discard the image then.
    if (!PlainPngRows(r, rows.data())) {
        Debug::LogWarning(std::string("Image data could not be decoded: ") + r.message);
        return PlainPng::Failed;
    }
    return PlainPng::Decoded;
}

// Decodes into the pixels that room(width, height) hands out, top row
// first, or bottom row first with bottomUp (libpng writes the rows in that
// order itself). room returns null to refuse.
template <typename Room>
bool DecodePngInto(std::span<const std::uint8_t> bytes, int maxDimension, bool bottomUp,
                   Room&& room) {
    switch (DecodePlainPngInto(bytes, maxDimension, bottomUp, room)) {
        case PlainPng::Decoded:
            return true;
        case PlainPng::Failed:
            return false;
        case PlainPng::NotPlain:
            break;
    }
    // The simplified reader starts again from the first byte and does the conversions the plain
    // one declined, such as 16-bit channels and a gamma of the file's own.
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        Debug::LogWarning(std::string("Image data could not be decoded: ") + png.message);
        return false;
    }
    // From here on png owns memory inside libpng, so each early exit has to call png_image_free.
    if (!WithinCap(png.width, png.height, maxDimension)) {
        Debug::LogWarning("Image is too large to decode: " + SizeText(png.width, png.height));
        png_image_free(&png);
        return false;
    }
    // Set after the header is read and before the pixels are: it tells libpng which layout to
    // convert to.
    png.format = PNG_FORMAT_RGBA;
    Color32* pixels = nullptr;
    // room allocates and may throw; png_image is a C struct without a destructor, so it is freed
    // by hand before the exception goes on.
    try {
        pixels = room(int(png.width), int(png.height));
    } catch (...) {
        png_image_free(&png);
        throw;
    }
    if (!pixels) {
        png_image_free(&png);
        return false;
    }
    // A negative stride tells libpng that the bottom row comes first.
    const png_int_32 stride = png_int_32(PNG_IMAGE_ROW_STRIDE(png));
    // On success libpng has released its own state by the time this returns, so the path below
    // needs no png_image_free.
    if (!png_image_finish_read(&png, nullptr, pixels, bottomUp ? -stride : stride, nullptr)) {
        Debug::LogWarning(std::string("Image data could not be decoded: ") + png.message);
        png_image_free(&png);
        return false;
    }
    return true;
}

std::optional<PixelImage> DecodePng(std::span<const std::uint8_t> bytes, int maxDimension) {
    PixelImage image;
    const bool ok = DecodePngInto(bytes, maxDimension, false, [&image](int w, int h) {
        image.width = w;
        image.height = h;
        image.pixels.resize(std::size_t(w) * std::size_t(h));
        return image.pixels.data();
    });
    if (!ok) return std::nullopt;
    return image;
}

// libjpeg reports errors through a callback that must not return: it jumps
// back to the decode call, which then cleans up.
struct JpegError {
    // Must stay the first member: JpegFail gets only a pointer to the manager and casts it to the
    // whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The message is formatted before the jump, because the decode or encode function destroys info
// right after landing.
[[noreturn]] void JpegFail(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Silences warnings and trace output. Data that libjpeg only warns about is still decoded; just
// the errors that reach JpegFail end the work.
void JpegQuiet(j_common_ptr, int) {}

// Where a JPEG decode writes: rows of width pixels, the top row first or
// the bottom row first.
struct JpegTarget {
    // One of the two pointers is set, and Row and the decoder test image first.
    PixelImage* image = nullptr;   // top row first, resized here
    DecodedPixels* bottomUp = nullptr;  // else this, its buffer taken here
    // With a height of 3, y = 0 gives stored row 0 for image but stored row 2 for bottomUp.
    Color32* Row(std::size_t y, std::size_t width, std::size_t height) {
        if (image) return &image->pixels[y * width];
        return &bottomUp->pixels[(height - 1 - y) * width];
    }
};

// Kept free of objects with destructors: longjmp skips them.
bool DecodeJpegInto(std::span<const std::uint8_t> bytes, int maxDimension, JpegTarget& target,
                    JpegError& error) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&error.manager);
    // The hooks are in place before jpeg_create_decompress, which can itself report an error.
    error.manager.error_exit = JpegFail;
    error.manager.emit_message = JpegQuiet;
    error.message[0] = 0;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg reads straight from the span and makes no copy, so the bytes must stay alive until
    // the decode ends.
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // No libjpeg error, so the text is put into the same buffer by hand and the caller logs both
    // kinds alike.
    if (!WithinCap(info.image_width, info.image_height, maxDimension)) {
        std::snprintf(error.message, sizeof error.message, "too large to decode: %ux%u",
                      unsigned(info.image_width), unsigned(info.image_height));
        jpeg_destroy_decompress(&info);
        return false;
    }
    // A libjpeg-turbo colour space that fills alpha with 255. It has to stand between
    // jpeg_read_header, which sets the default, and jpeg_start_decompress, which fixes the choice.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The output size is settled only once decompression has started.
    const std::size_t width = info.output_width, height = info.output_height;
    if (target.image) {
        target.image->width = int(width);
        target.image->height = int(height);
        target.image->pixels.resize(width * height);
    } else {
        target.bottomUp->width = int(width);
        target.bottomUp->height = int(height);
        target.bottomUp->pixels = PixelBuffer(width * height);
    }
    // RGBA scanlines are Color32 rows: each is written where it belongs.
    while (info.output_scanline < info.output_height) {
        JSAMPROW line = reinterpret_cast<JSAMPROW>(target.Row(info.output_scanline, width, height));
        // Advances output_scanline, so the destination row is worked out before the call and anew
        // for each line.
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Kept free of objects with destructors, as the decoder above.
bool EncodeJpegInto(const PixelImage& image, int quality, unsigned char** out,
                    unsigned long* size, JpegError& error, std::vector<std::uint8_t>& row) {
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    error.manager.emit_message = JpegQuiet;
    error.message[0] = 0;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = JDIMENSION(image.width);
    info.image_height = JDIMENSION(image.height);
    // Four bytes come in per pixel, but JPEG stores no alpha, so it is lost.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // Derives its settings from in_color_space, so it comes after that is set; the quality then
    // adjusts the tables it made.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // The buffer is the caller's, so its memory is released even when an error jumps out of this
    // function.
    row.resize(std::size_t(image.width) * 4);
    while (info.next_scanline < info.image_height) {
        // Copied because libjpeg takes scanlines through a non-const pointer, while the image is
        // const.
        std::memcpy(row.data(), &image.pixels[std::size_t(info.next_scanline) * std::size_t(image.width)],
                    row.size());
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

std::optional<PixelImage> DecodeJpeg(std::span<const std::uint8_t> bytes, int maxDimension) {
    PixelImage image;
    JpegError error;
    JpegTarget target{&image, nullptr};
    if (!DecodeJpegInto(bytes, maxDimension, target, error)) {
        Debug::LogWarning(std::string("Image data could not be decoded: ") + error.message);
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<PixelImage> Decode(std::span<const std::uint8_t> bytes, int maxDimension) {
    if (bytes.empty()) {
        Debug::LogWarning("Image data is empty");
        return std::nullopt;
    }
    if (IsPng(bytes)) return DecodePng(bytes, maxDimension);
    if (IsJpeg(bytes)) return DecodeJpeg(bytes, maxDimension);
    Debug::LogWarning("Image data could not be decoded: neither PNG nor JPEG");
    return std::nullopt;
}

std::optional<DecodedPixels> DecodeBottomUp(std::span<const std::uint8_t> bytes,
                                            int maxDimension) {
    if (bytes.empty()) {
        Debug::LogWarning("Image data is empty");
        return std::nullopt;
    }
    // The result is meant for a texture, so the texture's own limit applies even if the caller
    // allows more.
    maxDimension = std::min(maxDimension, Texture2D::kMaxDimension);
    DecodedPixels decoded;
    if (IsPng(bytes)) {
        // Called once the size has passed the cap; the buffer it returns is the one libpng fills,
        // last file row first.
        const bool ok = DecodePngInto(bytes, maxDimension, true, [&decoded](int w, int h) {
            decoded.width = w;
            decoded.height = h;
            decoded.pixels = PixelBuffer(std::size_t(w) * std::size_t(h));
            return decoded.pixels.data();
        });
        if (!ok) return std::nullopt;
        return decoded;
    }
    if (IsJpeg(bytes)) {
        JpegError error;
        JpegTarget target{nullptr, &decoded};
        if (!DecodeJpegInto(bytes, maxDimension, target, error)) {
            Debug::LogWarning(std::string("Image data could not be decoded: ") + error.message);
            return std::nullopt;
        }
        return decoded;
    }
    Debug::LogWarning("Image data could not be decoded: neither PNG nor JPEG");
    return std::nullopt;
}

std::optional<PixelImage> Load(const std::string& path, int maxDimension) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogWarning("Image file could not be opened: " + path);
        return std::nullopt;
    }
    // The whole file is read into memory; an empty one opens without trouble and is then turned
    // down by Decode.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return Decode(bytes, maxDimension);
}

// Null for an empty image or one beyond the texture limit, with nothing logged. Otherwise the row
// order is reversed: of 3 rows, image row 0 becomes texture row 2.
std::shared_ptr<Texture2D> ToTexture(const PixelImage& image) {
    if (image.empty() || image.width > Texture2D::kMaxDimension ||
        image.height > Texture2D::kMaxDimension)
        return nullptr;
    // Each row is written once, into the buffer the texture adopts.
    PixelBuffer rows(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&rows[std::size_t(image.height - 1 - y) * std::size_t(image.width)],
                    &image.pixels[std::size_t(y) * std::size_t(image.width)],
                    std::size_t(image.width) * 4);
    return std::make_shared<Texture2D>(image.width, image.height, std::move(rows));
}

// The reverse of ToTexture: texture row 0, the bottom one, becomes the image's last row.
PixelImage FromTexture(const Texture2D& texture) {
    PixelImage image;
    image.width = texture.width();
    image.height = texture.height();
    std::vector<Color32> rows = texture.GetPixels32();
    image.pixels.resize(rows.size());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[std::size_t(image.height - 1 - y) * std::size_t(image.width)],
                    &rows[std::size_t(y) * std::size_t(image.width)], std::size_t(image.width) * 4);
    return image;
}

// Null when either loading or the conversion fails; the texture is named after its path.
std::shared_ptr<Texture2D> LoadTexture(const std::string& path) {
    auto image = Load(path);
    if (!image) return nullptr;
    auto texture = ToTexture(*image);
    if (texture) texture->setName(path);
    return texture;
}

std::vector<std::uint8_t> EncodePng(const PixelImage& image) {
    if (image.empty()) {
        Debug::LogError("An empty image cannot be encoded as PNG");
        return {};
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // A null buffer makes libpng only work out the size. The zero stride means the rows lie
    // packed, width pixels each.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) {
        Debug::LogError(std::string("PNG could not be encoded: ") + png.message);
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
        Debug::LogError(std::string("PNG could not be encoded: ") + png.message);
        return {};
    }
    // The second call sets size to the bytes really written, so the vector is cut to that.
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> EncodeJpeg(const PixelImage& image, int quality) {
    // EncodeJpegInto indexes the pixels by width and height without checks of its own, so the
    // count must match exactly.
    if (image.empty() || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height)) {
        Debug::LogWarning("An empty image can't be written as JPEG.");
        return {};
    }
    quality = std::clamp(quality, 1, 100);
    // Null and zero make jpeg_mem_dest allocate the output itself with malloc, which is why it is
    // copied into a vector and released with std::free.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    JpegError error;
    std::vector<std::uint8_t> row;
    const bool ok = EncodeJpegInto(image, quality, &out, &size, error, row);
    std::vector<std::uint8_t> bytes;
    if (ok && out) bytes.assign(out, out + size);
    std::free(out);
    if (!ok) Debug::LogWarning(std::string("Image could not be encoded as JPEG: ") + error.message);
    return bytes;
}

bool WritePng(const std::string& path, const PixelImage& image) {
    if (image.empty()) {
        Debug::LogError("An empty image cannot be written: " + path);
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        Debug::LogError("PNG could not be written to " + path + ": " + png.message);
        return false;
    }
    return true;
}

}  // namespace Engine::ImageFiles

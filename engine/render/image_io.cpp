/*
 * Moves pixels between image files, top-down RGBA images in memory and bottom-up textures. Loading
 * runs from Load through Decode and FromSurface to a PixelImage, which ToTexture flips into a
 * texture; FromTexture flips back, and WritePng stores the result. Failures come back as nullopt,
 * null or false instead of exceptions thrown here, and the decoding and file steps log a warning
 * or an error.
 */
#include "engine/render/image_io.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace Engine::ImageFiles {

namespace {

bool StartImageLoader() {
    // The static runs IMG_Init once, on the first call, and later calls reuse the answer. It is
    // true when at least one of the two formats is available.
    static const bool ready =
        (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG)) != 0;
    return ready;
}

// Takes ownership of the surface and frees it on each path, including a failed conversion. Null is
// accepted, so a failed load can be passed straight in.
std::optional<PixelImage> FromSurface(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    // RGBA32 means the byte order R, G, B, A on any endianness, which is what lets the rows be
    // copied directly into Color32.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(std::size_t(rgba->w) * std::size_t(rgba->h));
    SDL_LockSurface(rgba);
    // Rows are copied one by one because a surface's pitch may include padding: a row 3 pixels
    // wide holds 12 bytes of pixels, but the next row may start later than that.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            &image.pixels[std::size_t(y) * std::size_t(rgba->w)],
            static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch,
            std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

std::optional<PixelImage> Decode(std::span<const std::uint8_t> bytes) {
    StartImageLoader();
    if (bytes.empty()) {
        Debug::LogWarning("Image data is empty");
        return std::nullopt;
    }
    // SDL reads the caller's memory in place without copying it, so bytes must stay alive until
    // the load below has finished.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The argument 1 makes IMG_Load_RW close the stream itself, on failure too, so rw must not be
    // closed here.
    auto image = FromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!image)
        Debug::LogWarning(std::string("Image data could not be decoded: ") + IMG_GetError());
    return image;
}

std::optional<PixelImage> Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogWarning("Image file could not be opened: " + path);
        return std::nullopt;
    }
    // An empty file gets through the open check and is then turned down by Decode with its own
    // warning.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return Decode(bytes);
}

std::shared_ptr<Texture2D> ToTexture(const PixelImage& image) {
    if (image.empty() || image.width > Texture2D::kMaxDimension ||
        image.height > Texture2D::kMaxDimension)
        return nullptr;
    auto texture = std::make_shared<Texture2D>(image.width, image.height);
    std::vector<Color32> rows(image.pixels.size());
    // Source row y lands in row height - 1 - y: with three rows, row 0 goes to row 2 and row 1
    // stays.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&rows[std::size_t(image.height - 1 - y) * std::size_t(image.width)],
                    &image.pixels[std::size_t(y) * std::size_t(image.width)],
                    std::size_t(image.width) * 4);
    texture->SetPixels32(rows);
    return texture;
}

PixelImage FromTexture(const Texture2D& texture) {
    PixelImage image;
    image.width = texture.width();
    image.height = texture.height();
    std::vector<Color32> rows = texture.GetPixels32();
    image.pixels.resize(rows.size());
    // The same flip as in ToTexture; applying both restores the original row order.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[std::size_t(image.height - 1 - y) * std::size_t(image.width)],
                    &rows[std::size_t(y) * std::size_t(image.width)], std::size_t(image.width) * 4);
    return image;
}

std::shared_ptr<Texture2D> LoadTexture(const std::string& path) {
    auto image = Load(path);
    if (!image) return nullptr;
    auto texture = ToTexture(*image);
    if (texture) texture->setName(path);
    return texture;
}

bool WritePng(const std::string& path, const PixelImage& image) {
    if (image.empty()) {
        Debug::LogError("An empty image cannot be written: " + path);
        return false;
    }
    png_image png;
    // libpng's simplified interface expects the struct zeroed, with the version set, before use.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The zeros mean no conversion to 8 bits and a row stride worked out from the width, which
    // fits because the pixels are tightly packed. On failure libpng leaves the reason in
    // png.message.
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        Debug::LogError("PNG could not be written to " + path + ": " + png.message);
        return false;
    }
    return true;
}

}  // namespace Engine::ImageFiles

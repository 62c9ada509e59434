#include "framework/foundation/scene/texture_extensions.h"

#include <algorithm>
#include <vector>

#include "engine/core/errors.h"

namespace Tavrix {

using Engine::Color;
using Engine::Texture2D;

void TextureExtensions::CheckTextureSize(int width, int height) {
    if (width < MIN_TEXTURE_DIMENSION)
        throw Engine::ArgumentOutOfRangeException("width", "value bellow valid minimum");
    if (height < MIN_TEXTURE_DIMENSION)
        throw Engine::ArgumentOutOfRangeException("height", "value bellow valid minimum");
}

std::unique_ptr<Texture2D> TextureExtensions::GetColorTexture(int width, int height, Color color) {
    CheckTextureSize(width, height);
    auto tex = std::make_unique<Texture2D>(width, height, Engine::TextureFormat::ARGB32, false);
    tex->SetPixels(std::vector<Color>(static_cast<std::size_t>(width) * height, color));
    tex->Apply();
    return tex;
}

std::unique_ptr<Texture2D> TextureExtensions::GetCheckerTexture(int width, int height, int columns,
                                                                int rows, Color color1,
                                                                Color color2) {
    CheckTextureSize(width, height);
    if (columns < 1)
        throw Engine::ArgumentOutOfRangeException("columns", "value can't be less than 1");
    if (rows < 1) throw Engine::ArgumentOutOfRangeException("rows", "value can't be less than 1");
    auto tex = std::make_unique<Texture2D>(width, height, Engine::TextureFormat::ARGB32, false);
    const int cw = std::max(1, width / columns), ch = std::max(1, height / rows);
    std::vector<Color> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] =
                (x / cw + y / ch) % 2 == 0 ? color1 : color2;
    tex->SetPixels(pixels);
    tex->Apply();
    return tex;
}

}  // namespace Tavrix

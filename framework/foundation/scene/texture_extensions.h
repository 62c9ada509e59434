#pragma once
// Textures of one colour or of a checker pattern.

#include <memory>

#include "engine/math/vector.h"
#include "engine/system/texture2d.h"

namespace Tavrix {

struct TextureExtensions {
    static constexpr int MIN_TEXTURE_DIMENSION = 1;

    // A new uploaded texture (32-bit ARGB, no mipmaps) with every pixel set to color.
    static std::unique_ptr<Engine::Texture2D> GetColorTexture(int width, int height,
                                                              Engine::Color color);
    // A new uploaded texture of columns x rows cells: a cell is width / columns by
    // height / rows pixels (at least 1); color1 where the cell column and cell row
    // have equal parity, color2 elsewhere. Pixels past the last whole cell carry on
    // the count. Columns or rows below 1 raise ArgumentOutOfRangeException
    // ("value can't be less than 1").
    static std::unique_ptr<Engine::Texture2D> GetCheckerTexture(int width, int height, int columns,
                                                                int rows, Engine::Color color1,
                                                                Engine::Color color2);
    // Raises ArgumentOutOfRangeException ("value bellow valid minimum") naming
    // "width", then "height", for a dimension below MIN_TEXTURE_DIMENSION.
    static void CheckTextureSize(int width, int height);
};

}  // namespace Tavrix

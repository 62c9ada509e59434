#pragma once
// Draws a draw list into pixels on the processor: textured, vertex-coloured
// triangles blended over what is there (source over, straight alpha), cut
// to each command's clip rect. Textures are sampled at the nearest texel,
// as the headless render device does. Triangles that share an edge cover
// each of its pixels once, so translucent quads show no seam. The pixels
// of textures are kept between draws until their Apply count moves on.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/draw_list.h"

namespace Engine {

class SoftwareRasterizer {
  public:
    // pixels: width x height, rows from the bottom up; world space is
    // pixels from the bottom left.
    void Draw(const DrawList& list, std::span<Color32> pixels, int width, int height);

  private:
    struct Cached {
        std::weak_ptr<Texture2D> owner;
        int applyCount = -1;
        int width = 0, height = 0;
        std::vector<Color32> texels;
    };
    const Cached* Texels(const std::shared_ptr<Texture2D>& texture);

    std::unordered_map<const Texture2D*, Cached> textures_;
};

}  // namespace Engine

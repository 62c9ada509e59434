/*
 * Walks the commands of a draw list in order, so later ones blend over earlier ones, and fills
 * each indexed triangle by testing pixel centres against its three edges. The edge values decide
 * coverage and, divided by the area, also weight the vertex colours and texture coordinates.
 * Texels supplies a processor-side copy of a command's texture from a cache that outlives the
 * call, so an unchanged texture is copied once. Malformed commands and triangles are skipped
 * without an error, and the rest of the list is still drawn.
 */
#include "engine/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The returned pointer stays good until a later call drops the entry: an unordered_map keeps its
// elements in place when others are added or erased.
const SoftwareRasterizer::Cached* SoftwareRasterizer::Texels(
    const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return nullptr;
    // The map is keyed by raw address, which a new texture can reuse after the old one is gone.
    // Sweeping expired owners first keeps it from inheriting the old pixels, and also removes the
    // blank entry left by a texture that could not be read.
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.owner.expired() ? textures_.erase(it) : std::next(it);
    Cached& c = textures_[texture.get()];
    if (c.owner.lock() == texture && c.applyCount == texture->applyCount()) return &c;
    if (!texture->isReadable()) return c.texels.empty() ? nullptr : &c;  // the last copy is all there is
    c.owner = texture;
    c.applyCount = texture->applyCount();
    c.width = texture->width();
    c.height = texture->height();
    c.texels = texture->GetPixels32();
    return &c;
}

namespace {

struct Point {
    float x, y;
};

// Twice the signed area of a, b, p: positive when p lies left of the way from a to b, zero on the
// line. For (0,0), (4,0), (0,4) it is 4 * 4 - 0 = 16.
float Edge(Point a, Point b, Point p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Of the two triangles sharing an edge (each going along it the other way),
// a pixel centre exactly on it belongs to one.
bool OwnsEdge(Point a, Point b) {
    // With y up and counter-clockwise corners, these are the right and top edges. A square from
    // 0.5 to 2.5 thus covers the centres 1.5 and 2.5 but not 0.5.
    const float dy = b.y - a.y, dx = b.x - a.x;
    return dy > 0 || (dy == 0 && dx < 0);
}

// Adding 127 rounds the division to the nearest value: 200 over 100 at alpha 128 is (25600 + 12700
// + 127) / 255 = 150.
inline std::uint8_t Blend(int src, int dst, int alpha) {
    return static_cast<std::uint8_t>((src * alpha + dst * (255 - alpha) + 127) / 255);
}

}  // namespace

void SoftwareRasterizer::Draw(const DrawList& list, std::span<Color32> pixels, int width,
                              int height) {
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    for (const DrawCommand& command : list.commands) {
        // The sum is formed in size_t, so two large 32-bit values cannot wrap round and pass the
        // check.
        if (command.indexCount == 0 ||
            std::size_t(command.firstIndex) + command.indexCount > list.indices.size())
            continue;
        const Cached* texture = command.texture ? Texels(command.texture) : nullptr;
        // A texture without any pixels to sample drops the command; it is not drawn in plain
        // vertex colours.
        if (command.texture && !texture) continue;
        // The pixels this command may touch.
        int x0 = 0, y0 = 0, x1 = width, y1 = height;
        if (command.clipped) {
            const Rect& c = command.clipRect;
            // Clip edges snap to whole pixels and the upper ones are exclusive: 10.4 to 20.6
            // becomes columns 10 to 20.
            x0 = std::max(x0, static_cast<int>(std::lround(c.xMin())));
            y0 = std::max(y0, static_cast<int>(std::lround(c.yMin())));
            x1 = std::min(x1, static_cast<int>(std::lround(c.xMax())));
            y1 = std::min(y1, static_cast<int>(std::lround(c.yMax())));
            if (x0 >= x1 || y0 >= y1) continue;
        }
        for (std::uint32_t k = 0; k + 3 <= command.indexCount; k += 3) {
            const std::uint32_t* idx = list.indices.data() + command.firstIndex + k;
            if (idx[0] >= list.vertices.size() || idx[1] >= list.vertices.size() ||
                idx[2] >= list.vertices.size())
                continue;
            const UIVertex* v[3] = {&list.vertices[idx[0]], &list.vertices[idx[1]],
                                    &list.vertices[idx[2]]};
            Point p[3] = {{v[0]->position.x, v[0]->position.y},
                          {v[1]->position.x, v[1]->position.y},
                          {v[2]->position.x, v[2]->position.y}};
            float area = Edge(p[0], p[1], p[2]);
            if (!(std::fabs(area) > 0)) continue;  // also NaN
            // A clockwise triangle is turned round so that inside means no negative edge value.
            // Points and vertices must swap together, or colours and coordinates would land on the
            // wrong corners.
            if (area < 0) {
                std::swap(p[1], p[2]);
                std::swap(v[1], v[2]);
                area = -area;
            }
            const float minX = std::min({p[0].x, p[1].x, p[2].x});
            const float maxX = std::max({p[0].x, p[1].x, p[2].x});
            const float minY = std::min({p[0].y, p[1].y, p[2].y});
            const float maxY = std::max({p[0].y, p[1].y, p[2].y});
            // The box is slightly generous, since the edge tests decide: x from 2 to 4 gives
            // columns 1 to 4, of which only 2 and 3 can have their centres inside.
            const int bx0 = std::max(x0, static_cast<int>(std::floor(minX - 0.5f)));
            const int bx1 = std::min(x1, static_cast<int>(std::ceil(maxX + 0.5f)));
            const int by0 = std::max(y0, static_cast<int>(std::floor(minY - 0.5f)));
            const int by1 = std::min(y1, static_cast<int>(std::ceil(maxY + 0.5f)));
            if (bx0 >= bx1 || by0 >= by1) continue;
            const bool own[3] = {OwnsEdge(p[1], p[2]), OwnsEdge(p[2], p[0]), OwnsEdge(p[0], p[1])};
            const float inv = 1.0f / area;
            for (int y = by0; y < by1; ++y) {
                Color32* row = pixels.data() + static_cast<std::size_t>(y) * width;
                for (int x = bx0; x < bx1; ++x) {
                    const Point c{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    // Each value belongs to the corner opposite its edge, and the three add up to
                    // the area, so after scaling by inv the weights add up to 1.
                    const float e0 = Edge(p[1], p[2], c), e1 = Edge(p[2], p[0], c),
                                e2 = Edge(p[0], p[1], c);
                    if (e0 < 0 || e1 < 0 || e2 < 0) continue;
                    if ((e0 == 0 && !own[0]) || (e1 == 0 && !own[1]) || (e2 == 0 && !own[2]))
                        continue;
                    const float l0 = e0 * inv, l1 = e1 * inv, l2 = e2 * inv;
                    const Color col = v[0]->color * l0 + v[1]->color * l1 + v[2]->color * l2;
                    float r = col.r, g = col.g, b = col.b, a = col.a;
                    if (texture) {
                        const float u = v[0]->uv0.x * l0 + v[1]->uv0.x * l1 + v[2]->uv0.x * l2;
                        const float w = v[0]->uv0.y * l0 + v[1]->uv0.y * l1 + v[2]->uv0.y * l2;
                        // Coordinates outside the texture take its border texel and do not repeat.
                        // At width 4, u = 0.5 picks column 2, and u = 1 gives 4, clamped to 3.
                        const int tx = std::clamp(static_cast<int>(std::floor(u * texture->width)), 0,
                                                  texture->width - 1);
                        const int ty = std::clamp(static_cast<int>(std::floor(w * texture->height)),
                                                  0, texture->height - 1);
                        const Color32 t =
                            texture->texels[static_cast<std::size_t>(ty) * texture->width + tx];
                        r *= t.r / 255.0f, g *= t.g / 255.0f, b *= t.b / 255.0f, a *= t.a / 255.0f;
                    }
                    const auto to8 = [](float f) {
                        return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
                    };
                    const int alpha = to8(a);
                    if (alpha == 0) continue;
                    Color32& d = row[x];
                    // Blend would give the same result at full alpha; this only spares the
                    // arithmetic.
                    if (alpha == 255) {
                        d = Color32(static_cast<std::uint8_t>(to8(r)), static_cast<std::uint8_t>(to8(g)),
                                    static_cast<std::uint8_t>(to8(b)), 255);
                        continue;
                    }
                    d.r = Blend(to8(r), d.r, alpha);
                    d.g = Blend(to8(g), d.g, alpha);
                    d.b = Blend(to8(b), d.b, alpha);
                    // Alpha adds up as coverage and cannot pass 255: 128 over 128 gives 128 + 64 =
                    // 192.
                    d.a = static_cast<std::uint8_t>(alpha + (d.a * (255 - alpha) + 127) / 255);
                }
            }
        }
    }
}

}  // namespace Engine

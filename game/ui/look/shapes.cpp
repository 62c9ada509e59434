/*
 * Draws the look's shapes into textures at a given number of pixels per unit. The static makers
 * fill in a Shape, Key names it by the fields that affect its pixels, and Shapes::Draw picks the
 * drawing routine. Rectangles, outlines and shadows become small sliced textures whose middle
 * stretches to any size; gradients write their own coloured pixels; the other kinds are painted in
 * a mask of the shape's size and returned without borders. Masks give white textures for a graphic
 * to tint, while a gradient carries its colours itself.
 */
#include "game/ui/look/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/ui/look/raster.h"

namespace Charadix::Look {

namespace {

using Engine::Vector2;
using Engine::Vector4;

constexpr float kPi = 3.14159265f;
// Gradients are smooth: past this many pixels on a side they are stretched.
constexpr int kMaxGradientSide = 1024;
// No shape texture grows past this on a side.
constexpr int kMaxSide = 4096;

// At least one pixel, so a tiny or zero size still gives a valid texture: 24 units at 1.5 pixels
// per unit give 36, and 0 gives 1.
int Pixels(float units, float k) {
    return std::clamp(int(std::lround(units * k)), 1, kMaxSide);
}

// A sliced rectangle: `border` pixels on each side and two pixels of middle.
DrawnShape Sliced(Raster::Mask& mask, int border, float k, const std::string& name) {
    float b = float(border);
    return DrawnShape{mask.ToTexture(name), Vector4(b, b, b, b), k};
}

// The size of the target rect is not needed, since only the corners are drawn at full detail. A
// radius of 12 at k = 2 gives r = 24, a border of 24 and a texture 50 pixels on a side.
DrawnShape DrawRoundedRect(const Shape& s, float k) {
    float r = std::max(s.radius * k, 0.0f);
    // Rounded up so that the whole curve stays inside the border and out of the stretched middle.
    // The cap of 2047 makes the side 2 * 2047 + 2 = 4096, exactly kMaxSide.
    int border = std::clamp(int(std::ceil(r)), 1, kMaxSide / 2 - 1);
    int side = 2 * border + 2;
    Raster::Mask mask(side, side);
    float h = float(side) / 2;
    mask.Fill([=](Vector2 p) { return Raster::RoundedBox(p, {h, h}, {h, h}, r); });
    return Sliced(mask, border, k, "look " + s.Key());
}

DrawnShape DrawOutline(const Shape& s, float k) {
    // A line thinner than half a pixel would fade away at small scales, so its width stops there.
    float r = std::max(s.radius * k, 0.0f), t = std::max(s.thickness * k, 0.5f);
    // The border must hold both the curve and the band: a band thicker than the radius would
    // otherwise reach into the middle and be stretched with it.
    int border = std::clamp(int(std::ceil(std::max(r, t))), 1, kMaxSide / 2 - 1);
    int side = 2 * border + 2;
    Raster::Mask mask(side, side);
    float h = float(side) / 2;
    mask.Fill([=](Vector2 p) { return Raster::RoundedBox(p, {h, h}, {h, h}, r); });
    // Cuts a smaller box out of the filled one. Lowering the radius by the same t keeps the band
    // equally wide round the corners, and the inner corners turn square once t reaches r. With r =
    // 24 and t = 4 in a 50 pixel texture, the inner box has half size 21 and radius 20.
    mask.Cut([=](Vector2 p) {
        return Raster::RoundedBox(p, {h, h}, {h - t, h - t}, std::max(r - t, 0.0f));
    });
    return Sliced(mask, border, k, "look " + s.Key());
}

DrawnShape DrawShadow(const Shape& s, float k) {
    float r = std::max(s.radius * k, 0.0f), blur = std::max(s.blur * k, 0.0f);
    // How far the shadow spreads beyond the rect that casts it; the texture carries this margin on
    // every side, so the rect's edge lies reach pixels in.
    float reach = s.shadowReach() * k;
    int border = std::clamp(int(std::ceil(reach + r)), 1, kMaxSide / 2 - 1);
    int side = 2 * border + 2;
    Raster::Mask mask(side, side);
    // The middle of a sliced texture stands for the inside of a rect of any
    // size: each quarter is the shadow of a corner whose straight edges run
    // on for ever, so a long edge is as dark in its middle as near its ends.
    float corner = reach + r, fside = float(side);
    mask.Paint([=](Vector2 p) {
        // Folds the four quarters onto one, as distances from the nearest sides of the texture.
        float u = std::min(p.x, fside - p.x), v = std::min(p.y, fside - p.y);
        float qx = corner - u, qy = corner - v;
        // The rounded box distance again, for a corner with endless sides. On a straight edge u =
        // reach, so qx = r while qy is negative, and d = r - r = 0: the shadow is at half strength
        // right on the rect's edge.
        float d = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) +
                            std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
                  std::min(std::max(qx, qy), 0.0f) - r;
        return Raster::SoftCover(d, blur);
    });
    return Sliced(mask, border, k, "look " + s.Key());
}

DrawnShape Unsliced(Raster::Mask& mask, float k, const std::string& name) {
    // Zero borders: the texture is stretched as a whole.
    return DrawnShape{mask.ToTexture(name), Vector4(0, 0, 0, 0), k};
}

// Six arms 60 degrees apart, each with two twigs that leave it at 55% of its length, 45 degrees to
// either side. All measures are shares of the mask's width, which also places the centre
// vertically, so the mask has to be square.
void DrawSnowflake(Raster::Mask& m) {
    float s = float(m.width()), c = s / 2;
    // Below about 13 pixels the 0.6 floor takes over and keeps the arms from fading out.
    float arm = 0.46f * s, half = std::max(0.045f * s, 0.6f);
    for (int i = 0; i < 6; ++i) {
        float a = float(i) * kPi / 3;
        Vector2 dir(std::cos(a), std::sin(a));
        Vector2 tip(c + dir.x * arm, c + dir.y * arm);
        m.Fill([=](Vector2 p) { return Raster::Capsule(p, {c, c}, tip, half); });
        for (float side : {-1.0f, 1.0f}) {
            float b = a + side * kPi / 4;
            Vector2 root(c + dir.x * arm * 0.55f, c + dir.y * arm * 0.55f);
            Vector2 end(root.x + std::cos(b) * arm * 0.36f, root.y + std::sin(b) * arm * 0.36f);
            m.Fill([=](Vector2 p) { return Raster::Capsule(p, root, end, half * 0.85f); });
        }
    }
    // The hub goes over the place where the arms meet.
    m.Fill([=](Vector2 p) { return Raster::Circle(p, {c, c}, 0.1f * s); });
}

void DrawConfetti(Raster::Mask& m, ConfettiKind kind) {
    float w = float(m.width()), h = float(m.height());
    switch (kind) {
        case ConfettiKind::Strip:
            m.Fill([=](Vector2 p) {
                return Raster::RoundedBox(p, {w / 2, h / 2}, {w / 2, h / 2}, 0.2f * h);
            });
            break;
        case ConfettiKind::Disc:
            m.Fill([=](Vector2 p) { return Raster::Circle(p, {w / 2, h / 2}, w / 2); });
            break;
        case ConfettiKind::Triangle: {
            // Taking round off the distance below grows the triangle outwards by that much and
            // rounds its corners, so the corners are set in from the mask's edges to leave room.
            float round = 0.06f * w;
            std::vector<Vector2> corners{{w / 2, round * 1.6f},
                                         {w - round * 1.4f, h - round * 1.2f},
                                         {round * 1.4f, h - round * 1.2f}};
            m.Fill([=](Vector2 p) { return Raster::Polygon(p, corners) - round; });
            break;
        }
        case ConfettiKind::Curl: {
            // The swing leaves room for half the stroke and half a pixel of soft rim above and
            // below.
            float half = 0.09f * h, amp = h / 2 - half - 0.5f;
            const int steps = 16;
            // The wave is a chain of 16 straight strokes along almost one full sine period; each
            // starts where the last one ended, and the round caps close the joints.
            for (int i = 0; i < steps; ++i) {
                float x0 = half + (w - 2 * half) * float(i) / steps,
                      x1 = half + (w - 2 * half) * float(i + 1) / steps;
                auto y = [&](float x) { return h / 2 + amp * std::sin((x / w) * 2 * kPi); };
                Vector2 a(x0, y(x0)), b(x1, y(x1));
                m.Fill([=](Vector2 p) { return Raster::Capsule(p, a, b, half); });
            }
            break;
        }
    }
}

// 4x4 ordered dither, so that long gradients show no bands.
float Dither(int x, int y) {
    // The offsets run from -0.469 to +0.469 of one colour level. Being under half a level, they
    // leave a colour that already sits on an 8-bit level unchanged and only spread the values
    // between two levels.
    static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (float(bayer[y & 3][x & 3]) + 0.5f) / 16.0f - 0.5f;
}

DrawnShape DrawGradient(const Shape& s, float k) {
    // A linear gradient varies along one axis only, so the other side stays one pixel wide and is
    // stretched.
    int w = 1, h = 1;
    if (s.gradient == GradientKind::Vertical) h = std::min(Pixels(s.size.y, k), kMaxGradientSide * 4);
    if (s.gradient == GradientKind::Horizontal) w = std::min(Pixels(s.size.x, k), kMaxGradientSide * 4);
    if (s.gradient == GradientKind::Radial) {
        w = Pixels(s.size.x, k), h = Pixels(s.size.y, k);
        // Scales both sides by the same factor to keep the proportions: 2048 by 1024 becomes 1024
        // by 512. Only radial gradients are shrunk to this limit; linear ones may run to 4096
        // pixels along their axis.
        float shrink = float(kMaxGradientSide) / float(std::max(w, h));
        if (shrink < 1) w = std::max(1, int(float(w) * shrink)), h = std::max(1, int(float(h) * shrink));
    }
    auto texture = std::make_shared<Engine::Texture2D>(w, h);
    std::vector<Engine::Color32> pixels(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)  // y from the bottom, as the texture's rows
        for (int x = 0; x < w; ++x) {
            float t = 0;
            // Rows count from the bottom here, so the flip puts the from colour at the top.
            if (s.gradient == GradientKind::Vertical) t = 1 - (float(y) + 0.5f) / float(h);
            if (s.gradient == GradientKind::Horizontal) t = (float(x) + 0.5f) / float(w);
            if (s.gradient == GradientKind::Radial) {
                // Both run from -1 to 1 across the texture whatever its proportions, so the rings
                // are ellipses when it is not square.
                float dx = ((float(x) + 0.5f) / float(w) - 0.5f) * 2,
                      dy = ((float(y) + 0.5f) / float(h) - 0.5f) * 2;
                // A corner lies at the square root of 2 from the centre, so from is at the centre
                // and to is reached at the corners.
                t = std::min(std::sqrt(dx * dx + dy * dy) / 1.41421356f, 1.0f);
                // Smoothstep: flat at both ends, with no visible ring where the fade starts. A t
                // of 0.25 becomes 0.156, and 0.5 stays 0.5.
                t = t * t * (3 - 2 * t);
            }
            Engine::Color c = Engine::Color::LerpUnclamped(s.from, s.to, t);
            // One offset for all four channels of a pixel, alpha included, scaled from colour
            // levels to the 0 to 1 range.
            float d = Dither(x, y) / 255.0f;
            auto q = [d](float v) {
                return static_cast<unsigned char>(std::lround(std::clamp(v + d, 0.0f, 1.0f) * 255.0f));
            };
            pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                Engine::Color32(q(c.r), q(c.g), q(c.b), q(c.a));
        }
    texture->SetPixels32(pixels);
    texture->Apply();
    texture->setName("look " + s.Key());
    // The pixels per unit along the drawn axis; a stretched gradient is
    // shown at its size in any case.
    return DrawnShape{texture, Vector4(0, 0, 0, 0), k};
}

// Four significant digits, so 12.341 and 12.343 both give 12.34 and shapes that differ by less
// than this share a key.
std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", double(v));
    return buffer;
}

// Colours are compared at 8 bits a channel, as the texture stores them; eight digits and the
// terminator fit the buffer.
std::string ColorKey(Engine::Color c) {
    Engine::Color32 q(c);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02x%02x%02x%02x", q.r, q.g, q.b, q.a);
    return buffer;
}

}  // namespace

Shape Shape::RoundedRect(float radius) {
    // Designated initialisers have to follow the order in which Shape declares its fields, here
    // and in the makers below; fields left out keep their defaults.
    return Shape{.kind = Kind::RoundedRect, .radius = radius};
}

Shape Shape::Outline(float radius, float thickness) {
    return Shape{.kind = Kind::Outline, .radius = radius, .thickness = thickness};
}

Shape Shape::Shadow(float radius, float blur) {
    return Shape{.kind = Kind::Shadow, .radius = radius, .blur = blur};
}

Shape Shape::Disc(float diameter) {
    return Shape{.kind = Kind::Disc, .size = Vector2(diameter, diameter)};
}

Shape Shape::Ring(float diameter, float thickness) {
    return Shape{.kind = Kind::Ring, .thickness = thickness, .size = Vector2(diameter, diameter)};
}

Shape Shape::IconShape(Look::Icon icon, float size, bool mirrored) {
    return Shape{
        .kind = Kind::Icon, .size = Vector2(size, size), .icon = icon, .mirrored = mirrored};
}

Shape Shape::Gradient(GradientKind kind, Engine::Color from, Engine::Color to, Vector2 size) {
    // The size sets the resolution and, for a radial gradient, the proportions.
    return Shape{.kind = Kind::Gradient, .size = size, .gradient = kind, .from = from, .to = to};
}

Shape Shape::Confetti(ConfettiKind kind, float size) {
    // The size given is the width; strips and curls are flatter. A size of 20 makes a strip 8.4
    // high, a curl 12 and the other kinds 20.
    float height = kind == ConfettiKind::Strip  ? 0.42f * size
                   : kind == ConfettiKind::Curl ? 0.6f * size
                                                : size;
    return Shape{.kind = Kind::Confetti, .size = Vector2(size, height), .confetti = kind};
}

Shape Shape::Snowflake(float size) {
    return Shape{.kind = Kind::Snowflake, .size = Vector2(size, size)};
}

Shape Shape::SoftDot(float size) {
    return Shape{.kind = Kind::SoftDot, .size = Vector2(size, size)};
}

// The kind's number comes first, so different kinds cannot share a key. A field that changes the
// pixels has to be part of it, or two different drawings would carry the same name. The scale is
// not included: one shape drawn at two scales has one key.
std::string Shape::Key() const {
    std::string key = std::to_string(int(kind));
    switch (kind) {
        // These three return early without the size, because their sliced textures do not depend
        // on it.
        case Kind::RoundedRect: return key + " r" + Number(radius);
        case Kind::Outline: return key + " r" + Number(radius) + " t" + Number(thickness);
        case Kind::Shadow: return key + " r" + Number(radius) + " b" + Number(blur);
        case Kind::Ring: key += " t" + Number(thickness); break;
        case Kind::Icon: key += " i" + std::to_string(int(icon)) + (mirrored ? "m" : ""); break;
        case Kind::Gradient:
            key += " g" + std::to_string(int(gradient)) + " " + ColorKey(from) + " " + ColorKey(to);
            break;
        case Kind::Confetti: key += " c" + std::to_string(int(confetti)); break;
        default: break;
    }
    return key + " " + Number(size.x) + "x" + Number(size.y);
}

DrawnShape Shapes::Draw(const Shape& s, float k) {
    // The limited k is also the one returned in the DrawnShape, so it matches the pixels that were
    // drawn.
    k = std::clamp(k, 1.0f / 16.0f, 16.0f);
    // These kinds work out their own texture size; the ones left over share the mask made below.
    switch (s.kind) {
        case Shape::Kind::RoundedRect: return DrawRoundedRect(s, k);
        case Shape::Kind::Outline: return DrawOutline(s, k);
        case Shape::Kind::Shadow: return DrawShadow(s, k);
        case Shape::Kind::Gradient: return DrawGradient(s, k);
        default: break;
    }
    int w = Pixels(s.size.x, k), h = Pixels(s.size.y, k);
    Raster::Mask mask(w, h);
    float fw = float(w), fh = float(h);
    switch (s.kind) {
        // Half a pixel in from the texture's edge, so the antialiased rim
        // is drawn rather than cut off where the circle meets the edge.
        case Shape::Kind::Disc:
            mask.Fill([=](Vector2 p) { return Raster::Circle(p, {fw / 2, fh / 2}, fw / 2 - 0.5f); });
            break;
        case Shape::Kind::Ring: {
            // The centre line is moved in by half the band, so the outer edge ends half a pixel
            // inside the texture like the disc's. At 40 pixels wide and t = 4 its radius is 17.5
            // and the band runs from 15.5 to 19.5.
            float t = std::max(s.thickness * k, 0.5f);
            mask.Fill([=](Vector2 p) {
                return Raster::Ring(p, {fw / 2, fh / 2}, fw / 2 - 0.5f - t / 2, t / 2);
            });
            break;
        }
        // Replaces the mask with a square one of side w; the height plays no part, and IconShape
        // sets both sides equal.
        case Shape::Kind::Icon: mask = Icons::Draw(s.icon, w, s.mirrored); break;
        case Shape::Kind::Confetti: DrawConfetti(mask, s.confetti); break;
        case Shape::Kind::Snowflake: DrawSnowflake(mask); break;
        case Shape::Kind::SoftDot:
            // Half strength at a quarter of the width from the centre. The middle of each side is
            // another quarter out, 1.5 blurs, where about 0.1% is left, so the dot shows no cut
            // edge.
            mask.Paint([=](Vector2 p) {
                return Raster::SoftCover(Raster::Circle(p, {fw / 2, fh / 2}, fw / 4), fw / 6);
            });
            break;
        default: break;
    }
    return Unsliced(mask, k, "look " + s.Key());
}

}  // namespace Charadix::Look

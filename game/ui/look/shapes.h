#pragma once
// The look's shapes, described in the units of the screens (the 1280-unit
// reference height) and drawn into textures at a number of pixels per unit,
// so that a screen at twice the pixels gets a texture of twice the pixels
// and stays crisp. Rounded rectangles, outlines and soft shadows come out
// nine-sliced (the corners keep their size, the middle stretches); the
// other shapes are drawn at the size they are shown. All but gradients are
// white with the coverage in alpha: a graphic's colour tints them.

#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "engine/system/texture2d.h"
#include "game/ui/look/icons.h"

namespace Charadix::Look {

enum class ConfettiKind { Strip, Disc, Triangle, Curl };
enum class GradientKind { Vertical, Horizontal, Radial };

struct Shape {
    enum class Kind {
        RoundedRect,  // sliced; a pill is one whose radius is half its height
        Outline,      // sliced: a rounded rectangle's rim, `thickness` wide
        Shadow,       // sliced: the soft shadow of a rounded rectangle
        Disc,
        Ring,  // a circle's rim, for timers and progress (radial fills)
        Icon,
        Gradient,
        Confetti,
        Snowflake,
        SoftDot,  // a blurred disc: snow dust, glows
    };
    Kind kind = Kind::RoundedRect;
    float radius = 0;     // corner radius (rects, outlines, shadows)
    float thickness = 0;  // outlines and rings
    float blur = 0;       // shadows
    Engine::Vector2 size{};  // the shown size of unsliced shapes
    Look::Icon icon = Look::Icon::Play;
    bool mirrored = false;
    ConfettiKind confetti = ConfettiKind::Strip;
    GradientKind gradient = GradientKind::Vertical;
    // Gradients: top (left, centre) to bottom (right, edge).
    Engine::Color from{};
    Engine::Color to{};

    static Shape RoundedRect(float radius);
    static Shape Pill(float height) { return RoundedRect(height / 2); }
    static Shape Outline(float radius, float thickness);
    static Shape Shadow(float radius, float blur);
    static Shape Disc(float diameter);
    static Shape Ring(float diameter, float thickness);
    static Shape IconShape(Look::Icon icon, float size, bool mirrored = false);
    static Shape Gradient(GradientKind kind, Engine::Color from, Engine::Color to,
                          Engine::Vector2 size);
    static Shape Confetti(ConfettiKind kind, float size);
    static Shape Snowflake(float size);
    static Shape SoftDot(float size);

    bool sliced() const {
        return kind == Kind::RoundedRect || kind == Kind::Outline || kind == Kind::Shadow;
    }
    // How far a shadow reaches past the rect that casts it, on every side.
    float shadowReach() const { return kind == Kind::Shadow ? 1.5f * blur : 0; }
    // A text that tells shapes apart (the texture cache's key, without the scale).
    std::string Key() const;
};

// A shape drawn at a scale: its texture, the nine-slice border in texture
// pixels (left, bottom, right, top; zero for unsliced shapes) and the
// pixels per unit it was drawn at.
struct DrawnShape {
    std::shared_ptr<Engine::Texture2D> texture;
    Engine::Vector4 border;
    float pixelsPerUnit = 1;
};

struct Shapes {
    // Draws the shape at `pixelsPerUnit` (a canvas's scale factor). Sizes
    // below a pixel are drawn as one pixel; scales outside 1/16..16 are clamped.
    static DrawnShape Draw(const Shape& shape, float pixelsPerUnit);
};

}  // namespace Charadix::Look

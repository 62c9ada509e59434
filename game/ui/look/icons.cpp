/*
 * Draws icons as masks built from simple shapes, each given as a distance function that is
 * negative inside and laid out on a 24-unit grid, so one drawing serves any pixel size. Draw makes
 * a square mask, and a Pen turns mask pixels into grid points and grid distances back into pixels.
 * Fills add to the mask and cuts take away from it, so the order of steps within an icon matters.
 * Mirroring comes last and flips the finished mask.
 */
#include "game/ui/look/icons.h"

#include <algorithm>
#include <cmath>

namespace Charadix::Look {

namespace {

using Raster::Mask;
using Engine::Vector2;

// Draws on the 24-unit grid (y down), scaled to the mask and, for the
// arrows that share one drawing, turned about the grid's centre.
class Pen {
  public:
    // The scale comes from the width alone, which relies on the mask being square, as Draw makes
    // it: 48 pixels give 2 pixels per grid unit. The Pen keeps a reference, so the mask must
    // outlive it.
    Pen(Mask& mask, float turnDegrees = 0)
        : mask_(mask), scale_(float(mask.width()) / 24.0f) {
        float a = turnDegrees * 3.14159265f / 180.0f;
        cos_ = std::cos(a), sin_ = std::sin(a);
    }
    // A point of the mask in grid units, turned back.
    Vector2 Grid(Vector2 px) const {
        // This is the inverse turn: the shape stays put and the sample point is turned back. With
        // y down, a turn of 90 maps the grid point (12, 19), below the centre, to (19, 12), the
        // tip of the right arrow, so that arrow points down.
        float x = px.x / scale_ - 12, y = px.y / scale_ - 12;
        return Vector2(12 + x * cos_ + y * sin_, 12 - x * sin_ + y * cos_);
    }
    // A grid distance as pixels.
    template <class F>
    Mask::Distance Px(F grid) const {
        // Turning leaves distances unchanged, so only the scale has to be applied. The result
        // captures this Pen by pointer and must not be kept beyond its lifetime; Fill and Cut hand
        // it straight to the mask.
        return [this, grid](Vector2 p) { return grid(Grid(p)) * scale_; };
    }
    template <class F>
    void Fill(F grid) {
        mask_.Fill(Px(grid));
    }
    template <class F>
    void Cut(F grid) {
        mask_.Cut(Px(grid));
    }
    void Line(Vector2 a, Vector2 b, float width = kStroke) {
        // A capsule takes a radius, hence half the width. Its round ends reach that far past a and
        // b, so a line of width 2.6 ending at x = 19 is drawn to 20.3.
        Fill([=](Vector2 p) { return Raster::Capsule(p, a, b, width / 2); });
    }
    void CutLine(Vector2 a, Vector2 b, float width) {
        Cut([=](Vector2 p) { return Raster::Capsule(p, a, b, width / 2); });
    }
    // Separate capsules that share their end points, whose round ends make the joints round. The
    // path is not closed, and fewer than two points draw nothing.
    void Polyline(std::initializer_list<Vector2> points, float width = kStroke) {
        const Vector2* prev = nullptr;
        for (const Vector2& q : points) {
            if (prev) Line(*prev, q, width);
            prev = &q;
        }
    }
    // A filled polygon, its corners rounded by `round` (which also grows it by as much).
    void Shape(std::vector<Vector2> corners, float round = 0) {
        // Subtracting from the distance moves the outline outwards. The play triangle, with its
        // left edge at x = 9 and rounding 1.3, therefore starts at 7.7; leave room for this when
        // placing corners near the grid's edge.
        Fill([corners = std::move(corners), round](Vector2 p) {
            return Raster::Polygon(p, corners) - round;
        });
    }

    static constexpr float kStroke = 2.6f;

  private:
    Mask& mask_;
    float scale_;
    float cos_ = 1, sin_ = 0;
};

// Draws the arrow pointing right, then relies on a Pen of its own for the turn, in degrees
// clockwise on screen. The shaft stops just short of the head's corner at 19.2, inside the head's
// stroke.
void DrawArrow(Mask& m, float turn) {
    Pen pen(m, turn);
    pen.Line({4.5f, 12}, {19, 12});
    pen.Polyline({{13, 5.8f}, {19.2f, 12}, {13, 18.2f}});
}

void DrawGear(Pen& pen) {
    const Vector2 c(12, 12);
    pen.Fill([c](Vector2 p) {
        // The smallest distance is the union of disc and teeth. A tooth spans 6.3 to 10.3 from the
        // centre, so it starts inside the disc of radius 7 and leaves no gap.
        float d = Raster::Circle(p, c, 7.0f);
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 3.14159265f / 4.0f;
            // The point in the tooth's own frame: x along the tooth.
            float dx = p.x - c.x, dy = p.y - c.y;
            float tx = dx * std::cos(a) + dy * std::sin(a), ty = -dx * std::sin(a) + dy * std::cos(a);
            d = std::min(d, Raster::RoundedBox({tx, ty}, {8.3f, 0}, {2.0f, 2.0f}, 0.7f));
        }
        return d;
    });
    // The hole has to come after the fill, which would otherwise cover it.
    pen.Cut([c](Vector2 p) { return Raster::Circle(p, c, 3.1f); });
}

}  // namespace

// The views point at string literals, so they stay valid for good. A value outside the listed
// icons gives "?".
std::string_view Icons::Name(Icon icon) {
    switch (icon) {
        case Icon::Play: return "play";
        case Icon::Back: return "back";
        case Icon::Settings: return "settings";
        case Icon::Share: return "share";
        case Icon::Save: return "save";
        case Icon::Camera: return "camera";
        case Icon::Close: return "close";
        case Icon::Plus: return "plus";
        case Icon::Trash: return "trash";
        case Icon::Check: return "check";
        case Icon::ArrowLeft: return "arrow-left";
        case Icon::ArrowRight: return "arrow-right";
        case Icon::ArrowUp: return "arrow-up";
        case Icon::ArrowDown: return "arrow-down";
        case Icon::Flag: return "flag";
        case Icon::Lock: return "lock";
        case Icon::Timer: return "timer";
        case Icon::Help: return "help";
        case Icon::Globe: return "globe";
        case Icon::Pencil: return "pencil";
        case Icon::Picture: return "picture";
    }
    return "?";
}

// Just answers the question: Draw does not consult it and mirrors whatever icon it is told to.
bool Icons::FollowsReadingDirection(Icon icon) {
    return icon == Icon::Back || icon == Icon::ArrowLeft || icon == Icon::ArrowRight;
}

Mask Icons::Draw(Icon icon, int pixels, bool mirrored) {
    // A size of zero or less becomes a 1 by 1 mask, which also keeps the Pen's scale above zero.
    Mask m(std::max(pixels, 1), std::max(pixels, 1));
    Pen pen(m);
    switch (icon) {
        case Icon::Play:
            pen.Shape({{9, 6.2f}, {9, 17.8f}, {18.2f, 12}}, 1.3f);
            break;
        case Icon::Back:
            pen.Polyline({{15, 4.8f}, {7.8f, 12}, {15, 19.2f}}, 2.8f);
            break;
        case Icon::Settings:
            DrawGear(pen);
            break;
        case Icon::Share:
            for (Vector2 c : {Vector2(17.5f, 5.5f), Vector2(6.5f, 12), Vector2(17.5f, 18.5f)})
                pen.Fill([c](Vector2 p) { return Raster::Circle(p, c, 3.0f); });
            pen.Line({6.5f, 12}, {17.5f, 5.5f}, 2.2f);
            pen.Line({6.5f, 12}, {17.5f, 18.5f}, 2.2f);
            break;
        case Icon::Save:
            pen.Line({12, 3.5f}, {12, 14.5f});
            pen.Polyline({{7, 9.6f}, {12, 14.6f}, {17, 9.6f}});
            pen.Polyline({{4.2f, 15}, {4.2f, 19.8f}, {19.8f, 19.8f}, {19.8f, 15}});
            break;
        case Icon::Camera:
            pen.Fill([](Vector2 p) { return Raster::RoundedBox(p, {12, 13.6f}, {9.6f, 6.6f}, 2.4f); });
            pen.Fill([](Vector2 p) { return Raster::RoundedBox(p, {12, 6.6f}, {3.8f, 2.4f}, 1.2f); });
            // The lens opening is cut from the body first and its middle filled again, leaving a
            // clear ring between radius 2.6 and 4.7.
            pen.Cut([](Vector2 p) { return Raster::Circle(p, {12, 13.6f}, 4.7f); });
            pen.Fill([](Vector2 p) { return Raster::Circle(p, {12, 13.6f}, 2.6f); });
            break;
        case Icon::Close:
            pen.Line({6, 6}, {18, 18}, 2.8f);
            pen.Line({18, 6}, {6, 18}, 2.8f);
            break;
        case Icon::Plus:
            pen.Line({12, 4.5f}, {12, 19.5f}, 2.8f);
            pen.Line({4.5f, 12}, {19.5f, 12}, 2.8f);
            break;
        case Icon::Trash:
            pen.Line({4.5f, 6.4f}, {19.5f, 6.4f}, 2.4f);
            pen.Polyline({{9.4f, 6.4f}, {9.4f, 3.6f}, {14.6f, 3.6f}, {14.6f, 6.4f}}, 2.0f);
            // The rounding lifts the top edge to 8.2, while the lid's stroke ends at 7.6, so a gap
            // of 0.6 keeps lid and bin apart.
            pen.Shape({{6.2f, 8.8f}, {17.8f, 8.8f}, {16.6f, 20.4f}, {7.4f, 20.4f}}, 0.6f);
            pen.CutLine({10, 11.6f}, {10.3f, 17.6f}, 1.1f);
            pen.CutLine({14, 11.6f}, {13.7f, 17.6f}, 1.1f);
            break;
        case Icon::Check:
            pen.Polyline({{4.6f, 12.6f}, {9.5f, 17.5f}, {19.5f, 6.6f}}, 2.9f);
            break;
        case Icon::ArrowLeft:
            DrawArrow(m, 180);
            break;
        case Icon::ArrowRight:
            DrawArrow(m, 0);
            break;
        case Icon::ArrowUp:
            DrawArrow(m, -90);
            break;
        case Icon::ArrowDown:
            DrawArrow(m, 90);
            break;
        case Icon::Flag:
            pen.Line({5.6f, 3}, {5.6f, 21}, 2.2f);
            pen.Shape({{6.6f, 4}, {19.4f, 4}, {16.2f, 8.8f}, {19.4f, 13.6f}, {6.6f, 13.6f}}, 0.5f);
            break;
        case Icon::Lock:
            // The shackle: the upper half of a ring, then straight down into the body.
            pen.Fill([](Vector2 p) {
                // The larger distance is the intersection: with y down, p.y - 9.6 is negative
                // above the ring's centre, so the top half stays. The legs below continue it at 12
                // - 4.5 and 12 + 4.5, with width 2.5 to match the ring's 1.25 to either side.
                return std::max(Raster::Ring(p, {12, 9.6f}, 4.5f, 1.25f), p.y - 9.6f);
            });
            pen.Line({7.5f, 9.6f}, {7.5f, 12}, 2.5f);
            pen.Line({16.5f, 9.6f}, {16.5f, 12}, 2.5f);
            pen.Fill([](Vector2 p) { return Raster::RoundedBox(p, {12, 15.6f}, {7.6f, 5.6f}, 2.0f); });
            pen.Cut([](Vector2 p) { return Raster::Circle(p, {12, 14.6f}, 1.8f); });
            pen.CutLine({12, 14.6f}, {12, 17.8f}, 1.5f);
            break;
        case Icon::Timer:
            pen.Fill([](Vector2 p) { return Raster::Ring(p, {12, 13.6f}, 7.6f, 1.3f); });
            pen.Line({9.6f, 2.8f}, {14.4f, 2.8f}, 2.4f);
            pen.Line({12, 2.8f}, {12, 5.6f}, 2.2f);
            pen.Line({18.4f, 6.4f}, {19.8f, 7.8f}, 2.2f);
            pen.Line({12, 13.6f}, {12, 9.2f}, 2.4f);
            break;
        case Icon::Help:
            pen.Fill([](Vector2 p) { return Raster::Ring(p, {12, 12}, 9.6f, 1.2f); });
            // The hook: a ring's top half and its lower right quarter, then down.
            pen.Fill([](Vector2 p) {
                // The inner min joins two half planes, above y = 9.6 and right of x = 12, and the
                // max clips the ring to them. Only the lower left quarter is dropped: (9.7, 11.9)
                // gives min(2.3, 2.3), which is positive and so outside.
                return std::max(Raster::Ring(p, {12, 9.6f}, 3.2f, 1.2f),
                                std::min(p.y - 9.6f, 12 - p.x));
            });
            pen.Line({12, 12.8f}, {12, 14.2f}, 2.4f);
            pen.Fill([](Vector2 p) { return Raster::Circle(p, {12, 17.4f}, 1.45f); });
            break;
        case Icon::Globe:
            pen.Fill([](Vector2 p) { return Raster::Ring(p, {12, 12}, 9.0f, 1.15f); });
            pen.Fill([](Vector2 p) {
                // A meridian: an ellipse of half axes 4 and 9 (its distance to
                // first order: the implicit function over its gradient).
                float dx = p.x - 12, dy = p.y - 12;
                // The divisors are the half axes squared, 16 and 81, and to the fourth power, 256
                // and 6561.
                float k0 = std::sqrt(dx * dx / 16 + dy * dy / 81);
                float k1 = std::sqrt(dx * dx / 256 + dy * dy / 6561);
                // At the exact centre both roots are zero and the division would give NaN. The
                // value -4 is the limit along the short axis, and it puts the centre 3 units
                // outside the meridian's stroke.
                float d = k1 > 0 ? k0 * (k0 - 1) / k1 : -4.0f;
                return std::abs(d) - 1.0f;
            });
            pen.Line({12, 3}, {12, 21}, 2.0f);
            pen.Fill([](Vector2 p) {
                float bands = std::min({Raster::Capsule(p, {2, 12}, {22, 12}, 1.0f),
                                        Raster::Capsule(p, {2, 7.6f}, {22, 7.6f}, 0.9f),
                                        Raster::Capsule(p, {2, 16.4f}, {22, 16.4f}, 0.9f)});
                // The bands run past the globe on both sides, and the intersection with the disc
                // trims them to its curve.
                return std::max(bands, Raster::Circle(p, {12, 12}, 9.0f));
            });
            break;
        case Icon::Pencil:
            pen.Line({7.2f, 16.8f}, {17, 7}, 4.6f);
            // Both cuts cross the body at right angles and, at about 5.1 long, span its width of
            // 4.6, so they part the two ends from the shaft.
            pen.CutLine({6.4f, 14}, {10, 17.6f}, 1.0f);
            pen.CutLine({14.2f, 6.2f}, {17.8f, 9.8f}, 0.9f);
            pen.Shape({{4, 20}, {5.2f, 15.6f}, {8.4f, 18.8f}}, 0.4f);
            break;
        case Icon::Picture:
            pen.Fill([](Vector2 p) { return Raster::RoundedBox(p, {12, 12}, {9.6f, 8}, 2.2f); });
            // Hollows the panel into a frame 2.2 wide; the hills and the sun have to be filled
            // after this cut or they would be lost.
            pen.Cut([](Vector2 p) { return Raster::RoundedBox(p, {12, 12}, {7.4f, 5.8f}, 0.8f); });
            pen.Shape({{5.2f, 17}, {9.8f, 10.6f}, {13.2f, 14.6f}, {15.4f, 12.4f}, {18.8f, 17}}, 0.2f);
            pen.Fill([](Vector2 p) { return Raster::Circle(p, {15.6f, 8.8f}, 1.6f); });
            break;
    }
    if (mirrored) m.MirrorX();
    return m;
}

}  // namespace Charadix::Look

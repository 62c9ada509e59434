/*
 * Computes rotations, angles and distances on float vectors, converts between directions and
 * vectors, and walks square rings of grid cells. The direction conversions funnel into one integer
 * version each way, and the step vectors themselves come from Vector2i. The ring walk reports
 * cells through a callback and checks a shared stop flag after each one, while the other functions
 * keep no state.
 */
#include <cmath>

#include "engine/core/errors.h"
#include "framework/foundation/maths/direction.h"
#include "framework/foundation/maths/math_algorithms.h"
#include "framework/foundation/maths/math_utils.h"
#include "framework/foundation/maths/vector_extensions.h"

namespace Tavrix {

using Engine::Vector2;
using Engine::Vector3;

// --- Vector2Extensions ----------------------------------------------------------

Vector2 Vector2Extensions::Rotate(Vector2 v, float degrees) {
    return RotateRadians(v, degrees * DegToRad);
}

Vector2 Vector2Extensions::RotateRadians(Vector2 v, float radians) {
    float s = std::sin(radians), c = std::cos(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Vector2Extensions::FullAngleFromYAxis(Vector2 vec) {
    constexpr float kPi = 3.1415927f, kHalfPi = 1.5707964f, kThreeHalfPi = 4.712389f,
                    kTwoPi = 6.2831855f;
    float length = std::sqrt(vec.x * vec.x + vec.y * vec.y);
    // A vector too short to normalise becomes (0, 0), so both signs are 0 and the axis test below
    // returns 0.
    Vector2 n = length > 1e-5f ? vec / length : Vector2(0, 0);
    auto sign = [](float v) {
        return v > MathUtils::Epsilon ? 1 : (v < -MathUtils::Epsilon ? -1 : 0);
    };
    int sx = sign(n.x), sy = sign(n.y);
    if (sx == 0) return sy < 0 ? kPi : 0.f;
    if (sy == 0) return sx > 0 ? kHalfPi : kThreeHalfPi;
    // On the unit circle the distance to a pole is twice the sine of half the angle, so doubling
    // asin of half the chord gives the angle. For (1, 1) the half chord is 0.383 and the angle
    // 0.785, or π/4.
    float chordUp = Vector2::Distance(n, {0, 1}) / 2.f;
    float chordDown = Vector2::Distance(n, {0, -1}) / 2.f;
    // Each quadrant measures from its nearer pole, which keeps the asin argument at about 0.707 or
    // less, well away from 1 where asin is imprecise. So (1, -1) gives π - 0.785.
    if (sx > 0) return sy > 0 ? 2.f * std::asin(chordUp) : kPi - 2.f * std::asin(chordDown);
    return sy < 0 ? kPi + 2.f * std::asin(chordDown) : kTwoPi - 2.f * std::asin(chordUp);
}

// --- Vector3Extensions ----------------------------------------------------------

float Vector3Extensions::Angle2(Vector3 vec) {
    // Unsigned angle to up (0, 1, 0), |up|^2 being 1.
    float sq = vec.x * vec.x + vec.y * vec.y;
    sq = sq + vec.z * vec.z;
    float denominator = std::sqrt(sq * 1.f);
    float a = 0.f;
    if (denominator >= 1e-15f) {
        float cosine = vec.y / denominator;
        // Rounding may leave the cosine just outside -1..1, where acos would give NaN.
        cosine = cosine < -1.f ? -1.f : (cosine > 1.f ? 1.f : cosine);
        a = static_cast<float>(std::acos(static_cast<double>(cosine))) * 57.29578f;
    }
    // acos cannot tell left from right, so the sign of x picks the side: (-1, 0, 0) has a = 90 and
    // returns -270.
    return vec.x >= 0 ? -a : -(360.f - a);
}

// --- DirectionExtensions --------------------------------------------------------

Vector2i DirectionExtensions::ToVector2i(Direction value) {
    // Tested first because DirectionToVector would answer down for an unknown value. The cast
    // needs both enums to number the directions alike.
    if (!IsValid(value)) return Vector2i::zero;
    return Vector2i::DirectionToVector(static_cast<Vector2i::Direction>(value));
}

Vector2 DirectionExtensions::ToVector2(Direction value) {
    return ToVector2i(value).ToVector2();
}

// Only the signs count, so (5, 1) is UpRight just as (1, 1) is; (0, 0) gives None.
Direction DirectionExtensions::ToDirection(std::int32_t x, std::int32_t y) {
    if (y > 0) return x > 0 ? Direction::UpRight : (x == 0 ? Direction::Up : Direction::UpLeft);
    if (y < 0)
        return x > 0 ? Direction::DownRight : (x == 0 ? Direction::Down : Direction::DownLeft);
    return x > 0 ? Direction::Right : (x < 0 ? Direction::Left : Direction::None);
}

Direction DirectionExtensions::ToDirection(float x, float y) {
    // Taking signs instead of truncating keeps small values such as 0.4 from becoming 0. The int
    // results select the integer overload; NaN counts as 0.
    auto sign = [](float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
    return ToDirection(sign(x), sign(y));
}

// --- MathAlgorithms -------------------------------------------------------------

void MathAlgorithms::Maze(int centerX, int centerY, int minRadius, int maxRadius,
                          const Action2D& action) {
    if (minRadius > maxRadius) return;
    bool stop = false;
    // Coordinates wrap like the rest of the integer grid code; radii are kept
    // in 64 bits so that the last ring below INT_MAX does not overflow the loop.
    auto report = [&](std::int64_t dx, std::int64_t dy) {
        if (!action)
            throw Engine::NullReferenceException(
                "Object reference not set to an instance of an object.");
        action(detail::Wrap(centerX + dx), detail::Wrap(centerY + dy), stop);
        return stop;
    };
    std::int64_t first = minRadius;
    // The centre is reported once here and the rings start at 1, since a ring of radius 0 would
    // report it four times.
    if (minRadius <= 0) {
        if (report(0, 0)) return;
        first = 1;
    }
    const std::int64_t last = maxRadius > 0 ? maxRadius : 0;
    for (std::int64_t r = first; r <= last && !stop; ++r) {
        // The four sides run corner to corner, so each corner is reported twice: ring 1 makes 12
        // calls for 8 cells, and action must accept repeats.
        for (std::int64_t dx = -r; dx <= r; ++dx)
            if (report(dx, -r)) return;
        for (std::int64_t dy = -r; dy <= r; ++dy)
            if (report(r, dy)) return;
        for (std::int64_t dx = r; dx >= -r; --dx)
            if (report(dx, r)) return;
        for (std::int64_t dy = r; dy >= -r; --dy)
            if (report(-r, dy)) return;
    }
}

float MathAlgorithms::SegmentDistance(Vector3 a, Vector3 b, Vector3 p) {
    auto length = [](Vector3 v) {
        float s = v.x * v.x + v.y * v.y;
        return std::sqrt(s + v.z * v.z);
    };
    Vector3 ab = b - a, ap = p - a;
    float l = ab.x * ab.x + ab.y * ab.y;
    l = l + ab.z * ab.z;
    // Both ends coincide, so the distance to a is the answer and the division by l is avoided.
    if (l == 0.f) return length(ap);
    float d = ab.x * ap.x + ab.y * ap.y;
    d = d + ab.z * ap.z;
    // t is where p projects onto the segment, 0 at a and 1 at b. With a at the origin, b = (10, 0,
    // 0) and p = (3, 4, 0), t is 30 / 100 and the distance 4; for p = (13, 4, 0), t is 1.3 and the
    // distance to b, 5, is returned.
    float t = d / l;
    if (t < 0.f) return length(ap);
    if (t > 1.f) return length(p - b);
    return length(p - (a + ab * t));
}

}  // namespace Tavrix

/*
 * Implements the parts of the vector, quaternion and colour types that need roots, trigonometry,
 * clamping or text. Degenerate input gets a fixed fallback instead of a division by zero: very
 * short vectors normalise to zero, and quaternions of no length become the identity. The
 * quaternion functions build on one another: Euler multiplies three AngleAxis turns, Slerp hands
 * close rotations to Lerp, LookRotation hands a parallel up vector to FromToRotation, and
 * eulerAngles undoes Euler. Angles enter and leave in degrees and are radians only inside.
 */
#include "engine/math/vector.h"

#include <algorithm>
#include <cstdio>

#include "engine/math/mathf.h"

namespace Engine {

namespace {
// Formats with fewer than four placeholders ignore the surplus arguments, so one helper serves
// every type. Text that does not fit is cut to 127 characters.
std::string Fmt(const char* f, float a, float b, float c = 0, float d = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}
}  // namespace

Vector2 Vector2::normalized() const {
    float m = magnitude();
    // A vector no longer than 1e-5 has no reliable direction and becomes exactly zero, which
    // callers such as LookRotation test for.
    return m > 1e-5f ? *this / m : zero();
}
float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector2 Vector2::Min(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
Vector2 Vector2::Max(Vector2 a, Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}
float Vector2::Angle(Vector2 from, Vector2 to) {
    // One root of the product replaces two separate magnitudes.
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN, hence
    // the clamp. For (1,0) and (0,1) the dot is 0 and the result 90.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
}
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The z part of the cross product tells the turning direction: from (1,0) to (0,1) it is 1,
    // giving +90, and with the arguments swapped it is -1, giving -90.
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
}
std::string Vector2::ToString() const {
    return Fmt("(%.2f, %.2f)", x, y);
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}
float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
}
Vector3 Vector3::Project(Vector3 v, Vector3 n) {
    float sq = Dot(n, n);
    if (sq < Mathf::Epsilon) return zero();
    // Dividing by the squared length means n need not be a unit vector: v (3,4,0) on n (2,0,0)
    // gives a factor 6/4 = 1.5 and the result (3,0,0).
    return n * (Dot(v, n) / sq);
}
std::string Vector3::ToString() const {
    return Fmt("(%.2f, %.2f, %.2f)", x, y, z);
}
std::string Vector4::ToString() const {
    return Fmt("(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
}

Quaternion operator*(Quaternion l, Quaternion r) {
    return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y,
            l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
            l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x,
            l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
}

Vector3 operator*(Quaternion q, Vector3 p) {
    // Expands the rotation matrix of q and applies it to p. Nothing is normalised here, so q must
    // have unit length or the result is distorted.
    float x = q.x * 2.f, y = q.y * 2.f, z = q.z * 2.f;
    float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    return {(1.f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.f - (xx + yy)) * p.z};
}

bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 0.999999f;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    // A quaternion holds half the angle: 90 degrees about z gives z = w = sin(45°), about 0.7071.
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Z first, then X, then Y.
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
           AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n <= 0.f) return identity();
    // Negating x, y and z reverses a unit rotation; dividing by the squared length makes the
    // inverse hold for other lengths too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // b and -b are the same rotation, and a negative dot means b is the far one of the two.
    // Flipping it makes the blend take the shorter way round.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero and the weights below would lose
    // precision. This also keeps a dot rounded above 1 away from acos.
    if (d > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    // Halfway from identity to 90 degrees about z, theta is 45° and both weights are 0.3827 /
    // 0.7071 = 0.5412, so z becomes 0.3827, the sine of 22.5°: a turn of 45 degrees.
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Normalize(
        {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q count as the same rotation, so the result stays within 0
    // to 180 degrees.
    float d = std::min(std::fabs(Dot(a, b)), 1.f);
    return d > 0.999999f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 f = from.normalized(), t = to.normalized();
    float d = Vector3::Dot(f, t);
    if (d > 0.999999f) return identity();
    // Opposite directions have a zero cross product and so no axis of their own; any axis
    // perpendicular to f does. If f lies along the x axis, the first choice vanishes too and up is
    // used.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
        return AngleAxis(180.f, axis);
    }
    Vector3 c = Vector3::Cross(f, t);
    // Normalising (cross, 1 + cos) yields the half angle without trigonometry: x to y gives
    // (0,0,1,1), which becomes 90 degrees about z. A zero input vector ends here as the identity.
    return Normalize({c.x, c.y, c.z, 1.f + d});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-10f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // With up parallel to forward, or zero, no right vector exists, so the shortest turn to f is
    // used and the roll is whatever that gives.
    if (r.sqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward(), f);
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z,
          m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root of the component that is large enough to divide by. Looking along
    // (0,0,-1) gives a diagonal of -1, 1, -1 and a trace of -1, so the y branch runs with s = 4
    // and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(x, y, z) = Ry * Rx * Rz.
    Quaternion q = Normalize(*this);
    float sinx = 2.f * (q.w * q.x - q.y * q.z);
    sinx = Mathf::Clamp(sinx, -1.f, 1.f);
    float ex, ey, ez;
    // Looking almost straight up or down, the y and z turns share one axis and cannot be told
    // apart, so z is set to 0 and y takes the whole turn.
    if (std::fabs(sinx) > 0.9999f) {
        ex = std::copysign(Mathf::PI / 2.f, sinx);
        ey = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
        ez = 0.f;
    } else {
        ex = std::asin(sinx);
        ey = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z));
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.f);
        if (deg < 0) deg += 360.f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which would break the
        // promised range below 360.
        if (deg >= 360.f) deg -= 360.f;
        return deg;
    };
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

std::string Quaternion::ToString() const {
    return Fmt("(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
}

Color Color::Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
std::string Color::ToString() const {
    return Fmt("RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
}

namespace {
// A channel rounded half away from zero, as std::lround rounds it, without
// the library call (pictures drawn by code convert every pixel): a float
// from 0 to 255 plus a half is exact in a double, so truncating it is the
// rounding. Not a number gives 0, as lround's cast does.
unsigned char Channel(float v) {
    // For example 0.5 scales to 127.5 and becomes 128.
    const float s = Mathf::Clamp01(v) * 255.f;
    return s >= 0 ? static_cast<unsigned char>(static_cast<int>(double(s) + 0.5)) : 0;
}
}  // namespace

Color32::Color32(Color c) : r(Channel(c.r)), g(Channel(c.g)), b(Channel(c.b)), a(Channel(c.a)) {}

namespace Mathf {
int NextPowerOfTwo(int v) {
    if (v <= 0) return 0;
    // Taking one off first keeps exact powers unchanged. The shifts then copy the top bit into
    // every lower bit: 5 becomes 4, then 7, and 8 is returned. The result fits an int for v up to
    // 2^30.
    --v;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}
int ClosestPowerOfTwo(int v) {
    int next = NextPowerOfTwo(v);
    int prev = next >> 1;
    // A tie goes up: 6 is 2 away from both 4 and 8 and gives 8, while 5 gives 4. Zero and negative
    // values give 0.
    return (next - v) <= (v - prev) ? next : prev;
}
}  // namespace Mathf

}  // namespace Engine

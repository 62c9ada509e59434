/*
 * Defines small value types for points, rotations and colours, with the simple arithmetic inline
 * and constexpr. Work that needs trigonometry, clamping or formatting is only declared here and
 * defined in vector.cpp. For the vectors and Color, Lerp limits t and then calls LerpUnclamped.
 * Implicit conversions lead from Vector2 to Vector3, from Vector3 to Vector4, and both ways
 * between Color and Color32. Equality on the float types is a tolerance test and therefore not
 * transitive, so it does not suit hash keys or sorted lookups.
 */
#pragma once
// Single-precision vectors, quaternions and colours with the engine
// semantics the framework was written against (left-handed, Y up, degrees
// for Euler angles, component-wise equality within 1e-5 squared distance).

#include <cmath>
#include <string>

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the root, so it suits comparisons against a squared limit: a length below 5 is
    // sqrMagnitude() < 25.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const;
    // Index 0 is x and every other index is y; there is no range check. The reference lets v[1] =
    // 3 write y.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // t may lie outside 0 to 1: from 2 to 6 with t = 1.5 gives 2 + 4 * 1.5 = 8, beyond b. At t = 1
    // rounding can leave the result a hair away from b.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // The component-wise product has a name because no operator* takes two vectors.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b);
    static Vector2 Max(Vector2 a, Vector2 b);
    // Unsigned angle in degrees.
    static float Angle(Vector2 from, Vector2 to);
    // Signed angle in degrees, counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to);

    std::string ToString() const;  // "(1.00, 2.00)"
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float d) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator*(float d, Vector2 a) {
    return {a.x * d, a.y * d};
}
// A zero divisor is not checked and gives infinities or NaN at run time; normalized() tests the
// length before it divides.
constexpr Vector2 operator/(Vector2 a, float d) {
    return {a.x / d, a.y / d};
}
inline Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
inline Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}
inline Vector2& operator*=(Vector2& a, float d) {
    return a = a * d;
}
// Approximate equality, as the engine defines it (squared distance < 1e-10).
constexpr bool operator==(Vector2 a, Vector2 b) {
    // Points 9e-6 apart are equal (8.1e-11), points 1.8e-5 apart are not. From a coordinate of 128
    // upwards neighbouring floats already differ by more than the tolerance, so there the test is
    // in effect exact. A NaN component makes the result false, even against itself.
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    // The default z lets two numbers name a point in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Because of this conversion a Vector2 mixed with a Vector3 in +, - or == is treated as a
    // Vector3 with z = 0.
    constexpr Vector3(Vector2 v)
        : x(v.x), y(v.y), z(0) {}  // NOLINT: the engine converts implicitly
    // Explicit because z is lost.
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments matters, as swapping them negates the result: up with forward
    // gives right, which is how LookRotation builds its axes. Parallel or zero vectors give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
    // Unsigned, from 0 to 180 degrees, so the order of the arguments does not matter; 0 when
    // either vector is practically zero.
    static float Angle(Vector3 from, Vector3 to);
    // The part of v along onNormal, which may have any length; zero when onNormal is practically
    // zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);

    std::string ToString() const;  // "(1.00, 2.00, 3.00)"
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator*(float d, Vector3 a) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator/(Vector3 a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}
inline Vector3& operator+=(Vector3& a, Vector3 b) {
    return a = a + b;
}
inline Vector3& operator-=(Vector3& a, Vector3 b) {
    return a = a - b;
}
inline Vector3& operator*=(Vector3& a, float d) {
    return a = a * d;
}
constexpr bool operator==(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w defaults to 0. A Vector2 does not reach Vector4 implicitly, since C++ applies only one
    // user-defined conversion at a time.
    constexpr Vector4(Vector3 v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}  // NOLINT
    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Any index other than 0, 1 or 2 is w, negative ones included.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    std::string ToString() const;
};
constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator*(Vector4 a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr bool operator==(Vector4 a, Vector4 b) {
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}

// A rotation stored as axis times sin(half angle) in x, y, z and cos(half angle) in w. The default
// is the identity, not all zeros. Rotating a vector, comparing and Angle expect unit length, which
// the constructor does not enforce. q and -q turn a vector in the same way.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Rotation by z, then x, then y degrees, as the engine composes Euler angles.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Inverse(Quaternion q);
    static Quaternion Normalize(Quaternion q);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // forward is met exactly, while up only settles the roll around it and need not be
    // perpendicular. A zero forward gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // For unit quaternions this is the cosine of half the angle between the rotations. It is
    // negative when one of them is stored with the opposite sign, which Lerp, Slerp and Angle
    // allow for.
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Angle(Quaternion a, Quaternion b);

    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    std::string ToString() const;
};

// The right operand acts first: (a * b) * v equals a * (b * v).
Quaternion operator*(Quaternion a, Quaternion b);
Vector3 operator*(Quaternion q, Vector3 v);
// Equal when they describe the same rotation (dot product within tolerance of 1).
bool operator==(Quaternion a, Quaternion b);

// Channels are not limited to 0 to 1 until converted to Color32. The default colour is fully
// transparent, whereas the three-channel constructor makes an opaque one: Color() equals clear(),
// Color(0, 0, 0) equals black().
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    static Color Lerp(Color a, Color b, float t);
    // Alpha is blended like the other channels, and a t outside 0 to 1 can push channels out of
    // that range.
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    std::string ToString() const;  // "RGBA(1.000, 0.000, 0.000, 1.000)"
};
constexpr Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
// Alpha is subtracted too, so the difference of two opaque colours has alpha 0.
constexpr Color operator-(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
// Tints channel by channel: white leaves a colour unchanged, and two alphas of 0.5 give 0.25.
constexpr Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// Scales alpha as well: white times 0.5 is a half-transparent grey. To darken only, alpha has to
// be restored afterwards.
constexpr Color operator*(Color a, float d) {
    return {a.r * d, a.g * d, a.b * d, a.a * d};
}
constexpr Color operator/(Color a, float d) {
    return {a.r / d, a.g / d, a.b / d, a.a / d};
}
// Approximate, like the vectors.
constexpr bool operator==(Color a, Color b) {
    // Vector4 serves only to sum the four squared differences, so alpha counts as much as any
    // colour channel.
    return Vector4(a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a).sqrMagnitude() < 9.99999944e-11f;
}

// 8 bits per channel.
struct Color32 {
    unsigned char r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(unsigned char r_, unsigned char g_, unsigned char b_, unsigned char a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    Color32(Color c);  // NOLINT: implicit, as in the engine (rounded, clamped)
    // Dividing by 255 maps 255 to exactly 1. Converting back rounds to the same byte, so a trip
    // through Color loses nothing.
    operator Color() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }  // NOLINT
    // Exact, unlike Color: one step in one channel makes two values differ.
    friend constexpr bool operator==(Color32, Color32) = default;
};

}  // namespace Engine

#pragma once
// A 2D vector of 32-bit ints. All arithmetic wraps on overflow (two's
// complement) and integer division truncates toward zero, a division by zero
// giving 0, so no input is undefined.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace Tavrix {

struct Vector2i {
    // Declared y first: the field order of the serialised form.
    std::int32_t y = 0;
    std::int32_t x = 0;

    // The eight unit steps, clockwise from up.
    enum class Direction : std::int32_t {
        up = 0,
        up_right = 1,
        right = 2,
        down_right = 3,
        down = 4,
        down_left = 5,
        left = 6,
        up_left = 7,
    };

    static const Vector2i zero, one, right, left, up, down, upRight, upLeft, downRight, downLeft,
        minValue, maxValue;

    constexpr Vector2i() = default;
    constexpr Vector2i(std::int32_t x_, std::int32_t y_) : y(y_), x(x_) {}
    // x = arr[0], y = arr[1]; fewer than two elements raise IndexOutOfRangeException.
    explicit Vector2i(std::span<const std::int32_t> arr);
    // Truncates toward zero (values no int holds saturate); z is ignored.
    explicit Vector2i(Engine::Vector3 v);

    void Set(std::int32_t new_x, std::int32_t new_y) { x = new_x, y = new_y; }
    // 0 is x, 1 is y; any other index raises IndexOutOfRangeException.
    std::int32_t operator[](int index) const;
    std::int32_t& operator[](int index);

    float magnitude() const;
    std::int32_t sqrMagnitude() const;
    std::int32_t SqrMagnitude() const { return sqrMagnitude(); }
    static std::int32_t SqrMagnitude(Vector2i a) { return a.sqrMagnitude(); }
    // (x, y) over its float length; (0, 0) when the length is not above 1e-5.
    Engine::Vector2 normalized() const;
    // Integer division by the truncated length: (3, 4) becomes (0, 0), (5, 0) becomes (1, 0).
    void Normalize();
    void Scale(Vector2i scale);
    static Vector2i Scale(Vector2i a, Vector2i b);
    Engine::Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    operator Engine::Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), 0.f};
    }  // NOLINT

    std::string ToString() const;  // "{x,y}"
    // Reads "{x,y}" (the braces are optional); anything unreadable gives zero.
    static Vector2i FromString(std::string_view str);

    static Vector2i DirectionToVector(Direction value);            // outside 0..7: down
    static Direction VectorToDirection(Vector2i vectorDirection);  // not a unit step: down
    // Degrees between the two normalised vectors.
    static float Angle(Vector2i from, Vector2i to);
    static Engine::Vector2 ClampMagnitude(Vector2i vector, std::int32_t maxLength);
    static float Distance(Vector2i a, Vector2i b);
    static std::int32_t Dot(Vector2i lhs, Vector2i rhs);
    // t is clamped to 0..1, so the result is from or to.
    static Vector2i Lerp(Vector2i from, Vector2i to, std::int32_t t);
    static Vector2i Min(Vector2i lhs, Vector2i rhs);
    static Vector2i Max(Vector2i lhs, Vector2i rhs);
    static Vector2i MoveTowards(Vector2i current, Vector2i target, std::int32_t maxDistanceDelta);
    // Orders by y first, then by x: -1, 0 or 1.
    static int Compare(Vector2i a, Vector2i b);
    static void Order(Vector2i& a, Vector2i& b);
    // Lowers min and raises max, per coordinate, to take in this point.
    void FindExtremes(Vector2i& min, Vector2i& max) const;
    // Reports every point of the line after this one, up to and including to.
    // A missing callback raises NullReferenceException when there is a point to report.
    void BresenhamLine(Vector2i to, const std::function<void(Vector2i)>& onPoint) const;
    static Vector2i FromVector2(Engine::Vector2 a);         // truncated toward zero
    static Vector2i FromVector2Rounded(Engine::Vector2 a);  // halves to even

    std::size_t GetHashCode() const;
    friend constexpr bool operator==(Vector2i, Vector2i) = default;
};

namespace detail {
constexpr std::int32_t Wrap(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}
constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// Truncating division; 0 for a zero divisor, and the lowest int over -1 wraps to itself.
constexpr std::int32_t WrapDiv(std::int32_t a, std::int32_t b) {
    if (b == 0) return 0;
    if (b == -1) return Wrap(-static_cast<std::int64_t>(a));
    return a / b;
}
}  // namespace detail

inline constexpr Vector2i Vector2i::zero{0, 0};
inline constexpr Vector2i Vector2i::one{1, 1};
inline constexpr Vector2i Vector2i::right{1, 0};
inline constexpr Vector2i Vector2i::left{-1, 0};
inline constexpr Vector2i Vector2i::up{0, 1};
inline constexpr Vector2i Vector2i::down{0, -1};
inline constexpr Vector2i Vector2i::upRight{1, 1};
inline constexpr Vector2i Vector2i::upLeft{-1, 1};
inline constexpr Vector2i Vector2i::downRight{1, -1};
inline constexpr Vector2i Vector2i::downLeft{-1, -1};
inline constexpr Vector2i Vector2i::minValue{INT32_MIN, INT32_MIN};
inline constexpr Vector2i Vector2i::maxValue{INT32_MAX, INT32_MAX};

constexpr Vector2i operator+(Vector2i a, Vector2i b) {
    return {detail::Wrap(std::int64_t{a.x} + b.x), detail::Wrap(std::int64_t{a.y} + b.y)};
}
constexpr Vector2i operator-(Vector2i a, Vector2i b) {
    return {detail::Wrap(std::int64_t{a.x} - b.x), detail::Wrap(std::int64_t{a.y} - b.y)};
}
constexpr Vector2i operator-(Vector2i a) {
    return {detail::Wrap(-std::int64_t{a.x}), detail::Wrap(-std::int64_t{a.y})};
}
constexpr Vector2i operator*(Vector2i a, std::int32_t d) {
    return {detail::WrapMul(a.x, d), detail::WrapMul(a.y, d)};
}
constexpr Vector2i operator*(std::int32_t d, Vector2i a) {
    return a * d;
}
constexpr Vector2i operator/(Vector2i a, std::int32_t d) {
    return {detail::WrapDiv(a.x, d), detail::WrapDiv(a.y, d)};
}
// The divisor is truncated to an int first.
Vector2i operator/(Vector2i a, float d);

}  // namespace Tavrix

template <>
struct std::hash<Tavrix::Vector2i> {
    std::size_t operator()(Tavrix::Vector2i v) const { return v.GetHashCode(); }
};

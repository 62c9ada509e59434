/*
 * Carries out the vector's integer operations on 32-bit values that wrap on overflow, and takes
 * lengths and angles in float. Float results return to integers through TruncateToInt, so an
 * unrepresentable value has one defined outcome. Text input is cut into pieces that ParseInt must
 * accept whole, and the direction conversions share a single table, one searching the other.
 * BresenhamLine keeps its own 64-bit state and hands points to a callback one at a time.
 */
#include "framework/foundation/maths/vector2i.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/errors.h"

namespace Tavrix {

using detail::Wrap;
using detail::WrapDiv;
using detail::WrapMul;
using Engine::Vector2;

namespace {

// Float to int toward zero; a value no int holds (or NaN) gives the lowest
// int, which is what the original platform's conversion produced.
std::int32_t TruncateToInt(double v) {
    // The test is written negated so that NaN, which fails both comparisons, is caught too;
    // casting such a value would be undefined. The lower bound is exclusive at one below the
    // lowest int because -2147483648.5 still truncates to a valid int.
    if (!(v > -2147483649.0 && v < 2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// Half to even in double precision: the addition of 0.5 is done in double.
double RoundHalfEven(double x) {
    // Only an exact half needs the parity test: 2.5 has whole 2, which is even, and stays 2, while
    // 3.5 has whole 3 and becomes 4. Negative values mirror this, so -3.5 becomes -4.
    double whole = std::trunc(x), frac = x - whole;
    if (x >= 0) {
        if (frac != 0.5) return std::floor(x + 0.5);
        return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
    }
    if (frac != -0.5) return std::ceil(x - 0.5);
    return std::fmod(whole, 2.0) == 0 ? whole : whole - 1;
}

constexpr const char* kBadIndex = "Invalid Vector2i index!";

bool ParseInt(std::string_view s, std::int32_t& out) {
    // Leading and trailing white space and one leading sign are allowed.
    auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && white(s.front())) s.remove_prefix(1);
    while (!s.empty() && white(s.back())) s.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so the plus is removed by hand. The check
    // after it stops "+-5" from being read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Requiring the end of the text rejects "12a", and ec reports overflow. In the "12a" case out
    // has already been set to 12, so callers must ignore it when the result is false.
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

Vector2i::Vector2i(std::span<const std::int32_t> arr) {
    if (arr.size() < 2)
        throw Engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
    x = arr[0];
    y = arr[1];
}

Vector2i::Vector2i(Engine::Vector3 v) : y(TruncateToInt(v.y)), x(TruncateToInt(v.x)) {}

std::int32_t Vector2i::operator[](int index) const {
    if (index == 0) return x;
    if (index == 1) return y;
    throw Engine::IndexOutOfRangeException(kBadIndex);
}

std::int32_t& Vector2i::operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    throw Engine::IndexOutOfRangeException(kBadIndex);
}

// Both products and their sum wrap, so the result is exact only while the true sum fits an int.
// magnitude, ClampMagnitude and MoveTowards build on this value.
std::int32_t Vector2i::sqrMagnitude() const {
    return Wrap(std::int64_t{WrapMul(x, x)} + WrapMul(y, y));
}

float Vector2i::magnitude() const {
    return std::sqrt(static_cast<float>(sqrMagnitude()));
}

// The length is computed from float components instead of through magnitude(), so large
// coordinates do not wrap here.
Vector2 Vector2i::normalized() const {
    Vector2 v = ToVector2();
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length > 1e-5f) return v / length;
    return {0, 0};
}

void Vector2i::Normalize() {
    Vector2 v = ToVector2();
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length > 1e-5f) {
        // A non-zero integer vector is at least 1 long, so truncation cannot turn the length into
        // 0. For (1, 1) the length 1.41 becomes 1 and the vector stays (1, 1).
        std::int32_t n = TruncateToInt(length);
        x = WrapDiv(x, n);
        y = WrapDiv(y, n);
    } else {
        x = y = 0;
    }
}

void Vector2i::Scale(Vector2i s) {
    x = WrapMul(x, s.x);
    y = WrapMul(y, s.y);
}

Vector2i Vector2i::Scale(Vector2i a, Vector2i b) {
    return {WrapMul(a.x, b.x), WrapMul(a.y, b.y)};
}

std::string Vector2i::ToString() const {
    return "{" + std::to_string(x) + "," + std::to_string(y) + "}";
}

// Commas and braces are equal separators and empty pieces are dropped, so "{3,4}" and "3,4" both
// give the pieces "3" and "4". Pieces after the second are ignored.
Vector2i Vector2i::FromString(std::string_view str) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= str.size(); ++i) {
        // The loop runs one past the last character to close a final piece that has no separator
        // after it; the size test must come first so that str[i] is not read there.
        if (i == str.size() || str[i] == ',' || str[i] == '{' || str[i] == '}') {
            if (i > start) pieces.push_back(str.substr(start, i - start));
            start = i + 1;
        }
    }
    Vector2i v;
    // Returning zero instead of v hides a half-read result, such as a good x followed by a bad y.
    if (pieces.size() < 2 || !ParseInt(pieces[0], v.x) || !ParseInt(pieces[1], v.y)) return zero;
    return v;
}

Vector2i Vector2i::DirectionToVector(Direction value) {
    switch (value) {
        case Direction::up:
            return up;
        case Direction::up_right:
            return upRight;
        case Direction::right:
            return right;
        case Direction::down_right:
            return downRight;
        case Direction::down:
            return down;
        case Direction::down_left:
            return downLeft;
        case Direction::left:
            return left;
        case Direction::up_left:
            return upLeft;
    }
    return down;
}

Vector2i::Direction Vector2i::VectorToDirection(Vector2i v) {
    // Relies on the Direction values running from 0 to 7 without a gap. A vector such as (2, 0)
    // matches none of them, and the caller cannot tell that result from a real down.
    for (int i = 0; i < 8; ++i) {
        auto d = static_cast<Direction>(i);
        if (DirectionToVector(d) == v) return d;
    }
    return Direction::down;
}

float Vector2i::Angle(Vector2i from, Vector2i to) {
    float dot = Vector2::Dot(from.normalized(), to.normalized());
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN.
    // A zero vector normalises to (0, 0), so its dot is 0 and the angle 90 degrees.
    dot = dot < -1.f ? -1.f : (dot > 1.f ? 1.f : dot);
    return std::acos(dot) * 57.29578f;
}

// Compares squares to avoid a root. With (3, 4) and maxLength 2, 4 is below 25, so (0.6, 0.8) is
// scaled to (1.2, 1.6), which is why the result is a float vector.
Vector2 Vector2i::ClampMagnitude(Vector2i v, std::int32_t maxLength) {
    if (WrapMul(maxLength, maxLength) >= v.sqrMagnitude()) return v.ToVector2();
    return v.normalized() * static_cast<float>(maxLength);
}

float Vector2i::Distance(Vector2i a, Vector2i b) {
    std::int32_t dy = Wrap(std::int64_t{a.y} - b.y), dx = Wrap(std::int64_t{a.x} - b.x);
    return std::sqrt(static_cast<float>(Wrap(std::int64_t{WrapMul(dy, dy)} + WrapMul(dx, dx))));
}

std::int32_t Vector2i::Dot(Vector2i l, Vector2i r) {
    return Wrap(std::int64_t{WrapMul(l.y, r.y)} + WrapMul(l.x, r.x));
}

Vector2i Vector2i::Lerp(Vector2i from, Vector2i to, std::int32_t t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // With t at 1 this gives exactly to, even if the difference overflowed, because the addition
    // wraps back by the same amount.
    return from + (to - from) * t;
}

Vector2i Vector2i::Min(Vector2i l, Vector2i r) {
    return {l.x < r.x ? l.x : r.x, l.y < r.y ? l.y : r.y};
}
Vector2i Vector2i::Max(Vector2i l, Vector2i r) {
    return {l.x > r.x ? l.x : r.x, l.y > r.y ? l.y : r.y};
}

Vector2i Vector2i::MoveTowards(Vector2i current, Vector2i target, std::int32_t maxDistanceDelta) {
    Vector2i d = target - current;
    float dist = std::sqrt(static_cast<float>(d.sqrMagnitude()));
    // The second test matters only for a negative maxDistanceDelta, where equal points would fail
    // the first one.
    if (dist <= static_cast<float>(maxDistanceDelta) || dist == 0.f) return target;
    std::int32_t n = TruncateToInt(dist);
    // Divides before scaling, so the step is a whole-number direction times the distance: from (0,
    // 0) to (10, 0) with a delta of 3, d / n is (1, 0) and the result (3, 0).
    return current + (d / n) * maxDistanceDelta;
}

int Vector2i::Compare(Vector2i a, Vector2i b) {
    if (a.y != b.y) return a.y < b.y ? -1 : 1;
    if (a.x != b.x) return a.x < b.x ? -1 : 1;
    return 0;
}

void Vector2i::Order(Vector2i& a, Vector2i& b) {
    if (Compare(a, b) > 0) std::swap(a, b);
}

// The two tests per axis are independent, not else branches, so a min started at maxValue and a
// max started at minValue are both set by the first point.
void Vector2i::FindExtremes(Vector2i& min, Vector2i& max) const {
    if (x < min.x) min.x = x;
    if (x > max.x) max.x = x;
    if (y < min.y) min.y = y;
    if (y > max.y) max.y = y;
}

void Vector2i::BresenhamLine(Vector2i to, const std::function<void(Vector2i)>& onPoint) const {
    // 64-bit steps so that lines between far-apart points stay exact.
    std::int64_t cx = x, cy = y;
    const std::int64_t tx = to.x, ty = to.y;
    const std::int64_t dx = tx > cx ? tx - cx : cx - tx, dy = ty > cy ? ty - cy : cy - ty;
    // For equal coordinates the sign comes out as -1 but is not applied, since e then stays
    // negative throughout.
    const std::int64_t sx = cx < tx ? 1 : -1, sy = cy < ty ? 1 : -1;
    auto report = [&] {
        if (!onPoint)
            throw Engine::NullReferenceException(
                "Object reference not set to an instance of an object.");
        // The casts lose nothing: each point lies between the two int endpoints.
        onPoint({static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy)});
    };
    // The longer axis moves on every step and e decides when the shorter one follows. From (0, 0)
    // to (3, 1), e goes -1, 1, -3, so the points are (1, 0), (2, 1) and (3, 1).
    if (dx > dy) {
        std::int64_t e = 2 * dy - dx;
        while (cx != tx) {
            if (e >= 0) cy += sy;
            cx += sx;
            report();
            e += e < 0 ? 2 * dy : 2 * (dy - dx);
        }
    } else {
        std::int64_t e = 2 * dx - dy;
        while (cy != ty) {
            if (e >= 0) cx += sx;
            cy += sy;
            report();
            e += e < 0 ? 2 * dx : 2 * (dx - dy);
        }
    }
}

Vector2i Vector2i::FromVector2(Vector2 a) {
    return {TruncateToInt(a.x), TruncateToInt(a.y)};
}

Vector2i Vector2i::FromVector2Rounded(Vector2 a) {
    return {TruncateToInt(RoundHalfEven(a.x)), TruncateToInt(RoundHalfEven(a.y))};
}

std::size_t Vector2i::GetHashCode() const {
    // Swapping the halves of y keeps mirrored points apart: (1, 2) hashes to 0x20001 and (2, 1) to
    // 0x10002. The shifts are done unsigned so that a negative y brings in no sign bits.
    auto uy = static_cast<std::uint32_t>(y);
    return static_cast<std::uint32_t>(x) ^ ((uy << 16) | (uy >> 16));
}

Vector2i operator/(Vector2i a, float d) {
    return a / TruncateToInt(d);
}

}  // namespace Tavrix

/*
 * Holds two independent generators. Random draws from one state shared by the whole process, while
 * each SystemRandom object advances its own four 64-bit words. Both turn raw draws into bounded
 * integers through Below32, which may draw more than once. Every draw moves the state, so adding,
 * removing or reordering draws changes all later results of a seeded run.
 */
#include "engine/math/random.h"

#include <cmath>
#include <random>

#include "engine/core/errors.h"
#include "engine/math/mathf.h"

namespace Engine {

namespace {

Random::State StateFromSeed(std::uint32_t seed) {
    // The classic multiplicative spreading of one word over four keeps the
    // state non-zero for every seed (s1 is odd when s0 is zero).
    Random::State s;
    s.s0 = seed;
    // Unsigned arithmetic wraps modulo 2^32. Seed 0 gives s1 = 1 and s2 = 1812433254.
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

// Seeded from the random device on first use; later calls return the same object, so InitState and
// the state setter replace it for everyone.
Random::State& SharedState() {
    static Random::State state = [] {
        std::random_device device;
        return StateFromSeed(device());
    }();
    return state;
}

// All zero is a fixed point of NextUInt: every later number would be 0.
bool IsZero(const Random::State& s) {
    return (s.s0 | s.s1 | s.s2 | s.s3) == 0;
}

// Uniform in [0, bound) for 0 < bound <= 2^32, by Lemire's multiply-and-reject.
template <class Draw>
std::uint64_t Below32(std::uint64_t bound, Draw draw) {
    // The high word of the product is the result and the low word decides rejection. For bound 6,
    // a draw of 2^30 gives 1.5 * 2^32, so the result is 1.
    std::uint64_t m = static_cast<std::uint64_t>(draw()) * bound;
    auto low = static_cast<std::uint32_t>(m);
    // The threshold is below the bound, so a low word at or above the bound needs no division. For
    // bound 6 the threshold is 2^32 % 6 = 4, and low words 0 to 3 are redrawn to keep all results
    // equally likely.
    if (low < bound) {
        const auto threshold = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % bound);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(draw()) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return m >> 32;
}

constexpr float kTwoPi = Mathf::PI * 2.f;

}  // namespace

void Random::InitState(int seed) {
    SharedState() = StateFromSeed(static_cast<std::uint32_t>(seed));
}

Random::State Random::state() {
    return SharedState();
}

void Random::state(const State& value) {
    // An all-zero state is replaced by that of seed 0, because the generator could not leave it.
    SharedState() = IsZero(value) ? StateFromSeed(0) : value;
}

std::uint32_t Random::NextUInt() {
    State& s = SharedState();
    // A xorshift step: t must take the old s0 before the words move down by one.
    std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns its minimum without drawing, so the state stays put.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracts in 64 bits because the span may not fit an int: the full int range gives
    // 4294967295.
    const auto span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const std::uint64_t offset = Below32(span, [] { return NextUInt(); });
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(offset));
}

float Random::value() {
    // 24 random bits spread over [0, 1] with both ends reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float lo = Mathf::Min(minInclusive, maxInclusive);
    const float hi = Mathf::Max(minInclusive, maxInclusive);
    const float r = minInclusive + (maxInclusive - minInclusive) * value();
    // Rounding of the product must not step outside the bounds.
    return Mathf::Clamp(r, lo, hi);
}

Quaternion Random::rotationUniform() {
    // Shoemake's method: three uniform numbers give a uniform unit quaternion.
    const float u1 = value();
    const float a = kTwoPi * value();
    const float b = kTwoPi * value();
    // value() stays within 0..1, so both roots are real, and r1² + r2² = 1 gives the quaternion
    // unit length.
    const float r1 = std::sqrt(1.f - u1);
    const float r2 = std::sqrt(u1);
    return {r1 * std::sin(a), r1 * std::cos(a), r2 * std::sin(b), r2 * std::cos(b)};
}

// A draw of 0.25 gives radius 0.5, whose circle holds a quarter of the area. The rim itself can be
// reached.
Vector2 Random::insideUnitCircle() {
    // The square root of the radius draw keeps the density even over the area.
    const float r = std::sqrt(value());
    const float angle = kTwoPi * value();
    return {r * std::cos(angle), r * std::sin(angle)};
}

// --- SystemRandom --------------------------------------------------------------

namespace {

// Advances x through the reference, so repeated calls in Seed yield successive words.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 63, since shifting a 64-bit value by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

SystemRandom::SystemRandom() {
    std::random_device device;
    Seed((static_cast<std::uint64_t>(device()) << 32) | device());
}

SystemRandom::SystemRandom(int seed) {
    // Going through 32 unsigned bits avoids sign extension: -1 seeds with 4294967295.
    Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
}

void SystemRandom::Seed(std::uint64_t seed) {
    // splitmix64 never yields four zero words in a row, so the state is valid.
    for (auto& word : s_) word = SplitMix64(seed);
}

std::uint64_t SystemRandom::NextUInt64() {
    // A xoshiro256** step: the result and t both use s_[1] before the lines below change it.
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

// Takes the upper 32 bits of each draw; bound must be 1 to 2^32.
std::uint64_t SystemRandom::Below(std::uint64_t bound) {
    return Below32(bound, [this] { return static_cast<std::uint32_t>(NextUInt64() >> 32); });
}

int SystemRandom::Next() {
    // The largest int is excluded, so results run from 0 to 2147483646.
    return static_cast<int>(Below(0x7FFFFFFFu));
}

int SystemRandom::Next(int maxValue) {
    if (maxValue < 0)
        throw ArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than zero.");
    // Returns without a draw, whereas a limit of 1 also gives 0 but advances the state.
    if (maxValue == 0) return 0;
    return static_cast<int>(Below(static_cast<std::uint64_t>(maxValue)));
}

int SystemRandom::Next(int minValue, int maxValue) {
    if (minValue > maxValue) {
        throw ArgumentOutOfRangeException("minValue",
                                          "'minValue' cannot be greater than maxValue.");
    }
    // Keeps a zero span away from Below; the state does not move.
    if (minValue == maxValue) return minValue;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
    return static_cast<int>(static_cast<std::int64_t>(minValue) +
                            static_cast<std::int64_t>(Below(span)));
}

double SystemRandom::NextDouble() {
    // 53 random bits: every result is a multiple of 2^-53 below 1.
    return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53;
}

void SystemRandom::NextBytes(std::span<std::uint8_t> buffer) {
    std::size_t i = 0;
    while (i < buffer.size()) {
        std::uint64_t word = NextUInt64();
        // Uses each word's low byte first and drops what is left of the last word: 10 bytes cost
        // two draws, and two calls for 4 bytes differ from one for 8.
        for (int k = 0; k < 8 && i < buffer.size(); ++k, ++i) {
            buffer[i] = static_cast<std::uint8_t>(word);
            word >>= 8;
        }
    }
}

}  // namespace Engine

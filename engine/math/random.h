#pragma once
// The engine's two random sources.
//
// Random: the one shared generator of the engine (xorshift128). It starts
// from an unpredictable seed; InitState makes it reproducible, and its whole
// state can be read and written back so that a sequence can be replayed.
// Main thread only, like the rest of the engine.
//
// SystemRandom: the runtime's own generator object, seeded by the platform
// (or by the caller). It is xoshiro256** fed by splitmix64 and reproduces
// no other product's sequence: only its ranges and uniformity are promised,
// and a given seed gives the same sequence on every run of this program.

#include <cstdint>
#include <span>

#include "engine/math/vector.h"

namespace Engine {

class Random {
  public:
    // The full generator state; it is never all zero.
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend constexpr bool operator==(const State&, const State&) = default;
    };

    Random() = delete;

    // Restarts the shared sequence from a seed.
    static void InitState(int seed);

    // The current state; handing it back to state(...) replays what followed.
    static State state();
    // An all-zero state would stick at zero for ever, so it is taken as seed 0.
    static void state(const State& value);

    // An integer from minInclusive up to but excluding maxExclusive. When
    // maxExclusive <= minInclusive the range is empty: minInclusive is
    // returned and nothing is drawn.
    static int Range(int minInclusive, int maxExclusive);
    // A float between the two bounds, both included; the bounds may come in
    // either order.
    static float Range(float minInclusive, float maxInclusive);
    // A float from 0 to 1, both included.
    static float value();
    // A rotation drawn uniformly from all rotations.
    static Quaternion rotationUniform();
    // A point drawn uniformly from the disc of radius 1.
    static Vector2 insideUnitCircle();

  private:
    static std::uint32_t NextUInt();
};

class SystemRandom {
  public:
    // Seeded by the platform's entropy source.
    SystemRandom();
    // The same seed gives the same sequence.
    explicit SystemRandom(int seed);

    // 0 up to but excluding 2^31 - 1.
    int Next();
    // 0 up to but excluding maxValue; 0 when maxValue is 0. A negative
    // maxValue throws ArgumentOutOfRangeException ("maxValue").
    int Next(int maxValue);
    // minValue up to but excluding maxValue; minValue when they are equal.
    // minValue > maxValue throws ArgumentOutOfRangeException ("minValue").
    int Next(int minValue, int maxValue);
    // 0 up to but excluding 1.
    double NextDouble();
    // Fills the buffer with random bytes.
    void NextBytes(std::span<std::uint8_t> buffer);

  private:
    std::uint64_t NextUInt64();
    // Uniform in [0, bound), bound > 0, without modulo bias.
    std::uint64_t Below(std::uint64_t bound);
    void Seed(std::uint64_t seed);

    std::uint64_t s_[4]{};
};

}  // namespace Engine

#pragma once
// Replaceable, seedable random sources. IRandom hands out non-negative
// integers and can save and restore its state; SimpleRandom is a small
// linear congruential generator whose whole state is one int, so a sequence
// can be stored and replayed; IRandomExtensions derives floats, doubles and
// ranges from any IRandom.

#include <cstdint>

#include "engine/core/value.h"

namespace Tavrix {

class IRandom {
  public:
    virtual ~IRandom() = default;
    // The next value, 0 or more.
    virtual int Next() = 0;
    // The current state as a boxed value, to be handed back to SetSeed.
    virtual Engine::Value GetSeed() const = 0;
    // Restores a state obtained from GetSeed.
    virtual void SetSeed(const Engine::Value& value) = 0;
};

class SimpleRandom : public IRandom {
  public:
    static constexpr int IntMaxMinusOne = 2147483646;
    static constexpr std::int64_t Modulus = 233280;
    static constexpr std::int64_t Multiplier = 9301;
    static constexpr std::int64_t Step = 49297;
    static constexpr std::int64_t RandomMaxValue = 233279;

    // Seeded from the clock (the low 32 bits of the current time in ticks).
    SimpleRandom();
    // The state is the magnitude of seed; the lowest int, which has none,
    // counts as 0 so that Next never goes negative.
    explicit SimpleRandom(int seed);

    // 0 to IntMaxMinusOne, spread evenly over the generator's 233280 states.
    int Next() override;

    int GetIntSeed() const { return seed_; }
    void SetSeed(int value);

    // A boxed int (Engine::Value of kind Int32).
    Engine::Value GetSeed() const override;
    // Throws NullReferenceException for a null value and InvalidCastException
    // for anything but a boxed int; the state is then unchanged.
    void SetSeed(const Engine::Value& value) override;

  private:
    int seed_ = 0;
};

namespace IRandomExtensions {

// 1/2147483646 rounded to single precision, which is exactly 2^-31.
inline constexpr float IntToNormalizedFloat = static_cast<float>(1.0 / 2147483646.0);
inline constexpr double IntToNormalizedDouble = 1.0 / 2147483646.0;
inline constexpr int BitsInInt = 32;

// 0 to 1, both included.
float NextFloat(IRandom& random);
double NextDouble(IRandom& random);
// min up to but excluding max. An empty range (max equal to min) gives min
// without drawing; for max below min the draw counts up from min by less
// than min - max.
int Range(IRandom& random, int min, int max);
float Range(IRandom& random, float min, float max);
double Range(IRandom& random, double min, double max);

}  // namespace IRandomExtensions

}  // namespace Tavrix

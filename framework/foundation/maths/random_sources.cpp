/*
 * Provides a small seedable generator and helpers that turn integer draws into floats and ranges.
 * Seeds pass through SeedMagnitude, so the state is never negative, and Next advances the state
 * before scaling it into its result. The helpers draw through IRandom and keep no state of their
 * own.
 */
#include "framework/foundation/maths/random_sources.h"

#include <chrono>
#include <climits>

#include "engine/core/errors.h"

namespace Tavrix {

namespace {

// Ticks of 100 ns between the start of year 1 and the Unix epoch.
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000;

int SeedMagnitude(int seed) {
    // Negating INT_MIN would overflow, so it is caught first.
    if (seed == INT_MIN) return 0;
    return seed < 0 ? -seed : seed;
}

int ClockSeed() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t ticks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100 +
        kTicksAtUnixEpoch;
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks)));
}

}  // namespace

SimpleRandom::SimpleRandom() : seed_(SeedMagnitude(ClockSeed())) {}

SimpleRandom::SimpleRandom(int seed) : seed_(SeedMagnitude(seed)) {}

int SimpleRandom::Next() {
    // The products outgrow an int, so the work is done in 64 bits. From seed 0 the state becomes
    // 49297 and the result about 453.8 million; the top state, 233279, gives exactly
    // IntMaxMinusOne.
    std::int64_t s = seed_;
    s = (s * Multiplier + Step) % Modulus;
    seed_ = static_cast<int>(s);
    return static_cast<int>(s * IntMaxMinusOne / RandomMaxValue);
}

void SimpleRandom::SetSeed(int value) {
    seed_ = SeedMagnitude(value);
}

Engine::Value SimpleRandom::GetSeed() const {
    return Engine::Value(static_cast<std::int32_t>(seed_));
}

void SimpleRandom::SetSeed(const Engine::Value& value) {
    if (value.IsNull())
        throw Engine::NullReferenceException(
            "Object reference not set to an instance of an object.");
    const auto* boxed = value.TryGet<std::int32_t>();
    if (!boxed) throw Engine::InvalidCastException("Specified cast is not valid.");
    // The dereferenced int selects the int overload, so this does not call itself.
    SetSeed(*boxed);
}

namespace IRandomExtensions {

float NextFloat(IRandom& random) {
    // The largest draw rounds up to 2^31 as a float, so the product can reach exactly 1.
    return static_cast<float>(random.Next()) * IntToNormalizedFloat;
}

double NextDouble(IRandom& random) {
    return random.Next() * IntToNormalizedDouble;
}

int Range(IRandom& random, int min, int max) {
    // The width of the range can exceed an int, hence 64 bits.
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    if (span == 0) return min;
    // The draw is non-negative, so the offset is too: for 5 to 8, a draw of 10 gives 10 % 3 = 1
    // and the result 6.
    const std::int64_t offset = random.Next() % span;
    return static_cast<int>(static_cast<std::int64_t>(min) + offset);
}

float Range(IRandom& random, float min, float max) {
    return (max - min) * NextFloat(random) + min;
}

double Range(IRandom& random, double min, double max) {
    return (max - min) * NextDouble(random) + min;
}

}  // namespace IRandomExtensions

}  // namespace Tavrix

/*
 * Measures nanoseconds since construction by subtracting a stored start in seconds and rounding,
 * with a negative difference read as 0.
 */
#include "engine/video/realtime_clock.h"

#include <cmath>

#include "engine/system/time.h"

namespace Engine {

RealtimeClock::RealtimeClock() : start_(Time::realtimeSinceStartupAsDouble()) {}

std::int64_t RealtimeClock::timestamp() const {
    const double seconds = Time::realtimeSinceStartupAsDouble() - start_;
    return seconds > 0 ? static_cast<std::int64_t>(std::llround(seconds * 1e9)) : 0;
}

}  // namespace Engine

#pragma once
// The clock a recording's time stamps come from: nanoseconds of real time
// since the clock was made, read from the engine's real-time source (a
// manual clock in tests), so frames and sound of one recording share it.

#include <cstdint>

namespace Engine {

class RealtimeClock {
  public:
    RealtimeClock();
    // Nanoseconds since the clock was made; never goes back.
    std::int64_t timestamp() const;

  private:
    double start_;
};

}  // namespace Engine

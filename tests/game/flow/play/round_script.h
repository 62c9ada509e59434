// The pose script both played-round suites drive their round with, so the
// results they check come from one script.
#pragma once

namespace CharadixTest {

// Correct at 1 s, pass at 3 s, correct at 5 s; the card shown after that is
// still on show when the round's time is up.
inline constexpr const char* kCorrectPassCorrectScript =
    "0 upright\n"
    "1 down\n"
    "2 upright\n"
    "3 up\n"
    "4 upright\n"
    "5 down\n"
    "6 upright\n";

}  // namespace CharadixTest

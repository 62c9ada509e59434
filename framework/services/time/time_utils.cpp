/*
 * Derives the application clock from a server date plus the engine's running time, and turns
 * seconds into parts and texts. The clock state sits in one static ClockState: SetutcNowAtStartup
 * fills its start instant, UtcNow adds the elapsed time to it, and the current timestamps build on
 * UtcNow. CurrentFrameTime shares that state but reads the device clock, so a server date does not
 * shift it. The duration functions keep no state; those producing text take their digits from the
 * current culture.
 */
#include "framework/services/time/time_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/system/time.h"

namespace Tavrix {

namespace {

// utcNowAtStartup is the instant at which realtimeSinceStartup stood at 0, and empty means the
// device clock is in use. The frame number starts at -1 so that a first read in frame 0 still
// captures a time.
struct ClockState {
    std::optional<Engine::DateTime> utcNowAtStartup;
    Engine::DateTime currentFrameTime;
    int currentFrameNumber = -1;
};

constexpr int kSaneYearFirst = 2000;
constexpr int kSaneYearLast = 2100;

ClockState& C() {
    static ClockState state;
    return state;
}

}  // namespace

// Clock.

void TimeUtils::SetutcNowAtStartup(std::optional<std::string_view> utcNowStringFromHeader) {
    if (!utcNowStringFromHeader) throw Engine::ArgumentNullException("s");
    const Engine::DateTime parsed = Engine::DateTime::Parse(
        *utcNowStringFromHeader,
        Engine::DateTimeStyles::AdjustToUniversal | Engine::DateTimeStyles::AssumeUniversal);
    // A server date far from any real now (a broken or hostile server) would
    // put every later clock reading outside the calendar; it is refused as
    // unreadable and the device clock stays.
    if (parsed.Year() < kSaneYearFirst || parsed.Year() > kSaneYearLast)
        throw Engine::FormatException("String was not recognized as a valid DateTime.");
    // The reference is stored as of start-up, not as of this call, because UtcNow adds the full
    // running time again. A header of 12:00:00 handled 30 s after start is kept as 11:59:30.
    const float sinceStartup = Engine::Time::realtimeSinceStartup();
    C().utcNowAtStartup =
        Engine::DateTime::SpecifyKind(parsed.AddSeconds(-sinceStartup), Engine::DateTimeKind::Utc);
}

// With a reference of 11:59:30, a call 90 s after start gives 12:01:00. Changing the device clock
// meanwhile has no effect once a reference is set.
Engine::DateTime TimeUtils::UtcNow() {
    const auto& startup = C().utcNowAtStartup;
    if (!startup) return Engine::DateTime::UtcNow();
    return startup->AddSeconds(Engine::Time::realtimeSinceStartup());
}

double TimeUtils::GetTimestampInSeconds() {
    return DateTimeToTimestampInSeconds(UtcNow());
}
double TimeUtils::GetTimestampInMiliSeconds() {
    return DateTimeToTimestampInMiliseconds(UtcNow());
}

// Dates before 1970 give negative values, and fractions of a second are kept.
double TimeUtils::DateTimeToTimestampInSeconds(Engine::DateTime date) {
    return (date - UNIX_EPOCH_BEGIN).TotalSeconds();
}
double TimeUtils::DateTimeToTimestampInMiliseconds(Engine::DateTime date) {
    return (date - UNIX_EPOCH_BEGIN).TotalMilliseconds();
}

Engine::DateTime TimeUtils::DateTimeFromTimestampInSeconds(double seconds) {
    return UNIX_EPOCH_BEGIN.AddSeconds(seconds);
}
// The cast to double is exact up to 2^53. A plain int argument fits this overload and the double
// one equally well, so the call is ambiguous until the caller converts it.
Engine::DateTime TimeUtils::DateTimeFromTimestampInSeconds(std::int64_t seconds) {
    return UNIX_EPOCH_BEGIN.AddSeconds(static_cast<double>(seconds));
}
Engine::DateTime TimeUtils::DateTimeFromTimestampInMiliseconds(double miliseconds) {
    return UNIX_EPOCH_BEGIN.AddMilliseconds(miliseconds);
}
Engine::DateTime TimeUtils::DateTimeFromTimestampInMiliseconds(std::int64_t miliseconds) {
    return UNIX_EPOCH_BEGIN.AddMilliseconds(static_cast<double>(miliseconds));
}

// The clock is read lazily, on the first call in a frame, so the value is the moment of that call
// and not the start of the frame. Code comparing several deadlines within one frame thus sees a
// single instant.
Engine::DateTime TimeUtils::CurrentFrameTime() {
    auto& c = C();
    const int frame = Engine::Time::frameCount();
    if (frame != c.currentFrameNumber) {
        c.currentFrameNumber = frame;
        c.currentFrameTime = Engine::DateTime::UtcNow();
    }
    return c.currentFrameTime;
}

double TimeUtils::CurrentFrameTimestampInSeconds() {
    return DateTimeToTimestampInSeconds(CurrentFrameTime());
}

std::optional<Engine::DateTime> TimeUtils::GetSmaller(std::optional<Engine::DateTime> a,
                                                      std::optional<Engine::DateTime> b) {
    if (a && b) return *a < *b ? a : b;
    // At most one date is present here; with neither, the empty b is returned.
    return a ? a : b;
}

double TimeUtils::AbsoluteSecondsBetweenDates(Engine::DateTime a, Engine::DateTime b) {
    return std::fabs((a - b).TotalSeconds());
}

Engine::DateTime TimeUtils::ConvertLocalToUTC(Engine::DateTime a) {
    if (auto converted = a.TryToUniversalTime()) return *converted;
    Engine::Debug::LogError("Can't convert time from local to UTC: " + a.ToString());
    return a;
}

Engine::DateTime TimeUtils::ConvertUTCToLocal(Engine::DateTime a) {
    if (auto converted = a.TryToLocalTime()) return *converted;
    Engine::Debug::LogError("Can't convert time from UTC to local: " + a.ToString());
    return a;
}

// The offset counts as server minus local: with an offset of 5 s, local 100 becomes server 105,
// and TimestampInSecondsServerToLocal takes 105 back to 100.
double TimeUtils::TimestampInSecondsLocalToServer(const IServerTimeProvider& serverTimeProvider,
                                                  double timestamp) {
    return timestamp + serverTimeProvider.ServerTimeOffset().TotalSeconds();
}

double TimeUtils::TimestampInSecondsServerToLocal(const IServerTimeManager& serverTimeManager,
                                                  double timestamp) {
    return timestamp - serverTimeManager.ServerTimeOffset().TotalSeconds();
}

// Durations.

namespace {
// Minutes of the hour, a started last minute counting as one.
std::int64_t MinutesRoundedUp(std::int64_t s) {
    if (s > 60) return s / 60 % 60;
    return s > 0 ? 1 : 0;
}
}  // namespace

// Each part is the total in its unit less what the larger units already hold. For 93784 s that is
// 1 day, 26 - 24 = 2 hours, 1563 - 1560 = 3 minutes and 4 seconds.
void TimeUtils::SplitToalSecondsToDaysHoursMinutesAndSeconds(std::int64_t s, std::int64_t& days,
                                                             std::int64_t& hours,
                                                             std::int64_t& minutes,
                                                             std::int64_t& seconds) {
    days = s / SECONDS_IN_DAY;
    hours = s / SECONDS_IN_HOUR - days * HOURS_IN_DAY;
    minutes = s / SECONDS_IN_MINUTE - (s / SECONDS_IN_HOUR) * MINUTES_IN_HOUR;
    seconds = s % SECONDS_IN_MINUTE;
}

void TimeUtils::SplitToalSecondsToDaysHoursAndMinutes(std::int64_t s, std::int64_t& days,
                                                      std::int64_t& hours, std::int64_t& minutes) {
    days = s / SECONDS_IN_DAY;
    hours = s / SECONDS_IN_HOUR - days * HOURS_IN_DAY;
    minutes = MinutesRoundedUp(s);
}

// Hours are the largest unit here and do not wrap at 24: 93784 s gives 26 hours, 3 minutes, 4
// seconds.
void TimeUtils::SplitTotalSecondsToHoursMinutesAndSeconds(std::int64_t s, std::int64_t& hours,
                                                          std::int64_t& minutes,
                                                          std::int64_t& seconds) {
    hours = s / SECONDS_IN_HOUR;
    minutes = s / SECONDS_IN_MINUTE - hours * MINUTES_IN_HOUR;
    seconds = s % SECONDS_IN_MINUTE;
}

// Hours run past 24 here as well: 90000 s is 25 hours.
void TimeUtils::SplitTotalSecondsToHoursAndMinutes(std::int64_t s, std::int64_t& hours,
                                                   std::int64_t& minutes) {
    hours = s / SECONDS_IN_HOUR;
    minutes = MinutesRoundedUp(s);
}

// Minutes do not wrap at 60: 3725 s gives 62 minutes and 5 seconds.
void TimeUtils::SplitTotalSecondsToMinutesAndSeconds(std::int64_t s, std::int64_t& minutes,
                                                     std::int64_t& seconds) {
    minutes = s / SECONDS_IN_MINUTE;
    seconds = s % SECONDS_IN_MINUTE;
}

// Duration texts.

std::string TimeUtils::FloatToText(int number, bool add0, std::string_view letter) {
    std::string text = Engine::Culture::Current().ToString(number);
    if (add0 && number <= 9) text.insert(0, "0");
    text += letter;
    return text;
}

std::string TimeUtils::SecondsToTime(float time, std::string_view seperator, Format format,
                                     bool add0, bool addLetters) {
    const std::string_view ms = addLetters ? "ms" : "", s = addLetters ? "s" : "",
                           m = addLetters ? "m" : "", h = addLetters ? "h" : "",
                           d = addLetters ? "d" : "";
    // Converting a float outside int's range is undefined: NaN counts as no
    // time, infinities and huge values stop at about 63 years.
    constexpr float kLongest = 2.0e9f;
    if (std::isnan(time)) time = 0.0f;
    time = std::clamp(time, -kLongest, kLongest);
    // These are hundredths of a second, cut and not rounded, although the layouts using them carry
    // the letters "ms": 12.5 s gives 50.
    const int hundredths = static_cast<int>(std::fmod(time, 1.0f) * 100.0f);
    const int secondsInMinute = static_cast<int>(std::fmod(time, 60.0f));
    // Larger units are cut from the whole minutes, and each layout picks the variant matching its
    // first number. 3725.5 s has 62 total minutes, which split into 1 hour and 2 minutes: M_S with
    // ":" gives "62:05" and H_M_S gives "1:02:05".
    const int totalMinutes = static_cast<int>(std::floor(time / 60.0f));
    const int hours = totalMinutes / MINUTES_IN_HOUR;
    const int minutes = totalMinutes % MINUTES_IN_HOUR;
    const int days = hours / HOURS_IN_DAY;
    const int hoursInDay = hours % HOURS_IN_DAY;

    std::string out;
    auto first = [&](int n, std::string_view letter) { out = FloatToText(n, add0, letter); };
    // Later numbers pass true for add0 whatever the caller chose, so 5 seconds after a minute
    // reads "05".
    auto next = [&](int n, std::string_view letter) {
        out += seperator;
        out += FloatToText(n, true, letter);
    };
    switch (format) {
        case Format::S_Ms:
            first(static_cast<int>(std::floor(time)), s);
            next(hundredths, ms);
            return out;
        case Format::M_S_ms:
            first(totalMinutes, m);
            next(secondsInMinute, s);
            next(hundredths, ms);
            return out;
        case Format::M_S:
            first(totalMinutes, m);
            next(secondsInMinute, s);
            return out;
        case Format::H_M_S:
            first(hours, h);
            next(minutes, m);
            next(secondsInMinute, s);
            return out;
        case Format::H_M:
            first(hours, h);
            next(minutes, m);
            return out;
        case Format::D_H:
            first(days, d);
            next(hoursInDay, h);
            return out;
        case Format::D_H_M:
            first(days, d);
            next(hoursInDay, h);
            next(minutes, m);
            return out;
    }
    return "??";
}

// 2.25 gives 0.25 and -2.25 gives -0.25. With floor false, 3.0 gives 1, so a completed unit reads
// as full instead of empty.
float TimeUtils::GetFractal(float value, bool floor) {
    const float fraction = std::fmod(value, 1.0f);
    if (fraction == 0.0f) return floor ? 0.0f : 1.0f;
    return fraction;
}

// With the default formats 93784 s reads "1d 2h", 7384 s reads "2h 3m" and 59 s reads "59s". Units
// the chosen format leaves out are dropped, not rounded into the next.
std::string TimeUtils::SecondsToDisplayForm(std::int64_t s, std::string_view gte_day_format,
                                            std::string_view gte_hour_format,
                                            std::string_view gte_minute_format,
                                            std::string_view l_minute_format) {
    std::string_view format = s >= SECONDS_IN_DAY      ? gte_day_format
                              : s >= SECONDS_IN_HOUR   ? gte_hour_format
                              : s >= SECONDS_IN_MINUTE ? gte_minute_format
                                                       : l_minute_format;
    const auto& culture = Engine::Culture::Current();
    // All four parts are passed whichever format was picked, so a caller's format may use any of
    // them. Days are the one part that does not wrap, so a format without {3} loses whole days.
    // The numbers go in as finished culture texts.
    return Engine::FormatIndexed(
        format, {Engine::Value(culture.ToString(s % SECONDS_IN_MINUTE)),
                 Engine::Value(culture.ToString(s % SECONDS_IN_HOUR / SECONDS_IN_MINUTE)),
                 Engine::Value(culture.ToString(s % SECONDS_IN_DAY / SECONDS_IN_HOUR)),
                 Engine::Value(culture.ToString(s / SECONDS_IN_DAY))});
}

void TimeUtils::ResetForTests() {
    // Replacing the whole state also resets the frame number to -1, so the next CurrentFrameTime
    // reads the clock again even within the same frame.
    C() = ClockState{};
}

}  // namespace Tavrix

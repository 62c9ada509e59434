#pragma once
// The application clock and the duration texts.
//
// UtcNow is the device's UTC clock until the start-up time request hands a
// server's "Date" header to SetutcNowAtStartup; from then on it is that
// instant plus the real time elapsed since, so a wrong device clock does not
// move deadlines. Timestamps are doubles of seconds or milliseconds since
// 1970-01-01 00:00:00; converting between a date and a timestamp never
// applies a zone offset.
//
// Duration texts write their numbers in the current culture.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/system/datetime.h"
#include "framework/services/time/time_sources.h"

namespace Tavrix {

class TimeUtils {
  public:
    TimeUtils() = delete;

    static constexpr int DAYS_IN_WEEK = 7;
    static constexpr int HOURS_IN_DAY = 24;
    static constexpr int MINUTES_IN_HOUR = 60;
    static constexpr int SECONDS_IN_MINUTE = 60;
    static constexpr int MILLISECOND_IN_SECOND = 1000;
    static constexpr int MINUTES_IN_DAY = 1440;
    static constexpr int SECONDS_IN_HOUR = 3600;
    static constexpr int SECONDS_IN_DAY = 86400;
    static constexpr int MILLISECONDS_IN_WEEK = 604800000;

    static inline const Engine::DateTime UNIX_EPOCH_BEGIN = Engine::DateTime::UnixEpoch();

    // Layouts of SecondsToTime.
    enum class Format : int {
        S_Ms = 0,
        M_S_ms = 1,
        M_S = 2,
        H_M_S = 3,
        H_M = 4,
        D_H = 5,
        D_H_M = 6
    };

    // Sets the clock from a date text: the HTTP "Date" header form (RFC 1123,
    // "GMT") or the other forms of Engine::DateTime::Parse; a zone in the
    // text is honoured, a text without one is UTC. A later call replaces the
    // reference.
    // std::nullopt (a missing text) raises ArgumentNullException, a text that
    // is not a date, or names a year outside 2000-2100, FormatException;
    // either way the clock stays as it was.
    // A caller holding a header that may be malformed catches the
    // FormatException and, to keep the device clock, simply carries on.
    static void SetutcNowAtStartup(std::optional<std::string_view> utcNowStringFromHeader);

    // The corrected clock (kind Utc); the device's UTC clock before any
    // successful SetutcNowAtStartup.
    static Engine::DateTime UtcNow();
    static double GetTimestampInSeconds();
    static double GetTimestampInMiliSeconds();

    static double DateTimeToTimestampInSeconds(Engine::DateTime date);
    static double DateTimeToTimestampInMiliseconds(Engine::DateTime date);
    // The amount is rounded to the nearest whole millisecond, halves away
    // from zero. NaN or an amount past the date range raises
    // ArgumentOutOfRangeException.
    static Engine::DateTime DateTimeFromTimestampInSeconds(double seconds);
    static Engine::DateTime DateTimeFromTimestampInSeconds(std::int64_t seconds);
    static Engine::DateTime DateTimeFromTimestampInMiliseconds(double miliseconds);
    static Engine::DateTime DateTimeFromTimestampInMiliseconds(std::int64_t miliseconds);

    // The device's UTC time as first read in the current frame; every later
    // read in the same frame gives the same value.
    static Engine::DateTime CurrentFrameTime();
    static double CurrentFrameTimestampInSeconds();

    // The earlier of two dates when both are present (b when equal), else
    // the one present, else none.
    static std::optional<Engine::DateTime> GetSmaller(std::optional<Engine::DateTime> a,
                                                      std::optional<Engine::DateTime> b);
    static double AbsoluteSecondsBetweenDates(Engine::DateTime a, Engine::DateTime b);

    // With the device's time zone; without one the error is logged and the
    // date comes back unchanged.
    static Engine::DateTime ConvertLocalToUTC(Engine::DateTime a);
    static Engine::DateTime ConvertUTCToLocal(Engine::DateTime a);

    static double TimestampInSecondsLocalToServer(const IServerTimeProvider& serverTimeProvider,
                                                  double timestamp);
    static double TimestampInSecondsServerToLocal(const IServerTimeManager& serverTimeManager,
                                                  double timestamp);

    // Parts of a number of seconds; divisions truncate toward zero.
    static void SplitToalSecondsToDaysHoursMinutesAndSeconds(std::int64_t totalSeconds,
                                                             std::int64_t& days,
                                                             std::int64_t& hours,
                                                             std::int64_t& minutes,
                                                             std::int64_t& seconds);
    // Minutes round a last partial minute up: 30 s is 1 minute, 0 s none.
    static void SplitToalSecondsToDaysHoursAndMinutes(std::int64_t totalSeconds, std::int64_t& days,
                                                      std::int64_t& hours, std::int64_t& minutes);
    static void SplitTotalSecondsToHoursMinutesAndSeconds(std::int64_t totalSeconds,
                                                          std::int64_t& hours,
                                                          std::int64_t& minutes,
                                                          std::int64_t& seconds);
    static void SplitTotalSecondsToHoursAndMinutes(std::int64_t totalSeconds, std::int64_t& hours,
                                                   std::int64_t& minutes);
    static void SplitTotalSecondsToMinutesAndSeconds(std::int64_t totalSeconds,
                                                     std::int64_t& minutes, std::int64_t& seconds);

    // The duration as numbers joined by the separator in the given layout,
    // with the letters "ms", "s", "m", "h", "d" after them when asked; the
    // first number is padded to two digits only with add0, the others
    // always. "??" for a value outside Format.
    static std::string SecondsToTime(float time, std::string_view seperator, Format format,
                                     bool add0, bool addLetters = false);
    // The number's text, then the letter; with add0 a number up to 9 gets a
    // leading "0".
    static std::string FloatToText(int number, bool add0, std::string_view letter);
    // The fractional part with the value's sign; a whole value gives 0, or 1
    // when not floor.
    static float GetFractal(float value, bool floor = true);
    // Picks a format by magnitude (a day, an hour, a minute, less) and fills
    // {0} seconds, {1} minutes, {2} hours within their unit and {3} days.
    static std::string SecondsToDisplayForm(std::int64_t timeInSeconds,
                                            std::string_view gte_day_format = "{3}d {2}h",
                                            std::string_view gte_hour_format = "{2}h {1}m",
                                            std::string_view gte_minute_format = "{1}m",
                                            std::string_view l_minute_format = "{0}s");

    // Back to the device clock and no captured frame time.
    static void ResetForTests();
};

}  // namespace Tavrix

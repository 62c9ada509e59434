#pragma once
// Dates and durations as the game's original runtime counted them: 100-ns
// ticks, dates from 0001-01-01 00:00:00 with a kind (UTC, local or
// unspecified). The calendar and the time-zone rules come from the date
// library; the text forms follow the runtime's format strings (invariant
// culture).

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class TimeSpan {
  public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Components may be of any sign; a sum past the 64-bit tick range throws
    // ArgumentOutOfRangeException.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    // Fractional amounts are rounded to the nearest whole millisecond, halves
    // away from zero, as the original runtime did. NaN throws
    // ArgumentException, an amount past the range OverflowException.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Whole components, each with the sign of the span.
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    TimeSpan Duration() const;  // the absolute value; MinValue throws OverflowException
    TimeSpan Negate() const;    // MinValue throws OverflowException

    // Sums past the range throw OverflowException.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return Negate(); }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
    // "[-][d.]h:mm[:ss[.fffffff]]" or a plain day count, blanks around it
    // allowed. Bad text throws FormatException, a component out of range
    // OverflowException.
    static TimeSpan Parse(std::string_view text);
    static bool TryParse(std::string_view text, TimeSpan& result);

  private:
    std::int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// How Parse treats zones (flag values of the original runtime).
// Without flags a text with a zone designator gives local time (kind Local)
// and one without gives kind Unspecified.
enum class DateTimeStyles : int {
    None = 0,
    AdjustToUniversal = 16,  // the result is UTC (kind Utc)
    AssumeLocal = 32,        // a text without zone is local time
    AssumeUniversal = 64,    // a text without zone is UTC
};
constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasStyle(DateTimeStyles styles, DateTimeStyles flag) {
    return (static_cast<int>(styles) & static_cast<int>(flag)) != 0;
}

class DateTime {
  public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks =
        3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside [MinTicks, MaxTicks] throw ArgumentOutOfRangeException.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // An impossible date or time throws ArgumentOutOfRangeException.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
        return DateTime(value.ticks_, kind);
    }

    // The current time from the clock source (the system clock unless a test
    // installed another). Now and Today are local.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const {
        return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
    }
    Engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Results outside the date range throw ArgumentOutOfRangeException.
    // Fractional amounts are rounded to the nearest whole millisecond,
    // halves away from zero (NaN is out of range).
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime AddTicks(std::int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the target month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime Subtract(TimeSpan value) const;

    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return Subtract(value); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Subtract(value); }
    // Comparisons look at the ticks only, not the kind.
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const {
        return ticks_ <=> other.ticks_;
    }

    // Local time to UTC and back with the local time zone; a value already of
    // the target kind is returned unchanged, an unspecified one is taken as
    // of the other kind. Without a usable time zone the value keeps its
    // clock reading (use the Try forms to notice). Results are clamped to the
    // date range.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    std::optional<DateTime> TryToUniversalTime() const;
    std::optional<DateTime> TryToLocalTime() const;

    // Milliseconds since 1970-01-01 00:00:00 of this clock reading (no zone
    // offset applied), and back as a UTC date.
    std::int64_t ToUnixTimeMilliseconds() const;
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);

    // The invariant general form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // A custom format ("yyyy.MM.dd_HH.mm.ss", "yyyy.MM.dd hh:mm:ss", ...) or
    // one standard letter ("R", "o", "s", "u", "G", "d", ...). An unknown
    // standard letter throws FormatException.
    std::string ToString(std::string_view format) const;

    // The general parser: RFC 1123 ("Wed, 18 Dec 2024 09:41:07 GMT"), ISO 8601
    // with or without zone, the invariant/US numeric form ("12/18/2024
    // 09:41:07", 12-hour clock with AM/PM allowed) and English month forms
    // ("Dec 18, 2024", "18 December 2024"), each with an optional time and
    // zone; a time alone is on today's date. Text that is not a date throws
    // FormatException "String was not recognized as a valid DateTime.".
    static DateTime Parse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
    static bool TryParse(std::string_view text, DateTime& result,
                         DateTimeStyles styles = DateTimeStyles::None);
    // Text in exactly the given custom or standard format.
    static DateTime ParseExact(std::string_view text, std::string_view format,
                               DateTimeStyles styles = DateTimeStyles::None);
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                              DateTimeStyles styles = DateTimeStyles::None);

  private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Where "now" comes from. The source returns UTC ticks; an empty source
// restores the system clock. Safe to call while other threads read the time.
using UtcClockSource = std::function<std::int64_t()>;
void SetUtcClockSource(UtcClockSource source);
// UTC ticks of the system clock, whatever source is installed.
std::int64_t SystemUtcTicks();

// The local time zone: an IANA name ("Europe/Berlin"), or empty for the
// system's own zone. An unknown name throws ArgumentException.
void SetLocalTimeZone(std::string_view zoneName);
// The zone's name, or empty when no time zone is available.
std::string LocalTimeZoneName();

}  // namespace Engine

/*
 * Does date and duration arithmetic on 64-bit counts of 100-nanosecond ticks, counted from
 * 0001-01-01 for DateTime and signed for TimeSpan. Calendar fields are worked out on demand
 * through the date library, and TicksOfDate turns them back into ticks. Fractional amounts pass
 * through RoundedMillis, and the tick-based DateTime additions end in AddTicks, which keeps the
 * range. The current time comes from a replaceable clock source, and local time from one
 * process-wide zone that is looked up on first need; each has its own mutex.
 */
#include "engine/system/datetime.h"

#include <date/date.h>
#include <date/tz.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>

#include "engine/core/errors.h"

namespace Engine {

namespace {

using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays =
    -date::sys_days{date::year{1} / 1 / 1}.time_since_epoch().count();
// Stops the build if the library's calendar and the header's constant disagree: 719,162 days of
// 864,000,000,000 ticks make 621,355,968,000,000,000.
static_assert(kEpochDays * TimeSpan::TicksPerDay == DateTime::UnixEpochTicks);

// The length of the whole DateTime range in milliseconds. A shift this large leaves the range from
// any starting point, so RoundedMillis can refuse it without knowing the date.
constexpr std::int64_t kMaxMillis = (DateTime::MaxTicks + 1) / TimeSpan::TicksPerMillisecond;

// The division drops the time of day, and it rounds down because a DateTime's ticks are not
// negative. Day 0 is 0001-01-01; subtracting kEpochDays moves it to the library's count from 1970.
date::year_month_day CivilOf(std::int64_t ticks) {
    return date::year_month_day{
        date::sys_days{date::days{ticks / TimeSpan::TicksPerDay - kEpochDays}}};
}

std::int64_t TicksOfDate(int year, int month, int day) {
    const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                                   date::day{static_cast<unsigned>(day)}};
    // ok() knows the length of each month, so 29 February passes for 2024 and fails for 2023. The
    // year test narrows the library's wider range.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || !ymd.ok()) {
        throw ArgumentOutOfRangeException(
            {}, "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    return (date::sys_days{ymd}.time_since_epoch().count() + kEpochDays) * TimeSpan::TicksPerDay;
}

// Second 60 is refused, so a leap second can't be expressed. The largest result is one millisecond
// short of a day, so adding it to TicksOfDate stays on the same date.
std::int64_t TicksOfTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw ArgumentOutOfRangeException(
            {}, "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    if (millisecond < 0 || millisecond > 999) {
        throw ArgumentOutOfRangeException("millisecond",
                                          "Valid values are between 0 and 999, inclusive.");
    }
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

[[noreturn]] void ThrowUnrepresentable() {
    throw ArgumentOutOfRangeException(
        "value", "The added or subtracted value results in an un-representable DateTime.");
}

// The runtime's rounding of fractional amounts: to whole milliseconds,
// halves away from zero.
std::int64_t RoundedMillis(double value, double scale, bool forTimeSpan) {
    // Must come first: NaN compares false with every limit, so it would pass the range tests and
    // reach the cast, where its result is undefined.
    if (std::isnan(value)) {
        if (forTimeSpan)
            throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
        ThrowUnrepresentable();
    }
    // Half a millisecond is added in the direction of the sign, and the cast at the end truncates:
    // 2.5 becomes 3.0 and gives 3, -2.5 gives -3, and 2.4 becomes 2.9 and gives 2.
    const double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    if (forTimeSpan) {
        // The largest whole number of milliseconds whose ticks still fit in 64 bits. The TimeSpan
        // factories multiply the result without a check of their own and rely on this.
        constexpr double limit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
        if (millis > limit || millis < -limit) {
            throw OverflowException("TimeSpan overflowed because the duration is too long.");
        }
    } else if (millis <= -static_cast<double>(kMaxMillis) ||
               millis >= static_cast<double>(kMaxMillis)) {
        ThrowUnrepresentable();
    }
    return static_cast<std::int64_t>(millis);
}

struct ClockState {
    std::mutex mutex;
    // Null stands for the system clock.
    std::shared_ptr<const UtcClockSource> source;
};
ClockState& Clock() {
    static ClockState state;
    return state;
}

struct ZoneState {
    std::mutex mutex;
    std::string requested;  // empty: the system's zone
    const date::time_zone* zone = nullptr;
    // Says that the lookup was tried, not that it succeeded: true with a null zone is a remembered
    // failure.
    bool resolved = false;
};
ZoneState& Zone() {
    static ZoneState state;
    return state;
}

// The local zone, or null when the time-zone database or the system's zone
// setting is unusable.
const date::time_zone* LocalZone() {
    ZoneState& state = Zone();
    std::lock_guard lock(state.mutex);
    if (!state.resolved) {
        // Set before the lookup so that a failure is kept as well; otherwise each conversion would
        // repeat the search and its exception. SetLocalTimeZone can clear it again.
        state.resolved = true;
        try {
            state.zone =
                state.requested.empty() ? date::current_zone() : date::locate_zone(state.requested);
        } catch (const std::exception&) {
            state.zone = nullptr;
        }
    }
    return state.zone;
}

// Needed where a zone's offset carries a time past either end. Midnight of 0001-01-01 in a zone
// ahead of UTC would have negative ticks in UTC, and becomes MinTicks instead of an exception.
std::int64_t Clamp(std::int64_t ticks) {
    return ticks < DateTime::MinTicks   ? DateTime::MinTicks
           : ticks > DateTime::MaxTicks ? DateTime::MaxTicks
                                        : ticks;
}

}  // namespace

// ---- TimeSpan ----

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// The parts are simply summed, so they may be negative or exceed their usual range: 1 day and -1
// hour make 23 hours. The casts keep the sum in 64 bits, where even the largest int of days is
// only about 1.9e17 milliseconds. The test then guards the multiplication into ticks.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    const std::int64_t millis =
        ((static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
          static_cast<std::int64_t>(minutes) * 60 + seconds) *
         1000) +
        milliseconds;
    if (millis > INT64_MAX / TicksPerMillisecond || millis < INT64_MIN / TicksPerMillisecond) {
        throw ArgumentOutOfRangeException({},
                                          "TimeSpan overflowed because the duration is too long.");
    }
    ticks_ = millis * TicksPerMillisecond;
}

// This factory and the four below differ only in the scale, the milliseconds in one unit. Anything
// finer than a millisecond is rounded away although ticks could hold it: FromSeconds(0.0004) is
// zero.
TimeSpan TimeSpan::FromDays(double value) {
    return TimeSpan(RoundedMillis(value, 86'400'000.0, true) * TicksPerMillisecond);
}
TimeSpan TimeSpan::FromHours(double value) {
    return TimeSpan(RoundedMillis(value, 3'600'000.0, true) * TicksPerMillisecond);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return TimeSpan(RoundedMillis(value, 60'000.0, true) * TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return TimeSpan(RoundedMillis(value, 1000.0, true) * TicksPerMillisecond);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return TimeSpan(RoundedMillis(value, 1.0, true) * TicksPerMillisecond);
}

TimeSpan TimeSpan::Duration() const {
    // The one value without a positive counterpart in 64 bits; negating it would be undefined
    // behaviour. Negate refuses it for the same reason.
    if (ticks_ == INT64_MIN)
        throw OverflowException(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
            "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks_ == INT64_MIN)
        throw OverflowException(
            "Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t result;
    // The GCC and Clang builtin reports the overflow, where testing after a plain signed addition
    // would come too late: that overflow is already undefined.
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) {
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t result;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) {
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(result);
}

// ---- DateTime ----

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    // The members are set by now, but a throw means that no object comes to exist. CivilOf and
    // AddTicks rely on ticks_ being within range.
    if (ticks < MinTicks || ticks > MaxTicks) {
        throw ArgumentOutOfRangeException(
            "ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(TicksOfDate(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(TicksOfDate(year, month, day) + TicksOfTime(hour, minute, second, millisecond)),
      kind_(kind) {}

DateTime DateTime::UtcNow() {
    std::shared_ptr<const UtcClockSource> source;
    {
        ClockState& state = Clock();
        std::lock_guard lock(state.mutex);
        source = state.source;
    }
    // The source runs with the mutex released, so it may be slow or even replace itself; the
    // copied pointer keeps it alive meanwhile.
    const std::int64_t ticks = source ? (*source)() : SystemUtcTicks();
    // A custom source may return any number, which is clamped here rather than rejected by the
    // constructor.
    return DateTime(Clamp(ticks), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return Now().Date();
}

int DateTime::Year() const {
    return static_cast<int>(CivilOf(ticks_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilOf(ticks_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilOf(ticks_).day()));
}

DayOfWeek DateTime::DayOfWeek() const {
    const date::weekday wd{date::sys_days{date::days{ticks_ / TimeSpan::TicksPerDay - kEpochDays}}};
    // c_encoding counts from Sunday as 0, and the cast relies on the enum numbering its days the
    // same way: 0001-01-01, a Monday, gives 1. The Engine:: prefix is needed because the method's
    // own name hides the enum.
    return static_cast<Engine::DayOfWeek>(wd.c_encoding());
}

int DateTime::DayOfYear() const {
    const auto ymd = CivilOf(ticks_);
    const date::sys_days first{ymd.year() / 1 / 1};
    // The distance from 1 January is 0 on that day, hence the plus one: 1 February gives 31 + 1 =
    // 32.
    return static_cast<int>((date::sys_days{ymd} - first).count()) + 1;
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999)
        throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    return date::year{year}.is_leap();
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    if (year < 1 || year > 9999)
        throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    // The library works out the last day for the given year: 29 for February 2024, 28 for February
    // 2023.
    const date::year_month_day_last last{date::year{year} /
                                         date::month{static_cast<unsigned>(month)} / date::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    // Compares against the room left on either side instead of adding first, because ticks_ +
    // value could overflow for a huge value while these two differences can't.
    if (value > MaxTicks - ticks_ || value < -ticks_) ThrowUnrepresentable();
    return DateTime(ticks_ + value, kind_);
}

// The amount is rounded to whole milliseconds before it is added, here and in the methods up to
// AddDays: 0.4 changes nothing, 0.5 adds a full millisecond. Finer steps need AddTicks.
DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(RoundedMillis(value, 1.0, false) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(RoundedMillis(value, 1000.0, false) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(RoundedMillis(value, 60'000.0, false) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(RoundedMillis(value, 3'600'000.0, false) * TimeSpan::TicksPerMillisecond);
}
// A day is a fixed 24 hours of ticks. A local value therefore keeps its clock reading across a
// daylight-saving change, though 23 or 25 hours may really have passed.
DateTime DateTime::AddDays(double value) const {
    return AddTicks(RoundedMillis(value, 86'400'000.0, false) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    // Ten thousand years either way. The limit keeps the sum below within what the library's year
    // type can hold, so the later range test sees the true year.
    if (months < -120000 || months > 120000) {
        throw ArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
    }
    const auto ymd = CivilOf(ticks_);
    // Carries across year ends: November 2023 plus 3 is February 2024.
    const date::year_month target =
        date::year_month{ymd.year(), ymd.month()} + date::months{months};
    const int year = static_cast<int>(target.year());
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException(
            "months", "The added or subtracted value results in an un-representable DateTime.");
    }
    const int month = static_cast<int>(static_cast<unsigned>(target.month()));
    // The day is cut to the target month's length: 31 January plus one month is 29 February in
    // 2024. Repeated steps can therefore differ from one large step: a second month gives 29
    // March, while adding two at once gives 31 March.
    const int day =
        std::min(static_cast<int>(static_cast<unsigned>(ymd.day())), DaysInMonth(year, month));
    // The remainder is the time of day, carried over unchanged.
    return DateTime(TicksOfDate(year, month, day) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // Tested before the multiplication, which a large int would overflow; 10,000 years are exactly
    // AddMonths' limit of 120,000.
    if (years < -10000 || years > 10000) {
        throw ArgumentOutOfRangeException(
            "years", "The added or subtracted value results in an un-representable DateTime.");
    }
    // Inherits the shortening of the day: 29 February 2024 plus one year is 28 February 2025.
    return AddMonths(years * 12);
}

DateTime DateTime::Subtract(TimeSpan value) const {
    // This value can't be negated for the call below.
    if (value.Ticks() == INT64_MIN) ThrowUnrepresentable();
    return AddTicks(-value.Ticks());
}

std::optional<DateTime> DateTime::TryToUniversalTime() const {
    // Any kind but Utc is read as local time here, while TryToLocalTime reads any kind but Local
    // as UTC.
    if (kind_ == DateTimeKind::Utc) return *this;
    const date::time_zone* zone = LocalZone();
    if (!zone) return std::nullopt;
    // The library's time points count from 1970, so the base is shifted before and after the
    // conversion. TickDuration has the same 100-nanosecond unit, so nothing is rounded.
    const date::local_time<TickDuration> local{TickDuration{ticks_ - UnixEpochTicks}};
    // A local time skipped by a clock change maps to the change itself, and
    // one that occurs twice to its first occurrence.
    const auto utc = zone->to_sys(local, date::choose::earliest);
    return DateTime(Clamp(utc.time_since_epoch().count() + UnixEpochTicks), DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::TryToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    const date::time_zone* zone = LocalZone();
    if (!zone) return std::nullopt;
    const date::sys_time<TickDuration> utc{TickDuration{ticks_ - UnixEpochTicks}};
    const auto local = zone->to_local(utc);
    return DateTime(Clamp(local.time_since_epoch().count() + UnixEpochTicks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (auto utc = TryToUniversalTime()) return *utc;
    // Without a usable zone the clock reading stays and only the kind changes, as if local time
    // were UTC; ToLocalTime does likewise. A caller that must know the difference uses the Try
    // form.
    return DateTime(ticks_, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (auto local = TryToLocalTime()) return *local;
    return DateTime(ticks_, DateTimeKind::Local);
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    // One tick before 1970 gives -((1 + 9999) / 10000) = -1, where plain division would give 0.
    const std::int64_t diff = ticks_ - UnixEpochTicks;
    // Floor division, so instants before 1970 round towards the past.
    return diff >= 0
               ? diff / TimeSpan::TicksPerMillisecond
               : -((-diff + TimeSpan::TicksPerMillisecond - 1) / TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    // Both bounds come from dividing the tick range, so the multiplication below can't overflow
    // and the constructor can't refuse the result. minMs is -62,135,596,800,000, exactly
    // 0001-01-01.
    constexpr std::int64_t minMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t maxMs = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < minMs || milliseconds > maxMs) {
        throw ArgumentOutOfRangeException(
            "milliseconds", "Valid values are between " + std::to_string(minMs) + " and " +
                                std::to_string(maxMs) + ", inclusive.");
    }
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond,
                    DateTimeKind::Utc);
}

// ---- clock and zone ----

void SetUtcClockSource(UtcClockSource source) {
    // An empty function becomes a null pointer, which sends UtcNow back to the system clock. It is
    // wrapped before the lock is taken, so the lock need not cover the allocation.
    auto shared = source ? std::make_shared<const UtcClockSource>(std::move(source)) : nullptr;
    ClockState& state = Clock();
    std::lock_guard lock(state.mutex);
    state.source = std::move(shared);
}

std::int64_t SystemUtcTicks() {
    // The cast drops what is finer than a tick. This reads the real clock even while a custom
    // source is set.
    const auto now = std::chrono::time_point_cast<TickDuration>(std::chrono::system_clock::now());
    return now.time_since_epoch().count() + DateTime::UnixEpochTicks;
}

void SetLocalTimeZone(std::string_view zoneName) {
    const date::time_zone* zone = nullptr;
    if (!zoneName.empty()) {
        try {
            // Looked up before the shared state is touched, so an unknown name throws and leaves
            // the current zone in force.
            zone = date::locate_zone(zoneName);
        } catch (const std::exception&) {
            throw ArgumentException("The time zone '" + std::string(zoneName) + "' was not found.",
                                    "zoneName");
        }
    }
    ZoneState& state = Zone();
    std::lock_guard lock(state.mutex);
    state.requested = std::string(zoneName);
    state.zone = zone;
    // An empty name leaves this false, so the next LocalZone call asks for the system's zone
    // again, even after an earlier failure.
    state.resolved = zone != nullptr;
}

std::string LocalTimeZoneName() {
    // Asking for the name may itself trigger the lookup; an empty result means that no zone is
    // usable and that conversions keep the clock reading.
    const date::time_zone* zone = LocalZone();
    return zone ? std::string(zone->name()) : std::string();
}

}  // namespace Engine

/*
 * Checks calendar arithmetic, durations, date text and time zones on values counted in ticks from
 * the start of year one. Text is parsed into a value tagged as UTC, local or unspecified, with
 * styles deciding how a zone, or the lack of one, is treated; formatting turns it back into text.
 * Equality looks at ticks and not at the tag, so Kind() is checked on its own where it matters.
 * The local zone and the clock are shared state: a test sets them before the calls that depend on
 * them, and the fixture resets them afterwards.
 */
#include "engine/system/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/core/errors.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::DateTimeStyles;
using Engine::TimeSpan;

// Puts the local zone and the clock back after each test.
class DateTimeTest : public ::testing::Test {
  protected:
    // GoogleTest runs this even when an ASSERT ends the test early, so a fixed clock or foreign
    // zone can't leak into the next test.
    void TearDown() override {
        Engine::SetLocalTimeZone("");
        Engine::SetUtcClockSource(nullptr);
    }
};

TEST_F(DateTimeTest, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1, 1, 2).Ticks(), TimeSpan::TicksPerDay);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // The constructor goes down to milliseconds, each 10,000 ticks long, so the last one it can
    // name starts 9,999 ticks before the maximum.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
    const DateTime d(2024, 2, 29, 13, 5, 9, 250, DateTimeKind::Utc);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 5);
    EXPECT_EQ(d.Second(), 9);
    EXPECT_EQ(d.Millisecond(), 250);
    EXPECT_EQ(d.DayOfWeek(), Engine::DayOfWeek::Thursday);
    // In a leap year 29 February is day 31 + 29 = 60.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 5, 9, 250));
}

TEST_F(DateTimeTest, ImpossibleDatesAndRangesThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), Engine::ArgumentOutOfRangeException);
    // Hours run from 0 to 23; midnight at a day's end has to be written as hour 0 of the next day.
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), Engine::ArgumentOutOfRangeException);
    // A default DateTime sits at the lowest value, so one step back leaves the range.
    EXPECT_THROW(DateTime().AddMilliseconds(-1), Engine::ArgumentOutOfRangeException);
    // NaN compares false with both limits, so a check for "below minimum or above maximum" alone
    // would let it through. The exception type differs by class: out of range here, a plain
    // argument error for TimeSpan.
    EXPECT_THROW(DateTime().AddSeconds(std::nan("")), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), Engine::ArgumentException);
    EXPECT_THROW(TimeSpan::FromDays(1e300), Engine::OverflowException);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), Engine::OverflowException);
}

TEST_F(DateTimeTest, FractionalAmountsRoundToWholeMillisecondsAwayFromZero) {
    const DateTime epoch = DateTime::UnixEpoch();
    EXPECT_EQ(epoch.AddMilliseconds(1.5) - epoch, TimeSpan::FromMilliseconds(2));
    // Ties go away from zero: 2.5 becomes 3, where rounding half to even would give 2, and -1.5
    // below becomes -2.
    EXPECT_EQ(epoch.AddMilliseconds(2.5) - epoch, TimeSpan::FromMilliseconds(3));
    EXPECT_EQ(epoch.AddMilliseconds(2.4) - epoch, TimeSpan::FromMilliseconds(2));
    EXPECT_EQ(epoch.AddMilliseconds(-1.5) - epoch, TimeSpan::FromMilliseconds(-2));
    EXPECT_EQ(epoch.AddSeconds(0.25) - epoch, TimeSpan::FromMilliseconds(250));
    // 1.0005 seconds is 1000.5 milliseconds, which rounds to 1001 before it is turned into ticks.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Ticks(), 1001 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(epoch.AddDays(1).Ticks() - epoch.Ticks(), TimeSpan::TicksPerDay);
    // Arithmetic keeps the kind of the value it starts from.
    EXPECT_EQ(epoch.AddDays(1).Kind(), DateTimeKind::Utc);
}

TEST_F(DateTimeTest, MonthArithmeticClampsTheDay) {
    EXPECT_EQ(DateTime(2024, 1, 31, 8, 0, 0).AddMonths(1), DateTime(2024, 2, 29, 8, 0, 0));
    // Thirteen months back from March 2024 is February 2023, which has no 31st, so the day drops
    // to 28.
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-13), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), Engine::ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, TimeSpanParts) {
    // The five arguments are days, hours, minutes, seconds and milliseconds; the three-argument
    // form used elsewhere starts at hours.
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 1, 30, 0).TotalSeconds(), 90.0);
    // Negating a span makes its parts negative too, instead of borrowing from the days.
    EXPECT_EQ((-span).Hours(), -2);
    EXPECT_EQ((-span).Duration(), span);
    // The fraction has seven digits, one per tick place: 5 ms is 50,000 ticks, hence ".0050000".
    // It is left out when zero, as are the days in the next check.
    EXPECT_EQ(span.ToString(), "1.02:03:04.0050000");
    EXPECT_EQ((-TimeSpan(0, 30, 0)).ToString(), "-00:30:00");
}

TEST_F(DateTimeTest, TimeSpanParsesTheGeneralForm) {
    EXPECT_EQ(TimeSpan::Parse("18:30"), TimeSpan(18, 30, 0));
    EXPECT_EQ(TimeSpan::Parse(" 18:30:05 "), TimeSpan(18, 30, 5));
    EXPECT_EQ(TimeSpan::Parse("2.03:04:05.5"), TimeSpan(2, 3, 4, 5, 500));
    // The sign covers the whole span, not just its first number.
    EXPECT_EQ(TimeSpan::Parse("-1:00"), -TimeSpan(1, 0, 0));
    // A number on its own means days, while two numbers joined by a colon mean hours and minutes.
    EXPECT_EQ(TimeSpan::Parse("3"), TimeSpan(3, 0, 0, 0));
    EXPECT_THROW(TimeSpan::Parse("18:"), Engine::FormatException);
    EXPECT_THROW(TimeSpan::Parse("noon"), Engine::FormatException);
    // The shape is right but the hour is too large, so this is an overflow and not a format error.
    EXPECT_THROW(TimeSpan::Parse("24:00"), Engine::OverflowException);
    TimeSpan out;
    EXPECT_FALSE(TimeSpan::TryParse("", out));
}

TEST_F(DateTimeTest, HttpDateParsesToItsUtcInstantAndFormatsInTheLogForm) {
    // AdjustToUniversal keeps the result in UTC, so this part doesn't depend on the local zone.
    const DateTime utc =
        DateTime::Parse("Wed, 18 Dec 2024 09:41:07 GMT", DateTimeStyles::AdjustToUniversal);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc, DateTime(2024, 12, 18, 9, 41, 7, DateTimeKind::Utc));
    EXPECT_EQ(utc.ToString("yyyy.MM.dd_HH.mm.ss"), "2024.12.18_09.41.07");
    EXPECT_EQ(utc.ToString("R"), "Wed, 18 Dec 2024 09:41:07 GMT");

    // Without styles a zoned text becomes local time, the same instant.
    Engine::SetLocalTimeZone("Europe/Berlin");
    const DateTime local = DateTime::Parse("Wed, 18 Dec 2024 09:41:07 GMT");
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Berlin is one hour ahead in December, so 09:41 GMT reads as 10:41.
    EXPECT_EQ(local.Hour(), 10);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    // "R" ends in GMT, so a local value has to be converted to UTC before it is written: 10:41
    // local comes out as 09:41.
    EXPECT_EQ(local.ToString("R"), "Wed, 18 Dec 2024 09:41:07 GMT");
    EXPECT_EQ(DateTime::ParseExact("Wed, 18 Dec 2024 09:41:07 GMT", "R",
                                   DateTimeStyles::AdjustToUniversal),
              utc);
}

TEST_F(DateTimeTest, TheGeneralParserReadsTheUsualForms) {
    const DateTime expected(2024, 12, 18, 9, 41, 7);
    const struct {
        const char* text;
        DateTime value;
    } cases[] = {
        {"12/18/2024 09:41:07", expected},
        {"12/18/2024 9:41:07 AM", expected},
        {"12/18/2024 9:41:07 PM", expected.AddHours(12)},
        {"12/18/2024", expected.Date()},
        {"2024-12-18T09:41:07", expected},
        {"2024-12-18 09:41:07.25", expected.AddMilliseconds(250)},
        {"2024.12.18 09:41", DateTime(2024, 12, 18, 9, 41, 0)},
        {"Dec 18, 2024", expected.Date()},
        {"18 December 2024 09:41:07", expected},
        {"Wednesday, December 18, 2024 9:41:07 AM", expected},
        {"18-Dec-2024", expected.Date()},
    };
    // One failed parse stops the loop here, as the checks after it would otherwise compare a value
    // that was never parsed.
    for (const auto& c : cases) {
        DateTime parsed;
        ASSERT_TRUE(DateTime::TryParse(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed, c.value) << c.text;
        // None of these texts names a zone and no style is given, so nothing says whether the time
        // is local or UTC.
        EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified) << c.text;
    }
    // Some of these have a valid shape but an impossible value, such as month 13 or 30 February.
    // "10:00 nonsense" starts with a good time, so leftover text must fail the whole parse.
    for (const char* bad : {"", "yesterday", "2024-13-01", "02/30/2024", "12/18/2024 25:00",
                            "10:00 nonsense", "Wed, 18 Foo 2024"}) {
        DateTime parsed;
        EXPECT_FALSE(DateTime::TryParse(bad, parsed)) << bad;
    }
    EXPECT_THROW(DateTime::Parse("not a date"), Engine::FormatException);
}

TEST_F(DateTimeTest, ZonesInTheTextAreHonouredAndStylesSayWhatZonelessTextMeans) {
    // A zone away from UTC makes a mix-up of local and universal time show as a wrong hour.
    Engine::SetLocalTimeZone("America/New_York");
    const DateTime instant(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc);
    const auto utc = DateTimeStyles::AdjustToUniversal;
    EXPECT_EQ(DateTime::Parse("2024-07-01T12:00:00Z", utc), instant);
    EXPECT_EQ(DateTime::Parse("2024-07-01T14:00:00+02:00", utc), instant);
    // The offset in the text counts, not the local one: 07:00 at -0500 is 12:00 UTC, while New
    // York's own -4 in July would give 11:00.
    EXPECT_EQ(DateTime::Parse("2024-07-01 07:00:00 -0500", utc), instant);
    EXPECT_EQ(DateTime::Parse("2024-07-01T12:00:00", utc | DateTimeStyles::AssumeUniversal),
              instant);
    // Zoneless text read as local: New York is four hours behind in July.
    EXPECT_EQ(DateTime::Parse("07/01/2024 08:00:00", utc | DateTimeStyles::AssumeLocal), instant);
    EXPECT_EQ(DateTime::Parse("07/01/2024 08:00:00", DateTimeStyles::AssumeLocal).Kind(),
              DateTimeKind::Local);
    // Without a style the result is local time, and 12:00 UTC less four hours is 8.
    EXPECT_EQ(DateTime::Parse("2024-07-01T12:00:00Z").Hour(), 8);
}

TEST_F(DateTimeTest, LocalConversionFollowsTheZoneRules) {
    Engine::SetLocalTimeZone("Europe/Berlin");
    EXPECT_EQ(Engine::LocalTimeZoneName(), "Europe/Berlin");
    const DateTime winter(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc);
    const DateTime summer(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(winter.ToLocalTime().Hour(), 13);
    // Summer time adds a second hour, so the offset must be looked up for the date and not be one
    // constant per zone.
    EXPECT_EQ(summer.ToLocalTime().Hour(), 14);
    EXPECT_EQ(summer.ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);
    // A value already in UTC passes through unchanged even though a local zone is set.
    EXPECT_EQ(summer.ToUniversalTime().Ticks(), summer.Ticks());
    // An unspecified value is taken as local on the way to UTC.
    EXPECT_EQ(DateTime(2024, 7, 15, 14, 0, 0).ToUniversalTime(), summer);
    EXPECT_EQ(summer.ToLocalTime().ToString("zzz"), "+02:00");
    EXPECT_EQ(summer.ToLocalTime().ToString("o"), "2024-07-15T14:00:00.0000000+02:00");
    EXPECT_THROW(Engine::SetLocalTimeZone("Mars/Olympus"), Engine::ArgumentException);
}

TEST_F(DateTimeTest, CustomAndStandardFormats) {
    // Single-digit month and day with an afternoon hour tell padded from unpadded fields and the
    // 12-hour from the 24-hour clock. The UTC kind is what puts the "Z" at the end of the "o"
    // form.
    const DateTime d(2024, 3, 5, 15, 4, 9, 87, DateTimeKind::Utc);
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"yyyy.MM.dd_HH.mm.ss", "2024.03.05_15.04.09"},
        {"yyyy.MM.dd hh:mm:ss", "2024.03.05 03:04:09"},
        {"yyyy.MM.dd HH:mm:ss.ffff", "2024.03.05 15:04:09.0870"},
        {"yyyy.MM.dd HH:mm", "2024.03.05 15:04"},
        {"dd.MM.yyyy", "05.03.2024"},
        {"yyyy_MM_dd_HH_mm_ss_fff", "2024_03_05_15_04_09_087"},
        {"d/M/yy h:m:s tt", "5/3/24 3:4:9 PM"},
        {"ddd dddd MMM MMMM", "Tue Tuesday Mar March"},
        {"'at' HH\\h 'Z'", "at 15h Z"},
        {"HH:mm:ss.FFF", "15:04:09.087"},
        {"G", "03/05/2024 15:04:09"},
        {"s", "2024-03-05T15:04:09"},
        {"u", "2024-03-05 15:04:09Z"},
        {"o", "2024-03-05T15:04:09.0870000Z"},
        {"d", "03/05/2024"},
    };
    // A single letter such as "d" selects a whole standard format, whereas inside a longer pattern
    // it stands for the day number.
    for (const auto& c : cases) EXPECT_EQ(d.ToString(c.format), c.text) << c.format;
    EXPECT_EQ(d.ToString(), "03/05/2024 15:04:09");
    // The 12-hour clock has no hour zero, so 00:30 is written as 12 AM.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 30, 0).ToString("hh tt"), "12 AM");
    // Capital F drops trailing zeros, and when no fraction is left the point before it goes too.
    // Small f keeps them, as in ".0870" above.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 1).ToString("ss.FFF"), "01");
    EXPECT_THROW(d.ToString("Q"), Engine::FormatException);
}

TEST_F(DateTimeTest, ParseExactReadsWhatTheFormatWrites) {
    const DateTime d(2024, 3, 5, 15, 4, 9, 87);
    for (const char* format :
         {"yyyy.MM.dd_HH.mm.ss", "yyyy.MM.dd HH:mm:ss.ffff", "MM/dd/yyyy HH:mm:ss",
          "yyyy_MM_dd_HH_mm_ss_fff", "yyyy.MM.dd hh:mm:ss tt", "dddd, dd MMMM yyyy HH:mm"}) {
        const std::string text = d.ToString(format);
        // The texts are compared, not the dates, because some formats lose detail: the last one
        // has no seconds, so the parsed value can't equal d.
        EXPECT_EQ(DateTime::ParseExact(text, format).ToString(format), text) << format;
    }
    EXPECT_EQ(DateTime::ParseExact("12/18/2024 09:41:07", "G"), DateTime(2024, 12, 18, 9, 41, 7));
    DateTime out;
    // The text ends before the format does, while in the next check the format ends first and
    // leaves an "x" over. Both must fail, since the two have to be used up together.
    EXPECT_FALSE(DateTime::TryParseExact("2024.12.18", "yyyy.MM.dd_HH", out));
    EXPECT_FALSE(DateTime::TryParseExact("2024.12.18_09x", "yyyy.MM.dd_HH", out));
    EXPECT_THROW(DateTime::ParseExact("12/32/2024 09:41:07", "G"), Engine::FormatException);
}

// Text and format from outside: a NUL in the format matches nothing (the
// text's end included), and a malformed format fails the try form.
TEST_F(DateTimeTest, HostileFormatsFailWithoutReadingPastTheText) {
    // The formats are std::string with an explicit length, because building one from a literal
    // alone would stop at the first NUL and drop the part under test.
    struct Case {
        std::string text;
        std::string format;
    } cases[] = {
        {"2024", std::string("yyyy\0", 5)},
        {"2024", std::string("yyyy\0\0\0\0\0\0\0\0", 12)},
        {"2024", std::string("yyyy\0MM", 7)},
        {"2024'", std::string("yyyy'\0'", 7)},
        {"2024", "yyyy'open"},
        {"2024", "yyyy\\"},
        {"2024.1", "yyyy.ffffffff"},
        {"", "Q"},
    };
    // Each case goes through both forms, which must agree: the try form returns false and the
    // other throws FormatException.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Exactly sized copies, so a read past the end shows under ASan.
        const auto text = std::make_unique<char[]>(c.text.size());
        // No terminator is copied, so the parser has only the length of the view to tell it where
        // the text ends.
        std::memcpy(text.get(), c.text.data(), c.text.size());
        DateTime out;
        EXPECT_FALSE(
            DateTime::TryParseExact(std::string_view(text.get(), c.text.size()), c.format, out));
        EXPECT_THROW(DateTime::ParseExact(std::string_view(text.get(), c.text.size()), c.format),
                     Engine::FormatException);
    }
}

TEST_F(DateTimeTest, NowComesFromTheInstalledClock) {
    const DateTime fixed(2024, 12, 18, 9, 41, 7, DateTimeKind::Utc);
    // The lambda holds a reference to a local variable, so it must not be called after this test
    // returns; the reset further down removes it before then.
    Engine::SetUtcClockSource([&] { return fixed.Ticks(); });
    Engine::SetLocalTimeZone("Europe/Berlin");
    EXPECT_EQ(DateTime::UtcNow(), fixed);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now().Hour(), 10);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    // Today() gives the local date at midnight, so it equals a date built without a time.
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 12, 18));
    Engine::SetUtcClockSource(nullptr);
    // With the source cleared the time is no longer fixed, so only a lower bound can be checked.
    EXPECT_GT(DateTime::UtcNow().Year(), 2023);
}

TEST_F(DateTimeTest, UnixMilliseconds) {
    EXPECT_EQ(DateTime(1970, 1, 2, 0, 0, 0, DateTimeKind::Utc).ToUnixTimeMilliseconds(),
              86'400'000);
    // One tick before the epoch gives -1: the division rounds down, where plain integer division
    // would cut it to 0 and merge it with the epoch itself.
    EXPECT_EQ(DateTime::UnixEpoch().AddTicks(-1).ToUnixTimeMilliseconds(), -1);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1'734'514'867'000),
              DateTime(2024, 12, 18, 9, 41, 7));
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(0).Kind(), DateTimeKind::Utc);
    // At 10,000 ticks per millisecond this input would overflow 64 bits when scaled, so it must
    // end in a range error and not in a wrapped date.
    EXPECT_THROW(DateTime::FromUnixTimeMilliseconds(std::numeric_limits<std::int64_t>::max()),
                 Engine::ArgumentOutOfRangeException);
}

}  // namespace

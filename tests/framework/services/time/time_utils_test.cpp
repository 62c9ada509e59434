/*
 * Checks the clock, conversion and text helpers of TimeUtils against a device clock that the tests
 * set by hand. Three times are kept apart: the device clock, real time since start-up, which
 * frames advance, and the corrected clock that a server's date header sets. The start-up
 * correction, the clock source and the local time zone are shared between tests, so the fixture
 * puts them back around each one. The later tests need little of this state: they compare date
 * arithmetic, splitting and formatting with fixed values, mostly at the limits where rounding,
 * sign or range changes the result.
 */
#include "framework/services/time/time_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/system/time.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Tavrix::TimeUtils;
using Format = TimeUtils::Format;

// The device clock stands still unless a test moves it; frames move the
// real time since start-up.
class TimeUtilsTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        TimeUtils::ResetForTests();
        device = DateTime(2024, 12, 18, 9, 41, 7, DateTimeKind::Utc);
        // The source reads the member at each call, so changing device moves the clock at once,
        // without a frame passing.
        Engine::SetUtcClockSource([this] { return device.Ticks(); });
    }
    void TearDown() override {
        // The clock source refers to this fixture and the zone is set for the whole engine, so
        // both are put back before the next test can read them.
        Engine::SetUtcClockSource({});
        Engine::SetLocalTimeZone("");
        TimeUtils::ResetForTests();
        SceneFixture::TearDown();
    }
    // Real time and the device clock move on together.
    void Pass(int frames, float seconds) {
        Frames(frames, seconds);
        // The product is formed in double from the same frame count and length, so both clocks
        // move equally: 8 frames of 0.25 s add exactly 2 s.
        device = device.AddSeconds(frames * static_cast<double>(seconds));
    }
    DateTime device;
};

TEST_F(TimeUtilsTest, DateHeaderAheadOfTheDeviceKeepsTheClockAheadWhileTimePasses) {
    EXPECT_EQ(TimeUtils::UtcNow(), device);
    Pass(8, 0.25f);  // the header arrives some time after start-up

    // The header arrives 2 s after start-up, so those 2 s must be taken off to get the time at
    // start-up. Without that the clock would be 10 min 2 s ahead. The "R" text holds whole
    // seconds, which loses nothing here because device has no fraction.
    TimeUtils::SetutcNowAtStartup((device + TimeSpan(0, 10, 0)).ToString("R"));
    EXPECT_EQ(TimeUtils::UtcNow() - device, TimeSpan(0, 10, 0));
    EXPECT_EQ(TimeUtils::UtcNow().Kind(), DateTimeKind::Utc);
    // A correction tied to the moment of the header would drift now. The lead stays at 10 minutes
    // because real time and the device clock both moved by 2 s.
    Pass(8, 0.25f);
    EXPECT_EQ(TimeUtils::UtcNow() - device, TimeSpan(0, 10, 0));
    // The timestamp follows the corrected clock: 10 minutes are 600 s.
    EXPECT_DOUBLE_EQ(TimeUtils::GetTimestampInSeconds(),
                     TimeUtils::DateTimeToTimestampInSeconds(device) + 600);
}

TEST_F(TimeUtilsTest, DeviceTimeWrittenWithoutZoneIsTakenAsUtcWhateverTheLocalZone) {
    Engine::SetLocalTimeZone("Asia/Tokyo");
    // The "s" layout carries no zone. Read as Tokyo time, which is UTC+9, the result would be nine
    // hours early.
    TimeUtils::SetutcNowAtStartup(device.ToString("s"));
    EXPECT_EQ(TimeUtils::UtcNow(), device);
    // A zone in the text is honoured.
    TimeUtils::SetutcNowAtStartup("2024-12-18T10:41:07+01:00");
    EXPECT_EQ(TimeUtils::UtcNow(), device);
}

TEST_F(TimeUtilsTest, MissingOrUnreadableDateLeavesTheClockAsItWas) {
    // Puts the clock an hour ahead first, so that a failed call which reset the correction would
    // be noticed as well as one which changed it.
    TimeUtils::SetutcNowAtStartup((device + TimeSpan(1, 0, 0)).ToString("R"));
    const DateTime before = TimeUtils::UtcNow();
    // No date at all and a date that can't be read are different errors, and callers can tell them
    // apart by type.
    EXPECT_THROW(TimeUtils::SetutcNowAtStartup(std::nullopt), Engine::ArgumentNullException);
    EXPECT_THROW(TimeUtils::SetutcNowAtStartup("soon, probably"), Engine::FormatException);
    EXPECT_EQ(TimeUtils::UtcNow(), before);

    // Dates no real server sends: refused as unreadable, and the clock and
    // the timestamps keep working.
    for (const char* hostile : {"Fri, 31 Dec 9999 23:59:59 GMT", "Mon, 01 Jan 0001 00:00:00 GMT",
                                "Sat, 31 Dec 1999 23:59:59 GMT", "Fri, 01 Jan 2101 00:00:00 GMT"}) {
        SCOPED_TRACE(hostile);
        EXPECT_THROW(TimeUtils::SetutcNowAtStartup(hostile), Engine::FormatException);
        EXPECT_EQ(TimeUtils::UtcNow(), before);
        // A start time near either end of the DateTime range could overflow once elapsed time is
        // added or taken off, so reading the clock after the refusal matters too.
        EXPECT_NO_THROW(TimeUtils::GetTimestampInMiliSeconds());
    }
    // The first second of 2000 and the last of 2099 are accepted, while one second before 2000 was
    // refused above.
    TimeUtils::SetutcNowAtStartup("Sat, 01 Jan 2000 00:00:00 GMT");
    TimeUtils::SetutcNowAtStartup("Thu, 31 Dec 2099 23:59:59 GMT");
}

TEST_F(TimeUtilsTest, TimestampsCountFromTheEpochAndRoundToTheNearestMillisecond) {
    const DateTime epoch = TimeUtils::UNIX_EPOCH_BEGIN;
    struct Case {
        double milliseconds;
        // Counts whole milliseconds in spite of its name: the check multiplies it by
        // TicksPerMillisecond.
        std::int64_t expectedTicks;
    };
    // Halves round away from zero. 2.5 gives 3, where rounding to even would give 2, and -1.5
    // gives -2.
    const Case cases[] = {{1.5, 2}, {2.5, 3}, {2.4, 2}, {-1.5, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        EXPECT_EQ(TimeUtils::DateTimeFromTimestampInMiliseconds(c.milliseconds) - epoch,
                  TimeSpan(c.expectedTicks * TimeSpan::TicksPerMillisecond));
    }
    // A tick is 100 ns, so a quarter of a second is 2,500,000 ticks and the fraction survives.
    EXPECT_EQ(TimeUtils::DateTimeFromTimestampInSeconds(0.25) - epoch, TimeSpan(2'500'000));
    // The explicit type picks the integer overload; 86400 s is exactly one day.
    EXPECT_EQ(TimeUtils::DateTimeFromTimestampInSeconds(std::int64_t{86400}),
              DateTime(1970, 1, 2, DateTimeKind::Utc));
    // Negative timestamps lie before the epoch: -1000 ms is the last second of 1969.
    EXPECT_EQ(TimeUtils::DateTimeFromTimestampInMiliseconds(std::int64_t{-1000}),
              DateTime(1969, 12, 31, 23, 59, 59));
    // Neither NaN nor 1e300 has a matching date. Converting such a double to an integer is
    // undefined in C++, so it has to be refused before the conversion.
    EXPECT_THROW(TimeUtils::DateTimeFromTimestampInSeconds(std::nan("")),
                 Engine::ArgumentException);
    EXPECT_THROW(TimeUtils::DateTimeFromTimestampInMiliseconds(1e300), Engine::ArgumentException);

    // No header was set in this test, so the timestamps follow the device clock, now one day after
    // the epoch.
    device = DateTime(1970, 1, 2, DateTimeKind::Utc);
    EXPECT_EQ(TimeUtils::GetTimestampInSeconds(), 86400.0);
    EXPECT_EQ(TimeUtils::GetTimestampInMiliSeconds(), 86'400'000.0);
    EXPECT_EQ(TimeUtils::DateTimeToTimestampInMiliseconds(DateTime(1970, 1, 1, 0, 0, 1, 500)),
              1500.0);
}

TEST_F(TimeUtilsTest, FrameTimeIsReadOncePerFrame) {
    // The first read in a frame fixes the value, and moving the device clock afterwards does not
    // change it until the next frame.
    const DateTime first = TimeUtils::CurrentFrameTime();
    device += TimeSpan(0, 0, 5);
    EXPECT_EQ(TimeUtils::CurrentFrameTime(), first);
    Frame();
    EXPECT_EQ(TimeUtils::CurrentFrameTime(), device);
    device += TimeSpan(0, 0, 5);
    // The timestamp comes from the same stored value: the device has moved 5 s since the read, so
    // the result is 5 s behind it.
    EXPECT_EQ(TimeUtils::CurrentFrameTimestampInSeconds(),
              TimeUtils::DateTimeToTimestampInSeconds(device - TimeSpan(0, 0, 5)));
    // The corrected start-up clock plays no part in it.
    TimeUtils::SetutcNowAtStartup((device + TimeSpan(2, 0, 0)).ToString("R"));
    Frame();
    EXPECT_EQ(TimeUtils::CurrentFrameTime(), device);
}

TEST_F(TimeUtilsTest, SmallerOfTwoOptionalDates) {
    const DateTime early(2024, 1, 1, DateTimeKind::Utc), late(2024, 6, 1, DateTimeKind::Utc);
    EXPECT_EQ(TimeUtils::GetSmaller(late, early), early);
    EXPECT_EQ(TimeUtils::GetSmaller(early, late), early);
    // A missing date does not count as the smaller one: the date that is there wins, whichever
    // side it is on.
    EXPECT_EQ(TimeUtils::GetSmaller(early, std::nullopt), early);
    EXPECT_EQ(TimeUtils::GetSmaller(std::nullopt, late), late);
    EXPECT_FALSE(TimeUtils::GetSmaller(std::nullopt, std::nullopt));
    // Equal dates give the second one (told apart here by their kind).
    const DateTime sameLocal = DateTime::SpecifyKind(early, DateTimeKind::Local);
    // Comparing dates looks at the ticks and not at the kind, so the kind has to be checked
    // separately to see which argument came back.
    EXPECT_EQ(TimeUtils::GetSmaller(early, sameLocal)->Kind(), DateTimeKind::Local);

    EXPECT_EQ(TimeUtils::AbsoluteSecondsBetweenDates(early, early + TimeSpan(0, 1, 30)), 90.0);
    EXPECT_EQ(TimeUtils::AbsoluteSecondsBetweenDates(early + TimeSpan(0, 1, 30), early), 90.0);
}

TEST_F(TimeUtilsTest, LocalAndUtcConversionsUseTheDeviceZone) {
    Engine::SetLocalTimeZone("Europe/Berlin");
    const DateTime localNoon(2024, 1, 15, 12, 0, 0, DateTimeKind::Local);
    // Berlin is one hour ahead of UTC in January and two in July, so the two checks together show
    // that the offset depends on the date.
    EXPECT_EQ(TimeUtils::ConvertLocalToUTC(localNoon), DateTime(2024, 1, 15, 11, 0, 0));
    EXPECT_EQ(TimeUtils::ConvertUTCToLocal(DateTime(2024, 7, 15, 11, 0, 0, DateTimeKind::Utc)),
              DateTime(2024, 7, 15, 13, 0, 0));
}

// A server clock with a constant lead of 30 s. The other members do nothing or give plain values,
// and the two date conversions return their input unchanged, so a shift in a result can only come
// from ServerTimeOffset().
class FixedOffsetServer final : public Tavrix::IServerTimeManager {
  public:
    void RegisterForLastKnownServerTimeChange(ServerTimeHandler) override {}
    void UnregisterForLastKnownServerTimeChange(const ServerTimeHandler&) override {}
    TimeSpan ServerTimeOffset() const override { return TimeSpan(0, 0, 30); }
    DateTime LastKnownServerTime() const override { return {}; }
    bool IsLastKnownServerTimeConfident() const override { return true; }
    TimeSpan ErrorOffset() const override { return {}; }
    DateTime TimeLocalToServer(DateTime d) const override { return d; }
    DateTime TimeServerToLocal(DateTime d) const override { return d; }
    void CheckServerTime() override {}
    void UpdateServerTimeOffset(DateTime, double) override {}
};

TEST_F(TimeUtilsTest, ServerOffsetMovesTimestampsBothWays) {
    FixedOffsetServer server;
    // Towards the server the offset is added, 100 + 30 = 130, and on the way back it is taken off.
    EXPECT_EQ(TimeUtils::TimestampInSecondsLocalToServer(server, 100.0), 130.0);
    EXPECT_EQ(TimeUtils::TimestampInSecondsServerToLocal(server, 130.0), 100.0);
}

TEST_F(TimeUtilsTest, SplittingSecondsIntoParts) {
    // Starts the outputs at -1, a value the first cases don't expect, so a part that was never
    // written shows up.
    std::int64_t d = -1, h = -1, m = -1, s = -1;
    struct Case {
        std::int64_t total, days, hours, minutes;
    };
    // A positive total under a minute counts as one minute, so 30 s does not read as nothing left.
    // Larger totals are cut, not rounded up: 90061 s is 1 day, 1 hour, 1 minute and 1 second, and
    // the second is dropped. A negative total gives zeros.
    const Case dhm[] = {
        {30, 0, 0, 1}, {0, 0, 0, 0}, {90061, 1, 1, 1}, {60, 0, 0, 1}, {-5, 0, 0, 0}};
    for (const auto& c : dhm) {
        SCOPED_TRACE(c.total);
        TimeUtils::SplitToalSecondsToDaysHoursAndMinutes(c.total, d, h, m);
        EXPECT_EQ(d, c.days);
        EXPECT_EQ(h, c.hours);
        EXPECT_EQ(m, c.minutes);
    }
    TimeUtils::SplitToalSecondsToDaysHoursMinutesAndSeconds(90061, d, h, m, s);
    EXPECT_EQ((std::vector<std::int64_t>{d, h, m, s}), (std::vector<std::int64_t>{1, 1, 1, 1}));
    // Without a days part the hours run past 24: 90061 s is 25 h 1 min 1 s.
    TimeUtils::SplitTotalSecondsToHoursMinutesAndSeconds(90061, h, m, s);
    EXPECT_EQ((std::vector<std::int64_t>{h, m, s}), (std::vector<std::int64_t>{25, 1, 1}));
    // Here the rest is simply dropped: 3630 s is 1 h and 30 s, which leaves 0 minutes.
    TimeUtils::SplitTotalSecondsToHoursAndMinutes(3630, h, m);
    EXPECT_EQ((std::vector<std::int64_t>{h, m}), (std::vector<std::int64_t>{1, 0}));
    // Division cuts towards zero, so both parts carry the sign: -65 is -1 min and -5 s.
    TimeUtils::SplitTotalSecondsToMinutesAndSeconds(-65, m, s);
    EXPECT_EQ((std::vector<std::int64_t>{m, s}), (std::vector<std::int64_t>{-1, -5}));
}

TEST_F(TimeUtilsTest, DurationTextsInEveryLayout) {
    // 468600 s, which is 5 days, 10 hours and 10 minutes. A float holds this whole number exactly,
    // so no minute is lost to rounding.
    const float hours130min10 = 130 * 3600 + 10 * 60;
    struct Case {
        float time;
        const char* separator;
        Format format;
        // add0 pads just the leading part; in the minute and second layouts the later parts have
        // two digits either way, as in "1:05:50". The last part there is hundredths of a second:
        // 0.5 gives 50.
        bool add0, letters;
        const char* expected;
    };
    const Case cases[] = {
        {65.5f, ":", Format::M_S_ms, false, false, "1:05:50"},
        {65.5f, ":", Format::M_S_ms, true, false, "01:05:50"},
        {hours130min10, " ", Format::D_H_M, false, true, "5d 10h 10m"},
        {5.25f, ".", Format::S_Ms, false, false, "5.25"},
        {65.5f, ":", Format::M_S, false, true, "1m:05s"},
        {3725.0f, ":", Format::H_M_S, true, false, "01:02:05"},
        {3725.0f, ":", Format::H_M, false, false, "1:02"},
        {hours130min10, " ", Format::D_H, false, false, "5 10"},
        {65.5f, ":", static_cast<Format>(7), false, false, "??"},
        {65.5f, ":", static_cast<Format>(-1), true, true, "??"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(TimeUtils::SecondsToTime(c.time, c.separator, c.format, c.add0, c.letters),
                  c.expected);
    }
    // Times no int holds have a defined text: NaN is no time, the rest stop
    // at two billion seconds.
    const float inf = std::numeric_limits<float>::infinity();
    // Two billion fits in a 32-bit int and is exact as a float, so the limit itself converts
    // without loss. The sign is kept, and infinity and 1e30 end at the same text as the limit.
    for (Format format : {Format::S_Ms, Format::M_S_ms, Format::H_M_S, Format::D_H_M}) {
        SCOPED_TRACE(static_cast<int>(format));
        EXPECT_EQ(TimeUtils::SecondsToTime(std::nanf(""), ":", format, false, false),
                  TimeUtils::SecondsToTime(0.0f, ":", format, false, false));
        EXPECT_EQ(TimeUtils::SecondsToTime(inf, ":", format, false, false),
                  TimeUtils::SecondsToTime(2.0e9f, ":", format, false, false));
        EXPECT_EQ(TimeUtils::SecondsToTime(-inf, ":", format, false, false),
                  TimeUtils::SecondsToTime(-2.0e9f, ":", format, false, false));
        EXPECT_EQ(TimeUtils::SecondsToTime(1e30f, ":", format, false, false),
                  TimeUtils::SecondsToTime(2.0e9f, ":", format, false, false));
    }
    // Padding adds a zero to a single digit and leaves 10 alone; the suffix follows the number.
    EXPECT_EQ(TimeUtils::FloatToText(7, true, "s"), "07s");
    EXPECT_EQ(TimeUtils::FloatToText(10, true, ""), "10");
}

TEST_F(TimeUtilsTest, DisplayFormPicksItsFormatByMagnitude) {
    struct Case {
        std::int64_t seconds;
        const char* expected;
    };
    // Larger times show their two biggest parts and drop the rest: 3661 s loses its last second
    // and 90061 s its minute and second. An exact minute shows no seconds, while zero still gives
    // a text.
    const Case cases[] = {{59, "59s"}, {60, "1m"}, {3661, "1h 1m"}, {90061, "1d 1h"}, {0, "0s"}};
    for (const auto& c : cases) EXPECT_EQ(TimeUtils::SecondsToDisplayForm(c.seconds), c.expected);
    // 90061 s holds one of each unit, so each of the four placeholders is filled with an unpadded
    // 1.
    EXPECT_EQ(TimeUtils::SecondsToDisplayForm(90061, "{3}:{2}:{1}:{0}"), "1:1:1:1");
}

TEST_F(TimeUtilsTest, FractionalPartKeepsTheSign) {
    EXPECT_FLOAT_EQ(TimeUtils::GetFractal(2.25f), 0.25f);
    EXPECT_FLOAT_EQ(TimeUtils::GetFractal(-1.25f), -0.25f);
    EXPECT_EQ(TimeUtils::GetFractal(3.0f), 0.0f);
    // With false as the second argument a whole number gives 1 instead of 0.
    EXPECT_EQ(TimeUtils::GetFractal(3.0f, false), 1.0f);
}

TEST_F(TimeUtilsTest, TimeSources) {
    Tavrix::FakeTimeSource fake;
    // Until a time is set, the fake source reports the smallest date.
    EXPECT_EQ(fake.GetTime(), DateTime::MinValue());
    fake.SetTime(device);
    EXPECT_EQ(fake.GetTime(), device);
    EXPECT_EQ(Tavrix::SystemTimeSource::Instance().GetTime(), device);

    Engine::SetLocalTimeZone("Europe/Berlin");
    auto& frameSource = Tavrix::FrameTimeSource::Instance();
    // Starts a new frame so that the source captures the device time afresh, now with the Berlin
    // zone in force.
    Frame();
    const DateTime captured = frameSource.GetTime();
    // This source gives local time: 09:41:07 UTC in December is 10:41:07 in Berlin.
    EXPECT_EQ(captured, device.ToLocalTime());
    device += TimeSpan(0, 0, 5);
    // Like the frame time of TimeUtils, the value holds for the whole frame, although the device
    // clock has moved on by 5 s.
    EXPECT_EQ(frameSource.GetTime(), captured);
    Frame();
    EXPECT_EQ(frameSource.GetTime(), device.ToLocalTime());
}

}  // namespace

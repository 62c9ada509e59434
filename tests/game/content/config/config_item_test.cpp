/*
 * Checks the rules that decide whether a config item is valid: its switch, first launch, dates,
 * daily window, blackout and damage found while reading. The records read from its JSON, colours,
 * vectors, copies and test variants are covered too. Items reach the clock, the time zone and the
 * local data through process-wide hooks, which the fixture resets after each test; the variant
 * test restores its own hook. IsValid ties the parts together: it reads whatever can be damaged,
 * and results are kept, so that a problem is logged a single time.
 */
#include "game/content/config/config_item.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "framework/services/storage/obscured_data_store.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/content/config/config.h"
#include "game/content/config/config_keys.h"
#include "game/content/localdata/charadix_local_data.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using Engine::DateTime;
using Engine::OrderedJson;
using Engine::TimeSpan;

// Inherits the constructors and answers only the asset question, so everything else tested through
// it is the behaviour of ConfigItem itself.
class PlainItem : public ConfigItem {
  public:
    using ConfigItem::ConfigItem;
    bool IsAssetsLoaded() override { return true; }
};

// The text must be well-formed JSON even where a test wants bad values, as parse throws otherwise.
// The name matters: it appears in logged errors and is the default after-any entry of a cooldown.
std::shared_ptr<PlainItem> MakeItem(const char* json, std::string name = "item") {
    return std::make_shared<PlainItem>(std::move(name),
                                       std::make_shared<OrderedJson>(OrderedJson::parse(json)));
}

// Local time is UTC here unless a test picks a zone, so dates in the texts
// are the clock's readings.
class ConfigItemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEcho(false);
        Engine::SetLocalTimeZone("UTC");
        // Noon on 15 June 2025 is the "now" that the date tests are built around.
        SetNow(DateTime(2025, 6, 15, 12, 0, 0));
    }
    void TearDown() override {
        Engine::SetUtcClockSource(nullptr);
        Engine::SetLocalTimeZone("");
        // A test points this at an object on its own stack, so the pointer must not be left for
        // the next test.
        ConfigItem::localData = nullptr;
    }
    void SetNow(const DateTime& utc) {
        // The ticks are copied into the lambda because the clock source outlives the argument.
        // Time stands still until the next call.
        const auto ticks = utc.Ticks();
        Engine::SetUtcClockSource([ticks] { return ticks; });
    }
};

// The first-launch rule hides an item only if its key is true and this is the first launch; either
// one alone leaves it valid. A missing "active" counts as on, but a value that is no boolean
// switches the item off.
TEST_F(ConfigItemTest, AnItemWithoutRulesFollowsItsSwitchAndTheFirstLaunchRule) {
    auto plain = std::make_shared<Tavrix::RAMDataStore>();
    auto store = std::make_shared<Tavrix::ObscuredDataStore>(
        plain, Tavrix::ObscuredDataStoreSettings::BuiltIn());
    CharadixLocalData local(store);
    ConfigItem::localData = &local;

    struct Case {
        const char* json;
        bool firstLaunch;
        bool valid;
    };
    const Case cases[] = {
        {"{}", true, true},
        {R"({"active": true})", false, true},
        {R"({"active": false})", false, false},
        {R"({"active": "yes"})", false, false},  // not a boolean: reads as false
        {R"({"inactive-on-first-app-launch": true})", true, false},
        {R"({"inactive-on-first-app-launch": true})", false, true},
        {R"({"inactive-on-first-app-launch": false})", true, true},
    };
    for (const Case& c : cases) {
        // Set before the item is asked, since the first-launch rule gets its answer from
        // localData.
        local.SetFirstLaunch(c.firstLaunch);
        EXPECT_EQ(MakeItem(c.json)->IsValid(), c.valid) << c.json << " first " << c.firstLaunch;
    }
}

// The flag has three states: true and false win over the rules in the JSON, and nullopt hands the
// decision back to them.
TEST_F(ConfigItemTest, TheValidFlagOverridesTheRulesUntilCleared) {
    auto item = MakeItem(R"({"active": false})");
    item->SetValid(true);
    EXPECT_TRUE(item->IsValid());
    auto on = MakeItem("{}");
    on->SetValid(false);
    EXPECT_FALSE(on->IsValid());
    on->SetValid(std::nullopt);
    EXPECT_TRUE(on->IsValid());
}

// Start and end are the same here, so the item is valid at exactly one tick. One tick later it is
// outdated; one tick earlier it is not valid yet, but not outdated either.
TEST_F(ConfigItemTest, DateBoundsIncludeTheirOwnMoment) {
    const DateTime now(2025, 6, 15, 12, 0, 0);
    // The end date carries an extra pair of quotes inside its text, which does not keep it from
    // being read.
    auto item =
        MakeItem(R"({"start-date": "06/15/2025 12:00:00", "end-date": "\"06/15/2025 12:00:00\""})");
    EXPECT_TRUE(item->IsTimeValid(now));
    EXPECT_FALSE(item->IsOutdated(now));
    EXPECT_TRUE(item->IsValid());

    const DateTime later = now.AddTicks(1);
    EXPECT_FALSE(item->IsTimeValid(later));
    EXPECT_TRUE(item->IsOutdated(later));
    EXPECT_FALSE(item->IsTimeValid(now.AddTicks(-1)));  // before the start
    EXPECT_FALSE(item->IsOutdated(now.AddTicks(-1)));

    // Without an end date nothing is outdated; the start date alone does
    // not outdate either.
    auto open = MakeItem(R"({"start-date": "2030-01-01T00:00:00"})");
    EXPECT_EQ(open->endDate(), DateTime::MaxValue());
    // A missing end reads as the largest date, so even the last day of the year 9999 is not past
    // it.
    EXPECT_FALSE(open->IsOutdated(DateTime(9999, 12, 31)));
    EXPECT_FALSE(open->IsValid());  // in the future
}

// Texts without a zone are taken as local and kept as they stand; those with a zone are converted.
// Berlin is one hour ahead of UTC in March and two in July, so 10:00 UTC becomes 11:00 and 12:00.
// With the month first, 03/04 is 4 March.
TEST_F(ConfigItemTest, DatesReadMonthFirstAndZonedTextsTurnLocal) {
    Engine::SetLocalTimeZone("Europe/Berlin");
    struct Case {
        const char* text;
        DateTime local;
    };
    const Case cases[] = {
        {"03/04/2025 10:00:00", DateTime(2025, 3, 4, 10, 0, 0)},
        {"2025-03-04T10:00:00", DateTime(2025, 3, 4, 10, 0, 0)},
        {"2025-03-04T10:00:00Z", DateTime(2025, 3, 4, 11, 0, 0)},
        {"2025-07-04T10:00:00+00:00", DateTime(2025, 7, 4, 12, 0, 0)},
        {"Tue, 04 Mar 2025 10:00:00 GMT", DateTime(2025, 3, 4, 11, 0, 0)},
    };
    for (const Case& c : cases) {
        // A list holding one pair that starts with a text builds an object with that key, not a
        // nested array.
        OrderedJson json = {{"start-date", c.text}};
        PlainItem item("x", std::make_shared<OrderedJson>(json));
        EXPECT_EQ(item.startDate(), c.local) << c.text;
    }
}

// With the start at or before the end, both ends are included, so 12:30 to 12:30 holds at that
// very moment. With the start after the end, the window runs over midnight and both ends are
// excluded: 22:00 to 06:00 holds at 23:00 and 05:59, but not at 22:00 or 06:00. A missing bound
// acts like 00:00, so a lone start of 20:00 gives an overnight window and a lone end of 08:00 a
// same-day one.
TEST_F(ConfigItemTest, DailyWindows) {
    struct Case {
        const char* json;
        TimeSpan time;
        bool valid;
    };
    const auto at = [](int h, int m, int s = 0) { return TimeSpan(h, m, s); };
    const char* dayShift = R"({"daily-start-time": "09:00", "daily-end-time": "17:00"})";
    const char* nightShift = R"({"daily-start-time": "22:00", "daily-end-time": "06:00:00"})";
    const char* startOnly = R"({"daily-start-time": "20:00"})";
    const char* endOnly = R"({"daily-end-time": "08:00"})";
    const char* instant = R"({"daily-start-time": "12:30", "daily-end-time": "12:30"})";
    const Case cases[] = {
        {dayShift, at(9, 0), true},       {dayShift, at(17, 0), true},
        {dayShift, at(8, 59, 59), false}, {dayShift, at(17, 0, 1), false},
        {nightShift, at(22, 0), false},   {nightShift, at(6, 0), false},
        {nightShift, at(23, 0), true},    {nightShift, at(5, 59), true},
        {nightShift, at(12, 0), false},   {startOnly, at(20, 0), false},
        {startOnly, at(20, 0, 1), true},  {startOnly, at(0, 0), false},
        {endOnly, at(0, 0), true},        {endOnly, at(8, 0), true},
        {endOnly, at(8, 0, 1), false},    {instant, at(12, 30), true},
        {instant, at(12, 30, 1), false},
    };
    // Midnight, so adding a case's span gives that time of day. The moment is passed in, so the
    // fixed clock plays no part.
    const DateTime day(2025, 6, 15);
    for (const Case& c : cases) {
        auto item = MakeItem(c.json);
        EXPECT_EQ(item->IsTimeValid(day + c.time), c.valid)
            << c.json << " at " << c.time.ToString();
    }
}

// The blackout is open at both ends: 10 June 00:00 is still valid, one tick later is not, and 20
// June 00:00 is valid again. The fixed clock lies in between, which makes the item invalid.
TEST_F(ConfigItemTest, BlackoutExcludesItsEndsAndUnreadableBoundsStayUnset) {
    auto item = MakeItem(
        R"({"ignore-during": {"start-date": "06/10/2025 00:00:00", "end-date": "06/20/2025 00:00:00"}})");
    EXPECT_TRUE(item->IsTimeValid(DateTime(2025, 6, 10)));
    EXPECT_FALSE(item->IsTimeValid(DateTime(2025, 6, 10).AddTicks(1)));
    EXPECT_FALSE(item->IsValid());
    EXPECT_TRUE(item->IsTimeValid(DateTime(2025, 6, 20)));

    // No end: never blacked out. No start: everything before the end is.
    auto noEnd = MakeItem(R"({"ignore-during": {"start-date": "06/10/2025", "end-date": 5}})");
    EXPECT_TRUE(noEnd->IsValid());
    // A blackout bound that does not read is dropped without damage to the item, unlike the item's
    // own start and end dates.
    EXPECT_FALSE(noEnd->IsDamaged());
    auto noStart =
        MakeItem(R"({"ignore-during": {"start-date": "soon", "end-date": "2026-01-01"}})");
    // The unreadable start leaves only the end in 2026, and the clock is before it.
    EXPECT_FALSE(noStart->IsValid());
    EXPECT_TRUE(noStart->IsTimeValid(DateTime(2026, 1, 1)));
}

// An end date given as an object takes its date from "end-date-if-not-seen". 11:00 is an hour
// before the fixed clock, so the first item is already over.
TEST_F(ConfigItemTest, EndDateObjectForms) {
    auto withDate = MakeItem(
        R"({"end-date": {"end-date-if-not-seen": "\"06/15/2025 11:00:00\"", "time-limit": 3600.9,
            "show-until-limit-after-seeing": "yes"}})");
    EXPECT_EQ(withDate->endDate(), DateTime(2025, 6, 15, 11, 0, 0));
    EXPECT_FALSE(withDate->IsValid());
    EXPECT_TRUE(withDate->IsOutdated(DateTime::Now()));
    EXPECT_EQ(withDate->GetShowUntilDate(), DateTime(2025, 6, 15, 11, 0, 0));

    TestSupport::LogCapture log;
    auto noDate = MakeItem(R"({"end-date": {"time-limit": 60, "colour": "red"}})");
    // Without a date in the object the end reads as year 1. Here that stands for no end and must
    // not be compared like a date, or the item would count as long over. A missing "end-date" key
    // gives MaxValue instead.
    EXPECT_EQ(noDate->endDate().Year(), 1);
    EXPECT_TRUE(noDate->IsValid());
    EXPECT_FALSE(noDate->IsOutdated(DateTime(9999, 1, 1)));
    // An unknown key is logged as an error, yet the item stays valid.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Unknown element colour at ParseEndDate"));
}

// A value that does not read makes the whole item invalid, even deep inside the countdown timer's
// style. An offset that gives only its pad half counts as malformed too.
TEST_F(ConfigItemTest, MalformedTextsMakeTheItemInvalidAndLogOnce) {
    // The j delimiter is needed where a value ends in a bracket followed by a quote, which would
    // close a plain raw string too early.
    const char* cases[] = {
        R"({"start-date": "the 32nd of May"})",
        R"({"start-date": 20250101})",
        R"({"end-date": "13/45/2025"})",
        R"({"end-date": {"end-date-if-not-seen": "never"}})",
        R"({"end-date": [1, 2]})",
        R"({"daily-start-time": "25:99"})",
        R"({"daily-end-time": true})",
        R"({"countdown-timer": {"start-date": "later"}})",
        R"j({"countdown-timer": {"grid": {"card-offset": {"pad": "(a,b)", "phone": "(1,2)"}}}})j",
        R"j({"countdown-timer": {"grid": {"card-offset": {"pad": "(1,2)"}}}})j",
        R"({"countdown-timer": {"grid": {"style": {"text-color": "purple"}}}})",
        R"j({"countdown-timer": {"grid": {"style": {"text-shadow-offset": "("}}}})j",
    };
    for (const char* json : cases) {
        TestSupport::LogCapture log;
        auto item = MakeItem(json, "broken");
        // Starts as true, so that the later check also fails if the call throws before it assigns.
        bool valid = true;
        EXPECT_NO_THROW(valid = item->IsValid()) << json;
        // The timer and the validity are read once more to show that a repeated read adds no
        // second line.
        item->countdownTimer();
        EXPECT_NO_THROW(item->IsValid());
        EXPECT_FALSE(valid) << json;
        EXPECT_TRUE(item->IsDamaged()) << json;
        EXPECT_EQ(log.Count(Engine::LogType::Error, "broken"), 1u) << json;
    }
}

// Damage and data are separate: the item is marked as damaged, while the timer record stays
// available with the values that did read. A caller who needs a whole item has to ask IsDamaged or
// IsValid as well.
TEST_F(ConfigItemTest, ParsedRecordsAreKeptAndFilledPartlyAfterAProblem) {
    auto item = MakeItem(R"j({"countdown-timer": {
        "grid": {"card-angle": 12.5, "card-offset": {"pad": "(1, 2)", "phone": "(3,4)"},
                 "style": {"text-color": "0xF00", "text-offset": {"pad": "(5,6)", "phone": "(7,8)"},
                           "font-size": {"pad": 30.7}, "font-name": "Bold",
                           "text-shadow-color": "nope"}},
        "start-date": "01/02/2025", "end-date": "02/03/2025", "flair": 1}})j");
    const auto timer = item->countdownTimer();
    ASSERT_TRUE(timer);
    // A second call gives the record that was already read.
    EXPECT_EQ(item->countdownTimer(), timer);
    ASSERT_TRUE(timer->grid);
    // A part that the JSON leaves out stays null, so it has to be tested before use.
    EXPECT_FALSE(timer->descriptionView);
    EXPECT_FLOAT_EQ(timer->grid->cardAngle, 12.5f);
    EXPECT_EQ(timer->grid->cardOffsetPad, Engine::Vector2(1, 2));
    EXPECT_EQ(timer->grid->cardOffsetPhone, Engine::Vector2(3, 4));
    ASSERT_TRUE(timer->grid->style);
    const auto& style = *timer->grid->style;
    EXPECT_EQ(style.textColor, ColorWrapper(Engine::Color(1, 0, 0, 1)));
    EXPECT_EQ(style.textOffsetPhone, Engine::Vector2(7, 8));
    // The fraction is cut off, so 30.7 gives 30; durations are rounded instead. The phone size is
    // not given and stays 0.
    EXPECT_EQ(style.fontSizePad, 30);
    EXPECT_EQ(style.fontSizePhone, 0);
    EXPECT_EQ(style.fontName, "Bold");
    // The bad shadow colour is the one problem: the keys after it still read
    // and the timer's own keys too.
    EXPECT_EQ(timer->startDate, DateTime(2025, 1, 2));
    ASSERT_TRUE(timer->endDate);
    EXPECT_EQ(timer->endDate->time(), DateTime(2025, 2, 3));
    EXPECT_TRUE(item->IsDamaged());
}

// No cooldown at all reads as INT_MAX with the item's own name in the list, whereas an empty
// object reads as 0 with no names. A text has to hold a whole number, with blanks around it
// allowed. A JSON number is rounded, halves going to the even neighbour: 90.5 gives 90, 91.5 gives
// 92 and -2.5 gives -2.
TEST_F(ConfigItemTest, CooldownAndTimeLimitDurations) {
    struct Case {
        const char* json;
        int duration;
        std::vector<std::string> afterAny;
    };
    const Case cases[] = {
        {"{}", INT_MAX, {"offer"}},
        {R"({"cooldown": {}})", 0, {}},
        {R"({"cooldown": {"duration": "abc"}})", INT_MAX, {}},
        {R"({"cooldown": {"duration": "90.5"}})", INT_MAX, {}},
        {R"({"cooldown": {"duration": " 120 "}})", 120, {}},
        {R"({"cooldown": {"duration": 90.5}})", 90, {}},
        {R"({"cooldown": {"duration": 91.5}})", 92, {}},
        {R"({"cooldown": {"duration": -2.5, "after-any": ["a", "b"], "x": 1}})", -2, {"a", "b"}},
    };
    for (const Case& c : cases) {
        auto item = MakeItem(c.json, "offer");
        const auto cooldown = item->Cooldown();
        ASSERT_TRUE(cooldown) << c.json;
        EXPECT_EQ(cooldown->Duration(), c.duration) << c.json;
        EXPECT_EQ(cooldown->AfterAny(), c.afterAny) << c.json;
        // The record is kept, so a second call returns an equal one.
        EXPECT_EQ(item->Cooldown(), cooldown);
        EXPECT_FALSE(item->IsDamaged()) << c.json;
    }

    // Unlike a missing cooldown, a missing time limit has no default record.
    EXPECT_FALSE(MakeItem("{}")->TimeLimit());
    EXPECT_EQ(MakeItem(R"({"time-limit": {"duration": 10.5}})")->TimeLimit()->Duration(), 10);
    EXPECT_EQ(MakeItem(R"({"time-limit": {"duration": "x"}})")->TimeLimit()->Duration(), INT_MAX);
    // Past the integer range: a number that does not read, which gives the
    // default and leaves the item whole.
    auto huge = MakeItem(R"({"time-limit": {"duration": 1e12}})");
    // 1e12 is far above INT_MAX, which is 2147483647 for a 32-bit int.
    EXPECT_EQ(huge->TimeLimit()->Duration(), INT_MAX);
    EXPECT_TRUE(huge->IsValid());
    EXPECT_FALSE(huge->IsDamaged());
}

// A number that does not read (a text, a list, out of range) and a cooldown
// or time limit that is no object give their defaults with a line logged
// once, however often they are read; only dates, times, colours and vectors
// that do not read hide an item.
TEST_F(ConfigItemTest, MistypedNumbersGiveTheirDefaultsAndKeepTheItem) {
    struct Case {
        const char* json;
        const char* key;
        // Takes the item by reference, so that the same one can be checked several times.
        std::function<void(PlainItem&)> check;
    };
    const Case cases[] = {
        {R"({"cooldown": []})", "cooldown",
         [](PlainItem& i) {
             // A cooldown that is a list reads like a missing one, the item's own name included.
             EXPECT_EQ(i.Cooldown()->Duration(), INT_MAX);
             EXPECT_EQ(i.Cooldown()->AfterAny(), std::vector<std::string>{"item"});
         }},
        {R"({"cooldown": 60})", "cooldown",
         [](PlainItem& i) { EXPECT_EQ(i.Cooldown()->Duration(), INT_MAX); }},
        {R"({"time-limit": "soon"})", "time-limit",
         [](PlainItem& i) { EXPECT_FALSE(i.TimeLimit()); }},
        {R"({"cooldown": {"duration": [], "after-any": ["a"]}})", "duration",
         [](PlainItem& i) {
             // Only the duration falls back to its default; the list beside it is kept.
             EXPECT_EQ(i.Cooldown()->Duration(), INT_MAX);
             EXPECT_EQ(i.Cooldown()->AfterAny(), std::vector<std::string>{"a"});
         }},
        {R"({"time-limit": {"duration": {"s": 5}}})", "duration",
         [](PlainItem& i) { EXPECT_EQ(i.TimeLimit()->Duration(), INT_MAX); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Opened before the item is made, so that a line logged at any stage is counted.
        TestSupport::LogCapture log;
        auto item = MakeItem(c.json);
        // Three rounds on one item: a problem reported on every read would give three lines, not
        // one.
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(item->IsValid());
            c.check(*item);
        }
        EXPECT_FALSE(item->IsDamaged());
        EXPECT_EQ(log.Count(Engine::LogType::Warning, "default"), 1u);
        EXPECT_EQ(log.Count(Engine::LogType::Error, ""), 0u);
    }
}

// Three or four digits give one per channel, six or eight give two. The last channel is alpha,
// which is full when left out, so F00, F00F and FF0000 are the same red. Upper and lower case both
// read, and a single 0x in front is allowed.
TEST_F(ConfigItemTest, ColoursAndVectors) {
    const Engine::Color red(1, 0, 0, 1);
    for (const char* text : {"0xF00", "F00", "FF0000", "ff0000ff", "F00F"})
        EXPECT_EQ(Config::ParseColor(text), ColorWrapper(red)) << text;
    // 80 in hex is 128, hence an alpha of 128 / 255.
    EXPECT_EQ(Config::ParseColor("00FF0080").color, Engine::Color(0, 1, 0, 128 / 255.0f));
    for (const char* text : {"", "red", "#F00", "F0", "GG0000", "0x0xF00"}) {
        // A failed parse still comes back marked as set, with all channels at 0, so inited does
        // not tell success from failure. TryParseColor does, through its return value.
        const ColorWrapper bad = Config::ParseColor(text);
        EXPECT_TRUE(bad.inited) << text;
        EXPECT_EQ(bad.color, Engine::Color(0, 0, 0, 0)) << text;
        ColorWrapper out;
        EXPECT_FALSE(Config::TryParseColor(text, out)) << text;
    }

    EXPECT_EQ(Config::ParseVector2("(1.5, -2)"), Engine::Vector2(1.5f, -2.0f));
    // One or three parts give the zero vector without an exception, whereas two parts of which one
    // does not read, as in "(1,2.5.5)", throw. A caller has to expect both outcomes.
    EXPECT_EQ(Config::ParseVector2("(1,2,3)"), Engine::Vector2(0, 0));
    EXPECT_EQ(Config::ParseVector2("(7)"), Engine::Vector2(0, 0));
    // Square brackets do as well as round ones, and blanks around the numbers are ignored.
    EXPECT_EQ(Config::ParseVector2("[ 3 , 4 ]"), Engine::Vector2(3, 4));
    for (const char* text : {"", "(", "(a,1)", "(1,2.5.5)", "(1;2,3)x"})
        EXPECT_THROW(Config::ParseVector2(text), Engine::FormatException) << text;

    std::optional<std::string> pad, phone;
    // A value that is no text leaves its output unset, while the other one is still filled.
    Config::GetDeviceValues(OrderedJson::parse(R"j({"pad": "(1,2)", "phone": 3})j"), pad, phone);
    EXPECT_EQ(pad, "(1,2)");
    EXPECT_FALSE(phone);
}

// A copy gets its own JSON tree. An override takes its key out of the old place and adds it at the
// end, so "end-date" moves from between "a" and "b" to behind them, which the dumped text shows.
TEST_F(ConfigItemTest, CopyDeepCopiesAndMovesOverridesToTheEnd) {
    auto source = MakeItem(R"({"a": 1, "end-date": "01/01/2030", "b": {"c": 2}})", "source");
    const auto overrides = OrderedJson::parse(R"({"end-date": "01/01/2020", "z": true})");
    PlainItem copy(*source, &overrides);
    EXPECT_EQ(copy.name(), "source");
    EXPECT_EQ(copy.GetMetaData()->dump(),
              R"({"a":1,"b":{"c":2},"end-date":"01/01/2020","z":true})");
    (*copy.GetMetaData())["b"]["c"] = 5;
    // The change was made in a nested object of the copy, so this shows that the copying goes
    // below the top level.
    EXPECT_EQ((*source->GetMetaData())["b"]["c"], 2);
    EXPECT_EQ(copy.endDate(), DateTime(2020, 1, 1));
    EXPECT_EQ(source->endDate(), DateTime(2030, 1, 1));

    // Null means no overrides: the text is the same, the object is another one.
    PlainItem plainCopy(*source, nullptr);
    EXPECT_EQ(plainCopy.GetMetaData()->dump(), source->GetMetaData()->dump());
    EXPECT_NE(plainCopy.GetMetaData(), source->GetMetaData());

    // Set shares the object it is given.
    auto shared = std::make_shared<OrderedJson>(OrderedJson::parse(R"({"#COPY_ITEM": "y"})"));
    PlainItem set;
    set.Set("x", shared);
    EXPECT_EQ(set.GetMetaData(), shared);
    EXPECT_EQ(set.CopyItem(), "y");
    set.SetName("renamed");
    EXPECT_EQ(set.name(), "renamed");
}

// The text getters give an empty string both for a missing key and for a value that is no text,
// such as the 4 here.
TEST_F(ConfigItemTest, TextKeysAndBaseOnlyOperations) {
    auto item = MakeItem(R"({"appearance-sound-effect": "s.mp3", "countdown-card-grid": 4,
        "countdown-card-desc-view": "d.png", "decks-grid-custom-section-background": "bg.png"})");
    EXPECT_EQ(item->appearanceSoundEffectURL(), "s.mp3");
    EXPECT_EQ(item->countdownCardGridURL(), "");
    EXPECT_EQ(item->countdownCardDescViewURL(), "d.png");
    EXPECT_EQ(item->decksGridCustomSectionBackgroundURL(), "bg.png");
    EXPECT_EQ(item->CopyItem(), "");
    EXPECT_FALSE(item->countdownTimer());
    EXPECT_FALSE(item->IgnoreDuring());
    // ConfigItem itself only throws for these three, so a kind of item that is asked for them has
    // to bring its own versions.
    EXPECT_THROW(item->IsContentLoaded(), Engine::NotImplementedException);
    EXPECT_THROW(item->CleanCachedData(), Engine::NotImplementedException);
    EXPECT_THROW(item->SetCleanCacheLock(true), Engine::NotImplementedException);

    // An item whose object is not an object at all reads every default.
    PlainItem odd("odd", std::make_shared<OrderedJson>(OrderedJson::parse("[1]")));
    EXPECT_TRUE(odd.IsValid());
    EXPECT_EQ(odd.Cooldown()->AfterAny(), std::vector<std::string>{"odd"});
}

// The hook picks a variant by answering with a key of the JSON. GetVariant then writes that
// variant's name to its argument and returns its overrides. An answer that selects no variant
// gives null and leaves the name empty.
TEST_F(ConfigItemTest, AbTestVariants) {
    auto values = std::make_shared<OrderedJson>(OrderedJson::parse(R"({
        "control": {"name": "base", "overrides": {"active": false}},
        "b": {"name": "other"}})"));
    ABTestItem test("resource-1", values);
    std::string name;
    EXPECT_EQ(test.GetVariant(name), nullptr);  // the engagement service answers ""
    EXPECT_EQ(name, "");

    // The hook is static and shared by the whole process, so it is saved here and put back at the
    // end.
    const auto saved = ABTestItem::engagementManager;
    std::vector<std::string> asked;
    ABTestItem::engagementManager = [&](std::string_view id, std::string_view attribute,
                                        std::string_view fallback) {
        // The views are copied into strings because they are compared after the call has returned,
        // when the text behind them may be gone.
        asked = {std::string(id), std::string(attribute), std::string(fallback)};
        return std::string(fallback);
    };
    const OrderedJson* overrides = test.GetVariant(name);
    ASSERT_NE(overrides, nullptr);
    EXPECT_EQ(overrides->dump(), R"({"active":false})");
    EXPECT_EQ(name, "base");
    // "control" is passed as the fallback, so a hook that merely hands it back selects the control
    // variant.
    EXPECT_EQ(asked, (std::vector<std::string>{"resource-1", "value", "control"}));

    ABTestItem::engagementManager = [](auto, auto, auto) { return std::string("b"); };
    // Cleared, so that the name checked below can only come from the next call.
    name.clear();
    // Variant "b" was chosen but has no overrides, so the result is null although the name is set.
    // Null alone therefore does not mean that no variant applies.
    EXPECT_EQ(test.GetVariant(name), nullptr);
    EXPECT_EQ(name, "other");
    ABTestItem::engagementManager = saved;
}

}  // namespace
}  // namespace Charadix

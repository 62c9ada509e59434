/*
 * Exercises welcome offers read from JSON: their display values, how long they show, when they
 * rest, and which one a whole config picks. The timing tests join two inputs, the durations in the
 * item's JSON and the seen date stored under the item's name, and hold them against a clock fixed
 * at kNow. Items find the stored dates through the static ConfigItem::localData, so it has to be
 * set before an item is asked about them.
 */
#include "game/content/config/welcome_event_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/system/texture2d.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/storage/obscured_data_store.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/content/config/json_config_deserializer.h"
#include "game/content/localdata/charadix_local_data.h"
#include "tests/game/content/config/config_test_support.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using ConfigTestSupport::ConfigKindTest;
using ConfigTestSupport::Names;
using Engine::DateTime;
using Engine::TimeSpan;

// Noon, so the end date "06/15/2025 11:00:00" in the cooldown cases passed one hour ago.
const DateTime kNow(2025, 6, 15, 12, 0, 0);

// Gives each test a fresh store held in memory. ConfigItem::localData gets a plain pointer while
// local keeps the ownership, so a test that replaces local must set localData again.
class WelcomeEventConfigTest : public ConfigKindTest {
  protected:
    void SetUp() override {
        ConfigKindTest::SetUp();
        local = std::make_unique<CharadixLocalData>(std::make_shared<Tavrix::ObscuredDataStore>(
            std::make_shared<Tavrix::RAMDataStore>(),
            Tavrix::ObscuredDataStoreSettings::BuiltIn()));
        ConfigItem::localData = local.get();
    }
    // Marks the offer seen at that time; the clock then reads kNow again.
    void SeenAt(const std::string& name, const DateTime& when) {
        // SetEventSeen takes no time and stamps the sighting from the clock, so the clock has to
        // be moved first.
        SetNow(when);
        local->SetEventSeen(name);
        SetNow(kNow);
    }
    std::unique_ptr<CharadixLocalData> local;
};

TEST_F(WelcomeEventConfigTest, KeysAndColours) {
    const auto empty = Item<WelcomeEventConfigItem>("{}");
    EXPECT_EQ(empty->bundleName(), "");
    EXPECT_EQ(empty->backgroundImageURL(), "");
    EXPECT_FALSE(empty->confettiColors());

    const auto offer = Item<WelcomeEventConfigItem>(
        R"({"bundle-name": "Party", "background-image": "bg.png",
            "confetti-colors": ["F00", "00FF00", "0x0000FF80"]})");
    EXPECT_EQ(offer->bundleName(), "Party");
    EXPECT_EQ(offer->backgroundImageURL(), "bg.png");
    const auto colors = offer->confettiColors();
    ASSERT_TRUE(colors);
    // F00 reads as FF0000, and texts without an alpha part come out opaque. In the last one,
    // 0000FF is blue and 80 is the alpha, 128 of 255.
    EXPECT_EQ(*colors,
              (std::vector<ColorWrapper>{ColorWrapper(Engine::Color(1, 0, 0, 1)),
                                         ColorWrapper(Engine::Color(0, 1, 0, 1)),
                                         ColorWrapper(Engine::Color(0, 0, 1, 128.0f / 255.0f))}));
    EXPECT_EQ(offer->confettiColors(), colors);  // parsed once
    EXPECT_TRUE(offer->IsValid());

    // A colour that does not read ("#" is put in front of the text, so one
    // already there doubles) keeps its place, marked set, and makes the
    // offer invalid with one log line.
    TestSupport::LogCapture log;
    const auto damaged =
        Item<WelcomeEventConfigItem>(R"({"confetti-colors": ["F00", "#00FF00", 3]})");
    EXPECT_FALSE(damaged->IsValid());
    // The bad entries still leave three colours, so the positions match the JSON list, and
    // together they cost a single log line.
    ASSERT_EQ(damaged->confettiColors()->size(), 3u);
    EXPECT_TRUE(damaged->confettiColors()->at(1).inited);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "\"confetti-colors\""), 1u);
}

TEST_F(WelcomeEventConfigTest, ShowUntilDate) {
    const auto noLimit = Item<WelcomeEventConfigItem>(R"({"end-date": "07/01/2025"})", "A");
    SeenAt("A", kNow);
    // Without "time-limit" the sighting plays no part and the end date decides. A date written
    // without a time means its midnight.
    EXPECT_EQ(noLimit->GetShowUntilDate(), DateTime(2025, 7, 1));

    const auto limited = Item<WelcomeEventConfigItem>(
        R"({"end-date": "07/01/2025", "time-limit": {"duration": 3600}})", "B");
    // Never seen: the showing period lies in the distant past.
    EXPECT_EQ(limited->GetSeenDate(), DateTime::MinValue());
    // MinValue stands for never seen, and the limit is added to it as to a real date, so the
    // period ended long ago.
    EXPECT_EQ(limited->GetShowUntilDate(), DateTime::MinValue().AddSeconds(3600));
    SeenAt("B", kNow);
    EXPECT_EQ(limited->GetSeenDate(), kNow);
    // The result is the earlier of two dates. Noon plus 3600 seconds is 13:00 today, well before 1
    // July.
    EXPECT_EQ(limited->GetShowUntilDate(), kNow.AddHours(1));
    // 23:30 plus one hour would be 00:30 on 1 July, half an hour past the end date.
    SeenAt("B", DateTime(2025, 6, 30, 23, 30, 0));
    EXPECT_EQ(limited->GetShowUntilDate(), DateTime(2025, 7, 1));  // the end date is earlier

    // SetSeenDate keeps the date under the item's name.
    Item<WelcomeEventConfigItem>("{}", "C")->SetSeenDate();
    EXPECT_EQ(local->GetEventSeen("C"), kNow);
}

// An offer rests when its showing period is over and a name from "after-any" was seen recently
// enough for the cooldown duration. Each case changes one of these conditions. A cooldown that has
// no "after-any" list puts nothing to rest.
TEST_F(WelcomeEventConfigTest, Cooldown) {
    struct Case {
        const char* json;
        TimeSpan seenAgo;  // negative: never seen
        bool onCooldown;
    };
    const char* limitAndCooldown =
        R"({"time-limit": {"duration": 3600}, "cooldown": {"duration": 86400, "after-any": ["W"]}})";
    const char* noAfterAny =
        R"({"time-limit": {"duration": 3600}, "cooldown": {"duration": 86400}})";
    // The built-in rest of 2147483647 seconds is about 24855 days. The case with 60 years is 21900
    // days and still inside it, the one with 70 years is 25550 days and past it.
    const char* noCooldown = R"({"time-limit": {"duration": 3600}})";
    // For an offer never seen, MinValue minus five seconds would lie before the first date the
    // calendar can hold.
    const char* negative =
        R"({"time-limit": {"duration": -5}, "cooldown": {"duration": -86400, "after-any": ["W"]}})";
    const Case cases[] = {
        {limitAndCooldown, TimeSpan::FromMinutes(10), false},  // still showing
        {limitAndCooldown, TimeSpan::FromHours(2), true},
        {limitAndCooldown, TimeSpan::FromDays(2), false},
        {limitAndCooldown, TimeSpan(-1), false},
        {noAfterAny, TimeSpan::FromHours(2), false},
        // Without "time-limit" an offer shows until its end date.
        {R"({"cooldown": {"duration": 86400, "after-any": ["W"]}})", TimeSpan::FromHours(2), false},
        {R"({"end-date": "06/15/2025 11:00:00", "cooldown": {"duration": 86400, "after-any": ["W"]}})",
         TimeSpan::FromHours(2), true},
        // Without "cooldown" a seen offer rests for 2147483647 seconds.
        {noCooldown, TimeSpan::FromMinutes(10), false},
        {noCooldown, TimeSpan::FromDays(365 * 60), true},
        {noCooldown, TimeSpan::FromDays(365 * 70), false},
        {noCooldown, TimeSpan(-1), false},
        // Durations that reach past the calendar do not throw.
        {negative, TimeSpan(-1), false},
        {negative, TimeSpan::FromHours(2), false},
    };
    for (const Case& c : cases) {
        // A new store for each case removes the sighting of W left by the one before; otherwise
        // the never-seen cases would find it. The assignment destroys the old object, so localData
        // must follow at once.
        local = std::make_unique<CharadixLocalData>(std::make_shared<Tavrix::RAMDataStore>());
        ConfigItem::localData = local.get();
        if (c.seenAgo.Ticks() >= 0) SeenAt("W", kNow - c.seenAgo);
        const auto offer = Item<WelcomeEventConfigItem>(c.json, "W");
        EXPECT_EQ(offer->IsOnCooldown(), c.onCooldown)
            << c.json << " seen " << c.seenAgo.TotalHours() << " h ago";
        EXPECT_FALSE(offer->IsDamaged()) << c.json;
    }

    // The after-any list may name other offers: any recent sighting counts.
    const auto other = Item<WelcomeEventConfigItem>(
        R"({"time-limit": {"duration": 60}, "cooldown": {"duration": 86400, "after-any": ["X", "Y"]}})",
        "W");
    // The store still holds W from the last case, seen two hours ago, so the 60 seconds of showing
    // are over. The offer does not rest, because its list names X and Y and neither has been seen.
    EXPECT_FALSE(other->IsOnCooldown());
    SeenAt("Y", kNow - TimeSpan::FromHours(5));
    EXPECT_TRUE(other->IsOnCooldown());
}

TEST_F(WelcomeEventConfigTest, ActiveItemAndIteratorSlots) {
    const auto config = JSONConfigDeserializer::DeserializeWelcomeEventConfig(Parse(R"({
      "index": {
        "offers": [
          {"id": "off", "type": "static"},
          {"id": "resting", "type": "static", "alternates": [
              {"id": "first-launch", "type": "static"},
              {"id": "rot", "type": "iterator", "slots": [{"id": "S2"}, {"id": "gone"}, {"id": "S1"}]}]},
          {"id": "rot", "type": "iterator", "slots": [{"id": "S1"}]}
        ],
        "later": [{"id": "rot2", "type": "iterator", "slots": [{"id": "copy"}]}]
      },
      "items": {
        "off": {"active": false},
        "resting": {"time-limit": {"duration": 60}, "cooldown": {"duration": 86400, "after-any": ["resting"]}},
        "first-launch": {"inactive-on-first-app-launch": true},
        "S1": {}, "S2": {}, "copy": {"#COPY_ITEM": "S1"}
      }})"));
    ASSERT_TRUE(config);
    // With this flag set, "first-launch" would be barred if its own rule were applied to
    // alternates.
    local->SetFirstLaunch(true);
    // Never seen: not resting.
    EXPECT_EQ(config->GetActiveItem()->name(), "resting");
    SeenAt("resting", kNow - TimeSpan::FromHours(1));
    // On cooldown: the alternate qualifies, the first-launch rule not applied.
    EXPECT_EQ(config->GetActiveItem()->name(), "first-launch");

    const auto slots = config->GetIteratorSlots();
    // Slots come in index order, down into nested alternates and on into the next section. "gone"
    // has no item and drops out, while S1 is listed in two iterators and appears twice.
    EXPECT_EQ(Names(slots), (std::vector<std::string>{"S2", "S1", "S1", "copy"}));
    EXPECT_EQ(slots[0], config->items->at("S2"));  // the file's own objects
    // The copied item is an object of its own with its own name, not S1 handed out again.
    EXPECT_EQ(slots[3], config->items->at("copy"));

    // A config without an index is accepted; it simply has no active item and no slots.
    const auto none =
        JSONConfigDeserializer::DeserializeWelcomeEventConfig(Parse(R"({"items": {}})"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->GetActiveItem());
    EXPECT_TRUE(none->GetIteratorSlots().empty());
}

TEST_F(WelcomeEventConfigTest, BackgroundImageCache) {
    const auto offer = Item<WelcomeEventConfigItem>("{}");
    EXPECT_FALSE(offer->IsAssetsLoaded());
    EXPECT_FALSE(offer->IsContentLoaded());
    auto texture =
        std::make_shared<Tavrix::AdvancedTexture>(std::make_shared<Engine::Texture2D>(2, 2));
    offer->backgroundImage(texture);
    EXPECT_TRUE(offer->IsAssetsLoaded());
    EXPECT_TRUE(offer->IsContentLoaded());

    // While the lock is on, CleanCachedData leaves the image alone. Unlocking cleans nothing by
    // itself, so the second call is needed.
    offer->SetCleanCacheLock(true);
    EXPECT_TRUE(offer->cleanCacheLock);
    offer->CleanCachedData();
    EXPECT_EQ(offer->backgroundImage(), texture);
    offer->SetCleanCacheLock(false);
    offer->CleanCachedData();
    EXPECT_FALSE(offer->backgroundImage());
    // The test's own pointer keeps the wrapper alive, so this shows that cleaning also released
    // the picture inside it and did not just drop the offer's reference. Anyone else who holds the
    // wrapper loses the picture too.
    EXPECT_FALSE(texture->activeTexture2D());

    // Content without a decoded texture stays.
    const auto empty =
        std::make_shared<Tavrix::AdvancedTexture>(Tavrix::AdvancedTexture::TexturePtr());
    offer->backgroundImage(empty);
    offer->CleanCachedData();
    EXPECT_EQ(offer->backgroundImage(), empty);
}

}  // namespace
}  // namespace Charadix

/*
 * Checks how DeviceInfo turns system texts and locale variables into answers, and how a value
 * given to a setter replaces the real one. The parsers get fixed texts with exact results, while
 * the machine's own memory is only required to be positive. Setters, screen size and quit request
 * all live in static state shared between tests, so the fixture clears the three classes after
 * each one.
 */
#include "engine/device/device_info.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/system/application.h"
#include "engine/system/screen.h"

namespace {

using Engine::DeviceInfo;

class DeviceFacts : public ::testing::Test {
  protected:
    void TearDown() override {
        DeviceInfo::ResetForTests();
        Engine::Screen::ResetForTests();
        Engine::Application::ClearQuitRequest();
    }
};

TEST_F(DeviceFacts, MemoryIsReadFromMemInfo) {
    // The kB figure is divided by 1024 and rounded down: 16314256 / 1024 is about 15931.9, which
    // gives 15931.
    EXPECT_EQ(DeviceInfo::ParseMemInfo("MemTotal:       16314256 kB\nMemFree: 1 kB\n"), 15931);
    EXPECT_EQ(DeviceInfo::ParseMemInfo("Other: 1 kB\nMemTotal: 2048 kB"), 2);
    // A number without its kB unit is refused just like a missing line or a word in place of the
    // number.
    for (const char* bad : {"", "MemFree: 5 kB\n", "MemTotal: lots\n", "MemTotal: 5\n"})
        EXPECT_FALSE(DeviceInfo::ParseMemInfo(bad)) << bad;
    // This machine's own answer, and a set one.
    EXPECT_GT(DeviceInfo::systemMemorySize(), 0);
    DeviceInfo::setSystemMemorySize(2000);
    EXPECT_EQ(DeviceInfo::systemMemorySize(), 2000);
}

TEST_F(DeviceFacts, CountryComesFromTheLocaleTerritory) {
    struct Case {
        const char* locale;
        const char* country;  // null: none
    };
    // The territory is what follows the underscore, up to a '.' or '@', and is returned in
    // capitals: "de_de@euro" gives "DE". The digits of "es_419" and the empty end of "en_" are no
    // country.
    const Case cases[] = {{"en_US.UTF-8", "US"},  {"fr_CA", "CA"},     {"de_de@euro", "DE"},
                          {"pt_BR.utf8@x", "BR"}, {"C", nullptr},      {"POSIX", nullptr},
                          {"C.UTF-8", nullptr},   {"es_419", nullptr}, {"en_", nullptr}};
    for (const auto& c : cases) {
        auto got = DeviceInfo::ParseLocaleCountry(c.locale);
        if (c.country)
            EXPECT_EQ(got, c.country) << c.locale;
        else
            EXPECT_FALSE(got) << c.locale;
    }
}

TEST_F(DeviceFacts, RegionFollowsTheEnvironmentWithCanadaByDefault) {
    const char* saved[3];
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) saved[i] = std::getenv(names[i]);
    std::string keep[3];
    // The texts are copied because the variables change below. After that the saved pointers serve
    // only to tell set from unset.
    for (int i = 0; i < 3; ++i) keep[i] = saved[i] ? saved[i] : "";
    auto restore = [&] {
        for (int i = 0; i < 3; ++i)
            if (saved[i])
                setenv(names[i], keep[i].c_str(), 1);
            else
                unsetenv(names[i]);
    };
    for (auto* n : names) unsetenv(n);
    EXPECT_EQ(DeviceInfo::regionCountryCode(), "CA");
    // Each reset lets the next query start afresh, whatever the one before it may have left
    // behind.
    DeviceInfo::ResetForTests();
    setenv("LANG", "en_GB.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::regionCountryCode(), "GB");
    DeviceInfo::ResetForTests();
    setenv("LC_ALL", "C", 1);  // the first set variable decides, even without a country
    EXPECT_EQ(DeviceInfo::regionCountryCode(), "CA");
    restore();
    DeviceInfo::setRegionCountryCode("ES");
    EXPECT_EQ(DeviceInfo::regionCountryCode(), "ES");
}

TEST_F(DeviceFacts, ScreenVersionTextureAndQuit) {
    Engine::Screen::SetResolution(2160, 1080);
    EXPECT_EQ(DeviceInfo::screenWidth(), 2160);
    EXPECT_EQ(DeviceInfo::screenHeight(), 1080);
    Engine::Screen::setSafeArea(Engine::Rect(0, 10, 2160, 1000));
    EXPECT_EQ(DeviceInfo::safeArea().y, 10);

    EXPECT_EQ(DeviceInfo::appVersion(), Engine::Application::Version());
    DeviceInfo::setAppVersion("1.2.3");
    EXPECT_EQ(DeviceInfo::appVersion(), "1.2.3");
    EXPECT_EQ(DeviceInfo::maxTextureSize(), 16384);
    DeviceInfo::setMaxTextureSize(4096);
    EXPECT_EQ(DeviceInfo::maxTextureSize(), 4096);

    EXPECT_FALSE(Engine::Application::QuitRequested());
    DeviceInfo::Quit();
    EXPECT_TRUE(Engine::Application::QuitRequested());
}

}  // namespace

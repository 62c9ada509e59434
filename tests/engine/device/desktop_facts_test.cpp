// The facts the game asks of a desktop: the default locale's country, the
// system's texts, the free space and the settings that stand in for what a
// phone would tell.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/device/device_info.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::DeviceInfo;

// Sets the locale variables for one test and puts the real ones back.
class LocaleEnvironment {
  public:
    // Each value is copied into kept_ before the variable is unset, because the pointer from
    // getenv may not outlive a change to the environment. The test then starts with all three
    // unset, whatever the machine's own locale is.
    LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) {
            const char* v = std::getenv(kNames[i]);
            had_[i] = v != nullptr;
            if (v) kept_[i] = v;
            unsetenv(kNames[i]);
        }
    }
    // Runs on every way out of the test's scope, so a failing check does not leak a changed locale
    // into later tests.
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) {
            if (had_[i])
                setenv(kNames[i], kept_[i].c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    // The arguments follow the order of kNames. Null unsets a variable while "" sets it to empty,
    // and all three are replaced on each call, so nothing carries over from the case before.
    void Set(const char* lcAll, const char* lcMessages, const char* lang) {
        const char* values[] = {lcAll, lcMessages, lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(kNames[i], values[i], 1);
            else
                unsetenv(kNames[i]);
        }
    }

  private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Tells a variable that was set to an empty text from one that was not set, since kept_ is
    // empty for both.
    bool had_[3] = {};
    std::string kept_[3];
};

class DesktopFacts : public ::testing::Test {
  protected:
    // The setters write static state that outlives the fixture, so without this a country or size
    // set in one test would answer in the next.
    void TearDown() override { DeviceInfo::ResetForTests(); }
};

TEST_F(DesktopFacts, DefaultLocaleCountry) {
    LocaleEnvironment env;
    const struct {
        const char *lcAll, *lcMessages, *lang;
        const char* country;
    } cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", "US"},
        {nullptr, nullptr, "fr_FR", "FR"},
        {nullptr, nullptr, "C", ""},
        {nullptr, nullptr, "POSIX", ""},
        {nullptr, nullptr, "C.UTF-8", ""},
        {nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, "", ""},
        {"de_AT.UTF-8", nullptr, "en_US.UTF-8", "AT"},  // LC_ALL wins over LANG
        {nullptr, "pt_BR", "en_US.UTF-8", "BR"},
        {"", "pt_BR", "en_US.UTF-8", "BR"},             // an empty variable counts as unset
        {"C", nullptr, "en_US.UTF-8", ""},              // the first set one decides
        {"es_ES@euro", nullptr, nullptr, "ES"},
    };
    // There is no reset between the cases, so defaultLocaleCountry has to look at the environment
    // on each call. An answer kept from the first case, "US", would fail the second, "FR".
    for (const auto& c : cases) {
        env.Set(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(DeviceInfo::defaultLocaleCountry(), c.country)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
    // A set country wins over the environment: LANG names France below, yet the answer stays "US".
    DeviceInfo::setDefaultLocaleCountry("US");
    env.Set(nullptr, nullptr, "fr_FR");
    EXPECT_EQ(DeviceInfo::defaultLocaleCountry(), "US");
}

TEST_F(DesktopFacts, FreeSpaceAndMemoryAreRealAndCanBeSet) {
    TestSupport::TempDir dir;
    EXPECT_GT(DeviceInfo::freeSpaceBytes(dir.str()), 0);
    // A folder that does not exist yields 0 and no exception.
    EXPECT_EQ(DeviceInfo::freeSpaceBytes(dir.str() + "/missing/folder"), 0);
    EXPECT_GT(DeviceInfo::systemMemorySize(), 0);
    DeviceInfo::setFreeSpaceBytes(1234);
    EXPECT_EQ(DeviceInfo::freeSpaceBytes(dir.str()), 1234);
    // A negative size takes the set value back. The real figure is then expected to exceed 1234,
    // which tells it apart from the value set above.
    DeviceInfo::setFreeSpaceBytes(-1);
    EXPECT_GT(DeviceInfo::freeSpaceBytes(dir.str()), 1234);

    EXPECT_EQ(DeviceInfo::graphicsMemorySize(), DeviceInfo::kDefaultGraphicsMemory);
    DeviceInfo::setGraphicsMemorySize(512);
    EXPECT_EQ(DeviceInfo::graphicsMemorySize(), 512);
    EXPECT_EQ(DeviceInfo::androidSdkLevel(), 30);
    DeviceInfo::setAndroidSdkLevel(23);
    EXPECT_EQ(DeviceInfo::androidSdkLevel(), 23);
}

TEST_F(DesktopFacts, SystemTexts) {
    // PRETTY_NAME wins over NAME, and without it NAME is joined with VERSION_ID, as in "Fedora
    // 39". An empty PRETTY_NAME counts as absent, a longer key such as PRETTY_NAMES does not
    // match, and ID alone gives no name.
    const struct {
        const char* text;
        const char* name;  // null: none
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"NAME=Fedora\nVERSION_ID=39\n", "Fedora 39"},
        {"NAME='Arch Linux'\n", "Arch Linux"},
        {"PRETTY_NAME=\"Say \\\"hi\\\"\"", "Say \"hi\""},
        {"PRETTY_NAME=\"\"\nNAME=Gentoo", "Gentoo"},
        {"PRETTY_NAMES=x\nID=debian\n", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = DeviceInfo::ParseOsRelease(c.text);
        if (c.name)
            EXPECT_EQ(got, c.name) << c.text;
        else
            EXPECT_FALSE(got) << c.text;
    }
    // This machine's own texts: never empty, one line each.
    for (const std::string& text : {DeviceInfo::deviceModel(), DeviceInfo::operatingSystem()}) {
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
    // Ties the test to a machine whose system text contains the word "Linux".
    EXPECT_NE(DeviceInfo::operatingSystem().find("Linux"), std::string::npos);
    DeviceInfo::setDeviceModel("Test Rig");
    DeviceInfo::setOperatingSystem("TestOS 1");
    EXPECT_EQ(DeviceInfo::deviceModel(), "Test Rig");
    EXPECT_EQ(DeviceInfo::operatingSystem(), "TestOS 1");
}

}  // namespace

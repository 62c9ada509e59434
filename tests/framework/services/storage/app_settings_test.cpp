/*
 * Checks how settings are looked up across several folders and how the key pair for scrambled
 * preferences is taken from them. Each test writes small JSON files into a temporary directory,
 * loads them in a given order and reads single names back. Bad files and values must lead to a
 * warning and a fallback, and the warnings must not show the values. The last test pins the stored
 * forms that the built-in pair produces.
 */
#include "framework/services/storage/app_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/encoding.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "framework/services/storage/obscured_data_store.h"
#include "framework/services/storage/plain_data_stores.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::LogType;
using Tavrix::AppSettings;
using Tavrix::ObscuredDataStore;
using Tavrix::ObscuredDataStoreSettings;

class AppSettingsTest : public ::testing::Test {
  protected:
    // The application paths are set through static calls and would otherwise carry over into later
    // tests.
    void TearDown() override { Engine::Application::ResetForTests(); }

    // Creates the folder but no settings file, so a folder without a Write call stands for a
    // missing file.
    std::string Folder(const char* name) const {
        const std::string folder = (dir.path() / name).string();
        Engine::Directory::CreateDirectory(folder);
        return folder;
    }
    void Write(const std::string& folder, const std::string& json) {
        Engine::File::WriteAllText(Engine::Path::Combine(folder, AppSettings::FileName), json);
    }
    TestSupport::TempDir dir;
};

TEST_F(AppSettingsTest, EarlierFoldersWinPerNameAndMissingFilesAreSkipped) {
    const std::string data = Folder("data");
    const std::string assets = Folder("assets");
    Write(data, R"({"a": "from data"})");
    Write(assets, R"({"a": "from assets", "b": "only in assets", "bytes": "AQID"})");

    // The folders are searched for each name separately. "a" is in both files and comes from the
    // first, while "b" falls through to the last. "AQID" is Base64 for the bytes 1, 2, 3.
    const AppSettings settings = AppSettings::LoadFrom({data, Folder("no file here"), assets});
    EXPECT_EQ(settings.GetString("a"), "from data");
    EXPECT_EQ(settings.GetString("b"), "only in assets");
    EXPECT_EQ(settings.GetString("c"), std::nullopt);
    EXPECT_EQ(settings.GetBytes("bytes"), (Engine::Bytes{1, 2, 3}));

    // Load() builds its own list, with the persistent data path ahead of the packaged assets.
    Engine::Application::SetPersistentDataPath(data);
    Engine::Application::SetPackagedAssetsPath(assets);
    EXPECT_EQ(AppSettings::Load().GetString("a"), "from data");
    EXPECT_EQ(AppSettings::Load().GetString("b"), "only in assets");
}

TEST_F(AppSettingsTest, BadFilesAndValuesAreSkippedWithWarningsThatShowNoValue) {
    const std::string broken = Folder("broken");
    const std::string wrong = Folder("wrong");
    const std::string good = Folder("good");
    Write(broken, "[\"not an object\"]");
    Write(wrong, R"({"secret": 12, "bytes": "hidden!!"})");
    Write(good, R"({"secret": "hidden-value", "bytes": "AA=="})");

    TestSupport::LogCapture log;
    // Three warnings are due: one for the file whose root is an array, one for the number where
    // text is wanted, and one for the text that is not Base64. A bad value does not block its
    // name, so the good file still supplies both.
    const AppSettings settings = AppSettings::LoadFrom({broken, wrong, good});
    EXPECT_EQ(settings.GetString("secret"), "hidden-value");
    EXPECT_EQ(settings.GetBytes("bytes"), (Engine::Bytes{0}));
    EXPECT_EQ(log.Count(LogType::Warning), 3u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"secret\""));
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"bytes\""));
    for (const auto& message : log.Messages()) {
        EXPECT_EQ(message.message.find("hidden"), std::string::npos) << message.message;
    }
}

TEST_F(AppSettingsTest, TheScrambleKeyComesFromTheSettingsElseTheBuiltInPair) {
    const auto builtIn = ObscuredDataStoreSettings::BuiltIn();
    EXPECT_EQ(builtIn.entropy.size(), 256u);

    const auto unset = ObscuredDataStoreSettings::FromSettings(AppSettings());
    EXPECT_EQ(unset.secret, builtIn.secret);
    EXPECT_EQ(unset.entropy, builtIn.entropy);

    const std::string own = Folder("own");
    Write(own, R"({"preferences-secret": "second install", "preferences-entropy": "BwgJ"})");
    // Both parts come from the file here; "BwgJ" is Base64 for 7, 8, 9.
    const auto chosen = ObscuredDataStoreSettings::FromSettings(AppSettings::LoadFrom({own}));
    EXPECT_EQ(chosen.secret, "second install");
    EXPECT_EQ(chosen.entropy, (std::vector<std::uint8_t>{7, 8, 9}));

    const std::string empty = Folder("empty");
    Write(empty, R"({"preferences-secret": "", "preferences-entropy": ""})");
    TestSupport::LogCapture log;
    const auto fallback = ObscuredDataStoreSettings::FromSettings(AppSettings::LoadFrom({empty}));
    EXPECT_EQ(fallback.secret, builtIn.secret);
    EXPECT_EQ(fallback.entropy, builtIn.entropy);
    // One warning for each of the two names, and the loop below makes sure that the built-in
    // secret is in none of them.
    EXPECT_EQ(log.Count(LogType::Warning, "preferences-"), 2u);
    for (const auto& message : log.Messages())
        EXPECT_EQ(message.message.find(builtIn.secret), std::string::npos);
}

// Entries written by earlier runs can only be found with the same pair, so
// the built-in pair's stored forms must never change.
TEST(ObscuredDataStoreBuiltIn, StoredFormsStayTheSameForEver) {
    // The forms are computed directly from the pair, so nothing has to be written to the store
    // first.
    ObscuredDataStore store(std::make_shared<Tavrix::RAMDataStore>(),
                            ObscuredDataStoreSettings::BuiltIn());
    EXPECT_EQ(store.EKKey("LANGUAGE"), "OvvZFRtAtBk=");
    EXPECT_EQ(store.EKValue("en"), "dHE=");
}

}  // namespace

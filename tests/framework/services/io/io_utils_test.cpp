/*
 * Checks path and URL text helpers, file helpers that turn failures into return values, the
 * storage paths, and how a version text becomes a number and a comparable code. The text helpers
 * run on fixed inputs, while the file helpers work on real temporary folders with the log captured
 * to see which failures get reported. Several tests change state shared by the whole process, such
 * as the persistent data path, the debug flag and the registered assets, and reset it before the
 * next test. The asset tests register an asset by path and then read it back directly and through
 * a component.
 */
#include "framework/services/io/io_utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/errors.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "framework/services/registry/version_info.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

using Engine::LogType;
using Tavrix::IOUtils;
using Tavrix::PathsHelper;
using Tavrix::VersionInfoSource;
using ::testing::ElementsAre;

namespace fs = std::filesystem;

namespace {

// Binary mode writes the text unchanged. The stream is a temporary that closes at the end of the
// statement, so the file is complete on return; an existing file is replaced.
void Touch(const fs::path& p, const std::string& text = "x") {
    std::ofstream(p, std::ios::binary) << text;
}

TEST(IOUtilsPaths, CombineSlashPath) {
    // A slash is added only when both sides have text and neither brings one at the joint. None is
    // taken away, so "a/" and "/b" give "a//b". A backslash does not count as a separator here,
    // hence "a\\/b".
    struct Case {
        const char* a;
        const char* b;
        const char* joined;
    } cases[] = {
        {"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"a/", "/b", "a//b"},
        {"", "b", "b"},    {"a", "", "a"},     {"", "", ""},       {"a\\", "b", "a\\/b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IOUtils::CombineSlashPath(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST(IOUtilsPaths, SplitTrimAndExtensions) {
    // SplitPath cuts at both kinds of slash and drops empty parts. TrimPath works on the ends only
    // and leaves the backslash and the double slash inside as they are.
    EXPECT_THAT(IOUtils::SplitPath("/a\\b//c/"), ElementsAre("a", "b", "c"));
    EXPECT_EQ(IOUtils::TrimPath("/a\\b//c/"), "a\\b//c");
    // Case is ignored, and each entry is compared with the end of the whole path. That is why
    // "png" without a dot matches "coverpng", while the path "png" is too short to end in ".png".
    // An empty list matches nothing.
    EXPECT_TRUE(IOUtils::HasPathOneOfExtensions("deck/Cover.PNG", {".jpg", ".png"}));
    EXPECT_TRUE(IOUtils::HasPathOneOfExtensions("deck/coverpng", {"png"}));  // taken literally
    EXPECT_FALSE(IOUtils::HasPathOneOfExtensions("deck/cover.png", {}));
    EXPECT_FALSE(IOUtils::HasPathOneOfExtensions("png", {".png"}));
}

TEST(IOUtilsPaths, Urls) {
    // Spaces and control characters are escaped, the tab as %09, while slashes stay. A text that
    // is already a URL comes back unchanged, even with a bare space in it.
    EXPECT_EQ(IOUtils::GetURLForPath("/data/my deck\tx"), "file:///data/my%20deck%09x");
    EXPECT_EQ(IOUtils::GetURLForPath("https://a/b c"), "https://a/b c");
    EXPECT_EQ(IOUtils::GetPathForURL("file:///data/my%20deck"), "/data/my deck");
    EXPECT_EQ(IOUtils::GetPathForURL("/plain"), "/plain");
    EXPECT_EQ(IOUtils::FormGetURL("http://h/p", {}, {}), "http://h/p");
    // Query parts use form encoding, where a space becomes "+" and not %20 as in file URLs.
    // Non-ASCII text is escaped byte by byte, so the two UTF-8 bytes give %C3%A9.
    EXPECT_EQ(IOUtils::FormGetURL("http://h/p", {"a b", "c"}, {"1&2", "\xC3\xA9"}),
              "http://h/p?a+b=1%262&c=%C3%A9");
    // Written as try and catch because the message is checked too; FAIL covers the case that
    // nothing is thrown.
    try {
        IOUtils::FormGetURL("u", {"a"}, {});
        FAIL();
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.message(), "Keys and values arrays must have this same length.");
    }
    // The base counts as a folder with or without a trailing slash, so its last part does not
    // appear in the result. The second case climbs from decks to data and then down to sounds, and
    // the result is URL-escaped.
    EXPECT_EQ(IOUtils::MakeRelativePath("/data/decks", "/data/decks/animals/cover.png"),
              "animals/cover.png");
    EXPECT_EQ(IOUtils::MakeRelativePath("/data/decks/", "/data/sounds/a b.mp3"),
              "../sounds/a%20b.mp3");
}

TEST(IOUtilsFiles, LimitFilesToLatestDeletesTheOldest) {
    TestSupport::TempDir dir;
    std::vector<std::string> paths;
    // Taken once, so that f1 to f30 lie exactly one hour apart, from now + 1 to now + 30, and
    // their age order does not depend on how fast the loop runs.
    auto now = Engine::DateTime::UtcNow();
    for (int i = 0; i < 31; ++i) {
        auto p = dir.path() / ("f" + std::to_string(i));
        Touch(p);
        // f0 keeps its creation time; the others are written later.
        if (i > 0) Engine::File::SetLastWriteTimeUtc(p.string(), now.AddHours(i));
        paths.push_back(p.string());
    }
    // Moves the oldest file to index 17, so that the right one is deleted only if the files are
    // ordered by time and not by their place in the list.
    std::swap(paths[0], paths[17]);
    auto thirty = std::vector<std::string>(paths.begin(), paths.begin() + 30);
    IOUtils::LimitFilesToLatest(thirty, 30);
    EXPECT_EQ(IOUtils::SafeGetDirectoryFiles(dir.str()).size(), 31u);  // 30 files: none deleted

    // 31 files against a maximum of 30 leave one to delete, the oldest.
    IOUtils::LimitFilesToLatest(paths, 30, true);
    EXPECT_FALSE(fs::exists(dir.path() / "f0"));
    EXPECT_EQ(IOUtils::SafeGetDirectoryFiles(dir.str()).size(), 30u);
    // The vector is sorted in place but keeps the path of the deleted file, so a caller cannot
    // take every listed path to exist afterwards.
    EXPECT_EQ(paths.front(), (dir.path() / "f0").string());  // left sorted, oldest first
    EXPECT_EQ(paths.back(), (dir.path() / "f30").string());

    try {
        IOUtils::LimitFilesToLatest(paths, 0);
        FAIL();
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.paramName(), "maximum");
        EXPECT_EQ(e.message(), "must be bigger than 0");
    }
}

TEST(IOUtilsFiles, SafeOperationsReportInsteadOfThrowing) {
    TestSupport::TempDir dir;
    TestSupport::LogCapture capture;
    std::string missing = (dir.path() / "missing").string();
    // By default a missing folder simply looks empty. The flag in the next call makes the failure
    // visible in the log, with the same empty result.
    EXPECT_TRUE(IOUtils::SafeGetDirectoryFiles(missing).empty());
    EXPECT_EQ(capture.Messages().size(), 0u);
    EXPECT_TRUE(IOUtils::SafeGetDirectoryFiles(missing, true).empty());
    EXPECT_EQ(capture.Count(LogType::Exception), 1u);

    EXPECT_FALSE(IOUtils::SafeLoadFile(missing).has_value());
    EXPECT_FALSE(IOUtils::SafeLoadFile(missing, true).has_value());
    EXPECT_TRUE(
        capture.Contains(LogType::Error, "File '" + missing + "' read fail with exception: "));
    // A missing file gets the smallest possible time, so it sorts before files with a real update
    // time.
    EXPECT_EQ(IOUtils::SafeGetFileUpdateTime(missing), Engine::DateTime::MinValue());

    std::string a = (dir.path() / "a.txt").string(), b = (dir.path() / "b.txt").string();
    // Every line gets a line feed, the last one included.
    EXPECT_TRUE(IOUtils::SafeSaveFile(a, std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(Engine::File::ReadAllText(a), "one\ntwo\n");
    EXPECT_TRUE(IOUtils::SafeSaveFile(b, std::string_view("bee")));
    // Without the overwrite flag an existing target is left alone and the copy returns false; with
    // it the content is replaced.
    EXPECT_FALSE(IOUtils::SafeFileCopy(a, b));  // no overwrite
    EXPECT_EQ(Engine::File::ReadAllText(b), "bee");
    EXPECT_TRUE(IOUtils::SafeFileCopy(a, b, true));
    EXPECT_EQ(Engine::File::ReadAllText(b), "one\ntwo\n");
    // Missing parent folders are not created by saving; the call returns false and, with the flag
    // set, logs an error.
    EXPECT_FALSE(IOUtils::SafeSaveFile((dir.path() / "no/such/c.txt").string(),
                                       std::string_view("x"), true));
    EXPECT_TRUE(capture.Contains(LogType::Error, "write fail with exception: "));
    // The byte form writes nothing, wherever it points, and says so.
    const std::size_t errorsBefore = capture.Count(LogType::Error);
    EXPECT_FALSE(IOUtils::SafeSaveFile(b, Engine::Bytes{'n', 'e', 'w'}, true));
    EXPECT_FALSE(IOUtils::SafeSaveFile((dir.path() / "d.bin").string(), Engine::Bytes{1, 2}));
    EXPECT_EQ(Engine::File::ReadAllText(b), "one\ntwo\n");
    EXPECT_FALSE(Engine::File::Exists((dir.path() / "d.bin").string()));
    EXPECT_EQ(capture.Count(LogType::Error), errorsBefore);

    Touch(dir.path() / "log_1.txt");
    Touch(dir.path() / "log.txt");
    // The star stands for "1" here, and "log.txt" lacks the underscore, so exactly one full path
    // is returned.
    EXPECT_THAT(IOUtils::SafeGetDirectoryFiles(dir.str(), "log_*.txt"),
                ElementsAre((dir.path() / "log_1.txt").string()));
    EXPECT_TRUE(IOUtils::SafeFileDelete(a));
    EXPECT_FALSE(fs::exists(a));
}

TEST(IOUtilsFiles, CreateAndCleanDirectory) {
    TestSupport::TempDir dir;
    // A backslash inside the path also separates folders, so this creates the three levels x, y
    // and z in one call.
    std::string nested = (dir.path() / "x" / "y\\z").string();
    IOUtils::CreateDirectory(nested);
    EXPECT_TRUE(fs::is_directory(dir.path() / "x" / "y" / "z"));
    Touch(dir.path() / "x" / "file");
    // Removes the nested folders and the file but keeps the folder itself.
    IOUtils::CleanDirectory((dir.path() / "x").string());
    EXPECT_TRUE(fs::is_directory(dir.path() / "x"));
    EXPECT_TRUE(fs::is_empty(dir.path() / "x"));
}

TEST(PathsHelperTest, BothStoragePathsAreThePersistentDataFolder) {
    TestSupport::TempDir dir;
    // Has to be set before Initialize, which builds both storage paths from it.
    Engine::Application::SetPersistentDataPath(dir.str());
    PathsHelper::Initialize();
    EXPECT_EQ(PathsHelper::InternalStoragePersistentPath(), dir.str());
    EXPECT_EQ(PathsHelper::ExternalStoragePersistentPath(), dir.str());
    EXPECT_TRUE(PathsHelper::InternalAndExternalAreTheSame());
    TestSupport::LogCapture capture;
    PathsHelper::Initialize_Debug();
    EXPECT_TRUE(capture.Contains(LogType::Log, "Internal storage path: '"));
    EXPECT_TRUE(capture.Contains(LogType::Log, "External storage path: '"));
    // The temporary folder goes away with this test, so the shared setting must not keep pointing
    // to it.
    Engine::Application::SetPersistentDataPath("");
}

TEST(VersionInfoTest, NumberAndCode) {
    // The number is the first run of digits joined by single dots, so "1..2" stops after 1 and a
    // trailing dot is dropped. Each part after the first takes two decimal digits in the code:
    // 1.4.2 gives 1 * 10000 + 4 * 100 + 2 = 10402. Codes therefore compare sensibly only between
    // versions with equally many parts: 2.10 gives 210, less than the 10203 of 1.2.3.
    struct Case {
        const char* version;
        const char* number;
        int code;
    } cases[] = {
        {"1.4.2 beta", "1.4.2", 10402},
        {"1.2.3", "1.2.3", 10203},
        {"2.10", "2.10", 210},
        {"v3", "3", 3},
        {"beta", "", 0},
        {"", "", 0},
        {"1..2", "1", 1},
        {"build 7.", "7", 7},
        {"x.1.2", "1.2", 102},
    };
    for (const auto& c : cases) {
        VersionInfoSource info;
        info.version = c.version;
        EXPECT_EQ(info.GetVersionNumber(), c.number) << c.version;
        EXPECT_EQ(info.GetVersionCode(), c.code) << c.version;
    }
}

TEST(VersionInfoTest, LongVersionTextsAreReadWithoutExhaustingTheStack) {
    TestSupport::LogCapture capture;
    std::string dotted = "9";
    for (int i = 0; i < 25000; ++i) dotted += ".1";  // about 50 KB
    // Three shapes of long input: 25001 short parts, a single run of digits and no digit at all. A
    // matcher that recurses for each character could run out of stack on any of them.
    for (const std::string& version : {dotted, std::string(50000, '7'), std::string(50000, 'x')}) {
        VersionInfoSource info;
        info.version = version;
        EXPECT_NO_THROW(info.GetVersionCode());
    }
    VersionInfoSource info;
    info.version = dotted;
    EXPECT_EQ(info.GetVersionNumber(), dotted);
}

TEST(VersionInfoTest, OverlongVersionsClampWithAWarning) {
    TestSupport::LogCapture capture;
    // The first text has one part too large for an int. The second has seven parts, which at two
    // digits each would make 1020304050607. Both end at the largest 32-bit int, with one warning
    // for each.
    for (const char* version : {"1.99999999999999999999", "1.2.3.4.5.6.7"}) {
        VersionInfoSource info;
        info.version = version;
        EXPECT_EQ(info.GetVersionCode(), 2147483647) << version;
    }
    EXPECT_EQ(capture.Count(LogType::Warning), 2u);
}

TEST(VersionInfoTest, TextsAndDefault) {
    VersionInfoSource info;
    info.version = "1.0";
    info.revision = "abc123";
    info.bundleIdentifier = "org.charadix.game";
    // The name is what follows the last dot, or the whole identifier when it has none.
    EXPECT_EQ(info.bundleAppName(), "game");
    // Set explicitly so that the expected text does not depend on how the tests were built;
    // ResetForTests undoes it below.
    Engine::Application::SetDebugBuild(false);
    EXPECT_EQ(info.GetVersionText(), "1.0 (abc123)");
    Engine::Application::SetDebugBuild(true);
    EXPECT_EQ(info.GetVersionText(), "1.0 (abc123) debug");
    Engine::Application::ResetForTests();
    info.bundleIdentifier = "nodots";
    EXPECT_EQ(info.bundleAppName(), "nodots");
}

// The version info comes from the built-in asset, not from the engine's
// product identity: what the application registered is what is read.
class VersionInfoAssetTest : public TestSupport::SceneFixture {
  protected:
    // Registered assets are shared by the process, so they are cleared here; otherwise the test
    // that expects no asset could find one left by another.
    void TearDown() override {
        Engine::Resources::ResetForTests();
        SceneFixture::TearDown();
    }
};

TEST_F(VersionInfoAssetTest, TheComponentLoadsTheRegisteredAsset) {
    Tavrix::VersionInfo::RegisterVersionInfoAsset("2.5.1 beta", "r77", "org.example.words", 77);
    auto* source = Tavrix::VersionInfo::GetDefaultVersionInfo();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->version, "2.5.1 beta");
    EXPECT_EQ(source->revision, "r77");
    EXPECT_EQ(source->bundleIdentifier, "org.example.words");
    EXPECT_EQ(source->revisionNumber, 77);
    // 2 * 10000 + 5 * 100 + 1; the " beta" suffix does not count.
    EXPECT_EQ(source->GetVersionCode(), 20501);
    // One asset, loaded once: every reader shares it.
    EXPECT_EQ(Tavrix::VersionInfo::GetDefaultVersionInfo(), source);

    // Adding the component is enough for it to load the asset; nothing is assigned by hand.
    auto* info = Engine::SceneObject::Create("Version")->AddComponent<Tavrix::VersionInfo>();
    EXPECT_EQ(info->versionInfo.get(), source);
}

TEST_F(VersionInfoAssetTest, AMissingOrForeignAssetGivesNone) {
    TestSupport::LogCapture capture;
    EXPECT_EQ(Tavrix::VersionInfo::GetDefaultVersionInfo(), nullptr);
    auto* info = Engine::SceneObject::Create("Version")->AddComponent<Tavrix::VersionInfo>();
    EXPECT_FALSE(info->versionInfo);
    // Outside the editor a missing asset is not an error.
    EXPECT_EQ(capture.Count(LogType::Error), 0u);

    // Registered after a failed lookup, and still found below: a miss is not remembered.
    Engine::Resources::RegisterAsset(Tavrix::VersionInfo::VERSION_INFO_SOURCE_ASSET_PATH, [] {
        return static_cast<Engine::Object*>(
            Engine::ScriptableObject::CreateInstance<Tavrix::VersionInfoSource>());
    });
    EXPECT_NE(Tavrix::VersionInfo::GetDefaultVersionInfo(), nullptr);
    // Drops the asset found above, so that the next lookup meets the scene object under the same
    // path. An object of another type is reported as no version info.
    Engine::Resources::ResetForTests();
    Engine::Resources::RegisterAsset(Tavrix::VersionInfo::VERSION_INFO_SOURCE_ASSET_PATH,
                                     [] { return Engine::SceneObject::Create("NotVersion"); });
    EXPECT_EQ(Tavrix::VersionInfo::GetDefaultVersionInfo(), nullptr);
}

}  // namespace

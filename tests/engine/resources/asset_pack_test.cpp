/*
 * Runs AssetPack against real zips and folders written to a temporary directory and checks the
 * names, fonts and text it hands out, and what it does with hostile or damaged input. SetUp points
 * the application's cache at that same directory, so fonts taken out of a zip land where a test
 * can read them back. Asynchronous requests move on when the fixture steps a frame, so the tests
 * ask, call Frame and then look at the result. Loaded packs are listed process-wide, which is why
 * TearDown unloads them.
 */
#include "engine/resources/asset_pack.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/scene.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class AssetPacks : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        // The scene comes up before the cache path and the font are set, and TearDown undoes this
        // in the opposite order.
        SceneFixture::SetUp();
        Application::SetTemporaryCachePath((dir.path() / "cache").string());
        font = File::ReadAllBytes(kFontFile);
    }
    void TearDown() override {
        // Without this a pack would stay listed into the next test, and the checks on the exact
        // list of loaded packs would depend on the order of the tests.
        AssetPack::UnloadAllForTests();
        Application::SetTemporaryCachePath("");
        SceneFixture::TearDown();
    }
    // A zip of (entry name, bytes) written with libzip.
    std::string Zip(const std::string& name,
                    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries) {
        std::string path = (dir.path() / name).string();
        int error = 0;
        // ZIP_TRUNCATE discards an archive already at this path, so the zip holds just the given
        // entries.
        zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const auto& [entry, bytes] : entries) {
            // The final 0 leaves the memory with the vector; a non-zero value would make libzip
            // free it.
            zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
            // The name is stored as given, which lets a test write entries such as
            // "../../escape.ttf". The archive takes over the source once it is added, so it is not
            // freed here.
            zip_file_add(z, entry.c_str(), src, ZIP_FL_ENC_UTF_8);
        }
        zip_close(z);  // copies the buffers, which are still alive here
        return path;
    }
    // There is no terminating zero: "hi" becomes two bytes.
    static std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

    // Members are destroyed after TearDown has run, so the files still exist while the packs are
    // unloaded.
    TestSupport::TempDir dir;
    std::vector<std::uint8_t> font;
};

TEST_F(AssetPacks, ZipPackOpensInALaterFrameAndLoadsAFont) {
    std::string path = Zip("CardFont", {{"fonts/Card.TTF", font}, {"readme.txt", Bytes("hi")}});
    auto request = AssetPack::LoadFromFileAsync(path);
    EXPECT_FALSE(request->isDone());  // never in the frame it was asked for
    EXPECT_TRUE(request->keepWaiting());
    Frame();
    ASSERT_TRUE(request->isDone());
    AssetPack* pack = request->assetPack();
    ASSERT_NE(pack, nullptr);
    // The pack's name is the file name in lower case, while asset names keep their case and lose
    // their folder: "fonts/Card.TTF" is listed as "Card.TTF".
    EXPECT_EQ(pack->name(), "cardfont");
    EXPECT_EQ(pack->GetAllAssetNames(), (std::vector<std::string>{"Card.TTF", "readme.txt"}));
    EXPECT_EQ(AssetPack::GetAllLoadedAssetPacks(), std::vector<AssetPack*>{pack});

    auto load = pack->LoadAssetAsync("card");  // no case, no extension
    EXPECT_EQ(load->asset(), nullptr);
    Frame();
    ASSERT_TRUE(load->isDone());
    auto* loaded = dynamic_cast<Font*>(load->asset());
    ASSERT_NE(loaded, nullptr);
    // Just the start is compared, because the handle's name may carry more to keep it apart from a
    // font of the same name in another pack.
    EXPECT_TRUE(loaded->name().starts_with("Card")) << loaded->name();
    // The renderer reads it from a file under the cache folder.
    EXPECT_EQ(File::ReadAllBytes(loaded->path()), font);
    EXPECT_TRUE(loaded->path().starts_with(Application::TemporaryCachePath()));
    // Loaded once; the same handle again.
    EXPECT_EQ(pack->LoadAsset("Card.ttf"), loaded);
    auto* text = dynamic_cast<TextAsset*>(pack->LoadAsset("readme"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hi");
    // The pack stays open: opening the path again gives it back.
    EXPECT_EQ(AssetPack::LoadFromFile(path), pack);
}

// The renderer finds fonts by their handle's name: two packs holding a font
// file of the same name keep theirs apart.
TEST_F(AssetPacks, SameFontNameInTwoPacksStaysApart) {
    // A different font is needed here: with equal bytes the comparisons below could not tell a
    // mix-up from a correct result.
    auto other = File::ReadAllBytes("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    auto* a = dynamic_cast<Font*>(
        AssetPack::LoadFromFile(Zip("DeckA", {{"Card.ttf", font}}))->LoadAsset("Card"));
    auto* b = dynamic_cast<Font*>(
        AssetPack::LoadFromFile(Zip("DeckB", {{"Card.ttf", other}}))->LoadAsset("Card"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->name(), b->name());
    // Both lookups go by name alone. If the packs shared a name or a cache file, one of these two
    // comparisons would fail.
    EXPECT_EQ(File::ReadAllBytes(Font::FileFor(a->name())), font);
    EXPECT_EQ(File::ReadAllBytes(Font::FileFor(b->name())), other);
}

TEST_F(AssetPacks, FolderPackServesItsFiles) {
    fs::create_directories(dir.path() / "Deck" / "Additions" / "Chalk");
    fs::copy_file(kFontFile, dir.path() / "Deck" / "Additions" / "Chalk" / "chalk.ttf");
    AssetPack* pack = AssetPack::LoadFromFile((dir.path() / "Deck/Additions/Chalk").string());
    ASSERT_NE(pack, nullptr);
    // The name comes from the last folder of the path, in lower case: "Deck/Additions/Chalk" gives
    // "chalk".
    EXPECT_EQ(pack->name(), "chalk");
    auto* f = dynamic_cast<Font*>(pack->LoadAsset("Chalk"));
    ASSERT_NE(f, nullptr);
    // A folder pack hands out the original file, with no copy in the cache.
    EXPECT_EQ(f->path(), (dir.path() / "Deck/Additions/Chalk/chalk.ttf").string());
}

// Entry names are outside input: only their last part is used, and a font
// taken out of a zip never lands outside the pack's cache folder.
TEST_F(AssetPacks, EntryNamesNeverLeaveTheirFolder) {
    // Of these five entries two become assets under their last part, "escape.ttf" and
    // "rooted.ttf". Two warnings report a skipped entry, so one of the other three is dropped
    // without that warning.
    std::string path = Zip("evil", {{"../../escape.ttf", font},
                                    {"/abs/rooted.ttf", font},
                                    {"a\\..\\b.ttf", font},
                                    {"dir/", {}},
                                    {"..", font}});
    // The capture has to exist before the load, which is when the entries are judged.
    TestSupport::LogCapture log;
    AssetPack* pack = AssetPack::LoadFromFile(path);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->GetAllAssetNames(), (std::vector<std::string>{"escape.ttf", "rooted.ttf"}));
    EXPECT_EQ(log.Count(LogType::Warning, "skipped"), 2u);
    for (const char* name : {"escape", "rooted"}) {
        auto* f = dynamic_cast<Font*>(pack->LoadAsset(name));
        ASSERT_NE(f, nullptr) << name;
        // Going up twice drops the file name and then the pack's own folder, which must leave
        // "asset-packs" under the cache.
        EXPECT_EQ(fs::path(f->path()).parent_path().parent_path(),
                  fs::path(Application::TemporaryCachePath()) / "asset-packs");
    }
    // Taken literally, "../../" leads from the asset-packs folder to the temporary directory, and
    // from the cache folder to that directory's parent. Both places are checked.
    EXPECT_FALSE(fs::exists(dir.path() / "escape.ttf"));
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape.ttf"));
}

TEST_F(AssetPacks, MissingOrDamagedPacksAndAssetsFailQuietly) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the pack is opened.
    std::ofstream(dir.path() / "junk") << "this is no zip";
    TestSupport::LogCapture log;
    auto request = AssetPack::LoadFromFileAsync((dir.path() / "missing").string());
    Frame();
    EXPECT_TRUE(request->isDone());
    // A failed request still finishes, with a null pack, so code that waits for it is not left
    // hanging.
    EXPECT_EQ(request->assetPack(), nullptr);
    EXPECT_EQ(AssetPack::LoadFromFile((dir.path() / "junk").string()), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning, "Asset pack could not be opened"), 2u);
    EXPECT_TRUE(AssetPack::GetAllLoadedAssetPacks().empty());

    AssetPack* pack = AssetPack::LoadFromFile(Zip("ok", {{"a.txt", Bytes("a")}}));
    ASSERT_NE(pack, nullptr);
    auto load = pack->LoadAssetAsync("nothing");
    Frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->asset(), nullptr);
}

// A routine waits for both steps as the deck font loader does.
class Waiter : public Behaviour {};

// The path is taken by value so that the coroutine owns its copy across suspensions. The object
// behind out is not copied and must outlive the routine.
Routine OpenAndLoad(std::string path, Object** out) {
    auto open = AssetPack::LoadFromFileAsync(path);
    co_await *open;
    auto load = open->assetPack()->LoadAssetAsync("Card");
    co_await *load;
    *out = load->asset();
}

TEST_F(AssetPacks, RoutinesWaitForTheRequests) {
    std::string path = Zip("pack", {{"Card.ttf", font}});
    auto* host = SceneObject::Create("host")->AddComponent<Waiter>();
    Object* result = nullptr;
    host->StartCoroutine(OpenAndLoad(path, &result));
    Frame();
    // One frame is not enough, because the asset is requested after the pack has opened and needs
    // a further step.
    EXPECT_EQ(result, nullptr);
    Frames(3);
    EXPECT_NE(dynamic_cast<Font*>(result), nullptr);
}

}  // namespace

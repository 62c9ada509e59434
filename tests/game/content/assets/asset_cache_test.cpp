/*
 * Runs the image and sound loading commands against a loopback HTTP server and checks what ends up
 * in memory, in the data folder and in the preferences. An image request goes through the shared
 * table of AssetDownloadingManager, which starts a download or joins one under way. The file is
 * then stored under a name derived from its address, and the server's date is stored in
 * PlayerPrefs under the address itself. Tests start a command, pump the loop until its result is
 * set, and then compare request counts, files and dates. NewRun separates the runs within a test:
 * it empties the table, reopens the preferences and zeroes the request counts, while the files
 * stay on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/content/assets/asset_cache_name.h"
#include "game/content/assets/asset_download_commands.h"
#include "game/content/assets/asset_downloading_manager.h"
#include "game/content/assets/load_remote_texture_command.h"
#include "tests/game/content/assets/asset_test_support.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;

using Charadix::AssetDownloadingManager;
using Charadix::DownloadAudioCommand;
using Charadix::DownloadedAssetData;
using Charadix::GameStatics;
using Charadix::LoadRemoteTextureCommand;
using Tavrix::BaseCommand;
using TexturePtr = std::shared_ptr<Tavrix::AdvancedTexture>;

// Fixture for the image tests. Ask starts a load without waiting and Finish pumps until it has
// ended, so a test can place several requests, or change the server or the table, while a download
// is still under way.
class AssetCacheTest : public AssetTest::AssetFixture {
  protected:
    // A load command that records what it was given and how it ended (the
    // record outlives its command's callback).
    struct Load {
        // Held here so that the command stays alive while the download runs and its result can be
        // read afterwards.
        std::shared_ptr<LoadRemoteTextureCommand> command;
        TexturePtr texture;
        bool ready = false;
    };
    // Starts a load and returns its record at once. When order is given, id is appended to it as
    // the callback runs, which lets a test compare the order in which several loads end.
    std::shared_ptr<Load> Ask(const std::string& url, std::vector<int>* order = nullptr,
                              int id = 0) {
        auto load = std::make_shared<Load>();
        // The callback takes a raw pointer to the record. The record owns the command and the
        // command holds the callback, so a shared pointer here would close a cycle and neither
        // would be freed. The caller must therefore keep the returned record until the load has
        // ended.
        load->command = std::make_shared<LoadRemoteTextureCommand>(
            url, LoadRemoteTextureCommand::Ready([load = load.get(), order, id](TexturePtr t) {
                load->texture = std::move(t);
                load->ready = true;
                if (order) order->push_back(id);
            }));
        // The record is complete before this call because the callback can run inside it: an
        // address whose image is already in the table is answered without any pumping.
        load->command->Execute();
        return load;
    }
    // Waits for the result to leave NotSet instead of waiting for a texture, so a load that fails
    // ends the wait just as one that succeeds does.
    bool Finish(const std::shared_ptr<Load>& load) {
        return RunUntil([&] { return load->command->result != BaseCommand::Result::NotSet; });
    }
    // Gives the full path of the stored image, not just its name, so it can be passed straight to
    // the file functions.
    std::string CacheFile(const std::string& url) const {
        return DownloadedAssetData::GetAssetCacheName(url);
    }
};

// ------------------------------------------------------------------- names

TEST_F(AssetCacheTest, CacheNamesCutTheAssetFolderAndFlattenTheRest) {
    const std::string outside = "https://cdn.example.com/art/x.png";
    struct Case {
        std::string url;
        std::string image, sound;
    } cases[] = {
        {GameStatics::BUNDLE_ASSETS_URL() + "a/b/bg.png", "a_b_bg.png", "a_b_bg.png"},
        {GameStatics::EVENT_ASSETS_URL() + "e/banner.png", "e_banner.png", "e_banner.png"},
        {GameStatics::PROMO_POPUP_ASSETS_URL() + "p.png", "p.png", "p.png"},
        {GameStatics::CONTENT_ITEMS_ASSETS_URL() + "m/music.mp3", "m_music.mp3", "m_music.mp3"},
        {GameStatics::CAROUSEL_ASSETS_URL() + "c/bg.png", "c_bg.png", "c_bg.png"},
        {outside, "https:__cdn.example.com_art_x.png", "https:__cdn.example.com_art_x.png"},
    };
    // Images and sounds have separate naming functions. For these six addresses they must agree,
    // and the welcome-offers folder below is where they differ.
    for (const auto& c : cases) {
        EXPECT_EQ(CacheFile(c.url), DataFile(c.image)) << c.url;
        EXPECT_EQ(DownloadAudioCommand::GetAudioCacheName(c.url), DataFile(c.sound)) << c.url;
    }
    // A sound in the welcome-offers folder keeps its whole address; an image
    // there does not.
    const std::string welcome = GameStatics::WELCOME_EVENT_ASSETS_URL() + "w/pop.mp3";
    EXPECT_EQ(Engine::Path::GetFileName(CacheFile(welcome)), "w_pop.mp3");
    // The expected name is built from the address itself, since the folder's address is not fixed
    // in this test. Only the slashes change, as for an address outside the folders.
    std::string whole = welcome;
    std::replace(whole.begin(), whole.end(), '/', '_');
    EXPECT_EQ(Engine::Path::GetFileName(DownloadAudioCommand::GetAudioCacheName(welcome)), whole);
}

TEST_F(AssetCacheTest, AnAddressOutsideTheFoldersIsLogged) {
    TestSupport::LogCapture log;
    // Called for the message it logs; the returned name does not matter here.
    CacheFile("https://cdn.example.com/x.png");
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "https://cdn.example.com/x.png"));
    // Without clearing, the first message would still be there, and since it also contains "x.png"
    // the check below would fail.
    log.Clear();
    CacheFile(GameStatics::BUNDLE_ASSETS_URL() + "x.png");
    EXPECT_FALSE(log.Contains(Engine::LogType::Log, "x.png"));
}

TEST_F(AssetCacheTest, NamesThatCouldLeaveTheDataFolderAreDigests) {
    const std::string bundles = GameStatics::BUNDLE_ASSETS_URL();
    // The known prefixes to cut. With the bundles folder given, the name is worked out from the
    // rest alone, so "." and ".." are what would be left as file names.
    const std::vector<std::string> folders = {bundles};
    // An empty rest gives no name at all, "." and ".." name folders, and 300 characters exceed the
    // 255 that common file systems allow for one name. None of them can serve as a plain file
    // name.
    for (const std::string& rest :
         {std::string(), std::string("."), std::string(".."), std::string(300, 'x')}) {
        const std::string name = Charadix::AssetCacheName::FileName(bundles + rest, folders);
        EXPECT_TRUE(name.starts_with("asset-")) << '"' << rest << '"';
        // Six characters for "asset-" and 32 for the digest, whatever the length of the address:
        // the 300-character rest comes out as long as the empty one.
        EXPECT_EQ(name.size(), 6u + 32u);
        EXPECT_EQ(Engine::Path::GetDirectoryName(CacheFile(bundles + rest)),
                  Engine::Application::PersistentDataPath());
    }
    // Different addresses never share a digest name.
    EXPECT_NE(Charadix::AssetCacheName::FileName(bundles + ".", folders),
              Charadix::AssetCacheName::FileName(bundles + "..", folders));
    // "../x" flattens to ".._x", a plain name inside the folder.
    EXPECT_EQ(Charadix::AssetCacheName::FileName(bundles + "../x", folders), ".._x");
}

// --------------------------------------------------------------- the table

TEST_F(AssetCacheTest, TwoRequestsDuringOneDownloadShareOneRequestAndBothFinishInOrder) {
    Serve("charadix-bundles/a/b/bg.png", AssetTest::Png(4, 3, 200));
    // The delay keeps the first download open while the second request is made. With an instant
    // answer the test could not tell a shared download from a stored result.
    server_.SetFault("/charadix-bundles/a/b/bg.png", Engine::ContentServerFault::Delay(200));
    const std::string url = GameStatics::BUNDLE_ASSETS_URL() + "a/b/bg.png";
    std::vector<int> order;
    auto first = Ask(url, &order, 1);
    auto second = Ask(url, &order, 2);
    // Neither request has been pumped yet, so a load that needs the server must not have called
    // back.
    EXPECT_FALSE(first->ready);
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(Finish(second));
    // The count takes in both methods, so this also shows that an image with no stored copy is
    // fetched directly, with no HEAD before it.
    EXPECT_EQ(server_.RequestCount("/charadix-bundles/a/b/bg.png"), 1u);
    EXPECT_EQ(first->command->result, BaseCommand::Result::Success);
    EXPECT_EQ(second->command->result, BaseCommand::Result::Success);
    ASSERT_TRUE(first->texture);
    // Both waiters receive the same texture object, not two decoded copies, so a change made
    // through one holder is seen by the other.
    EXPECT_EQ(first->texture, second->texture);
    EXPECT_EQ(first->texture->activeTexture2D()->width(), 4);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Stored as received, under the flattened name, with the server's date.
    EXPECT_EQ(Engine::File::ReadAllBytes(DataFile("a_b_bg.png")), AssetTest::Png(4, 3, 200));
    // 1700000000 is the date Serve gives a file when the caller names none. It is stored in the
    // text form of an HTTP date, not as a number.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(url), Engine::HttpDate(1700000000));
    // A third request after the load is answered at once from the entry.
    auto third = Ask(url);
    // Checked straight after Ask with no pumping in between, which is what shows that the answer
    // came during Execute.
    EXPECT_EQ(third->command->result, BaseCommand::Result::Success);
    EXPECT_EQ(third->texture, first->texture);
    EXPECT_EQ(server_.RequestCount("/charadix-bundles/a/b/bg.png"), 1u);
}

TEST_F(AssetCacheTest, ALaterRunRevalidatesWithOneHead) {
    const std::string path = "charadix-weekly-specials/bg.png";
    const std::string url = GameStatics::CAROUSEL_ASSETS_URL() + "bg.png";
    Serve(path, AssetTest::Png(2, 2, 10), 1700000000);
    // Fills the disk with the image and its date, the state that both later runs start from.
    ASSERT_TRUE(Finish(Ask(url)));

    // Unchanged on the server: one HEAD, no GET, the image from the file.
    NewRun();
    auto load = Ask(url);
    // The table is empty after NewRun, so the load has to go back to the stored file and its date
    // instead of being answered from memory.
    ASSERT_TRUE(Finish(load));
    EXPECT_EQ(load->command->result, BaseCommand::Result::Success);
    EXPECT_EQ(Heads(path), 1u);
    EXPECT_EQ(Gets(path), 0u);
    EXPECT_EQ(load->texture->activeTexture2D()->width(), 2);

    // Changed on the server: HEAD, then GET; the file and the date replaced.
    Serve(path, AssetTest::Png(5, 1, 99), 1700001234);
    // Needed after the change on the server as well. The entry loaded above would otherwise answer
    // at once, and no HEAD would reveal the new date. The counts also restart, so the one HEAD and
    // one GET below belong to this run.
    NewRun();
    load = Ask(url);
    ASSERT_TRUE(Finish(load));
    EXPECT_EQ(Heads(path), 1u);
    EXPECT_EQ(Gets(path), 1u);
    // The first image was 2 wide and the new one is 5, so the width tells which of the two is
    // shown.
    EXPECT_EQ(load->texture->activeTexture2D()->width(), 5);
    EXPECT_EQ(Engine::File::ReadAllBytes(CacheFile(url)), AssetTest::Png(5, 1, 99));
    EXPECT_EQ(Engine::PlayerPrefs::GetString(url), Engine::HttpDate(1700001234));
}

TEST_F(AssetCacheTest, OfflineOrFailingHeadShowsTheStoredImageAtOnce) {
    const std::string path = "charadix-special-events/e.png";
    const std::string url = GameStatics::EVENT_ASSETS_URL() + "e.png";
    Serve(path, AssetTest::Png(3, 3, 1));
    ASSERT_TRUE(Finish(Ask(url)));

    // An error status on the HEAD: the stored file, no retries, no GET.
    NewRun();
    // The fault is set after the first load, which had to succeed to leave a stored file to fall
    // back on.
    server_.SetFault("/" + path, Engine::ContentServerFault::Status(503));
    auto load = Ask(url);
    const float before = Engine::Time::time();
    ASSERT_TRUE(Finish(load));
    // The limit of one second would be passed if the load paused for retries before falling back
    // to the file.
    EXPECT_LT(Engine::Time::time() - before, 1.0f);
    EXPECT_EQ(load->command->result, BaseCommand::Result::Success);
    // The single request is the HEAD. A retry or a GET following it would raise the count.
    EXPECT_EQ(server_.RequestCount("/" + path), 1u);

    // No server at all.
    server_.Stop();
    // With the table emptied, the image can now come from nowhere but the disk.
    NewRun();
    load = Ask(url);
    const float start = Engine::Time::time();
    ASSERT_TRUE(Finish(load));
    EXPECT_LT(Engine::Time::time() - start, 1.0f);
    EXPECT_EQ(load->command->result, BaseCommand::Result::Success);
    EXPECT_EQ(load->texture->activeTexture2D()->width(), 3);
}

TEST_F(AssetCacheTest, AFailedImageIsFetchedAgainWhenAskedAgain) {
    const std::string path = "charadix-bundles/late.png";
    const std::string url = GameStatics::BUNDLE_ASSETS_URL() + "late.png";
    auto load = Ask(url);
    ASSERT_TRUE(Finish(load));
    EXPECT_EQ(load->command->result, BaseCommand::Result::Failed);
    // The callback runs on failure too, with a null texture. Callers waiting for an image are told
    // that none will come, and must check the pointer.
    EXPECT_TRUE(load->ready);
    EXPECT_FALSE(load->texture);
    // The first try and three retries.
    EXPECT_EQ(Gets(path), 4u);
    // No date may be stored for an image that never arrived, since the stored date stands for a
    // file on disk.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(url));

    Serve(path, AssetTest::Png(2, 1, 7));
    load = Ask(url);
    ASSERT_TRUE(Finish(load));
    EXPECT_EQ(load->command->result, BaseCommand::Result::Success);
    // Four tries from the failed load and one from this one. The counts were not reset, and the
    // failed entry did not answer the second request from the table.
    EXPECT_EQ(Gets(path), 5u);
}

TEST_F(AssetCacheTest, ABodyThatIsNoPngEndsTheEntryAsFailedAndIsNotKept) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> body;
    } cases[] = {
        {"text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
        {"cut.png",
         [] {
             // The first half of a real PNG still has a valid signature, so this case gets past a
             // check of the opening bytes and fails only when the image is decoded.
             auto png = AssetTest::Png(8, 8, 3);
             png.resize(png.size() / 2);
             return png;
         }()},
    };
    for (const auto& c : cases) {
        const std::string url = GameStatics::BUNDLE_ASSETS_URL() + c.name;
        Serve(std::string("charadix-bundles/") + c.name, c.body);
        auto first = Ask(url);
        // Asked before the first has ended, so that a failure is shown to reach a second waiter on
        // the same entry as well.
        auto second = Ask(url);
        ASSERT_TRUE(Finish(first)) << c.name;
        ASSERT_TRUE(Finish(second)) << c.name;
        EXPECT_EQ(first->command->result, BaseCommand::Result::Failed) << c.name;
        EXPECT_EQ(second->command->result, BaseCommand::Result::Failed) << c.name;
        // The failed entry stays in the table until the address is asked for again; at() would
        // throw if it had been removed.
        const auto entry = AssetDownloadingManager::instance().textureCache().at(url);
        // Loaded means that the attempt is over, not that there is an image. A failed entry is one
        // that is loaded, not loading, and without data, so code reading an entry has to check
        // data as well.
        EXPECT_TRUE(entry->isLoaded());
        EXPECT_FALSE(entry->isLoading());
        EXPECT_FALSE(entry->data);
        EXPECT_FALSE(Engine::File::Exists(CacheFile(url))) << c.name;
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(url)) << c.name;
        // A body that arrived whole is not asked for again by the retries.
        EXPECT_EQ(Gets(std::string("charadix-bundles/") + c.name), 1u) << c.name;
    }
}

TEST_F(AssetCacheTest, AFileThatCannotBeWrittenIsShownAndItsDateNotStored) {
    const std::string url = GameStatics::BUNDLE_ASSETS_URL() + "ro.png";
    Serve("charadix-bundles/ro.png", AssetTest::Png(2, 2, 4));
    // A folder where the file should go.
    fs::create_directories(CacheFile(url));
    // The capture has to exist before the load starts, or the warning about the failed write would
    // be missed.
    TestSupport::LogCapture log;
    auto load = Ask(url);
    ASSERT_TRUE(Finish(load));
    // The image is decoded from the bytes received, so a failed write costs the stored copy and
    // not the picture.
    EXPECT_EQ(load->command->result, BaseCommand::Result::Success);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Failed to save texture. "));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(url));
}

TEST_F(AssetCacheTest, AStoredFileThatDoesNotReadEndsEmptyAndIsFetchedAgain) {
    const std::string url = GameStatics::BUNDLE_ASSETS_URL() + "gone.png";
    Serve("charadix-bundles/gone.png", AssetTest::Png(2, 2, 4));
    ASSERT_TRUE(Finish(Ask(url)));
    // The stored file is damaged; the server's date is unchanged.
    Engine::File::WriteAllText(CacheFile(url), "damaged");
    // Only the file was altered. The stored date still matches the server's, so the HEAD reports
    // no change, the file is trusted as current, and the damage shows when it is decoded.
    NewRun();
    auto load = Ask(url);
    ASSERT_TRUE(Finish(load));
    EXPECT_EQ(load->command->result, BaseCommand::Result::Failed);
    EXPECT_EQ(Heads("charadix-bundles/gone.png"), 1u);
    // Within this load the failure does not lead to a download. Recovery is left to the next
    // request.
    EXPECT_EQ(Gets("charadix-bundles/gone.png"), 0u);
    // Dropping the date is what opens the way to recovery: with no date to compare, the next
    // request fetches the image instead of reading the damaged file again.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(url));
    // Asked again, the broken entry is replaced and the image fetched anew.
    load = Ask(url);
    ASSERT_TRUE(Finish(load));
    EXPECT_EQ(load->command->result, BaseCommand::Result::Success);
    // Counted since NewRun, so this one GET is the recovery and does not include the download that
    // first filled the disk.
    EXPECT_EQ(Gets("charadix-bundles/gone.png"), 1u);
    EXPECT_EQ(Engine::File::ReadAllBytes(CacheFile(url)), AssetTest::Png(2, 2, 4));
}

TEST_F(AssetCacheTest, EntriesLeaveTheTableOnlyWhenRemovedOrBroken) {
    const std::string url = GameStatics::BUNDLE_ASSETS_URL() + "k.png";
    Serve("charadix-bundles/k.png", AssetTest::Png(2, 2, 4));
    auto& manager = AssetDownloadingManager::instance();
    // GetAsset starts the download and returns the entry straight away, still loading; the caller
    // watches the entry to learn when it is done.
    const auto entry = manager.GetAsset(url);
    EXPECT_TRUE(entry->isLoading());
    ASSERT_TRUE(RunUntil([&] { return entry->isLoaded(); }));
    EXPECT_EQ(manager.GetAsset(url), entry);
    // A texture released elsewhere (a memory clean-up) makes a fresh entry.
    entry->data->setActiveTexture2D(nullptr);
    // The entry still counts as loaded and still has its data object, but the texture inside is
    // gone. GetAsset has to look that far, or it would hand out an image that cannot be drawn.
    const auto fresh = manager.GetAsset(url);
    // The old entry is still held by this test, so its memory cannot be reused and differing
    // pointers do prove a new entry.
    EXPECT_NE(fresh, entry);
    ASSERT_TRUE(RunUntil([&] { return fresh->isLoaded(); }));
    EXPECT_TRUE(fresh->data);
    // Removing forgets the entry but keeps the file and the date.
    manager.RemoveFromCache(url);
    // Removing an address that is no longer in the table is harmless, so callers need not check
    // first.
    manager.RemoveFromCache(url);
    EXPECT_EQ(manager.textureCache().count(url), 0u);
    EXPECT_TRUE(Engine::File::Exists(CacheFile(url)));
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(url));
}

TEST_F(AssetCacheTest, AnEntryForgottenWhileLoadingStillEndsItsWaiters) {
    const std::string url = GameStatics::BUNDLE_ASSETS_URL() + "f.png";
    Serve("charadix-bundles/f.png", AssetTest::Png(2, 2, 4));
    auto load = Ask(url);
    // Removed before any pumping, while the download is open. The download must not depend on the
    // table to keep its entry alive or to find its waiters.
    AssetDownloadingManager::instance().RemoveFromCache(url);
    ASSERT_TRUE(Finish(load));
    EXPECT_EQ(load->command->result, BaseCommand::Result::Success);
}

TEST_F(AssetCacheTest, LoadCommandsWantAnAddress) {
    // The address alone decides validity for this command: the callback is null in both checks,
    // and the second one passes.
    EXPECT_FALSE(LoadRemoteTextureCommand("", nullptr).IsValid());
    EXPECT_TRUE(LoadRemoteTextureCommand("x.png", nullptr).IsValid());
    EXPECT_FALSE(Charadix::DownloadTextureCommand("", nullptr).IsValid());
    // The animation command differs from the still-image commands here and accepts an empty
    // address.
    EXPECT_TRUE(Charadix::DownloadTextureAnimationCommand("", nullptr).IsValid());
}

TEST_F(AssetCacheTest, TheUnfiledTextureCommandHandsOverImageContentAndKeepsNoFile) {
    const std::string url = GameStatics::BUNDLE_ASSETS_URL() + "plain.png";
    Serve("charadix-bundles/plain.png", AssetTest::Png(6, 2, 4));
    TexturePtr got;
    // The callback writes to a local by reference. That holds because the wait below ends the
    // command before the test leaves this scope.
    auto command = std::make_shared<Charadix::DownloadTextureCommand>(
        url, Charadix::DownloadTextureCommand::Completed([&](TexturePtr t) { got = t; }));
    command->Execute();
    ASSERT_TRUE(RunUntil([&] { return command->result != BaseCommand::Result::NotSet; }));
    EXPECT_EQ(command->result, BaseCommand::Result::Success);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->activeTexture2D()->width(), 6);
    // Unlike the load through the table, this command leaves nothing in the data folder, so it
    // offers no copy for a later offline run.
    EXPECT_FALSE(Engine::File::Exists(CacheFile(url)));
}

// ------------------------------------------------------------------ sounds

class AudioCacheTest : public AssetTest::AssetFixture {
  protected:
    // Result and clip are returned together because a failure shows in both: the result is Failed
    // and the clip stays null.
    struct Outcome {
        BaseCommand::Result result;
        Engine::AudioClipPtr clip;
    };
    // Runs a sound download to its end and returns how it went. The clip starts out null, so it
    // stays null if the callback hands over nothing.
    Outcome Fetch(const std::string& url) {
        Engine::AudioClipPtr clip;
        auto command = std::make_shared<DownloadAudioCommand>(
            url, DownloadAudioCommand::Completed([&](Engine::AudioClipPtr c) { clip = c; }));
        command->Execute();
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns one.
        EXPECT_TRUE(RunUntil([&] { return command->result != BaseCommand::Result::NotSet; }));
        return {command->result, clip};
    }
};

TEST_F(AudioCacheTest, ASoundIsFetchedOnceAndPlayedFromItsCopyAfterwards) {
    const std::string path = "charadix-content-items/m/music.mp3";
    const std::string url = GameStatics::CONTENT_ITEMS_ASSETS_URL() + "m/music.mp3";
    Serve(path, AssetTest::Mp3());
    auto got = Fetch(url);
    EXPECT_EQ(got.result, BaseCommand::Result::Success);
    ASSERT_TRUE(got.clip);
    // The sample rate of the test recording, which shows that the clip was really decoded and not
    // merely received.
    EXPECT_EQ(got.clip->frequency(), 22050);
    const std::string copy = DownloadAudioCommand::GetAudioCacheName(url);
    EXPECT_EQ(Engine::File::ReadAllBytes(copy), AssetTest::Mp3());
    EXPECT_EQ(Engine::PlayerPrefs::GetString(url), Engine::HttpDate(1700000000));

    // A later run plays the copy without asking, even after the server's
    // file changed.
    Serve(path, std::vector<std::uint8_t>{1, 2, 3}, 1800000000);
    // The server now holds three bytes that are no sound, under a later date. Any request that
    // replaced the copy would make the next fetch fail.
    NewRun();
    got = Fetch(url);
    EXPECT_EQ(got.result, BaseCommand::Result::Success);
    ASSERT_TRUE(got.clip);
    // No HEAD either: a stored sound is never checked against the server, whereas a stored image
    // is checked once per run.
    EXPECT_EQ(server_.TotalRequests(), 0u);
}

TEST_F(AudioCacheTest, ASoundThatDoesNotDecodeIsNotKeptAndFails) {
    const std::string url = GameStatics::EVENT_ASSETS_URL() + "bad.mp3";
    Serve("charadix-special-events/bad.mp3", "this is no mpeg audio at all");
    auto got = Fetch(url);
    EXPECT_EQ(got.result, BaseCommand::Result::Failed);
    EXPECT_FALSE(got.clip);
    EXPECT_FALSE(Engine::File::Exists(DownloadAudioCommand::GetAudioCacheName(url)));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(url));
    // So a fixed file on the server is fetched next time.
    Serve("charadix-special-events/bad.mp3", AssetTest::Mp3());
    // No new run is needed in between, as a failed sound leaves nothing behind that would answer
    // the next request.
    EXPECT_EQ(Fetch(url).result, BaseCommand::Result::Success);
}

TEST_F(AudioCacheTest, ADamagedCopyFailsWithoutAskingTheServer) {
    const std::string url = GameStatics::BUNDLE_ASSETS_URL() + "s.mp3";
    Serve("charadix-bundles/s.mp3", AssetTest::Mp3());
    ASSERT_EQ(Fetch(url).result, BaseCommand::Result::Success);
    // The copy was made by a successful fetch, so its date is stored and only the bytes are wrong.
    Engine::File::WriteAllText(DownloadAudioCommand::GetAudioCacheName(url), "damaged");
    NewRun();
    const auto got = Fetch(url);
    EXPECT_EQ(got.result, BaseCommand::Result::Failed);
    // A stored sound that does not decode is not downloaded again within the same request, even
    // though the server has a good file.
    EXPECT_EQ(server_.TotalRequests(), 0u);
}

TEST_F(AudioCacheTest, AMissingSoundFailsAfterItsRetries) {
    const std::string url = GameStatics::BUNDLE_ASSETS_URL() + "none.mp3";
    const auto got = Fetch(url);
    EXPECT_EQ(got.result, BaseCommand::Result::Failed);
    // The first try and three retries, the same number as for a missing image.
    EXPECT_EQ(Gets("charadix-bundles/none.mp3"), 4u);
}

}  // namespace

/*
 * Runs the caching download command against the fixture's content server and checks when it sends
 * a HEAD, when a GET, and when it reads the copy on disk. With a copy marked as enciphered it asks
 * for the date by HEAD and then reads the cache or downloads; otherwise it goes straight to a GET.
 * State between runs lives in the cache file and in PlayerPrefs, where the date is kept under the
 * URL and the mark under a key derived from it. Most tests fill the cache with one run, disturb
 * something, then run a fresh command. The Encryption tests cover the stored form.
 */
#include "game/content/remote/cache_data_remote_command.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/net/crypto/aes_cipher.h"
#include "engine/system/durability.h"
#include "engine/system/files.h"
#include "game/content/events/game_events.h"
#include "game/content/remote/encryption.h"
#include "game/content/remote/game_statics.h"
#include "tests/game/content/remote/remote_fixture.h"
#include "tests/support/log_capture.h"

namespace RemoteTests {
namespace {

using Charadix::ErrorReason;
using Engine::ContentServerFault;
using Engine::LogType;
using Engine::PlayerPrefs;
using Result = Tavrix::BaseCommand::Result;

// Caches the body as it came; a body starting "bad" does not read.
class TextCommand : public Charadix::CacheDataRemoteCommand {
  public:
    // The file name decides where the copy lies on disk, while the URL is the key of its date in
    // PlayerPrefs. Documents cached side by side need both to differ.
    TextCommand(std::string address, Tavrix::EventDispatcher* dispatcher = nullptr,
                const std::string& fileName = "doc.json")
        : CacheDataRemoteCommand(fileName, dispatcher, 3, 1) {
        url = std::move(address);
    }
    // What the last run produced: the text, whether it came from the cache, and what was handed
    // over for caching.
    std::string text;
    bool fromCache = false;
    std::string toCache;

  protected:
    // Handles a downloaded body. A bad one fails before the base class is reached, so it is never
    // cached. For a good one toCache must be set before the base call, which stores what
    // GetDataToCache returns and completes the command.
    void ProcessData() override {
        text = downloadRequest->text();
        if (text.starts_with("bad")) {
            FailWith(ErrorReason::DataParsingError);
            return;
        }
        toCache = text;
        CacheDataRemoteCommand::ProcessData();
    }
    // Handles a deciphered copy from disk. Throwing here reports the copy as unreadable, which
    // makes the command drop it and download the document again.
    bool ProcessCachedData(const std::string& data) override {
        if (data.starts_with("bad")) throw Engine::FormatException("unreadable cached document");
        text = data;
        fromCache = true;
        return true;
    }
    std::string GetDataToCache() override { return toCache; }
};

class CacheCommandTest : public RemoteFixture {
  protected:
    void SetUp() override {
        // The base fixture comes first, as the server has to exist before a document can be
        // served.
        RemoteFixture::SetUp();
        Serve("doc.json", "{\"v\":1}");
    }
    // One run of a fresh command, as at each start of the game.
    std::shared_ptr<TextCommand> RunOnce(Tavrix::EventDispatcher* dispatcher = nullptr) {
        auto command = std::make_shared<TextCommand>(Url("doc.json"), dispatcher);
        command->Execute();
        // Execute returns before the answer has arrived, so the result is awaited. EXPECT is used
        // because the ASSERT macros return without a value and cannot stand in a function that
        // returns one.
        EXPECT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
        return command;
    }
    // The request counts run since the last ResetCounts, so tests reset them after the run that
    // fills the cache.
    std::size_t Heads() const { return server_.RequestCount("/doc.json", "HEAD"); }
    std::size_t Gets() const { return server_.RequestCount("/doc.json", "GET"); }
    std::string CachePath() const { return (data_.path() / "data" / "doc.json").string(); }
    std::string CachedText() const {
        return Charadix::Encryption::Decrypt(Engine::File::ReadAllText(CachePath()));
    }
    // Must match the key the command itself builds, or the tests would check and delete the wrong
    // entry.
    std::string MarkKey() const { return std::string("encrypted_") + Url("doc.json"); }
};

TEST_F(CacheCommandTest, FirstRunDownloadsAndCachesEnciphered) {
    auto first = RunOnce();
    EXPECT_EQ(first->result, Result::Success);
    EXPECT_FALSE(first->fromCache);
    EXPECT_EQ(first->text, "{\"v\":1}");
    EXPECT_EQ(first->cachePath(), CachePath());
    EXPECT_EQ(Gets(), 1u);
    // With nothing cached there is no date to compare, so a HEAD would be a wasted request.
    EXPECT_EQ(Heads(), 0u);
    // The raw file is Base64, which has no quotation marks, so finding a quoted name would mean
    // the document was stored as plain text.
    const std::string onDisk = Engine::File::ReadAllText(CachePath());
    EXPECT_EQ(onDisk.find("\"v\""), std::string::npos) << "the file is not in the clear";
    EXPECT_EQ(CachedText(), "{\"v\":1}");
    // The server's date is stored as received; a later HEAD is checked against it.
    EXPECT_EQ(PlayerPrefs::GetString(Url("doc.json")), *first->lastModified());
    EXPECT_EQ(PlayerPrefs::GetInt(MarkKey()), 1);
    EXPECT_TRUE(first->IsCached());
    EXPECT_TRUE(first->IsEncrypted());
}

TEST_F(CacheCommandTest, LastModifiedDecidesBetweenTheCacheAndADownload) {
    struct Case {
        const char* name;
        bool changeFile;
        bool withoutHeader;
        // Both counts refer to the second run only.
        std::size_t heads, gets;
        bool fromCache;
        const char* log;
    };
    const Case cases[] = {
        {"unchanged date", false, false, 1, 0, true, "from cache"},
        {"changed date", true, false, 1, 1, false, "CACHE: Redownload normaly"},
        {"no date at all", false, true, 1, 1, false, "CACHE: Redownload normaly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without its date and mark the file left by the previous case no longer counts as cached,
        // so the first run of each case downloads.
        PlayerPrefs::DeleteAll();
        server_.ClearFaults();
        // Set before the first run, so the document is cached without a date. The second run then
        // still sends a HEAD, but with no date to prove the copy current it downloads again.
        if (c.withoutHeader) server_.SetFault("*", ContentServerFault::WithoutLastModified());
        Serve("doc.json", "{\"v\":1}");
        ASSERT_EQ(RunOnce()->result, Result::Success);
        if (c.changeFile) {
            Serve("doc.json", "{\"v\":2}");
            // Last-Modified has a resolution of one second, so a rewrite within the same second
            // could keep the old date. Touch gives the file a different one.
            Touch("doc.json", 10);
        }
        server_.ResetCounts();
        // Created after the first run, so only the messages of the second are searched.
        TestSupport::LogCapture logs;
        auto again = RunOnce();
        EXPECT_EQ(again->result, Result::Success);
        EXPECT_EQ(Heads(), c.heads);
        EXPECT_EQ(Gets(), c.gets);
        EXPECT_EQ(again->fromCache, c.fromCache);
        EXPECT_EQ(again->text, c.changeFile ? "{\"v\":2}" : "{\"v\":1}");
        EXPECT_TRUE(logs.Contains(LogType::Log, "CACHE: Making a Heads Call" + Url("doc.json")));
        EXPECT_TRUE(logs.Contains(LogType::Log, c.log));
    }
}

TEST_F(CacheCommandTest, ACacheWithoutTheEncipheredMarkIsFetchedAgainAndReplaced) {
    // A file from before the caches were enciphered: plain text, a date, no mark.
    std::filesystem::create_directories(data_.path() / "data");
    Engine::File::WriteAllText(CachePath(), "{\"old\":true}");
    // The date alone would suggest a usable cache. It is the missing mark that sends the command
    // straight to a GET, without a HEAD and without trying to decipher plain text.
    PlayerPrefs::SetString(Url("doc.json"), "Mon, 01 Jan 2024 00:00:00 GMT");
    TestSupport::LogCapture logs;
    auto command = RunOnce();
    EXPECT_EQ(command->result, Result::Success);
    EXPECT_FALSE(command->fromCache);
    EXPECT_EQ(Heads(), 0u);
    EXPECT_EQ(Gets(), 1u);
    EXPECT_TRUE(logs.Contains(LogType::Log, "CACHE: Load normaly" + Url("doc.json")));
    EXPECT_EQ(CachedText(), "{\"v\":1}");
    EXPECT_TRUE(command->IsEncrypted());
}

TEST_F(CacheCommandTest, ADamagedCacheFileIsForgottenAndFetchedAgain) {
    // Kept to search the log messages for it: a failure to decipher must not print the key.
    const std::string key(Charadix::ContentSettings::Current().cacheKey);
    struct Case {
        const char* name;
        // A function and not a string, because one case alters the copy on disk, which exists only
        // after the run that fills the cache.
        std::function<std::string()> content;
    };
    const Case cases[] = {
        {"not Base64", [] { return std::string("%%% not base64 %%%"); }},
        {"too short", [] { return Engine::Base64Encode(std::string("short")); }},
        // The vector's last byte lands on the padding byte: the padding check fails.
        {"changed padding",
         [this] {
             Engine::Bytes raw;
             EXPECT_TRUE(Engine::TryBase64Decode(Engine::File::ReadAllText(CachePath()), raw));
             // In CBC the vector is XORed into the first block after decryption. The served
             // document has 7 bytes, so it fills one block with 9 bytes of padding; the last one,
             // 0x09, becomes 0x53, which is no valid padding length. A document of 16 bytes or
             // more would have its padding in a later block, and this change would only spoil a
             // character.
             raw.at(15) ^= 0x5A;
             return Engine::Base64Encode(raw);
         }},
        {"another key",
         [] {
             const std::string other = "00000000000000000000000000000000";
             // A fixed vector gives the same bytes on each run. With a random one, deciphering
             // under a wrong key would now and then end in padding that looks valid.
             const Engine::Bytes iv(16, 7);
             // Differs from the served document, so a copy accepted by mistake would show in the
             // text read.
             const std::string plain = "{\"v\":0}";
             return Engine::Base64Encode(
                 Engine::AesCipher::EncryptWithIv(Engine::Bytes(other.begin(), other.end()), iv,
                                                  Engine::Bytes(plain.begin(), plain.end())));
         }},
        {"deciphers but does not read", [] { return Charadix::Encryption::Encrypt("bad doc"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        ASSERT_EQ(RunOnce()->result, Result::Success);
        // Only the file is changed; the date and the mark remain. The HEAD therefore reports no
        // change, the command turns to the cache, fails to read it and sends the GET: one request
        // of each kind.
        Engine::File::WriteAllText(CachePath(), c.content());
        server_.ResetCounts();
        TestSupport::LogCapture logs;
        auto again = RunOnce();
        EXPECT_EQ(again->result, Result::Success);
        EXPECT_FALSE(again->fromCache);
        EXPECT_EQ(again->text, "{\"v\":1}");
        EXPECT_EQ(Heads(), 1u);
        EXPECT_EQ(Gets(), 1u);
        EXPECT_EQ(CachedText(), "{\"v\":1}") << "replaced by a good copy";
        EXPECT_TRUE(logs.Contains(LogType::Warning, "CACHE: Could not read the cache of"));
        for (const auto& m : logs.Messages()) EXPECT_EQ(m.message.find(key), std::string::npos);
    }
}

TEST_F(CacheCommandTest, ADamagedCacheWithTheServerDownEndsAsAFailure) {
    ASSERT_EQ(RunOnce()->result, Result::Success);
    Engine::File::WriteAllText(CachePath(), "garbage");
    // The failed HEAD leads to the cache, the cache cannot be read, and the download that should
    // replace it fails too.
    server_.SetFault("*", ContentServerFault::Status(500));
    auto again = RunOnce();
    EXPECT_EQ(again->result, Result::Failed);
    EXPECT_EQ(again->errorReason(), ErrorReason::DownloadError);
    // The file, its date and its mark go together. If one stayed behind, the next run could take a
    // missing or damaged copy for a usable one.
    EXPECT_FALSE(Engine::File::Exists(CachePath()));
    EXPECT_FALSE(PlayerPrefs::HasKey(Url("doc.json")));
    EXPECT_FALSE(PlayerPrefs::HasKey(MarkKey()));
}

// The opposite of a failed GET: when no HEAD is answered nothing says that the copy is out of
// date, so it is used and the command succeeds.
TEST_F(CacheCommandTest, AServerThatFailsEveryHeadTryFallsBackToTheCache) {
    ASSERT_EQ(RunOnce()->result, Result::Success);
    Tavrix::EventDispatcher dispatcher("app");
    EventCounter failed(dispatcher, Charadix::InitEvent::DOWNLOAD_FAILED);
    // A closed connection fails a HEAD as it fails a GET: no answer, not
    // an answer without a date.
    for (const auto& [name, fault] :
         {std::pair{"an error status", ContentServerFault::Status(503)},
          std::pair{"connections closed", ContentServerFault::Close()}}) {
        SCOPED_TRACE(name);
        server_.SetFault("*", fault);
        server_.ResetCounts();
        failed.count = 0;
        auto again = RunOnce(&dispatcher);
        EXPECT_EQ(again->result, Result::Success);
        EXPECT_TRUE(again->fromCache);
        // Each try is a HEAD of its own, and no GET follows when all of them fail.
        EXPECT_EQ(Heads(), 4u);
        EXPECT_EQ(Gets(), 0u);
        // The event is sent once for the command, not once for each try.
        EXPECT_EQ(failed.count, 1) << "the server failed while the device is online";
    }

    // No server at all: the same.
    server_.Stop();
    failed.count = 0;
    auto offline = RunOnce(&dispatcher);
    EXPECT_EQ(offline->result, Result::Success);
    EXPECT_TRUE(offline->fromCache);
    // A stopped server counts no requests, so the tries are read from the command instead.
    EXPECT_EQ(offline->tries(), 4);
}

// Preferences found damaged take the caches' dates with them. While the
// start-up marks the dates lost, a cache file without its date is still the
// document when the server gives no answer: deciphering vouches for it (a
// file that does not decipher fails). Without the mark such a file may be
// another server's, and a failed download fails.
TEST_F(CacheCommandTest, AFileWhoseDateWasLostIsUsedWhenNoAnswerComes) {
    ASSERT_EQ(RunOnce()->result, Result::Success);
    server_.Stop();
    struct Case {
        const char* name;
        bool datesLost;
        bool damaged;
        Result result;
    };
    const Case cases[] = {
        {"dates lost", true, false, Result::Success},
        {"dates lost, the file damaged", true, true, Result::Failed},
        {"dates not known to be lost", false, false, Result::Failed},
    };
    // A good copy, taken once and written back for each case, since one of them overwrites the
    // file.
    const std::string file = Engine::File::ReadAllText(CachePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the mark is set, so that each case starts from empty preferences and
        // the last one runs without the mark.
        PlayerPrefs::DeleteAll();  // as a preferences file started afresh
        if (c.datesLost) Charadix::CacheDataRemoteCommand::MarkCacheDatesLost();
        Engine::File::WriteAllText(CachePath(), c.damaged ? "not a cache file" : file);
        auto command = RunOnce();
        EXPECT_EQ(command->result, c.result);
        EXPECT_EQ(command->fromCache, c.result == Result::Success);
        // Here even the damaged file stays on disk, unlike a damaged cache whose date is still
        // known.
        EXPECT_TRUE(Engine::File::Exists(CachePath()));
    }
    // Ends the state this test created and checks that it is really gone.
    Charadix::CacheDataRemoteCommand::ForgetCacheDatesLost();
    EXPECT_FALSE(Charadix::CacheDataRemoteCommand::CacheDatesLost());
}

TEST_F(CacheCommandTest, AFailedDownloadFailsEvenWithAnOlderFileOnDisk) {
    ASSERT_EQ(RunOnce()->result, Result::Success);
    // The file and its date stay, but without the mark the copy is not considered, neither before
    // the download nor after it has failed.
    PlayerPrefs::DeleteKey(MarkKey());  // so the next run goes for a GET
    server_.SetFault("*", ContentServerFault::Status(500));
    server_.ResetCounts();
    auto again = RunOnce();
    EXPECT_EQ(again->result, Result::Failed);
    EXPECT_EQ(again->errorReason(), ErrorReason::DownloadError);
    EXPECT_EQ(Gets(), 4u);
}

// Only a failed HEAD falls back to the cache. A HEAD that is answered, but
// says the document changed (or gives no date, as a server that cuts every
// body off does), leads to a GET; when that GET fails, whatever the way,
// the command fails like any download and the older cache stays on disk
// for the next run.
TEST_F(CacheCommandTest, AGetThatFailsAfterAnAnsweredHeadFailsWhateverTheWayAndKeepsTheCache) {
    struct Case {
        const char* name;
        ContentServerFault fault;
    };
    const Case cases[] = {
        {"connection closed", ContentServerFault::Close().OnlyFor("GET")},
        {"truncated body", ContentServerFault::Truncate(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.ClearFaults();
        PlayerPrefs::DeleteAll();
        Serve("doc.json", "{\"v\":1}");
        ASSERT_EQ(RunOnce()->result, Result::Success);
        // Each enciphering uses a fresh vector, so even caching the same text again would change
        // these bytes. Finding them equal afterwards shows the file was not written at all.
        const std::string cached = Engine::File::ReadAllText(CachePath());
        Serve("doc.json", "{\"v\":2345678}");
        Touch("doc.json", 10);
        // The HEAD is answered with the new date; every GET fails.
        server_.SetFault("/doc.json", c.fault);
        server_.ResetCounts();
        auto again = RunOnce();
        EXPECT_EQ(again->result, Result::Failed);
        EXPECT_EQ(again->errorReason(), ErrorReason::DownloadError);
        EXPECT_FALSE(again->fromCache);
        // Each try starts again with the HEAD, which is answered each time.
        EXPECT_EQ(Heads(), 4u);
        EXPECT_EQ(Gets(), 4u);
        EXPECT_EQ(Engine::File::ReadAllText(CachePath()), cached);
    }
    server_.ClearFaults();
}

TEST_F(CacheCommandTest, ACacheFileThatVanishesBeforeTheHeadAnswerFailsWithoutAReason) {
    ASSERT_EQ(RunOnce()->result, Result::Success);
    auto again = std::make_shared<TextCommand>(Url("doc.json"));
    again->Execute();  // the HEAD is out
    // Removed while the request is under way: the command has already seen a cache and settled on
    // a HEAD. The answer says unchanged, so it goes to a file that is no longer there. Nothing was
    // downloaded or parsed, hence no reason is given.
    Engine::File::Delete(CachePath());
    ASSERT_TRUE(RunUntil([&] { return again->result != Result::NotSet; }));
    EXPECT_EQ(again->result, Result::Failed);
    EXPECT_EQ(again->errorReason(), ErrorReason::None);
}

// Encryption refuses an empty text, so there is nothing to store. That is logged as an error, but
// the document itself was delivered and the command succeeds.
TEST_F(CacheCommandTest, AnEmptyDocumentIsNotCachedButTheCommandSucceeds) {
    Serve("doc.json", "");
    TestSupport::LogCapture logs;
    auto command = RunOnce();
    EXPECT_EQ(command->result, Result::Success);
    EXPECT_FALSE(Engine::File::Exists(CachePath()));
    EXPECT_FALSE(command->IsCached());
    EXPECT_TRUE(logs.Contains(LogType::Error, "CACHE: Could not cache"));
}

TEST_F(CacheCommandTest, HostileAnswersEndInAFailureOrTheCacheWithinTheTimeOuts) {
    struct Case {
        const char* name;
        ContentServerFault fault;
        std::string body;
        // Whether a good run fills the cache before the fault is set.
        bool cached;
        Result result;
    };
    const std::string huge(200 * 1024, 'x');  // over the client's body cap
    const Case cases[] = {
        {"500 everywhere", ContentServerFault::Status(500), "{}", false, Result::Failed},
        {"500 everywhere, cached", ContentServerFault::Status(500), "{}", true, Result::Success},
        {"truncated body", ContentServerFault::Truncate(3), "{\"v\":12345}", false, Result::Failed},
        {"unreadable body", ContentServerFault{}, "bad json {{{", false, Result::Failed},
        {"over the body cap", ContentServerFault{}, huge, false, Result::Success},
        {"stalled body", ContentServerFault::Stall(), "{\"v\":1}", false, Result::Failed},
        {"no answer, cached", ContentServerFault::Delay(3000), "{\"v\":1}", true, Result::Success},
    };
    Engine::HttpSettings quick = Settings();
    // Shorter than the delay of 3000 in the last case, so that answer always comes too late and
    // the test itself stays quick.
    quick.totalTimeoutMilliseconds = 300;
    client_->SetSettings(quick);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        server_.ClearFaults();
        // A readable document is served first so that the cached cases can fill their cache; the
        // body under test replaces it afterwards.
        Serve("doc.json", "{\"v\":1}");
        if (c.cached) {
            ASSERT_EQ(RunOnce()->result, Result::Success);
        }
        Serve("doc.json", c.body);
        // With a new date an answered HEAD would rule the copy out, so the cached cases can
        // succeed only through the fallback.
        Touch("doc.json", 10);
        server_.SetFault("*", c.fault);
        auto command = RunOnce();
        EXPECT_EQ(command->result, c.result);
        if (c.cached) {
            EXPECT_TRUE(command->fromCache);
        }
    }
    server_.ClearFaults();
}

TEST(Encryption, FreshVectorEachTimeAndTheTextComesBack) {
    const std::string text = "{\"name\":\"Ünïcödé ✓\"}";
    const std::string a = Charadix::Encryption::Encrypt(text);
    const std::string b = Charadix::Encryption::Encrypt(text);
    // The same text enciphered twice differs because of the random vector, so equal documents
    // cannot be recognised from their files.
    EXPECT_NE(a, b);
    EXPECT_EQ(Charadix::Encryption::Decrypt(a), text);
    EXPECT_EQ(Charadix::Encryption::Decrypt(b), text);

    // The stored form: Base64 of the 16-byte vector, then AES-256-CBC under the key.
    Engine::Bytes raw;
    ASSERT_TRUE(Engine::TryBase64Decode(a, raw));
    // The text is 26 bytes in UTF-8, as the accented letters take two bytes and the tick three.
    // Padded to whole blocks of 16 that is 32, with the vector in front 48.
    ASSERT_EQ(raw.size(), 16u + 32u);
    Engine::Bytes plain;
    // Deciphering with the cipher directly shows that the vector is simply the first 16 bytes and
    // that no further wrapping is involved.
    ASSERT_TRUE(Engine::AesCipher::TryDecrypt(Charadix::Encryption::KEY_BYTES(), raw, plain));
    EXPECT_EQ(std::string(plain.begin(), plain.end()), text);
    EXPECT_EQ(Charadix::Encryption::KEY_BYTES().size(), 32u);
}

TEST(Encryption, EmptyTextIsRefusedByName) {
    try {
        Charadix::Encryption::Encrypt("");
        // Reached only if nothing was thrown. FAIL returns from the test and is not an exception,
        // so the handler below cannot swallow it.
        FAIL();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "plainText");
    }
    try {
        Charadix::Encryption::Decrypt("");
        FAIL();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "cipherText");
    }
}

// Documents cached within a batch have their dates saved once, when the
// last open batch closes or goes, after the copies were synced; until then
// the file on disk holds none of them (a crash then only fetches them
// again). Outside a batch each date is saved as its document is cached.
TEST_F(CacheCommandTest, DatesCachedInABatchAreSavedOnceAfterTheCopiesAreSynced) {
    using Step = Engine::Durability::Step;
    struct Case {
        const char* name;
        bool nested;    // an inner batch closes first, saving nothing
        bool byClose;   // else the batch goes out of scope
    };
    const Case cases[] = {
        {"closed", false, true},
        {"dropped when its run stopped", false, false},
        {"the outer of two batches", true, true},
    };
    const std::vector<std::string> docs = {"a.json", "b.json", "c.json"};
    // Each document has its own name and thus its own URL, date and cache file.
    for (const std::string& doc : docs) Serve(doc, "{\"doc\":\"" + doc + "\"}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        // Writes the emptied preferences to disk, so dates saved by the previous case are not
        // counted. It runs before the observer is set and so does not appear among the steps.
        ASSERT_TRUE(PlayerPrefs::Save());
        const std::string prefsFile = PlayerPrefs::Store().FilePath();
        std::vector<std::pair<Step, std::string>> steps;
        // The observer holds a reference to steps, which lives for one case only, so it must be
        // removed before the case ends.
        Engine::Durability::SetObserver(
            [&steps](Step step, const std::string& path) { steps.emplace_back(step, path); });
        const auto savedDates = [&] {
            // Opens the store from disk anew. PlayerPrefs would answer from memory, where the
            // dates may already be although nothing was saved.
            Engine::PreferencesStore onDisk((data_.path() / "data").string());
            int dates = 0;
            for (const std::string& doc : docs) dates += onDisk.HasKey(Url(doc));
            return dates;
        };
        {
            // Held in an optional so that the order in which the two batches end can be chosen;
            // in_place opens the outer one at once, the inner stays empty unless the case is
            // nested.
            std::optional<Charadix::CacheDataRemoteCommand::DateBatch> outer(std::in_place);
            std::optional<Charadix::CacheDataRemoteCommand::DateBatch> inner;
            if (c.nested) inner.emplace();
            for (const std::string& doc : docs) {
                auto command = std::make_shared<TextCommand>(Url(doc), nullptr, doc);
                command->Execute();
                ASSERT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
                ASSERT_EQ(command->result, Result::Success);
            }
            EXPECT_EQ(savedDates(), 0) << "nothing saved while the batch is open";
            // Does nothing when no inner batch was opened.
            inner.reset();
            EXPECT_EQ(savedDates(), 0) << "an inner batch leaves the saving to the outer";
            if (c.byClose) {
                // Close saves immediately. The batch is then destroyed at the end of the block,
                // which must not save again; the single step expected below depends on that.
                outer->Close();
                EXPECT_EQ(savedDates(), 3);
            }
        }
        Engine::Durability::SetObserver(nullptr);
        EXPECT_EQ(savedDates(), 3) << "every date is on disk once the batch is done";
        std::vector<Step> prefsSteps;
        bool syncedBefore = false;
        for (const auto& [step, path] : steps) {
            // Set only by a sync seen before the first step on the preferences file, which is the
            // order that matters: a date on disk without its copy would vouch for a file that may
            // not have survived.
            if (step == Step::Synced && prefsSteps.empty()) syncedBefore = true;
            if (path == prefsFile) prefsSteps.push_back(step);
        }
        // One entry means one save for three documents.
        EXPECT_EQ(prefsSteps, std::vector<Step>{Step::Flushed}) << "the preferences saved once";
        EXPECT_TRUE(syncedBefore) << "the cached copies are durable before their dates";
        for (const std::string& doc : docs) {
            SCOPED_TRACE(doc);
            // Never executed: a new command answers both questions from the file and the stored
            // preferences.
            auto again = std::make_shared<TextCommand>(Url(doc), nullptr, doc);
            EXPECT_TRUE(again->IsCached() && again->IsEncrypted());
        }
    }

    // Outside a batch the date is on disk as soon as the document is.
    PlayerPrefs::DeleteAll();
    // Clears the file on disk as well, so a date found there afterwards must come from the run
    // below.
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_EQ(RunOnce()->result, Result::Success);
    Engine::PreferencesStore onDisk((data_.path() / "data").string());
    EXPECT_TRUE(onDisk.HasKey(Url("doc.json")));
}

TEST(Encryption, AByteOrderMarkSelectsTheEncodingAndIsDropped) {
    const Engine::Bytes key = Charadix::Encryption::KEY_BYTES();
    struct Case {
        std::string plain;
        const char* text;
    };
    // The UTF-16 texts contain zero bytes, so they are built with an explicit length: two bytes of
    // mark and three characters of two bytes make 8. Without the length the string would end at
    // the first zero.
    const Case cases[] = {
        {"\xEF\xBB\xBF{\"a\":1}", "{\"a\":1}"},
        {std::string("\xFF\xFE{\0\"\0}\0", 8), "{\"}"},
        {std::string("\xFE\xFF\0{\0\"\0}", 8), "{\"}"},
    };
    for (const Case& c : cases) {
        // Enciphers the raw bytes with the cipher itself, so the mark reaches Decrypt exactly as
        // written here.
        const std::string stored = Engine::AesCipher::EncryptToBase64(key, c.plain);
        EXPECT_EQ(Charadix::Encryption::Decrypt(stored), c.text);
    }
}

}  // namespace
}  // namespace RemoteTests

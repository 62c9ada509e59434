/*
 * Exercises the deck list download from the served plist to the encrypted JSON cache and back,
 * including what happens when either copy cannot be read. Three things carry state from one
 * command to the next: the served file with its modification date, the cache file, and the date
 * stored in the preferences under the list's URL. The tests change one of these between runs and
 * then compare deck ids, GET counts and log lines. Loops over several cases clear the preferences
 * first, so that a date stored by one case does not decide the next.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/system/files.h"
#include "engine/system/player_prefs.h"
#include "game/content/downloads/download_deck_list_command.h"
#include "game/content/remote/encryption.h"
#include "tests/game/content/remote/remote_fixture.h"
#include "tests/support/log_capture.h"

namespace RemoteTests {
namespace {

using Charadix::DeckConfigPtr;
using Charadix::DownloadDeckListCommand;
using Charadix::ErrorReason;
using Result = Tavrix::BaseCommand::Result;

// Used in three forms: as a path below the served site, with a leading slash as the key for
// request counts, and through Url() as the preferences key of the stored date.
constexpr const char* kPath = "charadix/net.charadix.Charadix.Decks.plist";

// A deck list as the server publishes it.
std::string DeckList(const std::vector<std::string>& ids) {
    std::string decks;
    // Ids go into the XML unescaped, so they must not hold markup characters. With no ids the
    // result is still a well-formed plist whose Decks array is empty.
    for (const std::string& id : ids)
        decks += "<dict><key>DeckIdentifier</key><string>" + id + "</string></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>Decks</key><array>" +
           decks + "</array></dict></plist>\n";
}

class DeckListCommandTest : public RemoteFixture {
  protected:
    // Makes a new command each time, so a later run can know of an earlier one only through the
    // cache file and the preferences. The wait is checked with EXPECT_TRUE because the fatal
    // ASSERT macros cannot be used in a function that returns a value.
    std::shared_ptr<DownloadDeckListCommand> RunOnce() {
        auto command = std::make_shared<DownloadDeckListCommand>(nullptr, 3, 1);
        command->Execute();
        EXPECT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
        return command;
    }
    // Dereferences the list without a check, so call it only for a command that succeeded.
    static std::vector<std::string> Ids(const DownloadDeckListCommand& command) {
        std::vector<std::string> ids;
        for (const auto& deck : command.DeckConfigList()->allDecks()) ids.push_back(deck->deckId);
        return ids;
    }
    std::string CachePath() const { return (data_.path() / "data" / "deckList.json").string(); }
};

TEST_F(DeckListCommandTest, AnUnchangedListIsReadFromItsSavedFormNotParsedAgain) {
    Serve(kPath, DeckList({"net.charadix.Deck.Animals", "net.charadix.Deck.Food"}));
    auto first = RunOnce();
    ASSERT_EQ(first->result, Result::Success);
    EXPECT_EQ(Ids(*first),
              (std::vector<std::string>{"net.charadix.Deck.Animals", "net.charadix.Deck.Food"}));
    EXPECT_FALSE(first->request()->disposed()) << "the request stays readable";
    const std::string cached =
        Charadix::Encryption::Decrypt(Engine::File::ReadAllText(CachePath()));
    EXPECT_NE(cached.find("\"serializedDeckData\""), std::string::npos);

    // The server's copy keeps its date but no longer reads: the cached
    // list is what the command gives.
    const fs::path served = site_.path() / kPath;
    // The date is read before Serve rewrites the file and is put back afterwards. Otherwise the
    // new date would mark the list as changed and the broken body would be fetched.
    const auto date = fs::last_write_time(served);
    Serve(kPath, "<plist><dict><key>Decks</key><array><dict>");
    fs::last_write_time(served, date);
    auto second = RunOnce();
    ASSERT_EQ(second->result, Result::Success);
    EXPECT_EQ(Ids(*second), Ids(*first));
    // Counts are not reset between the runs, so the single GET is the first command's.
    EXPECT_EQ(server_.RequestCount("/" + std::string(kPath), "GET"), 1u);
    EXPECT_EQ(second->ToString(), "DownloadDeckListCommand");
}

// A look at the stored list ahead of the command gives what the command
// would read from its cache, and changes nothing: a copy that does not read
// stays for the command to find out about.
TEST_F(DeckListCommandTest, APeekAtTheStoredListChangesNothing) {
    // This command is never executed; it only looks, before and after another command has filled
    // the cache.
    const DownloadDeckListCommand peeker(nullptr, 3, 1);
    EXPECT_FALSE(peeker.PeekStoredList()) << "nothing cached yet";
    Serve(kPath, DeckList({"net.charadix.Deck.Animals", "net.charadix.Deck.Food"}));
    ASSERT_EQ(RunOnce()->result, Result::Success);
    auto peeked = peeker.PeekStoredList();
    ASSERT_TRUE(peeked);
    ASSERT_EQ(peeked->list->allDecks().size(), 2u);
    EXPECT_EQ(peeked->list->allDecks()[1]->deckId, "net.charadix.Deck.Food");

    // Damages the cache but leaves the stored date alone. The log capture starts after this, so it
    // covers the failed look and nothing earlier.
    Engine::File::WriteAllText(CachePath(), "not a cipher text");
    const std::string date = Engine::PlayerPrefs::GetString(Url(kPath), "");
    TestSupport::LogCapture log;
    EXPECT_FALSE(peeker.PeekStoredList());
    EXPECT_EQ(Engine::File::ReadAllText(CachePath()), "not a cipher text");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Url(kPath), ""), date);
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "deck"));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "deck"));
}

// A list read ahead from the cache stands in for parsing it only while the
// cache holds the very text it was read from; a list the server changed is
// downloaded as ever.
TEST_F(DeckListCommandTest, AListReadAheadIsTakenOnlyForTheSameCachedText) {
    const std::vector<std::string> before = {"net.charadix.Deck.Animals", "net.charadix.Deck.Food"};
    const std::vector<std::string> after = {"net.charadix.Deck.Sports"};
    struct Case {
        const char* name;
        bool serverChanged;
        bool cachedSince;  // the command's cache took the new list after the look
        bool taken;
        std::vector<std::string> ids;
        std::size_t gets;
    };
    // In the first case the look is used and nothing is fetched. In the second, another run has
    // already cached the new list, so the text differs from what was read ahead, yet no GET is
    // needed. In the third the cache still matches the look, but the server's newer list wins at
    // the cost of one GET.
    const Case cases[] = {
        {"unchanged", false, false, true, before, 0},
        {"cached anew since the look", true, true, false, after, 0},
        {"changed on the server", true, false, false, after, 1},
    };
    const fs::path served = site_.path() / kPath;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cache file of the former case is still there; without its stored date the next run
        // downloads the list again and overwrites it.
        Engine::PlayerPrefs::DeleteAll();
        Serve(kPath, DeckList(before));
        ASSERT_EQ(RunOnce()->result, Result::Success);
        auto ahead = DownloadDeckListCommand(nullptr, 3, 1).PeekStoredList();
        ASSERT_TRUE(ahead);
        // Keeps its own handle on the list, because the look is moved into the command below and
        // the handle is needed for the comparison.
        const auto peeked = ahead->list;
        if (c.serverChanged) {
            const auto date = fs::last_write_time(served);
            Serve(kPath, DeckList(after));
            // HTTP dates count whole seconds, so two writes close together could carry the same
            // date. An hour's step makes the change certain to show.
            fs::last_write_time(served, date + std::chrono::hours(1));
        }
        // This run does the download for the second case, and the counts are reset after it, which
        // is why that case expects 0 GETs.
        if (c.cachedSince) {
            ASSERT_EQ(RunOnce()->result, Result::Success);
        }
        server_.ResetCounts();
        auto command = std::make_shared<DownloadDeckListCommand>(nullptr, 3, 1);
        // Has to come before Execute, which is when the command chooses between the list read
        // ahead and parsing the cached text. The look is moved from and must not be used
        // afterwards.
        command->UseStoredListReadAhead(std::move(*ahead));
        command->Execute();
        ASSERT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
        ASSERT_EQ(command->result, Result::Success);
        // Compares the handles, not the contents: in the unchanged case a freshly parsed list
        // would have equal ids but would be another object.
        EXPECT_EQ(command->DeckConfigList() == peeked, c.taken);
        EXPECT_EQ(Ids(*command), c.ids);
        EXPECT_EQ(server_.RequestCount("/" + std::string(kPath), "GET"), c.gets);
        // What a command without the look reads now.
        EXPECT_EQ(Ids(*RunOnce()), Ids(*command));
    }
}

TEST_F(DeckListCommandTest, ListsThatDoNotReadOrStayEmptyFailWithAParsingError) {
    struct Case {
        const char* name;
        std::string body;
        std::size_t gets;
        const char* log;
    };
    // A list that does not parse fails after one GET. A list that parses but leaves no decks is
    // fetched once more before the command gives up, hence 2. Ids with a foreign prefix are left
    // out, so a list holding nothing else counts as empty.
    const Case cases[] = {
        {"unreadable", "<plist><dict><key>Decks</key><array><dict>", 1,
         "Error Parsing Deck configuration: "},
        {"empty twice", DeckList({}), 2, "The deck list is empty again"},
        {"only ids of other publishers", DeckList({"com.other.Deck.A"}), 2,
         "The deck list is empty again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::PlayerPrefs::DeleteAll();
        Serve(kPath, c.body);
        server_.ResetCounts();
        TestSupport::LogCapture logs;
        auto command = RunOnce();
        EXPECT_EQ(command->result, Result::Failed);
        EXPECT_EQ(command->errorReason(), ErrorReason::DataParsingError);
        EXPECT_EQ(server_.RequestCount("/" + std::string(kPath), "GET"), c.gets);
        EXPECT_TRUE(logs.Contains(Engine::LogType::Error, c.log));
        // Nothing was cached by this case or an earlier one, so there is no stored list to fall
        // back on and the command has to fail.
        EXPECT_FALSE(Engine::File::Exists(CachePath()));
    }
}

// An installed game keeps the deck list it had when the server sends one
// that downloads but does not read: the stored list stands in, the reason
// is logged, and the stored date is not replaced, so the next start asks
// again and takes a mended list.
TEST_F(DeckListCommandTest, AListThatDoesNotReadFallsBackToTheStoredOne) {
    const std::vector<std::string> played = {"net.charadix.Deck.Animals", "net.charadix.Deck.Food"};
    struct Case {
        const char* name;
        std::string body;
    };
    // Each body fails for a different reason. The bytes FF and FE never occur in UTF-8. The last
    // body is a readable list padded with kMaxListBytes spaces, so it exceeds the limit by the
    // length of the list itself, and size is the only ground for refusing it.
    const Case cases[] = {
        {"malformed", "<plist><dict><key>Decks</key><array><dict>"},
        {"not UTF-8",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist><dict><key>Decks</key>"
         "<array><dict><key>DeckIdentifier</key><string>\xff\xfe</string></dict>"
         "</array></dict></plist>"},
        {"empty", DeckList({})},
        {"larger than a deck list may be",
         DeckList({"net.charadix.Deck.A"}) +
             std::string(DownloadDeckListCommand::kMaxListBytes, ' ')},
    };
    Engine::HttpSettings roomy = Settings();
    // 64 MiB, far above the padded list, so the HTTP client lets it through and the command's own
    // limit is what refuses it.
    roomy.maxBodyBytes = 64u << 20;
    roomy.totalTimeoutMilliseconds = 0;  // 16 MB on a busy machine
    client_->SetSettings(roomy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::PlayerPrefs::DeleteAll();
        Serve(kPath, DeckList(played));
        ASSERT_EQ(RunOnce()->result, Result::Success);
        const std::string storedDate = Engine::PlayerPrefs::GetString(Url(kPath), "");
        Serve(kPath, c.body);
        Touch(kPath, 30);
        TestSupport::LogCapture logs;
        auto command = RunOnce();
        ASSERT_EQ(command->result, Result::Success);
        // Success alone does not tell the two sources apart; this flag does, and it is false again
        // once the mended list is read.
        EXPECT_TRUE(command->usedStoredList());
        EXPECT_EQ(Ids(*command), played);
        EXPECT_TRUE(logs.Contains(Engine::LogType::Error, "the stored deck list is used"));
        EXPECT_EQ(Engine::PlayerPrefs::GetString(Url(kPath), ""), storedDate);

        Serve(kPath, DeckList({"net.charadix.Deck.Sports"}));
        Touch(kPath, 60);
        auto mended = RunOnce();
        ASSERT_EQ(mended->result, Result::Success);
        EXPECT_FALSE(mended->usedStoredList());
        EXPECT_EQ(Ids(*mended), (std::vector<std::string>{"net.charadix.Deck.Sports"}));
    }
}

// One record whose value does not read (a content version out of range, a
// date that is no date) is dropped with a line naming it; the others stay.
TEST_F(DeckListCommandTest, ABadRecordDropsThatRecordNotTheList) {
    // Builds a deck with one extra key, whose type tag and value the caller picks freely, so a
    // value can disagree with its tag.
    const auto record = [](const std::string& id, const std::string& key, const std::string& tag,
                           const std::string& value) {
        return "<dict><key>DeckIdentifier</key><string>" + id + "</string><key>" + key + "</key><" +
               tag + ">" + value + "</" + tag + "></dict>";
    };
    // A and E are sound. B's version has twenty digits, more than a 64-bit integer holds, C's date
    // is plain words, and D's version is a string that is no number. Bad records stand between the
    // good ones, so E also shows that reading goes on after a failure.
    Serve(kPath,
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
          "<key>Decks</key><array>" +
              record("net.charadix.Deck.A", "ContentVersion", "integer", "3") +
              record("net.charadix.Deck.B", "ContentVersion", "integer", "99999999999999999999") +
              record("net.charadix.Deck.C", "DisplayAfterDate", "string", "no date") +
              record("net.charadix.Deck.D", "ContentVersion", "string", "three") +
              record("net.charadix.Deck.E", "ContentVersion", "integer", "5") +
              "</array></dict></plist>\n");
    TestSupport::LogCapture logs;
    auto command = RunOnce();
    ASSERT_EQ(command->result, Result::Success);
    EXPECT_EQ(Ids(*command),
              (std::vector<std::string>{"net.charadix.Deck.A", "net.charadix.Deck.E"}));
    // The id is searched for together with its closing quote, so a longer id that merely starts
    // the same would not match.
    for (const char* dropped :
         {"net.charadix.Deck.B", "net.charadix.Deck.C", "net.charadix.Deck.D"})
        EXPECT_TRUE(logs.Contains(Engine::LogType::Warning, std::string("for \"") + dropped + "\""))
            << dropped;
}

}  // namespace
}  // namespace RemoteTests

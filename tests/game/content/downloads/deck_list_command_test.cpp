#include <gtest/gtest.h>

#include "engine/system/files.h"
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

constexpr const char* kPath = "charadix/net.charadix.Charadix.Decks.plist";

// A deck list as the server publishes it.
std::string DeckList(const std::vector<std::string>& ids) {
    std::string decks;
    for (const std::string& id : ids)
        decks += "<dict><key>DeckIdentifier</key><string>" + id + "</string></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>Decks</key><array>" +
           decks + "</array></dict></plist>\n";
}

class DeckListCommandTest : public RemoteFixture {
  protected:
    std::shared_ptr<DownloadDeckListCommand> RunOnce() {
        auto command = std::make_shared<DownloadDeckListCommand>(nullptr, 3, 1);
        command->Execute();
        EXPECT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
        return command;
    }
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
    const auto date = fs::last_write_time(served);
    Serve(kPath, "<plist><dict><key>Decks</key><array><dict>");
    fs::last_write_time(served, date);
    auto second = RunOnce();
    ASSERT_EQ(second->result, Result::Success);
    EXPECT_EQ(Ids(*second), Ids(*first));
    EXPECT_EQ(server_.RequestCount("/" + std::string(kPath), "GET"), 1u);
    EXPECT_EQ(second->ToString(), "DownloadDeckListCommand");
}

TEST_F(DeckListCommandTest, ListsThatDoNotReadOrStayEmptyFailWithAParsingError) {
    struct Case {
        const char* name;
        std::string body;
        std::size_t gets;
        const char* log;
    };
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
        EXPECT_FALSE(Engine::File::Exists(CachePath()));
    }
}

}  // namespace
}  // namespace RemoteTests

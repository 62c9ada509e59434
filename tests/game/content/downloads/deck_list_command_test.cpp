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

// Stands in for the property-list reader: one deck id per line, "fail"
// does not read. Counts its calls.
class DeckListCommandTest : public RemoteFixture {
  protected:
    void SetUp() override {
        RemoteFixture::SetUp();
        DownloadDeckListCommand::SetReader([this](std::string_view text) {
            ++reads_;
            std::vector<DeckConfigPtr> records;
            if (text == "fail") throw Engine::FormatException("bad list");
            std::size_t start = 0;
            while (start < text.size()) {
                std::size_t end = text.find('\n', start);
                if (end == std::string_view::npos) end = text.size();
                auto record = std::make_shared<Charadix::DeckConfig>();
                record->deckId = std::string(text.substr(start, end - start));
                records.push_back(record);
                start = end + 1;
            }
            return records;
        });
    }
    void TearDown() override {
        DownloadDeckListCommand::SetReader(nullptr);
        RemoteFixture::TearDown();
    }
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
    int reads_ = 0;
};

TEST_F(DeckListCommandTest, AnUnchangedListIsReadFromItsSavedFormNotParsedAgain) {
    Serve(kPath, "net.charadix.Deck.Animals\nnet.charadix.Deck.Food");
    auto first = RunOnce();
    ASSERT_EQ(first->result, Result::Success);
    EXPECT_EQ(Ids(*first),
              (std::vector<std::string>{"net.charadix.Deck.Animals", "net.charadix.Deck.Food"}));
    EXPECT_FALSE(first->request()->disposed()) << "the request stays readable";
    const std::string cached =
        Charadix::Encryption::Decrypt(Engine::File::ReadAllText(CachePath()));
    EXPECT_NE(cached.find("\"serializedDeckData\""), std::string::npos);

    auto second = RunOnce();
    ASSERT_EQ(second->result, Result::Success);
    EXPECT_EQ(reads_, 1) << "the property list is read once";
    EXPECT_EQ(Ids(*second), Ids(*first));
    EXPECT_EQ(server_.RequestCount("/" + std::string(kPath), "GET"), 1u);
    EXPECT_EQ(second->ToString(), "DownloadDeckListCommand");
}

TEST_F(DeckListCommandTest, ListsThatDoNotReadOrStayEmptyFailWithAParsingError) {
    struct Case {
        const char* name;
        const char* body;
        bool withReader;
        std::size_t gets;
        const char* log;
    };
    const Case cases[] = {
        {"unreadable", "fail", true, 1, "Error Parsing Deck configuration: bad list"},
        {"empty twice", "", true, 2, "The deck list is empty again"},
        {"no reader", "net.charadix.Deck.Animals", false, 1, "Error Parsing Deck configuration: "},
    };
    // The case without a reader comes last: it takes the reader away.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::PlayerPrefs::DeleteAll();
        if (!c.withReader) DownloadDeckListCommand::SetReader(nullptr);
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

// A deck update killed at any moment: the process is forked, the child runs
// a real download of the deck's new zip from its own loopback server and
// is killed with SIGKILL after a delay that walks across the whole update.
// Whatever moment the kill lands on, the deck's folder is the old one or the
// new one, each whole.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/net/http/curl_http_client.h"
#include "engine/net/http/web_requests.h"
#include "engine/net/server/content_server.h"
#include "engine/system/application.h"
#include "engine/system/time.h"
#include "framework/presentation/actions/action_manager.h"
#include "game/content/deckloading/download_deck_data_command.h"
#include "tests/game/content/deckloading/deck_zip_support.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace DeckLoadingTests {
namespace {

constexpr const char* kDeck = "net.charadix.Deck.Animals";

Files Deck(const std::string& tag, int files) {
    Files deck = {{"Deck.plist", PlistFile(tag)}, {"Cover.png", ImageFile()}, {"Back.png", tag}};
    for (int i = 0; i < files; ++i)
        deck["en.lproj/part" + std::to_string(i) + ".txt"] = std::string(2048, char('a' + i % 26));
    return deck;
}

class DeckUpdateKillTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        previousData_ = Engine::Application::PersistentDataPath();
        Engine::Application::SetPersistentDataPath(Data().string());
        fs::create_directories(Data());
        holder_ = Engine::SceneObject::Create("Actions");
        holder_->AddComponent<Tavrix::ActionManager>();
    }
    void TearDown() override {
        Engine::Application::SetPersistentDataPath(previousData_);
        SceneFixture::TearDown();
    }
    fs::path Data() const { return data_.path() / "data"; }

    // In the child: the whole update, then an exit code (0 done).
    [[noreturn]] void UpdateInChild() {
        Engine::ContentServer server(site_.str());
        if (!server.Start()) ::_exit(3);
        Engine::HttpSettings settings;
        settings.allowLoopbackHttp = true;
        auto client = std::make_shared<Engine::CurlHttpClient>(settings);
        Engine::WebRequests::SetClient(client);
        auto deck = std::make_shared<Charadix::DeckConfig>();
        deck->deckId = kDeck;
        deck->downloadContentsUrl = server.baseUrl() + "/decks/animals.zip";
        auto command = std::make_shared<Charadix::DownloadDeckDataCommand>(deck, nullptr);
        command->Execute();
        for (int i = 0; i < 4000 && command->result == Tavrix::BaseCommand::Result::NotSet; ++i) {
            client->WaitForActivity(5);
            Frame(0.05f);
        }
        ::_exit(command->result == Tavrix::BaseCommand::Result::Success ? 0 : 4);
    }
    // Forks the update; kills it after delay unless it ended first. The
    // child's exit status, or -1 when it was killed.
    int RunChild(std::chrono::microseconds delay, bool kill) {
        const pid_t pid = ::fork();
        if (pid == 0) UpdateInChild();
        if (kill) {
            std::this_thread::sleep_for(delay);
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TestSupport::TempDir site_;
    TestSupport::TempDir data_;
    TestSupport::TempDir expected_;
    Engine::SceneObject* holder_ = nullptr;
    std::string previousData_;
};

TEST_F(DeckUpdateKillTest, AKilledUpdateLeavesTheOldFolderOrTheNewOneWhole) {
    const Files oldDeck = Deck("old", 40), newDeck = Deck("new", 120);
    WriteTree(expected_.path() / "old", oldDeck);
    WriteTree(expected_.path() / "new", newDeck);
    const Files oldTree = ReadTree(expected_.path() / "old");
    const Files newTree = ReadTree(expected_.path() / "new");
    fs::create_directories(site_.path() / "decks");
    std::ofstream(site_.path() / "decks" / "animals.zip", std::ios::binary) << ZipOf(newDeck);

    // How long a whole update takes, so the kills walk across all of it.
    WriteTree(Data() / kDeck, oldDeck);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunChild({}, false), 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    ASSERT_EQ(ReadTree(Data() / kDeck), newTree);

    constexpr int kKills = 60;
    for (int i = 0; i < kKills; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i));
        fs::remove_all(Data() / kDeck);
        WriteTree(Data() / kDeck, oldDeck);
        RunChild(whole * i / kKills, true);
        const Files after = ReadTree(Data() / kDeck);
        EXPECT_TRUE(after == oldTree || after == newTree)
            << "the folder holds " << after.size() << " entries";
        // The next start clears what the killed update left.
        Charadix::DownloadDeckDataCommand::RemoveLeftoverStagingFolders();
        for (const auto& entry : fs::directory_iterator(Data()))
            EXPECT_EQ(entry.path().filename().string(), kDeck);
    }
}

}  // namespace
}  // namespace DeckLoadingTests

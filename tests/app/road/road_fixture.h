#pragma once
// The content road against the real loopback content server over a copy of
// the generated tree: the fixture the healthy and the hostile suites share.
// Frames run on the manual clock; between frames the test waits on the
// client's sockets, bounded in wall time.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/content/embedded_content.h"
#include "app/content/sample_content.h"
#include "app/road/content_road.h"
#include "app/road/terminal_popups.h"
#include "engine/net/archive/zip_archive.h"
#include "engine/net/http/curl_http_client.h"
#include "engine/net/http/web_requests.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/system/datetime.h"
#include "engine/system/files.h"
#include "engine/system/player_prefs.h"
#include "engine/system/time.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/remote/network_monitor.h"
#include "tests/engine/net/zip_test_support.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace RoadTests {

namespace fs = std::filesystem;
using Charadix::ContentRoad;
using Charadix::ContentSettings;
using Engine::ContentServerFault;
using Result = Tavrix::BaseCommand::Result;

// Every file under a folder with its bytes, by relative path.
inline std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        if (entry.is_directory()) {
            files[relative + "/"] = "";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        files[relative] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

inline void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Moves a file's time forward, so the server's "Last-Modified" changes and
// the caches ask for it again.
inline void Age(const fs::path& path, int seconds) {
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(seconds));
}

class ContentRoadTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::Time::setMaximumDeltaTime(100.f);
        fs::copy(Charadix::SampleContent::BuiltContentFolder(), site(),
                 fs::copy_options::recursive);
        Write(root_.path() / "sentinel" / "keep.txt", "sentinel");
        previousData_ = Engine::Application::PersistentDataPath();
        Engine::Application::SetPersistentDataPath(data().string());
        Engine::PlayerPrefs::Reopen();
        ASSERT_TRUE(server_.Start(site().string()));
        ContentSettings::SetCurrent(
            Charadix::SampleContent::PointedAt(ContentSettings{}, server_.baseUrl()));
        Engine::HttpSettings quick;
        quick.allowLoopbackHttp = true;
        quick.connectTimeoutMilliseconds = 500;
        quick.totalTimeoutMilliseconds = 800;
        client_ = std::make_shared<Engine::CurlHttpClient>(quick);
        Engine::WebRequests::SetClient(client_);
        outside_ = Snapshot(root_.path() / "sentinel");
        localData_ = std::make_unique<Charadix::CharadixLocalData>(
            std::make_shared<Tavrix::PreferencesDataStore>());
        components_.Register(localData_.get());
    }
    void TearDown() override {
        Engine::Application::ClearQuitRequest();
        components_.Unregister(localData_.get());
        Engine::WebRequests::SetClient(nullptr);
        client_.reset();
        server_.Stop();
        ContentSettings::Reset();
        Charadix::NetworkMonitor::SetStatusForTests(Charadix::ConnectionStatus::Unset);
        Engine::PlayerPrefs::Reopen();
        Engine::Application::SetPersistentDataPath(previousData_);
        Engine::Time::setMaximumDeltaTime(1.f / 3.f);
        SceneFixture::TearDown();
    }

    fs::path site() const { return root_.path() / "site"; }
    fs::path data() const { return root_.path() / "data"; }
    fs::path DeckListFile() const {
        return site() / Charadix::SampleContent::DeckListPath(ContentSettings::Current());
    }

  public:
    struct Run {
        ContentRoad::Outcome outcome;
        std::string catalogue;
        double seconds = 0;
        // The decks that can be played after the run, by id.
        std::set<std::string> playable;
    };

  protected:
    // One start's road with a fresh game model, as a new process has.
    Run RunRoad(double limitSeconds = kLimitSeconds) {
        Charadix::NetworkMonitor::SetStatusForTests(Charadix::ConnectionStatus::Unset);
        Charadix::GameData gameData;
        ContentRoad road(gameData, nullptr, client_, &components_);
        const auto started = std::chrono::steady_clock::now();
        Run run;
        run.outcome = road.Run(
            [this] {
                client_->WaitForActivity(5);
                Frame(0.05f);
            },
            limitSeconds);
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        run.catalogue =
            Charadix::Catalogue(gameData, run.outcome.deckList.get(), Engine::DateTime::UtcNow());
        if (run.outcome.deckList)
            for (const auto& deck : run.outcome.deckList->allDecks()) {
                const auto data = gameData.GetDeckData(deck->deckId);
                if (data && !data->localizedDeckData.empty()) run.playable.insert(deck->deckId);
            }
        return run;
    }

    // The served tree as the build made it again, every file dated later,
    // so the caches fetch what changed.
    void RestoreSite(int laterBy = 120) {
        server_.server()->ClearFaults();
        fs::remove_all(site());
        fs::copy(Charadix::SampleContent::BuiltContentFolder(), site(),
                 fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(site()))
            if (entry.is_regular_file()) Age(entry.path(), laterBy);
    }

    // Every entry beside the data folder, and the sentinel's contents, as
    // they were before the road ran.
    void ExpectNothingOutsideTouched() {
        EXPECT_EQ(Snapshot(root_.path() / "sentinel"), outside_);
        for (const auto& entry : fs::directory_iterator(root_.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "site" || name == "data" || name == "sentinel")
                << "the road wrote " << entry.path();
        }
    }

    // Rewrites a served deck zip with everything it held plus entries that
    // would land outside the deck's folder: up and out by "..", by an
    // absolute name, and through a link to the sentinel folder.
    void SlipInto(const fs::path& zip) {
        auto archive = Engine::ZipArchive::Open(Engine::File::ReadAllBytes(zip.string()));
        ASSERT_TRUE(archive) << zip;
        std::vector<NetTests::ZipItem> items;
        for (const Engine::ZipEntry& e : archive->entries()) {
            if (e.isDirectory) {
                items.push_back({e.fullName, "", NetTests::ZipItem::Kind::Directory});
                continue;
            }
            Engine::Bytes content;
            ASSERT_TRUE(archive->ReadEntry(e, content)) << e.fullName;
            items.push_back({e.fullName, std::string(content.begin(), content.end())});
        }
        const fs::path sentinel = root_.path() / "sentinel";
        for (const std::string& name :
             {std::string("../../sentinel/slip-up.txt"), std::string("../slip-beside.txt"),
              std::string("Additions/../../../sentinel/slip-deep.txt"),
              (sentinel / "slip-absolute.txt").string(), std::string("/slip-root.txt")})
            items.push_back({name, "slipped"});
        // Refused as a link; the file after it then lands in a plain folder
        // of that name inside the deck's folder.
        items.push_back({"link-out", sentinel.string(), NetTests::ZipItem::Kind::Symlink});
        items.push_back({"link-out/keep.txt", "slipped"});
        Engine::File::WriteAllBytes(zip.string(), NetTests::MakeZip(items));
    }

    static constexpr double kLimitSeconds = 30.0;

    TestSupport::TempDir root_;
    Charadix::SampleContent::EmbeddedContentServer server_;
    std::shared_ptr<Engine::CurlHttpClient> client_;
    std::map<std::string, std::string> outside_;
    Tavrix::GameComponents components_;
    std::unique_ptr<Charadix::CharadixLocalData> localData_;
    std::string previousData_;
};

}  // namespace RoadTests

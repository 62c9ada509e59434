#pragma once
// The results screen over the round screen's fixture: the screen built by
// its builder under the canvas, the registry's file manager (a temporary
// data folder and movies folder), the stored data in memory, the game's
// popups with an instant mover, a recording attribution service, and
// recorders of shares and opened addresses. Rounds are scripted: a session
// of words with their verdicts, a replay or none, a deck.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/capture/capture_authorization.h"
#include "engine/device/device_info.h"
#include "engine/os/permissions.h"
#include "engine/os/share.h"
#include "engine/os/storage_paths.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "engine/telemetry/attribution.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/round/recording/file_manager.h"
#include "game/round/recording/recording_support.h"
#include "game/round/results/result_screen_builder.h"
#include "tests/game/round/screens/round_screen_fixture.h"
#include "tests/support/temp_dir.h"

namespace Tavrix {
class PopupFactory;
}

namespace Charadix::ResultTests {

using namespace RoundScreenTests;

// The game's popups under the canvas, shown at once, in the registry.
Tavrix::PopupManager* InstallPopups(Engine::RectTransform* canvas, Tavrix::GameComponents& registry);

inline std::vector<std::string>& OpenedUrls() {
    static std::vector<std::string> urls;
    return urls;
}

// A card of the round and its verdict.
struct Word {
    std::string text;
    bool correct = false;
};

class ResultScreenFixture : public RoundScreenFixture {
  protected:
    void SetUp() override {
        RoundScreenFixture::SetUp();
        for (SoundID id : {SoundID::ScoreCard, SoundID::ScoreCardCorrect, SoundID::CardPass, SoundID::ButtonDown,
                           SoundID::ButtonUp})
            list->sounds.push_back(
                SoundTests::Entry(Tavrix::SFX::SFXUtils::EnumToString(id), {SoundTests::Level(0.05f)}));
        list->UpdateLookupList();
        Engine::DeviceInfo::ResetForTests();
        Engine::StoragePaths::ResetForTests();
        Engine::Permissions::ResetForTests();
        Engine::CaptureAuthorization::SetHook({});
        Engine::Application::SetPersistentDataPath(data.str());
        Engine::StoragePaths::SetMoviesFolder((movies.path() / "Movies").string());
        Engine::DeviceInfo::setFreeSpaceBytes(FileManager::kDefaultMinDiskSpaceInBytes * 4);
        Engine::DeviceInfo::setAndroidSdkLevel(30);
        files = Engine::SceneObject::Create("FileManager")->AddComponent<FileManager>();
        registry.Register(files);
        localData = std::make_unique<CharadixLocalData>(std::make_shared<Tavrix::RAMDataStore>());
        registry.Register(localData.get());
        attribution = std::make_shared<Engine::Telemetry::RecordingAttributionService>();
        Engine::Telemetry::Attribution::SetService(attribution);
        OpenedUrls().clear();
        Engine::Application::SetUrlOpener([](const std::string& url) { OpenedUrls().push_back(url); });
        Engine::Share::SetHandler([this](const std::string& path, const std::string& subject) {
            shares.emplace_back(path, subject);
        });

        popups = InstallPopups(canvasRect, registry);
    }
    void TearDown() override {
        Engine::Share::ResetForTests();
        Engine::Application::SetUrlOpener(nullptr);
        Engine::Telemetry::Attribution::SetService(nullptr);
        Engine::Permissions::ResetForTests();
        Engine::CaptureAuthorization::SetHook({});
        RoundScreenFixture::TearDown();
        localData.reset();
        Engine::DeviceInfo::ResetForTests();
        Engine::StoragePaths::ResetForTests();
        Engine::Application::SetPersistentDataPath("");
    }

    // The screen alone under the canvas, switched on.
    void BuildResults() {
        resultScreen = BuildResultScreen(canvasRect, provider);
        resultScreen->SetActive(true);
        Frame();
    }

    static std::shared_ptr<GameplaySessionResult> Session(const std::vector<Word>& words, bool replay) {
        auto session = std::make_shared<GameplaySessionResult>();
        for (const Word& w : words) {
            auto result = std::make_shared<GameplayPasswordResult>(w.text);
            result->isCorrect = w.correct;
            session->results.push_back(result);
        }
        session->hasReplay = replay;
        return session;
    }

    // The round's recording, written where the recorder writes it.
    std::string Recording() {
        const std::string path = data.str() + "/recording_2026_12_29_19_30_00_000.mp4";
        Engine::File::WriteAllText(path, "the round's video");
        files->setRoundRecording(path);
        return path;
    }

    // Init and Show as the presenter calls them; frames until the sheet stands.
    void ShowResults(std::shared_ptr<GameplaySessionResult> session, std::shared_ptr<DeckData> deck) {
        CardScreenContext context;
        context.deck = std::move(deck);
        context.sessionResult = std::move(session);
        context.soundManager = manager;
        context.registry = &registry;
        resultScreen->Init(context);
        resultScreen->Show();
        Frames(int(ResultMotion::appear * 60) + 3);
    }
    // Frames for one wait between rows.
    void NextRow() { Frames(int(resultScreen->showTextDelay * 60) + 2); }
    void AllRows() {
        for (int i = 0; i < 200 && resultScreen->isResultShowInProgress(); ++i) Frame();
    }

    // The names of the list's rows, in order.
    std::vector<std::string> Rows() const {
        std::vector<std::string> names;
        Engine::RectTransform* list = resultScreen->resultEntryContainer.get();
        for (int i = 0; i < list->childCount(); ++i) names.push_back(list->GetChild(i)->sceneObject()->name());
        return names;
    }
    Engine::SceneObject* Row(const std::string& name) const {
        Engine::RectTransform* list = resultScreen->resultEntryContainer.get();
        for (int i = 0; i < list->childCount(); ++i)
            if (list->GetChild(i)->sceneObject()->name() == name) return list->GetChild(i)->sceneObject();
        return nullptr;
    }
    std::string Total() const { return resultScreen->totalCorrectTextField->text(); }

    TestSupport::TempDir data, movies;
    FileManager* files = nullptr;
    std::unique_ptr<CharadixLocalData> localData;
    std::shared_ptr<Engine::Telemetry::RecordingAttributionService> attribution;
    std::vector<std::pair<std::string, std::string>> shares;
    Tavrix::PopupManager* popups = nullptr;
    UIResultScreen* resultScreen = nullptr;
};

}  // namespace Charadix::ResultTests

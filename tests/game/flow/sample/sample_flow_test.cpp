// The template sample's flow through its scenes: the loading screen over
// several frames, the level selector's twenty levels, the gameplay's HUD,
// and wins and losses counted in the data store and shown in the popup.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/errors.h"
#include "engine/scene/scene_manager.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/storage/data_store.h"
#include "game/flow/sample/sample_screens.h"
#include "game/flow/sample/scene_loading.h"
#include "game/flow/sample/scene_state_machine_starter.h"
#include "tests/game/flow/sample/sample_flow_fixture.h"
#include "game/flow/startup/state_machine_ticker.h"
#include "tests/support/log_capture.h"

namespace SampleFlowTests {
namespace {

using namespace Charadix::Sample;
using Engine::SceneManager;

class SampleFlow : public SampleFlowFixture {
  protected:
    // Picks a level in the selector and waits for the gameplay.
    void PlayLevel(int number) {
        // A failed ASSERT here returns from this helper only, which is why it returns void; the
        // calling test goes on with its next line.
        ASSERT_TRUE(RunUntil("levelSelector"));
        ASSERT_TRUE(Press("Level " + std::to_string(number)));
        ASSERT_TRUE(RunUntil("gameplay"));
    }
    // The popup as it stands once it has slid in.
    void SettlePopup() { Frames(10, kFrame); }
};

// Reads the loading screen late in every frame, before the frame's end
// can take the screen away with its scene.
class ScreenProbe : public Engine::Behaviour {
  public:
    // One value per frame in which a loading screen is registered. Frames without a screen add
    // nothing, so the list covers just the screen's life.
    std::vector<float> shown;
    std::string lastText;

  protected:
    // Looks the screen up again in every frame, since it registers itself when its scene comes up
    // and leaves with that scene. A kept pointer would outlive it.
    void LateUpdate() override {
        Tavrix::GameComponents* registry = SampleProvider()->components();
        auto* screen = registry ? registry->TryGet<LoadingProgressScreen>() : nullptr;
        if (!screen) return;
        shown.push_back(screen->progress());
        if (screen->loadingText) lastText = screen->loadingText->text();
    }
};

TEST_F(SampleFlow, TheLoadingScreenRisesOverSeveralFramesToOneWhileTheMenuLoads) {
    Engine::SceneObject* probeObject = Engine::SceneObject::Create("Probe");
    // The probe has to outlast the boot and loading scenes; otherwise it would go with the scene
    // it was created in and record nothing of the load.
    Engine::Object::DontDestroyOnLoad(probeObject);
    auto* probe = probeObject->AddComponent<ScreenProbe>();
    Boot();
    ASSERT_TRUE(RunUntil("initmainmenu", 5));
    int framesLoading = 0;
    // The scene is checked after each frame, so framesLoading counts the frames that ended with
    // the menu's scene still not loaded. The limit of 200 stops a load that never ends from
    // hanging the test.
    for (int i = 0; i < 200 && Current() == "initmainmenu"; ++i) {
        Frame(kFrame);
        if (!SceneManager::GetSceneByName(SampleScenes::MainMenu).isLoaded()) ++framesLoading;
    }
    ASSERT_EQ(Current(), "mainMenu");
    const std::vector<float>& shown = probe->shown;
    // Must hold before shown.back() is read below, which is undefined on an empty vector. It also
    // shows that the probe saw a screen at all.
    ASSERT_FALSE(shown.empty());
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(shown.back(), 1.0f);
    // Counts samples strictly between 0 and 0.95 and wants at least two. Progress that jumped from
    // 0 straight to 0.95 or 1 would count none, though it would pass the check for a rising
    // series.
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](float p) { return p > 0 && p < 0.95f; }), 1)
        << "the load's share rose over frames";
    EXPECT_GE(framesLoading, 3) << "the menu's scene loaded over frames";
    EXPECT_EQ(probe->lastText, "LOADING...100%");
    // The loading scene is gone, the menu's scene is the active one.
    EXPECT_FALSE(SceneManager::GetSceneByName(SampleScenes::Loading).IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), SampleScenes::MainMenu);
}

TEST_F(SampleFlow, TheLoadingScenesListenerIsHeardWhileItWaits) {
    Boot();
    ASSERT_TRUE(RunUntil("initmainmenu", 5));
    // Until the menu's scene is ready and the wait has begun.
    for (int i = 0; i < 100 && !SceneManager::GetSceneByName(SampleScenes::MainMenu).isLoaded(); ++i)
        Frame(kFrame);
    // The menu's scene is loaded by now, yet the state has not gone on: for these 0.3 seconds both
    // scenes are present, which is the overlap the listener checks are about.
    Frames(3, kFrame);
    ASSERT_EQ(Current(), "initmainmenu");
    // Looks at root objects only, not at their children, and gives null when no root of the scene
    // carries a listener.
    auto listenerOf = [](const char* scene) {
        for (Engine::SceneObject* root : SceneManager::GetSceneByName(scene).GetRootObjects())
            if (auto* l = root->GetComponent<Engine::AudioListener>()) return l;
        return static_cast<Engine::AudioListener*>(nullptr);
    };
    ASSERT_TRUE(listenerOf(SampleScenes::Loading));
    EXPECT_TRUE(listenerOf(SampleScenes::Loading)->enabled());
    // Both scenes bring a listener of their own. While they overlap, only the loading scene's is
    // enabled; the menu's comes on once the state is left.
    EXPECT_FALSE(listenerOf(SampleScenes::MainMenu)->enabled());
    ASSERT_TRUE(RunUntil("mainMenu"));
    EXPECT_TRUE(listenerOf(SampleScenes::MainMenu)->enabled());
}

TEST_F(SampleFlow, TheSelectorShowsTwentyLevelsAndTheGameplayTheChosenOne) {
    Boot();
    ASSERT_TRUE(RunUntil("mainMenu"));
    ASSERT_TRUE(Press("Play Button"));
    ASSERT_TRUE(RunUntil("levelSelector"));
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(TextOf("Level " + std::to_string(n)), std::to_string(n)) << n;
    EXPECT_EQ(Engine::SceneObject::Find("Level 21"), nullptr);
    // The flow is already in the selector, so PlayLevel's first wait returns without running a
    // frame.
    PlayLevel(7);
    EXPECT_EQ(TextOf("Level"), "LEVEL 7");
    // Back through the selector (its list is built once per scene), to the menu.
    ASSERT_TRUE(Press("Back Button"));
    ASSERT_TRUE(RunUntil("levelSelector"));
    // Coming back must give the full list again, and still no more than twenty entries.
    EXPECT_NE(Engine::SceneObject::Find("Level 20"), nullptr);
    EXPECT_EQ(Engine::SceneObject::Find("Level 21"), nullptr);
    ASSERT_TRUE(Press("Back Button"));
    ASSERT_TRUE(RunUntil("mainMenu"));
}

TEST_F(SampleFlow, AWinThenALossAreCountedAndShown) {
    Boot();
    ASSERT_TRUE(RunUntil("mainMenu"));
    // Goes to the selector by the event itself instead of the menu's button; PlayLevel then waits
    // for the selector to arrive.
    Dispatch(BaseEvents::GoToLevelSelector);
    PlayLevel(2);
    Dispatch(BaseEvents::GameplayWin);
    SettlePopup();
    EXPECT_EQ(TextOf("Message"), "YOU WON!");
    EXPECT_EQ(Find<Engine::Text>("Message")->color(), SampleResultPopup::kWonColor);
    EXPECT_EQ(TextOf("Wins"), "WINS: 1");
    EXPECT_EQ(TextOf("Looses"), "LOOSES: 0");
    ASSERT_TRUE(Press("Finish Button"));
    // Finish leads through a state of its own that brings the selector back. PlayLevel(3) below
    // waits for the selector proper before it presses a level.
    ASSERT_TRUE(RunUntil("initlevelselector", 30));

    PlayLevel(3);
    Dispatch(BaseEvents::GameplayLose);
    SettlePopup();
    EXPECT_EQ(TextOf("Message"), "YOU LOST!");
    EXPECT_EQ(Find<Engine::Text>("Message")->color(), SampleResultPopup::kLostColor);
    // The win from level 2 is still counted after a loss in level 3, so the counts carry over from
    // one round and its scenes to the next.
    EXPECT_EQ(TextOf("Wins"), "WINS: 1");
    EXPECT_EQ(TextOf("Looses"), "LOOSES: 1");
    auto& store = Registry()->Get<Tavrix::IDataStore>();
    // The default of -1 tells a key that was never written from a stored count of 0.
    EXPECT_EQ(store.GetInt(StoredDataKeys::WIN_COUNT, -1), 1);
    EXPECT_EQ(store.GetInt(StoredDataKeys::LOOSES_COUNT, -1), 1);
    // Restart only closes the popup: the level stays.
    ASSERT_TRUE(Press("Restart Button"));
    SettlePopup();
    EXPECT_EQ(Current(), "gameplay");
    EXPECT_EQ(Engine::SceneObject::Find("Message"), nullptr);
}

TEST_F(SampleFlow, AGameplaySceneOpenedOnItsOwnPlaysLevelOne) {
    SceneManager::LoadScene(SampleScenes::Gameplay);
    // No boot scene ran, so the flow has to start from the gameplay scene itself. With no level
    // picked in a selector, the HUD shows level 1.
    ASSERT_TRUE(RunUntil("gameplay", 3));
    EXPECT_EQ(TextOf("Level"), "LEVEL 1");
    Dispatch(BaseEvents::GameplayWin);
    SettlePopup();
    EXPECT_EQ(TextOf("Wins"), "WINS: 1");
}

TEST_F(SampleFlow, TheLevelInfoPopupsPlayRaisesAnEventNoStateHearsAndItsCloseClosesIt) {
    SceneManager::LoadScene(SampleScenes::Gameplay);
    ASSERT_TRUE(RunUntil("gameplay", 3));
    Engine::SceneObject* object = Engine::SceneObject::Create("Level Info");
    // Kept inactive while the provider and buttons are filled in, so that the component's start-up
    // code, run on activation, finds them set.
    object->SetActive(false);
    auto* popup = object->AddComponent<LevelInfoPopup>();
    popup->componentsProvider = SampleProvider();
    popup->closeButton = Engine::SceneObject::Create("Info Close")->AddComponent<Engine::Button>();
    popup->playButton = Engine::SceneObject::Create("Info Play")->AddComponent<Engine::Button>();
    object->SetActive(true);
    int heard = 0;
    int closed = 0;
    // Kept in a variable because the same listener is needed again to unregister it at the end.
    const Tavrix::EventListener listener = Tavrix::EventListener::Bound(popup, [&](Tavrix::Event&) { ++heard; });
    auto& dispatcher = Registry()->Get<Tavrix::IEventDispatcher>();
    dispatcher.Register(BaseEvents::GoToGameplay, listener, 0);
    popup->onClosed.Add(Tavrix::Popup::PopupAction::Bound(popup, [&](Tavrix::Popup*) { ++closed; }));
    popup->Show(&Registry()->Get<Tavrix::PopupManager>(), nullptr);
    SettlePopup();
    ASSERT_TRUE(Press("Info Play"));
    // No frame has run since the press, so the event was dispatched within the press itself.
    EXPECT_EQ(heard, 1);
    Frames(3, kFrame);
    EXPECT_EQ(Current(), "gameplay");
    ASSERT_TRUE(Press("Info Close"));
    SettlePopup();
    EXPECT_EQ(closed, 1);
    // The handler refers to this test's local counter, so it has to come off the dispatcher before
    // the test returns.
    dispatcher.Unregister(BaseEvents::GoToGameplay, listener);
}

TEST_F(SampleFlow, QuitFromTheMenuEndsTheApplication) {
    Boot();
    ASSERT_TRUE(RunUntil("mainMenu"));
    EXPECT_FALSE(Engine::Application::QuitRequested());
    ASSERT_TRUE(Press("Quit Button"));
    // No frame runs between the press and these checks: the press alone must carry the flow to its
    // exit state and raise the quit request.
    EXPECT_EQ(Current(), "applicationExit");
    EXPECT_TRUE(Engine::Application::QuitRequested());
}

// A scene with an initializer that needs two reports: the state waits for it
// and routes its progress into the screen's initialisation share.
class TwoStepInitializer : public SceneInitializer {
  public:
    // Set when the loading state starts the initializer, not when the component is created, so a
    // non-null value means the state has reached its initialisation step.
    static inline TwoStepInitializer* last = nullptr;
    void StartInitialization() override {
        last = this;
        started = true;
    }
    bool started = false;
};

TEST_F(SampleFlow, ALoadedScenesInitializerRunsBeforeTheStateGoesOn) {
    SceneManager::RegisterScene("WithInitializer", [](Engine::SceneBuild&) {
        Engine::SceneObject::Create("Init")->AddComponent<TwoStepInitializer>();
    });
    Boot();
    ASSERT_TRUE(RunUntil("mainMenu"));
    // A machine of its own around one scene-loading state: half the
    // screen's share for the load, half for the initializer.
    Tavrix::StateMachine machine;
    auto& idle = machine.MakeState<Tavrix::State>("idle");
    auto& loading = machine.MakeState<LoadNextSceneState>(
        "initcustom", SampleScenes::Loading, "WithInitializer", true, 1.0f, 1.0f, Registry());
    auto& done = machine.MakeState<Tavrix::State>("done");
    Tavrix::Transition& start = idle.MakeTransition(&loading);
    // The state leaves by this transition once both the scene and its initializer are finished;
    // reaching "done" is how the test sees completion.
    loading.onComplete = &loading.MakeTransition(&done);
    // Equal weights of 1 and 1 give equal shares. Together they make 0.95, which leaves the last
    // 0.05 of the bar to neither of them.
    EXPECT_FLOAT_EQ(loading.sceneLoadingProgressFactor, 0.475f);
    EXPECT_FLOAT_EQ(loading.initProgressFactor, 0.475f);
    auto& ticker = Registry()->Get<Charadix::StateMachineTicker>();
    ticker.Register(&machine);
    machine.Enter("idle");
    // The pointer is static and outlives a test, so it is cleared before the start; the loop below
    // would otherwise stop at once on an old value.
    TwoStepInitializer::last = nullptr;
    start.Perform();
    for (int i = 0; i < 50 && !TwoStepInitializer::last; ++i) Frame(kFrame);
    ASSERT_TRUE(TwoStepInitializer::last);
    auto* screen = Registry()->TryGet<LoadingProgressScreen>();
    ASSERT_TRUE(screen);
    EXPECT_FLOAT_EQ(screen->progress(), 0.475f);
    TwoStepInitializer::last->onProgress(0.5f);
    // Half of the initializer's share is added to the finished load: 0.475 + 0.5 * 0.475 = 0.7125.
    EXPECT_FLOAT_EQ(screen->progress(), 0.475f + 0.2375f);
    // Four seconds of frames without a Finish call; the state has no time limit that would let it
    // go on.
    Frames(40, kFrame);
    EXPECT_EQ(machine.CurrentStateName(), "initcustom") << "waits for the initializer however long";
    TwoStepInitializer::last->Finish();
    for (int i = 0; i < 40 && machine.CurrentStateName() != "done"; ++i) Frame(kFrame);
    EXPECT_EQ(machine.CurrentStateName(), "done");
    // The ticker holds the address of this local machine, so it must be unregistered before the
    // machine goes out of scope.
    ticker.Unregister(&machine);
    machine.Exit();
    SceneManager::UnregisterScene("WithInitializer");
}

TEST_F(SampleFlow, ComponentsThatRegisterThemselvesNeedTheirProvider) {
    Boot();
    // One frame lets the boot scene come up, so that the registry is there for the checks at the
    // end.
    Frame(kFrame);
    struct Case {
        const char* name;
        std::function<void(Engine::SceneObject*)> add;
    };
    const std::vector<Case> cases{
        {"LoadingProgressScreen", [](Engine::SceneObject* o) { o->AddComponent<LoadingProgressScreen>(); }},
        {"LevelSelectorManager", [](Engine::SceneObject* o) { o->AddComponent<LevelSelectorManager>(); }},
        {"GameplayHUD", [](Engine::SceneObject* o) { o->AddComponent<GameplayHUD>(); }},
        {"SceneStateMachineStarter",
         [](Engine::SceneObject* o) { o->AddComponent<SceneStateMachineStarter>(); }},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that an exception logged by one component can't satisfy
        // the check for the next.
        TestSupport::LogCapture log;
        Engine::SceneObject* object = Engine::SceneObject::Create(c.name);
        // The object is active, so the component's start-up code runs inside this call, before a
        // provider could be set. The exception ends up in the log and doesn't reach the test.
        c.add(object);
        EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "ArgumentNullException")) << c.name;
    }
    // A component that failed at start-up must not be left behind in the registry.
    EXPECT_EQ(Registry()->TryGet<GameplayHUD>(), nullptr);
    EXPECT_EQ(Registry()->TryGet<LevelSelectorManager>(), nullptr);
}

}  // namespace
}  // namespace SampleFlowTests

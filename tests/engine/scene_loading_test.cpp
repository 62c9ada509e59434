// Named scenes built by registered builders: loaded at once or over frames,
// additively or replacing the open ones, and unloaded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;

std::vector<std::string>* journal = nullptr;

// Records just Awake and Update, which is enough to tell when a loaded object wakes and when it
// first takes part in a frame.
class Waker : public Behaviour {
  protected:
    void Awake() override {
        if (journal) journal->push_back(name() + ":Awake");
    }
    void Update() override {
        if (journal) journal->push_back(name() + ":Update");
    }
};

// The Waker makes the moment each object wakes visible in the log.
SceneObject* Made(const std::string& name) {
    SceneObject* o = SceneObject::Create(name);
    o->AddComponent<Waker>();
    return o;
}

class SceneLoading : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        journal = &log;
        // The builder makes the first root itself and queues the other two as steps. An immediate
        // load runs them all before it returns; an async load spreads them over frames. "Loading"
        // queues nothing and therefore needs fewer frames.
        SceneManager::RegisterScene("Menu", [](SceneBuild& build) {
            Made("MenuCanvas");
            build.Then([] { Made("MenuRows"); });
            build.Then([] { Made("MenuFooter"); });
        });
        SceneManager::RegisterScene("Loading", [](SceneBuild&) { Made("Spinner"); });
    }
    void TearDown() override {
        // A name can be registered only once, so without this the SetUp of the next test in the
        // same process would throw.
        SceneManager::UnregisterScene("Menu");
        SceneManager::UnregisterScene("Loading");
        SceneFixture::TearDown();
        journal = nullptr;
    }
    static std::vector<std::string> Names(SceneHandle scene) {
        std::vector<std::string> out;
        for (SceneObject* o : scene.GetRootObjects()) out.push_back(o->name());
        return out;
    }
    std::vector<std::string> log;
};

TEST_F(SceneLoading, LoadingAtOnceReplacesTheOpenScenesAndKeepsWhatIsKept) {
    SceneHandle initial = SceneManager::GetActiveScene();
    EXPECT_EQ(initial.name(), "Main");
    Ref<SceneObject> old(Made("Old"));
    Ref<SceneObject> kept(Made("Kept"));
    Object::DontDestroyOnLoad(kept.get());
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().Add(
        [&](SceneHandle s, LoadSceneMode) { loaded.push_back(s.name()); });

    // Without a mode the load replaces the open scenes. The queued steps have run by the time it
    // returns, so all three roots are there with no frame in between.
    SceneHandle menu = SceneManager::LoadScene("Menu");

    EXPECT_TRUE(menu.isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene(), menu);
    EXPECT_EQ(Names(menu), (std::vector<std::string>{"MenuCanvas", "MenuRows", "MenuFooter"}));
    EXPECT_EQ(loaded, std::vector<std::string>{"Menu"});
    // The old scene's handle is invalid at once, while its objects live on until the frame ends.
    EXPECT_FALSE(initial.IsValid());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // The replaced scene's objects finish the frame.
    EXPECT_TRUE(old);
    Frame();
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    // A kept object belongs to a scene set aside for such objects, neither to the replaced one nor
    // to the new one.
    EXPECT_EQ(SceneManager::SceneOf(kept.get()).name(), "DontDestroyOnLoad");
}

TEST_F(SceneLoading, AnAdditiveLoadRunsOverFramesAndWakesItsObjectsOnlyWhenActivated) {
    SceneHandle initial = SceneManager::GetActiveScene();
    auto load = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    int completions = 0;
    load->completed().Add([&](AsyncOperation&) { ++completions; });

    // Starts with the value before any frame, so entry i is the progress after i frames.
    std::vector<float> progress{load->progress()};
    // The cap of 20 entries stops a load that never finishes from hanging the test; the size check
    // below then fails instead.
    while (!load->isDone() && progress.size() < 20) {
        Frame();
        progress.push_back(load->progress());
        if (!load->isDone()) {
            // The streamed message is evaluated only when the check fails, so front() is not
            // called on an empty log.
            EXPECT_TRUE(log.empty()) << "woke before activation: " << log.front();
            // Roots built so far exist in the scene but stay inactive until activation, which is
            // why no Awake has been logged.
            for (SceneObject* o : load->scene().GetRootObjects())
                EXPECT_FALSE(o->activeInHierarchy()) << o->name();
        }
    }
    // Asked, builder, two steps, activation.
    const std::vector<float> expected{0, 0.3f, 0.6f, 0.9f, 1};
    // Stops the test here on a mismatch, because the loop below indexes progress by the size of
    // expected.
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(progress[i], expected[i], 1e-6) << "frame " << i;
    EXPECT_EQ(completions, 1);
    // Activation wakes the roots in the order they were built, but they get no Update in that
    // frame; the next one brings it.
    EXPECT_EQ(log, (std::vector<std::string>{"MenuCanvas:Awake", "MenuRows:Awake",
                                             "MenuFooter:Awake"}));
    EXPECT_TRUE(load->scene().isLoaded());
    // An additive load leaves the active scene as it was; the new scene takes the index after it.
    EXPECT_EQ(SceneManager::GetActiveScene(), initial);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetSceneAt(1), load->scene());
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"MenuCanvas:Update", "MenuRows:Update",
                                             "MenuFooter:Update"}));
}

TEST_F(SceneLoading, AHeldActivationWaitsAtNineTenthsAndHoldsTheLoadsBehindIt) {
    auto menu = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    menu->allowSceneActivation = false;
    auto spinner = SceneManager::LoadSceneAsync("Loading", LoadSceneMode::Additive);
    // Far more frames than the load needs, so a progress of 0.9 means that it is held and not
    // merely slow.
    Frames(10);
    EXPECT_FLOAT_EQ(menu->progress(), 0.9f);
    EXPECT_FALSE(menu->isDone());
    // Loads run one after another: the second has not even begun, and its scene cannot be found by
    // name yet.
    EXPECT_FLOAT_EQ(spinner->progress(), 0);
    EXPECT_EQ(SceneManager::GetSceneByName("Loading"), SceneHandle());

    menu->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(menu->isDone());
    // The freed queue needs one frame for the builder of "Loading" and one for its activation.
    Frames(2);
    EXPECT_TRUE(spinner->isDone());
    EXPECT_TRUE(SceneManager::GetSceneByName("Loading").isLoaded());
}

TEST_F(SceneLoading, ASingleAsyncLoadReplacesTheOthersWhenActivated) {
    Ref<SceneObject> old(Made("Old"));
    auto load = SceneManager::LoadSceneAsync("Loading");
    Frame();
    EXPECT_TRUE(old) << "the open scene stays while the new one is built";
    // The first frame only built the scene. These two cover the activation and the end-of-frame
    // destruction of the old objects.
    Frames(2);
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::GetActiveScene(), load->scene());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneLoading, UnloadingDestroysTheRootsAtTheEndOfTheFrameAndKeepsTheLastScene) {
    SceneHandle initial = SceneManager::GetActiveScene();
    SceneHandle menu = SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    Ref<SceneObject> canvas(SceneObject::Find("MenuCanvas"));
    std::vector<std::string> unloaded;
    SceneManager::sceneUnloaded().Add([&](SceneHandle s) { unloaded.push_back(s.name()); });

    // Makes the scene about to be unloaded the active one, so the unload has to hand that role
    // back to the initial scene.
    EXPECT_TRUE(SceneManager::SetActiveScene(menu));
    EXPECT_TRUE(SceneManager::UnloadScene("Menu"));
    // The unload is announced during the call, whereas the roots are destroyed only when the frame
    // ends.
    EXPECT_EQ(unloaded, std::vector<std::string>{"Menu"});
    EXPECT_EQ(SceneManager::GetActiveScene(), initial);
    EXPECT_TRUE(canvas);
    Frame();
    EXPECT_FALSE(canvas);

    // At least one scene must stay open. Refusals here return false and do not throw.
    EXPECT_FALSE(SceneManager::UnloadScene(initial)) << "the last open scene";
    EXPECT_FALSE(SceneManager::UnloadScene(menu)) << "closed already";
    EXPECT_FALSE(SceneManager::SetActiveScene(menu));
}

TEST_F(SceneLoading, ObjectsStayInTheSceneOfTheirRoot) {
    SceneHandle initial = SceneManager::GetActiveScene();
    SceneHandle menu = SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    SceneObject* canvas = SceneObject::Find("MenuCanvas");
    SceneObject* child = SceneObject::Create("Child");
    EXPECT_EQ(SceneManager::SceneOf(child), initial) << "made outside a load: the active scene";
    // Taking a parent from another scene moves the child into that scene, since the root decides
    // where an object belongs.
    child->transform()->SetParent(canvas->transform());
    EXPECT_EQ(SceneManager::SceneOf(child), menu);
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(SceneManager::SceneOf(child), menu) << "a child made a root keeps its scene";
    // The detached child joins the scene's roots at the end of the list.
    EXPECT_EQ(Names(menu).back(), "Child");
}

TEST_F(SceneLoading, RegistrationAndLoadingErrors) {
    auto noop = [](SceneBuild&) {};
    // Written as try and catch because the parameter name is checked too; ADD_FAILURE is reached
    // only if nothing was thrown.
    try {
        SceneManager::RegisterScene("", noop);
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "sceneName");
    }
    try {
        SceneManager::RegisterScene("X", nullptr);
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "builder");
    }
    try {
        // SetUp has already registered "Menu", so this is the duplicate case.
        SceneManager::RegisterScene("Menu", noop);
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.paramName(), "sceneName");
    }
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), ArgumentException);
    EXPECT_THROW(SceneManager::LoadSceneAsync("Nowhere"), ArgumentException);
    // The failed loads opened nothing: the initial scene is still the only one.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneLoading, ABuilderThatThrowsIsLoggedAndTheSceneStillLoads) {
    SceneManager::RegisterScene("Broken", [](SceneBuild&) {
        Made("Half");
        // Thrown after "Half" was made. The load keeps what was built before the error, logs it
        // and finishes.
        throw InvalidOperationException("no more");
    });
    TestSupport::LogCapture capture;
    SceneHandle broken = SceneManager::LoadScene("Broken", LoadSceneMode::Additive);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Building the scene 'Broken' failed."));
    EXPECT_TRUE(broken.isLoaded());
    EXPECT_EQ(Names(broken), std::vector<std::string>{"Half"});
    // TearDown removes only "Menu" and "Loading", so this name has to be removed here.
    SceneManager::UnregisterScene("Broken");
}

}  // namespace

/*
 * Drives a scene one frame at a time and checks which behaviour hooks run, in what order and in
 * which frame. Recorder writes each hook it overrides through the global journal pointer into the
 * log of the running fixture, and Take() hands the entries over and empties the log, so an
 * expectation sees only what happened since the last Take(). Counter is used where a number of
 * calls says enough. Other tests define small local behaviours that throw, spawn or toggle from
 * inside a hook, to show that the frame survives it. Time is passed to Frame() by hand, which
 * makes the step and clock results exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/system/time.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;

// Null outside a running test, and Note() then drops the entry. It is global because behaviours
// are created by AddComponent and have no link to the fixture.
std::vector<std::string>* journal = nullptr;

void Note(const std::string& s) {
    if (journal) journal->push_back(s);
}

// Records every hook it receives, tagged with its object's name.
class Recorder : public Behaviour {
  public:
    // An object named "a" with the hook "Awake" gives "a:Awake", so entries of several objects can
    // share one log.
    std::string Tagged(const char* hook) const { return name() + ":" + hook; }

  protected:
    void Awake() override { Note(Tagged("Awake")); }
    void OnEnable() override { Note(Tagged("OnEnable")); }
    void Start() override { Note(Tagged("Start")); }
    void Update() override { Note(Tagged("Update")); }
    void LateUpdate() override { Note(Tagged("LateUpdate")); }
    void OnDisable() override { Note(Tagged("OnDisable")); }
    void OnDestroy() override { Note(Tagged("OnDestroy")); }
    void OnApplicationFocus(bool f) override { Note(Tagged(f ? "Focus" : "Unfocus")); }
    void OnApplicationPause(bool p) override { Note(Tagged(p ? "Pause" : "Resume")); }
    void OnApplicationQuit() override { Note(Tagged("Quit")); }
};

class Counter : public Behaviour {
  public:
    // Updates grow once per frame, fixed steps by however many steps the frame's scaled time
    // covers, which may be none.
    int updates = 0, fixedSteps = 0;

  protected:
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
};

class SceneLifecycle : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        journal = &log;
    }
    void TearDown() override {
        // The base teardown runs while journal still points at log, so a hook fired by it has a
        // live target. Clearing the pointer afterwards keeps later hooks from writing into a
        // destroyed fixture.
        SceneFixture::TearDown();
        journal = nullptr;
    }
    // The exchange moves the entries out and leaves an empty log. Calling it without using the
    // result is how the tests discard setup noise.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(SceneLifecycle, AddedComponentRunsAwakeEnableThenStartBeforeItsFirstUpdate) {
    SceneObject* o = SceneObject::Create("a");
    o->AddComponent<Recorder>();
    // Both hooks run inside AddComponent, before any frame. Start is held back until the next
    // frame, directly ahead of the first Update.
    EXPECT_EQ(Take(), (Lines{"a:Awake", "a:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"a:Start", "a:Update", "a:LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"a:Update", "a:LateUpdate"}));
}

TEST_F(SceneLifecycle, InactiveObjectDefersAwakeAndDisabledComponentGetsNoUpdate) {
    SceneObject* o = SceneObject::Create("a");
    // Deactivated before the component is added, so Awake has not had a chance to run; the frame
    // below shows that frames alone do not trigger it.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    Frame();
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a:Awake", "a:OnEnable"}));
    Frame();
    // Throws away the Start, Update and LateUpdate of the first frame, so that the disable is
    // checked alone.
    Take();
    r->setEnabled(false);
    EXPECT_EQ(Take(), (Lines{"a:OnDisable"}));
    Frame();
    EXPECT_TRUE(Take().empty());
    r->setEnabled(true);
    Frame();
    // Start ran once already; the component goes straight back to updating.
    EXPECT_EQ(Take(), (Lines{"a:OnEnable", "a:Update", "a:LateUpdate"}));
}

TEST_F(SceneLifecycle, DeactivatingAParentDisablesTheWholeSubtree) {
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* child = SceneObject::Create("c");
    child->transform()->SetParent(parent->transform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // Only the effective state follows the parent. The child's own flag stays set, which is why
    // leaving the parent is enough to enable it again.
    EXPECT_TRUE(child->activeSelf());
    // The parent's component is disabled before the child's.
    EXPECT_EQ(Take(), (Lines{"p:OnDisable", "c:OnDisable"}));
    // Moving the child out of the inactive parent brings it back.
    child->transform()->SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(Take(), (Lines{"c:OnEnable"}));
}

TEST_F(SceneLifecycle, DestroyWaitsForTheEndOfTheFrameAndDestroyImmediateDoesNot) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    Frame();
    Take();
    // A Ref turns false once its object is destroyed. The raw pointers do not change, so after a
    // destruction only the handles may be asked.
    Ref<SceneObject> ra(a), rb(b);
    // Destroy only marks the object: until the frame ends it is still counted, found by name and
    // reported alive by its handle.
    Object::Destroy(a);
    EXPECT_TRUE(ra);
    EXPECT_TRUE(a->destroyPending());
    EXPECT_EQ(Scene::objectCount(), 2u);
    EXPECT_EQ(SceneObject::Find("a"), a);
    // Here both hooks run inside the call, and the count falls from 2 to 1 without a frame.
    Object::DestroyImmediate(b);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(rb == nullptr);
    EXPECT_EQ(Scene::objectCount(), 1u);
    EXPECT_EQ(Take(), (Lines{"b:OnDisable", "b:OnDestroy"}));
    Frame();
    // a still ran its frame; it went after the end-of-frame phase.
    EXPECT_EQ(Take(), (Lines{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(ra);
    EXPECT_EQ(Scene::objectCount(), 0u);
}

TEST_F(SceneLifecycle, DestroyingAnObjectTakesItsDescendantsAndItsHandles) {
    SceneObject* p = SceneObject::Create("p");
    SceneObject* c = SceneObject::Create("c");
    c->transform()->SetParent(p->transform());
    Ref<Recorder> rc(c->AddComponent<Recorder>());
    Ref<Transform> rt(c->transform());
    Take();
    // Only the child carries a Recorder, so the log shows that destroying p reached c. The handles
    // to c's component and transform go dead with it.
    Object::DestroyImmediate(p);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rt);
    EXPECT_EQ(Take(), (Lines{"c:OnDisable", "c:OnDestroy"}));
    EXPECT_TRUE(Scene::roots().empty());
    // Going through a dead handle throws instead of reaching the destroyed component.
    EXPECT_THROW(rc->enabled(), NullReferenceException);
}

TEST_F(SceneLifecycle, DestroyingOneComponentLeavesTheObject) {
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Take();
    // The component has not started yet, but a pending destroy does not take it out of the frame:
    // it still gets Start, Update and LateUpdate before OnDisable and OnDestroy.
    Object::Destroy(r);
    Frame();
    EXPECT_EQ(Take(), (Lines{"o:Start", "o:Update", "o:LateUpdate", "o:OnDisable", "o:OnDestroy"}));
    EXPECT_FALSE(ref);
    // One component is left although the only added one is gone: it came with the object.
    EXPECT_EQ(o->componentCount(), 1u);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
}

TEST_F(SceneLifecycle, TheTransformCannotBeDestroyedOnItsOwn) {
    TestSupport::LogCapture capture;
    SceneObject* o = SceneObject::Create("o");
    Ref<Transform> t(o->transform());
    Object::DestroyImmediate(o->transform());
    Object::Destroy(o->transform());
    // A deferred destroy would take effect in this frame, so the handle is checked after it. Both
    // calls are refused, and each logs one error, hence the count of 2.
    Frame();
    EXPECT_TRUE(t);
    EXPECT_EQ(capture.Count(LogType::Error, "transform"), 2u);
}

TEST_F(SceneLifecycle, HandlesOutliveSlotReuse) {
    SceneObject* a = SceneObject::Create("a");
    Ref<SceneObject> ra(a);
    // Read while the object is alive, since the pointer cannot be used after the destruction
    // below.
    int id = a->GetInstanceID();
    Object::DestroyImmediate(a);
    Frame();  // frees the memory; the slot may be reused
    SceneObject* b = SceneObject::Create("b");
    EXPECT_FALSE(ra);
    // Even if b lands in the memory a had, the new id differs, so the old handle cannot come alive
    // again and refer to b.
    EXPECT_NE(b->GetInstanceID(), id);
    EXPECT_NE(b->GetInstanceID(), 0);
    EXPECT_TRUE(Ref<SceneObject>(b));
}

TEST_F(SceneLifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw InvalidOperationException("boom"); }
    };
    TestSupport::LogCapture capture;
    // Created before the counter, so it updates first; the counter reaching 1 proves that the rest
    // of the pass ran after the throw.
    SceneObject::Create("t")->AddComponent<Thrower>();
    auto* c = SceneObject::Create("c")->AddComponent<Counter>();
    Frame();
    EXPECT_EQ(c->updates, 1);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "boom"));
}

TEST_F(SceneLifecycle, AThrowOfAnyKindFromAnyHookLeavesTheNextFrameFree) {
    // Throws an int, a string and a double. None derives from std::exception, so a handler for
    // that type alone would let them escape from Frame().
    struct OddThrower : Behaviour {
        void Start() override { throw 1; }
        void Update() override { throw std::string("not an exception"); }
        void LateUpdate() override { throw 2.5; }
        void OnDestroy() override { throw 3; }
    };
    TestSupport::LogCapture capture;
    auto* thrower = SceneObject::Create("t")->AddComponent<OddThrower>();
    auto* c = SceneObject::Create("c")->AddComponent<Counter>();
    EXPECT_NO_THROW(Frame());
    EXPECT_NO_THROW(Frame());
    EXPECT_EQ(c->updates, 2);
    // The destroy waits for the end of the third frame, so the thrower still throws in its Update
    // and LateUpdate there. The fourth frame runs without it.
    Object::Destroy(thrower->sceneObject());
    EXPECT_NO_THROW(Frame());
    EXPECT_NO_THROW(Frame());
    EXPECT_EQ(c->updates, 4);
    // Start once, Update and LateUpdate in three frames, OnDestroy once.
    EXPECT_EQ(capture.Count(LogType::Exception, "unknown kind"), 8u);
}

TEST_F(SceneLifecycle, FixedStepsFollowScaledTime) {
    Time::setFixedDeltaTime(0.02f);
    auto* c = SceneObject::Create("c")->AddComponent<Counter>();
    Frame(0.05f);  // 0.05 s: two steps due, 0.01 carried
    EXPECT_EQ(c->fixedSteps, 2);
    // The 0.01 carried over and this 0.01 make up one full step of 0.02, so the count goes from 2
    // to 3.
    Frame(0.01f);
    EXPECT_EQ(c->fixedSteps, 3);
    // At scale 0 no scaled time builds up and no fixed step falls due, yet Update still runs:
    // three frames, three updates.
    Time::setTimeScale(0);
    Frame(0.1f);
    EXPECT_EQ(c->fixedSteps, 3);
    EXPECT_EQ(c->updates, 3);
}

// deltaTime() is kept apart from the clock's state for speed: it must follow
// every change of the frame, of the fixed step and of the step's length.
TEST_F(SceneLifecycle, DeltaTimeIsTheFixedStepInsideFixedUpdateAndTheFrameElsewhere) {
    struct Probe : Behaviour {
        std::vector<float> fixed, update;
        void FixedUpdate() override {
            fixed.push_back(Time::deltaTime());
            // True only in the first step, right after its first push. The second reading, taken
            // in that same step, must already show the new length.
            if (fixed.size() == 1) {
                Time::setFixedDeltaTime(0.025f);
                fixed.push_back(Time::deltaTime());
            }
        }
        void Update() override { update.push_back(Time::deltaTime()); }
    };
    Time::setFixedDeltaTime(0.02f);
    auto* p = SceneObject::Create("p")->AddComponent<Probe>();
    Frame(0.05f);  // steps at 0.02 and (after the change) 0.045
    // The frame brings 0.05. The first step uses 0.02 and the second 0.025, together 0.045; the
    // 0.005 left is too short for a third. The values are 0.02 and 0.025 from the first step, then
    // 0.025 from the second.
    EXPECT_EQ(p->fixed, (std::vector<float>{0.02f, 0.025f, 0.025f}));
    EXPECT_EQ(p->update, (std::vector<float>{0.05f}));
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    Time::setFixedDeltaTime(0.03f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f) << "outside a step the step's length does not show";
    Time::ResetForTests();
    EXPECT_EQ(Time::deltaTime(), 0.f);
}

TEST_F(SceneLifecycle, TimeAdvancesPerFrameFromTheManualClock) {
    Frame(0.25f);
    Time::setTimeScale(2);
    Frame(0.1f);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    // Scaled time is 0.25 at scale 1 plus 0.1 at scale 2, so 0.45. Real time ignores the scale:
    // 0.25 + 0.1 = 0.35.
    EXPECT_FLOAT_EQ(Time::time(), 0.45f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.35f);
    // Frames without a forced length last as long as the clock moved.
    Time::AdvanceManualClock(0.05);
    FrameDriver::Step();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
    // A long stall is cut to the maximum frame time in scaled time only.
    Time::setTimeScale(1);
    Frame(2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_THROW(Time::setTimeScale(-1), ArgumentException);
}

TEST_F(SceneLifecycle, ApplicationEventsReachEveryAwokenBehaviourOnActiveObjects) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    SceneObject* off = SceneObject::Create("off");
    // Disabled, but its object is active and it has woken, so it still receives application
    // events. Deactivating the object, as for "off", is what stops them.
    a->AddComponent<Recorder>()->setEnabled(false);
    b->AddComponent<Recorder>();
    off->AddComponent<Recorder>();
    off->SetActive(false);
    Take();
    FrameDriver::SendApplicationFocus(false);
    FrameDriver::SendApplicationPause(true);
    FrameDriver::SendApplicationQuit();
    EXPECT_EQ(Take(), (Lines{"a:Unfocus", "b:Unfocus", "a:Pause", "b:Pause", "a:Quit", "b:Quit"}));
}

TEST_F(SceneLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        void Update() override {
            if (!done) sceneObject()->AddComponent<Recorder>();
            // Limits the spawner to one Recorder; without it each frame would add another.
            done = true;
        }
        bool done = false;
    };
    SceneObject::Create("s")->AddComponent<Spawner>();
    Frame();
    // The new component wakes inside Update but gets neither Start nor LateUpdate in the frame
    // that added it.
    EXPECT_EQ(Take(), (Lines{"s:Awake", "s:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"s:Start", "s:Update", "s:LateUpdate"}));
}

TEST_F(SceneLifecycle, ListChangesDuringUpdateTakeEffectInOrder) {
    // Toggler runs first: it disables the later counter (which then misses
    // this frame) and re-enables the earlier one (which joins from the next frame).
    struct Toggler : Behaviour {
        Behaviour* off = nullptr;
        Behaviour* on = nullptr;
        void Update() override {
            if (off) off->setEnabled(false);
            if (on) {
                // Leaving and rejoining inside one pass puts the counter off until the next frame,
                // although its turn had not come yet.
                on->setEnabled(false);
                on->setEnabled(true);
            }
        }
    };
    auto* toggler = SceneObject::Create("t")->AddComponent<Toggler>();
    // Created after the toggler, so its turn in the update pass comes later and the toggler can
    // still affect it in the same frame.
    auto* later = SceneObject::Create("later")->AddComponent<Counter>();
    Frame();
    EXPECT_EQ(later->updates, 1);
    toggler->off = later;
    Frame();
    EXPECT_EQ(later->updates, 1);
    toggler->off = nullptr;
    later->setEnabled(true);
    toggler->on = later;
    Frame();
    EXPECT_EQ(later->updates, 1);  // left and rejoined during the frame
    toggler->on = nullptr;
    Frame();
    EXPECT_EQ(later->updates, 2);
    Frames(2);
    EXPECT_EQ(later->updates, 4);
}

TEST_F(SceneLifecycle, DontDestroyOnLoadSurvivesASceneLoad) {
    SceneObject* kept = SceneObject::Create("kept");
    SceneObject* child = SceneObject::Create("child");
    child->transform()->SetParent(kept->transform());
    SceneObject* gone = SceneObject::Create("gone");
    Ref<SceneObject> rk(kept), rc(child), rg(gone);
    Object::DontDestroyOnLoad(child);  // marks its root
    EXPECT_TRUE(kept->dontDestroyOnLoad());
    // No frame follows before the checks: this load destroys the unmarked object within the call.
    // The child survives because its root was marked through it.
    Scene::LoadEmptyScene();
    EXPECT_TRUE(rk);
    EXPECT_TRUE(rc);
    EXPECT_FALSE(rg);
}

TEST_F(SceneLifecycle, AFrameCannotStartInsideAFrame) {
    struct Nested : Behaviour {
        void Update() override { FrameDriver::Step(0.1f); }
    };
    TestSupport::LogCapture capture;
    SceneObject::Create("n")->AddComponent<Nested>();
    Frame();
    EXPECT_TRUE(capture.Contains(LogType::Exception, "inside another frame"));
    // The refused inner step threw before it could advance the clock, so only the outer frame is
    // counted.
    EXPECT_EQ(Time::frameCount(), 1);
}

}  // namespace

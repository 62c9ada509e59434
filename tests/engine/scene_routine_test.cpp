/*
 * Checks when coroutines started on a behaviour resume, what they can wait for and what ends them.
 * The Host writes "update" and "late" into the same log as its routines, so the place of a
 * routine's line between them shows the phase it resumed in. The fixture creates the host before
 * each test, and the tests advance it with Frame() and compare what Take() returns. Where order
 * does not matter, step or poll counters are read instead, and RoutineRunner::activeCount() shows
 * that nothing is left running.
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

// A host whose Update and LateUpdate write into the same journal as its
// routines, so the phase each step ran in shows.
class Host : public Behaviour {
  public:
    // Must be set before the first frame, because Update and LateUpdate use it without a null
    // check.
    std::vector<std::string>* journal = nullptr;

  protected:
    void Update() override { journal->push_back("update"); }
    void LateUpdate() override { journal->push_back("late"); }
};

// Holds its routine until a test sets done, and counts how often it was asked.
class Wait : public CustomYieldInstruction {
  public:
    bool keepWaiting() override {
        ++polls;
        return !done;
    }
    int polls = 0;
    bool done = false;
};

class Routines : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        host = SceneObject::Create("host")->AddComponent<Host>();
        host->journal = &log;
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    Host* host = nullptr;
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

// The coroutine keeps a copy of the pointer only, so the vector must live until the routine has
// ended. The same holds for the other routines here.
Routine Steps(std::vector<std::string>* log) {
    log->push_back("first");
    co_await NextFrame();
    log->push_back("after next frame");
    co_await WaitForEndOfFrame();
    log->push_back("end of frame");
    co_await WaitForEndOfFrame();
    log->push_back("end of next frame");
}

TEST_F(Routines, FirstStepRunsInsideStartAndWaitsResumeInTheirPhases) {
    Frame();  // the host has started
    Take();
    Coroutine c = host->StartCoroutine(Steps(&log));
    EXPECT_EQ(Take(), (Lines{"first"}));
    EXPECT_TRUE(c.running());
    Frame();
    // NextFrame resumes between Update and LateUpdate, WaitForEndOfFrame after LateUpdate. The
    // second end-of-frame wait begins in that very phase and so lasts until the next frame's.
    EXPECT_EQ(Take(), (Lines{"update", "after next frame", "late", "end of frame"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"update", "late", "end of next frame"}));
    EXPECT_FALSE(c.running());
    EXPECT_EQ(RoutineRunner::activeCount(), 0u);
}

Routine NextFrameFromUpdate(std::vector<std::string>* log) {
    co_await NextFrame();
    log->push_back("resumed");
}

TEST_F(Routines, ANextFrameWaitBegunDuringUpdateDoesNotEndInTheSameFrame) {
    struct Starter : Behaviour {
        std::vector<std::string>* log;
        void Update() override {
            // The frame count is 1 during the first frame, so the routine starts exactly once. Its
            // wait begins ahead of that frame's routine phase and must still skip it.
            if (Time::frameCount() == 1) StartCoroutine(NextFrameFromUpdate(log));
        }
    };
    auto* s = SceneObject::Create("s")->AddComponent<Starter>();
    s->log = &log;
    Frame();
    EXPECT_EQ(Take(), (Lines{"update", "late"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"update", "resumed", "late"}));
}

// Takes the wait by reference so that the test can read its polls and set done; the object must
// outlive the routine.
Routine WaitOn(CustomYieldInstruction& w, std::vector<std::string>* log) {
    co_await w;
    log->push_back("released");
}

TEST_F(Routines, ACustomWaitIsPolledOncePerFrame) {
    Wait w;
    host->StartCoroutine(WaitOn(w, &log));
    EXPECT_EQ(w.polls, 1);  // asked at once: already satisfied would not wait
    Frames(3);
    // One poll at the start and one in each of three frames make 4. The fifth returns false and
    // releases the routine, and polling stops.
    EXPECT_EQ(w.polls, 4);
    w.done = true;
    Frame();
    EXPECT_EQ(w.polls, 5);
    EXPECT_EQ(Take(), (Lines{"update", "late", "update", "late", "update", "late", "update",
                             "released", "late"}));
    Frame();
    EXPECT_EQ(w.polls, 5);
}

Routine Seconds(std::vector<std::string>* log) {
    co_await WaitForSeconds(0.5f);
    log->push_back("scaled");
    co_await WaitForSecondsRealtime(0.5f);
    log->push_back("real");
}

TEST_F(Routines, SecondsCountScaledThenRealTime) {
    Frame(0.1f);
    Take();
    host->StartCoroutine(Seconds(&log));
    // The wait began at 0.1 and is due at 0.6, so four frames are not enough and the fifth
    // releases it.
    Frames(4, 0.1f);  // scaled time 0.5 at the fourth frame
    EXPECT_EQ(Take(),
              (Lines{"update", "late", "update", "late", "update", "late", "update", "late"}));
    Frame(0.1f);
    EXPECT_EQ(Take(), (Lines{"update", "scaled", "late"}));
    Time::setTimeScale(0);  // scaled time stands still; real time does not
    Frames(4, 0.1f);
    Take();
    // Real time has moved 0.4 since the second wait began. The 0.11 takes it to 0.51, a little
    // past the limit, so rounding cannot decide the result.
    Frame(0.11f);
    EXPECT_EQ(Take(), (Lines{"update", "real", "late"}));
}

Routine Conditions(bool* flag, std::vector<std::string>* log) {
    co_await WaitUntil([flag] { return *flag; });
    log->push_back("until");
    co_await WaitWhile([flag] { return *flag; });
    log->push_back("while");
}

TEST_F(Routines, ConditionsAlreadyMetDoNotWait) {
    // With the flag set, WaitUntil passes without suspending and WaitWhile holds, so "until" is
    // logged inside StartCoroutine.
    bool flag = true;
    host->StartCoroutine(Conditions(&flag, &log));
    EXPECT_EQ(Take(), (Lines{"until"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"update", "late"}));
    flag = false;
    Frame();
    EXPECT_EQ(Take(), (Lines{"update", "while", "late"}));
}

Routine Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame();
    }
}

TEST_F(Routines, RoutinesEndWithTheirHostDestroyedOrDisabledOrStopped) {
    // Each row ends the routine in a different way; the lambdas capture nothing and so convert to
    // plain function pointers.
    struct Table {
        const char* what;
        void (*end)(Host*, const Coroutine&);
    };
    const Table cases[] = {
        {"destroy", [](Host* h, const Coroutine&) { Object::DestroyImmediate(h); }},
        {"disable", [](Host* h, const Coroutine&) { h->setEnabled(false); }},
        {"deactivate", [](Host* h, const Coroutine&) { h->sceneObject()->SetActive(false); }},
        {"stop", [](Host* h, const Coroutine& c) { h->StopCoroutine(c); }},
        {"stop all", [](Host* h, const Coroutine&) { h->StopAllCoroutines(); }},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto* h = SceneObject::Create("h")->AddComponent<Host>();
        h->journal = &log;
        int steps = 0;
        Coroutine c = h->StartCoroutine(Forever(&steps));
        Frame();
        // One step ran inside StartCoroutine and one in the frame.
        EXPECT_EQ(steps, 2);
        tc.end(h, c);
        // The handle can still be asked after the host itself is gone, as in the "destroy" row.
        EXPECT_FALSE(c.running());
        Frames(2);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(RoutineRunner::activeCount(), 0u);
    }
}

Routine DestroysOwnHost(Host* h, std::vector<std::string>* log) {
    co_await NextFrame();
    // The host dies while its own routine is on the stack. The step runs on to the next co_await,
    // where the routine ends; h must not be used after this line.
    Object::DestroyImmediate(h->sceneObject());
    log->push_back("still running this step");
    co_await NextFrame();
    log->push_back("never");
}

TEST_F(Routines, ARoutineThatDestroysItsHostFinishesItsStepAndEnds) {
    host->StartCoroutine(DestroysOwnHost(host, &log));
    Frame();
    Frame();
    // The host went in the routine phase of the first frame: no late update.
    EXPECT_EQ(Take(), (Lines{"update", "still running this step"}));
    EXPECT_EQ(RoutineRunner::activeCount(), 0u);
}

Routine Child(int* steps) {
    ++*steps;
    co_await NextFrame();
    ++*steps;
}

Routine Parent(Host* h, int* steps, std::vector<std::string>* log) {
    // The child's first step runs inside this call, before the parent suspends, so the test sees 1
    // before any frame.
    co_await h->StartCoroutine(Child(steps));
    log->push_back("child done");
}

TEST_F(Routines, ARoutineCanWaitForAnother) {
    int steps = 0;
    host->StartCoroutine(Parent(host, &steps, &log));
    EXPECT_EQ(steps, 1);
    Frame();
    EXPECT_EQ(steps, 2);
    // The parent resumes in the same routine phase in which the child finished, not a frame later.
    EXPECT_EQ(Take(), (Lines{"update", "child done", "late"}));
}

Routine Throws() {
    co_await NextFrame();
    throw InvalidOperationException("routine failed");
}

TEST_F(Routines, InactiveHostsRefuseAndErrorsEndTheRoutineWithALog) {
    TestSupport::LogCapture capture;
    host->StartCoroutine(Throws());
    Frame();
    EXPECT_TRUE(capture.Contains(LogType::Exception, "routine failed"));
    // An exception ends the routine it came from and is logged; it does not leave Frame().
    EXPECT_EQ(RoutineRunner::activeCount(), 0u);
    host->sceneObject()->SetActive(false);
    int steps = 0;
    Coroutine c = host->StartCoroutine(Forever(&steps));
    EXPECT_FALSE(c);
    // Creating the routine runs none of its body, and the inactive host refuses to start it: the
    // handle is empty, no step ran and an error is logged.
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(capture.Contains(LogType::Error, "couldn't be started"));
}

}  // namespace

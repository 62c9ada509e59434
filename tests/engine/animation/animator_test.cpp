// Animator state machines: triggers move between states, and the
// behaviours attached to a state hear it entered, stepped and left.

#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;

namespace {

class Recording : public StateMachineBehaviour {
  public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
        events.push_back("enter " + info.name);
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int) override {
        times.push_back(info.normalizedTime);
    }
    void OnStateMove(Animator&, const AnimatorStateInfo& info, int) override {
        ++moves;
        EXPECT_TRUE(info.IsName(events.empty() ? "" : events.back().substr(6)));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
        events.push_back("exit " + info.name);
    }
    std::vector<std::string> events;
    std::vector<float> times;
    int moves = 0;
};

class Animators : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        animator = SceneObject::Create("door")->AddComponent<Animator>();
        animator->AddState("Closed");
        AnimatorState& open = animator->AddState("Open", 2.0f, true);
        onOpen = open.AddStateMachineBehaviour<Recording>();
        onClosed = animator->FindState("Closed")->AddStateMachineBehaviour<Recording>();
        animator->AddTransition("Closed", "Open", "open");
        animator->AddTransition("Open", "Closed", "close");
    }
    Animator* animator = nullptr;
    Recording* onOpen = nullptr;
    Recording* onClosed = nullptr;
};

TEST_F(Animators, EnteringAndLeavingOpenRaisesItsBehaviourHooks) {
    Frame();
    EXPECT_EQ(onClosed->events, (std::vector<std::string>{"enter Closed"}));
    EXPECT_TRUE(onOpen->events.empty());

    animator->SetTrigger("open");
    Frame();
    EXPECT_EQ(onOpen->events, (std::vector<std::string>{"enter Open"}));
    EXPECT_EQ(onClosed->events, (std::vector<std::string>{"enter Closed", "exit Closed"}));
    EXPECT_FALSE(animator->GetTrigger("open"));  // used up by the move
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Open"));

    animator->SetTrigger("close");
    Frame();
    EXPECT_EQ(onOpen->events, (std::vector<std::string>{"enter Open", "exit Open"}));
    EXPECT_EQ(onClosed->events.back(), "enter Closed");
}

TEST_F(Animators, StepsAdvanceNormalisedTimeAndRaiseUpdateAndMove) {
    animator->Play("Open");
    EXPECT_EQ(onOpen->events, (std::vector<std::string>{"enter Open"}));
    Frames(6, 0.25f);  // 2 s long: an eighth per frame
    ASSERT_EQ(onOpen->times.size(), 6u);
    EXPECT_FLOAT_EQ(onOpen->times[5], 0.75f);
    EXPECT_EQ(onOpen->moves, 6);
    Frames(6, 0.25f);  // a looping state goes past 1
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.5f);
    animator->setSpeed(2);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 2.0f);
}

TEST_F(Animators, TriggersWithoutAMoveFromHereWaitAndUnknownNamesAreRefused) {
    Frame();
    animator->SetTrigger("close");  // nothing leaves Closed on "close"
    Frame();
    EXPECT_TRUE(animator->GetTrigger("close"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Closed"));
    animator->ResetTrigger("close");
    EXPECT_FALSE(animator->GetTrigger("close"));

    EXPECT_THROW(animator->AddState("Open"), ArgumentException);
    EXPECT_THROW(animator->AddTransition("Ajar", "Open", "x"), ArgumentException);
    EXPECT_THROW(animator->SetDefaultState("Ajar"), ArgumentException);
    animator->Play("Ajar");  // logged, stays
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Closed"));
}

TEST_F(Animators, AnyStateTransitionsAndTheDefaultState) {
    auto* other = SceneObject::Create("o")->AddComponent<Animator>();
    other->AddState("Idle");
    other->AddState("Hit");
    auto* hit = other->FindState("Hit")->AddStateMachineBehaviour<Recording>();
    other->SetDefaultState("Hit");
    other->AddTransition("", "Idle", "reset");
    Frame();
    EXPECT_EQ(hit->events, (std::vector<std::string>{"enter Hit"}));
    other->SetTrigger("reset");
    Frame();
    EXPECT_EQ(hit->events, (std::vector<std::string>{"enter Hit", "exit Hit"}));
    EXPECT_EQ(other->GetCurrentAnimatorStateInfo().shortNameHash, Animator::StringToHash("Idle"));
}

}  // namespace

/*
 * Checks that TweenGroup runs a set of child tweens as one and completes when it has counted all
 * of them as complete. The fixture builds a group of probe children on separate objects and counts
 * the group's completions. The group puts a handler on each child's onComplete, and most tests
 * turn on what happens to that link: children that are inactive, destroyed or replaced, a group
 * that is stopped or destroyed first, and a cloned group.
 */
#include "framework/presentation/tweens/tween_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene_object.h"
#include "tests/framework/presentation/tweens/tween_fixture.h"

namespace {

using namespace TweenTests;
using Tavrix::TweenGroup;

class GroupFixture : public TweenFixture {
  protected:
    // A group of n probe children, each on its own object.
    TweenGroup* MakeGroup(int n) {
        // Children are appended, not replaced, so a test that builds a second group clears the
        // list first; otherwise indexes would still reach the old group's children.
        group = MakeTween<TweenGroup>("Group");
        group->onComplete += [this] { ++completions; };
        for (int i = 0; i < n; ++i) {
            children.push_back(MakeTween("Child"));
            group->tweens.emplace_back(children.back());
        }
        return group;
    }

    TweenGroup* group = nullptr;
    std::vector<ProbeTween*> children;
    int completions = 0;
};

TEST_F(GroupFixture, AChildOnAnInactiveObjectCountsAsCompleted) {
    MakeGroup(3);
    group->startOnlyOnActiveObjects = true;
    // Had it kept its own 0.25 s, this child would finish after two frames; under the group's
    // duration it takes four, like the first child.
    children[2]->inDuration = 0.25f;  // overridden by the group's 0.5 s
    children[1]->sceneObject()->SetActive(false);
    group->StartIn();
    EXPECT_EQ(children[1]->currentState(), State::STOPPED) << "not started";
    // The skipped child is counted during the start itself. Without that, the group would wait for
    // a completion that cannot come.
    EXPECT_EQ(group->tweensComplete(), 1);
    EXPECT_EQ(group->currentState(), State::IN);
    Frames(3, 0.125f);
    EXPECT_EQ(completions, 0);
    Frame(0.125f);
    EXPECT_EQ(completions, 1) << "complete when the two active children are";
    EXPECT_EQ(group->currentState(), State::STOPPED);
}

TEST_F(GroupFixture, WithoutTheFlagAnInactiveChildIsStartedAndHoldsTheGroup) {
    MakeGroup(2);
    children[1]->sceneObject()->SetActive(false);
    group->StartOut();
    EXPECT_EQ(children[1]->currentState(), State::OUT);
    // 1.25 s is well past the 0.5 s part. The inactive child was started but gets no steps, so its
    // missing completion keeps the group open.
    Frames(10, 0.125f);
    EXPECT_EQ(completions, 0) << "an inactive object's tween is not stepped";
}

TEST_F(GroupFixture, EmptyOrAllInactiveCompletesAtOnce) {
    MakeGroup(0);
    // With no child left to report back, the group has to complete within the start call; no frame
    // is run here.
    group->StartIn();
    EXPECT_EQ(completions, 1);

    completions = 0;
    children.clear();
    MakeGroup(2);
    group->startOnlyOnActiveObjects = true;
    for (auto* c : children) c->sceneObject()->SetActive(false);
    group->StartOut();
    EXPECT_EQ(completions, 1);
}

TEST_F(GroupFixture, DurationsGoToTheChildrenOrComeFromTheFirst) {
    struct Case {
        float groupIn, groupOut;
        std::vector<float> childIn, childOut;
        float expectIn, expectOut;
    };
    // A positive group duration is given to every child. Zero or a negative value takes the first
    // child's duration instead, which then goes to the others too: group 0 with children 1 and 2
    // makes all of them 1.
    for (const Case& c : {Case{0.5f, 0.5f, {1.f, 2.f}, {0.1f, 0.2f}, 0.5f, 0.5f},
                          Case{0.f, -1.f, {1.f, 2.f}, {0.3f, 0.2f}, 1.f, 0.3f},
                          Case{0.75f, 0.f, {1.f, 2.f}, {0.3f, 0.2f}, 0.75f, 0.3f}}) {
        children.clear();
        MakeGroup(2);
        group->inDuration = c.groupIn;
        group->outDuration = c.groupOut;
        for (int i = 0; i < 2; ++i) {
            children[i]->inDuration = c.childIn[i];
            children[i]->outDuration = c.childOut[i];
        }
        group->Init();
        EXPECT_FLOAT_EQ(group->inDuration, c.expectIn);
        EXPECT_FLOAT_EQ(group->outDuration, c.expectOut);
        for (auto* child : children) {
            EXPECT_FLOAT_EQ(child->inDuration, c.expectIn);
            EXPECT_FLOAT_EQ(child->outDuration, c.expectOut);
            EXPECT_EQ(child->onComplete.Count(), 1u);
        }
        // A second subscription would count each child twice, and the group would complete before
        // all its children had.
        group->Init();  // once only
        EXPECT_EQ(children[0]->onComplete.Count(), 1u);
    }
}

TEST_F(GroupFixture, AssigningAChildsOnCompleteDropsTheGroupsHandler) {
    MakeGroup(2);
    group->StartIn();
    Frames(4, 0.125f);
    ASSERT_EQ(completions, 1);

    int own = 0;
    // Replacing the whole list also removes the group's handler, and the next start does not add
    // it again. The group then counts one of two children and stays in IN; adding to the list with
    // += would have kept the link.
    children[0]->onComplete = Engine::CallbackList<>();
    children[0]->onComplete += [&] { ++own; };
    group->StartIn();
    Frames(10, 0.125f);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(completions, 1) << "the group never completes through that child";
    EXPECT_EQ(group->currentState(), State::IN);
}

TEST_F(GroupFixture, StopIgnoresTheChildrensCompletions) {
    MakeGroup(2);
    group->StartIn();
    Frame(0.125f);
    // The children are told to dispatch, but their completions must find the group already
    // stopped. Reaching a running group, they would complete it, as in the fast-forward test.
    group->Stop(true, true);
    EXPECT_EQ(group->currentState(), State::STOPPED);
    for (auto* c : children) {
        EXPECT_EQ(c->currentState(), State::STOPPED);
        EXPECT_EQ(c->last(), 1.f);
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(GroupFixture, FastForwardWithDispatchCompletesARunningGroupThroughItsChildren) {
    MakeGroup(3);
    group->StartOut();
    // Each child dispatches on being fast-forwarded, and the third completion completes the group
    // within this call.
    group->FastForwardOut(true);
    EXPECT_EQ(completions, 1);
    for (auto* c : children) EXPECT_EQ(c->last(), 1.f);

    group->FastForwardIn(true);  // a stopped group ignores the completions
    EXPECT_EQ(completions, 1);
}

TEST_F(GroupFixture, OperationsReachEveryChildInOrder) {
    MakeGroup(2);
    group->StartIn();
    group->Pause();
    for (auto* c : children) EXPECT_TRUE(c->isPaused());
    EXPECT_FALSE(group->isPaused()) << "the group's own flag is unchanged";
    group->Resume();
    for (auto* c : children) EXPECT_FALSE(c->isPaused());
    // Works because Resume has cleared the children's paused flags; paused ones would ignore the
    // step. 0.25 / 0.5 = 0.5.
    group->EditorDebugUpdate(0.25f);
    for (auto* c : children) EXPECT_FLOAT_EQ(c->last(), 0.5f);
    group->CacheCurrentAsStartValue();
    group->CacheCurrentAsFinishValue();
    group->CacheForPreview();
    group->RestoreAfterPreview();
    for (auto* c : children)
        EXPECT_EQ(c->calls, (std::vector<std::string>{"start", "finish", "preview", "restore"}));
}

TEST_F(GroupFixture, ADestroyedChildCountsAsCompleted) {
    MakeGroup(2);
    // Destroyed at once, so the group's entry is already dead when StartIn goes through the list.
    // It is counted there, and the remaining child completes the group after 0.5 s.
    Engine::Object::DestroyImmediate(children[1]->sceneObject());
    group->StartIn();
    Frames(4, 0.125f);
    EXPECT_EQ(completions, 1);
}

TEST_F(GroupFixture, AChildThatOutlivesItsGroupCompletesWithoutCallingIt) {
    MakeGroup(2);
    group->StartIn();
    Frame(0.125f);
    Engine::Object::Destroy(group->sceneObject());
    // The children live on their own objects and keep running. If the group's handler stayed on
    // their lists, their completion would call into freed memory.
    Frame(0.125f);  // the group's memory goes at the end of this frame
    Frames(4, 0.125f);
    EXPECT_EQ(completions, 0);
    for (auto* c : children) {
        EXPECT_EQ(c->currentState(), State::STOPPED) << "the children ran to their end";
        EXPECT_EQ(c->onComplete.Count(), 0u) << "the dead group's handler is gone";
    }
}

TEST_F(GroupFixture, ACloneStartsItsOwnChildren) {
    Engine::SceneObject* root = Engine::SceneObject::Create("Root");
    auto* g = root->AddComponent<TweenGroup>();
    Engine::SceneObject* childObject = Engine::SceneObject::Create("Child");
    // The child has to sit under the root to be copied with it; the copied group's entry can then
    // lead to the copied child.
    childObject->transform()->SetParent(root->transform());
    auto* child = childObject->AddComponent<ProbeTween>();
    child->animationIn = LinearCurve();
    g->tweens.emplace_back(child);

    Engine::SceneObject* copy = Engine::SceneObject::Instantiate(root);
    auto* g2 = copy->GetComponent<TweenGroup>();
    auto* child2 = copy->GetComponentInChildren<ProbeTween>();
    ASSERT_NE(child2, child);
    int done = 0;
    g2->onComplete += [&] { ++done; };
    g2->StartIn();
    // Both sides are checked: a reference still pointing at the original would start the wrong
    // child and leave the copy's at rest.
    EXPECT_EQ(child2->currentState(), State::IN);
    EXPECT_EQ(child->currentState(), State::STOPPED);
    Frames(4, 0.125f);
    EXPECT_EQ(done, 1);
}

}  // namespace

// A clone keeps every setting of a component and none of its run-time state
// (subscribers, handles it found, what it built while running).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/not_cloned.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "framework/foundation/scene/scene_components.h"
#include "framework/services/pools/pools.h"
#include "framework/services/pools/scene_object_pool.h"
#include "framework/services/registry/application_utils.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;

namespace {

// Three ways of passing a wrapped value on are told apart here. Copy construction starts fresh,
// copy assignment leaves the target's own value alone, and a move hands the value over.
TEST(NotCloned, ACopyStartsEmptyAnAssignmentKeepsItsOwnAndAMoveMoves) {
    NotCloned<std::vector<int>> list{std::vector<int>{1, 2}};
    NotCloned<std::vector<int>> copy(list);
    EXPECT_TRUE(copy.empty());
    // The 7 makes the target differ both from an empty list and from {1, 2}, so the check after
    // the assignment can tell "kept its own" from "was cleared" and from "was copied".
    copy.push_back(7);
    copy = list;
    EXPECT_EQ(copy.value(), std::vector<int>{7});
    // Moving comes last because it takes the value out of `list`, which the steps above still need
    // as {1, 2}.
    NotCloned<std::vector<int>> moved(std::move(list));
    EXPECT_EQ(moved.value(), (std::vector<int>{1, 2}));

    // A named fresh value, or a functor giving it, is what a copy starts from.
    NotCloned<int, -1> id;
    EXPECT_EQ(id.value(), -1);
    // The source now holds 4, so a copy that reads -1 must have got it from the template argument.
    id = 4;
    NotCloned<int, -1> idCopy(id);
    EXPECT_EQ(idCopy.value(), -1);
    // This ends at -1 whether the target keeps its value or is reset to the fresh one; the list
    // holding 7 above is what separates those two outcomes.
    idCopy = id;
    EXPECT_EQ(idCopy.value(), -1);
    // A vector that owns heap memory cannot be a template argument, but a constexpr lambda without
    // captures can, so the start value is given as a functor that builds it.
    constexpr auto kTwoItems = [] { return std::vector<int>{0, 0}; };
    NotCloned<std::vector<int>, kTwoItems> made;
    // Changes the source so that it no longer equals {0, 0}; a copy that took over the contents
    // would show the extra 1.
    made.push_back(1);
    NotCloned<std::vector<int>, kTwoItems> madeCopy(made);
    EXPECT_EQ(madeCopy.value(), (std::vector<int>{0, 0}));

    // No fresh value is named here, so a copied pointer starts as null while the source goes on
    // pointing at `x`.
    NotCloned<int*> pointer;
    int x = 3;
    pointer = &x;
    NotCloned<int*> pointerCopy(pointer);
    EXPECT_EQ(pointerCopy.value(), nullptr);
    EXPECT_EQ(*pointer.value(), 3);
}

// One row per component: give the original settings and run-time state,
// then check the clone.
struct CloneCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // characters GoogleTest accepts there, such as letters and digits.
    std::string name;
    // Runs before the cloning, on an object that already has a RectTransform.
    std::function<void(SceneObject*)> prepare;
    // Gets both objects so that it can compare them. An ASSERT_* in it returns from this function
    // alone, which is also why it has to return void.
    std::function<void(SceneObject* original, SceneObject* clone)> check;
};

// Gives the table's subscribers a body without effect; the checks look at how many are left, not
// at what they do.
void Noop() {}

// The parameter comes from WithParamInterface and not TestWithParam, because the latter brings its
// own ::testing::Test base, which SceneFixture already has to supply for TEST_P.
class ComponentClone : public TestSupport::SceneFixture,
                       public ::testing::WithParamInterface<CloneCase> {};

TEST_P(ComponentClone, KeepsSettingsAndDropsRunTimeState) {
    SceneObject* original = SceneObject::Create("original");
    // Added before `prepare`, since the ContentSizeController row fetches it from the object as
    // its reference target.
    original->AddComponent<RectTransform>();
    GetParam().prepare(original);
    SceneObject* clone = SceneObject::Instantiate(original);
    // Stops the test on a null clone, as the checks call methods on it straight away.
    ASSERT_NE(clone, nullptr);
    GetParam().check(original, clone);
}

// To cover another component, add a row: set values that can be recognised, create the run-time
// state that must not carry over, then check both sides on the clone.
const CloneCase kCases[] = {
    {"ContentSizeController",
     [](SceneObject* o) {
         auto* c = o->AddComponent<Tavrix::ContentSizeController>();
         c->controlWidth = true;
         c->addToWidth = 4;
         c->addToHeight = 5;
         c->followTransform = o->GetComponent<RectTransform>();
         // The result is dropped on purpose. Asking once before the cloning means that a transform
         // remembered by the original would be there to leak into the clone, which the last two
         // checks of this row would show.
         c->ownTransform();
     },
     [](SceneObject* original, SceneObject* clone) {
         auto* c = clone->GetComponent<Tavrix::ContentSizeController>();
         ASSERT_NE(c, nullptr);
         EXPECT_TRUE(c->controlWidth);
         // Left unset by `prepare`, so it shows that the clone did not turn on both flags when one
         // was set.
         EXPECT_FALSE(c->controlHeight);
         EXPECT_EQ(c->addToWidth, 4);
         EXPECT_EQ(c->addToHeight, 5);
         // The reference into the template's own hierarchy points into the clone's.
         EXPECT_EQ(c->followTransform.get(), clone->GetComponent<RectTransform>());
         EXPECT_EQ(c->ownTransform(), clone->GetComponent<RectTransform>());
         EXPECT_NE(c->ownTransform(), original->GetComponent<RectTransform>());
     }},
    {"LayoutElementSizeController",
     [](SceneObject* o) {
         // The object needs a LayoutElement for the lookup at the end of `prepare` to find.
         o->AddComponent<LayoutElement>();
         auto* c = o->AddComponent<Tavrix::LayoutElementSizeController>();
         c->controlHeight = true;
         c->addToHeight = 2;
         c->includeScale = true;
         // Looks the element up before the cloning, so the check can show that the clone answers
         // with its own element and not with one found earlier.
         c->layoutElement();
     },
     [](SceneObject* original, SceneObject* clone) {
         auto* c = clone->GetComponent<Tavrix::LayoutElementSizeController>();
         ASSERT_NE(c, nullptr);
         EXPECT_TRUE(c->controlHeight);
         EXPECT_EQ(c->addToHeight, 2);
         EXPECT_TRUE(c->includeScale);
         EXPECT_EQ(c->layoutElement(), clone->GetComponent<LayoutElement>());
         EXPECT_NE(c->layoutElement(), original->GetComponent<LayoutElement>());
     }},
    {"SceneObjectDictionary",
     [](SceneObject* o) {
         auto* d = o->AddComponent<Tavrix::SceneObjectDictionary>();
         d->useNameAliases = true;
         // Has the dictionary asked for before the cloning, so the setting is checked on a clone
         // of an object already in use.
         d->dict();
     },
     [](SceneObject*, SceneObject* clone) {
         auto* d = clone->GetComponent<Tavrix::SceneObjectDictionary>();
         ASSERT_NE(d, nullptr);
         EXPECT_TRUE(d->useNameAliases);
     }},
    {"AndroidBackButton",
     [](SceneObject* o) {
         // The Button goes on first, so it is there whenever the second component looks for it.
         o->AddComponent<Button>();
         o->AddComponent<Tavrix::AndroidBackButton>();
     },
     [](SceneObject* original, SceneObject* clone) {
         auto* b = clone->GetComponent<Tavrix::AndroidBackButton>();
         // What follows rules out the template's button alone; a clone whose reference is still
         // null passes as well.
         ASSERT_NE(b, nullptr);
         // The button it found is its own object's, not the template's.
         EXPECT_NE(b->button.get(), original->GetComponent<Button>());
     }},
    {"SceneObjectUpdateNotification",
     [](SceneObject* o) {
         // One subscriber on the original is enough: a clone that took over the list would count 1
         // and not 0.
         o->AddComponent<Tavrix::SceneObjectUpdateNotification>()->onUpdate.Add(
             Delegate<void(SceneObject*)>([](SceneObject*) { Noop(); }));
     },
     [](SceneObject*, SceneObject* clone) {
         auto* n = clone->GetComponent<Tavrix::SceneObjectUpdateNotification>();
         ASSERT_NE(n, nullptr);
         EXPECT_EQ(n->onUpdate.Count(), 0u);
     }},
    {"SceneObjectLifeCycleNotifications",
     [](SceneObject* o) {
         auto* n = o->AddComponent<Tavrix::SceneObjectLifeCycleNotifications>();
         // Two events get a subscriber each, since each list has to start empty by itself.
         n->onDestroy.Add(Delegate<void(SceneObject*)>([](SceneObject*) { Noop(); }));
         n->onEnable.Add(Delegate<void(SceneObject*)>([](SceneObject*) { Noop(); }));
     },
     [](SceneObject*, SceneObject* clone) {
         auto* n = clone->GetComponent<Tavrix::SceneObjectLifeCycleNotifications>();
         ASSERT_NE(n, nullptr);
         EXPECT_EQ(n->onDestroy.Count(), 0u);
         EXPECT_EQ(n->onEnable.Count(), 0u);
     }},
    {"ApplicationLifeCycleNotifications",
     [](SceneObject* o) {
         o->AddComponent<Tavrix::ApplicationLifeCycleNotifications>()->onApplicationQuit.Add(
             Delegate<void()>([] { Noop(); }));
     },
     [](SceneObject*, SceneObject* clone) {
         auto* n = clone->GetComponent<Tavrix::ApplicationLifeCycleNotifications>();
         ASSERT_NE(n, nullptr);
         EXPECT_EQ(n->onApplicationQuit.Count(), 0u);
     }},
    {"Button",
     [](SceneObject* o) {
         auto* b = o->AddComponent<Button>();
         // Setting and subscriber sit on the same component, so this row shows both halves of the
         // rule at once: the flag survives and the click listener does not.
         b->setInteractable(false);
         b->onClick().Add(Delegate<void()>([] { Noop(); }));
     },
     [](SceneObject*, SceneObject* clone) {
         auto* b = clone->GetComponent<Button>();
         ASSERT_NE(b, nullptr);
         EXPECT_FALSE(b->interactable());
         EXPECT_EQ(b->onClick().Count(), 0u);
     }},
    {"PoolElement",
     [](SceneObject* o) {
         auto* e = o->AddComponent<Tavrix::PoolElement>();
         // Objects outside the cloned hierarchy: the clone points at the same ones.
         e->templateObject = SceneObject::Create("template");
         e->poolTransform = SceneObject::Create("pool")->transform();
     },
     [](SceneObject* original, SceneObject* clone) {
         auto* e = clone->GetComponent<Tavrix::PoolElement>();
         // The expected references are read back from the original, because the two objects
         // created in `prepare` are not kept anywhere else in this row.
         auto* o = original->GetComponent<Tavrix::PoolElement>();
         ASSERT_NE(e, nullptr);
         EXPECT_FALSE(e->idle());
         EXPECT_EQ(e->templateObject.get(), o->templateObject.get());
         EXPECT_EQ(e->poolTransform.get(), o->poolTransform.get());
     }},
    {"PoolObject",
     [](SceneObject* o) { o->AddComponent<Tavrix::PoolObject>()->SetPoolIndex(3, 5); },
     [](SceneObject* original, SceneObject* clone) {
         auto* p = clone->GetComponent<Tavrix::PoolObject>();
         ASSERT_NE(p, nullptr);
         // The original must still answer 5 for pool 3. Without this check, a -1 from the clone
         // could also mean that the index had never been stored.
         EXPECT_EQ(original->GetComponent<Tavrix::PoolObject>()->GetPoolIndex(3), 5);
         EXPECT_EQ(p->GetPoolIndex(3), -1);
     }},
    {"SmartPool",
     [](SceneObject* o) {
         auto* p = o->AddComponent<Tavrix::SmartPool>();
         p->amountInstancesPerFrame = 4;
         // The template lies outside the cloned hierarchy, so the entry's reference must stay on
         // the same object, while its amount of 2 is copied as a plain value.
         p->templates.push_back({SceneObject::Create("template"), 2});
     },
     [](SceneObject* original, SceneObject* clone) {
         auto* p = clone->GetComponent<Tavrix::SmartPool>();
         auto* o = original->GetComponent<Tavrix::SmartPool>();
         ASSERT_NE(p, nullptr);
         EXPECT_EQ(p->amountInstancesPerFrame, 4);
         // Has to be an ASSERT, because the next lines index the first entry.
         ASSERT_EQ(p->templates.size(), 1u);
         EXPECT_EQ(p->templates[0].templateObject.get(), o->templates[0].templateObject.get());
         EXPECT_EQ(p->templates[0].amount, 2);
         // The clone's pool id is its own, never the original's.
         EXPECT_NE(p->GetPoolId(), o->GetPoolId());
     }},
};

// Without the name generator the cases would be numbered. With it, the Button row runs as
// Components/ComponentClone.KeepsSettingsAndDropsRunTimeState/Button and can be picked by a
// filter.
INSTANTIATE_TEST_SUITE_P(Components, ComponentClone, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace

/*
 * Runs the TransformExtension and RectTransformExtensions helpers on small hierarchies built in a
 * scene fixture. Each test creates its objects, nests them with Child, calls a helper and then
 * checks the transforms, the object found or the recorded visit order. Expected results depend on
 * the order of the Child calls, because siblings are visited in the order they were attached. Ref
 * handles show whether an object still exists, and deferred destruction shows up in them only
 * after Frame() has run.
 */
#include "framework/foundation/scene/transform_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;
using Tavrix::RectTransformExtensions;
using Tavrix::TransformExtension;

class Marker : public Behaviour {};
class OtherMarker : public Behaviour {};

class TransformHelpers : public TestSupport::SceneFixture {
  protected:
    static SceneObject* Child(SceneObject* parent, const std::string& name) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        return o;
    }
};

TEST_F(TransformHelpers, TolerantPositionSetterSkipsTinyMovesAndWritesRealOnes) {
    Transform* t = SceneObject::Create("o")->transform();
    t->setPosition({1, 2, 3});

    // 1.000001f is about eight float steps above 1.0f, so the exact comparison below can tell a
    // skipped write from a completed one.
    TransformExtension::SetPositionChecked(t, {1.000001f, 2, 3});  // squared distance ~1e-12
    EXPECT_EQ(t->position().x, 1.0f);

    // Together with the case above this brackets the tolerance between 1e-12 and 1e-8 of squared
    // distance.
    TransformExtension::SetPositionChecked(t, {1.0001f, 2, 3});  // squared distance ~1e-8
    EXPECT_EQ(t->position().x, 1.0001f);

    // The local forms use the same tolerance on their own values.
    t->setLocalScale({2, 2, 2});
    TransformExtension::SetLocalScaleChecked(t, {2, 2.000001f, 2});
    EXPECT_EQ(t->localScale().y, 2.0f);
    // The object has no parent, so its local x is still the 1.0001 written above and this move has
    // a squared distance of about 16.
    TransformExtension::SetLocalPositionChecked(t, {5, 2, 3});
    EXPECT_EQ(t->localPosition().x, 5.0f);
}

TEST_F(TransformHelpers, TolerantSetterWritesWhenTheDistanceIsNotANumber) {
    Transform* t = SceneObject::Create("o")->transform();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN coordinate makes the squared distance NaN, and every ordered comparison with NaN is
    // false. The setter therefore has to write when its comparison fails; a condition of the form
    // "write if distance > tolerance" would silently drop the value.
    TransformExtension::SetLocalPositionChecked(t, {nan, 0, 0});
    EXPECT_TRUE(std::isnan(t->localPosition().x));
}

TEST_F(TransformHelpers, TolerantRotationSetterSkipsTheSameRotationButWritesItsNegation) {
    Transform* t = SceneObject::Create("o")->transform();
    const Quaternion q = Quaternion::Euler({0, 90, 0});
    t->setLocalRotation(q);

    TransformExtension::SetLocalRotationChecked(t, q);
    EXPECT_EQ(t->localRotation().w, q.w);

    // q and -q describe the same orientation, yet the setter must treat them as different. For 90
    // degrees about y, w is about 0.707 in q and -0.707 here, so the sign shows which one is
    // stored.
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    TransformExtension::SetLocalRotationChecked(t, negated);
    EXPECT_EQ(t->localRotation().w, negated.w);
    EXPECT_EQ(t->localRotation().y, negated.y);

    TransformExtension::SetRotationChecked(t, Quaternion::identity());
    EXPECT_FLOAT_EQ(t->rotation().w, 1.0f);
}

TEST_F(TransformHelpers, OneAxisSettersKeepTheOtherCoordinatesExactly) {
    SceneObject* parent = SceneObject::Create("p");
    parent->transform()->setPosition({10, 0, 0});
    Transform* t = Child(parent, "c")->transform();
    t->setLocalPosition({0.1f, 0.2f, 0.3f});

    TransformExtension::SetLocalPositionY(t, 7);
    EXPECT_EQ(t->localPosition(), Vector3(0.1f, 7, 0.3f));

    TransformExtension::SetPositionX(t, 12);  // world x: local x becomes 2
    EXPECT_FLOAT_EQ(t->localPosition().x, 2);
    // The parent is offset only along x, so z comes through the world-space write unchanged and
    // can be compared exactly, while x, found as 12 - 10, gets the rounding-tolerant check.
    EXPECT_EQ(t->localPosition().z, 0.3f);

    auto* rect = SceneObject::Create("r")->AddComponent<RectTransform>();
    rect->setAnchoredPosition({4, 5});
    RectTransformExtensions::SetAnchorPositionY(rect, 9);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(4, 9));
    RectTransformExtensions::SetAnchorPositionX(rect, 1);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(1, 9));
}

TEST_F(TransformHelpers, ReparentingKeepsLocalValues) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    b->transform()->setPosition({5, 5, 5});
    b->transform()->setLocalScale({3, 3, 3});
    Transform* c = Child(a, "c")->transform();
    c->setLocalPosition({1, 2, 3});

    // c is already a child of a, so this covers reparenting to the current parent.
    TransformExtension::SetParentWithoutLoosingLocalTransforms(c, a->transform());
    EXPECT_EQ(c->parent(), a->transform());
    EXPECT_EQ(c->localPosition(), Vector3(1, 2, 3));

    // b is at (5, 5, 5) with scale 3. Had the world placement been kept, local x would become (1 -
    // 5) / 3, about -1.33, and the local scale one third; unchanged numbers show that the local
    // values were kept.
    TransformExtension::SetParentWithoutLoosingLocalTransforms(c, b->transform());
    EXPECT_EQ(c->parent(), b->transform());
    EXPECT_EQ(c->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(c->localScale(), Vector3::one());
}

TEST_F(TransformHelpers, ApplyTransformFromWritesTheSourceWorldPositionAsLocal) {
    SceneObject* moved = SceneObject::Create("moved");
    moved->transform()->setPosition({10, 20, 30});
    Transform* source = Child(moved, "source")->transform();
    source->setLocalPosition({1, 1, 1});
    source->setLocalScale({2, 2, 2});
    source->setLocalRotation(Quaternion::Euler({0, 0, 45}));

    SceneObject* holder = SceneObject::Create("holder");
    holder->transform()->setPosition({-100, 0, 0});
    Transform* t = Child(holder, "t")->transform();
    // The source's world position is (10, 20, 30) + (1, 1, 1) = (11, 21, 31), and it is stored as
    // t's local position. Since holder sits at x = -100, t ends up at world x = -89, not on top of
    // the source. The source's parent has no rotation or scale, so local and world values of those
    // two coincide here.
    TransformExtension::ApplyTransformFrom(t, source);

    EXPECT_EQ(t->localPosition(), Vector3(11, 21, 31));
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(t->localRotation().z, source->localRotation().z);
}

TEST_F(TransformHelpers, NameSearchesFollowPreOrderAndTheComparisonMode) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* a = Child(root, "A");
    SceneObject* deep = Child(a, "Target");
    SceneObject* b = Child(root, "Target");

    // Pre-order goes down through A before it reaches root's second child, so the deeper Target
    // wins; a breadth-first search would return b.
    EXPECT_EQ(TransformExtension::FindInHierarchyByName(root->transform(), "Target"),
              deep->transform());
    EXPECT_EQ(TransformExtension::FindDown(root, "Target"), deep->transform());
    EXPECT_EQ(TransformExtension::FindDown(root, "target"), nullptr);
    EXPECT_EQ(TransformExtension::FindDown(root, "target", StringComparison::OrdinalIgnoreCase),
              deep->transform());
    EXPECT_EQ(TransformExtension::FindDown(b->transform(), "Target"), b->transform());

    // The upward search starts with the object itself, so deep matches its own name before any
    // ancestor is considered.
    EXPECT_EQ(TransformExtension::FindUp(deep, "Target"), deep->transform());
    EXPECT_EQ(TransformExtension::FindUp(deep, "Root"), root->transform());
    EXPECT_EQ(TransformExtension::FindUp(deep, "root"), nullptr);
    EXPECT_EQ(TransformExtension::FindUp(deep, "ROOT", StringComparison::OrdinalIgnoreCase),
              root->transform());
}

TEST_F(TransformHelpers, ComponentSearchesUpAndDown) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* mid = Child(root, "Mid");
    SceneObject* leaf = Child(mid, "Leaf");
    SceneObject* other = Child(root, "Other");
    Marker* onRoot = root->AddComponent<Marker>();
    Marker* onOther = other->AddComponent<Marker>();

    EXPECT_EQ(TransformExtension::FindComponentUp<Marker>(leaf), onRoot);
    EXPECT_EQ(TransformExtension::FindInParents<Marker>(leaf->transform()), onRoot);
    EXPECT_EQ(TransformExtension::FindComponentUp<OtherMarker>(leaf), nullptr);
    EXPECT_EQ(TransformExtension::FindInParents<OtherMarker>(leaf->transform()), nullptr);

    // The subtree of mid holds just mid and leaf, so the markers on its parent and its sibling
    // must not be found.
    EXPECT_EQ(TransformExtension::FindInHierarchy<Marker>(mid->transform()), nullptr);
    EXPECT_EQ(TransformExtension::FindInHierarchy<Marker>(other->transform()), onOther);
    Marker* onLeaf = leaf->AddComponent<Marker>();
    EXPECT_EQ(TransformExtension::FindInHierarchy<Marker>(mid->transform()), onLeaf);
}

TEST_F(TransformHelpers, WalksVisitInPreOrder) {
    SceneObject* root = SceneObject::Create("x");
    SceneObject* a = Child(root, "a");
    Child(a, "x");
    Child(root, "x");
    a->AddComponent<Marker>();
    a->AddComponent<Marker>();
    root->AddComponent<Marker>();

    std::vector<Transform*> all;
    TransformExtension::VisitHirarchy(root->transform(), [&](Transform* t) { all.push_back(t); });
    // ASSERT stops the test on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], root->transform());
    EXPECT_EQ(all[1], a->transform());
    EXPECT_EQ(all[2], a->transform()->GetChild(0));
    EXPECT_EQ(all[3], root->transform()->GetChild(1));

    std::vector<Transform*> named;
    TransformExtension::VisitHierarchyByName(
        root->transform(), [&](Transform* t) { named.push_back(t); }, "x");
    // The non-matching "a" is left out, but the walk still goes below it: all[2] is its child.
    EXPECT_EQ(named, (std::vector<Transform*>{all[0], all[2], all[3]}));

    std::vector<std::string> owners;
    TransformExtension::VisitComponentInHierarchy<Marker>(
        root->transform(), [&](Marker* m) { owners.push_back(m->name()); });
    // Root received its marker last but is reported first, so the tree decides the order, not the
    // time of adding. Both markers on "a" are visited, one call for each.
    EXPECT_EQ(owners, (std::vector<std::string>{"x", "a", "a"}));
}

TEST_F(TransformHelpers, ChildrenInNameOrderAreOnlyTheDirectOnes) {
    SceneObject* root = SceneObject::Create("root");
    Child(root, "b");
    SceneObject* a = Child(root, "a");
    Child(root, "c");
    // "0" sorts before "a", so it would lead the result if grandchildren were included.
    Child(a, "0");

    std::vector<std::string> seen;
    TransformExtension::VisitChildsInNamesOrder(
        root->transform(), [&](Transform* t) { seen.push_back(t->name()); },
        StringComparison::Ordinal);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TransformHelpers, DestroyingChildrenDeferredOrAtOnce) {
    SceneObject* root = SceneObject::Create("root");
    Ref<SceneObject> first = Child(root, "1");
    Child(root, "2");
    Child(first.get(), "grandchild");

    TransformExtension::DestroyAllChilds(root->transform());
    // Destruction is deferred here: both children stay attached until the frame has run.
    EXPECT_EQ(root->transform()->childCount(), 2);
    Frame();
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_FALSE(first);

    Child(root, "3");
    Child(root, "4");
    TransformExtension::DestroyAllChildsImmediate(root->transform());
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(TransformHelpers, TemplateClonesAreRemovedInAnyLetterCaseWithTheirSubtrees) {
    SceneObject* root = SceneObject::Create("root");
    Ref<SceneObject> upper = Child(root, "Card(Clone)");
    Ref<SceneObject> inner = Child(upper.get(), "inner");
    Ref<SceneObject> lower = Child(root, "deck (clone)");
    Ref<SceneObject> keep = Child(root, "Card");
    // Its parent "Card" does not match and must survive, so the search has to continue below
    // objects that are kept. "inner" is the opposite case: its own name does not match, but it
    // goes with its parent.
    Ref<SceneObject> mixed = Child(keep.get(), "Icon(CLONE)");

    TransformExtension::RecurentRemoveTemplateClones(root->transform());
    Frame();

    EXPECT_FALSE(upper);
    EXPECT_FALSE(inner);
    EXPECT_FALSE(lower);
    EXPECT_FALSE(mixed);
    EXPECT_TRUE(keep);
    EXPECT_EQ(root->transform()->childCount(), 1);
}

TEST_F(TransformHelpers, GetOrCreateAddsOnceAndRequiredRaisesWithTheFullTypeName) {
    SceneObject* o = SceneObject::Create("o");
    Marker* first = TransformExtension::GetOrCreateComponent<Marker>(o);
    Marker* second = TransformExtension::GetOrCreateComponent<Marker>(o->transform());
    EXPECT_EQ(first, second);
    EXPECT_EQ(o->componentCount(), 2u);  // the transform and one marker

    EXPECT_EQ(TransformExtension::GetRequiredComponent<Marker>(o->transform()), first);
    // A try block is used instead of EXPECT_THROW because the message is checked too: it is the
    // bare type name with its namespace, joined by a dot.
    try {
        TransformExtension::GetRequiredComponent<Button>(o);
        FAIL() << "expected MissingComponentException";
    } catch (const MissingComponentException& e) {
        EXPECT_EQ(e.message(), "Engine.Button");
    }
}

}  // namespace

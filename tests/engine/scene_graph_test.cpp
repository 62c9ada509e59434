/*
 * Checks the scene graph: parenting and world placement, sibling order, component lookup by class
 * or interface, searches by name and type, and the swap of a Transform for a RectTransform. Each
 * test builds a small hierarchy and compares it with results that can be worked out by hand. The
 * lookups follow different rules: GetComponent accepts derived classes, FindObjectOfType wants the
 * exact class, and inactive objects are passed over by scene searches, and by child searches
 * unless they are asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;

// Not derived from Component, so finding it through GetComponent has to go by the component's
// actual type.
class IMarker {
  public:
    virtual ~IMarker() = default;
    virtual int mark() const = 0;
};

class MarkA : public Behaviour, public IMarker {
  public:
    int mark() const override { return 1; }
};
class MarkB : public Behaviour, public IMarker {
  public:
    int mark() const override { return 2; }
};
class Plain : public Behaviour {};
// Tells lookups that accept a derived class from those that want the exact one.
class DerivedPlain : public Plain {};

using SceneGraph = TestSupport::SceneFixture;

// Positions and scales that went through a rotation carry rounding errors, so each axis may differ
// by 1e-4.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(SceneGraph, SetParentKeepsWorldPlacementOrLocalValues) {
    SceneObject* p = SceneObject::Create("p");
    p->transform()->setLocalPosition({10, 0, 0});
    p->transform()->setLocalRotation(Quaternion::Euler(0, 0, 90));
    p->transform()->setLocalScale({2, 2, 2});

    SceneObject* kept = SceneObject::Create("kept");
    kept->transform()->setLocalPosition({1, 2, 3});
    kept->transform()->setLocalRotation(Quaternion::Euler(0, 30, 0));
    Quaternion worldRotation = kept->transform()->rotation();
    // True keeps the world placement, so the local values have to change. Under a parent scaled by
    // 2 the local scale becomes 0.5, which gives the lossy scale of 1 checked below.
    kept->transform()->SetParent(p->transform(), true);
    ExpectNear(kept->transform()->position(), {1, 2, 3});
    EXPECT_TRUE(kept->transform()->rotation() == worldRotation);
    ExpectNear(kept->transform()->lossyScale(), {1, 1, 1});

    SceneObject* local = SceneObject::Create("local");
    local->transform()->setLocalPosition({1, 0, 0});
    // False keeps the local values, so the object moves in the world. Local (1, 0, 0) is scaled to
    // (2, 0, 0), turned to (0, 2, 0) and shifted by 10 to (10, 2, 0).
    local->transform()->SetParent(p->transform(), false);
    ExpectNear(local->transform()->localPosition(), {1, 0, 0});
    // Rotated a quarter turn about z and scaled by 2 around (10, 0, 0).
    ExpectNear(local->transform()->position(), {10, 2, 0});
    EXPECT_TRUE(local->transform()->rotation() == p->transform()->rotation());
    // An object's own world position is the origin of its local space, whatever its parent's
    // rotation and scale.
    ExpectNear(local->transform()->InverseTransformPoint(local->transform()->position()),
               {0, 0, 0});
}

TEST_F(SceneGraph, ChildrenKeepTheirOrderAndCyclesAreRefused) {
    SceneObject* p = SceneObject::Create("p");
    std::vector<SceneObject*> kids;
    for (const char* n : {"a", "b", "c"}) {
        kids.push_back(SceneObject::Create(n));
        kids.back()->transform()->SetParent(p->transform());
    }
    ASSERT_EQ(p->transform()->childCount(), 3);
    EXPECT_EQ(p->transform()->GetChild(1), kids[1]->transform());
    // Three children have the indices 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(p->transform()->GetChild(3), ArgumentOutOfRangeException);
    kids[2]->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0)->name(), "c");
    // Moving c to the front shifts the others back by one: a, b, c becomes c, a, b.
    EXPECT_EQ(kids[0]->transform()->GetSiblingIndex(), 1);
    TestSupport::LogCapture capture;
    // Hanging p below its own child would close a loop and leave the tree without a root. The call
    // logs an error and changes nothing, so p is still the root.
    p->transform()->SetParent(kids[0]->transform());
    EXPECT_EQ(p->transform()->parent(), nullptr);
    EXPECT_TRUE(capture.Contains(LogType::Error, "descendants"));
    EXPECT_EQ(kids[0]->transform()->root(), p->transform());
}

TEST_F(SceneGraph, ComponentsByClassOrInterfaceComeInComponentOrder) {
    SceneObject* o = SceneObject::Create("o");
    auto* plain = o->AddComponent<DerivedPlain>();
    auto* b = o->AddComponent<MarkB>();
    auto* a = o->AddComponent<MarkA>();
    // MarkB was added before MarkA, so it is the first match. The order of adding decides, not the
    // order of the classes.
    EXPECT_EQ(o->GetComponent<IMarker>(), static_cast<IMarker*>(b));
    EXPECT_EQ(o->GetComponent<Plain>(), plain);
    EXPECT_EQ(o->GetComponents<IMarker>(), (std::vector<IMarker*>{b, a}));
    // The Transform comes first on the object but is not a Behaviour, so the first match is the
    // component added next. Asking for Component below does give the Transform.
    EXPECT_EQ(o->GetComponent<Behaviour>(), plain);
    EXPECT_EQ(o->GetComponent<Component>(), o->transform());
    EXPECT_EQ(a->GetComponent<Transform>(), o->transform());
    EXPECT_EQ(o->GetComponent<RectTransform>(), nullptr);
}

TEST_F(SceneGraph, InChildrenSearchesGoDepthFirstSelfFirstAndSkipInactive) {
    // root
    //  ├─ off (inactive) ── deep: MarkA
    //  └─ on: MarkB ── leaf: MarkA
    SceneObject* root = SceneObject::Create("root");
    SceneObject* off = SceneObject::Create("off");
    SceneObject* deep = SceneObject::Create("deep");
    SceneObject* on = SceneObject::Create("on");
    SceneObject* leaf = SceneObject::Create("leaf");
    off->transform()->SetParent(root->transform());
    deep->transform()->SetParent(off->transform());
    on->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(on->transform());
    auto* deepA = deep->AddComponent<MarkA>();
    auto* onB = on->AddComponent<MarkB>();
    auto* leafA = leaf->AddComponent<MarkA>();
    // Deep is still active itself, but an inactive parent is enough to hide it from the default
    // search.
    off->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<IMarker>(), static_cast<IMarker*>(onB));
    EXPECT_EQ(root->GetComponentInChildren<MarkA>(), leafA);
    // With inactive objects included, the first child's branch is searched to its end before the
    // second child, so deep comes ahead of leaf.
    EXPECT_EQ(root->GetComponentInChildren<MarkA>(true), deepA);
    EXPECT_EQ(root->GetComponentsInChildren<IMarker>(), (std::vector<IMarker*>{onB, leafA}));
    EXPECT_EQ(root->GetComponentsInChildren<IMarker>(true),
              (std::vector<IMarker*>{deepA, onB, leafA}));
    // Self first, even when a child has one too.
    auto* rootB = root->AddComponent<MarkB>();
    EXPECT_EQ(root->GetComponentInChildren<IMarker>(), static_cast<IMarker*>(rootB));
    root->SetActive(false);
    // With the root inactive the whole tree counts as inactive, so even the root's own component
    // is not found.
    EXPECT_EQ(root->GetComponentInChildren<IMarker>(), nullptr);
}

TEST_F(SceneGraph, FindAndFindObjectOfTypeSeeOnlyActiveObjects) {
    SceneObject* a = SceneObject::Create("same");
    SceneObject* b = SceneObject::Create("same");
    a->AddComponent<DerivedPlain>();
    b->AddComponent<Plain>();
    // Of two active objects with the same name, the one created first is returned.
    EXPECT_EQ(SceneObject::Find("same"), a);
    a->SetActive(false);
    EXPECT_EQ(SceneObject::Find("same"), b);
    EXPECT_EQ(SceneObject::Find("none"), nullptr);
    // Exact class only: the derived component on b's sibling does not count.
    a->SetActive(true);
    // The object a is active again and was created first, but its component is a DerivedPlain and
    // is skipped.
    EXPECT_EQ(Scene::FindObjectOfType<Plain>(), b->GetComponent<Plain>());
    EXPECT_EQ(Scene::FindObjectOfType<DerivedPlain>(), a->GetComponent<DerivedPlain>());
    b->SetActive(false);
    EXPECT_EQ(Scene::FindObjectOfType<Plain>(), nullptr);
}

TEST_F(SceneGraph, RectTransformReplacesTheTransformKeepingPlace) {
    SceneObject* p = SceneObject::Create("p");
    SceneObject* o = SceneObject::Create("o");
    SceneObject* c = SceneObject::Create("c");
    o->transform()->SetParent(p->transform());
    c->transform()->SetParent(o->transform());
    o->transform()->setLocalPosition({3, 4, 5});
    Ref<Transform> old(o->transform());
    auto* rt = o->AddComponent<RectTransform>();
    // The old Transform is destroyed by the swap, so pointers to it taken earlier must not be
    // used. Ask the object for its transform again.
    EXPECT_FALSE(old);
    EXPECT_EQ(o->transform(), rt);
    // Adding it a second time returns the existing one, so an object does not end up with two.
    EXPECT_EQ(o->AddComponent<RectTransform>(), rt);
    EXPECT_EQ(rt->parent(), p->transform());
    // The new transform takes over the old one's place in the parent's list, and the child c now
    // hangs from it.
    EXPECT_EQ(p->transform()->GetChild(0), rt);
    EXPECT_EQ(c->transform()->parent(), rt);
    EXPECT_EQ(o->componentCount(), 1u);
    EXPECT_EQ(o->GetComponent<RectTransform>(), rt);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(3, 4));
    rt->setAnchoredPosition({7, 8});
    // The anchored position covers x and y here; the z of 5 set before the swap is kept.
    EXPECT_EQ(rt->localPosition(), Vector3(7, 8, 5));
    rt->setSizeDelta({100, 50});
    EXPECT_EQ(rt->sizeDelta(), Vector2(100, 50));
}

TEST_F(SceneGraph, ObjectsCarryNameTagFlagsAndText) {
    SceneObject* o = SceneObject::Create();
    EXPECT_EQ(o->name(), SceneObject::kDefaultName);
    EXPECT_TRUE(o->CompareTag("Untagged"));
    auto* m = o->AddComponent<MarkA>();
    // A component has no name of its own: setting it renames the object it sits on. Tags are
    // shared in the same way.
    m->setName("renamed");
    EXPECT_EQ(o->name(), "renamed");
    o->setTag("Player");
    EXPECT_TRUE(m->CompareTag("Player"));
    o->transform()->setHideFlags(HideFlags::DontSave);
    EXPECT_EQ(static_cast<int>(o->transform()->hideFlags()), 52);
    EXPECT_EQ(o->ToString(), "renamed (Engine.SceneObject)");
    // Instance ids are separate, even for a component and its own object.
    EXPECT_NE(o->GetInstanceID(), m->GetInstanceID());
}

}  // namespace

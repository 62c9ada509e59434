/*
 * Checks helpers that copy, name, search and walk scene hierarchies. A Top > Mid > Leaf chain is
 * rebuilt before each fixture test, which then adds the children, tags or components it needs.
 * Searches visit an object before its children and take siblings in order, and the expected lists
 * rely on this. Results are mostly compared as pointers, so a test proves which object was found
 * and not just that a similar one was. Helpers that report problems are observed through a log
 * capture created before the call.
 */
#include "framework/foundation/scene/scene_object_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scriptable_object.h"
#include "engine/ui/selectable.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/sprite_stub.h"

namespace {

using namespace Engine;
using Tavrix::SceneObjectExtensions;

// A component without data, for tests where only its presence and identity matter.
class Marker : public Behaviour {};

using Sprite = TestSupport::SpriteStub;

// A component with two plain fields and hand-written copying, used to tell whether a copy carried
// the values over and left the rest of the target alone.
class Settings : public Behaviour {
  public:
    Settings() = default;
    Settings(const Settings& other) : Behaviour(other), speed(other.speed), label(other.label) {}
    // Assigns only the two fields and leaves the Behaviour part as it was, so an assignment does
    // not touch what the target holds as a component. A field added to this class must be added
    // here and in the copy constructor too.
    Settings& operator=(const Settings& other) {
        speed = other.speed;
        label = other.label;
        return *this;
    }
    int speed = 0;
    std::string label;
};
// Adds nothing to its base. It exists to have a different run-time class while still being usable
// through a Settings pointer.
class DerivedSettings : public Settings {};

class SceneObjectHelpers : public TestSupport::SceneFixture {
  protected:
    // Each call appends a child after the existing ones, so the order of creation is the sibling
    // order that the search tests expect.
    static SceneObject* Child(SceneObject* parent, const std::string& name) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        return o;
    }
    // Top > Mid > Leaf
    void SetUp() override {
        // The base fixture is set up before the first object is created in its scene.
        SceneFixture::SetUp();
        top = SceneObject::Create("Top");
        mid = Child(top, "Mid");
        leaf = Child(mid, "Leaf");
    }
    // Plain pointers, filled again by SetUp for each test. This class deletes nothing through
    // them.
    SceneObject* top = nullptr;
    SceneObject* mid = nullptr;
    SceneObject* leaf = nullptr;
};

TEST_F(SceneObjectHelpers, InstantiateWithParentKeepsTheTemplateNameAndLocalPlacement) {
    SceneObject* templ = SceneObject::Create("Card");
    templ->transform()->setLocalPosition({1, 2, 3});
    templ->transform()->setLocalScale({2, 2, 2});
    templ->transform()->setLocalRotation(Quaternion::Euler({0, 0, 30}));
    Child(templ, "Face");
    SceneObject* parent = SceneObject::Create("Deck");
    // The parent is moved and scaled so that world and local values differ. A copy that kept its
    // world place would not end up with the local position (1, 2, 3) expected below.
    parent->transform()->setPosition({100, 50, 0});
    parent->transform()->setLocalScale({5, 5, 5});

    SceneObject* card = SceneObjectExtensions::InstantiateWithParent(templ, parent);
    // Stops the test on null, because the lines below dereference the result.
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card, templ);
    EXPECT_EQ(card->name(), "Card");
    EXPECT_EQ(card->transform()->parent(), parent->transform());
    EXPECT_EQ(card->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(card->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(card->transform()->localRotation().z, templ->transform()->localRotation().z);
    // The template's child is copied along with it.
    EXPECT_EQ(card->transform()->childCount(), 1);
}

TEST_F(SceneObjectHelpers, InstantiateWithoutALiveTemplateOrParent) {
    // The object "gone" is created and destroyed before the second count, so an equal count shows
    // that neither refused call left an instance behind.
    const std::size_t before = Scene::objectCount();
    EXPECT_EQ(SceneObjectExtensions::InstantiateWithParent(nullptr, top), nullptr);
    SceneObject* gone = SceneObject::Create("gone");
    // The pointer itself stays non-null after this, so the helper must recognise a destroyed
    // object and not merely a null one.
    Object::DestroyImmediate(gone);
    EXPECT_EQ(SceneObjectExtensions::InstantiateWithParent(gone, top), nullptr);
    EXPECT_EQ(Scene::objectCount(), before);

    // A destroyed parent: the instance goes to the root with identity placement.
    SceneObject* templ = SceneObject::Create("T");
    templ->transform()->setLocalPosition({4, 4, 4});
    templ->transform()->setLocalScale({3, 3, 3});
    SceneObject* deadParent = SceneObject::Create("dead");
    Object::DestroyImmediate(deadParent);
    // The name is still carried over, but the template's position (4, 4, 4) and scale 3 are
    // replaced by zero and one.
    SceneObject* made = SceneObjectExtensions::InstantiateWithParent(templ, deadParent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), nullptr);
    EXPECT_EQ(made->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(made->transform()->localScale(), Vector3::one());
    EXPECT_EQ(made->name(), "T");
}

TEST_F(SceneObjectHelpers, NewChildAndCloneAndReparenting) {
    // Mid is moved away from the origin so that local zero and world zero are different places.
    mid->transform()->setPosition({10, 0, 0});
    SceneObject* child = SceneObjectExtensions::NewChild(mid, "Fresh");
    EXPECT_EQ(child->name(), "Fresh");
    EXPECT_EQ(child->transform()->parent(), mid->transform());
    EXPECT_EQ(child->transform()->localPosition(), Vector3::zero());
    // Without a parent the helper still creates an object, and without a name it uses the default
    // one.
    EXPECT_EQ(SceneObjectExtensions::NewChild(nullptr)->name(), SceneObject::kDefaultName);

    leaf->transform()->setLocalPosition({1, 1, 1});
    SceneObject* copy = SceneObjectExtensions::Clone(leaf);
    EXPECT_EQ(copy->transform()->parent(), mid->transform());
    // The engine's copy comes at the original's world place; re-parenting
    // keeps those values as local ones.
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(11, 1, 1));

    SceneObject* other = SceneObject::Create("Other");
    other->transform()->setPosition({-7, 3, 0});
    // The new parent is the first argument and the object to move is the second. Swapping them
    // would try to put Other under Leaf.
    SceneObjectExtensions::SetParentWithoutChangingLocalTransformations(other->transform(),
                                                                        leaf->transform());
    EXPECT_EQ(leaf->transform()->parent(), other->transform());
    EXPECT_EQ(leaf->transform()->localPosition(), Vector3(1, 1, 1));
}

TEST_F(SceneObjectHelpers, SetActiveSkipsNullAndDestroyedElements) {
    SceneObject* dead = SceneObject::Create("dead");
    // The list is filled while "dead" is still alive, and the object is destroyed afterwards, so
    // the list holds both a null entry and one that has died.
    std::vector<Ref<SceneObject>> objects{top, nullptr, dead, leaf};
    Object::DestroyImmediate(dead);
    SceneObjectExtensions::SetActive(&objects, false);
    EXPECT_FALSE(top->activeSelf());
    // The object's own flag is read, because Leaf lies under Top and would count as inactive in
    // the hierarchy anyway.
    EXPECT_FALSE(leaf->activeSelf());
    SceneObjectExtensions::SetActive(nullptr, true);  // nothing happens
}

TEST_F(SceneObjectHelpers, NamePaths) {
    EXPECT_EQ(SceneObjectExtensions::GetNamePath(top), "Top");
    EXPECT_EQ(SceneObjectExtensions::GetNamePath(leaf), "Top/Mid/Leaf");
    // The second argument is an ancestor at which the path stops, and its own name is left out. If
    // it is the object itself, the path is empty. If it is unrelated or null, the climb goes on to
    // the root and gives the full path.
    EXPECT_EQ(SceneObjectExtensions::GetNamePath(leaf, top->transform()), "Mid/Leaf");
    EXPECT_EQ(SceneObjectExtensions::GetNamePath(leaf, leaf->transform()), "");
    EXPECT_EQ(SceneObjectExtensions::GetNamePath(leaf, SceneObject::Create("x")->transform()),
              "Top/Mid/Leaf");
    EXPECT_EQ(SceneObjectExtensions::GetNamePath(leaf, nullptr), "Top/Mid/Leaf");
    // The shared builder is emptied between calls.
    EXPECT_EQ(SceneObjectExtensions::GetNamePath(mid, top->transform()), "Mid");

    Marker* m = leaf->AddComponent<Marker>();
    EXPECT_EQ(SceneObjectExtensions::GetNamePath(m), "Top/Mid/Leaf");
    // The component's class name follows the path after a colon and a space.
    EXPECT_EQ(SceneObjectExtensions::GetNamePathWithComponentName(m), "Top/Mid/Leaf: Marker");
}

TEST_F(SceneObjectHelpers, SearchesByNameAndTagInPreOrder) {
    // A later child of Top is named Leaf too.
    SceneObject* second = Child(top, "Leaf");
    leaf->setTag("Card");
    second->setTag("Card");
    mid->SetActive(false);  // searches see inactive objects

    EXPECT_EQ(SceneObjectExtensions::FindSceneObjectWithNameInChilds(top, "Leaf"), leaf);
    EXPECT_EQ(SceneObjectExtensions::FindSceneObjectWithTagInChilds(top, "Card"), leaf);
    // Names are compared with regard to case.
    EXPECT_EQ(SceneObjectExtensions::FindSceneObjectWithNameInChilds(top, "leaf"), nullptr);
    // The search includes the object it starts from.
    EXPECT_EQ(SceneObjectExtensions::FindSceneObjectWithNameInChilds(second, "Leaf"), second);

    EXPECT_EQ(SceneObjectExtensions::FindAllSceneObjectsWithNameInChilds(top, "Leaf"),
              (std::vector<SceneObject*>{leaf, second}));
    EXPECT_TRUE(SceneObjectExtensions::FindAllSceneObjectsWithNameInChilds(top, "None").empty());

    // Only direct children are considered here, so the Leaf under Mid is passed over, unlike in
    // the deep search above.
    EXPECT_EQ(SceneObjectExtensions::GetChildByName(top, "Leaf"), second);
    EXPECT_EQ(SceneObjectExtensions::GetChildByName(mid, "Leaf"), leaf);
    EXPECT_EQ(SceneObjectExtensions::GetChildByName(top, "Nope"), nullptr);
}

TEST_F(SceneObjectHelpers, ObjectItselfWinsOverAChildOfTheSameName) {
    SceneObject* same = Child(leaf, "Leaf");
    EXPECT_EQ(SceneObjectExtensions::FindSceneObjectWithNameInChilds(leaf, "Leaf"), leaf);
    // The full search does not stop at the starting object: it comes first and its child of the
    // same name follows.
    EXPECT_EQ(SceneObjectExtensions::FindAllSceneObjectsWithNameInChilds(leaf, "Leaf"),
              (std::vector<SceneObject*>{leaf, same}));
}

TEST_F(SceneObjectHelpers, ComponentSearches) {
    SceneObject* other = Child(top, "Other");
    Marker* onLeaf = leaf->AddComponent<Marker>();
    // A second marker on the same object separates the searches that give one component per object
    // from those that give every component.
    Marker* onLeaf2 = leaf->AddComponent<Marker>();
    Marker* onOther = other->AddComponent<Marker>();

    EXPECT_EQ(SceneObjectExtensions::FindSceneObjectWithComponentInChilds<Marker>(top), onLeaf);
    // One result per object: the first marker of Leaf stands for both.
    EXPECT_EQ(SceneObjectExtensions::FindAllSceneObjectsWithComponentInChilds<Marker>(top),
              (std::vector<Marker*>{onLeaf, onOther}));
    EXPECT_EQ(SceneObjectExtensions::GetComponentsOnSelfOrInChilds<Marker>(top),
              (std::vector<Marker*>{onLeaf, onLeaf2, onOther}));

    // The engine's search for descendants leaves inactive ones out; the own
    // component is found whatever the state.
    mid->SetActive(false);
    EXPECT_EQ(SceneObjectExtensions::GetComponentOnSelfOrInChilds<Marker>(top), onOther);
    EXPECT_EQ(SceneObjectExtensions::GetComponentOnSelfOrInChilds<Marker>(leaf), onLeaf);
    EXPECT_EQ(SceneObjectExtensions::GetComponentByInterfaceInChildren<Marker>(top), onOther);
    // This search also covers inactive objects, so the count stays 3 while the single-result
    // search above skips Leaf.
    EXPECT_EQ(SceneObjectExtensions::GetComponentsOnSelfOrInChilds<Marker>(top).size(), 3u);
}

TEST_F(SceneObjectHelpers, ComponentsByInterface) {
    EXPECT_EQ(SceneObjectExtensions::GetComponentByInterface<Tavrix::ISprite>(leaf), nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetISprite(leaf), nullptr);

    // The marker comes first on the object and is not a sprite, so a search by interface has to
    // look past it.
    leaf->AddComponent<Marker>();
    Sprite* first = leaf->AddComponent<Sprite>();
    Sprite* second = leaf->AddComponent<Sprite>();
    EXPECT_EQ(SceneObjectExtensions::GetComponentByInterface<Tavrix::ISprite>(leaf), first);
    EXPECT_EQ(SceneObjectExtensions::GetComponentsByInterface<Tavrix::ISprite>(leaf),
              (std::vector<Tavrix::ISprite*>{first, second}));
    EXPECT_EQ(SceneObjectExtensions::GetComponentByInterfaceInChildren<Tavrix::ISprite>(top),
              first);

    first->setEnabled(false);
    // Only enabled sprites are considered. With the first one disabled the second is returned, and
    // with both disabled the result is null.
    EXPECT_EQ(SceneObjectExtensions::GetISprite(leaf), second);
    second->setEnabled(false);
    EXPECT_EQ(SceneObjectExtensions::GetISprite(leaf), nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetISprite(nullptr), nullptr);
}

TEST_F(SceneObjectHelpers, MissingComponentIsReportedWithTheHierarchyName) {
    // Must exist before the calls below so that their messages are captured.
    TestSupport::LogCapture log;
    EXPECT_EQ(SceneObjectExtensions::GetComponentAndWarnIfMissing<Button>(mid), nullptr);
    const std::string expected =
        "Requested component 'Engine.Button' is not available in game object 'Top' > 'Mid'.";
    EXPECT_EQ(log.Count(LogType::Warning, expected), 1u);

    Marker* m = mid->AddComponent<Marker>();
    // The flag turns the warning into an error with the same text. Passing a component reports the
    // object it sits on.
    EXPECT_EQ(SceneObjectExtensions::GetComponentAndWarnIfMissing<Button>(m, true), nullptr);
    EXPECT_EQ(log.Count(LogType::Error, expected), 1u);
    EXPECT_EQ(SceneObjectExtensions::GetComponentAndWarnIfMissing<Marker>(mid), m);
    // The successful lookup logs nothing, so the total is still one warning and one error.
    EXPECT_EQ(log.Messages().size(), 2u);
}

TEST_F(SceneObjectHelpers, SafeComponentAddsOnlyWhenMissing) {
    Marker* m = SceneObjectExtensions::SafeComponent<Marker>(leaf);
    EXPECT_EQ(SceneObjectExtensions::SafeComponent<Marker>(leaf->transform()), m);
    // The two components are the transform and the marker, so the second call returned the
    // existing marker and added none.
    EXPECT_EQ(leaf->componentCount(), 2u);

    // The object starts with a plain transform, which does not count as a rectangle transform.
    EXPECT_EQ(SceneObjectExtensions::GetRectTransform(leaf), nullptr);
    auto* rect = leaf->AddComponent<RectTransform>();
    EXPECT_EQ(SceneObjectExtensions::GetRectTransform(leaf), rect);
}

TEST_F(SceneObjectHelpers, CopyingSettingsNeedsTheSameRunTimeClass) {
    Settings* source = top->AddComponent<Settings>();
    source->speed = 7;
    source->label = "fast";
    Settings* target = mid->AddComponent<Settings>();
    EXPECT_EQ(SceneObjectExtensions::GetCopyOf(target, source), target);
    EXPECT_EQ(target->speed, 7);
    EXPECT_EQ(target->label, "fast");
    // The values are copied but the component stays on its own object.
    EXPECT_EQ(target->sceneObject(), mid);

    DerivedSettings* derived = leaf->AddComponent<DerivedSettings>();
    // Naming Settings makes both static types equal, so only the run-time classes differ. The copy
    // is refused with null and the target keeps its speed of 0.
    EXPECT_EQ(SceneObjectExtensions::GetCopyOf<Settings>(derived, source), nullptr);
    EXPECT_EQ(derived->speed, 0);
    // The refusal works in the other direction as well: a derived source is not copied into a base
    // target.
    EXPECT_EQ(SceneObjectExtensions::GetCopyOf(source, static_cast<const Component*>(derived)),
              nullptr);
    EXPECT_EQ(source->speed, 7);
}

TEST_F(SceneObjectHelpers, AddComponentCopiesFromTheSource) {
    Settings* source = top->AddComponent<Settings>();
    source->speed = 3;
    // The source is known only as a Component here, yet what gets added is a Settings with the
    // source's values.
    Component* added =
        SceneObjectExtensions::AddComponent(leaf, static_cast<const Component*>(source));
    auto* copy = dynamic_cast<Settings*>(added);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sceneObject(), leaf);
    EXPECT_EQ(copy->speed, 3);

    // The static type decides what is added; a source of another class
    // copies nothing but the new component stays.
    DerivedSettings* derived = mid->AddComponent<DerivedSettings>();
    derived->speed = 9;
    EXPECT_EQ(SceneObjectExtensions::AddComponent<Settings>(leaf, derived), nullptr);
    // One component comes from the first call and one from the refused copy. Null as a result
    // therefore does not mean that the object is unchanged.
    EXPECT_EQ(leaf->GetComponents<Settings>().size(), 2u);
    EXPECT_EQ(leaf->GetComponents<Settings>()[1]->speed, 0);
}

TEST_F(SceneObjectHelpers, MissingMeshesAreAllReported) {
    TestSupport::LogCapture log;
    EXPECT_FALSE(SceneObjectExtensions::CheckForMissingMeshes(top));

    mid->AddComponent<MeshHolder>();
    leaf->AddComponent<MeshHolder>();
    // Top has a mesh, so it must not be reported while both objects below it are.
    top->AddComponent<MeshHolder>()->setSharedMesh(CreateAsset<Mesh>());
    EXPECT_TRUE(SceneObjectExtensions::CheckForMissingMeshes(top));
    EXPECT_EQ(log.Count(LogType::Warning, "Missing mesh in \"Top\" > \"Mid\""),
              2u);  // Mid, and Mid > Leaf
    EXPECT_EQ(log.Count(LogType::Warning, "Missing mesh in \"Top\" > \"Mid\" > \"Leaf\""), 1u);
}

TEST_F(SceneObjectHelpers, MissingTexturesAreCountedOncePerMaterial) {
    auto* bare = CreateAsset<Material>();
    auto* textured = CreateAsset<Material>();
    textured->setMainTexture(std::make_shared<Texture2D>(2, 2));
    // Both renderers share this material, so it gives one entry. The textured material and the
    // renderer without a material give none.
    mid->AddComponent<Renderer>()->setSharedMaterial(bare);
    leaf->AddComponent<Renderer>()->setSharedMaterial(bare);
    leaf->AddComponent<Renderer>()->setSharedMaterial(textured);
    top->AddComponent<Renderer>();

    SceneObjectExtensions::MaterialFlags materials;
    EXPECT_TRUE(SceneObjectExtensions::CheckForMissingTextures(top, materials));
    EXPECT_EQ(materials.size(), 1u);
    EXPECT_TRUE(materials.at(bare));
    // The map belongs to the caller and remembers materials across calls. The bare material is
    // already in it, so the second call finds nothing new and returns false.
    EXPECT_FALSE(SceneObjectExtensions::CheckForMissingTextures(top, materials));
}

TEST_F(SceneObjectHelpers, EnumerateWalksDescendantsLazily) {
    SceneObject* other = Child(top, "Other");
    std::vector<std::string> names;
    for (SceneObject* o : SceneObjectExtensions::Enumerate(top)) names.push_back(o->name());
    // The starting object is not part of the sequence.
    EXPECT_EQ(names, (std::vector<std::string>{"Mid", "Leaf", "Other"}));

    std::vector<Transform*> transforms;
    for (Transform* t : SceneObjectExtensions::Enumerate(mid->transform())) transforms.push_back(t);
    EXPECT_EQ(transforms, std::vector<Transform*>{leaf->transform()});

    // Without descendants the sequence is at its end from the start.
    EXPECT_TRUE(SceneObjectExtensions::Enumerate(leaf).begin() == std::default_sentinel);

    // A grandchild with the component is produced even though its parent has none.
    leaf->AddComponent<Marker>();
    other->AddComponent<Marker>();
    names.clear();
    for (SceneObject* o : SceneObjectExtensions::Enumerate<Marker>(top)) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Leaf", "Other"}));

    // The hierarchy is read while the sequence is consumed, and every
    // iteration starts afresh.
    auto sequence = SceneObjectExtensions::Enumerate(top);
    auto walk = sequence.GetEnumerator();
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(walk->Current(), mid);
    // Added while the walk stands on Mid. The next two steps give Leaf and then this object, which
    // a list collected in advance would miss.
    Child(mid, "Late");
    ASSERT_TRUE(walk->MoveNext());
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(walk->Current()->name(), "Late");
    // A walk cannot be rewound; starting again takes a new enumerator from the sequence.
    EXPECT_THROW(walk->Reset(), NotSupportedException);
    auto again = sequence.GetEnumerator();
    ASSERT_TRUE(again->MoveNext());
    EXPECT_EQ(again->Current(), mid);
}

}  // namespace

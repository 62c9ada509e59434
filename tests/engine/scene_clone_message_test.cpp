/*
 * Checks cloning of object hierarchies, delivery of messages by name, and the life of data assets.
 * The behaviours below write their calls to a shared journal, so a test can compare the exact
 * order of Awake and handler calls. Building a scene writes to that journal too, so the tests
 * clear it just before the step they examine. Cloning tests look at remapped references and
 * placement; message tests cover inactive and disabled receivers, and handlers that destroy
 * components or send messages themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/render.h"
#include "engine/scene/scene.h"
#include "engine/scene/scriptable_object.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;

// Points to the running fixture's log and is null between tests, so writers check it first.
std::vector<std::string>* journal = nullptr;

// Answers "Reuse"; keeps a reference to another object of its hierarchy.
class Reusable : public Behaviour {
  public:
    static void DeclareMessages(MessageTable& m) {
        // Each class fills the table through its base first, so inherited messages stay
        // registered. A class that declares nothing, such as ReusableChild, answers through the
        // function it inherits.
        Behaviour::DeclareMessages(m);
        m.On("Reuse", &Reusable::Reuse);
    }
    void Reuse() {
        ++reuses;
        if (journal) journal->push_back(name() + ":Reuse");
    }
    int reuses = 0;
    int setting = 0;
    // May point inside or outside the cloned hierarchy, which is why RemapReferences has to pass
    // it through the map.
    Ref<Transform> buddy;
    int awakes = 0;

  protected:
    void Awake() override {
        ++awakes;
        if (journal) journal->push_back(name() + ":Awake");
    }
    // Without this a clone's buddy would still point into the template. With it, a reference to
    // the template's child becomes one to the clone's child.
    void RemapReferences(const CloneMap& map) override { buddy = map.Remap(buddy); }
};

// Inherits the base's message without declaring its own.
class ReusableChild : public Reusable {};

// Overrides the base's handler for the same message.
class ReusableOverride : public Reusable {
  public:
    static void DeclareMessages(MessageTable& m) {
        Reusable::DeclareMessages(m);
        // The same name is registered again after the base, and the later handler replaces the
        // earlier: one "Reuse" raises own to 1 and leaves reuses at 0.
        m.On("Reuse", &ReusableOverride::ReuseDifferently);
    }
    // Writes nothing to the journal, so its calls show in own and not in the log.
    void ReuseDifferently() { ++own; }
    int own = 0;
};

class Deaf : public Behaviour {};

class CloneAndMessages : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        journal = &log;
    }
    void TearDown() override {
        SceneFixture::TearDown();
        // The log dies with the fixture, so the pointer is cleared before it can dangle, but after
        // the base TearDown, during which behaviours may still use it.
        journal = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(CloneAndMessages, InstantiateClonesTheHierarchyWithItsComponents) {
    SceneObject* t = SceneObject::Create("t");
    SceneObject* child = SceneObject::Create("child");
    SceneObject* off = SceneObject::Create("off");
    child->transform()->SetParent(t->transform());
    off->transform()->SetParent(t->transform());
    off->SetActive(false);
    t->setTag("Tmpl");
    t->transform()->setLocalPosition({1, 2, 3});
    auto* r = t->AddComponent<Reusable>();
    r->setting = 42;
    r->buddy = child->transform();
    // A reference upwards, from child to root, so remapping is tested in both directions. The
    // object is already inactive, so this component does not wake.
    off->AddComponent<Reusable>()->buddy = t->transform();
    // Drops what building the template wrote, so the journal shows the clone alone.
    log.clear();

    SceneObject* c = SceneObject::Instantiate(t);
    // The root alone gets the suffix; the child below keeps its plain name.
    EXPECT_EQ(c->name(), "t(Clone)");
    EXPECT_EQ(c->tag(), "Tmpl");
    ASSERT_EQ(c->transform()->childCount(), 2);
    SceneObject* cChild = c->transform()->GetChild(0)->sceneObject();
    SceneObject* cOff = c->transform()->GetChild(1)->sceneObject();
    EXPECT_EQ(cChild->name(), "child");
    EXPECT_FALSE(cOff->activeSelf());
    EXPECT_EQ(c->transform()->position(), Vector3(1, 2, 3));

    auto* cr = c->GetComponent<Reusable>();
    ASSERT_NE(cr, r);
    EXPECT_EQ(cr->setting, 42);
    EXPECT_EQ(cr->buddy.get(), cChild->transform());  // remapped inside the clone
    EXPECT_EQ(cOff->GetComponent<Reusable>()->buddy.get(), c->transform());
    // Awake ran for the active parts only, once the clone was complete.
    EXPECT_EQ(log, (std::vector<std::string>{"t(Clone):Awake"}));
    EXPECT_EQ(cOff->GetComponent<Reusable>()->awakes, 0);

    // Three template objects plus three clones.
    EXPECT_EQ(Scene::objectCount(), 6u);
}

TEST_F(CloneAndMessages, InstantiateUnderAParentKeepsTheLocalValues) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform()->setLocalPosition({100, 0, 0});
    parent->transform()->setLocalScale({2, 2, 2});
    SceneObject* holder = SceneObject::Create("holder");
    holder->transform()->setLocalPosition({-5, 0, 0});
    SceneObject* t = SceneObject::Create("t");
    t->transform()->SetParent(holder->transform(), false);
    t->transform()->setLocalPosition({1, 2, 0});
    t->transform()->setLocalRotation(Quaternion::Euler(0, 0, 45));
    t->transform()->setLocalScale({3, 3, 3});

    // Without the third argument the local values are copied, so the clone moves in the world: x
    // becomes 100 + 2 * 1 = 102.
    SceneObject* c = SceneObject::Instantiate(t, parent->transform());
    EXPECT_EQ(c->transform()->parent(), parent->transform());
    EXPECT_EQ(c->transform()->localPosition(), Vector3(1, 2, 0));
    EXPECT_TRUE(c->transform()->localRotation() == Quaternion::Euler(0, 0, 45));
    EXPECT_EQ(c->transform()->localScale(), Vector3(3, 3, 3));

    // With true the world position is kept. The template stands at x = -5 + 1 = -4, so under this
    // parent the clone's local x has to be (-4 - 100) / 2 = -52.
    SceneObject* w = SceneObject::Instantiate(t, parent->transform(), true);
    Vector3 wp = w->transform()->position(), tp = t->transform()->position();
    EXPECT_NEAR(wp.x, tp.x, 1e-4f);
    EXPECT_NEAR(wp.y, tp.y, 1e-4f);

    EXPECT_THROW(SceneObject::Instantiate(nullptr), ArgumentException);
    Object::DestroyImmediate(t);
    // A destroyed template is refused with the same exception as null.
    EXPECT_THROW(SceneObject::Instantiate(t), ArgumentException);
}

TEST_F(CloneAndMessages, SettingsCopyOnlyBetweenComponentsOfOneClass) {
    SceneObject* o = SceneObject::Create("o");
    auto* from = o->AddComponent<Reusable>();
    from->setting = 7;
    from->setEnabled(false);
    auto* to = SceneObject::Create("p")->AddComponent<Reusable>();
    auto* other = SceneObject::Create("q")->AddComponent<ReusableChild>();
    // The destination comes first and the source second.
    EXPECT_TRUE(Component::CopySettings(*to, *from));
    EXPECT_EQ(to->setting, 7);
    EXPECT_TRUE(to->enabled());  // life-cycle state is not a setting
    EXPECT_EQ(to->sceneObject()->name(), "p");
    // A derived class is not close enough: ReusableChild inherits the setting, yet the copy is
    // refused and its value stays 0.
    EXPECT_FALSE(Component::CopySettings(*other, *from));
    EXPECT_EQ(other->setting, 0);
}

TEST_F(CloneAndMessages, ReuseReachesEveryActiveReceiverAndNeedsNone) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    SceneObject* off = SceneObject::Create("off");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(a->transform());
    off->transform()->SetParent(root->transform());
    root->AddComponent<Deaf>();
    auto* ra = a->AddComponent<Reusable>();
    auto* rb1 = b->AddComponent<ReusableChild>();
    auto* rb2 = b->AddComponent<Reusable>();
    rb2->setEnabled(false);  // disabled components still answer
    auto* over = b->AddComponent<ReusableOverride>();
    auto* ro = off->AddComponent<Reusable>();
    off->SetActive(false);
    log.clear();

    TestSupport::LogCapture capture;
    root->BroadcastMessage("Reuse", SendMessageOptions::DontRequireReceiver);
    // One entry from a and two from b, for rb1 and the disabled rb2. The override on b answers
    // without writing, and the inactive object is passed over.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Reuse", "b:Reuse", "b:Reuse"}));
    EXPECT_EQ(ra->reuses, 1);
    EXPECT_EQ(rb1->reuses, 1);
    EXPECT_EQ(rb2->reuses, 1);
    EXPECT_EQ(over->reuses, 0);
    EXPECT_EQ(over->own, 1);
    EXPECT_EQ(ro->reuses, 0);

    // SendMessage stays on the one object.
    a->SendMessage("Reuse");
    EXPECT_EQ(ra->reuses, 2);
    EXPECT_EQ(rb1->reuses, 1);

    // No receiver: silent when not required, an error when required.
    root->SendMessage("Reuse", SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(capture.Count(LogType::Error), 0u);
    // By default a receiver is required, so a name that nobody handles logs an error. It does not
    // throw.
    root->SendMessage("Nobody");
    EXPECT_TRUE(capture.Contains(LogType::Error, "SendMessage Nobody has no receiver!"));
}

TEST_F(CloneAndMessages, AMessageHandlerMayDestroyTheOthers) {
    struct Killer : Behaviour {
        static void DeclareMessages(MessageTable& m) { m.On("Reuse", &Killer::Kill); }
        void Kill() { Object::DestroyImmediate(victim); }
        Object* victim = nullptr;
    };
    SceneObject* o = SceneObject::Create("o");
    // Added before the victim, because receivers on one object are called in component order and
    // the killer must have its turn first.
    auto* k = o->AddComponent<Killer>();
    auto* v = o->AddComponent<Reusable>();
    k->victim = v;
    log.clear();
    o->SendMessage("Reuse");
    EXPECT_TRUE(log.empty());  // the victim was gone before its turn
}

TEST_F(CloneAndMessages, AMessageSentFromAHandlerKeepsItsCallersReceivers) {
    // The first receiver broadcasts another message to a second hierarchy
    // before the caller's remaining receivers have had their turn.
    struct Relay : Behaviour {
        static void DeclareMessages(MessageTable& m) { m.On("Reuse", &Relay::Pass); }
        void Pass() {
            if (journal) journal->push_back("relay");
            // The inner broadcast runs to its end before Pass returns, so b and c answer before
            // the outer message reaches a's second component.
            other->BroadcastMessage("Reuse");
        }
        SceneObject* other = nullptr;
    };
    SceneObject* first = SceneObject::Create("a");
    SceneObject* second = SceneObject::Create("b");
    SceneObject* child = SceneObject::Create("c");
    child->transform()->SetParent(second->transform());
    first->AddComponent<Relay>()->other = second;
    first->AddComponent<Reusable>();
    second->AddComponent<Reusable>();
    child->AddComponent<Reusable>();
    log.clear();
    first->SendMessage("Reuse");
    // Sending again shows that the nested broadcast left nothing behind that changes the next
    // delivery.
    first->SendMessage("Reuse");
    std::vector<std::string> once = {"relay", "b:Reuse", "c:Reuse", "a:Reuse"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(log, twice);
}

class Settings : public ScriptableObject {
  public:
    int enables = 0, destroys = 0;

  protected:
    void OnEnable() override { ++enables; }
    void OnDestroy() override { ++destroys; }
};

TEST_F(CloneAndMessages, DataAssetsAreEnabledAtCreationAndDieWhenDestroyed) {
    Settings* s = ScriptableObject::CreateInstance<Settings>();
    Ref<Settings> ref(s);
    EXPECT_EQ(s->enables, 1);
    Object::Destroy(s);
    // Destroy takes effect when the frame is stepped, so the reference still holds here.
    // DestroyImmediate below works at once.
    EXPECT_TRUE(ref);
    Frame();
    EXPECT_FALSE(ref);

    Mesh* mesh = CreateAsset<Mesh>();
    Material* withTexture = CreateAsset<Material>();
    withTexture->setMainTexture(std::make_shared<Texture2D>(2, 2));
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<MeshHolder>()->setSharedMesh(mesh);
    o->AddComponent<Renderer>()->setSharedMaterial(withTexture);
    EXPECT_EQ(o->GetComponent<MeshHolder>()->sharedMesh(), mesh);
    Object::DestroyImmediate(mesh);
    // The holder outlives its mesh and reports null instead of a dead pointer.
    EXPECT_EQ(o->GetComponent<MeshHolder>()->sharedMesh(), nullptr);  // a missing mesh
    EXPECT_NE(o->GetComponent<Renderer>()->sharedMaterial()->mainTexture(), nullptr);
}

}  // namespace

/*
 * Drives small scene components through the frame loop and checks what they leave behind. Most
 * tests create objects in the fixture's scene, add a component, set its public fields, then run a
 * frame or force an update before reading the result. Callbacks append to one event log, so their
 * order can be compared as well as their number. The input tests set simulated keys, mouse and
 * touches first and query or step a frame afterwards.
 */
#include "framework/foundation/scene/scene_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/input.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;
using namespace Tavrix;

// The test framework builds a new fixture object for each test, so the event log starts out empty
// every time.
class SceneComponents : public TestSupport::SceneFixture {
  protected:
    // Attaches the new object under the parent at once, so children stand in the order of the
    // calls. The duplicate-key test depends on that order.
    static SceneObject* Child(SceneObject* parent, const std::string& name) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        return o;
    }
    std::vector<std::string> events;
    // The label is captured by value because the handler outlives this call. The log is reached
    // through the fixture pointer, so a handler must not be raised after the fixture is gone.
    CallbackList<SceneObject*>::Handler Record(const std::string& label) {
        return [this, label](SceneObject* o) { events.push_back(label + ":" + o->name()); };
    }
};

TEST_F(SceneComponents, UpdateNotificationRaisesEveryFrameInSubscriptionOrder) {
    SceneObject* o = SceneObject::Create("ticker");
    auto* n = o->AddComponent<SceneObjectUpdateNotification>();
    Frame();  // nobody listens: nothing to do
    EXPECT_TRUE(events.empty());

    n->onUpdate += Record("first");
    n->onUpdate += Record("second");
    // Two frames with two subscribers give four events, and the alternating labels show that each
    // frame finishes the whole list before the next one starts.
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"first:ticker", "second:ticker", "first:ticker",
                                                "second:ticker"}));

    n->setEnabled(false);
    Frame();
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(SceneComponents, LifeCycleNotificationsFollowTheHooks) {
    SceneObject* o = SceneObject::Create("watched");
    o->SetActive(false);  // so that Awake waits until the subscribers are in
    auto* n = o->AddComponent<SceneObjectLifeCycleNotifications>();
    n->onAwake += Record("awake");
    n->onEnable += Record("enable");
    n->onStart += Record("start");
    n->onDisable += Record("disable");
    n->onDestroy += Record("destroy");

    o->SetActive(true);
    Frame();
    // Disabling comes before destroying, so the disable event is recorded here and the destruction
    // adds only its own event. A second disable entry would break the comparison below.
    n->setEnabled(false);
    Object::DestroyImmediate(o);
    EXPECT_EQ(events, (std::vector<std::string>{"awake:watched", "enable:watched", "start:watched",
                                                "disable:watched", "destroy:watched"}));
}

TEST_F(SceneComponents, DictionaryMapsChildrenByNameOrAlias) {
    SceneObject* root = SceneObject::Create("menu root");
    auto* d = root->AddComponent<SceneObjectDictionary>();
    // Must be set before the first dict() call, because the map is built on that read and then
    // kept.
    d->useNameAliases = true;
    SceneObject* play = Child(root, "play,start");
    SceneObject* menu = Child(root, "menu");
    // Splitting at commas gives "a", " b" and two empty pieces. The empty ones make no key, so the
    // total is 2 + 1 + 2 = 5.
    SceneObject* spaced = Child(root, "a, b,,");

    const auto& map = d->dict();
    EXPECT_EQ(map.size(), 5u);
    EXPECT_EQ(map.at("play"), play);
    EXPECT_EQ(map.at("start"), play);
    EXPECT_EQ(map.at("menu"), menu);
    EXPECT_EQ(map.at("a"), spaced);
    EXPECT_EQ(map.at(" b"), spaced);  // pieces are not trimmed

    Child(root, "later");  // built once: later children are not seen
    EXPECT_EQ(d->dict().count("later"), 0u);
}

TEST_F(SceneComponents, DictionaryDuplicateRaisesOnTheFirstReadOnly) {
    SceneObject* root = SceneObject::Create("root");
    auto* d = root->AddComponent<SceneObjectDictionary>();
    d->useNameAliases = true;
    SceneObject* play = Child(root, "play,start");
    SceneObject* menu = Child(root, "menu");
    // This name collides after "play", "start" and "menu" are stored, which is why three keys
    // remain and "after" is not reached.
    Child(root, "menu");
    Child(root, "after");

    try {
        d->dict();
        FAIL() << "a duplicate key must raise on the first read";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.message(), "An item with the same key has already been added.");
    }
    // What was added before the duplicate stays, and later reads do not raise.
    const auto& partial = d->dict();
    EXPECT_EQ(partial.size(), 3u);
    EXPECT_EQ(partial.at("start"), play);
    EXPECT_EQ(partial.at("menu"), menu);
    EXPECT_EQ(partial.count("after"), 0u);
}

TEST_F(SceneComponents, DictionaryWithoutAliasesKeepsWholeNames) {
    SceneObject* root = SceneObject::Create("root");
    auto* d = root->AddComponent<SceneObjectDictionary>();
    SceneObject* play = Child(root, "play,start");
    EXPECT_EQ(d->dict().size(), 1u);
    EXPECT_EQ(d->dict().at("play,start"), play);
}

TEST_F(SceneComponents, TemplateListLooksUpTheFirstLiveLinkOfAKey) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    auto* assets = ScriptableObject::CreateInstance<SceneObjectList>();
    EXPECT_EQ(assets->GetObject("x"), nullptr);

    // The order matters: "x" first has a null link, which is skipped, then a, which wins over the
    // later b. With the empty key left out, the map ends up with two entries.
    assets->list = {{"", a}, {"x", nullptr}, {"x", a}, {"x", b}, {"y", b}};
    EXPECT_EQ(assets->GetObject(""), nullptr);
    EXPECT_TRUE(assets->dict.empty());  // an empty key does not rebuild
    EXPECT_EQ(assets->GetObject("x"), a);
    EXPECT_EQ(assets->GetObject("y"), b);
    EXPECT_EQ(assets->dict.size(), 2u);

    // An emptied list leaves the last map in place.
    assets->list.clear();
    // The lookup still answers from the map built earlier, so clearing the list does not make a
    // known key disappear.
    EXPECT_EQ(assets->GetObject("y"), b);
}

TEST_F(SceneComponents, ContentSizeFollowsTheControlledAxes) {
    auto* followed = SceneObject::Create("followed")->AddComponent<RectTransform>();
    followed->setSizeDelta({200, 80});
    SceneObject* o = SceneObject::Create("follower");
    auto* own = o->AddComponent<RectTransform>();
    own->setSizeDelta({10, 10});
    auto* c = o->AddComponent<ContentSizeController>();
    // Only the height is controlled at first, so the 5 added to the width has no effect yet. The
    // height becomes 80 + 20 = 100 while the width stays 10.
    c->controlHeight = true;
    c->addToWidth = 5;
    c->addToHeight = 20;

    c->ForceUpdate();  // nothing to follow yet
    EXPECT_EQ(own->sizeDelta(), Vector2(10, 10));

    c->followTransform = followed;
    c->ForceUpdate();
    EXPECT_EQ(own->sizeDelta(), Vector2(10, 100));

    c->controlWidth = true;
    followed->setSizeDelta({300, 90});
    Frame();  // followed every frame
    // With both axes on, the sizes are 300 + 5 and 90 + 20.
    EXPECT_EQ(own->sizeDelta(), Vector2(305, 110));
}

TEST_F(SceneComponents, PreferredSizeIncludesTheOwnScaleWhenAsked) {
    auto* followed = SceneObject::Create("followed")->AddComponent<RectTransform>();
    followed->setSizeDelta({100, 40});
    SceneObject* o = SceneObject::Create("element");
    o->transform()->setLocalScale({2, 2, 1});
    auto* element = o->AddComponent<LayoutElement>();
    auto* c = o->AddComponent<LayoutElementSizeController>();
    c->followTransform = followed;
    c->controlWidth = true;
    c->addToWidth = 10;

    // The object's scale of 2 is not used yet, so the width is 100 + 10 = 110.
    c->ForceUpdate();
    EXPECT_EQ(element->preferredWidth(), 110);
    EXPECT_EQ(element->preferredHeight(), -1);  // not controlled

    c->includeScale = true;
    c->controlHeight = true;
    c->addToHeight = 5;
    Frame();
    // The addition comes before the scaling: (100 + 10) * 2 = 220, and (40 + 5) * 2 = 90 for the
    // height.
    EXPECT_EQ(element->preferredWidth(), 220);
    EXPECT_EQ(element->preferredHeight(), 90);
}

TEST_F(SceneComponents, BackKeyClicksOnlyAnInteractableButton) {
    SceneObject* o = SceneObject::Create("back");
    auto* button = o->AddComponent<Button>();
    o->AddComponent<AndroidBackButton>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });

    Input::PressKey(KeyCode::Escape);
    Frame();
    Frame();  // held, not pressed again
    EXPECT_EQ(clicks, 1);

    // The key is released and a frame passes so that the next press counts as new. Without this,
    // the unchanged click count could come from a held key rather than from the button's state.
    Input::ReleaseKey(KeyCode::Escape);
    Frame();
    button->setInteractable(false);
    Input::PressKey(KeyCode::Escape);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SceneComponents, TouchOrClickInput) {
    EXPECT_EQ(InputExtended::GetTouchOrClickPosition(0), Vector2(0, 0));
    EXPECT_FALSE(InputExtended::HasJustStartedTouchingOrClicked(0));

    Input::SetMousePosition({30, 40});
    Input::PressMouseButton(0);
    EXPECT_TRUE(InputExtended::HasJustStartedTouchingOrClicked(0));
    EXPECT_EQ(InputExtended::GetTouchOrClickPosition(0), Vector2(30, 40));
    // Button 1 is not down, so its position is zero although the mouse stands at (30, 40).
    EXPECT_EQ(InputExtended::GetTouchOrClickPosition(1), Vector2(0, 0));

    Touch touch;
    touch.position = {5, 6};
    // A moved touch supplies the position ahead of the mouse, but it is not a start by itself.
    touch.phase = TouchPhase::Moved;
    Input::SetTouches({touch});
    EXPECT_EQ(InputExtended::GetTouchOrClickPosition(0), Vector2(5, 6));
    // The touch did not begin now, but the mouse button did.
    EXPECT_TRUE(InputExtended::HasJustStartedTouchingOrClicked(0));
    Frame();
    EXPECT_FALSE(InputExtended::HasJustStartedTouchingOrClicked(0));
}

TEST(SmallTypes, TooltipLeavesTheTitleNullAndCleanupIsNullSafe) {
    CustomTooltipAttribute tip("hint");
    EXPECT_FALSE(tip.title.has_value());
    EXPECT_EQ(tip.tooltip, "hint");
    CustomTitleAttribute titled("Title", "hint");
    EXPECT_EQ(titled.title, "Title");

    // A local class that counts its calls, so the final count of 1 shows that the null call did
    // not reach the target.
    struct Cleanable : ICleanable {
        int cleaned = 0;
        void Cleanup() override { ++cleaned; }
    } target;
    CleanableObjectUtils::SafeCleanup(&target);
    CleanableObjectUtils::SafeCleanup(nullptr);
    EXPECT_EQ(target.cleaned, 1);

    // A default entry is opaque.
    EXPECT_EQ(ColorList::ColorObject().color.a, 1.0f);
}

}  // namespace

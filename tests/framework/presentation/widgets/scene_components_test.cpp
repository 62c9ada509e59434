/*
 * Checks small scene widgets by building scene objects in code, changing their inputs and reading
 * back colliders, positions, label text, fonts and logs. The shared fixture makes rectangles and
 * advances frames by hand, so a test decides when an update may happen. Some widgets respond
 * inside the call that changes them, as a collider anchor does on a resize, while the position
 * controllers wait for a frame, for enabling or for a direct call. Where a component must find its
 * fields or neighbours ready, the object stays inactive until they are set. The last test drives a
 * coroutine through a runner that has to outlive a scene load.
 */
#include "framework/presentation/widgets/scene_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scriptable_object.h"
#include "engine/ui/text.h"
#include "framework/presentation/widgets/routine_runner.h"
#include "framework/presentation/widgets/version_text.h"
#include "tests/framework/presentation/presentation_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Tavrix;
using Engine::Vector2;
using Engine::Vector3;

class SceneComponents : public PresentationTest::PresentationFixture {};

TEST_F(SceneComponents, AColliderAnchorFollowsItsRectanglesSize) {
    Engine::RectTransform* rect = MakeRect("collider", nullptr, {10, 10});
    auto* box = rect->sceneObject()->AddComponent<Engine::BoxCollider2D>();
    auto* anchor = rect->sceneObject()->AddComponent<BoxCollider2DAnchor>();
    // The insets are in rectangle units, not fractions. In the second case the anchors give x
    // 0..100 and the insets cut that to 10..80, so the width is 70 and the centre 45. The lower
    // half of y, -50..0, gives height 50 and centre -25.
    anchor->left = 10;
    anchor->right = 20;
    struct Case {
        Vector2 rectSize, anchorMin, anchorMax;
        bool enabled;
        Vector2 size, offset;
    };
    // The order of the rows matters, since one collider is used throughout: the third row expects
    // the box left by the second. There 25 - 10 - 20 is -5, so no width is left. The fourth row
    // shows that a size that fits turns the collider on again.
    const Case cases[] = {
        // From (-50, -50): x 0..100 less the insets is 70 wide, centred at -5.
        {{100, 100}, {0, 0}, {1, 1}, true, {70, 100}, {-5, 0}},
        {{200, 100}, {0.5f, 0}, {1, 0.5f}, true, {70, 50}, {45, -25}},
        // Too narrow for the insets: the collider goes off and keeps its old box.
        {{25, 100}, {0, 0}, {1, 1}, false, {70, 50}, {45, -25}},
        {{100, 40}, {0, 0}, {1, 1}, true, {70, 40}, {-5, 0}},
    };
    for (const Case& c : cases) {
        // The anchors are plain fields, so they go in first; the resize below is what makes the
        // component compute again. Each row's size differs from the one before, so each pass
        // really is a resize.
        anchor->anchorMin = c.anchorMin;
        anchor->anchorMax = c.anchorMax;
        rect->setSizeDelta(c.rectSize);
        EXPECT_EQ(box->enabled(), c.enabled) << c.rectSize.x;
        EXPECT_EQ(box->size(), c.size) << c.rectSize.x;
        EXPECT_EQ(box->offset(), c.offset) << c.rectSize.x;
    }
    EXPECT_EQ(anchor->myTransform.get(), rect);
    EXPECT_EQ(anchor->boxCollider.get(), box);
}

TEST_F(SceneComponents, AColliderAnchorHearsItsParentsResizeAndNeedsACollider) {
    Engine::RectTransform* parent = MakeRect("parent", nullptr, {100, 100});
    Engine::RectTransform* rect = MakeRect("stretched", parent, {0, 0});
    // Stretched anchors with a zero size delta make this rectangle take its parent's size, so 300
    // by 60 reaches the collider though nothing touches the child itself.
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    auto* box = rect->sceneObject()->AddComponent<Engine::BoxCollider2D>();
    rect->sceneObject()->AddComponent<BoxCollider2DAnchor>();
    parent->setSizeDelta({300, 60});
    EXPECT_EQ(box->size(), Vector2(300, 60));

    // With no collider beside it, the anchor ends up turned off after the resize.
    Engine::RectTransform* bare = MakeRect("bare", nullptr, {10, 10});
    auto* lonely = bare->sceneObject()->AddComponent<BoxCollider2DAnchor>();
    bare->setSizeDelta({20, 20});
    EXPECT_FALSE(lonely->enabled());
}

TEST_F(SceneComponents, ASwitchMovesTheActiveChildAlongAndWraps) {
    Engine::SceneObject* host = Engine::SceneObject::Create("switch");
    auto* sw = host->AddComponent<SceneObjectsSwitch>();
    std::vector<Engine::SceneObject*> children;
    for (const char* name : {"X", "Y", "Z"}) {
        Engine::SceneObject* child = Engine::SceneObject::Create(name);
        child->transform()->SetParent(host->transform());
        // The list is still empty for X alone, so the switch starts with exactly one active child.
        child->SetActive(children.empty());
        children.push_back(child);
    }
    // The switch finds its children through the transform hierarchy, in the order they were
    // attached.
    EXPECT_EQ(sw->GetSceneObjects(), children);
    // Joins the names of the active children, so one comparison shows both which child is on and
    // that no second one is.
    auto active = [&] {
        std::string names;
        for (Engine::SceneObject* c : children)
            if (c->activeSelf()) names += c->name();
        return names;
    };
    struct Step {
        bool backwards;
        const char* expected;
    };
    // Forwards from X the walk passes Z and wraps to X; backwards from Y it passes X and wraps to
    // Z. Each step starts from the state the previous one left.
    const Step steps[] = {{false, "Y"}, {false, "Z"}, {false, "X"}, {false, "Y"},
                          {true, "X"},  {true, "Z"},  {true, "Y"}};
    for (const Step& s : steps) {
        sw->ToggleNext(s.backwards);
        EXPECT_EQ(active(), s.expected);
    }
    // Nothing active: the walk's first child.
    sw->SwitchAll(false);
    EXPECT_EQ(active(), "");
    // Backwards the walk begins at the end of the list, so with nothing active the first child it
    // meets is Z.
    sw->ToggleNext(true);
    EXPECT_EQ(active(), "Z");
    sw->SwitchAll(true);
    EXPECT_EQ(active(), "XYZ");
}

TEST_F(SceneComponents, ASwitchWithoutChildrenLogsIt) {
    TestSupport::LogCapture logs;
    auto* sw = Engine::SceneObject::Create("empty")->AddComponent<SceneObjectsSwitch>();
    sw->ToggleNext(false);
    sw->SwitchAll(true);
    // SwitchAll logs the same text as ToggleNext when there are no children, hence two entries for
    // the two calls.
    EXPECT_EQ(logs.Count(Engine::LogType::Log, "[SceneObjectsSwitch]: ToggleNext, no childs!"), 2u);
}

TEST_F(SceneComponents, ANormalizedControllerPlacesByScreenFractions) {
    Engine::Screen::SetResolution(1000, 2000);
    struct Case {
        bool controlX, controlY;
        Vector3 expected;
    };
    // A controlled axis is (normalizedPos + offset) times the screen size: x is (0.25 + 0.05) *
    // 1000 = 300 and y is 0.5 * 2000 = 1000. An uncontrolled one keeps its starting 5 or 7, while
    // z goes from 9 to 0 in all three cases.
    const Case cases[] = {
        {true, true, {300, 1000, 0}},
        {true, false, {300, 7, 0}},
        {false, true, {5, 1000, 0}},
    };
    for (const Case& c : cases) {
        Engine::SceneObject* o = Engine::SceneObject::Create("placed");
        // On an active object the component would be enabled before its fields are set, and the
        // placement happens on enabling.
        o->SetActive(false);
        o->transform()->setPosition(Vector3(5, 7, 9));
        auto* controller = o->AddComponent<NormalizedPositionController>();
        controller->isUpdating = true;
        controller->normalizedPos = {0.25f, 0.5f};
        controller->offset = {0.05f, 0};
        controller->controlX = c.controlX;
        controller->controlY = c.controlY;
        o->SetActive(true);  // placed on enable
        EXPECT_EQ(o->transform()->position(), c.expected);
    }

    // Only while updating, every frame.
    Engine::SceneObject* o = Engine::SceneObject::Create("follower");
    auto* controller = o->AddComponent<NormalizedPositionController>();
    controller->controlX = true;
    controller->normalizedPos = {0.5f, 0};
    // isUpdating is still off here, so the frame leaves x at 0 despite the normalized 0.5.
    Frame();
    EXPECT_FLOAT_EQ(o->transform()->position().x, 0);
    controller->isUpdating = true;
    Frame();
    EXPECT_FLOAT_EQ(o->transform()->position().x, 500);
    // The screen size is read again in each update, so half of the new 600 gives 300 without a
    // call to the controller.
    Engine::Screen::SetResolution(600, 2000);
    Frame();
    EXPECT_FLOAT_EQ(o->transform()->position().x, 300);
}

TEST_F(SceneComponents, ASnapControllerFollowsThePathAndUpdatesOnceMoreAfterStopping) {
    Engine::Transform* source = Engine::SceneObject::Create("source")->transform();
    Engine::Transform* target = Engine::SceneObject::Create("target")->transform();
    target->setPosition(Vector3(10, 20, 30));
    Engine::SceneObject* o = Engine::SceneObject::Create("snapped");
    o->transform()->setPosition(Vector3(-1, -2, -3));
    auto* snap = o->AddComponent<SnapToObjectController>();
    snap->source = source;
    snap->target = target;
    // The factor is not held to 0..1: going from the origin towards (10, 20) it gives x = 15 and y
    // = 30.
    snap->normalizedPathFactor = 1.5f;  // beyond the target
    snap->controlX = true;
    snap->controlY = true;
    snap->isUpdating = true;
    snap->UpdatePositionSafely();
    // z is not controlled, and the local z is cleared afterwards.
    EXPECT_EQ(o->transform()->position(), Vector3(15, 30, 0));
    // A negative factor lands behind the start, here at -0.5 times (2, 4, 6).
    EXPECT_EQ(SnapToObjectController::LerpWithoutClamp(Vector3(0, 0, 0), Vector3(2, 4, 6), -0.5f),
              Vector3(-1, -2, -3));

    // With isUpdating cleared a direct call does nothing, so x stays at 15. The next frame still
    // does one closing update with the moved target, 1.5 * 20 = 30, and clears
    // _isLastChanceToUpdate. After that the move to 40, which would give 60, has no effect.
    snap->isUpdating = false;
    target->setPosition(Vector3(20, 20, 0));
    snap->UpdatePositionSafely();
    EXPECT_FLOAT_EQ(o->transform()->position().x, 15);
    Frame();  // the last chance
    EXPECT_FLOAT_EQ(o->transform()->position().x, 30);
    EXPECT_FALSE(snap->_isLastChanceToUpdate);
    target->setPosition(Vector3(40, 20, 0));
    Frame();
    EXPECT_FLOAT_EQ(o->transform()->position().x, 30);
}

TEST_F(SceneComponents, TheVersionLabelShowsTheVersionAndTheContentVersion) {
    Engine::DeviceInfo::setAppVersion("2.1.0");
    Engine::SceneObject* o = Engine::SceneObject::Create("version");
    // Held inactive so that the Text is in place when the label starts and writes to it.
    o->SetActive(false);
    auto* text = o->AddComponent<Engine::Text>();
    auto* label = o->AddComponent<VersionText>();
    o->SetActive(true);
    EXPECT_EQ(text->text(), "2.1.0 (42)");
    label->SetContentVersion(17);
    EXPECT_EQ(text->text(), "2.1.0 (42) (17)");
    // The label is built anew on each call, so INVALID_CONTENT takes the (17) away again.
    label->SetContentVersion(VersionText::INVALID_CONTENT);
    EXPECT_EQ(text->text(), "2.1.0 (42)");
}

// Gives each lookup field a font with a name of its own, so a test can tell by name or pointer
// which field was picked.
class FontLookup : public SceneComponents {
  protected:
    void SetUp() override {
        SceneComponents::SetUp();
        lookup = Engine::ScriptableObject::CreateInstance<BuiltinFontLookup>();
        lookup->helveticaNeue = Engine::Font::Create("helvetica");
        lookup->futuraCondensedMedium = Engine::Font::Create("futura");
        lookup->avenirNext = Engine::Font::Create("avenir");
        lookup->avenirNextBold = Engine::Font::Create("avenir bold");
        lookup->georgia = Engine::Font::Create("georgia");
        lookup->noteworthy = Engine::Font::Create("noteworthy");
        lookup->markerFelt = Engine::Font::Create("marker felt");
    }
    BuiltinFontLookup* lookup = nullptr;
};

TEST_F(FontLookup, NamesPickTheirFonts) {
    struct Case {
        const char* name;
        const char* font;
    };
    // Names may share a field, as AvenirNext and its Medium form do, while the bold form has its
    // own.
    const Case cases[] = {
        {"AvenirNext-Medium", "avenir"},    {"AvenirNext", "avenir"},
        {"AvenirNext-Bold", "avenir bold"}, {"Futura-CondensedMedium", "futura"},
        {"Helvetica-Neue", "helvetica"},    {"Georgia-Bold", "georgia"},
        {"Noteworthy-Bold", "noteworthy"},  {"Marker-Felt", "marker felt"},
    };
    // Capturing starts before the lookups, so the empty log shows that a name that is found is not
    // reported.
    TestSupport::LogCapture logs;
    for (const Case& c : cases) {
        Engine::Font* f = lookup->getFont(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->name(), c.font);
    }
    EXPECT_TRUE(logs.Messages().empty());
    // Exact names only.
    EXPECT_EQ(lookup->getFont("marker-felt"), nullptr);
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "Builtin Font marker-felt not found!"), 1u);
}

// GetFont tries the name, then the fallback name, then helveticaNeue. Each name not found logs one
// error, so Comic with Marker-Felt gives one and Comic with Papyrus two.
TEST_F(FontLookup, UnknownNamesFallBackAndAreEachLogged) {
    TestSupport::LogCapture logs;
    EXPECT_EQ(lookup->GetFont("Comic", "Marker-Felt"), lookup->markerFelt.get());
    EXPECT_EQ(logs.Count(Engine::LogType::Error), 1u);
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "Builtin Font Comic not found!"), 1u);
    logs.Clear();
    EXPECT_EQ(lookup->GetFont("Comic", "Papyrus"), lookup->helveticaNeue.get());
    EXPECT_EQ(logs.Count(Engine::LogType::Error), 2u);
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "Builtin Font Papyrus not found!"), 1u);
    logs.Clear();
    // The fallback is looked up only when it is needed: Comic would log an error if it were tried
    // here.
    EXPECT_EQ(lookup->GetFont("Georgia-Bold", "Comic"), lookup->georgia.get());
    EXPECT_TRUE(logs.Messages().empty());
}

// Counts before it yields, so the first count comes with the start. After the last count it needs
// one more resume to see the condition fail and end. The counter is reached by pointer and must
// outlive the routine.
Engine::Routine CountFrames(int* frames, int until) {
    while (*frames < until) {
        ++*frames;
        co_await Engine::NextFrame();
    }
}

TEST_F(SceneComponents, TheRoutineRunnerRunsPlainRoutinesAcrossSceneLoads) {
    int frames = 0;
    Engine::Coroutine running = RoutineRunner::RunRoutine(CountFrames(&frames, 4));
    EXPECT_EQ(frames, 1);  // the first step runs at once
    RoutineRunnerComponent* runner = RoutineRunner::RunnerInstance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->sceneObject()->name(), "RoutineRunner");
    EXPECT_TRUE(runner->sceneObject()->dontDestroyOnLoad());
    // Calling this again keeps the runner that already exists.
    RoutineRunner::Initialize();
    EXPECT_EQ(RoutineRunner::RunnerInstance(), runner);

    // The runner's object is kept across loads, and its coroutine with it, so the count goes on
    // from 1 to 2.
    Engine::Scene::LoadEmptyScene();
    Frame();
    EXPECT_EQ(frames, 2);
    // Two of the five frames bring the count to 4 and a third ends the routine; the rest change
    // nothing.
    Frames(5);
    EXPECT_EQ(frames, 4);
    EXPECT_FALSE(running.running());
    EXPECT_EQ(RoutineRunner::RunnerInstance(), runner);
}

}  // namespace

/*
 * Feeds mouse and touch input to the event system frame by frame and checks which objects receive
 * pointer events, and in what order. MakeImage gives each image a Recorder, which writes to the
 * running test's log through a shared pointer, while drag distances add up in the recorder itself.
 * Images are placed in screen pixels against the canvas's current rect, so the canvases are
 * updated before images are made and again before input is sent. Two of the tests also read the
 * draw list, because a mask limits drawing as well as clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace Engine;

// Points at the running test's log. AddComponent makes a Recorder without arguments, so this is
// how the recorder finds the log; it is null between tests.
std::vector<std::string>* journal = nullptr;

// Writes every pointer event it gets into the journal as "<name>:<event>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    // Drags are summed rather than journaled, so the log shows only the order of the other events
    // and the total can be compared with the distance moved.
    void OnDrag(PointerEventData& e) override { dragged += e.delta; }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    Vector2 dragged;

  private:
    // The null check drops events that arrive once TearDown has let go of the log.
    void Note(const char* what) {
        if (journal) journal->push_back(name() + ":" + what);
    }
};

class PointerEvents : public UITest::UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        journal = &log;
        Screen::SetResolution(800, 600);
        SceneObject* root = SceneObject::Create("canvas");
        canvasRect = root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        SceneObject::Create("events")->AddComponent<EventSystem>();
    }
    void TearDown() override {
        // Cleared before the base teardown, so events raised while the scene goes away are not
        // recorded.
        journal = nullptr;
        UIFixture::TearDown();
    }

    // An image at (x, y) .. (x + w, y + h) in screen pixels under the parent.
    Image* MakeImage(const std::string& name, Transform* parent, Rect r) {
        // With anchors and pivot at the lower left, the position is the rect's lower left corner.
        // The position is set last, since it is worked out from the anchors and pivot, and it is a
        // world position, so the same pixel coordinates hold under a nested parent.
        RectTransform* t = MakeRect(name, parent, r.size());
        t->setAnchorMin({0, 0});
        t->setAnchorMax({0, 0});
        t->setPivot({0, 0});
        t->setPosition(Vector3(r.x, r.y, 0));
        t->sceneObject()->AddComponent<Recorder>();
        return t->sceneObject()->AddComponent<Image>();
    }
    // Press and release fall in separate frames, so the event system handles each on its own. The
    // mouse stays at p afterwards.
    void Click(Vector2 p) {
        Input::SetMousePosition(p);
        Input::PressMouseButton(0);
        Frame();
        Input::ReleaseMouseButton(0);
        Frame();
    }
    // Leaves out enter, exit, down and up, which also depend on where the mouse was before.
    std::vector<std::string> Clicks() const {
        std::vector<std::string> out;
        for (const std::string& s : log)
            if (s.ends_with(":click")) out.push_back(s);
        return out;
    }

    std::vector<std::string> log;
    RectTransform* canvasRect = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(PointerEvents, ClickReachesTheTopMostGraphicThatReceivesPointers) {
    Canvas::ForceUpdateCanvases();
    MakeImage("back", canvasRect, {100, 100, 200, 200});
    // The back image spans 100 to 300 and this one 150 to 350 on both axes, so (200, 200) lies in
    // both. The later sibling is on top.
    Image* front = MakeImage("front", canvasRect, {150, 150, 200, 200});
    Canvas::ForceUpdateCanvases();

    Click({200, 200});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"front:click"}));

    log.clear();
    front->setRaycastTarget(false);
    Click({200, 200});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"back:click"}));

    // Only the front one covers this point: nothing when it does not receive pointers.
    log.clear();
    Click({330, 330});
    EXPECT_TRUE(Clicks().empty());
    front->setRaycastTarget(true);
    Click({330, 330});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"front:click"}));
}

TEST_F(PointerEvents, CanvasGroupThatDoesNotBlockLetsThePointerThrough) {
    Canvas::ForceUpdateCanvases();
    MakeImage("back", canvasRect, {100, 100, 200, 200});
    // The holder has no graphic of its own, so it catches no pointer; its group acts on the image
    // below it.
    RectTransform* holder = MakeRect("holder", canvasRect, {800, 600});
    auto* group = holder->sceneObject()->AddComponent<CanvasGroup>();
    MakeImage("front", holder, {100, 100, 200, 200});
    Canvas::ForceUpdateCanvases();

    Click({150, 150});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"front:click"}));
    log.clear();
    // Both images cover the same rect, so once the group stops blocking, the same point reaches
    // the one behind.
    group->setBlocksRaycasts(false);
    Click({150, 150});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"back:click"}));
}

TEST_F(PointerEvents, ChildOutsideItsMaskGetsNoClick) {
    Canvas::ForceUpdateCanvases();
    Image* viewport = MakeImage("viewport", canvasRect, {100, 100, 100, 100});
    viewport->sceneObject()->AddComponent<RectMask2D>();
    MakeImage("child", viewport->transform(),
              {150, 150, 200, 50});  // reaches past the mask's right edge
    Canvas::ForceUpdateCanvases();

    // The mask spans 100 to 200 on both axes and the child 150 to 350 across, so this point is in
    // both. The next one, at x = 300, is in the child only, and nothing else lies there to take
    // the click.
    Click({180, 170});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"child:click"}));
    log.clear();
    Click({300, 170});
    EXPECT_TRUE(Clicks().empty());

    // Drawing clips the child to the mask too, and not the mask itself.
    DrawList list;
    Canvas::BuildDrawList(list);
    // One command for the viewport's image and one for the child's, parent first.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FALSE(list.commands[0].clipped);
    EXPECT_TRUE(list.commands[1].clipped);
    // The clip rect is the mask's, ending at x = 200, not at the child's edge of 350.
    EXPECT_EQ(list.commands[1].clipRect.max(), Vector2(200, 200));
}

// Graphics wholly outside their mask are left out of the draw list before
// their mesh is built; any overlap keeps them, and so does a mesh effect,
// which may draw past the rect.
TEST_F(PointerEvents, GraphicsWhollyOutsideTheirMaskAreNotBuilt) {
    struct Case {
        const char* name;
        Rect rect;
        bool shadow;
        bool drawn;
    };
    // The mask spans 100 to 200 on both axes. A rect that starts exactly at 200 shares an edge but
    // no area and counts as outside; the one below ends at 99, just short of the mask.
    const Case cases[] = {
        {"inside", {120, 120, 20, 20}, false, true},
        {"over the right edge", {190, 120, 50, 20}, false, true},
        {"over the bottom left corner", {80, 80, 30, 30}, false, true},
        {"touching the right edge from outside", {200, 120, 20, 20}, false, false},
        {"left", {10, 120, 50, 20}, false, false},
        {"above", {120, 260, 20, 20}, false, false},
        {"below", {120, 0, 20, 99}, false, false},
        {"outside with a shadow", {300, 120, 20, 20}, true, true},
    };
    Canvas::ForceUpdateCanvases();
    Image* viewport = MakeImage("viewport", canvasRect, {100, 100, 100, 100});
    viewport->sceneObject()->AddComponent<RectMask2D>();
    for (const Case& c : cases) {
        Image* image = MakeImage(c.name, viewport->transform(), c.rect);
        // The effect is added before the canvases are updated, so the draw list is built with it
        // in place.
        if (c.shadow) image->sceneObject()->AddComponent<Shadow>();
    }
    Canvas::ForceUpdateCanvases();
    DrawList list;
    Canvas::BuildDrawList(list);
    for (const Case& c : cases) {
        bool drawn = false;
        // Commands are matched to cases by object name, so the names must stay distinct. The
        // viewport's own command matches none of them.
        for (const DrawCommand& command : list.commands)
            drawn = drawn || command.graphic->name() == c.name;
        EXPECT_EQ(drawn, c.drawn) << c.name;
    }
}

TEST_F(PointerEvents, PressMoveAndReleaseMakeAnOrderedDrag) {
    canvas->sceneObject()->AddComponent<CanvasScaler>();
    Canvas::ForceUpdateCanvases();
    Image* card = MakeImage("card", canvasRect, {100, 100, 300, 300});
    Canvas::ForceUpdateCanvases();
    auto* rec = card->GetComponent<Recorder>();

    // A frame with the mouse over the card and no button down gives the enter before the press.
    Input::SetMousePosition({150, 150});
    Frame();
    Input::PressMouseButton(0);
    Frame();
    // The threshold is 10 reference units: 10 x 600 / 1280 = 4.7 pixels here.
    Input::SetMousePosition({154, 150});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"card:enter", "card:down"}));
    // Now 14 pixels from the press at x = 150, past the 4.7 of the threshold, so the drag begins
    // in this frame.
    Input::SetMousePosition({164, 150});
    Frame();
    Input::SetMousePosition({164, 180});
    Frame();
    Input::ReleaseMouseButton(0);
    Frame();
    // Pressed and dragged on one object: the release still clicks it.
    EXPECT_EQ(log, (std::vector<std::string>{"card:enter", "card:down", "card:begin", "card:up",
                                             "card:click", "card:end"}));
    // The first 4 pixels came before the drag and are lost; the move that starts it counts: 164 -
    // 154 = 10 across, then 180 - 150 = 30 up.
    EXPECT_EQ(rec->dragged, Vector2(10, 30));  // the moves after the drag began

    // A touch, a pointer of its own: the finger's lift also ends its hover.
    log.clear();
    // The mouse still rests on the card, yet the touch brings its own enter.
    Input::SetTouches({Touch{3, {200, 200}, {}, 0, 1, TouchPhase::Began}});
    Frame();
    Input::SetTouches({Touch{3, {200, 200}, {}, 0, 1, TouchPhase::Ended}});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"card:enter", "card:down", "card:up", "card:click",
                                             "card:exit"}));
}

// Drag distances count in a reference height of 1280 units, whatever the
// screen's pixels and the canvas's scale: 10 units are 5 pixels on a
// 640-pixel screen and 20 on a 2560-pixel one.
TEST_F(PointerEvents, DragThresholdCountsInReferenceUnitsOfTheScreenHeight) {
    struct Case {
        int height;
        float canvasScale;
        float thresholdPixels;
    };
    // The canvas scales differ so that a threshold multiplied by them would show: the second case
    // would then need 20 pixels instead of 10.
    for (const Case& c : {Case{640, 1, 5}, Case{1280, 2, 10}, Case{2560, 0.5f, 20}}) {
        SCOPED_TRACE(c.height);
        // Each case starts from a fresh scene and canvas; the test framework's own SetUp and
        // TearDown still run around the whole loop.
        TearDown();
        SetUp();
        Screen::SetResolution(800, c.height);
        canvas->setScaleFactor(c.canvasScale);
        Canvas::ForceUpdateCanvases();
        MakeImage("card", canvasRect, {0, 0, 800, static_cast<float>(c.height)});
        Canvas::ForceUpdateCanvases();
        EXPECT_FLOAT_EQ(EventSystem::current()->dragThreshold(), 10);
        Input::SetMousePosition({100, 100});
        Input::PressMouseButton(0);
        Frame();
        // Half a pixel short of the threshold, then half a pixel past it, both measured from the
        // press at x = 100. For a height of 640 that is 104.5 and 105.5.
        Input::SetMousePosition({100 + c.thresholdPixels - 0.5f, 100});
        Frame();
        EXPECT_EQ(log, (std::vector<std::string>{"card:enter", "card:down"}));
        Input::SetMousePosition({100 + c.thresholdPixels + 0.5f, 100});
        Frame();
        EXPECT_EQ(log.back(), "card:begin");
        Input::ReleaseMouseButton(0);
        Frame();
        // SetUp does not empty the log, so without this the next case would compare against this
        // case's events.
        log.clear();
    }
}

TEST_F(PointerEvents, ButtonClicksWhenInteractableAndTintsItsGraphic) {
    Canvas::ForceUpdateCanvases();
    Image* img = MakeImage("button", canvasRect, {0, 0, 100, 100});
    auto* b = img->sceneObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick().AddListener([&] { ++clicks; });
    Canvas::ForceUpdateCanvases();
    // The button has taken the image on its own object as its target, though none was set.
    EXPECT_EQ(b->targetGraphic(), img);

    Click({50, 50});
    EXPECT_EQ(clicks, 1);
    // The press is held here instead of using Click, so the pressed state and its tint can be seen
    // before the release makes the second click.
    Input::SetMousePosition({50, 50});
    Input::PressMouseButton(0);
    Frame();
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    Frames(10);  // the tint fades in a tenth of a second
    EXPECT_EQ(img->tint(), b->colors().pressedColor);
    Input::ReleaseMouseButton(0);
    Frame();
    EXPECT_EQ(clicks, 2);

    b->setInteractable(false);
    Click({50, 50});
    EXPECT_EQ(clicks, 2);
    b->setInteractable(true);
    auto* group = img->sceneObject()->AddComponent<CanvasGroup>();
    group->setInteractable(false);
    // The button's own flag is on again, but a group that is not interactable still turns the
    // click away.
    Click({50, 50});
    EXPECT_EQ(clicks, 2);
    group->setInteractable(true);
    b->onClick().Invoke();  // the event itself raises whatever the state
    EXPECT_EQ(clicks, 3);

    // A clone keeps the settings, not the run-time listeners.
    SceneObject* copy = SceneObject::Instantiate(img->sceneObject());
    // Pressing the clone raises the clone's own event, which lacks the counting listener, so the
    // count stays at 3.
    copy->GetComponent<Button>()->Press();
    EXPECT_EQ(clicks, 3);
    // The target is a reference inside the cloned object, so it must lead to the clone's image and
    // not to the original's.
    EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic(), copy->GetComponent<Image>());
}

}  // namespace

// The menu's deck rows: the glide to a slot after a release, the frozen
// row, and the tweens that follow a row's scroll.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "game/menu/scroll/freezable_scroll_rect.h"
#include "game/menu/scroll/on_scroll.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;
using Charadix::FreezableScrollRect;
using Charadix::UIOnScrollController;
using Charadix::UIOnScrollElement;
using Tavrix::TweenScale;

// Drives a horizontal row of slots frame by frame and checks where its content comes to rest, then
// checks scale tweens whose progress follows the content's position. MakeRow lays out the slots
// and enables the row, Release plays a drag that ends at a chosen place, the frames after it let
// the glide run, and X() reads the result. Slot k is at rest when the content stands at
// startPosition.x - 60 * k, so a smaller x shows a later slot. The tween tests put their boxes
// into the same slots or into a lone one.
constexpr float kCell = 50, kGap = 10, kPitch = kCell + kGap;

// view is the 200-unit window and content the strip of slots that slides inside it. The grid sits
// on content, so the slots have to be direct children of content to be laid out.
class DeckRow : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetResolution(400, 400);
        auto* canvas = SceneObject::Create("canvas")->AddComponent<RectTransform>();
        canvas->sceneObject()->AddComponent<Canvas>();
        view = SceneObject::Create("row")->AddComponent<RectTransform>();
        view->SetParent(canvas, false);
        view->setSizeDelta({200, 80});
        content = SceneObject::Create("slots")->AddComponent<RectTransform>();
        content->SetParent(view, false);
        // Anchored at the row's left edge, its pivot in its middle: half
        // its width puts the first slot at the start.
        content->setAnchorMin({0, 0});
        content->setAnchorMax({0, 1});
        content->setPivot({0.5f, 0.5f});
        content->setSizeDelta({0, 0});
        grid = content->sceneObject()->AddComponent<GridLayoutGroup>();
        grid->setCellSize({kCell, 80});
        grid->setSpacing({kGap, 0});
        grid->setConstraint(GridLayoutGroup::Constraint::FixedRowCount);
        grid->setConstraintCount(1);
        // The fitter sets the content's width from the grid, so the width follows the number of
        // active slots: five of them give 5 * 50 + 4 * 10 = 290.
        content->sceneObject()->AddComponent<ContentSizeFitter>()->setHorizontalFit(
            ContentSizeFitter::FitMode::PreferredSize);
    }
    // The screen's resolution lives outside the scene and has to be put back on its own, or later
    // tests would start at 400 x 400.
    void TearDown() override {
        SceneFixture::TearDown();
        Screen::ResetForTests();
    }

    // The row with `count` slots (the inactive ones given), settled at its start.
    FreezableScrollRect* MakeRow(int count, std::vector<int> inactive = {}) {
        for (int i = 0; i < count; ++i) {
            auto* slot = SceneObject::Create("slot")->AddComponent<RectTransform>();
            slot->SetParent(content, false);
            for (int j : inactive)
                if (j == i) slot->sceneObject()->SetActive(false);
        }
        auto* row = view->sceneObject()->AddComponent<FreezableScrollRect>();
        row->setContent(content);
        // Has to be set before the row is enabled below, since the pitch comes from this grid.
        row->gridLayoutGroup = grid;
        // Nothing pulls the row back: the glide alone moves it.
        row->setMovementType(ScrollRect::MovementType::Unrestricted);
        row->snapPercent = AnimationCurve::Linear(0, 0, 1, 1);
        row->timeToSnap = 0.2f;
        // A release slower than this may glide at once, while a faster one coasts first. Release's
        // default velocity of 0 falls in the first group.
        row->startSnapAtVelocity = 50;
        // The pitch is taken when the row is enabled, as a clone of its template is.
        row->setEnabled(false);
        row->setEnabled(true);
        // The width is 0 until a layout pass has run. Without this line the next one would read
        // half of 0 and the row would not stand at its start.
        Canvas::ForceUpdateCanvases();
        content->setAnchoredPosition({content->sizeDelta().x / 2, 0});
        Frame();
        return row;
    }
    float X() const { return content->anchoredPosition().x; }
    // Plays a whole drag without pointer movement. The position and velocity are set between the
    // begin and the end, because beginning a drag stops a running glide and ending it starts the
    // next one from where the content then stands.
    void Release(FreezableScrollRect* row, float x, float velocity = 0) {
        PointerEventData data;
        row->OnBeginDrag(data);
        content->setAnchoredPosition({x, 0});
        row->setVelocity({velocity, 0});
        row->OnEndDrag(data);
    }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    GridLayoutGroup* grid = nullptr;
};

// Worked for five slots: the content is 290 wide, so the start is 145, and the pitch is 50 + 10 =
// 60.
TEST_F(DeckRow, TheFirstSlotIsHalfTheContentsSizeAndSlotsArePitchApart) {
    FreezableScrollRect* row = MakeRow(5);
    EXPECT_FLOAT_EQ(row->spacing, kPitch);
    EXPECT_FLOAT_EQ(row->startPosition.x, content->sizeDelta().x / 2);
    EXPECT_FLOAT_EQ(row->startPosition.x, (5 * kCell + 4 * kGap) / 2);
}

// Where a release at an offset from the first slot comes to rest.
TEST_F(DeckRow, AReleaseRestsOnTheNearestActiveSlot) {
    struct Case {
        const char* what;
        int slots;
        std::vector<int> inactive;
        float offset;      // from the first slot, negative to the left
        int expectedSlot;  // 0 for the first
    };
    // Offsets in units: half a pitch and one more is -31, which is 29 from the second slot and 31
    // from the first. 2.7 pitches is -162, 18 from the fourth slot at -180 and 42 from the third
    // at -120. Nine pitches is -540, past the end, and is held to the last active slot: -240 with
    // five active, -120 with three.
    const Case cases[] = {
        {"on the first slot", 5, {}, 0, 0},
        {"right of the first slot", 5, {}, 37, 0},
        {"a little left of the second", 5, {}, -kPitch + 20, 1},
        {"just past half a pitch", 5, {}, -kPitch * 0.5f - 1, 1},
        {"between the third and fourth, nearer the fourth", 5, {}, -kPitch * 2.7f, 3},
        {"beyond the last slot", 5, {}, -kPitch * 9, 4},
        {"beyond the last active slot", 5, {3, 4}, -kPitch * 9, 2},
        {"a row with no active slot", 3, {0, 1, 2}, -kPitch * 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp makes a new view, content and grid, so the slots of one case do not pile up in the
        // content of the one before.
        SetUp();
        FreezableScrollRect* row = MakeRow(c.slots, c.inactive);
        const float start = row->startPosition.x;
        Release(row, start + c.offset);
        // Twenty frames outlast the 0.2 s glide. Four do not, which the test of a new drag relies
        // on.
        Frames(20);
        EXPECT_NEAR(X(), start - kPitch * float(c.expectedSlot), 1e-3f);
        EXPECT_FALSE(row->snapToCenterRoutine.running());
        TearDown();
    }
}

// The release at 600 units a second is far above the threshold of 50, so the row has to lose speed
// before the glide may take over.
TEST_F(DeckRow, TheGlideWaitsUntilTheRowHasSlowedDown) {
    FreezableScrollRect* row = MakeRow(8);
    row->setInertia(true);
    row->setDecelerationRate(0.01f);
    const float start = row->startPosition.x;
    Release(row, start - kPitch * 2.2f, -600);
    // The row coasts on its own: the glide has not taken over yet.
    Frame();
    EXPECT_LT(X(), start - kPitch * 2.2f);
    // The routine is started by the release and does the waiting itself: it is running, yet its
    // glide time still stands at 0.
    EXPECT_TRUE(row->snapToCenterRoutine.running());
    EXPECT_FLOAT_EQ(row->timePassed, 0);
    Frames(60);
    EXPECT_FALSE(row->snapToCenterRoutine.running());
    // At rest on a slot, whichever it coasted to.
    const float slots = (start - X()) / kPitch;
    EXPECT_NEAR(slots, std::round(slots), 1e-3f);
    // The release was 2.2 pitches from the start and heading left, so resting on the third slot
    // would mean it had gone back instead of coasting on.
    EXPECT_GT(std::round(slots), 2);
    EXPECT_FLOAT_EQ(row->velocity().x, 0);
}

// The first release is 84 units left of the start and glides towards the second slot at 60. The
// drag catches it on the way.
TEST_F(DeckRow, ANewDragStopsTheGlideAndTheNextReleaseStartsAfresh) {
    FreezableScrollRect* row = MakeRow(6);
    const float start = row->startPosition.x;
    Release(row, start - kPitch * 1.4f);
    Frames(4);
    ASSERT_TRUE(row->snapToCenterRoutine.running());
    PointerEventData data;
    row->OnBeginDrag(data);
    EXPECT_FALSE(row->snapToCenterRoutine.running());
    const float held = X();
    Frames(5);
    // The content stays where it was caught, between two slots, for as long as the drag lasts.
    EXPECT_FLOAT_EQ(X(), held);
    content->setAnchoredPosition({start - kPitch * 3.2f, 0});
    row->OnEndDrag(data);
    // Time left over from the interrupted glide would make this one start partway along its curve.
    // From 192 units left it goes to the fourth slot at 180.
    EXPECT_FLOAT_EQ(row->timePassed, 0);
    Frames(20);
    EXPECT_NEAR(X(), start - kPitch * 3, 1e-3f);
}

TEST_F(DeckRow, WithoutSnappingAReleaseIsLeftToTheScrollViewsInertia) {
    FreezableScrollRect* row = MakeRow(6);
    row->snapToEntries = false;
    const float start = row->startPosition.x;
    Release(row, start - kPitch * 1.4f);
    Frames(20);
    // The handle itself is empty here, not merely finished: no routine was started. With a
    // velocity of 0 the inertia has nothing to do either, so the content stays between slots.
    EXPECT_FALSE(row->snapToCenterRoutine);
    EXPECT_FLOAT_EQ(X(), start - kPitch * 1.4f);
}

// The curve's value is -0.5 + 3t, below 0 for the first sixth of the glide and above 1 after its
// half. Unclamped, the 18 units from -78 to -60 would begin 9 units behind the release and end 27
// past the slot.
TEST_F(DeckRow, ACurveThatOvershootsIsClampedSoTheGlideNeverPassesItsSlot) {
    FreezableScrollRect* row = MakeRow(6);
    row->snapPercent = AnimationCurve::Linear(0, -0.5f, 1, 2.5f);
    const float start = row->startPosition.x;
    const float from = start - kPitch * 1.3f, goal = start - kPitch;
    Release(row, from);
    for (int i = 0; i < 20; ++i) {
        Frame();
        EXPECT_LE(X(), goal + 1e-3f);
        EXPECT_GE(X(), from - 1e-3f);
    }
    EXPECT_NEAR(X(), goal, 1e-3f);
}

// Freezing skips the movement but keeps the velocity, so the first frame after the thaw already
// carries the row left.
TEST_F(DeckRow, AFrozenRowSkipsItsOwnMovementUntilThawed) {
    FreezableScrollRect* row = MakeRow(6);
    row->snapToEntries = false;
    row->setInertia(true);
    row->isFreezed = true;
    const float x = X();
    row->setVelocity({-300, 0});
    Frames(5);
    EXPECT_FLOAT_EQ(X(), x);
    row->isFreezed = false;
    Frame();
    EXPECT_LT(X(), x);
}

// --- Tweens that follow the row ---------------------------------------------

class ScrollLinked : public DeckRow {
  protected:
    // A box whose element drives a scale tween from 1 to 2 over the percentage.
    UIOnScrollElement* Box(Transform* slot, TweenScale** tween = nullptr) {
        // With a straight curve over a duration of 1, the percentage p gives a scale of 1 + p.
        // Percent reads it back by taking 1 away.
        auto* box = SceneObject::Create("box")->AddComponent<RectTransform>();
        box->SetParent(slot, false);
        auto* scale = box->sceneObject()->AddComponent<TweenScale>();
        scale->inDuration = 1;
        scale->outDuration = 0;
        scale->animationIn = AnimationCurve::Linear(0, 0, 1, 1);
        scale->animationOut = AnimationCurve::Linear(0, 1, 1, 1);
        scale->startScale = Vector3::one();
        scale->endScale = Vector3(2, 2, 2);
        auto* element = box->sceneObject()->AddComponent<UIOnScrollElement>();
        element->elements.emplace_back(scale);
        if (tween) *tween = scale;
        return element;
    }
    static float Percent(const UIOnScrollElement* e) { return e->transform()->localScale().x - 1; }
};

TEST_F(ScrollLinked, SetToPercentClampsToTheRun) {
    struct Case {
        float percent, shown;
    };
    const Case cases[] = {{-0.3f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.7f, 1}};
    auto* slot = SceneObject::Create("slot")->AddComponent<RectTransform>();
    UIOnScrollElement* element = Box(slot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        element->SetToPercent(c.percent);
        EXPECT_FLOAT_EQ(Percent(element), c.shown);
    }
}

TEST_F(ScrollLinked, AnElementStopsItsTweensWhenItStarts) {
    auto* slot = SceneObject::Create("slot")->AddComponent<RectTransform>();
    TweenScale* scale = nullptr;
    Box(slot, &scale);
    // Started before the first frame, in which the element itself starts. The scale of 1
    // afterwards shows that the tween was also left at its beginning.
    scale->StartIn();
    ASSERT_TRUE(scale->isPlaying());
    Frame();
    EXPECT_FALSE(scale->isPlaying());
    EXPECT_FLOAT_EQ(scale->transform()->localScale().x, 1);
}

// Three active slots make the content 170 wide, so the start is 85. A box gains 0.5 for each pitch
// it stands to the right of the first slot's place, held between 0 and 1.
TEST_F(ScrollLinked, BoxesReadHalfWhereTheFirstSlotStartsAndFollowTheRow) {
    MakeRow(4, {2});
    std::vector<UIOnScrollElement*> elements;
    std::vector<Component*> boxes;
    for (Transform* slot : content->children()) {
        elements.push_back(Box(slot));
        boxes.push_back(elements.back());
    }
    auto* controller = content->sceneObject()->AddComponent<UIOnScrollController>();
    controller->Init();
    controller->SetElements(boxes);
    EXPECT_FLOAT_EQ(controller->horizontalDifference, kPitch);
    const float start = content->sizeDelta().x / 2;
    Frame();
    // At the start: 0.5 for the first, 1 for the second, the rest clamped;
    // the inactive third takes no place.
    EXPECT_FLOAT_EQ(Percent(elements[0]), 0.5f);
    EXPECT_FLOAT_EQ(Percent(elements[1]), 1);
    EXPECT_FLOAT_EQ(Percent(elements[2]), 0);
    EXPECT_FLOAT_EQ(Percent(elements[3]), 1);
    // One pitch to the left: the second box is where the first was.
    content->setAnchoredPosition({start - kPitch, 0});
    Frame();
    EXPECT_FLOAT_EQ(Percent(elements[0]), 0);
    EXPECT_FLOAT_EQ(Percent(elements[1]), 0.5f);
    EXPECT_FLOAT_EQ(Percent(elements[3]), 1);
    // Under a unit of movement nothing is recomputed.
    content->setAnchoredPosition({start - kPitch - 0.5f, 0});
    // Half a unit would take about 0.004 off the second box's 0.5, enough to fail the exact
    // comparison below if it were recomputed.
    Frame();
    EXPECT_FLOAT_EQ(Percent(elements[1]), 0.5f);
    content->setAnchoredPosition({start - kPitch * 1.5f, 0});
    Frame();
    // At 1.5 pitches the second box is half a pitch left of the start, 0.5 - 0.25, and the fourth
    // half a pitch right of it, 0.5 + 0.25.
    EXPECT_FLOAT_EQ(Percent(elements[1]), 0.25f);
    EXPECT_FLOAT_EQ(Percent(elements[3]), 0.75f);
}

TEST_F(ScrollLinked, AControllerWithoutAGridOnItsObjectNamesTheGrid) {
    auto* lone = SceneObject::Create("lone")->AddComponent<RectTransform>();
    auto* controller = lone->sceneObject()->AddComponent<UIOnScrollController>();
    try {
        controller->Init();
        FAIL() << "no error";
    } catch (const MissingComponentException& e) {
        // The message is the bare type name, compared whole, so a change to its wording breaks
        // this test.
        EXPECT_EQ(std::string(e.message()), "Engine.GridLayoutGroup");
    }
    // Until Init succeeds the controller leaves everything as it is.
    Frame();
}

}  // namespace

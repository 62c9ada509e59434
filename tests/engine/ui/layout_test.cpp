/*
 * Builds small rect hierarchies, runs a layout pass on their root and compares the resulting
 * rects, corner distances and reported sizes with sums worked out by hand. Children carry a
 * LayoutElement whose preferred sizes feed the group on the parent, and a ContentSizeFitter beside
 * the group turns the group's preferred size into the parent's own rect. Group settings are
 * changed between passes, so a ForceRebuildLayoutImmediate call has to come before the placements
 * are read again. The aspect ratio case calls UpdateRect itself, and the priority case only
 * queries LayoutUtility.
 */
#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace Engine;

class Layout : public UITest::UIFixture {
  protected:
    // Distance from the parent's top edge to the child's top edge.
    static float BelowTop(RectTransform* parent, RectTransform* child) {
        // Corner 1 is the top left one and y grows upwards, so a child lower down gives a positive
        // distance.
        return parent->GetWorldCorners()[1].y - child->GetWorldCorners()[1].y;
    }
    // A preferred width of -1 leaves that size unset, so the element then has no say in the width.
    static RectTransform* Child(RectTransform* parent, float preferredHeight,
                                float preferredWidth = -1) {
        RectTransform* c = MakeRect("child", parent, {50, 50});
        auto* le = c->sceneObject()->AddComponent<LayoutElement>();
        le->setPreferredHeight(preferredHeight);
        le->setPreferredWidth(preferredWidth);
        return c;
    }
};

TEST_F(Layout, VerticalGroupStacksChildrenAndReportsItsHeight) {
    RectTransform* list = MakeRect("list", nullptr, {200, 400});
    auto* group = list->sceneObject()->AddComponent<VerticalLayoutGroup>();
    group->setPadding({10, 10, 10, 10});
    group->setSpacing(5);
    group->setChildForceExpandHeight(false);
    RectTransform* a = Child(list, 20);
    RectTransform* b = Child(list, 30);
    RectTransform* c = Child(list, 40);

    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // The top padding of 10 comes first; each next child adds the height before it and the
    // spacing: 10 + 20 + 5 = 35, then 35 + 30 + 5 = 70.
    EXPECT_FLOAT_EQ(BelowTop(list, a), 10);
    EXPECT_FLOAT_EQ(BelowTop(list, b), 35);
    EXPECT_FLOAT_EQ(BelowTop(list, c), 70);
    EXPECT_FLOAT_EQ(c->rect().height, 40);
    // Both paddings, the three heights and two gaps: 10 + 20 + 5 + 30 + 5 + 40 + 10.
    EXPECT_FLOAT_EQ(group->preferredHeight(), 120);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(list), 120);
    // Width: controlled and expanded to the inner width.
    EXPECT_FLOAT_EQ(a->rect().width, 180);
    EXPECT_FLOAT_EQ(a->GetWorldCorners()[0].x - list->GetWorldCorners()[0].x, 10);

    auto* fitter = list->sceneObject()->AddComponent<ContentSizeFitter>();
    fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // The fitter shrinks the height from 400 to the preferred 120; no horizontal fit is set, so
    // the width stays at 200.
    EXPECT_FLOAT_EQ(list->rect().height, 120);
    EXPECT_FLOAT_EQ(list->rect().width, 200);
    EXPECT_FLOAT_EQ(BelowTop(list, c), 70);

    // An ignored or inactive child takes no room.
    b->sceneObject()->GetComponent<LayoutElement>()->setIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // The ignored child takes its gap with it: 120 - 30 - 5.
    EXPECT_FLOAT_EQ(list->rect().height, 85);
    a->sceneObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // Only c is left, with no gap: 10 + 40 + 10.
    EXPECT_FLOAT_EQ(list->rect().height, 60);
    EXPECT_FLOAT_EQ(BelowTop(list, c), 10);
}

TEST_F(Layout, HorizontalGroupSharesSurplusByFlexibleSizeAndAligns) {
    RectTransform* row = MakeRect("row", nullptr, {300, 100});
    auto* group = row->sceneObject()->AddComponent<HorizontalLayoutGroup>();
    group->setSpacing(10);
    // Forced expansion would hand surplus to children without a flexible size too, and hide the
    // effect of b's flexible width.
    group->setChildForceExpandWidth(false);
    group->setChildForceExpandHeight(false);
    RectTransform* a = Child(row, 20, 50);
    RectTransform* b = Child(row, 40, 50);
    b->sceneObject()->GetComponent<LayoutElement>()->setFlexibleWidth(1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(a->rect().width, 50);
    EXPECT_FLOAT_EQ(b->rect().width, 240);  // 300 - 50 - 10
    // Until an alignment is set, children sit at the top of the row.
    EXPECT_FLOAT_EQ(BelowTop(row, b), 0);

    // No flexible child: the pair is placed by the alignment.
    b->sceneObject()->GetComponent<LayoutElement>()->setFlexibleWidth(-1);
    group->setChildAlignment(TextAnchor::MiddleCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(a->GetWorldCorners()[0].x - row->GetWorldCorners()[0].x,
                    95);                    // (300 - 110) / 2
    EXPECT_FLOAT_EQ(BelowTop(row, a), 40);  // (100 - 20) / 2
    // The group reports what its children need, 50 + 10 + 50, not the 300 it was given.
    EXPECT_FLOAT_EQ(group->preferredWidth(), 110);

    // Not controlling sizes: the children keep their own.
    group->setChildControlWidth(false);
    // The rebuild above already took b back from 240 to 50, so the children's own widths still add
    // up to 110.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(a->rect().width, 50);
    EXPECT_FLOAT_EQ(group->preferredWidth(), 110);
}

TEST_F(Layout, GridWithFixedColumnsFillsRows) {
    RectTransform* grid = MakeRect("grid", nullptr, {400, 400});
    auto* g = grid->sceneObject()->AddComponent<GridLayoutGroup>();
    g->setCellSize({100, 50});
    g->setSpacing({10, 5});
    g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(MakeRect("cell", grid));
    auto* fitter = grid->sceneObject()->AddComponent<ContentSizeFitter>();
    fitter->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);

    EXPECT_EQ(g->columnCount(), 3);
    // Seven cells in three columns need a third row, which holds only cells[6].
    EXPECT_EQ(g->rowCount(), 3);
    // Gaps count only between cells: 3 x 100 + 2 x 10 wide and 3 x 50 + 2 x 5 high.
    EXPECT_FLOAT_EQ(grid->rect().width, 320);
    EXPECT_FLOAT_EQ(grid->rect().height, 160);
    EXPECT_FLOAT_EQ(BelowTop(grid, cells[2]), 0);
    // One row down is a cell height and a gap, 50 + 5; cells[6] is two rows down.
    EXPECT_FLOAT_EQ(BelowTop(grid, cells[3]), 55);
    EXPECT_FLOAT_EQ(BelowTop(grid, cells[6]), 110);
    EXPECT_FLOAT_EQ(cells[6]->GetWorldCorners()[0].x, grid->GetWorldCorners()[0].x);
    EXPECT_EQ(cells[4]->rect().size(), Vector2(100, 50));

    // A fixed row count of 2 lays the same cells out in 4 columns.
    g->setConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    g->setConstraintCount(2);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Seven cells over two rows round up to four columns, so the width is 4 x 100 + 3 x 10 = 430.
    EXPECT_EQ(g->columnCount(), 4);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_FLOAT_EQ(grid->rect().width, 430);

    // Flexible: as many columns as fit the width.
    fitter->setHorizontalFit(ContentSizeFitter::FitMode::Unconstrained);
    // The horizontal fit has to be off first, or the fitter would replace this width. Two columns
    // take 210 and three would take 320, so two fit in 250.
    grid->setSizeDelta({250, grid->sizeDelta().y});
    g->setConstraint(GridLayoutGroup::Constraint::Flexible);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    EXPECT_EQ(g->columnCount(), 2);
    EXPECT_EQ(g->rowCount(), 4);
    // Four rows of 50 and three gaps of 5.
    EXPECT_FLOAT_EQ(grid->rect().height, 215);
}

TEST_F(Layout, AspectRatioFitterDerivesOneSideOrFitsTheParent) {
    RectTransform* parent = MakeRect("parent", nullptr, {400, 200});
    RectTransform* r = MakeRect("r", parent, {100, 100});
    auto* f = r->sceneObject()->AddComponent<AspectRatioFitter>();
    f->setAspectRatio(2);
    f->setAspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
    f->UpdateRect();
    // The ratio is width over height: 100 / 2 = 50.
    EXPECT_EQ(r->rect().size(), Vector2(100, 50));
    f->setAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    f->setAspectRatio(1);
    f->UpdateRect();
    // The largest square inside 400 x 200 is bound by the height.
    EXPECT_EQ(r->rect().size(), Vector2(200, 200));
    f->setAspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
    f->UpdateRect();
    // The smallest square that covers 400 x 200 is bound by the width.
    EXPECT_EQ(r->rect().size(), Vector2(400, 400));
}

TEST_F(Layout, HighestPriorityElementDecidesTheSizes) {
    RectTransform* r = MakeRect("r");
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(r), 0);
    auto* low = r->sceneObject()->AddComponent<LayoutElement>();
    low->setPreferredWidth(80);
    low->setMinWidth(30);
    auto* high = r->sceneObject()->AddComponent<LayoutElement>();
    high->setLayoutPriority(2);
    high->setPreferredWidth(20);
    // The higher priority gives a preferred width of 20, but that element sets no minimum, so the
    // 30 of the lower one still applies and wins.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(r), 30);  // never below min
    high->setEnabled(false);
    // A disabled element no longer counts, whatever its priority.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(r), 80);
}

}  // namespace

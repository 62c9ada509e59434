/*
 * Arranges child rects in a row, a column or a grid. Horizontal measuring collects the children
 * that take part into rectChildren_, and each axis stores its total sizes; the placing passes read
 * both, so they depend on measuring having run first. Rows and columns share one implementation,
 * in which the axis and isVertical decide whether children follow one another or lie side by side
 * across the group. The grid gives each child the same cell size and sets positions only in the
 * vertical pass.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_sizes.h"

namespace Engine {

RectTransform* LayoutGroup::rectTransform() const {
    return ComponentCast<RectTransform>(transform());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list is rebuilt only in this pass and reused by the vertical one and by both placing
    // passes. It keeps the order of the children in the transform, which is the order of
    // placement.
    rectChildren_.clear();
    for (Transform* child : transform()->children()) {
        auto* r = ComponentCast<RectTransform>(child);
        if (!r || !r->sceneObject()->activeInHierarchy() || LayoutUtility::IsIgnored(r)) continue;
        rectChildren_.push_back(r);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The anchors are numbered row by row, three to a row. MiddleRight is 5: 5 % 3 = 2 gives 1
    // across (right), 5 / 3 = 1 gives 0.5 down (middle).
    int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    return StartOffsetIn(rectTransform()->rect().size()[axis], axis, requiredSpaceWithoutPadding);
}

float LayoutGroup::StartOffsetIn(float available, int axis,
                                 float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    // With 200 available, padding of 10 on each side, content of 100 and centre alignment, the
    // surplus is 80 and the start 10 + 40 = 50. Content that is too large makes the surplus
    // negative, so a centred block sticks out at both ends.
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) +
           surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // The position counts from the left or top edge of the parent, so it grows rightwards and
    // downwards.
    child->SetInsetAndSizeFromParentEdge(
        axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    // A child whose size the group doesn't control reports its current size as both minimum and
    // preferred, so it is never squeezed.
    if (!control_[axis]) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        UIDetail::LayoutSizes sizes = UIDetail::GetLayoutSizes(child, axis);
        min = sizes.min;
        preferred = sizes.preferred;
        flexible = sizes.flexible;
    }
    // Applies to uncontrolled children too: their cell then grows, while the child keeps its size
    // and is aligned inside the cell.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding =
        static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when measuring across the stacking direction: the width of a column or the height of a
    // row.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the stack the largest child decides, while along it the sizes add up.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // Each child added one spacing, but there is one gap fewer than children. Minimums of 50 and
    // 30 with spacing 10 and padding 20 come to 120, less 10 is 110. An empty group stays at its
    // bare padding.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = rectTransform()->rect().size()[axis];
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    int n = static_cast<int>(rectChildren_.size());
    // Reversing changes only which child is taken; positions still advance from the left or top.
    auto childAt = [&](int i) {
        return rectChildren_[static_cast<std::size_t>(reverse_ ? n - 1 - i : i)];
    };

    if (alongOtherAxis) {
        float inner = size - pad;
        for (int i = 0; i < n; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, min, preferred, flexible);
            // A child with a minimum of 50 and a preferred size of 100 in an inner space of 180
            // gets 100, or 180 if it is flexible. In an inner space of 30 it keeps its 50 and
            // overflows.
            float required = Mathf::Clamp(inner, min, flexible > 0 ? size : preferred);
            float start = StartOffsetIn(size, axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // Differs from zero when the cell is larger than the child: a child of 100 in a
                // cell of 180, centred, moves by 40.
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float flexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // With nothing flexible to take the surplus, the children are aligned as one block. The
        // padding is subtracted because StartOffsetIn adds it again. Otherwise the surplus is
        // shared by weight: 60 over weights 1 and 2 gives 20 and 40.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = StartOffsetIn(size, axis, GetTotalPreferredSize(axis) - pad);
        else if (GetTotalFlexibleSize(axis) > 0)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Says how far the children get from minimum to preferred: a size of 150 between totals of 100
    // and 200 gives 0.5. Equal totals are skipped, as they would divide by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (int i = 0; i < n; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        // The flexible share is added only when the size exceeds the preferred total, so each
        // child has its full preferred size by then.
        float childSize =
            Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child doesn't
        // shift the ones after it.
        pos += childSize + spacing_;
    }
}

namespace {
// Rounds up: 7 cells at 3 per line need (7 + 2) / 3 = 3 lines. A line length of 0 or less gives 0
// instead of a division by zero.
int CeilCount(int count, int per) {
    return per <= 0 ? 0 : (count + per - 1) / per;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // Fills rectChildren_, which the count below needs.
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilCount(count, constraintCount_);
    } else {
        minColumns = 1;
        // Without a fixed count the grid prefers to be about square: 10 children ask for 4
        // columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float pad = static_cast<float>(padding().horizontal());
    // Columns have one gap fewer than cells, so one spacing comes off: 3 columns of 100 with
    // spacing 10 take 320. The flexible size of -1 means no opinion.
    SetLayoutInputForAxis(
        pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
        pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1,
        0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilCount(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // This width was set by the horizontal placing pass, so the row count follows the real
        // number of columns.
        float width = rectTransform()->rect().width;
        // One spacing is added because the last cell needs none after it: a width of 320 without
        // padding, with cells of 100 and spacing 10, gives 330 / 110 = 3. The 0.001 keeps rounding
        // errors from losing a column that fits exactly.
        int perRow = std::max(
            1, static_cast<int>(std::floor(
                   (width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                   (cellSize_.x + spacing_.x))));
        minRows = CeilCount(count, perRow);
    }
    float height = static_cast<float>(padding().vertical()) +
                   (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes first; positions need both axes and come with the vertical pass.
        for (RectTransform* child : rectChildren_) {
            // Both anchors sit on the parent's top left corner, which makes the size delta the
            // cell's actual size.
            child->setAnchorMin({0, 1});
            child->setAnchorMax({0, 1});
            child->setSizeDelta(cellSize_);
        }
        return;
    }
    Vector2 size = rectTransform()->rect().size();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        if (count > cellsX) cellsY = CeilCount(count, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = CeilCount(count, cellsY);
    } else {
        auto fit = [&](int a) {
            float pitch = cellSize_[a] + spacing_[a];
            // Cells that take up no room all fit on one line; this also avoids dividing by zero.
            if (pitch <= 0) return count > 0 ? count : 1;
            float pad = static_cast<float>(a == 0 ? padding().horizontal() : padding().vertical());
            return std::max(
                1, static_cast<int>(std::floor((size[a] - pad + spacing_[a] + 0.001f) / pitch)));
        };
        cellsX = fit(0);
        cellsY = fit(1);
    }
    // The remainder picks the side and the quotient the top or bottom; a 1 mirrors that axis in
    // the loop below.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    // perMain is how many cells are filled before wrapping; the actual counts are the cells in
    // use. Two children in a grid with room for 5 by 4, filled horizontally, use 2 by 1, so
    // alignment centres those two and not the empty room.
    int perMain, actualX, actualY;
    int safeCount = std::max(count, 1);
    if (startAxis_ == Axis::Horizontal) {
        perMain = cellsX;
        actualX = std::clamp(cellsX, 1, safeCount);
        actualY = std::clamp(cellsY, 1, std::max(1, CeilCount(count, perMain)));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, safeCount);
        actualX = std::clamp(cellsX, 1, std::max(1, CeilCount(count, perMain)));
    }
    // An empty grid reports 0 by 0, although the counts used in the arithmetic stay at least 1.
    columns_ = count ? actualX : 0;
    rows_ = count ? actualY : 0;
    Vector2 required(
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        // With 3 cells per line, child 5 lands in column 2 of row 1 when filling horizontally, and
        // in column 1 of row 2 when filling vertically.
        int px = startAxis_ == Axis::Horizontal ? i % perMain : i / perMain;
        int py = startAxis_ == Axis::Horizontal ? i / perMain : i % perMain;
        // Mirrors within the columns in use: of 3 columns, 0 becomes 2, so a partly filled last
        // row sits against the right side of the block.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* child = rectChildren_[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py),
                          cellSize_.y);
    }
}

}  // namespace Engine

/*
 * Sizes and places child rects in a row, a column or a grid. The layout pass calls four steps on a
 * group: width input, height input, then horizontal and vertical placement. The first step gathers
 * the children into a shared list that the later ones rely on, so it has to run before them. Every
 * step works on one axis, 0 for width and 1 for height, and the per-axis totals are what a parent
 * layout reads back. Setters go through AssignAt, so a changed setting also schedules a new
 * layout.
 */
#pragma once
// Layout groups: they size themselves from their children in the first pass
// and place their children (anchored to the group's upper left) in the second.

#include <vector>

#include "engine/ui/layout.h"

namespace Engine {

// Plays two parts: as a layout element it reports its own sizes upwards, as a layout group it
// positions the rects below it. Being a live ILayoutGroup also means that its direct children are
// not layout roots of their own, so a change in one of them climbs to a root at this group or
// above.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
  public:
    const RectOffset& padding() const noexcept { return padding_; }
    // AssignAt compares first: an equal value changes nothing, a different one is stored and noted
    // at this transform. Writing padding_ directly would leave the old layout on screen until
    // something else marked the root.
    void setPadding(RectOffset p) noexcept { UIDetail::AssignAt(this, padding_, p); }
    TextAnchor childAlignment() const noexcept { return childAlignment_; }
    void setChildAlignment(TextAnchor a) noexcept { UIDetail::AssignAt(this, childAlignment_, a); }

    // Collects the children taking part (active, not ignoring layout).
    void CalculateLayoutInputHorizontal() override;
    // The six size getters only read stored totals and calculate nothing. They are 0 until the
    // input step for their axis has run, and after a child changes they keep the old numbers until
    // it runs again.
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    // The list as the last width input step left it, in raw pointers that the group does not own.
    // It is no live view: do not hold on to it across changes to the hierarchy.
    const std::vector<RectTransform*>& rectChildren() const noexcept { return rectChildren_; }
    RectTransform* rectTransform() const;

  protected:
    LayoutGroup() = default;
    // Copies the settings alone. The child list starts empty and the totals at 0, because those of
    // the source describe its own children; the copy needs a layout pass before its sizes mean
    // anything.
    LayoutGroup(const LayoutGroup& o)
        : Behaviour(o),
          ILayoutElement(o),
          ILayoutGroup(o),
          padding_(o.padding_),
          childAlignment_(o.childAlignment_) {}
    // This group's child list and totals are kept, since they belong to its own children and not
    // to those of the source.
    LayoutGroup& operator=(const LayoutGroup& o) {
        padding_ = o.padding_;
        childAlignment_ = o.childAlignment_;
        return *this;
    }

    // The axis indexes a two-element array without a check, so it must be 0 or 1.
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // 0, 0.5 or 1: where along the axis the children sit.
    float GetAlignmentOnAxis(int axis) const;
    // The first child position along the axis for children needing this much room.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // The same with the group's size along the axis already known.
    float StartOffsetIn(float available, int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the group's upper left and places it (and sizes it).
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    // Filled in the width input step and reused by the three steps after it.
    std::vector<RectTransform*> rectChildren_;

  private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

// Shared by rows and columns, which differ only in the isVertical flag they pass. Together with
// the axis it tells whether a step runs along the stack or across it: (0, false) and (1, true) run
// along it, (1, false) and (0, true) across it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const noexcept { return spacing_; }
    void setSpacing(float s) noexcept { UIDetail::AssignAt(this, spacing_, s); }
    bool childForceExpandWidth() const noexcept { return forceExpand_[0]; }
    // Width settings live at index 0 and height settings at index 1, so code given an axis can use
    // it directly as the index.
    void setChildForceExpandWidth(bool on) noexcept { UIDetail::AssignAt(this, forceExpand_[0], on); }
    bool childForceExpandHeight() const noexcept { return forceExpand_[1]; }
    void setChildForceExpandHeight(bool on) noexcept { UIDetail::AssignAt(this, forceExpand_[1], on); }
    bool childControlWidth() const noexcept { return control_[0]; }
    void setChildControlWidth(bool on) noexcept { UIDetail::AssignAt(this, control_[0], on); }
    bool childControlHeight() const noexcept { return control_[1]; }
    void setChildControlHeight(bool on) noexcept { UIDetail::AssignAt(this, control_[1], on); }
    bool reverseArrangement() const noexcept { return reverse_; }
    void setReverseArrangement(bool on) noexcept { UIDetail::AssignAt(this, reverse_, on); }

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                       float& flexible) const;

    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
    bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void CalculateLayoutInputHorizontal() override {
        // Must come before CalcAlongAxis, which would otherwise measure the children of the
        // previous layout.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    // Does not gather the children again: it depends on the width step having run first in the
    // same pass.
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        // Here the width is the axis across the stack, so the same call as in a row carries true
        // instead of false.
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Equal cells in rows and columns.
class GridLayoutGroup : public LayoutGroup {
  public:
    // The numbers combine two choices: the remainder by 2 is the side (0 left, 1 right) and the
    // quotient the edge (0 upper, 1 lower). LowerLeft is 2, so remainder 0 and quotient 1.
    // Reordering the values would break this pattern.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const noexcept { return startCorner_; }
    void setStartCorner(Corner c) noexcept { UIDetail::AssignAt(this, startCorner_, c); }
    Axis startAxis() const noexcept { return startAxis_; }
    void setStartAxis(Axis a) noexcept { UIDetail::AssignAt(this, startAxis_, a); }
    Vector2 cellSize() const noexcept { return cellSize_; }
    void setCellSize(Vector2 s) noexcept { UIDetail::AssignAt(this, cellSize_, s); }
    Vector2 spacing() const noexcept { return spacing_; }
    void setSpacing(Vector2 s) noexcept { UIDetail::AssignAt(this, spacing_, s); }
    Constraint constraint() const noexcept { return constraint_; }
    void setConstraint(Constraint c) noexcept { UIDetail::AssignAt(this, constraint_, c); }
    int constraintCount() const noexcept { return constraintCount_; }
    // At least 1.
    void setConstraintCount(int n) noexcept {
        // The limit is applied before the comparison, so passing 0 or -3 while the count is
        // already 1 notes no change and causes no new layout.
        UIDetail::AssignAt(this, constraintCount_, n < 1 ? 1 : n);
    }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    // Columns and rows the current children fill, from the last layout.
    int columnCount() const noexcept { return columns_; }
    int rowCount() const noexcept { return rows_; }

  private:
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
    // Both are 0 before the first layout, so callers must not divide by them unchecked.
    int columns_ = 0, rows_ = 0;
};

}  // namespace Engine

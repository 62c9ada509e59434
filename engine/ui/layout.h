#pragma once
// The layout contracts. Layout runs in two passes per axis, horizontal
// first: elements report their sizes bottom-up (children before parents),
// then controllers place and size rects top-down. LayoutRebuilder runs the
// passes over one layout root; Canvas::ForceUpdateCanvases over every canvas.

#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/layout_notes.h"

namespace Engine {

// Where children sit inside a group; also a text's alignment.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Something that has sizes for layout. A negative size means "no opinion";
// among the live elements of one object the highest priority with an
// opinion decides, and within a priority the largest value.
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

// Something that sets rect sizes and positions in the second pass.
class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// Controls its children.
class ILayoutGroup : public ILayoutController {};
// Controls its own rect; runs before the object's other controllers.
class ILayoutSelfController : public ILayoutController {};
// An object whose ignoreLayout is on is left out of its parent's group.
class ILayoutIgnorer {
  public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

// Sizes set by hand; −1 = not set. It outranks the sizes a graphic or a
// group reports (priority 1).
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
  public:
    float minWidth() const noexcept override { return minWidth_; }
    void setMinWidth(float v) noexcept { UIDetail::AssignAt(this, minWidth_, v); }
    float minHeight() const noexcept override { return minHeight_; }
    void setMinHeight(float v) noexcept { UIDetail::AssignAt(this, minHeight_, v); }
    float preferredWidth() const noexcept override { return preferredWidth_; }
    void setPreferredWidth(float v) noexcept { UIDetail::AssignAt(this, preferredWidth_, v); }
    float preferredHeight() const noexcept override { return preferredHeight_; }
    void setPreferredHeight(float v) noexcept { UIDetail::AssignAt(this, preferredHeight_, v); }
    float flexibleWidth() const noexcept override { return flexibleWidth_; }
    void setFlexibleWidth(float v) noexcept { UIDetail::AssignAt(this, flexibleWidth_, v); }
    float flexibleHeight() const noexcept override { return flexibleHeight_; }
    void setFlexibleHeight(float v) noexcept { UIDetail::AssignAt(this, flexibleHeight_, v); }
    bool ignoreLayout() const noexcept override { return ignoreLayout_; }
    void setIgnoreLayout(bool on) noexcept { UIDetail::AssignAt(this, ignoreLayout_, on); }
    int layoutPriority() const noexcept override { return layoutPriority_; }
    void setLayoutPriority(int p) noexcept { UIDetail::AssignAt(this, layoutPriority_, p); }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

  private:
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    bool ignoreLayout_ = false;
    int layoutPriority_ = 1;
};

// The sizes layout sees for a rect, from its live layout elements. Min and
// flexible default to 0; preferred is at least min.
class LayoutUtility {
  public:
    LayoutUtility() = delete;
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
    static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
    static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
    // Whether an ignorer on the object takes it out of its parent's layout.
    static bool IsIgnored(const RectTransform* rect);
};

class LayoutRebuilder {
  public:
    LayoutRebuilder() = delete;
    // Both passes over the layout rooted at this rect, at once.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Every layout under this transform: each rect with a controller whose
    // parent is no layout group is a root, handled top-down.
    static void RebuildLayoutsUnder(Transform* top);
};

}  // namespace Engine

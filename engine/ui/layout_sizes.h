#pragma once
// The three sizes layout reads of a rect along one axis, gathered in one
// walk over its elements (LayoutUtility's Get*Size each walk them again).

#include "engine/scene/rect_transform.h"

namespace Engine::UIDetail {

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// The same values as LayoutUtility::GetMinSize, GetPreferredSize and GetFlexibleSize.
LayoutSizes GetLayoutSizes(const RectTransform* rect, int axis);

}  // namespace Engine::UIDetail

#pragma once
// A sample screen for the demo program, the reference-image test and the
// render benchmark: a picture, a nine-sliced panel with a shadow, a masked
// scroll list of rows, and left-to-right and right-to-left text. Everything
// is drawn from textures made in code, so the screen needs no files.

#include <memory>

#include "engine/scene/rect_transform.h"
#include "engine/system/texture2d.h"

namespace Engine {

struct SampleScreen {
    RectTransform* canvas = nullptr;
    // The list's content: move it up to scroll.
    RectTransform* listContent = nullptr;
    float rowHeight = 0;
};

// Builds the screen under a new screen-space canvas sized to the current
// Screen; the list holds `rows` rows (the first few visible).
SampleScreen BuildSampleScreen(int rows = 30);

}  // namespace Engine

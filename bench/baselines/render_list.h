#pragma once
// The scroll list's baseline, compiled apart from the benchmark.

namespace Engine {
struct DrawList;
}

namespace ListBaselines {

// Builds the canvases' draw list into `list` as they stand: no frame, no
// layout, nothing moved since the last build.
[[gnu::noinline]] void BuildDrawListAlone(Engine::DrawList& list);

}  // namespace ListBaselines

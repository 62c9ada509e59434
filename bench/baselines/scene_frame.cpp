#include "bench/baselines/scene_frame.h"

namespace SceneBaselines {

// Speculative devirtualisation would compare each object's class with
// Spinner and inline the body, which no real frame of mixed components
// could do.
__attribute__((optimize("no-devirtualize-speculatively"))) void PlainFrame(
    const std::vector<Spinner*>& spinners) {
    for (Spinner* s : spinners) s->Update();
}

}  // namespace SceneBaselines

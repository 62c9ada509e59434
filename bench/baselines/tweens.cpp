/*
 * Walks three parallel vectors by index, so elapsed and values need at least as many elements as
 * curves; time isn't clamped to duration.
 */
#include "bench/baselines/tweens.h"

namespace TweenBaselines {

void StepCurves(const std::vector<Engine::AnimationCurve>& curves, std::vector<float>& elapsed,
                std::vector<float>& values, float frame, float duration) {
    for (std::size_t i = 0; i < curves.size(); ++i) {
        elapsed[i] += frame;
        values[i] = curves[i].Evaluate(elapsed[i] / duration);
    }
}

}  // namespace TweenBaselines

/*
 * Evaluates and edits curves whose keys stay sorted by time. The constructor sorts them and AddKey
 * inserts in order, because the binary search in Evaluate relies on it. The factory functions just
 * choose slopes, so one Hermite formula serves straight, eased and flat curves.
 */
#include "engine/ui/animation_curve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The two returns above leave t strictly between the first and last key times, so hi is
    // neither begin() nor end() and hi - 1 is valid.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor dt. EaseInOut(0, 0,
    // 1, 1) at 0.25 has zero slopes and h01 = 0.15625, so it gives 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::find_if(keys_.begin(), keys_.end(),
                           [&](const Keyframe& k) { return k.time == key.time; });
    if (it != keys_.end()) return -1;  // one key per time
    it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                          [](float v, const Keyframe& k) { return v < k.time; });
    auto placed = keys_.insert(it, key);
    return static_cast<int>(placed - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    // A time that is already taken gives -1 and leaves the old key as it was. Neighbouring keys
    // keep their slopes.
    int i = AddKey(Keyframe{time, value, 0, 0});
    if (i >= 0) SmoothTangents(i, 0);
    return i;
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= length()) return;
    auto i = static_cast<std::size_t>(index);
    const Keyframe* prev = i > 0 ? &keys_[i - 1] : nullptr;
    const Keyframe* next = i + 1 < keys_.size() ? &keys_[i + 1] : nullptr;
    // A first or last key lacks a neighbour, so its slopes become 0.
    float slope = 0;
    if (prev && next && next->time != prev->time)
        slope = (next->value - prev->value) / (next->time - prev->time);
    slope *= 1 - weight;
    keys_[i].inTangent = keys_[i].outTangent = slope;
}

}  // namespace Engine

#include "engine/math/animation_curve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    Rebuild();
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

void AnimationCurve::Rebuild() {
    first_ = {};
    firstEnd_ = unitLow_ = unitHigh_ = 0;
    more_.clear();
    firstValue_ = lastTime_ = lastValue_ = 0;
    if (keys_.empty()) return;
    first_.start = firstEnd_ = keys_.front().time;
    firstValue_ = keys_.front().value;
    lastTime_ = keys_.back().time;
    lastValue_ = keys_.back().value;
    bool haveFirst = false;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Keyframe& a = keys_[i - 1];
        const Keyframe& b = keys_[i];
        const float dt = b.time - a.time;
        // Keys at one time make no segment: a time there belongs to the
        // segment that starts at the last of them.
        if (!(dt > 0)) continue;
        // The Hermite basis gathered by powers of s.
        const float m0 = dt * a.outTangent, m1 = dt * b.inTangent;
        Segment s;
        s.start = a.time;
        s.inverseLength = 1 / dt;
        s.c0 = a.value;
        s.c1 = m0;
        s.c2 = 3 * (b.value - a.value) - 2 * m0 - m1;
        s.c3 = 2 * (a.value - b.value) + m0 + m1;
        if (haveFirst) {
            more_.push_back(s);
        } else {
            first_ = s;
            firstEnd_ = b.time;
            haveFirst = true;
        }
    }
    // Without an inside (no segment, or not a number) no time passes both tests.
    unitLow_ = std::max(first_.start, 0.f);
    unitHigh_ = std::min(firstEnd_, 1.f);
}

float AnimationCurve::EvaluateBeyondFirst(float t) const {
    // Not a number gets the start, as does a curve without keys (0).
    if (!(t > first_.start)) return firstValue_;
    if (t >= lastTime_) return lastValue_;
    // The last segment starting at or before t; t is past the first.
    auto after = std::upper_bound(more_.begin(), more_.end(), t,
                                  [](float v, const Segment& s) { return v < s.start; });
    return (after == more_.begin() ? first_ : *(after - 1)).At(t);
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::find_if(keys_.begin(), keys_.end(),
                           [&](const Keyframe& k) { return k.time == key.time; });
    if (it != keys_.end()) return -1;  // one key per time
    it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                          [](float v, const Keyframe& k) { return v < k.time; });
    auto placed = keys_.insert(it, key);
    Rebuild();
    return static_cast<int>(placed - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    int i = AddKey(Keyframe{time, value, 0, 0});
    if (i >= 0) SmoothTangents(i, 0);
    return i;
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= length()) return;
    auto i = static_cast<std::size_t>(index);
    const Keyframe* prev = i > 0 ? &keys_[i - 1] : nullptr;
    const Keyframe* next = i + 1 < keys_.size() ? &keys_[i + 1] : nullptr;
    float slope = 0;
    if (prev && next && next->time != prev->time)
        slope = (next->value - prev->value) / (next->time - prev->time);
    slope *= 1 - weight;
    keys_[i].inTangent = keys_[i].outTangent = slope;
    Rebuild();
}

}  // namespace Engine

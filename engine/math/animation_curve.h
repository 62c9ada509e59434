#pragma once
// Keyed curves: cubic Hermite segments between keys (each key has an in
// and an out slope), held at the first and last key's values outside them.

#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: slow out, slow in.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 for a curve without keys. Tweens evaluate thousands of curves a
    // frame, so the inside of the first segment is evaluated inline.
    float Evaluate(float t) const {
        if (t > first_.start && t < firstEnd_) return first_.At(t);
        return EvaluateBeyondFirst(t);
    }
    // For a time over 0..1, such as a tween's part: whether t lies strictly
    // inside 0..1 and inside the first segment, and there the value
    // Evaluate gives. One test instead of four on the path most calls take.
    bool EvaluateInsideUnit(float t, float& value) const {
        if (!(t > unitLow_ && t < unitHigh_)) return false;
        value = first_.At(t);
        return true;
    }
    // Adds a key with smooth slopes (the slope through its neighbours); returns its index.
    int AddKey(float time, float value);
    int AddKey(Keyframe key);
    // Sets the key's two slopes to the slope through its neighbours, scaled by 1 - weight.
    void SmoothTangents(int index, float weight);

    const std::vector<Keyframe>& keys() const noexcept { return keys_; }
    int length() const noexcept { return static_cast<int>(keys_.size()); }

  private:
    // The cubic between two keys of different times, in powers of the
    // segment's own 0..1 time, worked out once when the keys change:
    // evaluating is then a multiply and a polynomial, with no division
    // and no second read of the keys.
    struct Segment {
        float start = 0, inverseLength = 0;
        float c0 = 0, c1 = 0, c2 = 0, c3 = 0;

        float At(float t) const {
            const float s = (t - start) * inverseLength, s2 = s * s;
            return (c0 + c1 * s) + s2 * (c2 + c3 * s);
        }
    };

    void Rebuild();
    float EvaluateBeyondFirst(float t) const;

    // The segments after the first, by start time.
    std::vector<Segment> more_;
    std::vector<Keyframe> keys_;  // by time
    // Outside the keys the curve holds an end key's value (a curve of one
    // key, or of keys all at one time, has no inside).
    float firstValue_ = 0, lastTime_ = 0, lastValue_ = 0;
    // What the inline evaluations read comes last and together: a curve
    // held in a std::optional has it beside the optional's flag, so checking
    // and evaluating a curve of two keys reads one span of memory. Without
    // segments the first starts and ends at the first key's time.
    float firstEnd_ = 0;
    Segment first_;
    // The part of the first segment's inside that lies inside 0..1.
    float unitLow_ = 0, unitHigh_ = 0;
};

}  // namespace Engine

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

    // 0 for a curve without keys.
    float Evaluate(float t) const;
    // Adds a key with smooth slopes (the slope through its neighbours); returns its index.
    int AddKey(float time, float value);
    int AddKey(Keyframe key);
    // Sets the key's two slopes to the slope through its neighbours, scaled by 1 - weight.
    void SmoothTangents(int index, float weight);

    const std::vector<Keyframe>& keys() const noexcept { return keys_; }
    int length() const noexcept { return static_cast<int>(keys_.size()); }

  private:
    std::vector<Keyframe> keys_;  // by time
};

}  // namespace Engine

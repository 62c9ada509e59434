#include "framework/presentation/particles/particle_system_path.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/math/animation_curve.h"

namespace Tavrix {

namespace {

Engine::Vector3 Direction(Engine::Vector3 v) {
    const float length = v.magnitude();
    return length > 0.00001f ? v * (1 / length) : Engine::Vector3::zero();
}

// One curve per axis, keyed by (time, direction).
class AxisCurves {
  public:
    void Add(float time, Engine::Vector3 direction) {
        const float values[3] = {direction.x, direction.y, direction.z};
        for (std::size_t axis = 0; axis < 3; ++axis)
            curves_[axis].AddKey(Engine::Keyframe{time, values[axis], 0, 0});
    }
    // Straight between keys, so that the distance a particle covers is the
    // exact length of each segment: the ramp around a corner takes from one
    // segment what it gives to the next.
    Engine::AnimationCurve Linear(std::size_t axis) const {
        std::vector<Engine::Keyframe> keys = curves_[axis].keys();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i > 0) keys[i].inTangent = Slope(keys[i - 1], keys[i]);
            if (i + 1 < keys.size()) keys[i].outTangent = Slope(keys[i], keys[i + 1]);
        }
        return Engine::AnimationCurve(std::move(keys));
    }

  private:
    static float Slope(const Engine::Keyframe& a, const Engine::Keyframe& b) {
        return b.time != a.time ? (b.value - a.value) / (b.time - a.time) : 0;
    }
    std::array<Engine::AnimationCurve, 3> curves_;
};

void ToCurveMode(Engine::MinMaxCurve& value, Engine::AnimationCurve keys) {
    value.mode = Engine::ParticleSystemCurveMode::Curve;
    // The multiplier stays; the keys are the path's alone.
    value.curve = std::move(keys);
}

}  // namespace

Engine::ParticleSystem* ParticleSystemPath::ps() {
    ProvideParticleSystem();
    return _ps.value().get();
}

void ParticleSystemPath::ProvideParticleSystem() {
    if (!_ps.value())
        _ps = Engine::Ref<Engine::ParticleSystem>(GetComponent<Engine::ParticleSystem>());
}

Engine::MinMaxCurve ParticleSystemPath::ScaleMinMaxCurve(Engine::MinMaxCurve curve, float scale) {
    switch (curve.mode) {
        case Engine::ParticleSystemCurveMode::Constant:
        case Engine::ParticleSystemCurveMode::TwoConstants:
            curve.constant *= scale;
            curve.constantMin *= scale;
            break;
        case Engine::ParticleSystemCurveMode::Curve:
        case Engine::ParticleSystemCurveMode::TwoCurves:
            curve.curveMultiplier *= scale;
            break;
    }
    return curve;
}

void ParticleSystemPath::InitializePath() {
    if (path.size() < 2) return;
    for (const auto& point : path)
        if (!point)
            throw Engine::NullReferenceException(
                "Object reference not set to an instance of an object.");
    Engine::ParticleSystem* system = ps();
    if (!system) return;

    const bool closed = path.front().get() == path.back().get();
    std::vector<Engine::Vector3> d;
    std::vector<float> l;
    float L = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        d.push_back(path[i + 1]->position() - path[i]->position());
        l.push_back(d.back().magnitude());
        L += l.back();
    }
    // A path of no length has no direction to follow; dividing by it would
    // put non-numbers into the keys.
    if (!(L > 0)) return;

    auto& main = system->main();
    main.startSpeed = Engine::MinMaxCurve(0.0f);
    main.startLifetime = Engine::MinMaxCurve(L);

    auto& velocity = system->velocityOverLifetime();
    velocity.enabled = true;

    Engine::Vector3 u = Direction(d[0]);
    const Engine::Vector3 across = path.back()->position() - path.front()->position();
    const Engine::Vector3 c = Direction(across);
    if (closed) L += across.magnitude();
    const float h = std::max(slope / L, 0.001f) * 0.5f;

    AxisCurves keys;
    if (closed) {
        keys.Add(0, c);
        keys.Add(h, u);
    } else {
        keys.Add(0, u);
    }
    float t = l[0] / L;
    for (std::size_t i = 1; i < d.size(); ++i) {
        keys.Add(t - h, u);
        u = Direction(d[i]);
        keys.Add(t + h, u);
        t += l[i] / L;
    }
    if (closed) {
        keys.Add(1 - h, u);
        keys.Add(1, c);
    } else {
        keys.Add(1, u);
    }
    ToCurveMode(velocity.x, keys.Linear(0));
    ToCurveMode(velocity.y, keys.Linear(1));
    ToCurveMode(velocity.z, keys.Linear(2));

    auto& rotation = system->rotationOverLifetime();
    if (multiplyRotationOverLifetime && rotation.enabled) {
        rotation.z = ScaleMinMaxCurve(rotation.z, L);
        if (rotation.separateAxes) {
            rotation.x = ScaleMinMaxCurve(rotation.x, L);
            rotation.y = ScaleMinMaxCurve(rotation.y, L);
        }
    }
}

}  // namespace Tavrix

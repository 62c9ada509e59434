#pragma once
// Particle systems: the settings of an effect (its modules) and its live
// particles, stepped once per frame by a small deterministic simulation:
// particles start at the emitter with the start speed along the emitter's
// forward axis, fall by gravity times the gravity modifier, drift by the
// velocity over lifetime and die when their lifetime runs out. Values that
// may vary between two bounds use the middle of them.

#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/math/animation_curve.h"

namespace Engine {

enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

// A value that is a constant, a curve over normalised time, or a range
// between two of either.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    // In the two-constants mode the upper bound.
    float constant = 0;
    float constantMin = 0;
    // In the two-curves mode the upper curve.
    std::optional<AnimationCurve> curve;
    std::optional<AnimationCurve> curveMin;
    float curveMultiplier = 1;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {}  // NOLINT: a constant converts implicitly
    MinMaxCurve(float multiplier, AnimationCurve c)
        : mode(ParticleSystemCurveMode::Curve), curve(std::move(c)), curveMultiplier(multiplier) {}
    MinMaxCurve(float min, float max)
        : mode(ParticleSystemCurveMode::TwoConstants), constant(max), constantMin(min) {}

    float constantMax() const noexcept { return constant; }
    void setConstantMax(float v) noexcept { constant = v; }

    // The value at normalised time t (0..1); lerp picks between the two
    // bounds of a range (0 the lower, 1 the upper).
    float Evaluate(float t, float lerp = 0.5f) const;
};

enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 1, Cone = 4, Box = 5, Circle = 10 };

struct ParticleSystemMainModule {
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    int maxParticles = 1000;
    MinMaxCurve startLifetime{5.0f};
    MinMaxCurve startSpeed{5.0f};
    MinMaxCurve startSize{1.0f};
    MinMaxCurve gravityModifier{0.0f};
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
};

struct ParticleSystemEmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime{10.0f};
};

struct ParticleSystemShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;
    Vector3 box = Vector3::one();
    Vector3 scale = Vector3::one();
    float length = 5;
    float meshScale = 1;
    float normalOffset = 0;
    MinMaxCurve arcSpeed{1.0f};
    MinMaxCurve radiusSpeed{0.0f};

    float arcSpeedMultiplier() const noexcept { return arcSpeed.curveMultiplier; }
    void setArcSpeedMultiplier(float m) noexcept { arcSpeed.curveMultiplier = m; }
    float radiusSpeedMultiplier() const noexcept { return radiusSpeed.curveMultiplier; }
    void setRadiusSpeedMultiplier(float m) noexcept { radiusSpeed.curveMultiplier = m; }
};

struct ParticleSystemVelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x, y, z;
    ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
};

struct ParticleSystemRotationOverLifetimeModule {
    bool enabled = false;
    bool separateAxes = false;
    MinMaxCurve x, y, z{0.7853982f};
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startSize = 1;
    float rotation = 0;
    float startLifetime = 1;
    float remainingLifetime = 1;
};

class ParticleSystem : public Behaviour {
  public:
    ParticleSystemMainModule& main() noexcept { return main_; }
    ParticleSystemEmissionModule& emission() noexcept { return emission_; }
    ParticleSystemShapeModule& shape() noexcept { return shape_; }
    ParticleSystemVelocityOverLifetimeModule& velocityOverLifetime() noexcept { return velocity_; }
    ParticleSystemRotationOverLifetimeModule& rotationOverLifetime() noexcept { return rotation_; }

    bool isPlaying() const noexcept { return playing_; }
    bool isPaused() const noexcept { return paused_; }
    bool isStopped() const noexcept { return !playing_ && !paused_; }
    // Seconds since Play, within the current loop.
    float time() const noexcept { return time_; }
    int particleCount() const noexcept { return static_cast<int>(particles_.size()); }

    void Play();
    // Keeps the particles where they are until Play.
    void Pause();
    // Ends emission; live particles keep moving until they die.
    void Stop();
    void Clear() { particles_.clear(); }
    // Adds particles at once, whether playing or not.
    void Emit(int count);
    // Advances the system by this many seconds (what every frame does).
    void Simulate(float seconds);

    // Copies up to out.size() live particles into out (all of them when out
    // is empty, resizing it); returns how many were copied.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `size` ones (all when
    // negative), within the maximum count.
    void SetParticles(const std::vector<Particle>& particles, int size = -1);

  protected:
    void Start() override;
    void Update() override;

  private:
    ParticleSystemMainModule main_;
    ParticleSystemEmissionModule emission_;
    ParticleSystemShapeModule shape_;
    ParticleSystemVelocityOverLifetimeModule velocity_;
    ParticleSystemRotationOverLifetimeModule rotation_;
    std::vector<Particle> particles_;
    bool playing_ = false, paused_ = false, emitting_ = false;
    float time_ = 0, emitCarry_ = 0;
};

}  // namespace Engine

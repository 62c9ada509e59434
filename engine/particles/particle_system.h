#pragma once
// Particle systems: the settings of an effect (its modules) and its live
// particles, stepped once per frame by a small simulation: particles start
// at the emitter with the start speed along the emitter's forward axis,
// fall by gravity times the gravity modifier, drift by the velocity over
// lifetime, turn by the rotation over lifetime and die when their lifetime
// runs out. Values that may vary between two bounds use the middle of them,
// and every particle starts at the emitter's centre, unless the main
// module's sampleBounds is on: then each particle draws its values between
// the bounds, its start colour among the choices and its start inside the
// shape from the system's own generator, seeded by randomSeed, so a run is
// the same every time. The particle renderer (particle_renderer.h) draws
// them.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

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
    // About the particle's facing axis (radians).
    MinMaxCurve startRotation{0.0f};
    // The colour every particle starts with; with choices, one of them
    // each (the middle one unless sampleBounds), times startColor.
    Color startColor = Color::white();
    std::vector<Color> startColorChoices;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    bool sampleBounds = false;
    std::uint32_t randomSeed = 1;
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
    // A cone's half-angle in degrees: directions spread up to it from the forward axis.
    float angle = 25;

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
    // x turns a particle about its own horizontal axis (a flake flipping
    // over, drawn narrower as it turns); only with separate axes.
    bool separateAxes = false;
    MinMaxCurve x, y, z{0.7853982f};
};

// The colour over a particle's life: from start to end, times its start colour.
struct ParticleSystemColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::white();
    Color end = Color::white();
};

// The size over a particle's life: its start size times the curve at its age (0..1).
struct ParticleSystemSizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size{1.0f};
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startSize = 1;
    float rotation = 0;
    float startLifetime = 1;
    float remainingLifetime = 1;
    Color startColor = Color::white();
    // About the particle's own horizontal axis (radians).
    float flip = 0;
    // The particle's own draw between bounds (0..1), fixed at its start.
    float randomValue = 0.5f;

    // Its age as a share of its lifetime (0 new, 1 about to die).
    float age() const {
        return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1;
    }
};

class ParticleSystem : public Behaviour {
  public:
    ParticleSystemMainModule& main() noexcept { return main_; }
    ParticleSystemEmissionModule& emission() noexcept { return emission_; }
    ParticleSystemShapeModule& shape() noexcept { return shape_; }
    ParticleSystemVelocityOverLifetimeModule& velocityOverLifetime() noexcept { return velocity_; }
    ParticleSystemRotationOverLifetimeModule& rotationOverLifetime() noexcept { return rotation_; }
    ParticleSystemColorOverLifetimeModule& colorOverLifetime() noexcept { return color_; }
    ParticleSystemSizeOverLifetimeModule& sizeOverLifetime() noexcept { return size_; }
    const ParticleSystemMainModule& main() const noexcept { return main_; }
    const ParticleSystemColorOverLifetimeModule& colorOverLifetime() const noexcept { return color_; }
    const ParticleSystemSizeOverLifetimeModule& sizeOverLifetime() const noexcept { return size_; }
    // The live particles, in the order they were emitted.
    const std::vector<Particle>& particles() const noexcept { return particles_; }
    // A particle's colour and size now, with the over-lifetime modules applied.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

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
    ParticleSystemColorOverLifetimeModule color_;
    ParticleSystemSizeOverLifetimeModule size_;
    std::vector<Particle> particles_;
    // The generator between bounds (xorshift), from the seed at Play.
    std::uint32_t random_ = 1;
    float NextRandom();
    bool playing_ = false, paused_ = false, emitting_ = false;
    float time_ = 0, emitCarry_ = 0;
};

}  // namespace Engine

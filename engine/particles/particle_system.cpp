/*
 * Emits, moves and retires particles. Play arms the clock and the generator, Update passes the
 * frame time to Simulate, and Simulate moves the live particles, drops the dead, then calls Emit
 * for the newly due ones. Start values are fixed in Emit, while ColorOf and SizeOf work out the
 * over-lifetime look on request and store nothing. With sampleBounds, every random value comes
 * from one generator, so the number and order of draws decide the whole sequence.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/system/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

namespace Engine {

// The multiplier scales only the curve modes, and a missing curve counts as 0. Two constants 2 and
// 6 with lerp 0.5 give 4.
float MinMaxCurve::Evaluate(float t, float lerp) const {
    auto at = [&](const std::optional<AnimationCurve>& c) { return c ? c->Evaluate(t) : 0.0f; };
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constant;
        case ParticleSystemCurveMode::TwoConstants:
            return constantMin + (constant - constantMin) * lerp;
        case ParticleSystemCurveMode::Curve:
            return at(curve) * curveMultiplier;
        case ParticleSystemCurveMode::TwoCurves: {
            const float lo = at(curveMin), hi = at(curve);
            return (lo + (hi - lo) * lerp) * curveMultiplier;
        }
    }
    return constant;
}

void ParticleSystem::Start() {
    // The paused check keeps a system that was paused before Start from being resumed here.
    if (main_.playOnAwake && !playing_ && !paused_) Play();
}

float ParticleSystem::NextRandom() {
    // xorshift32: small, and the same sequence on every machine.
    std::uint32_t x = random_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    random_ = x;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    // The clamp matters for particles given through SetParticles, whose remaining lifetime may
    // exceed their start lifetime and make the age negative.
    if (!color_.enabled) return p.startColor;
    return p.startColor * Color::Lerp(color_.start, color_.end, std::clamp(p.age(), 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (!size_.enabled) return p.startSize;
    return p.startSize * size_.size.Evaluate(std::clamp(p.age(), 0.0f, 1.0f), p.randomValue);
}

void ParticleSystem::Play() {
    // Only a start from the stopped state rewinds the clock and reseeds; resuming from a pause
    // carries on the same sequence. Live particles are kept in both cases.
    if (!playing_ && !paused_) {
        time_ = 0, emitCarry_ = 0;
        // Xorshift never leaves the state 0, so a seed of 0 is replaced by 1.
        random_ = main_.randomSeed != 0 ? main_.randomSeed : 1;
    }
    playing_ = true;
    paused_ = false;
    emitting_ = true;
}

void ParticleSystem::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void ParticleSystem::Stop() {
    playing_ = false;
    paused_ = false;
    emitting_ = false;
}

void ParticleSystem::Emit(int count) {
    const float systemT = main_.duration > 0 ? time_ / main_.duration : 0;
    const bool world = main_.simulationSpace == ParticleSystemSimulationSpace::World;
    const bool sample = main_.sampleBounds;
    constexpr float kPi = 3.14159265f;
    // Without sampling this gives the middle and leaves the generator untouched.
    auto draw = [&] { return sample ? NextRandom() : 0.5f; };
    // Particles beyond the maximum are dropped, not saved for a later call.
    for (int i = 0; i < count && particleCount() < main_.maxParticles; ++i) {
        Particle p;
        // Where in the shape it starts and which way it leaves, in the emitter's space.
        Vector3 at = Vector3::zero(), direction = Vector3::forward();
        if (sample && shape_.enabled) {
            // All three are drawn for every shape, even where one is unused, so each shape takes
            // the same number of draws.
            const float u = NextRandom(), v = NextRandom(), w = NextRandom();
            const float turn = 2 * kPi * u;
            // The root spreads starts evenly over the disc's area: v = 0.25 gives half the radius,
            // which encloses a quarter of the area.
            const float radius = shape_.radius * std::sqrt(v);
            switch (shape_.shapeType) {
                case ParticleSystemShapeType::Box:
                    at = Vector3((u - 0.5f) * shape_.box.x, (v - 0.5f) * shape_.box.y,
                                 (w - 0.5f) * shape_.box.z);
                    break;
                case ParticleSystemShapeType::Circle:
                    direction = Vector3(std::cos(turn), std::sin(turn), 0);
                    at = direction * radius;
                    break;
                case ParticleSystemShapeType::Sphere:
                case ParticleSystemShapeType::Hemisphere: {
                    // An even z between -1 and 1 with an even turn covers the sphere's surface
                    // evenly; the hemisphere folds the back half forward.
                    float z = 2 * w - 1;
                    if (shape_.shapeType == ParticleSystemShapeType::Hemisphere) z = std::fabs(z);
                    float ring = std::sqrt(std::max(0.0f, 1 - z * z));
                    direction = Vector3(ring * std::cos(turn), ring * std::sin(turn), z);
                    // The cube root does for volume what the square root does for area: v = 0.125
                    // gives half the radius.
                    at = direction * (shape_.radius * std::cbrt(v));
                    break;
                }
                case ParticleSystemShapeType::Cone: {
                    at = Vector3(std::cos(turn) * radius, std::sin(turn) * radius, 0);
                    // Out from the axis as far from it as the start lies, up to the angle.
                    float spread = shape_.radius > 0 ? radius / shape_.radius : 0;
                    // With radius 1 and angle 25, a start 0.5 from the axis leaves at 12.5
                    // degrees.
                    float tilt = shape_.angle * kPi / 180 * spread;
                    direction = Vector3(std::cos(turn) * std::sin(tilt),
                                        std::sin(turn) * std::sin(tilt), std::cos(tilt));
                    break;
                }
            }
            // Scales the start only; the direction keeps its angle.
            at = Vector3::Scale(at, shape_.scale);
        }
        // In world space the particle is placed once and no longer follows the emitter; otherwise
        // it stays in the emitter's coordinates.
        p.position = world ? transform()->TransformPoint(at) : at;
        const Vector3 heading = world ? transform()->TransformDirection(direction) : direction;
        p.velocity = heading * main_.startSpeed.Evaluate(systemT, draw());
        p.startSize = main_.startSize.Evaluate(systemT, draw());
        p.startLifetime = p.remainingLifetime = main_.startLifetime.Evaluate(systemT, draw());
        p.rotation = main_.startRotation.Evaluate(systemT, draw());
        p.randomValue = draw();
        Color c = main_.startColor;
        if (!main_.startColorChoices.empty()) {
            const auto n = main_.startColorChoices.size();
            // The product can round up to n in float, hence the limit to n - 1. Unsampled, three
            // choices give index 1 and four give index 2.
            std::size_t k = sample ? std::min(n - 1, static_cast<std::size_t>(NextRandom() * float(n)))
                                   : n / 2;
            c = c * main_.startColorChoices[k];
        }
        p.startColor = c;
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    if (playing_) Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    const float systemT = main_.duration > 0 ? std::min(time_ / main_.duration, 1.0f) : 0;
    const Vector3 a = Physics::gravity() * main_.gravityModifier.Evaluate(systemT);
    for (Particle& p : particles_) {
        // The age at the start of the step drives all the curves below.
        const float age = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 1;
        Vector3 drift;
        if (velocity_.enabled)
            drift = {velocity_.x.Evaluate(age, p.randomValue), velocity_.y.Evaluate(age, p.randomValue),
                     velocity_.z.Evaluate(age, p.randomValue)};
        // Exact for a constant acceleration, whatever the frame length.
        p.position += (p.velocity + drift) * seconds + a * (0.5f * seconds * seconds);
        // Comes after the move, which needs the velocity from the step's start. Drift is never
        // added in, so it doesn't build up.
        p.velocity += a * seconds;
        if (rotation_.enabled) {
            p.rotation += rotation_.z.Evaluate(age, p.randomValue) * seconds;
            if (rotation_.separateAxes) p.flip += rotation_.x.Evaluate(age, p.randomValue) * seconds;
        }
        p.remainingLifetime -= seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    if (emitting_ && emission_.enabled) {
        // The fraction is carried between steps: rate 10 at 0.016 s adds 0.16, so the seventh step
        // reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += emission_.rateOverTime.Evaluate(systemT) * seconds;
        const int due = static_cast<int>(std::floor(emitCarry_));
        emitCarry_ -= static_cast<float>(due);
        // Emitted after the move, so new particles first move in the next step.
        Emit(due);
    }
    time_ += seconds;
    // Looping keeps the overshoot: 5.25 of 5 seconds becomes 0.25. Without a loop only emission
    // ends; playing_ stays true so the remaining particles live out their time. A duration of 0
    // never ends.
    if (main_.duration > 0 && time_ >= main_.duration) {
        if (main_.loop)
            time_ = std::fmod(time_, main_.duration);
        else
            emitting_ = false;
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    if (out.empty()) out.resize(particles_.size());
    // A larger vector keeps its old entries past n, so callers must go by the returned count.
    const std::size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int size) {
    std::size_t n = size < 0 ? particles.size() : std::min<std::size_t>(size, particles.size());
    // A negative maximum is treated as 0 before the cast, which would otherwise turn it into a
    // huge limit.
    n = std::min<std::size_t>(n, static_cast<std::size_t>(std::max(main_.maxParticles, 0)));
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace Engine

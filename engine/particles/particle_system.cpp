#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/system/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

namespace Engine {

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
    if (main_.playOnAwake && !playing_ && !paused_) Play();
}

void ParticleSystem::Play() {
    if (!playing_ && !paused_) time_ = 0, emitCarry_ = 0;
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
    const Vector3 origin = main_.simulationSpace == ParticleSystemSimulationSpace::World
                               ? transform()->position()
                               : Vector3::zero();
    const Vector3 forward = main_.simulationSpace == ParticleSystemSimulationSpace::World
                                ? transform()->TransformDirection(Vector3::forward())
                                : Vector3::forward();
    for (int i = 0; i < count && particleCount() < main_.maxParticles; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = forward * main_.startSpeed.Evaluate(systemT);
        p.startSize = main_.startSize.Evaluate(systemT);
        p.startLifetime = p.remainingLifetime = main_.startLifetime.Evaluate(systemT);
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
        const float age = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 1;
        Vector3 drift;
        if (velocity_.enabled)
            drift = {velocity_.x.Evaluate(age), velocity_.y.Evaluate(age),
                     velocity_.z.Evaluate(age)};
        // Exact for a constant acceleration, whatever the frame length.
        p.position += (p.velocity + drift) * seconds + a * (0.5f * seconds * seconds);
        p.velocity += a * seconds;
        if (rotation_.enabled) p.rotation += rotation_.z.Evaluate(age) * seconds;
        p.remainingLifetime -= seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    if (emitting_ && emission_.enabled) {
        emitCarry_ += emission_.rateOverTime.Evaluate(systemT) * seconds;
        const int due = static_cast<int>(std::floor(emitCarry_));
        emitCarry_ -= static_cast<float>(due);
        Emit(due);
    }
    time_ += seconds;
    if (main_.duration > 0 && time_ >= main_.duration) {
        if (main_.loop)
            time_ = std::fmod(time_, main_.duration);
        else
            emitting_ = false;
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    if (out.empty()) out.resize(particles_.size());
    const std::size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int size) {
    std::size_t n = size < 0 ? particles.size() : std::min<std::size_t>(size, particles.size());
    n = std::min<std::size_t>(n, static_cast<std::size_t>(std::max(main_.maxParticles, 0)));
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace Engine

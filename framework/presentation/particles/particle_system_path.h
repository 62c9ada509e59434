#pragma once
// Makes the particles of an effect travel along a path of scene points: it
// writes the effect's settings so that a particle lives exactly as long as
// the path is long and its velocity over lifetime points along the segment
// it is on, at one unit per second, turning within a short window around
// each corner. A path whose last point is its first is a loop.
//
// The settings are written by Initialize (or InitializePath) when the scene
// builder calls it, not every frame.

#include <vector>

#include "engine/core/not_cloned.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

namespace Tavrix {

class ParticleSystemPath : public Engine::Behaviour {
  public:
    ParticleSystemPath() = default;
    ParticleSystemPath(const ParticleSystemPath&) = default;
    ParticleSystemPath& operator=(const ParticleSystemPath&) = default;

    // How long, in path lengths, a turn takes around a corner.
    float slope = 1;
    // Whether the rotation over lifetime is stretched to the path's lifetime.
    bool multiplyRotationOverLifetime = true;
    std::vector<Engine::Ref<Engine::Transform>> path;

    // The particle system (the one on this object unless one was set).
    Engine::ParticleSystem* ps();
    void setPs(Engine::ParticleSystem* system) {
        _ps = Engine::Ref<Engine::ParticleSystem>(system);
    }

    // Finds the particle system on this object when none is set.
    void ProvideParticleSystem();
    void Initialize() {
        ProvideParticleSystem();
        InitializePath();
    }
    // Writes the path into the particle system's settings; nothing for a
    // path of fewer than two points or of no length. A destroyed point
    // raises NullReferenceException before anything is written.
    void InitializePath();
    // The constants of a constant or two-constants value, or the curve
    // multiplier of a curve value, times scale.
    static Engine::MinMaxCurve ScaleMinMaxCurve(Engine::MinMaxCurve curve, float scale);

  private:
    Engine::NotCloned<Engine::Ref<Engine::ParticleSystem>> _ps;
};

}  // namespace Tavrix

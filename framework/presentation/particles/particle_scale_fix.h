#pragma once
// Keeps a particle effect looking the same at any scale of its object: the
// engine does not scale start sizes, speeds, gravity or the emitter shape
// with the transform, so this component captures the values the effect was
// designed with and rescales them by (measured scale / designed scale)
// whenever the measured scale or the main camera's pixel size changes.

#include <set>

#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

namespace Tavrix {

class ParticleScaleFix : public Engine::Behaviour {
  public:
    ParticleScaleFix() = default;
    ParticleScaleFix(const ParticleScaleFix&) = default;
    ParticleScaleFix& operator=(const ParticleScaleFix&) = default;

    // Every live component, so a screen-wide change can refix them all.
    static const std::set<ParticleScaleFix*>& objects();

    // The scale at which the effect was designed; must not be zero.
    float designedGlobalScale = 1;
    // Which scale is measured (see GetScale).
    bool rootScale = true;
    bool localScale = true;
    bool indirectScale = true;

    // Applies the designed values times (GetScale() / designedGlobalScale)
    // and rescales live particles by the change since the last fix; nothing
    // when the scale is the one last applied. A zero designedGlobalScale
    // raises DivideByZeroException.
    void Fix();
    void Toggle() { Fix(); }
    static void StaticToggle();
    // With indirectScale the world scale x; else the root's and/or the
    // object's local scale x (their product with both); the world scale x
    // with neither. 1 without a transform.
    float GetScale() const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Capture();
    void RescaleLiveParticles(float g);

    Engine::NotCloned<Engine::Ref<Engine::ParticleSystem>> particles;
    Engine::NotCloned<Engine::Ref<Engine::Transform>> _tr;
    // The live modules are those of `particles`; these read them.
    Engine::ParticleSystemMainModule* main() const;
    Engine::ParticleSystemShapeModule* shape() const;

    // The designed values, captured when the component is created (run-time
    // state: a copy captures its own when it is created).
    Engine::NotCloned<Engine::MinMaxCurve> startSize;
    Engine::NotCloned<float> startSizeCurveMultiplier;
    Engine::NotCloned<float> startSizeConstant;
    Engine::NotCloned<float> startSizeConstantMin;
    Engine::NotCloned<float> startSizeConstantMax;
    Engine::NotCloned<Engine::MinMaxCurve> startSpeed;
    Engine::NotCloned<float> startSpeedCurveMultiplier;
    Engine::NotCloned<float> startSpeedConstant;
    Engine::NotCloned<float> startSpeedConstantMin;
    Engine::NotCloned<float> startSpeedConstantMax;
    Engine::NotCloned<Engine::MinMaxCurve> gravityModifier;
    Engine::NotCloned<float> gravityModifierCurveMultiplier;
    Engine::NotCloned<float> gravityModifierConstant;
    Engine::NotCloned<float> gravityModifierConstantMin;
    Engine::NotCloned<float> gravityModifierConstantMax;
    Engine::NotCloned<Engine::Vector3> shapeBox;
    Engine::NotCloned<float> shapeLength;
    Engine::NotCloned<float> shapeMeshScale;
    Engine::NotCloned<float> shapeNormalOffset;
    Engine::NotCloned<float> shapeRadius;
    Engine::NotCloned<Engine::MinMaxCurve> shapeArcSpeed;
    Engine::NotCloned<Engine::MinMaxCurve> shapeRadiusSpeed;
    Engine::NotCloned<float> shapeArcSpeedMultiplier;
    Engine::NotCloned<float> shapeRadiusSpeedMultiplier;

    Engine::NotCloned<float> ps;
    Engine::NotCloned<int> prevWidth;
    Engine::NotCloned<int> prevHeight;
};

}  // namespace Tavrix

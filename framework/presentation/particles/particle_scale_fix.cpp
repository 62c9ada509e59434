#include "framework/presentation/particles/particle_scale_fix.h"

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/foundation/maths/math_utils.h"
#include "framework/foundation/scene/scene_object_extensions.h"

namespace Tavrix {

namespace {

std::set<ParticleScaleFix*>& Objects() {
    static std::set<ParticleScaleFix*> objects;
    return objects;
}

// The designed value (its mode decides which numbers count) with those
// numbers times f.
Engine::MinMaxCurve Scaled(Engine::MinMaxCurve value, float f, float curveMultiplier,
                           float constant, float constantMin, float constantMax) {
    switch (value.mode) {
        case Engine::ParticleSystemCurveMode::Curve:
        case Engine::ParticleSystemCurveMode::TwoCurves:
            value.curveMultiplier = f * curveMultiplier;
            break;
        case Engine::ParticleSystemCurveMode::TwoConstants:
            value.constantMin = f * constantMin;
            value.setConstantMax(f * constantMax);
            break;
        case Engine::ParticleSystemCurveMode::Constant:
            value.constant = f * constant;
            break;
    }
    return value;
}

}  // namespace

const std::set<ParticleScaleFix*>& ParticleScaleFix::objects() {
    return Objects();
}

void ParticleScaleFix::StaticToggle() {
    // A fix may raise; the set is copied so that a fix that adds or removes
    // an effect does not disturb the walk.
    const std::vector<ParticleScaleFix*> all(Objects().begin(), Objects().end());
    for (ParticleScaleFix* fix : all)
        if (Objects().count(fix)) fix->Fix();
}

Engine::ParticleSystemMainModule* ParticleScaleFix::main() const {
    return particles.value() ? &particles.value()->main() : nullptr;
}

Engine::ParticleSystemShapeModule* ParticleScaleFix::shape() const {
    return particles.value() ? &particles.value()->shape() : nullptr;
}

void ParticleScaleFix::Awake() {
    particles = Engine::Ref<Engine::ParticleSystem>(GetComponent<Engine::ParticleSystem>());
    _tr = Engine::Ref<Engine::Transform>(transform());
    Capture();
    Objects().insert(this);
    Fix();
}

void ParticleScaleFix::Start() {
    Fix();
}

void ParticleScaleFix::Update() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    const int width = camera->pixelWidth(), height = camera->pixelHeight();
    if (width == prevWidth && height == prevHeight) return;
    prevWidth = width;
    prevHeight = height;
    Fix();
}

void ParticleScaleFix::OnDestroy() {
    particles = Engine::Ref<Engine::ParticleSystem>();
    Objects().erase(this);
}

void ParticleScaleFix::Capture() {
    const Engine::ParticleSystemMainModule* m = main();
    const Engine::ParticleSystemShapeModule* sh = shape();
    if (!m || !sh) return;
    auto capture = [](const Engine::MinMaxCurve& from, Engine::MinMaxCurve& value,
                      float& multiplier, float& constant, float& min, float& max) {
        value = from;
        multiplier = from.curveMultiplier;
        constant = from.constant;
        min = from.constantMin;
        max = from.constantMax();
    };
    capture(m->startSize, startSize, startSizeCurveMultiplier, startSizeConstant,
            startSizeConstantMin, startSizeConstantMax);
    capture(m->startSpeed, startSpeed, startSpeedCurveMultiplier, startSpeedConstant,
            startSpeedConstantMin, startSpeedConstantMax);
    capture(m->gravityModifier, gravityModifier, gravityModifierCurveMultiplier,
            gravityModifierConstant, gravityModifierConstantMin, gravityModifierConstantMax);
    shapeBox = sh->box;
    shapeLength = sh->length;
    shapeMeshScale = sh->meshScale;
    shapeNormalOffset = sh->normalOffset;
    shapeRadius = sh->radius;
    shapeArcSpeed = sh->arcSpeed;
    shapeRadiusSpeed = sh->radiusSpeed;
    shapeArcSpeedMultiplier = sh->arcSpeedMultiplier();
    shapeRadiusSpeedMultiplier = sh->radiusSpeedMultiplier();
}

float ParticleScaleFix::GetScale() const {
    const Engine::Transform* tr = _tr.value().get();
    if (!tr) return 1;
    if (indirectScale) return tr->lossyScale().x;
    if (rootScale && localScale) return tr->root()->localScale().x * tr->localScale().x;
    if (rootScale) return tr->root()->localScale().x;
    if (localScale) return tr->localScale().x;
    return tr->lossyScale().x;
}

void ParticleScaleFix::Fix() {
    float s = GetScale();
    if (s == ps) return;
    if (MathUtils::IsZeroOrEpsilon(designedGlobalScale))
        throw Engine::DivideByZeroException("designedGlobalScale is zero. " +
                                            SceneObjectExtensions::GetNamePath(this));
    if (s == 0) s = designedGlobalScale;
    const float prev = ps == 0 ? s : ps.value();
    ps = s;
    const float f = s / designedGlobalScale;

    Engine::ParticleSystemMainModule* m = main();
    Engine::ParticleSystemShapeModule* sh = shape();
    if (!m || !sh) return;
    m->startSize = Scaled(startSize, f, startSizeCurveMultiplier, startSizeConstant,
                          startSizeConstantMin, startSizeConstantMax);
    m->startSpeed = Scaled(startSpeed, f, startSpeedCurveMultiplier, startSpeedConstant,
                           startSpeedConstantMin, startSpeedConstantMax);
    m->gravityModifier =
        Scaled(gravityModifier, f, gravityModifierCurveMultiplier, gravityModifierConstant,
               gravityModifierConstantMin, gravityModifierConstantMax);

    sh->box = shapeBox.value() * f;
    sh->length = f * shapeLength;
    sh->meshScale = f * shapeMeshScale;
    sh->normalOffset = f * shapeNormalOffset;
    sh->radius = f * shapeRadius;
    sh->setArcSpeedMultiplier(f * shapeArcSpeedMultiplier);
    sh->setRadiusSpeedMultiplier(f * shapeRadiusSpeedMultiplier);

    if (particles.value()->isPlaying()) RescaleLiveParticles(f / (prev / designedGlobalScale));
}

void ParticleScaleFix::RescaleLiveParticles(float g) {
    Engine::ParticleSystem& system = *particles.value();
    const bool wasPaused = system.isPaused();
    if (!wasPaused) system.Pause();
    std::vector<Engine::Particle> live;
    const int count = system.GetParticles(live);
    for (int i = 0; i < count; ++i) {
        Engine::Particle& p = live[static_cast<std::size_t>(i)];
        p.startSize *= g;
        p.velocity = p.velocity * g;
        p.position = p.position * g;
    }
    system.SetParticles(live, count);
    if (!wasPaused) system.Play();
}

}  // namespace Tavrix

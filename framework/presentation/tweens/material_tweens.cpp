#include "framework/presentation/tweens/material_tweens.h"

#include "engine/scene/scene_object.h"
#include "framework/presentation/tweens/tween_targets.h"

namespace Tavrix {

namespace {
Engine::Material* OwnMaterial(const Engine::Component& c) {
    Engine::Renderer* r = c.GetComponent<Engine::Renderer>();
    return r ? r->material() : nullptr;
}
Engine::Material* SharedMaterial(const Engine::Component& c) {
    Engine::Renderer* r = c.GetComponent<Engine::Renderer>();
    return r ? r->sharedMaterial() : nullptr;
}
}  // namespace

// --- TweenShaderColor ---

void TweenShaderColor::Init() {
    mat = OwnMaterial(*this);
    inited = true;
}

void TweenShaderColor::UpdateValue(float percent) {
    if (Engine::Material* m = mat.get())
        m->SetColor(proprtyName, detail::ClampedLerp(startColor, endColor, percent));
}

void TweenShaderColor::CacheCurrentAsStartValue() {
    Init();
    if (Engine::Material* m = SharedMaterial(*this)) startColor = m->GetColor(proprtyName);
}

void TweenShaderColor::CacheCurrentAsFinishValue() {
    Init();
    if (Engine::Material* m = SharedMaterial(*this)) endColor = m->GetColor(proprtyName);
}

void TweenShaderColor::CacheForPreview() {
    if (Engine::Material* m = SharedMaterial(*this)) cached = m->GetColor(proprtyName);
}

void TweenShaderColor::RestoreAfterPreview() {
    if (Engine::Material* m = SharedMaterial(*this)) m->SetColor(proprtyName, cached);
}

// --- TweenShaderValue ---

void TweenShaderValue::Init() {
    mat = OwnMaterial(*this);
    inited = true;
}

void TweenShaderValue::UpdateValue(float percent) {
    if (Engine::Material* m = mat.get())
        m->SetFloat(proprtyName, detail::ClampedLerp(startValue, endValue, percent));
}

void TweenShaderValue::CacheCurrentAsStartValue() {
    Init();
    if (Engine::Material* m = SharedMaterial(*this)) startValue = m->GetFloat(proprtyName);
}

void TweenShaderValue::CacheCurrentAsFinishValue() {
    Init();
    if (Engine::Material* m = SharedMaterial(*this)) endValue = m->GetFloat(proprtyName);
}

void TweenShaderValue::CacheForPreview() {
    if (Engine::Material* m = SharedMaterial(*this)) cached = m->GetFloat(proprtyName);
}

void TweenShaderValue::RestoreAfterPreview() {
    if (Engine::Material* m = SharedMaterial(*this)) m->SetFloat(proprtyName, cached);
}

}  // namespace Tavrix

/*
 * Fades a target's colour, and readies materials for actions that drive shader values. On entry a
 * colour action looks up the component it can write to and keeps that component's present colour
 * as the start; Update blends from there to the target colour and writes the result back. The
 * blends clamp progress, so an overshooting ease stops at the end colour. The target colour is
 * known beforehand but the start only on entry, so OnEnter has to run before Update.
 */
#include "framework/presentation/actions/color_actions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/scriptable_object.h"
#include "engine/scene/shader_properties.h"
#include "framework/foundation/scene/scene_object_extensions.h"
#include "framework/presentation/actions/target_checks.h"

namespace Tavrix {

using Engine::Color;

// -------------------------------------------------------------- the blends

namespace detail {

// 10 to 20 gives 12.5 at t = 0.25 and stays at 20 for t = 1.2.
float BlendClamped(float start, float end, float t) {
    return start + (end - start) * std::clamp(t, 0.f, 1.f);
}

Color BlendClamped(Color start, Color end, float t) {
    return Color(BlendClamped(start.r, end.r, t), BlendClamped(start.g, end.g, t),
                 BlendClamped(start.b, end.b, t), BlendClamped(start.a, end.a, t));
}

Engine::Vector4 BlendClamped(Engine::Vector4 start, Engine::Vector4 end, float t) {
    return Engine::Vector4(BlendClamped(start.x, end.x, t), BlendClamped(start.y, end.y, t),
                           BlendClamped(start.z, end.z, t), BlendClamped(start.w, end.w, t));
}

void TintBase::InitTint(Color color, float duration, bool noAlpha_) {
    ActionInterval::Init(duration);
    targetColor_ = color;
    noAlpha = noAlpha_;
}

void TintBase::CleanTint() {
    ActionInterval::Clean();
    targetColor_ = originalColor_ = Color(0, 0, 0, 1);
}

Color TintBase::Blend(float currentAlpha, float t) {
    // With noAlpha both ends take the alpha the component has now, so the blend gives it back
    // unchanged: 0.4 at both ends stays 0.4 at any t, even if something else fades the component
    // meanwhile. The stored alphas are overwritten, so the alpha asked for returns only with the
    // next InitTint.
    if (noAlpha) originalColor_.a = targetColor_.a = currentAlpha;
    return BlendClamped(originalColor_, targetColor_, t);
}

}  // namespace detail

// -------------------------------------------------------------------- TintTo

void TintTo::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    if (detail::MissingTarget(target)) {
        detail::DevelopmentError("TintTo require game object target.");
        return;
    }
    widget_.Set(SceneObjectExtensions::GetComponentByInterface<ISprite>(target));
    spriteRenderer_ = target->GetComponent<Engine::SpriteRenderer>();
    graphic_ = target->GetComponent<Engine::Graphic>();
    canvasGroup_ = target->GetComponent<Engine::CanvasGroup>();
    originalColor_ = Color(0, 0, 0, 0);
    // The first of these present gives the start colour. A sprite widget without a colour of its
    // own is passed over here, though Update still writes to it.
    if (auto* colored = dynamic_cast<IColorWidget*>(widget_.get()))
        originalColor_ = colored->color();
    else if (spriteRenderer_)
        originalColor_ = spriteRenderer_->color();
    else if (graphic_)
        originalColor_ = graphic_->color();
    else if (canvasGroup_) {
        // A canvas group has only an alpha; UpdateCanvasGroup reads back just that channel.
        const float a = canvasGroup_->alpha();
        originalColor_ = Color(a, a, a, a);
    }
}

void TintTo::Update(float t) {
    ActionInterval::Update(t);
    // The widget is written besides the others, while of the renderer, graphic and canvas group
    // only the first present is written.
    if (widget_) UpdateWidget(t);
    if (spriteRenderer_)
        UpdateSpriteRenderer(t);
    else if (graphic_)
        UpdateGraphic(t);
    else if (canvasGroup_)
        UpdateCanvasGroup(t);
}

void TintTo::UpdateWidget(float t) {
    ISprite* w = widget_.get();
    if (!w) return;
    const Color c = Blend(w->alpha(), t);
    // A sprite widget without a colour of its own can only take the alpha.
    if (auto* colored = dynamic_cast<IColorWidget*>(w))
        colored->setColor(c);
    else
        w->setAlpha(c.a);
}

void TintTo::UpdateSpriteRenderer(float t) {
    if (!spriteRenderer_) return;
    spriteRenderer_->setColor(Blend(spriteRenderer_->color().a, t));
}

void TintTo::UpdateGraphic(float t) {
    if (!graphic_) return;
    graphic_->setColor(Blend(graphic_->color().a, t));
}

void TintTo::UpdateCanvasGroup(float t) {
    if (!canvasGroup_) return;
    // Goes round Blend, so noAlpha has no effect here: alpha is all that this action changes on a
    // canvas group.
    canvasGroup_->setAlpha(detail::BlendClamped(originalColor_.a, targetColor_.a, t));
}

void TintTo::Clean() {
    CleanTint();
    widget_.Reset();
    spriteRenderer_ = nullptr;
    graphic_ = nullptr;
    canvasGroup_ = nullptr;
}

// ---------------------------------------------------------------- TintEffect

void TintEffect::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    if (detail::MissingTarget(target)) {
        detail::DevelopmentError("TintEffect require game object target.");
        effect_ = nullptr;
        return;
    }
    effect_ = target->GetComponent<Engine::Shadow>();
    originalColor_ = effect_ ? effect_->effectColor() : Color(0, 0, 0, 0);
}

void TintEffect::Update(float t) {
    ActionInterval::Update(t);
    if (effect_) UpdateEffect(t);
}

void TintEffect::UpdateEffect(float t) {
    if (!effect_) return;
    effect_->setEffectColor(Blend(effect_->effectColor().a, t));
}

void TintEffect::Clean() {
    CleanTint();
    effect_ = nullptr;
}

// ---------------------------------------------------------------- TintMeshTo

void TintMeshTo::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    // Cleared before the checks, so that each early return leaves Update with nothing to do.
    mesh_ = nullptr;
    if (detail::MissingTarget(target)) {
        detail::DevelopmentError("TintMeshTo require game object target.");
        return;
    }
    // Without a mesh filter there is nothing to colour.
    auto* filter = target->GetComponent<Engine::MeshFilter>();
    if (!filter) return;
    mesh_ = filter->mesh();
    if (!mesh_) return;
    const std::vector<Color>& colors = mesh_->colors();
    originalColor_ = colors.empty() ? Color(0, 0, 0, 1) : colors.front();
}

void TintMeshTo::Update(float t) {
    ActionInterval::Update(t);
    if (!mesh_) return;
    // A copy, because the list is changed here and then handed back whole through setColors.
    std::vector<Color> colors = mesh_->colors();
    if (colors.empty()) return;
    const Color c = Blend(colors.front().a, t);
    // The whole mesh takes one colour, started from the first vertex. With a red first vertex and
    // a blue second, both are near red after a first small step.
    std::fill(colors.begin(), colors.end(), c);
    mesh_->setColors(std::move(colors));
}

void TintMeshTo::Clean() {
    CleanTint();
    mesh_ = nullptr;
}

// --------------------------------------------------------- ColorWidgetObject

ColorWidgetObject::ColorWidgetObject(Color color, float duration)
    : ActionInterval(duration), targetColor_(color) {}

void ColorWidgetObject::Init(Color color, float duration) {
    ActionInterval::Init(duration);
    targetColor_ = color;
}

void ColorWidgetObject::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    // Update picks its output by which of these three is set, so leftovers from an earlier target
    // have to go first.
    targetWidget_.Reset();
    targetMaterial_ = nullptr;
    targetLight_ = nullptr;
    if (detail::MissingTarget(target)) {
        detail::DevelopmentError("ColorWidgetObject require game object target.");
        return;
    }
    if (auto* widget = SceneObjectExtensions::GetComponentByInterface<IColorWidget>(target)) {
        targetWidget_.Set(widget);
        originalColor_ = widget->color();
        return;
    }
    if (auto* renderer = target->GetComponent<Engine::Renderer>()) {
        // A renderer without a material does not end the search; the light is tried next.
        if (Engine::Material* own = renderer->material()) {
            targetMaterial_ = own;
            originalColor_ = own->color();
            return;
        }
    }
    if (auto* light = target->GetComponent<Engine::Light>()) {
        targetLight_ = light;
        originalColor_ = light->color();
        return;
    }
    // Children come last, so a material or light on the target itself wins over a widget below it.
    if (auto* widget =
            SceneObjectExtensions::GetComponentByInterfaceInChildren<IColorWidget>(target)) {
        targetWidget_.Set(widget);
        originalColor_ = widget->color();
        return;
    }
    OnEnterDebug();
}

void ColorWidgetObject::OnEnterDebug() const {
    detail::DevelopmentError(
        "ColorWidgetObject target has no component implementing IColorWidget, no renderer with "
        "a material and no light.");
}

void ColorWidgetObject::Update(float t) {
    ActionInterval::Update(t);
    const Color c = detail::BlendClamped(originalColor_, targetColor_, t);
    if (IColorWidget* widget = targetWidget_.get())
        widget->setColor(c);
    else if (targetMaterial_)
        targetMaterial_->setColor(c);
    else if (targetLight_)
        targetLight_->setColor(c);
}

void ColorWidgetObject::Clean() {
    ActionInterval::Clean();
    targetColor_ = originalColor_ = Color::white();
    targetWidget_.Reset();
    targetMaterial_ = nullptr;
    targetLight_ = nullptr;
}

// -------------------------------------------------------- shader values

void detail::UniformBase::InitUniform(float duration, const std::string& propertyName,
                                      bool copyMaterial_) {
    ActionInterval::Init(duration);
    copyMaterial = copyMaterial_;
    // The name is resolved once here, so that later writes can address the property by id.
    propertyId = Engine::Shader::PropertyToID(propertyName);
}

// True means that the target lives, not that there is a material: material_ may still be null, and
// callers have to check it before writing.
bool detail::UniformBase::EnterUniform(Engine::SceneObject* target, const char* error) {
    ActionInterval::OnEnter(target);
    material_ = nullptr;
    if (detail::MissingTarget(target)) {
        detail::DevelopmentError(error);
        return false;
    }
    GetMaterial();
    return true;
}

void detail::UniformBase::GetMaterial() {
    material_ = nullptr;
    Engine::SceneObject* t = target();
    // A target without a renderer (or one without a material) has nothing to drive.
    auto* renderer = Engine::IsAlive(t) ? t->GetComponent<Engine::Renderer>() : nullptr;
    if (!renderer || !renderer->sharedMaterial()) return;
    if (copyMaterial) {
        // The renderer gets a material of its own, so the values written do not show on other
        // objects sharing the original.
        Engine::Material* copy = Engine::CreateAsset<Engine::Material>(*renderer->sharedMaterial());
        renderer->setSharedMaterial(copy);
        material_ = copy;
    } else {
        // Writes now reach each renderer that uses this shared material.
        material_ = renderer->sharedMaterial();
    }
}

void UniformInt::Write(Engine::Material& m, int id, float v) {
    // Rounds to the nearest whole number, where a bare cast would cut 2.9 to 2. In the default
    // rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    m.SetInt(id, static_cast<int>(std::nearbyint(v)));
}

}  // namespace Tavrix

/*
 * Fades the alpha of a scene object over the time of an interval action. On entry an action looks
 * up what carries the alpha (a reflected property, a list of them, a canvas group, a sprite or a
 * widget) and stores the current value in originalAlpha_; Update then writes Blend(t) to it. The
 * order matters: without a successful OnEnter there is nothing to write to, and Update only
 * advances the action's own time. Clean drops the looked-up object so that a reused action does
 * not hold on to an earlier target.
 */
#include "framework/presentation/actions/fade_actions.h"

#include "engine/core/errors.h"
#include "engine/scene/transform.h"
#include "framework/foundation/scene/scene_object_extensions.h"
#include "framework/presentation/actions/target_checks.h"

namespace Tavrix {

using Engine::ComponentProperties;
using Engine::ComponentPropertyKind;

// ---------------------------------------------------------- AlphaProperty

detail::AlphaPropertyBinding::AlphaPropertyBinding(Engine::Component* component,
                                                   const Engine::ComponentProperty* property,
                                                   bool useAlphaProp)
    : component_(component), property_(property), useAlphaProp_(useAlphaProp) {}

// Reads 0 when the component or the property is absent; SetAlpha ignores the write in the same
// case.
float detail::AlphaPropertyBinding::GetAlpha() const {
    Engine::Component* c = component_.get();
    if (!c || !property_) return 0.f;
    return useAlphaProp_ ? property_->getFloat(*c) : property_->getColor(*c).a;
}

void detail::AlphaPropertyBinding::SetAlpha(float value) const {
    Engine::Component* c = component_.get();
    if (!c || !property_) return;
    if (useAlphaProp_) {
        property_->setFloat(*c, value);
        return;
    }
    // The colour is read back first so that only its alpha changes and red, green and blue keep
    // their current values.
    Engine::Color color = property_->getColor(*c);
    color.a = value;
    property_->setColor(*c, color);
}

namespace {

// Accepts a null target, which appears in the message as an empty name.
[[noreturn]] void ThrowMissingProperty(const Engine::SceneObject* target) {
    throw Engine::InvalidOperationException("Missin alpha or color property in '" +
                                            (target ? target->name() : std::string()) +
                                            "''s hierarchy.");
}

// Lists direct children only, in transform order, leaving out those no longer alive. The object
// itself is dereferenced unchecked, so callers test it with IsAlive beforehand.
std::vector<Engine::SceneObject*> Children(const Engine::SceneObject* o) {
    std::vector<Engine::SceneObject*> out;
    for (Engine::Transform* child : o->transform()->children())
        if (Engine::IsAlive(child) && Engine::IsAlive(child->sceneObject()))
            out.push_back(child->sceneObject());
    return out;
}

}  // namespace

// -------------------------------------------------------------------- FadeTo

std::optional<FadeTo::AlphaProperty> FadeTo::TryCacheSetterAndGetter(Engine::SceneObject* target) {
    if (!Engine::IsAlive(target)) return std::nullopt;
    const ComponentProperties& table = ComponentProperties::Instance();
    // Component order decides before property kind: a first component with only "color" wins over
    // a second one with "alpha". Within one component "alpha" is tried first.
    for (std::size_t i = 0; i < target->componentCount(); ++i) {
        Engine::Component* c = target->GetComponentAt(i);
        if (!Engine::IsAlive(c)) continue;
        if (const auto* p = table.Find(*c, "alpha", ComponentPropertyKind::Float))
            return AlphaProperty(c, p, true);
        if (const auto* p = table.Find(*c, "color", ComponentPropertyKind::Color))
            return AlphaProperty(c, p, false);
    }
    // Children are searched only when the object itself has no match, depth first, and the first
    // hit ends the search.
    for (Engine::SceneObject* child : Children(target))
        if (auto found = TryCacheSetterAndGetter(child)) return found;
    return std::nullopt;
}

// Searches the hierarchy anew on each call and throws when nothing is found, whereas OnEnter
// reports a development error.
float FadeTo::GetAlpha(Engine::SceneObject* target) {
    const auto p = TryCacheSetterAndGetter(target);
    if (!p) ThrowMissingProperty(target);
    return p->GetAlpha();
}

void FadeTo::SetAlpha(Engine::SceneObject* target, float value) {
    const auto p = TryCacheSetterAndGetter(target);
    if (!p) ThrowMissingProperty(target);
    p->SetAlpha(value);
}

void FadeTo::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    // Cleared before the checks, so a failed entry cannot leave Update writing to the property of
    // an earlier target.
    property_.reset();
    if (detail::MissingTarget(target)) {
        detail::DevelopmentError("FadeTo require game object target.");
        return;
    }
    property_ = TryCacheSetterAndGetter(target);
    if (!property_) {
        detail::DevelopmentError(
            "FadeTo require game object with an alpha or color property in its hierarchy.");
        return;
    }
    originalAlpha_ = property_->GetAlpha();
}

void FadeTo::Update(float t) {
    ActionInterval::Update(t);
    if (property_) property_->SetAlpha(Blend(t));
}

void FadeTo::Clean() {
    CleanFade();
    property_.reset();
}

// ----------------------------------------------------------- FadeToRecursive

std::shared_ptr<FadeToRecursive::AlphaPropertyList> FadeToRecursive::TryCacheSettersAndGetters(
    Engine::SceneObject* target, std::shared_ptr<AlphaPropertyList> list) {
    // Created by the outermost call and then handed down, so the whole recursion appends to one
    // list.
    if (!list) list = std::make_shared<AlphaPropertyList>();
    if (!Engine::IsAlive(target)) return list;
    // This search also looks into descendants, so an object without a property of its own adds the
    // one found below it, which is added again when that descendant is visited. A plain parent
    // with one coloured child yields two entries for the child; both receive the same alpha.
    if (auto found = TryCacheSetterAndGetter(target)) list->push_back(*found);
    for (Engine::SceneObject* child : Children(target)) TryCacheSettersAndGetters(child, list);
    return list;
}

// Returns the alpha of the first property found, which stands for the whole hierarchy.
float FadeToRecursive::GetAlpha(Engine::SceneObject* target) {
    const auto p = TryCacheSetterAndGetter(target);
    if (!p) ThrowMissingProperty(target);
    return p->GetAlpha();
}

void FadeToRecursive::SetAlpha(Engine::SceneObject* target, float value,
                               std::shared_ptr<AlphaPropertyList> alphaProperties) {
    // A list passed in is used as it is and the target is not looked at. When nothing is found the
    // list is empty and the call does nothing, unlike FadeTo::SetAlpha, which throws.
    if (!alphaProperties) alphaProperties = TryCacheSettersAndGetters(target, nullptr);
    for (const AlphaProperty& p : *alphaProperties) p.SetAlpha(value);
}

void FadeToRecursive::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    if (detail::MissingTarget(target)) {
        detail::DevelopmentError("FadeToRecursive require game object target.");
        // Dropping the list keeps Update from fading the objects of a previous target.
        alphaProperties_ = nullptr;
        return;
    }
    // A list still held from an entry without an exit in between is reused.
    if (!alphaProperties_) alphaProperties_ = TryCacheSettersAndGetters(target, nullptr);
    if (alphaProperties_->empty()) {
        detail::DevelopmentError(
            "FadeToRecursive require game object with an alpha or color property in its "
            "hierarchy.");
        return;
    }
    // One start value serves the whole list. If the first part has alpha 1 and another 0.3,
    // originalAlpha_ is 1 and the first Update gives both the same alpha, so differences between
    // parts are lost.
    originalAlpha_ = alphaProperties_->front().GetAlpha();
}

void FadeToRecursive::Update(float t) {
    ActionInterval::Update(t);
    if (!alphaProperties_ || alphaProperties_->empty()) return;
    const float alpha = Blend(t);
    for (const AlphaProperty& p : *alphaProperties_) p.SetAlpha(alpha);
}

// Dropping the list here makes the next entry collect the properties again, so a changed hierarchy
// or another target is picked up.
void FadeToRecursive::OnExit() {
    alphaProperties_ = nullptr;
    BaseAction::OnExit();
}

void FadeToRecursive::Clean() {
    CleanFade();
    alphaProperties_ = nullptr;
}

// --------------------------------------------------------- FadeCanvasGroupTo

void FadeCanvasGroupTo::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    // A missing target and a target without a canvas group both end as null and take the same
    // path, which calls Abort(0) instead of reporting a development error.
    widget_ = detail::MissingTarget(target) ? nullptr : target->GetComponent<Engine::CanvasGroup>();
    if (!widget_) {
        Abort(0);
        return;
    }
    originalAlpha_ = widget_->alpha();
}

void FadeCanvasGroupTo::Update(float t) {
    ActionInterval::Update(t);
    if (widget_) widget_->setAlpha(Blend(t));
}

void FadeCanvasGroupTo::Clean() {
    CleanFade();
    widget_ = nullptr;
}

// ------------------------------------------------ FadeSpriteTo, FadeWidgetTo

void FadeSpriteTo::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    // Reset first, so that either early return below leaves no sprite and Update skips the write.
    widget_.Reset();
    if (detail::MissingTarget(target)) {
        detail::DevelopmentError("FadeSpriteTo require game object target.");
        return;
    }
    widget_.Set(SceneObjectExtensions::GetComponentByInterface<ISprite>(target));
    if (!widget_) {
        detail::DevelopmentError(
            "FadeSpriteTo require game object with attached component implementing ISprite "
            "interface.");
        return;
    }
    originalAlpha_ = widget_.get()->alpha();
}

void FadeSpriteTo::Update(float t) {
    ActionInterval::Update(t);
    if (ISprite* w = widget_.get()) {
        w->setAlpha(Blend(t));
        // Called after the alpha is set, so the sprite is marked with the new value already in
        // place.
        w->MarkAsChanged();
    }
}

void FadeSpriteTo::Clean() {
    CleanFade();
    widget_.Reset();
}

// Follows the same steps as FadeSpriteTo::OnEnter, but looks for a component implementing IWidget.
void FadeWidgetTo::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    targetWidget_.Reset();
    if (detail::MissingTarget(target)) {
        detail::DevelopmentError("FadeWidgetTo require game object target.");
        return;
    }
    targetWidget_.Set(SceneObjectExtensions::GetComponentByInterface<IWidget>(target));
    if (!targetWidget_) {
        detail::DevelopmentError(
            "FadeWidgetTo require game object with attached component implementing IWidget "
            "interface.");
        return;
    }
    originalAlpha_ = targetWidget_.get()->alpha();
}

void FadeWidgetTo::Update(float t) {
    ActionInterval::Update(t);
    // The widget is fetched again on each update and tested for null, so a fade without one still
    // advances its time.
    if (IWidget* w = targetWidget_.get()) {
        w->setAlpha(Blend(t));
        w->MarkAsChanged();
    }
}

void FadeWidgetTo::Clean() {
    CleanFade();
    targetWidget_.Reset();
}

}  // namespace Tavrix

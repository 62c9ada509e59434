#include "framework/foundation/scene/transform_extension.h"

#include <algorithm>

#include "engine/system/application.h"

namespace Tavrix {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Same float operations in the same order everywhere, so the tolerance
// decides identically on every build; a NaN sum never skips the write.
bool CloseEnough(Vector3 current, Vector3 next) {
    const float dx = current.x - next.x;
    const float dy = current.y - next.y;
    const float dz = current.z - next.z;
    float sum = dx * dx + dy * dy;
    sum = sum + dz * dz;
    return sum < TransformExtension::kDistanceTolerance;
}

bool SameRotation(Quaternion current, Quaternion next) {
    float dot = next.x * current.x + next.y * current.y;
    dot = dot + next.z * current.z;
    dot = dot + next.w * current.w;
    return dot > TransformExtension::kRotationTolerance;
}

}  // namespace

void TransformExtension::SetPositionChecked(Transform* t, Vector3 position) {
    if (!CloseEnough(t->position(), position)) t->setPosition(position);
}

void TransformExtension::SetLocalPositionChecked(Transform* t, Vector3 position) {
    if (!CloseEnough(t->localPosition(), position)) t->setLocalPosition(position);
}

void TransformExtension::SetLocalScaleChecked(Transform* t, Vector3 scale) {
    if (!CloseEnough(t->localScale(), scale)) t->setLocalScale(scale);
}

void TransformExtension::SetRotationChecked(Transform* t, Quaternion rotation) {
    if (!SameRotation(t->rotation(), rotation)) t->setRotation(rotation);
}

void TransformExtension::SetLocalRotationChecked(Transform* t, Quaternion rotation) {
    if (!SameRotation(t->localRotation(), rotation)) t->setLocalRotation(rotation);
}

void TransformExtension::SetPositionX(Transform* t, float x) {
    Vector3 p = t->position();
    p.x = x;
    t->setPosition(p);
}
void TransformExtension::SetPositionY(Transform* t, float y) {
    Vector3 p = t->position();
    p.y = y;
    t->setPosition(p);
}
void TransformExtension::SetPositionZ(Transform* t, float z) {
    Vector3 p = t->position();
    p.z = z;
    t->setPosition(p);
}
void TransformExtension::SetLocalPositionX(Transform* t, float x) {
    Vector3 p = t->localPosition();
    p.x = x;
    t->setLocalPosition(p);
}
void TransformExtension::SetLocalPositionY(Transform* t, float y) {
    Vector3 p = t->localPosition();
    p.y = y;
    t->setLocalPosition(p);
}
void TransformExtension::SetLocalPositionZ(Transform* t, float z) {
    Vector3 p = t->localPosition();
    p.z = z;
    t->setLocalPosition(p);
}

void TransformExtension::SetParentWithoutLoosingLocalTransforms(Transform* t, Transform* parent) {
    if (t->parent() != parent) t->SetParent(parent, false);
}

void TransformExtension::ApplyTransformFrom(Transform* t, const Transform* source) {
    t->setLocalPosition(source->position());
    t->setLocalRotation(source->localRotation());
    t->setLocalScale(source->localScale());
}

Transform* TransformExtension::FindInHierarchyByName(Transform* t, std::string_view name) {
    if (t->name() == name) return t;
    for (int i = 0; i < t->childCount(); ++i)
        if (Transform* found = FindInHierarchyByName(t->GetChild(i), name)) return found;
    return nullptr;
}

Transform* TransformExtension::FindDown(Engine::Component* c, std::string_view name,
                                        Engine::StringComparison mode) {
    Transform* t = c->transform();
    if (Engine::StringEquals(t->name(), name, mode)) return t;
    const int count = t->childCount();
    for (int i = 0; i < count; ++i)
        if (Transform* found = FindDown(t->GetChild(i), name, mode)) return found;
    return nullptr;
}

Transform* TransformExtension::FindUp(Engine::Component* c, std::string_view name,
                                      Engine::StringComparison mode) {
    for (Transform* t = c->transform(); t; t = t->parent())
        if (Engine::StringEquals(t->name(), name, mode)) return t;
    return nullptr;
}

void TransformExtension::VisitHirarchy(Transform* t, const TransformAction& action) {
    action(t);
    for (int i = 0; i < t->childCount(); ++i) VisitHirarchy(t->GetChild(i), action);
}

void TransformExtension::VisitHierarchyByName(Transform* t, const TransformAction& action,
                                              std::string_view name) {
    if (t->name() == name) action(t);
    for (int i = 0; i < t->childCount(); ++i) VisitHierarchyByName(t->GetChild(i), action, name);
}

void TransformExtension::VisitChildsInNamesOrder(Transform* t, const TransformAction& action,
                                                 Engine::StringComparison mode) {
    std::vector<Transform*> children(t->children().begin(), t->children().end());
    std::sort(children.begin(), children.end(), [mode](const Transform* a, const Transform* b) {
        return Engine::CompareStrings(a->name(), b->name(), mode) < 0;
    });
    for (Transform* child : children) action(child);
}

namespace {
std::vector<Engine::Ref<Transform>> LiveChildren(const Transform* t) {
    std::vector<Engine::Ref<Transform>> children;
    children.reserve(t->children().size());
    for (Transform* child : t->children()) children.emplace_back(child);
    return children;
}
}  // namespace

void TransformExtension::DestroyAllChilds(Transform* t) {
    for (const auto& child : LiveChildren(t))
        if (child) Engine::Object::Destroy(child->sceneObject());
}

void TransformExtension::DestroyAllChildsImmediate(Transform* t) {
    for (const auto& child : LiveChildren(t))
        if (child) Engine::Object::DestroyImmediate(child->sceneObject());
}

void TransformExtension::RecurentUpdateListRoRemove(Transform* t, std::string_view text,
                                                    std::vector<Transform*>& toRemove) {
    if (Engine::StringContains(t->name(), text, Engine::StringComparison::OrdinalIgnoreCase)) {
        toRemove.push_back(t);
        return;
    }
    for (int i = 0; i < t->childCount(); ++i)
        RecurentUpdateListRoRemove(t->GetChild(i), text, toRemove);
}

void TransformExtension::RecurentRemoveByName(Transform* t, std::string_view text) {
    std::vector<Transform*> found;
    RecurentUpdateListRoRemove(t, text, found);
    std::vector<Engine::Ref<Transform>> toRemove(found.begin(), found.end());
    for (const auto& r : toRemove) {
        if (!r) continue;
        if (Engine::Application::IsPlaying())
            Engine::Object::Destroy(r->sceneObject());
        else
            Engine::Object::DestroyImmediate(r->sceneObject());
    }
}

void RectTransformExtensions::SetAnchorPositionX(Engine::RectTransform* t, float x) {
    Engine::Vector2 p = t->anchoredPosition();
    p.x = x;
    t->setAnchoredPosition(p);
}

void RectTransformExtensions::SetAnchorPositionY(Engine::RectTransform* t, float y) {
    Engine::Vector2 p = t->anchoredPosition();
    p.y = y;
    t->setAnchoredPosition(p);
}

}  // namespace Tavrix

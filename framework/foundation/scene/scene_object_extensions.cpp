/*
 * Builds, names, searches and checks hierarchies of scene objects by walking their transforms:
 * name paths climb from an object through its ancestors, while searches and diagnostic walks
 * recurse down through the children. InstantiateWithParent makes the copy and leaves parent,
 * placement and name to ResetTransform; the component-adding call likewise leaves the settings to
 * GetCopyOf. The GetNamePath overload with a root assembles its text in one static string shared
 * by all callers, so two such calls must not overlap, on different threads either.
 */
#include "framework/foundation/scene/scene_object_extensions.h"

namespace Tavrix {

using Engine::Component;
using Engine::SceneObject;
using Engine::Transform;

// Must be empty whenever the rooted GetNamePath starts, since that function takes any text in it
// as a sign that a path segment is already there.
std::string SceneObjectExtensions::stringBuilderForGetNamePath;

// ---------------------------------------------------------------- instantiation and parenting

void SceneObjectExtensions::ResetTransform(SceneObject* instance, const SceneObject* templateObject,
                                           const SceneObject* parent) {
    if (!Engine::IsAlive(templateObject)) return;
    Transform* t = instance->transform();
    if (Engine::IsAlive(parent)) {
        // Parenting comes before the local values, so what is written next is final and gives the
        // instance the same offset from this parent as the template has from its own.
        t->SetParent(parent->transform(), false);
        const Transform* source = templateObject->transform();
        t->setLocalScale(source->localScale());
        t->setLocalPosition(source->localPosition());
        t->setLocalRotation(source->localRotation());
    } else {
        // With no parent, local and world values coincide, so the identity values below put the
        // instance at the world origin.
        t->SetParent(nullptr);
        t->setLocalScale(Engine::Vector3::one());
        t->setLocalPosition(Engine::Vector3::zero());
        t->setLocalRotation(Engine::Quaternion::identity());
    }
    instance->setName(templateObject->name());
}

SceneObject* SceneObjectExtensions::InstantiateWithParent(const SceneObject* templateObject,
                                                          const SceneObject* parent) {
    // Tested before Instantiate because ResetTransform's own test would come too late: a copy
    // would already exist.
    if (!Engine::IsAlive(templateObject)) return nullptr;
    SceneObject* instance = SceneObject::Instantiate(templateObject);
    ResetTransform(instance, templateObject, parent);
    return instance;
}

SceneObject* SceneObjectExtensions::Clone(const SceneObject* original) {
    SceneObject* copy = SceneObject::Instantiate(original);
    // Passing false keeps the local values; keeping the world placement instead would rewrite them
    // whenever the parent is moved, turned or scaled.
    copy->transform()->SetParent(original->transform()->parent(), false);
    return copy;
}

SceneObject* SceneObjectExtensions::NewChild(const SceneObject* parent) {
    SceneObject* child = SceneObject::Create();
    Transform* t = child->transform();
    // Whatever local values this world-keeping call works out are replaced by the three setters
    // below, so the child ends up at the parent's origin, unrotated and unscaled relative to it.
    if (Engine::IsAlive(parent)) t->SetParent(parent->transform(), true);
    t->setLocalPosition(Engine::Vector3::zero());
    t->setLocalScale(Engine::Vector3::one());
    t->setLocalRotation(Engine::Quaternion::identity());
    return child;
}

SceneObject* SceneObjectExtensions::NewChild(const SceneObject* parent, std::string name) {
    SceneObject* child = NewChild(parent);
    child->setName(std::move(name));
    return child;
}

void SceneObjectExtensions::SetParentWithoutChangingLocalTransformations(Transform* parent,
                                                                         Transform* child) {
    // Read before the parent changes, because SetParent with true recalculates the local values to
    // hold the world placement. A root child at x 2 moved under an unscaled, unrotated parent at x
    // 5 would get local x -3; writing 2 back puts it at world x 7.
    const Engine::Vector3 position = child->localPosition();
    const Engine::Vector3 scale = child->localScale();
    const Engine::Quaternion rotation = child->localRotation();
    child->SetParent(parent, true);
    child->setLocalPosition(position);
    child->setLocalScale(scale);
    child->setLocalRotation(rotation);
}

void SceneObjectExtensions::SetActive(const std::vector<Engine::Ref<SceneObject>>* objects,
                                      bool active) {
    if (!objects) return;
    for (const auto& o : *objects)
        if (o) o->SetActive(active);
}

// ---------------------------------------------------------------- name paths

std::string SceneObjectExtensions::GetNamePath(const SceneObject* o) {
    const Transform* t = o->transform();
    std::string path = t->name();
    // Climbs to the top, putting each ancestor in front: "Leaf", "Mid/Leaf", "Top/Mid/Leaf". A
    // slash inside a name is not escaped, so it looks like a separator in the result.
    while (t->parent()) {
        t = t->parent();
        path.insert(0, t->name() + "/");
    }
    return path;
}

std::string SceneObjectExtensions::GetNamePath(const SceneObject* o, const Transform* root) {
    std::string& builder = stringBuilderForGetNamePath;
    // Stops at the root before adding its name, or after the topmost ancestor when the root is
    // never met. A null root therefore gives the full path.
    for (const Transform* t = o->transform(); t != root && Engine::IsAlive(t); t = t->parent()) {
        if (!builder.empty())
            builder.insert(0, t->name() + "/");
        else
            builder.insert(0, t->name());
    }
    std::string path = builder;
    // Without this the next call would put its names in front of the path just returned.
    builder.clear();
    return path;
}

std::string SceneObjectExtensions::GetNamePathWithComponentName(const Component* c) {
    // The typeid of the dereferenced component names its run-time class, not Component.
    return GetNamePath(c->sceneObject()) + ": " + Engine::ShortTypeName(typeid(*c));
}

// ---------------------------------------------------------------- searches

SceneObject* SceneObjectExtensions::FindSceneObjectWithTagInChilds(SceneObject* o,
                                                                   std::string_view tag) {
    // The object itself is a candidate and is tested before its children. As each subtree is
    // finished before the next child is tried, a deep match under the first child wins over a
    // second child that matches directly.
    if (o->tag() == tag) return o;
    for (Transform* child : o->transform()->children())
        if (SceneObject* found = FindSceneObjectWithTagInChilds(child->sceneObject(), tag))
            return found;
    return nullptr;
}

SceneObject* SceneObjectExtensions::FindSceneObjectWithNameInChilds(SceneObject* o,
                                                                    std::string_view name) {
    if (o->name() == name) return o;
    for (Transform* child : o->transform()->children())
        if (SceneObject* found = FindSceneObjectWithNameInChilds(child->sceneObject(), name))
            return found;
    return nullptr;
}

std::vector<SceneObject*> SceneObjectExtensions::FindAllSceneObjectsWithNameInChilds(
    SceneObject* o, std::string_view name) {
    std::vector<SceneObject*> found;
    FindAllSceneObjectsWithNameInChilds(o, name, found);
    return found;
}

void SceneObjectExtensions::FindAllSceneObjectsWithNameInChilds(SceneObject* o,
                                                                std::string_view name,
                                                                std::vector<SceneObject*>& list) {
    // Appends without clearing, so one list can gather matches from several calls. A match does
    // not stop the descent: matching descendants follow it in the list.
    if (o->name() == name) list.push_back(o);
    for (Transform* child : o->transform()->children())
        FindAllSceneObjectsWithNameInChilds(child->sceneObject(), name, list);
}

SceneObject* SceneObjectExtensions::GetChildByName(SceneObject* o, std::string_view childName) {
    for (Transform* child : o->transform()->children())
        if (child->name() == childName) return child->sceneObject();
    return nullptr;
}

// ---------------------------------------------------------------- components

ISprite* SceneObjectExtensions::GetISprite(SceneObject* o) {
    if (!Engine::IsAlive(o)) return nullptr;
    // Goes by component index, so with a disabled sprite at 0 and an enabled one at 1 the second
    // is returned. The cast to Behaviour comes first because the enabled flag is read from there.
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        auto* behaviour = dynamic_cast<Engine::Behaviour*>(o->GetComponentAt(i));
        if (!behaviour || !behaviour->enabled()) continue;
        if (auto* sprite = dynamic_cast<ISprite*>(behaviour)) return sprite;
    }
    return nullptr;
}

// Kept out of the template that calls it, so the message is built in one place for every component
// type; the caller passes the type name as text.
void SceneObjectExtensions::WarnMissing(const std::string& typeName, const SceneObject* o,
                                        bool useLogError) {
    const std::string message = "Requested component '" + typeName +
                                "' is not available in game object " +
                                DebugUtils::GetNameInHierarchy(o) + ".";
    if (useLogError)
        Engine::Debug::LogError(message);
    else
        Engine::Debug::LogWarning(message);
}

Engine::RectTransform* SceneObjectExtensions::GetRectTransform(SceneObject* o) {
    return dynamic_cast<Engine::RectTransform*>(o->transform());
}

Component* SceneObjectExtensions::GetCopyOf(Component* target, const Component* source) {
    // The classes must match exactly; a derived class does not count, so the copy routine gets two
    // objects of one class. Both pointers must be non-null, since typeid on a dereferenced null
    // pointer throws std::bad_typeid.
    if (typeid(*target) != typeid(*source)) return nullptr;
    // Copying an object onto itself changes nothing and is still a copy.
    if (target != source) Component::CopySettings(*target, *source);
    return target;
}

Component* SceneObjectExtensions::AddComponent(SceneObject* o, const Component* source) {
    // Created from the source's run-time type, so the class comparison in GetCopyOf holds even
    // when the caller has only a Component pointer.
    Component* added = o->AddComponent(source->typeInfo());
    return GetCopyOf(added, source);
}

// ---------------------------------------------------------------- diagnostics

std::string SceneObjectExtensions::GetNameWithPredecessors(const SceneObject* o) {
    const Transform* t = o->transform();
    // Gives "Top" > "Mid" > "Leaf" with each name in quotes, which keeps names with spaces or
    // empty names visible in a log line.
    std::string name = "\"" + t->name() + "\"";
    for (t = t->parent(); t; t = t->parent()) name.insert(0, "\"" + t->name() + "\" > ");
    return name;
}

bool SceneObjectExtensions::CheckForMissingMeshes(SceneObject* o) {
    return CheckForMissingMeshes(o, false);
}

// The flag carries what was found so far through the recursion and is never set back to false.
// Nothing returns early, so the whole subtree is visited, and an object with two holders lacking a
// mesh is logged twice.
bool SceneObjectExtensions::CheckForMissingMeshes(SceneObject* o, bool found) {
    for (Engine::MeshHolder* holder : o->GetComponents<Engine::MeshHolder>()) {
        if (holder->sharedMesh()) continue;
        Engine::Debug::LogWarning("Missing mesh in " + GetNameWithPredecessors(o));
        found = true;
    }
    for (Transform* child : o->transform()->children())
        found = CheckForMissingMeshes(child->sceneObject(), found);
    return found;
}

bool SceneObjectExtensions::CheckForMissingTextures(SceneObject* o, MaterialFlags& materials) {
    bool added = false;
    for (Engine::Renderer* renderer : o->GetComponents<Engine::Renderer>()) {
        const Engine::Material* material = renderer->sharedMaterial();
        // The map is both result and memory: a material shared by five renderers is added once,
        // and a second call with the same map and an unchanged tree returns false. Only the key is
        // tested, not the stored flag.
        if (!material || material->mainTexture() || materials.count(material)) continue;
        materials.emplace(material, true);
        added = true;
    }
    for (Transform* child : o->transform()->children())
        if (CheckForMissingTextures(child->sceneObject(), materials)) added = true;
    return added;
}

}  // namespace Tavrix

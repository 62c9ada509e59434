#pragma once
// Operations on transforms and on the components of the objects they belong
// to: setters that skip writes within a fixed tolerance, one-axis setters,
// re-parenting that keeps local values, pre-order walks and searches, child
// removal, and component access that adds a missing component or raises.
//
// Pre-order: the transform itself, then each child in child-index order,
// each followed by its whole subtree. The operations expect live arguments.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_object.h"

namespace Tavrix {

class TransformExtension {
  public:
    TransformExtension() = delete;

    using TransformAction = std::function<void(Engine::Transform*)>;

    // Squared distance below which a vector write is skipped: the float
    // square of 1e-5.
    static constexpr float kDistanceTolerance = 9.99999944e-11f;
    // Quaternion dot product above which a rotation write is skipped: 1 - 1e-6.
    static constexpr float kRotationTolerance = 0.999998987f;

    static void SetPositionChecked(Engine::Transform* t, Engine::Vector3 position);
    static void SetLocalPositionChecked(Engine::Transform* t, Engine::Vector3 position);
    static void SetLocalScaleChecked(Engine::Transform* t, Engine::Vector3 scale);
    static void SetRotationChecked(Engine::Transform* t, Engine::Quaternion rotation);
    static void SetLocalRotationChecked(Engine::Transform* t, Engine::Quaternion rotation);

    static void SetPositionX(Engine::Transform* t, float x);
    static void SetPositionY(Engine::Transform* t, float y);
    static void SetPositionZ(Engine::Transform* t, float z);
    static void SetLocalPositionX(Engine::Transform* t, float x);
    static void SetLocalPositionY(Engine::Transform* t, float y);
    static void SetLocalPositionZ(Engine::Transform* t, float z);

    // Re-parents keeping the local values; nothing when already the parent.
    static void SetParentWithoutLoosingLocalTransforms(Engine::Transform* t,
                                                       Engine::Transform* parent);
    // Local position := the source's world position; local rotation and
    // scale := the source's local ones.
    static void ApplyTransformFrom(Engine::Transform* t, const Engine::Transform* source);

    static Engine::Transform* FindInHierarchyByName(Engine::Transform* t, std::string_view name);
    static Engine::Transform* FindDown(
        Engine::Component* c, std::string_view name,
        Engine::StringComparison mode = Engine::StringComparison::Ordinal);
    static Engine::Transform* FindDown(
        Engine::SceneObject* o, std::string_view name,
        Engine::StringComparison mode = Engine::StringComparison::Ordinal) {
        return FindDown(o->transform(), name, mode);
    }
    // The transform itself or its nearest ancestor with the name.
    static Engine::Transform* FindUp(
        Engine::Component* c, std::string_view name,
        Engine::StringComparison mode = Engine::StringComparison::Ordinal);
    static Engine::Transform* FindUp(
        Engine::SceneObject* o, std::string_view name,
        Engine::StringComparison mode = Engine::StringComparison::Ordinal) {
        return FindUp(o->transform(), name, mode);
    }

    template <class T>
    static T* FindComponentUp(Engine::Component* c) {
        return FindComponentUp<T>(c->transform());
    }
    template <class T>
    static T* FindComponentUp(Engine::SceneObject* o) {
        return FindComponentUp<T>(o->transform());
    }
    template <class T>
    static T* FindComponentUp(Engine::Transform* t) {
        if (T* own = t->sceneObject()->GetComponent<T>()) return own;
        return t->parent() ? FindComponentUp<T>(t->parent()) : nullptr;
    }
    template <class T>
    static T* FindInParents(Engine::Transform* t) {
        for (; t; t = t->parent())
            if (T* found = t->sceneObject()->GetComponent<T>()) return found;
        return nullptr;
    }
    template <class T>
    static T* FindInHierarchy(Engine::Transform* t) {
        if (T* own = t->sceneObject()->GetComponent<T>()) return own;
        for (int i = 0; i < t->childCount(); ++i)
            if (T* found = FindInHierarchy<T>(t->GetChild(i))) return found;
        return nullptr;
    }

    static void VisitHirarchy(Engine::Transform* t, const TransformAction& action);
    // Every transform named so (ordinal); the walk goes on below a match.
    static void VisitHierarchyByName(Engine::Transform* t, const TransformAction& action,
                                     std::string_view name);
    // Each T component of every object in pre-order, in component order.
    template <class T>
    static void VisitComponentInHierarchy(Engine::Transform* t,
                                          const std::function<void(T*)>& action) {
        std::vector<T*> list;
        VisitComponentInHierarchy<T>(t, action, list);
    }
    // The direct children in ascending name order (not stable for equal names).
    static void VisitChildsInNamesOrder(Engine::Transform* t, const TransformAction& action,
                                        Engine::StringComparison mode);
    // Deferred to the end of the frame.
    static void DestroyAllChilds(Engine::Transform* t);
    static void DestroyAllChildsImmediate(Engine::Transform* t);
    // Destroys every topmost object of the hierarchy (the transform itself
    // included) whose name contains the text, ordinal ignoring case.
    static void RecurentRemoveByName(Engine::Transform* t, std::string_view text);
    // Removes the engine's copies of templates, named with "(clone)".
    static void RecurentRemoveTemplateClones(Engine::Transform* t) {
        RecurentRemoveByName(t, "(clone)");
    }

    template <class T>
    static T* GetOrCreateComponent(Engine::SceneObject* o) {
        if (T* existing = o->GetComponent<T>()) return existing;
        return o->AddComponent<T>();
    }
    template <class T>
    static T* GetOrCreateComponent(Engine::Component* c) {
        return GetOrCreateComponent<T>(c->sceneObject());
    }
    // MissingComponentException whose message is T's full name.
    template <class T>
    static T* GetRequiredComponent(Engine::SceneObject* o) {
        if (T* existing = o->GetComponent<T>()) return existing;
        throw Engine::MissingComponentException(Engine::TypeName<T>());
    }
    template <class T>
    static T* GetRequiredComponent(Engine::Component* c) {
        return GetRequiredComponent<T>(c->sceneObject());
    }

  private:
    template <class T>
    static void VisitComponentInHierarchy(Engine::Transform* t,
                                          const std::function<void(T*)>& action,
                                          std::vector<T*>& list) {
        // One list for the whole walk: filled, read, then reused at the next level.
        list.clear();
        t->sceneObject()->GetComponents<T>(list);
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) action(list[i]);
        for (int i = 0; i < t->childCount(); ++i)
            VisitComponentInHierarchy<T>(t->GetChild(i), action, list);
    }
    static void RecurentUpdateListRoRemove(Engine::Transform* t, std::string_view text,
                                           std::vector<Engine::Transform*>& toRemove);
};

class RectTransformExtensions {
  public:
    RectTransformExtensions() = delete;

    static void SetAnchorPositionX(Engine::RectTransform* t, float x);
    static void SetAnchorPositionY(Engine::RectTransform* t, float y);
};

}  // namespace Tavrix

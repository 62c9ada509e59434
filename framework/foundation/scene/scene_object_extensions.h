#pragma once
// Operations on scene objects, their transforms and components: making an
// instance of a template under a parent with the template's own placement
// and name, readable name paths for log messages, pre-order searches by tag,
// name and component type, components by interface or added when missing,
// copying one component's settings onto another, two diagnostic walks and
// lazily evaluated sequences over an object's descendants.
//
// Pre-order: the object itself, then each child in child-index order, each
// followed by its whole subtree. Searches visit inactive objects too; names
// and tags compare ordinal and case-sensitive. "Live" is neither null nor
// destroyed; arguments the member does not say it tests must be live.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/render.h"
#include "engine/scene/scene_object.h"
#include "framework/foundation/collections/collection_contracts.h"
#include "framework/foundation/diagnostics/debug_utils.h"
#include "framework/foundation/scene/sprite_interfaces.h"

namespace Tavrix {

// A sequence over the descendants of a transform in pre-order (the
// transform itself excluded), read while it is consumed. Each iteration
// starts a fresh walk; resetting one raises NotSupportedException.
template <class Out>
class DescendantSequence final : public Collections::IEnumerable<Out> {
  public:
    // Descendants failing the filter are not produced; their own
    // descendants still are.
    using Filter = bool (*)(const Engine::SceneObject*);

    explicit DescendantSequence(Engine::Transform* root, Filter filter = nullptr)
        : root_(root), filter_(filter) {}

    std::unique_ptr<Collections::IEnumerator<Out>> GetEnumerator() const override {
        return std::make_unique<Walk>(root_, filter_);
    }

  private:
    class Walk final : public Collections::IEnumerator<Out> {
      public:
        Walk(const Engine::Ref<Engine::Transform>& root, Filter filter) : filter_(filter) {
            stack_.push_back({root, 0});
        }
        bool MoveNext() override {
            while (!stack_.empty()) {
                Level& level = stack_.back();
                Engine::Transform* t = level.transform.get();
                if (!t || level.next >= t->childCount()) {
                    stack_.pop_back();
                    continue;
                }
                Engine::Transform* child = t->GetChild(level.next++);
                stack_.push_back({child, 0});
                if (!filter_ || filter_(child->sceneObject())) {
                    if constexpr (std::is_same_v<Out, Engine::Transform*>)
                        current_ = child;
                    else
                        current_ = child->sceneObject();
                    return true;
                }
            }
            current_ = nullptr;
            return false;
        }
        const Out& Current() const override { return current_; }
        void Reset() override {
            throw Engine::NotSupportedException("Specified method is not supported.");
        }
        void Dispose() override { stack_.clear(); }

      private:
        struct Level {
            Engine::Ref<Engine::Transform> transform;
            int next;
        };
        std::vector<Level> stack_;
        Filter filter_;
        Out current_ = nullptr;
    };

    Engine::Ref<Engine::Transform> root_;
    Filter filter_;
};

class SceneObjectExtensions {
  public:
    SceneObjectExtensions() = delete;

    using MaterialFlags = std::unordered_map<const Engine::Material*, bool>;

    // ---- instantiation and parenting

    // Under a live parent: the template's local scale, position and rotation;
    // without one: at the scene root with identity placement. The instance
    // takes the template's name. Nothing when the template is not live.
    static void ResetTransform(Engine::SceneObject* instance,
                               const Engine::SceneObject* templateObject,
                               const Engine::SceneObject* parent);
    // Null, creating nothing, when the template is not live.
    static Engine::SceneObject* InstantiateWithParent(const Engine::SceneObject* templateObject,
                                                      const Engine::SceneObject* parent);
    // A copy under the original's parent, keeping the copy's local values.
    static Engine::SceneObject* Clone(const Engine::SceneObject* original);
    static Engine::SceneObject* NewChild(const Engine::SceneObject* parent);
    static Engine::SceneObject* NewChild(const Engine::SceneObject* parent, std::string name);
    // Keeps the child's local values under the new parent (parent first).
    static void SetParentWithoutChangingLocalTransformations(Engine::Transform* parent,
                                                             Engine::Transform* child);
    // Null array: nothing; null and destroyed elements are skipped.
    static void SetActive(const std::vector<Engine::Ref<Engine::SceneObject>>* objects,
                          bool active);

    // ---- name paths

    // "Top/Mid/Leaf".
    static std::string GetNamePath(const Engine::SceneObject* o);
    static std::string GetNamePath(const Engine::Component* c) {
        return GetNamePath(c->sceneObject());
    }
    // The path below the root transform ("Mid/Leaf" under root Top); empty
    // when the object's own transform is the root; the full path when the
    // root is not an ancestor. Not re-entrant (one shared builder).
    static std::string GetNamePath(const Engine::SceneObject* o, const Engine::Transform* root);
    // "<path>: <short type name>".
    static std::string GetNamePathWithComponentName(const Engine::Component* c);

    // ---- searches

    static Engine::SceneObject* FindSceneObjectWithTagInChilds(Engine::SceneObject* o,
                                                               std::string_view tag);
    static Engine::SceneObject* FindSceneObjectWithNameInChilds(Engine::SceneObject* o,
                                                                std::string_view name);
    static std::vector<Engine::SceneObject*> FindAllSceneObjectsWithNameInChilds(
        Engine::SceneObject* o, std::string_view name);
    static void FindAllSceneObjectsWithNameInChilds(Engine::SceneObject* o, std::string_view name,
                                                    std::vector<Engine::SceneObject*>& list);
    // Direct children only.
    static Engine::SceneObject* GetChildByName(Engine::SceneObject* o, std::string_view childName);

    template <class T>
    static T* FindSceneObjectWithComponentInChilds(Engine::SceneObject* o) {
        if (T* own = o->GetComponent<T>()) return own;
        for (Engine::Transform* child : o->transform()->children())
            if (T* found = FindSceneObjectWithComponentInChilds<T>(child->sceneObject()))
                return found;
        return nullptr;
    }
    // The first T of every object that has one, in pre-order.
    template <class T>
    static std::vector<T*> FindAllSceneObjectsWithComponentInChilds(Engine::SceneObject* o) {
        std::vector<T*> out;
        CollectFirst<T>(o, out);
        return out;
    }
    // Own first T, else the engine's search of the active descendants.
    template <class T>
    static T* GetComponentOnSelfOrInChilds(Engine::SceneObject* o) {
        if (T* own = o->GetComponent<T>()) return own;
        return o->GetComponentInChildren<T>();
    }
    // Every live T of every object in pre-order, active or not.
    template <class T>
    static std::vector<T*> GetComponentsOnSelfOrInChilds(Engine::SceneObject* o) {
        std::vector<T*> out;
        CollectAll<T>(o, out);
        return out;
    }

    // ---- components by interface, required and added components

    // T may be an interface or a component class; null when none qualifies.
    template <class T>
    static T* GetComponentByInterface(Engine::SceneObject* o) {
        return o->GetComponent<T>();
    }
    // Own components first, then the active descendants' depth-first.
    template <class T>
    static T* GetComponentByInterfaceInChildren(Engine::SceneObject* o) {
        return o->GetComponentInChildren<T>(false);
    }
    template <class T>
    static std::vector<T*> GetComponentsByInterface(Engine::SceneObject* o) {
        std::vector<T*> out;
        out.reserve(o->componentCount());
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (T* t = dynamic_cast<T*>(o->GetComponentAt(i))) out.push_back(t);
        return out;
    }
    // The first enabled behaviour implementing ISprite; null for a dead object.
    static ISprite* GetISprite(Engine::SceneObject* o);

    // Logs "Requested component '<T>' is not available in game object
    // <hierarchy name>." (warning, or error with useLogError) and returns
    // null when the object has no T.
    template <class T>
    static T* GetComponentAndWarnIfMissing(Engine::SceneObject* o, bool useLogError = false) {
        if (T* found = o->GetComponent<T>()) return found;
        WarnMissing(Engine::TypeName<T>(), o, useLogError);
        return nullptr;
    }
    template <class T>
    static T* GetComponentAndWarnIfMissing(Engine::Component* c, bool useLogError = false) {
        return GetComponentAndWarnIfMissing<T>(c->sceneObject(), useLogError);
    }

    template <class T>
    static T* SafeComponent(Engine::SceneObject* o) {
        if (T* existing = o->GetComponent<T>()) return existing;
        return o->AddComponent<T>();
    }
    template <class T>
    static T* SafeComponent(Engine::Component* c) {
        return SafeComponent<T>(c->sceneObject());
    }

    static Engine::RectTransform* GetRectTransform(Engine::SceneObject* o);

    // ---- copying components

    // Copies the source's settings onto the target with the class's own
    // copy routine and returns the target; null, copying nothing, when the
    // run-time classes differ.
    static Engine::Component* GetCopyOf(Engine::Component* target, const Engine::Component* source);
    template <class T>
    static T* GetCopyOf(Engine::Component* target, const T* source) {
        return dynamic_cast<T*>(GetCopyOf(target, static_cast<const Engine::Component*>(source)));
    }
    // A new component of the source's run-time class with its settings.
    static Engine::Component* AddComponent(Engine::SceneObject* o, const Engine::Component* source);
    // A new T; the settings are copied only when the source is exactly a T
    // (otherwise null, and the new component stays).
    template <class T>
    static T* AddComponent(Engine::SceneObject* o, const T* source) {
        T* added = o->AddComponent<T>();
        return GetCopyOf<T>(added, source);
    }

    // ---- diagnostics

    // Warns "Missing mesh in "<path>"" for every mesh holder without a
    // mesh; true when there was one.
    static bool CheckForMissingMeshes(Engine::SceneObject* o);
    // Adds every renderer material without a main texture that the map does
    // not hold yet; true when this call added one.
    static bool CheckForMissingTextures(Engine::SceneObject* o, MaterialFlags& materials);

    // ---- child sequences

    static DescendantSequence<Engine::Transform*> Enumerate(Engine::Transform* t) {
        return DescendantSequence<Engine::Transform*>(t);
    }
    static DescendantSequence<Engine::SceneObject*> Enumerate(Engine::SceneObject* o) {
        return DescendantSequence<Engine::SceneObject*>(o->transform());
    }
    static DescendantSequence<Engine::SceneObject*> Enumerate(Engine::Component* c) {
        return DescendantSequence<Engine::SceneObject*>(c->transform());
    }
    template <class T>
    static DescendantSequence<Engine::SceneObject*> Enumerate(Engine::SceneObject* o) {
        return DescendantSequence<Engine::SceneObject*>(o->transform(), &HasComponent<T>);
    }
    template <class T>
    static DescendantSequence<Engine::SceneObject*> Enumerate(Engine::Component* c) {
        return Enumerate<T>(c->sceneObject());
    }

  private:
    template <class T>
    static bool HasComponent(const Engine::SceneObject* o) {
        return o->GetComponent<T>() != nullptr;
    }
    template <class T>
    static void CollectFirst(Engine::SceneObject* o, std::vector<T*>& out) {
        if (T* own = o->GetComponent<T>()) out.push_back(own);
        for (Engine::Transform* child : o->transform()->children())
            CollectFirst<T>(child->sceneObject(), out);
    }
    template <class T>
    static void CollectAll(Engine::SceneObject* o, std::vector<T*>& out) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Engine::Component* c = o->GetComponentAt(i);
            if (!Engine::IsAlive(c)) continue;
            if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        for (Engine::Transform* child : o->transform()->children())
            CollectAll<T>(child->sceneObject(), out);
    }
    static void WarnMissing(const std::string& typeName, const Engine::SceneObject* o,
                            bool useLogError);
    static std::string GetNameWithPredecessors(const Engine::SceneObject* o);
    static bool CheckForMissingMeshes(Engine::SceneObject* o, bool found);

    static std::string stringBuilderForGetNamePath;
};

}  // namespace Tavrix

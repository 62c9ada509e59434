#pragma once
// Scene objects: a name, a tag, an own active flag and the derived
// active-in-hierarchy state, a transform and an ordered list of components.
// The scene owns them; keep a Ref<SceneObject> to refer to one.
//
// "Compatible with T" is dynamic_cast: T itself, a class derived from it or
// an implementer of the interface T.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"

namespace Engine {

class SceneObject final : public Object {
  public:
    static constexpr const char* kDefaultName = "New Scene Object";
    static constexpr const char* kDefaultTag = "Untagged";

    // A new active object at the scene root.
    static SceneObject* Create(std::string name = kDefaultName);

    ~SceneObject() override;

    Transform* transform() const noexcept { return transform_; }

    const std::string& tag() const noexcept { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return tag_ == tag; }

    bool activeSelf() const noexcept { return activeSelf_; }
    bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    void SetActive(bool active);

    bool dontDestroyOnLoad() const noexcept { return dontDestroyOnLoad_; }

    // Adds a new T: Awake at once when the object is active in the
    // hierarchy, then OnEnable when enabled. A transform class replaces the
    // object's transform (keeping its values, parent and children) unless
    // the transform already is one; the object's transform is returned then.
    template <class T>
    T* AddComponent();
    // The same for a class known at run time by its type record (as
    // another component's typeInfo() gives it).
    Component* AddComponent(const ComponentTypeInfo& info);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth-first, self first; objects not active in the hierarchy are
    // skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    std::size_t componentCount() const noexcept { return components_.size(); }
    // The component at an index in component order (the transform is 0).
    Component* GetComponentAt(std::size_t index) const {
        if (index >= components_.size()) ThrowComponentIndex();
        return components_[index].get();
    }

    // Calls the message's handler on every component of this object that
    // answers it (disabled ones included); nothing on an inactive object.
    // RequireReceiver logs an error when nobody answered.
    void SendMessage(std::string_view message,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same on this object and every active descendant, depth-first.
    void BroadcastMessage(std::string_view message,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // The first object active in the hierarchy with this name, depth-first
    // over the scene's roots; null when none.
    static SceneObject* Find(std::string_view name);

    // A deep clone of the original and its descendants, components included
    // (each class's clone routine), named "<name>(Clone)". Without a parent
    // it goes to the scene root at the original's world position and
    // rotation; with one, it keeps the original's local values under it
    // (or keeps its world placement when instantiateInWorldSpace). Awake
    // and OnEnable run for the active parts once the whole clone exists.
    static SceneObject* Instantiate(const SceneObject* original);
    static SceneObject* Instantiate(const SceneObject* original, Transform* parent,
                                    bool instantiateInWorldSpace = false);

    std::string ToString() const override;

  protected:
    void DestroyNow() override;

  private:
    friend class SceneRuntime;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    [[noreturn]] static void ThrowComponentIndex();
    struct NoTransform {};
    explicit SceneObject(NoTransform) {}

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (Transform* child : transform_->children())
            child->owner_->CollectInChildren(out, includeInactive);
    }
    Component* AttachComponent(std::unique_ptr<Component> component, const ComponentTypeInfo& info);
    Transform* ReplaceTransform(std::unique_ptr<Transform> replacement,
                                const ComponentTypeInfo& info);

    std::string tag_ = kDefaultTag;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dontDestroyOnLoad_ = false;
    bool destroying_ = false;
    int sceneHandle_ = 0;         // the open scene of a root (SceneManager)
    std::size_t sceneIndex_ = 0;  // place in the runtime's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::AddComponent() {
    const ComponentTypeInfo& info = ComponentTypeOf<T>();
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* existing = dynamic_cast<T*>(transform_)) return existing;
        return static_cast<T*>(ReplaceTransform(std::make_unique<T>(), info));
    } else {
        return static_cast<T*>(AttachComponent(std::make_unique<T>(), info));
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children())
        if (auto* found = child->sceneObject()->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner_ ? owner_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace Engine

#pragma once
// Data assets: engine objects that live outside any scene. The engine owns
// them from creation until they are destroyed (Object::Destroy or
// DestroyImmediate); everyone else holds a Ref. A data asset is enabled as
// soon as it exists, as a loaded asset is.

#include <memory>
#include <utility>

#include "engine/scene/object.h"

namespace Engine {

class SceneRuntime;

namespace detail {
Object* AdoptAsset(std::unique_ptr<Object> asset);
}  // namespace detail

// Creates an engine-owned asset of any object class (meshes, materials...).
template <class T, class... Args>
T* CreateAsset(Args&&... args) {
    static_assert(std::is_base_of_v<Object, T>);
    return static_cast<T*>(detail::AdoptAsset(std::make_unique<T>(std::forward<Args>(args)...)));
}

class ScriptableObject : public Object {
  public:
    // A new asset of class T; its Awake and OnEnable run before it returns.
    template <class T>
    static T* CreateInstance() {
        static_assert(std::is_base_of_v<ScriptableObject, T>);
        T* asset = CreateAsset<T>();
        asset->Enable();
        return asset;
    }

  protected:
    ScriptableObject() = default;
    ScriptableObject(const ScriptableObject&) = default;
    ScriptableObject& operator=(const ScriptableObject&) = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void DestroyNow() override;

  private:
    void Enable();
    bool enabled_ = false;
};

// Classes whose stored form differs from their working form convert
// between the two here: before their fields are saved, after they were loaded.
class ISerializationCallbackReceiver {
  public:
    virtual ~ISerializationCallbackReceiver() = default;
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
};

}  // namespace Engine

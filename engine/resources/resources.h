#pragma once
// Built-in resources by path. There is no scene or prefab file format:
// every resource is code registered under its path ("Popups/YesNoPopup"),
// and a path that came from data can only pick what the code registered.
//
//   Resources::RegisterPrefab("Popups/YesNoPopup", [](SceneObject& root) {
//       root.AddComponent<YesNoPopup>()->closeOnYes = true;
//       SceneObject::Create("Title")->transform()->SetParent(root.transform());
//   });
//   SceneObject* popup = Resources::Instantiate("Popups/YesNoPopup");
//
// A prefab's builder fills a root object that the registry makes inactive
// (named after the path's last part), so nothing of the template wakes up
// while it is built or kept. The built template is kept and reused until it
// is destroyed; Instantiate clones it. Assets that are no scene objects
// (settings assets) register a function that makes the object. Main thread only.

#include <functional>
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class Resources {
  public:
    Resources() = delete;

    using PrefabBuilder = std::function<void(SceneObject& root)>;
    using AssetBuilder = std::function<Object*()>;

    // An empty path or a missing builder raises ArgumentNullException
    // naming "path" or "builder"; a path already registered raises
    // ArgumentException naming "path".
    static void RegisterPrefab(const std::string& path, PrefabBuilder builder);
    static void RegisterAsset(const std::string& path, AssetBuilder builder);
    // Forgets the registration and destroys what it built; false when the
    // path was not registered.
    static bool Unregister(const std::string& path);
    static bool IsRegistered(const std::string& path);

    // The resource at the path, built on first need: for a prefab its
    // inactive template root. Null when nothing is registered there or the
    // builder raised (logged) or returned nothing.
    static Object* Load(const std::string& path);
    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(Load(path));
    }

    // A clone of the prefab at the path (under parent when given), active
    // unless asked otherwise; null when the path names no prefab.
    static SceneObject* Instantiate(const std::string& path, Transform* parent = nullptr,
                                    bool inactive = false);

    // Forgets every registration and destroys what was built.
    static void ResetForTests();
};

}  // namespace Engine

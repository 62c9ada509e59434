/*
 * Maps paths to builder functions and keeps the one object each has built. Load runs a builder on
 * first need and again if its object has since been destroyed; Instantiate clones the inactive
 * template that Load returns. The registry is shared, unlocked state.
 */
#include "engine/resources/resources.h"

#include <map>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// Holds either a prefab or an asset builder, never both; Load tells the kind by which one is set.
struct Entry {
    Resources::PrefabBuilder prefab;
    Resources::AssetBuilder asset;
    Ref<Object> built;
};

// A map keeps references to its entries valid while others are added, so a builder may register or
// load other paths while Load holds its entry. It must not unregister its own.
std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> registry;
    return registry;
}

void Add(const std::string& path, Entry entry, bool hasBuilder) {
    if (path.empty()) throw ArgumentNullException("path");
    if (!hasBuilder) throw ArgumentNullException("builder");
    if (!Registry().emplace(path, std::move(entry)).second)
        throw ArgumentException("A resource is already registered at '" + path + "'.", "path");
}

std::string LastPart(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void DestroyBuilt(Entry& entry) {
    if (Object* o = entry.built.get()) Object::DestroyImmediate(o);
    entry.built = nullptr;
}

}  // namespace

void Resources::RegisterPrefab(const std::string& path, PrefabBuilder builder) {
    // Taken before the move, which leaves the function in an unspecified state.
    const bool has = static_cast<bool>(builder);
    Add(path, Entry{std::move(builder), {}, {}}, has);
}

void Resources::RegisterAsset(const std::string& path, AssetBuilder builder) {
    const bool has = static_cast<bool>(builder);
    Add(path, Entry{{}, std::move(builder), {}}, has);
}

bool Resources::Unregister(const std::string& path) {
    auto it = Registry().find(path);
    if (it == Registry().end()) return false;
    DestroyBuilt(it->second);
    Registry().erase(it);
    return true;
}

bool Resources::IsRegistered(const std::string& path) {
    return Registry().count(path) > 0;
}

Object* Resources::Load(const std::string& path) {
    auto it = Registry().find(path);
    if (it == Registry().end()) return nullptr;
    Entry& entry = it->second;
    if (entry.built) return entry.built.get();
    try {
        if (entry.prefab) {
            SceneObject* root = SceneObject::Create(LastPart(path));
            root->SetActive(false);
            Object::DontDestroyOnLoad(root);
            // Stored before the builder runs, so the handler below can destroy a half-filled root,
            // and a nested Load of this path returns the root and does not build again.
            entry.built = root;
            entry.prefab(*root);
        } else {
            entry.built = entry.asset();
        }
    } catch (const std::exception& e) {
        Debug::LogError("Resource '" + path + "' could not be built: " + e.what());
        // Clearing the entry lets the next Load try again.
        DestroyBuilt(entry);
        return nullptr;
    }
    return entry.built.get();
}

SceneObject* Resources::Instantiate(const std::string& path, Transform* parent, bool inactive) {
    auto it = Registry().find(path);
    // Asset paths are turned away here, before Load could build them.
    if (it == Registry().end() || !it->second.prefab) return nullptr;
    auto* templateRoot = dynamic_cast<SceneObject*>(Load(path));
    if (!templateRoot) return nullptr;
    SceneObject* clone = parent ? SceneObject::Instantiate(templateRoot, parent)
                                : SceneObject::Instantiate(templateRoot);
    if (!clone) return nullptr;
    // The clone of an inactive template starts inactive; with inactive set, the caller can finish
    // its setup before anything wakes.
    if (!inactive) clone->SetActive(true);
    return clone;
}

void Resources::ResetForTests() {
    for (auto& [path, entry] : Registry()) DestroyBuilt(entry);
    Registry().clear();
}

}  // namespace Engine

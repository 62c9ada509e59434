/*
 * Turns popup names into live popup instances. Initialize reads the two serialized lists once into
 * lookup maps, and templates registered at run time sit in a third. GetTemplate searches the three
 * in a fixed order, Create clones what it finds and stamps the name on the clone, and Show hands
 * the clone to the stored manager. GetTemplate throws until Initialize has run, while Register and
 * Unregister work at any time.
 */
#include "framework/presentation/popups/popup_factory.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/system/application.h"
#include "framework/presentation/popups/popup.h"
#include "framework/presentation/popups/popup_manager.h"

namespace Tavrix {

// A clone carries the lists; it is initialised on its own.
PopupFactory::PopupFactory(const PopupFactory& other)
    : Behaviour(other),
      popupTemplates(other.popupTemplates),
      dynamicLoadedPopups(other.dynamicLoadedPopups) {}

// The target keeps its own manager, lookup maps and initialised flag; only the lists are replaced.
PopupFactory& PopupFactory::operator=(const PopupFactory& other) {
    popupTemplates = other.popupTemplates;
    dynamicLoadedPopups = other.dynamicLoadedPopups;
    return *this;
}

void PopupFactory::setPopupManager(PopupManager* manager) {
    popupManager_ = manager;
}

// Only the first call has an effect, so entries added to the lists later do not reach the maps.
// Bad entries are skipped, not fatal, and the first of several equal keys wins: with "Shop" at
// indexes 0 and 3, index 3 is dropped.
void PopupFactory::Initialize(PopupManager* manager) {
    if (isInitialized_) return;
    popupManager_ = manager;
    isInitialized_ = true;
    const bool debug = Engine::Application::IsDebugBuild();
    for (std::size_t i = 0; i < popupTemplates.size(); ++i) {
        const auto& entry = popupTemplates[i];
        if (entry.Key.empty() || !entry.Value) {
            if (debug)
                Engine::Debug::LogError(
                    "Invalid entry (missing key or value) at index=" + std::to_string(i) +
                    " in Popup Factory at list Popup Templates.");
            continue;
        }
        if (staticTemplates.count(entry.Key)) {
            if (debug)
                Engine::Debug::LogError("More than one element with key='" + entry.Key +
                                        "' in Popup Factory at list Popup Templates.");
            continue;
        }
        staticTemplates.emplace(entry.Key, entry.Value);
        // The entry is in the map by now, so a template without a popup still resolves in
        // GetTemplate and fails only in Create.
        if (!entry.Value->GetComponent<Popup>())
            Engine::Debug::LogError("Invalid entry at index=" + std::to_string(i) +
                                    " in Popup Factory at list Popup Templates. Template does "
                                    "not contain Popup component.");
        if (!Engine::Application::IsEditor()) entry.Value->SetActive(false);
    }
    for (std::size_t i = 0; i < dynamicLoadedPopups.size(); ++i) {
        const auto& entry = dynamicLoadedPopups[i];
        if (entry.Key.empty() || entry.Value.empty()) {
            if (debug)
                Engine::Debug::LogError(
                    "Invalid entry (missing key or value) at index=" + std::to_string(i) +
                    " in Popup Factory at list Dynamic Loaded Popups.");
            continue;
        }
        if (dynamicLoaded.count(entry.Key)) {
            if (debug)
                Engine::Debug::LogError("More than one element with key='" + entry.Key +
                                        "' in Popup Factory at list Dynamic Loaded Popups.");
            continue;
        }
        // Both entries stay, because GetTemplate falls back to the static one when the resource
        // does not load.
        if (debug && staticTemplates.count(entry.Key))
            Engine::Debug::LogWarning(
                "Popup with this same name was defined previously in Popup Templates, Dynamic "
                "Loaded Popups entry will obscure previous one.");
        dynamicLoaded.emplace(entry.Key, entry.Value);
    }
}

Engine::SceneObject* PopupFactory::GetTemplate(const std::string& name) {
    if (!isInitialized_)
        throw Engine::InvalidOperationException("Popup factory is not initialized.");
    // An entry whose object is gone counts as absent, so the lists get their turn.
    if (auto it = runtimeManagedTemplates.find(name);
        it != runtimeManagedTemplates.end() && it->second)
        return it->second.get();
    if (auto it = dynamicLoaded.find(name); it != dynamicLoaded.end())
        if (auto* loaded = Engine::Resources::Load<Engine::SceneObject>(it->second)) return loaded;
    if (auto it = staticTemplates.find(name); it != staticTemplates.end()) return it->second.get();
    return nullptr;
}

Popup* PopupFactory::Create(const std::string& name) {
    Engine::SceneObject* templateObject = GetTemplate(name);
    if (!templateObject) throw Engine::Exception("Invalid popup name='" + name + "'");
    // Initialize switched off the scene templates only; loaded and registered ones are switched
    // off here, before they are cloned.
    if (!Engine::Application::IsEditor()) templateObject->SetActive(false);
    Engine::SceneObject* clone = Engine::SceneObject::Instantiate(templateObject);
    if (!clone)
        throw Engine::Exception("Invalid template for popup name name='" + name +
                                "' - can't instantiate game object.");
    auto* popup = clone->GetComponent<Popup>();
    if (!popup) {
        // The clone has no other owner yet, so it must go before the throw or it would stay in the
        // scene.
        Engine::Object::DestroyImmediate(clone);
        throw Engine::Exception("Invalid template for popup name name='" + name +
                                "' - can't get Popup component.");
    }
    // The manager compares this identifier with its singletonPopups, so it has to be set before
    // the popup is shown.
    popup->setIdentifier(name);
    return popup;
}

Popup* PopupFactory::Show(const std::string& name, Popup* parentPopup) {
    Popup* popup = Create(name);
    popup->Show(popupManager(), parentPopup);
    return popup;
}

// A name from the lists is accepted and hides the listed template. A name registered here must be
// unregistered first, even if its object is gone, since the check looks at the key alone.
void PopupFactory::Register(const std::string& name, Engine::SceneObject* templateObject) {
    if (name.empty()) throw Engine::ArgumentNullException("Invalid name.");
    if (!templateObject) throw Engine::ArgumentNullException("Invalid template.");
    if (runtimeManagedTemplates.count(name))
        throw Engine::ArgumentException("An item with the same key has already been added.");
    runtimeManagedTemplates.emplace(name, templateObject);
}

// An unknown name is ignored. Once the entry is removed, a listed template of the same name is
// found again.
void PopupFactory::Unregister(const std::string& name) {
    if (name.empty()) throw Engine::ArgumentNullException("Invalid name.");
    runtimeManagedTemplates.erase(name);
}

// In a player build this answers true without looking anything up, so even an unknown name passes;
// the real check runs in the editor and needs Initialize first.
bool PopupFactory::CheckPopup(const std::string& name, PopupTypeTest isOfType) {
    if (Engine::Application::IsPlaying() && !Engine::Application::IsEditor()) return true;
    Engine::SceneObject* templateObject = GetTemplate(name);
    if (!templateObject) return false;
    auto* popup = templateObject->GetComponent<Popup>();
    if (!popup) return false;
    return isOfType ? isOfType(popup) : true;
}

}  // namespace Tavrix

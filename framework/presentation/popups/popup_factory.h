#pragma once
// Makes popups by name from templates: scene templates listed on the
// component, built-in resources by path (loaded when first needed), and
// templates registered at run time, which take precedence over both lists.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "framework/foundation/collections/serializable_dictionaries.h"

namespace Tavrix {

class Popup;
class PopupManager;

using StringSceneObjectPair = Pair<std::string, Engine::Ref<Engine::SceneObject>>;
using StringStringPair = Pair<std::string, std::string>;

class PopupFactory : public Engine::Behaviour {
  public:
    std::vector<StringSceneObjectPair> popupTemplates;
    std::vector<StringStringPair> dynamicLoadedPopups;

    PopupManager* popupManager() const noexcept { return popupManager_.get(); }
    void setPopupManager(PopupManager* manager);

    void Initialize(PopupManager* manager);
    bool isInitialized() const noexcept { return isInitialized_; }

    Engine::SceneObject* GetTemplate(const std::string& name);
    Popup* Create(const std::string& name);
    Popup* Show(const std::string& name, Popup* parentPopup);
    void Register(const std::string& name, Engine::SceneObject* templateObject);
    void Unregister(const std::string& name);
    // Whether the name gives a template carrying a popup, and with isOfType
    // given, whether that popup is of the class it tests.
    using PopupTypeTest = bool (*)(const Popup*);
    bool CheckPopup(const std::string& name, PopupTypeTest isOfType = nullptr);
    template <class T>
    bool CheckPopup(const std::string& name) {
        return CheckPopup(name,
                          [](const Popup* p) { return dynamic_cast<const T*>(p) != nullptr; });
    }

    PopupFactory() = default;
    PopupFactory(const PopupFactory& other);
    PopupFactory& operator=(const PopupFactory& other);

  private:
    Engine::Ref<PopupManager> popupManager_;
    std::map<std::string, Engine::Ref<Engine::SceneObject>> staticTemplates;
    std::map<std::string, std::string> dynamicLoaded;
    std::map<std::string, Engine::Ref<Engine::SceneObject>> runtimeManagedTemplates;
    bool isInitialized_ = false;
};

}  // namespace Tavrix

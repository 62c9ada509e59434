#pragma once
// Small building blocks that live on scene objects or in data assets:
// notification components that turn the per-frame and life-cycle hooks into
// events, two size followers for UI layout, the back-key button, touch-or-
// click input, name-keyed lookups of child objects and of listed templates,
// a colour list asset, inspector markers and a null-safe clean-up call.
//
// Settings that scenes and assets fill in are public fields; a copy made by
// Instantiate takes them over, never the subscribers or cached look-ups.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scriptable_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"

namespace Tavrix {

// Raises onUpdate with its object every frame while enabled.
class SceneObjectUpdateNotification final : public Engine::Behaviour {
  public:
    SceneObjectUpdateNotification() = default;
    SceneObjectUpdateNotification(const SceneObjectUpdateNotification&) = default;
    SceneObjectUpdateNotification& operator=(const SceneObjectUpdateNotification&) = default;

    Engine::NotCloned<Engine::CallbackList<Engine::SceneObject*>> onUpdate;

  private:
    void Update() override;
};

// Raises one event per life-cycle hook of the component, with its object.
class SceneObjectLifeCycleNotifications final : public Engine::Behaviour {
  public:
    SceneObjectLifeCycleNotifications() = default;
    SceneObjectLifeCycleNotifications(const SceneObjectLifeCycleNotifications&) = default;
    SceneObjectLifeCycleNotifications& operator=(const SceneObjectLifeCycleNotifications&) =
        default;

    Engine::NotCloned<Engine::CallbackList<Engine::SceneObject*>> onAwake;
    Engine::NotCloned<Engine::CallbackList<Engine::SceneObject*>> onStart;
    Engine::NotCloned<Engine::CallbackList<Engine::SceneObject*>> onDestroy;
    Engine::NotCloned<Engine::CallbackList<Engine::SceneObject*>> onEnable;
    Engine::NotCloned<Engine::CallbackList<Engine::SceneObject*>> onDisable;

  private:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// The object's direct children by name (or, with useNameAliases, by each
// comma-separated piece of the name), built on the first read and kept.
class SceneObjectDictionary : public Engine::Behaviour {
  public:
    using Map = std::unordered_map<std::string, Engine::Ref<Engine::SceneObject>>;

    SceneObjectDictionary() = default;
    SceneObjectDictionary(const SceneObjectDictionary&) = default;
    SceneObjectDictionary& operator=(const SceneObjectDictionary&) = default;

    bool useNameAliases = false;

    // Two children (or aliases) with one key make the first read raise
    // ArgumentException "An item with the same key has already been added.";
    // the entries added before stay, and later reads return them.
    const Map& dict();

  private:
    Engine::NotCloned<std::optional<Map>> _dict;
};

// Makes the object's rect size follow another rect's size plus offsets.
class ContentSizeController : public Engine::Behaviour {
  public:
    ContentSizeController() = default;
    ContentSizeController(const ContentSizeController&) = default;
    ContentSizeController& operator=(const ContentSizeController&) = default;

    bool controlWidth = false;
    bool controlHeight = false;
    float addToWidth = 0;
    float addToHeight = 0;
    Engine::Ref<Engine::RectTransform> followTransform;

    // The object's own rect transform, looked up once.
    Engine::RectTransform* ownTransform();
    // Runs the per-frame step now.
    void ForceUpdate() { Update(); }

  protected:
    // The per-frame step; a derived component may replace it.
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        followTransform = map.Remap(followTransform);
    }

  private:
    Engine::NotCloned<Engine::Ref<Engine::RectTransform>> _ownTransform;
};

// Makes the object's layout element prefer another rect's size plus
// offsets, optionally times the object's own local scale.
class LayoutElementSizeController : public Engine::Behaviour {
  public:
    LayoutElementSizeController() = default;
    LayoutElementSizeController(const LayoutElementSizeController&) = default;
    LayoutElementSizeController& operator=(const LayoutElementSizeController&) = default;

    bool controlWidth = false;
    bool controlHeight = false;
    float addToWidth = 0;
    float addToHeight = 0;
    bool includeScale = false;
    Engine::Ref<Engine::RectTransform> followTransform;

    // The object's own layout element, looked up once.
    Engine::LayoutElement* layoutElement();
    void ForceUpdate() { Update(); }

  protected:
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        followTransform = map.Remap(followTransform);
    }

  private:
    Engine::NotCloned<Engine::Ref<Engine::LayoutElement>> _layoutElement;
};

// Clicks the object's button when the back key (Escape) goes down and the
// button is interactable.
class AndroidBackButton : public Engine::Behaviour {
  public:
    AndroidBackButton() = default;
    AndroidBackButton(const AndroidBackButton&) = default;
    AndroidBackButton& operator=(const AndroidBackButton&) = default;

    Engine::NotCloned<Engine::Ref<Engine::Button>> button;

  protected:
    void Awake() override;
    void Update() override;
};

// A data asset of templates listed under keys.
class SceneObjectList : public Engine::ScriptableObject {
  public:
    struct Link {
        std::string key;
        Engine::Ref<Engine::SceneObject> templateObject;
    };

    std::vector<Link> list;
    std::unordered_map<std::string, Engine::Ref<Engine::SceneObject>> dict;

    // The template under the key; null for an empty or unknown key. Rebuilds
    // the map from the list first (the first link of a key wins).
    Engine::SceneObject* GetObject(std::string_view key);

  protected:
    void OnEnable() override { Rebuild(); }

  private:
    void Rebuild();
};

// A data asset holding a list of colours.
class ColorList : public Engine::ScriptableObject {
  public:
    struct ColorObject {
        Engine::Color color{0, 0, 0, 1};
    };
    std::vector<ColorObject> list;
};

// Inspector markers: how an editor shows a field; nothing at run time.
struct SoundIDEnum {};

class CustomTitleAttribute {
  public:
    CustomTitleAttribute(std::optional<std::string> customTitle,
                         std::optional<std::string> customTooltip)
        : title(std::move(customTitle)), tooltip(std::move(customTooltip)) {}
    std::optional<std::string> title;
    std::optional<std::string> tooltip;
};

class CustomTooltipAttribute : public CustomTitleAttribute {
  public:
    explicit CustomTooltipAttribute(std::string customTooltip)
        : CustomTitleAttribute(std::nullopt, std::move(customTooltip)) {}
};

class ICleanable {
  public:
    virtual ~ICleanable() = default;
    virtual void Cleanup() = 0;
};

class CleanableObjectUtils {
  public:
    CleanableObjectUtils() = delete;
    // Cleanup() on a non-null target.
    static void SafeCleanup(ICleanable* target) {
        if (target) target->Cleanup();
    }
};

// Touch input where there is touch, the mouse otherwise.
class InputExtended {
  public:
    InputExtended() = delete;

    // With touches present: whether the touch at the index began this
    // frame; otherwise (or when it did not) whether that mouse button went
    // down this frame.
    static bool HasJustStartedTouchingOrClicked(int fingerOrButtonIndex);
    // With touches present the touch's position; else the mouse position
    // while that button is held; else (0, 0). Screen pixels.
    static Engine::Vector2 GetTouchOrClickPosition(int fingerOrButtonIndex);
};

}  // namespace Tavrix

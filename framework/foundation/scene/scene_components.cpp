/*
 * Runs the per-frame and life-cycle work of the small scene components and answers the lookups and
 * input queries beside them. The notification components hand their own object to subscribers. The
 * two size followers read the followed rect's sizeDelta each frame and write the result to a
 * target on their own object, which they look up lazily and keep. The child dictionary is filled
 * once and then kept, whereas the template list refreshes its map from a non-empty list at each
 * lookup.
 */
#include "framework/foundation/scene/scene_components.h"

#include "engine/core/errors.h"
#include "engine/system/input.h"

namespace Tavrix {

void SceneObjectUpdateNotification::Update() {
    if (!onUpdate.Empty()) onUpdate.Raise(sceneObject());
}

void SceneObjectLifeCycleNotifications::Awake() {
    if (!onAwake.Empty()) onAwake.Raise(sceneObject());
}
void SceneObjectLifeCycleNotifications::Start() {
    if (!onStart.Empty()) onStart.Raise(sceneObject());
}
void SceneObjectLifeCycleNotifications::OnEnable() {
    if (!onEnable.Empty()) onEnable.Raise(sceneObject());
}
void SceneObjectLifeCycleNotifications::OnDisable() {
    if (!onDisable.Empty()) onDisable.Raise(sceneObject());
}
void SceneObjectLifeCycleNotifications::OnDestroy() {
    if (!onDestroy.Empty()) onDestroy.Raise(sceneObject());
}

const SceneObjectDictionary::Map& SceneObjectDictionary::dict() {
    if (_dict) return *_dict;
    // Kept before filling, so a duplicate leaves what was added so far.
    Map& map = _dict.emplace();
    // Tests for the key first because emplace on an unordered_map silently ignores a second entry
    // under a key it already holds.
    auto add = [&map](std::string key, Engine::SceneObject* child) {
        if (map.count(key))
            throw Engine::ArgumentException("An item with the same key has already been added.");
        map.emplace(std::move(key), child);
    };
    for (Engine::Transform* t : transform()->children()) {
        Engine::SceneObject* child = t->sceneObject();
        const std::string& name = child->name();
        if (!useNameAliases) {
            // Without aliases the whole name is one key, commas included.
            add(name, child);
            continue;
        }
        // For the name "a,,bc" commas are found at 1 and 2, so "a" is added, the empty piece at 2
        // is skipped, and the last piece, closed by the end of the name at 5, adds "bc". Start
        // then becomes 6 and the loop ends. Spaces beside a comma stay in the key, and an empty
        // name adds nothing.
        std::size_t start = 0;
        while (start <= name.size()) {
            std::size_t comma = name.find(',', start);
            if (comma == std::string::npos) comma = name.size();
            if (comma > start) add(name.substr(start, comma - start), child);
            start = comma + 1;
        }
    }
    return map;
}

Engine::RectTransform* ContentSizeController::ownTransform() {
    // A plain Transform fails the cast and leaves null, so the cast runs again at the next call.
    if (!_ownTransform) _ownTransform = dynamic_cast<Engine::RectTransform*>(transform());
    return _ownTransform.get();
}

void ContentSizeController::Update() {
    if (!followTransform) return;
    Engine::RectTransform* own = ownTransform();
    if (!own) return;
    const Engine::Vector2 followed = followTransform->sizeDelta();
    const Engine::Vector2 current = own->sizeDelta();
    if (controlWidth && controlHeight) {
        own->setSizeDelta({followed.x + addToWidth, followed.y + addToHeight});
    } else if (controlWidth) {
        // The setter takes both axes, so the one not controlled is written back unchanged:
        // following 200 by 50 with addToWidth 20 gives a width of 220 and the old height.
        own->setSizeDelta({followed.x + addToWidth, current.y});
    } else if (controlHeight) {
        own->setSizeDelta({current.x, followed.y + addToHeight});
    }
}

Engine::LayoutElement* LayoutElementSizeController::layoutElement() {
    if (!_layoutElement) _layoutElement = GetComponent<Engine::LayoutElement>();
    return _layoutElement.get();
}

void LayoutElementSizeController::Update() {
    if (!followTransform) return;
    Engine::LayoutElement* element = layoutElement();
    if (!element) return;
    const Engine::Vector2 followed = followTransform->sizeDelta();
    // This is the scale of the object itself, not of the followed rect, and it multiplies the
    // offset too: (100 + 20) * 0.5 gives 60.
    const Engine::Vector3 scale = transform()->localScale();
    if (controlWidth)
        element->setPreferredWidth((followed.x + addToWidth) * (includeScale ? scale.x : 1.0f));
    if (controlHeight)
        element->setPreferredHeight((followed.y + addToHeight) * (includeScale ? scale.y : 1.0f));
}

void AndroidBackButton::Awake() {
    // Stays null on an object without a button, which Update tests before each use.
    button = GetComponent<Engine::Button>();
}

void AndroidBackButton::Update() {
    if (button && button->interactable() && Engine::Input::GetKeyDown(Engine::KeyCode::Escape))
        button->onClick().Invoke();
}

void SceneObjectList::Rebuild() {
    if (list.empty()) return;
    dict.clear();
    dict.reserve(list.size());
    for (const Link& link : list) {
        // Skipped links do not claim their key, so a later link with the same key and a live
        // template is still taken.
        if (link.key.empty() || !link.templateObject) continue;
        dict.emplace(link.key, link.templateObject);  // the first link of a key wins
    }
}

Engine::SceneObject* SceneObjectList::GetObject(std::string_view key) {
    if (key.empty()) return nullptr;
    // Refreshing here lets a lookup see links added or edited since the last one, at a cost that
    // grows with the list.
    Rebuild();
    auto it = dict.find(std::string(key));
    return it == dict.end() ? nullptr : it->second.get();
}

// The one index is read both as a touch index and as a mouse button number.
bool InputExtended::HasJustStartedTouchingOrClicked(int fingerOrButtonIndex) {
    if (Engine::Input::touchCount() > 0 &&
        Engine::Input::GetTouch(fingerOrButtonIndex).phase == Engine::TouchPhase::Began)
        return true;
    return Engine::Input::GetMouseButtonDown(fingerOrButtonIndex);
}

Engine::Vector2 InputExtended::GetTouchOrClickPosition(int fingerOrButtonIndex) {
    if (Engine::Input::touchCount() > 0)
        return Engine::Input::GetTouch(fingerOrButtonIndex).position;
    if (Engine::Input::GetMouseButton(fingerOrButtonIndex)) {
        const Engine::Vector3 mouse = Engine::Input::mousePosition();
        return {mouse.x, mouse.y};
    }
    // A real pointer position can also be (0, 0), so this value alone does not tell a caller that
    // nothing is pressed.
    return Engine::Vector2::zero();
}

}  // namespace Tavrix

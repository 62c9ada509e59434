/*
 * Places objects in answer to engine callbacks and switches children on and off. The collider is
 * refitted when its rectangle changes size; both position controllers recompute on enabling and on
 * updates while isUpdating is set, writing the world position first and the local one after it, so
 * that local z ends at 0. The switch keeps no state of its own: it reads from the scene which
 * children are active.
 */
#include "framework/presentation/widgets/scene_components.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/system/screen.h"
#include "framework/services/io/log_to_file.h"

namespace Tavrix {

void BoxCollider2DAnchor::OnRectTransformDimensionsChange() {
    if (!myTransform) myTransform = Engine::ComponentCast<Engine::RectTransform>(transform());
    if (!boxCollider) boxCollider = GetComponent<Engine::BoxCollider2D>();
    Engine::RectTransform* rect = myTransform.get();
    Engine::BoxCollider2D* box = boxCollider.get();
    // With no rectangle or no box there is nothing to fit, so this component switches itself off.
    if (!rect || !box) {
        setEnabled(false);
        return;
    }
    const Engine::Rect r = rect->rect();
    // With x -50, width 100, anchors 0 and 1, left 10 and right 20, the box spans -40 to 30: width
    // 70, offset -5.
    const float xMin = r.x + r.width * anchorMin.x, xMax = r.x + r.width * anchorMax.x;
    const float yMin = r.y + r.height * anchorMin.y, yMax = r.y + r.height * anchorMax.y;
    const float width = (xMax - right) - (xMin + left);
    const float height = (yMax - top) - (yMin + bottom);
    // Insets can use up the whole area; the box is then disabled with its last size kept, and
    // comes back once there is room.
    if (width > 0 && height > 0) {
        box->setOffset(
            Engine::Vector2((xMin + xMax + left - right) / 2, (yMin + yMax + bottom - top) / 2));
        box->setSize(Engine::Vector2(width, height));
        box->setEnabled(true);
    } else {
        box->setEnabled(false);
    }
}

void NormalizedPositionController::OnEnable() {
    if (isUpdating) UpdatePosition();
}

void NormalizedPositionController::Update() {
    if (isUpdating) UpdatePosition();
}

void NormalizedPositionController::UpdatePosition() {
    Engine::Transform* t = transform();
    const Engine::Vector3 now = t->position();
    // An axis that is not controlled keeps its world coordinate. A normalizedPos of 0.5 with
    // offset 0.1 on a screen 1000 wide gives x 600.
    const float x = controlX ? (normalizedPos.x + offset.x) * Engine::Screen::width() : now.x;
    const float y = controlY ? (normalizedPos.y + offset.y) * Engine::Screen::height() : now.y;
    t->setPosition(Engine::Vector3(x, y, 0));
    const Engine::Vector3 parentScale =
        t->parent() ? t->parent()->lossyScale() : Engine::Vector3::one();
    const Engine::Vector3 local = t->localPosition();
    t->setLocalPosition(Engine::Vector3(local.x * parentScale.x, local.y * parentScale.y, 0));
}

Engine::Vector3 SnapToObjectController::LerpWithoutClamp(Engine::Vector3 A, Engine::Vector3 B,
                                                         float t) {
    return A + (B - A) * t;
}

void SnapToObjectController::UpdatePosition() {
    if (!source || !target) return;
    const Engine::Vector3 on =
        LerpWithoutClamp(source->position(), target->position(), normalizedPathFactor);
    Engine::Transform* t = transform();
    const Engine::Vector3 now = t->position();
    t->setPosition(
        Engine::Vector3(controlX ? on.x : now.x, controlY ? on.y : now.y, controlZ ? on.z : now.z));
    const Engine::Vector3 local = t->localPosition();
    t->setLocalPosition(Engine::Vector3(local.x, local.y, 0));
}

void SnapToObjectController::UpdatePositionSafely() {
    if (isUpdating) UpdatePosition();
}

void SnapToObjectController::OnEnable() {
    if (isUpdating) UpdatePosition();
}

void SnapToObjectController::Update() {
    // Updating re-arms the flag, so the first Update after isUpdating goes off places the object
    // once more and then stops. The flag starts true, so an object that never had isUpdating set
    // is still placed once.
    if (isUpdating) {
        _isLastChanceToUpdate = true;
        UpdatePosition();
    } else if (_isLastChanceToUpdate) {
        _isLastChanceToUpdate = false;
        UpdatePosition();
    }
}

void SnapToObjectController::RemapReferences(const Engine::CloneMap& map) {
    source = map.Remap(source);
    target = map.Remap(target);
}

std::vector<Engine::SceneObject*> SceneObjectsSwitch::GetSceneObjects() const {
    std::vector<Engine::SceneObject*> out;
    for (Engine::Transform* child : transform()->children()) out.push_back(child->sceneObject());
    return out;
}

void SceneObjectsSwitch::LogNoChildren() const {
    Engine::Debug::Log(DebugName::GetDebugName(*this) + "ToggleNext, no childs!", this);
}

void SceneObjectsSwitch::ToggleNext(bool backwards) {
    std::vector<Engine::SceneObject*> children = GetSceneObjects();
    if (children.empty()) {
        LogNoChildren();
        return;
    }
    if (backwards) std::reverse(children.begin(), children.end());
    bool previousWasActive = false, activated = false;
    for (Engine::SceneObject* child : children) {
        // Read before SetActive overwrites it, so that activity shifts by one place: with B active
        // among A, B, C, B goes off and C on.
        const bool wasActive = child->activeSelf();
        child->SetActive(previousWasActive);
        activated = activated || previousWasActive;
        previousWasActive = wasActive;
    }
    // Reached with no child active before, or only the last one, which wraps round. After a
    // reversal the front is the last child in scene order.
    if (!activated) children.front()->SetActive(true);
}

void SceneObjectsSwitch::SwitchAll(bool enabled) {
    std::vector<Engine::SceneObject*> children = GetSceneObjects();
    if (children.empty()) {
        LogNoChildren();
        return;
    }
    for (Engine::SceneObject* child : children) child->SetActive(enabled);
}

}  // namespace Tavrix

#pragma once
// Scene components that place or show objects: a 2D box collider that
// follows its rectangle's anchors, two position controllers, and a switch
// that shows one child at a time.

#include <vector>

#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace Tavrix {

class BoxCollider2DAnchor : public Engine::Behaviour,
                            public Engine::IRectTransformDimensionsHandler {
  public:
    Engine::Vector2 anchorMin{0, 0};
    Engine::Vector2 anchorMax{1, 1};
    // Insets from the anchored area's edges.
    float left = 0, right = 0, bottom = 0, top = 0;
    Engine::Ref<Engine::RectTransform> myTransform;
    Engine::Ref<Engine::BoxCollider2D> boxCollider;

    void OnRectTransformDimensionsChange() override;
};

class NormalizedPositionController : public Engine::Behaviour {
  public:
    bool isUpdating = false;
    // Fractions of the screen's width and height.
    Engine::Vector2 normalizedPos;
    bool controlX = false, controlY = false;
    Engine::Vector2 offset{0, 0};

    void UpdatePosition();

  protected:
    void OnEnable() override;
    void Update() override;
};

class SnapToObjectController : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::Transform> source, target;
    // 0 at the source, 1 at the target; outside that the path goes on.
    float normalizedPathFactor = 0;
    bool isUpdating = false;
    bool controlX = false, controlY = false, controlZ = false;
    bool _isLastChanceToUpdate = true;

    void UpdatePosition();
    void UpdatePositionSafely();
    static Engine::Vector3 LerpWithoutClamp(Engine::Vector3 A, Engine::Vector3 B, float t);

  protected:
    void OnEnable() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

class SceneObjectsSwitch : public Engine::Behaviour {
  public:
    // The direct children's objects, in order.
    std::vector<Engine::SceneObject*> GetSceneObjects() const;
    // Moves the one active child a step forward (backward), wrapping round.
    void ToggleNext(bool backwards);
    void SwitchAll(bool enabled);

  private:
    void LogNoChildren() const;
};

}  // namespace Tavrix

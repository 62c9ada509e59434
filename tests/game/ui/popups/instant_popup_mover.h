#pragma once
// A popup provider for tests: popups arrive and leave at once, their
// containers laid over the popups layer as every provider of the game lays
// them.

#include "framework/presentation/popups/popup_tween_providers.h"

namespace PopupTests {

class InstantMover : public Tavrix::BasePopupTweenProvider {
  public:
    void MoveIn2D(Engine::SceneObject*, Engine::RectTransform*, Engine::Vector2,
                  OnComplete onComplete) override {
        onComplete();
    }
    void MoveOut2D(Engine::SceneObject* container, Engine::RectTransform*, Engine::Vector2,
                   OnComplete onComplete) override {
        container->SetActive(false);
        onComplete();
    }
    void Cancel2D(Engine::SceneObject*, Engine::RectTransform*) override {}
};

}  // namespace PopupTests

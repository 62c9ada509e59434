#pragma once
// A clean scene, screen, device and application per test, with helpers
// for rect objects.

#include <string>

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/system/screen.h"
#include "framework/presentation/screen/resolution_detector.h"
#include "framework/presentation/screen/screen_manager.h"
#include "tests/support/scene_fixture.h"

namespace PresentationTest {

class PresentationFixture : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ResetWorld();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        ResetWorld();
    }

    static void ResetWorld() {
        Engine::Screen::ResetForTests();
        Engine::DeviceInfo::ResetForTests();
        Engine::Application::ResetForTests();
        Tavrix::ResolutionDetector::ResetForTests();
        Tavrix::ScreenManager::ClearListenersForTests();
    }

    // A rect object of this size under the parent (none: a root), pivot
    // and anchors at the centre.
    static Engine::RectTransform* MakeRect(const std::string& name,
                                           Engine::Transform* parent = nullptr,
                                           Engine::Vector2 size = {100, 100}) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        auto* r = o->AddComponent<Engine::RectTransform>();
        if (parent) r->SetParent(parent, false);
        r->setSizeDelta(size);
        return r;
    }
};

}  // namespace PresentationTest

/*
 * Resets the static state of the screen, device info, application, resolution detector and screen
 * manager on both sides of a test, so that no setting leaks in from an earlier test or out to a
 * later one.
 */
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
#include "tests/support/rect_helpers.h"
#include "tests/support/scene_fixture.h"

namespace PresentationTest {

class PresentationFixture : public TestSupport::SceneFixture, protected TestSupport::RectHelpers {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ResetWorld();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        // Comes after the base tear-down, so that anything written to the statics while the scene
        // is taken apart is wiped too.
        ResetWorld();
    }

    static void ResetWorld() {
        Engine::Screen::ResetForTests();
        Engine::DeviceInfo::ResetForTests();
        Engine::Application::ResetForTests();
        Tavrix::ResolutionDetector::ResetForTests();
        Tavrix::ScreenManager::ClearListenersForTests();
    }
};

}  // namespace PresentationTest

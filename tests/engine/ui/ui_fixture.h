#pragma once
// A clean scene and screen per test, and a helper that makes UI objects.

#include <string>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/system/screen.h"
#include "engine/ui/graphic.h"
#include "tests/support/rect_helpers.h"
#include "tests/support/scene_fixture.h"

namespace UITest {

class UIFixture : public TestSupport::SceneFixture, protected TestSupport::RectHelpers {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::Screen::ResetForTests();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        Engine::Screen::ResetForTests();
    }

    // A rect with an image covering (x, y) .. (x + w, y + h) in screen pixels
    // (under a screen-space canvas already placed over the screen).
    static Engine::RectTransform* PlaceImage(const std::string& name, Engine::Transform* parent,
                                             Engine::Rect r) {
        Engine::RectTransform* t = MakeRect(name, parent, r.size());
        t->setAnchorMin({0, 0});
        t->setAnchorMax({0, 0});
        t->setPivot({0, 0});
        t->setPosition(Engine::Vector3(r.x, r.y, 0));
        t->sceneObject()->AddComponent<Engine::Image>();
        return t;
    }
};

}  // namespace UITest

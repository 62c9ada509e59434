/*
 * Wires together what a popup needs to open in a test: a layer to sit on, a manager, and a factory
 * that makes popups from registered templates. A test calls Create with a template's name and the
 * expected type, then advances with Tap or Frame.
 */
#pragma once
// A popup manager over a popups layer on a 1280 x 720 screen-space canvas,
// its popups moving in and out at once, and a factory holding the game's
// templates. Frames run on the manual clock.

#include <gtest/gtest.h>

#include <memory>

#include "engine/localization/localization.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_metrics.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_interfaces.h"
#include "framework/presentation/popups/popup_manager.h"
#include "game/ui/popups/game_popups.h"
#include "tests/game/ui/popups/instant_popup_mover.h"
#include "tests/support/scene_fixture.h"

namespace PopupTests {

class PopupFixture : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::Screen::SetResolution(1280, 720);
        Engine::Input::ResetForTests();
        auto* root = Engine::SceneObject::Create("Canvas");
        canvasRect = root->AddComponent<Engine::RectTransform>();
        canvas = root->AddComponent<Engine::Canvas>();
        auto* layer = Engine::SceneObject::Create("Popups Layer");
        auto* layerRect = layer->AddComponent<Engine::RectTransform>();
        layerRect->SetParent(canvasRect, false);
        // Anchors at opposite corners with zero offsets stretch the layer over its whole parent,
        // whatever the canvas size.
        layerRect->setAnchorMin({0, 0});
        layerRect->setAnchorMax({1, 1});
        layerRect->setOffsetMin({0, 0});
        layerRect->setOffsetMax({0, 0});
        auto* host = Engine::SceneObject::Create("Popups");
        manager = host->AddComponent<Tavrix::PopupManager>();
        // The layer and the mover are set before Initialize. The factory then receives a manager
        // that is already initialised, and templates are registered only once the factory is.
        manager->popupsLayer = layer;
        manager->popupTweenProvider = std::make_shared<InstantMover>();
        factory = host->AddComponent<Tavrix::PopupFactory>();
        manager->Initialize();
        factory->Initialize(manager);
        auto* templates = Engine::SceneObject::Create("Popup Templates");
        Charadix::GamePopups::Register(*factory, templates->transform());
    }
    void TearDown() override {
        // The resets follow the base class's own clean-up. Localization and text metrics are
        // included although SetUp leaves them alone, so a test may change either.
        SceneFixture::TearDown();
        Engine::Input::ResetForTests();
        Engine::Localization::LocalizationSettings::ResetForTests();
        Engine::Screen::ResetForTests();
        Engine::TextMetrics::ResetForTests();
    }

    // The cast gives null for a popup of another type too. EXPECT is used because ASSERT cannot
    // return from a function with a result, so the test carries on and the caller may receive
    // null.
    template <class P>
    P* Create(const char* name) {
        auto* popup = dynamic_cast<P*>(factory->Create(name));
        EXPECT_NE(popup, nullptr) << name;
        return popup;
    }
    // A key pressed for one frame.
    static void Tap(Engine::KeyCode key) {
        Engine::Input::TapKey(key);
        Frame();
    }

    Engine::RectTransform* canvasRect = nullptr;
    Engine::Canvas* canvas = nullptr;
    Tavrix::PopupManager* manager = nullptr;
    Tavrix::PopupFactory* factory = nullptr;
};

}  // namespace PopupTests

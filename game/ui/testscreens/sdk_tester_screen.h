#pragma once
// The platform SDK's test scene, built by code in the game's look: the
// twelve buttons, "debugText" and "event" under the names the test screen
// finds them by, and the stats and leaderboards panel (closed) with its
// fields, buttons and row template. The test screen's components live in
// platform/testscreens; the look is a layer above them, so the scene that
// dresses them is built here.

#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/testscreens/game_app_event_handler.h"
#include "platform/testscreens/leaderboards_panel.h"
#include "platform/testscreens/sdk_tester.h"

namespace Charadix {

struct SdkTesterScreen {
    Engine::Ref<Engine::SceneObject> root;  // the canvas
    Engine::Ref<Vantor::TestScreens::SdkTester> tester;
    Engine::Ref<Vantor::TestScreens::LeaderboardsPanel> leaderboards;
    Engine::Ref<Vantor::TestScreens::GameAppEventHandler> events;
    Engine::Ref<Engine::Text> debugText;
    Engine::Ref<Engine::Text> eventText;
};

// A screen-space canvas (1280 units high) with the test screen; the
// platform's provider and an event system are the caller's.
SdkTesterScreen BuildSdkTesterScreen();

}  // namespace Charadix

// The popups of the results' fixture, kept apart from the sound manager's
// headers: the popup factory's and the sound pools' collection helpers each
// declare a Tavrix::Pair of their own.

#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/registry/game_components.h"
#include "game/ui/look/build.h"
#include "game/ui/popups/game_popups.h"
#include "tests/game/ui/popups/instant_popup_mover.h"

namespace Charadix::ResultTests {

Tavrix::PopupManager* InstallPopups(Engine::RectTransform* canvas, Tavrix::GameComponents& registry) {
    auto* layer = Look::Node(canvas, "Popups Layer", Engine::Vector2(0, 0));
    Look::Stretch(layer);
    auto* host = Engine::SceneObject::Create("Popups");
    auto* popups = host->AddComponent<Tavrix::PopupManager>();
    popups->popupsLayer = layer->sceneObject();
    popups->popupTweenProvider = std::make_shared<PopupTests::InstantMover>();
    auto* factory = host->AddComponent<Tavrix::PopupFactory>();
    popups->Initialize();
    factory->Initialize(popups);
    GamePopups::Register(*factory, host->transform());
    registry.Register(popups);
    registry.Register(factory);
    return popups;
}

}  // namespace Charadix::ResultTests

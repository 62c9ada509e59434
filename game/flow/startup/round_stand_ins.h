#pragma once
// What the round asks of the round screen container, until the real one is
// built: the least a round needs to run from the first card to the results
// without a screen. The game's scene registers it; the real container takes
// its place there, on one line.
//
// HeadlessGameplayContainer stands in for the round container and the round
// screen in it. It answers the round the way the players and the screen
// would: the instruction has been read once the round settings' instruction
// delay has passed ("START_COUNTDOWN"), and the permission screen is
// answered by going on without replays ("RESTART_LEVEL", the swipe up past
// it), a frame later. It says the results are up from "SHOW_RESULT_SCREEN"
// until the round restarts or is left. It listens only while its object is
// active, which the round state switches with SetContainerActive.

#include <memory>

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "game/common/components_provider.h"
#include "game/round/recording/recording_interfaces.h"
#include "game/round/settings/gameplay_manager.h"
#include "game/round/state/gameplay_container.h"

namespace Tavrix {
class Event;
class IEventDispatcher;
}  // namespace Tavrix

namespace Charadix {

class DeckData;

class HeadlessGameplayContainer : public Engine::Behaviour, public IGameplayContainer {
  public:
    // Scene-set.
    Engine::Ref<ComponentsProvider> componentsProvider;

    void SetContainerActive(bool active) override;
    void Reset() override;
    bool OnResultsScreen() const override { return onResults_; }

    int resets() const noexcept { return resets_; }

  protected:
    // NullReferenceException without a provider holding a registry.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Listen(bool on);
    void OnRoundSetUp(Tavrix::Event& event);
    void OnShowInstruction(Tavrix::Event& event);
    void OnShowPermissionScreen(Tavrix::Event& event);
    void OnShowResultScreen(Tavrix::Event& event);
    void OnRoundLeft(Tavrix::Event& event);

    Engine::NotCloned<Tavrix::IEventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<bool> listening_ = false;
    Engine::NotCloned<bool> onResults_ = false;
    Engine::NotCloned<int> resets_ = 0;
    Engine::NotCloned<std::shared_ptr<DeckData>> deckData_;
    Engine::NotCloned<Engine::Ref<GameplayManager>> gameplayManager_;
};

}  // namespace Charadix

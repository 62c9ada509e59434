#pragma once
// The sample's screen components: the level selector's list and its
// buttons, the gameplay HUD, the result popup and the level-info popup.
// The components that the states find register themselves in the registry
// under their own type while they live (a provider is required).

#include <string>

#include "engine/core/delegate.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/presentation/popups/popup.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/common/components_provider.h"
#include "game/flow/startup/session_data.h"

namespace Charadix::Sample {

// A component registered in the provider's registry under its own type
// from its creation to its destruction.
class SelfRegistered : public Engine::Behaviour {
  public:
    Engine::Ref<ComponentsProvider> componentProvider;

  protected:
    // ArgumentNullException naming "componentProvider" without a provider.
    void Awake() override;
    void OnDestroy() override;
    virtual void RegisterSelf(Tavrix::GameComponents& registry) = 0;
    virtual void UnregisterSelf(Tavrix::GameComponents& registry) = 0;
    Tavrix::GameComponents* registry() const;

  private:
    bool registered_ = false;
};

// A bar whose fill spans `value` of its width, 0 to 1 (the loading screen's slider).
class SampleProgressBar : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::RectTransform> fill;
    float width = 0;

    float value() const noexcept { return value_; }
    void SetValue(float value);

  protected:
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    float value_ = 0;
};

class LevelSelectorButton : public Engine::Behaviour {
  public:
    int levelIndex = 0;
    Engine::Ref<Engine::Text> levelNumberText;
    Engine::Ref<Engine::Button> button;
    Tavrix::GameComponents* components = nullptr;

    void Init(Tavrix::GameComponents* registry, int index);
    // Shows the level's number, from 1.
    void UpdateView();
    // What a click does: "LEVEL_SELECTED" with the level.
    void OnClick();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

class LevelSelectorManager : public SelfRegistered {
  public:
    // Kept inactive; each level gets a copy.
    Engine::Ref<LevelSelectorButton> buttonTemplate;
    Engine::Ref<Engine::RectTransform> scrollListContent;
    bool initied = false;

    // Once per manager: `count` buttons under the list, numbered from 1.
    void InitLevels(int count);

  protected:
    void RegisterSelf(Tavrix::GameComponents& registry) override { registry.Register(this); }
    void UnregisterSelf(Tavrix::GameComponents& registry) override { registry.Unregister(this); }
};

class GameplayHUD : public SelfRegistered {
  public:
    Engine::Ref<Engine::Text> levelNumber;
    // "LEVEL " and the level's number, from 1.
    void Init(int levelIndex);

  protected:
    void RegisterSelf(Tavrix::GameComponents& registry) override { registry.Register(this); }
    void UnregisterSelf(Tavrix::GameComponents& registry) override { registry.Unregister(this); }
};

class SampleResultPopup : public Tavrix::Popup {
  public:
    using Choice = Engine::Delegate<void(SampleResultPopup*)>;

    Engine::Ref<Engine::Button> finishButton;
    Engine::Ref<Engine::Button> restartButton;
    Engine::Ref<Engine::Text> messageText;
    Engine::Ref<Engine::Text> winsCountText;
    Engine::Ref<Engine::Text> loosesCountText;
    Engine::NotCloned<Choice> onFinish;
    Engine::NotCloned<Choice> onRestart;

    static constexpr Engine::Color kWonColor{0, 1, 0, 1};
    static constexpr Engine::Color kLostColor{1, 0, 0, 1};

    // "YOU WON!" in green or "YOU LOST!" in red, "WINS: " and "LOOSES: "
    // with the counts.
    void Init(bool isWon, int winCount, int loosesCount);
    // The buttons: the choice with the popup, then the popup closes.
    void OnFinishClicked();
    void OnRestartClicked();
    // Lays itself over the manager's container it was moved into.
    void OnQueued() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

// Nothing opens it: its play button raises "goToGameplay", which no state hears.
class LevelInfoPopup : public Tavrix::Popup {
  public:
    Engine::Ref<ComponentsProvider> componentsProvider;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> playButton;
    Engine::Ref<Engine::Text> levelNumberText;

    void OnCloseClicked() { Close(); }
    void OnPlayClicked();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Tavrix::IEventDispatcher* dispatcher_ = nullptr;
    SessionData* sessionData_ = nullptr;  // read by nothing
};

}  // namespace Charadix::Sample

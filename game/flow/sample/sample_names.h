#pragma once
// The names the framework template's sample application speaks: its event
// names, stored keys, the level-selection event, popup names, sound ids and
// scene names. The game itself never
// runs the sample; it lives on as the template's own reference flow.

#include <cstdint>
#include <string>

#include "framework/services/events/event_dispatcher.h"

namespace Charadix::Sample {

class BaseEvents {
  public:
    BaseEvents() = delete;
    static constexpr const char* GoToMainMenu = "goToMainMenu";
    static constexpr const char* GoToLevelSelector = "goToLevelSelector";
    static constexpr const char* GoToGameplay = "goToGameplay";
    static constexpr const char* QuitApplication = "quitApplication";
    static constexpr const char* GameplayWin = "gameplayWin";
    static constexpr const char* GameplayLose = "gameplayLose";
};

// Int values in the registry's data store, 0 until first written.
class StoredDataKeys {
  public:
    StoredDataKeys() = delete;
    static constexpr const char* WIN_COUNT = "WIN_COUNT";
    static constexpr const char* LOOSES_COUNT = "LOOSES_COUNT";
};

class GameplayStateData {
  public:
    GameplayStateData() = delete;
    // The selected level (an int, from 0) in the flow's value cache.
    static constexpr const char* LEVEL_INDEX = "LEVEL_INDEX";
};

class LevelSelectorEvent : public Tavrix::Event {
  public:
    static constexpr const char* LEVEL_SELECTED = "LEVEL_SELECTED";
    explicit LevelSelectorEvent(int index) : Tavrix::Event(LEVEL_SELECTED), levelIndex(index) {}
    int levelIndex = 0;  // from 0
};

// Popup names by their enumeration text.
enum class PopupNames : std::int32_t { SampleResultPopup = 0 };
std::string PopupName(PopupNames name);

// The sample's sounds and music.
enum class SampleSounds : std::int32_t {
    MUSIC_MENU = 0,
    MUSIC_GAMEPLAY = 1,
    BUTTON_CLICK = 2,
    VICTORY_SOUND = 3,
    LOOSE_SOUND = 4,
};

// The sample's scene names.
class SampleScenes {
  public:
    SampleScenes() = delete;
    static constexpr const char* Boot = "SampleBootScene";
    static constexpr const char* Loading = "LoadingScene";
    static constexpr const char* MainMenu = "MainMenuScene";
    static constexpr const char* LevelSelector = "LevelSelectorScene";
    static constexpr const char* Gameplay = "GameplayScene";
};

}  // namespace Charadix::Sample

#pragma once
// The main menu's screen controller: builds the menu through the layout
// once, plays the menu music (2.5 s after the menu shows), shows the
// platform's access button with the menu, tracks what makes the menu busy
// (a campaign flyer, an open deck box, a popup), scrolls smoothly to a
// deck, sends the window to the back on the back key while the menu is
// free, and applies the timed decorations of the content-items
// configuration (confetti colours, side borders, collection music),
// looking again every 10 s.
//
// Whenever the last busy reason clears, or the menu is shown while free,
// "MAINMENU_SHOWN" goes out: the main-menu state and the deep links wait
// for it.
//
// Two things differ from a plain reading of the decorations' rules: when
// an applied decoration expires while another applied one of its kind is
// still valid, that other one is applied again (the borders, the confetti
// or the music stay, showing the one that remains); and a decoration whose
// pictures failed to download (offline) is fetched again when the network
// comes back.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/graphics/camera.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "framework/services/commands/command_queue.h"
#include "game/content/config/content_items_config.h"
#include "game/common/main_menu_busy.h"
#include "game/menu/controller/ui_side_borders.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "game/menu/scroll/main_menu_scroll_rect.h"

namespace Tavrix {
class Event;
class EventDispatcher;
}  // namespace Tavrix

namespace Tavrix::SFX {
class SoundList;
class SoundManager;
}  // namespace Tavrix::SFX

namespace Charadix {

class CharadixLocalData;
class ComponentsProvider;
class DeckConfigList;
class GameData;
class UILayoutManager;

class UIMainMenuManager : public Engine::Behaviour, public IMainMenuBusy {
  public:
    // The folder of the content items' assets on the content server.
    static constexpr const char* CONTENT_ITEMS_FOLDER = "charadix-content-items/";
    static constexpr float kUpdateLayoutEvery = 10;
    static constexpr float kMusicDelay = 2.5f;

    UIMainMenuManager() = default;
    UIMainMenuManager(const UIMainMenuManager& o);
    UIMainMenuManager& operator=(const UIMainMenuManager& o);

    // Scene settings.
    Engine::Ref<ComponentsProvider> componentsProvider;
    Engine::Ref<Engine::Camera> uiCamera;
    Engine::Ref<Engine::AudioSource> bgmSource;
    Engine::Ref<UIMainMenuManagerScrollRect> scrollRect;
    Engine::Ref<UISideBorders> sideBorders;
    float scrollSpeed = 4000;
    std::string pushTitle = "Stay in the loop?";
    std::string pushContent = "We can tell you when new decks arrive.";
    std::string pushYes = "Yes";
    std::string pushNo = "Not now";
    // The menu music the scene gives; an applied collection-music item replaces it.
    std::shared_ptr<Engine::AudioClip> bgmClip;

    // Run-time.
    bool isAutoScrollActive = false;
    Engine::Vector2 scrollTo;
    bool musicShouldPlay = false;
    std::vector<std::shared_ptr<ContentItemsConfigItem>> loadingContentElements;
    std::vector<std::shared_ptr<ContentItemsConfigItem>> activatedContentElements;
    // Downloads that failed offline; fetched again on "NETWORK_CONNECTED".
    std::vector<std::shared_ptr<ContentItemsConfigItem>> failedContentElements;
    std::vector<Engine::Ref<UIDeckIcon>> deckIcons;
    std::unordered_map<const DeckData*, Engine::Ref<UIDeckIcon>> deckIconMap;

    // Once, on the main-menu state's first entry.
    void Init();
    bool IsBusy() const override { return isFlyerActive_ || isDeckOpen_ || isPopupOpen_; }
    void RefreshView();
    void RestoreOriginalSoundList();
    void ShowPushNotificationPopup();
    // The layout's scroll action: the smooth scroll towards a content position.
    void ScrollToDeck(Engine::Vector2 position);
    void OnSetOverlayAlpha(Tavrix::Event& event);

    bool isFlyerActive() const noexcept { return isFlyerActive_; }
    bool isDeckOpen() const noexcept { return isDeckOpen_; }
    bool isPopupOpen() const noexcept { return isPopupOpen_; }
    // Each stores the value; the last reason clearing announces "MAINMENU_SHOWN".
    void setIsFlyerActive(bool value);
    void setIsDeckOpen(bool value);
    void setIsPopupOpen(bool value);

    void PlayBGM();
    void StopBGM();
    // The timed decorations, looked at again (every 10 s on its own).
    void UpdateLayout();

    UILayoutManager* layoutManager() const noexcept { return layoutManager_; }
    const std::shared_ptr<Tavrix::SFX::SoundList>& originalSoundList() const noexcept {
        return originalSoundList_;
    }
    bool initialized() const noexcept { return initialized_; }

  protected:
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    using Item = std::shared_ptr<ContentItemsConfigItem>;
    using Apply = void (UIMainMenuManager::*)(const Item&);

    void RegisterEvents(bool on);
    void ScheduleLayoutUpdate();
    Engine::Routine RepeatUpdateLayout();
    Engine::Routine StartMusicLater();
    void PrepareContentItemAssets(const Item& item);
    void Download(const Item& item, Apply applyOnSuccess);
    void OnDownloadEnded(const Item& item, bool succeeded);
    bool TryDeactivateContentItem(const Item& item, Apply removal);
    void TryActivateContentItem(const Item& item, Apply apply);
    static Apply ApplyOf(ContentItemsConfig::ContentType type);
    static Apply RemovalOf(ContentItemsConfig::ContentType type);
    void SetParticleEffect(const Item& item);
    void HideParticleEffect(const Item& item);
    void ShowScreenBorders(const Item& item);
    void HideScreenBorders(const Item& item);
    void SetCollectionMusicAsBGMusic(const Item& item);
    void StopCollectionMusic(const Item& item);
    void AnnounceShownIfFree();
    static bool Contains(const std::vector<Item>& list, const Item& item);

    void OnDeckSelected(Tavrix::Event& e);
    void OnDeckDeselected(Tavrix::Event& e);
    void OnSwapDeckIcons(Tavrix::Event& e);
    void OnDeckDragged(Tavrix::Event& e);
    void ShowMainMenu(Tavrix::Event& e);
    void HideMainMenu(Tavrix::Event& e);
    void OnBeckonPopup(Tavrix::Event& e);
    void OnNetworkConnected(Tavrix::Event& e);

    Tavrix::EventDispatcher* eventDispatcher_ = nullptr;
    Tavrix::SFX::SoundManager* soundManager_ = nullptr;
    CharadixLocalData* localData_ = nullptr;
    GameData* gameData_ = nullptr;
    DeckConfigList* deckConfigList_ = nullptr;
    UILayoutManager* layoutManager_ = nullptr;
    std::shared_ptr<Tavrix::SFX::SoundList> originalSoundList_;
    bool isFlyerActive_ = false;
    bool isDeckOpen_ = false;
    bool isPopupOpen_ = false;
    bool initialized_ = false;
    bool listening_ = false;
    Engine::Coroutine updates_;
    Engine::Coroutine musicStart_;
    // Running downloads by item, with what applies the item once it is in.
    std::unordered_map<const ContentItemsConfigItem*, std::shared_ptr<Tavrix::BaseCommand>> downloads_;
    std::unordered_map<const ContentItemsConfigItem*, Apply> applyWhenLoaded_;
};

}  // namespace Charadix

#pragma once
// The carousel: the main-menu section of the weekly-specials content item,
// a strip of promotional cards from the carousel configuration that pages
// one card at a time. It builds the cards, fetches their pictures (four at
// a time, again on the next connection when offline), replaces a card
// that stopped being valid by the next valid alternate of its entry (or
// removes it), tells the menu the confetti colours, raises the focus
// event and locks the strip while a deck is being selected.
//
// `carouselRoot` is shown exactly while at least one card exists.

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/camera.h"
#include "framework/services/commands/parallel_command_queue.h"
#include "game/content/config/carousel_config.h"
#include "game/content/decks/game_data.h"
#include "game/menu/carousel/ui_carousel_icon.h"
#include "game/menu/carousel/ui_carousel_scroll_rect.h"
#include "game/menu/sections/menu_deck_box.h"
#include "game/menu/sections/ui_section.h"
#include "game/menu/scroll/main_menu_scroll_rect.h"

namespace Tavrix {
class Event;
}

namespace Charadix {

class ComponentsProvider;

class UICarouselManager : public UISection {
  public:
    static constexpr const char* MyCollection = "my-collection";
    static constexpr int kParallelDownloads = 4;

    UICarouselManager() = default;
    UICarouselManager(const UICarouselManager& o);
    UICarouselManager& operator=(const UICarouselManager& o);

    // --- set in the template ---
    Engine::Ref<UICarouselContainer> carouselContainerTemplate;
    Engine::Ref<UICarouselIcon> carouselIconTemplate;
    Engine::Ref<UICarouselScrollRect> carouselScrollRect;
    Engine::Ref<Engine::RectTransform> carouselList;
    Engine::Ref<Engine::SceneObject> carouselRoot;
    Engine::Ref<Engine::Image> topSeparatorImage;

    // --- run-time ---
    GameData* gameData = nullptr;
    std::shared_ptr<ContentItemsConfigItem> configItem;
    std::vector<Engine::Ref<UICarouselIcon>> carouselIconList;
    Engine::Ref<Engine::Camera> uiCamera;
    Engine::Ref<UIMainMenuManagerScrollRect> visibilityController;
    std::vector<std::shared_ptr<CarouselConfigItem>> _currentCollection;
    bool isCarouselCreated = false;

    void Init(GameData* data, Engine::Camera* camera, ComponentsProvider* provider,
              UIMainMenuManagerScrollRect* visibility, std::shared_ptr<ContentItemsConfigItem> item);
    void UpdateCarousel();
    void CleanIcons();
    void CreateCarouselIcon(std::shared_ptr<CarouselConfigItem> entry, UICarouselIcon::Alternates alternates,
                            UICarouselContainer* slot, int index);
    void RemoveCarouselElement(UICarouselIcon* card, int index);
    void ForceRemoveCarouselElement(UICarouselIcon* card, int index);
    bool IsValid() override;
    bool HasValidItems();
    void UpdateBackgroundAndSeparator(const std::shared_ptr<ContentItemsConfigItem>& item);
    void SetBackgroundAndSeparator(const std::shared_ptr<ContentItemsConfigItem>& item);
    void SetConfetti(std::vector<ColorWrapper> colors, std::shared_ptr<Tavrix::AdvancedTexture> texture);
    void OnCarouselElementFocused(UICarouselIcon* card);

    // The deck boxes its cards hold.
    std::vector<UIDeckIcon*> DeckBoxes() const;
    int cardCount() const { return int(carouselIconList.size()); }
    // Downloads that failed offline and wait for the next connection.
    int waitingDownloads() const { return int(waiting_.size()); }

  protected:
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    struct Waiting {
        std::shared_ptr<CarouselConfigItem> entry;
        bool refreshes = false;
    };
    void Prefetch(CarouselConfig& config);
    void AddCarousel(CarouselConfig& config);
    void PushDownload(Tavrix::ParallelCommandQueue& queue, const std::shared_ptr<CarouselConfigItem>& entry);
    void OnAddCarouselComplete();
    void OnPrefetchFailed(Tavrix::BaseCommand& command);
    void OnAddFailed(Tavrix::BaseCommand& command);
    void Retry(Tavrix::BaseCommand& command, bool refreshes);
    void OnNetworkConnected(Tavrix::Event& event);
    void OnRetrySucceeded(Tavrix::BaseCommand& command);
    void OnLockSelection(Tavrix::Event& event);
    void OnUnlockSelection(Tavrix::Event& event);
    void ListenForSelection(bool on);
    void ListenForNetwork(bool on);
    void BindStrip();
    void ApplyConfetti();
    void StopDownloads();

    std::unique_ptr<Tavrix::ParallelCommandQueue> prefetch_;
    std::unique_ptr<Tavrix::ParallelCommandQueue> additions_;
    std::vector<std::shared_ptr<Tavrix::BaseCommand>> retries_;
    std::vector<Waiting> waiting_;
    std::shared_ptr<Tavrix::BaseCommand> backgroundDownload_;
    bool stripBound_ = false;
    bool listeningSelection_ = false;
    bool listeningNetwork_ = false;
};

}  // namespace Charadix

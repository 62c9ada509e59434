#pragma once
// STAND-IN until the carousel lands: the least the layout needs of
// UICarouselManager. It shows one card per active entry of the carousel
// configuration, each with its background picture once downloaded and the
// name of what it offers; no paging, deck boxes, badges or taps. The real
// carousel replaces this file and its template.

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/camera.h"
#include "framework/services/commands/parallel_command_queue.h"
#include "game/content/config/carousel_config.h"
#include "game/content/decks/game_data.h"
#include "game/menu/sections/menu_deck_box.h"
#include "game/menu/sections/ui_section.h"
#include "game/menu/scroll/freezable_scroll_rect.h"
#include "game/menu/scroll/main_menu_scroll_rect.h"

namespace Charadix {

class ComponentsProvider;

class UICarouselManager : public UISection {
  public:
    UICarouselManager() = default;
    UICarouselManager(const UICarouselManager& o);
    UICarouselManager& operator=(const UICarouselManager& o);

    Engine::Ref<FreezableScrollRect> carouselScrollRect;
    // Parent of the cards (the strip's content).
    Engine::Ref<Engine::RectTransform> carouselList;
    Engine::Vector2 cardSize{448, 240};

    // Run-time.
    GameData* gameData = nullptr;
    std::shared_ptr<ContentItemsConfigItem> configItem;
    Engine::Ref<UIMainMenuManagerScrollRect> visibilityController;

    // Builds the cards again for the configuration's active entries.
    void Init(GameData* data, Engine::Camera* uiCamera, ComponentsProvider* provider,
              UIMainMenuManagerScrollRect* visibility, std::shared_ptr<ContentItemsConfigItem> item);
    // The deck boxes its cards hold: none in the stand-in.
    std::vector<UIDeckIcon*> DeckBoxes() const { return {}; }
    // Every entry of the "my-collection" section is still valid.
    bool HasValidItems();
    bool IsValid() override;
    int cardCount() const { return int(cards_.size()); }

  protected:
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    struct Card {
        std::shared_ptr<CarouselConfigItem> item;
        Engine::Ref<Engine::Image> picture;
    };
    void ShowPicture(const Card& card);
    std::string CardTitle(const CarouselConfigItem& item) const;
    void OnAssets(Tavrix::BaseCommand& command);

    std::vector<Card> cards_;
    std::vector<std::shared_ptr<CarouselConfigItem>> collection_;
    std::unique_ptr<Tavrix::ParallelCommandQueue> downloads_;
};

}  // namespace Charadix

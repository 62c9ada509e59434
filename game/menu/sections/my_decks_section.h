#pragma once
// The player's decks ("MyDecks"), the recently played decks
// ("RecentlyPlayed") and one section per further category: a header and a
// row of deck boxes that the layout fills. My Decks can be expanded into a
// grid of every box and collapsed back into its row.
//
// Loading follows the menu's rule for pictures: the section is ready once
// its background and separator pictures have been fetched, at once when it
// names neither; a fetch that failed offline leaves them missing and is
// made again when the network comes back.

#include <memory>
#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/selectable.h"
#include "framework/services/commands/command_queue.h"
#include "game/content/config/content_items_config.h"
#include "game/content/decks/game_data.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "game/menu/scroll/main_menu_scroll_rect.h"
#include "game/menu/sections/deck_scroll_list.h"
#include "game/menu/sections/row_keeper.h"
#include "game/menu/sections/ui_section.h"

namespace Charadix {

class ComponentsProvider;

class MyDecksSection : public UISection {
  public:
    MyDecksSection() = default;
    MyDecksSection(const MyDecksSection& o);
    MyDecksSection& operator=(const MyDecksSection& o);

    // Scene-set parts (the template's).
    Engine::Ref<Engine::Image> topBackground;
    // Shown only while collapsed.
    Engine::Ref<Engine::Image> headerImage;
    // Shown only while expanded.
    Engine::Ref<Engine::RawImage> tiledBackground;
    Engine::Ref<Engine::Image> topSeparatorImage;
    Engine::Ref<Engine::Toggle> extendToggle;
    Engine::Ref<DeckScrollList> deckScrollList;
    Engine::Ref<Engine::GridLayoutGroup> decksGrid;
    Engine::Ref<ComponentsProvider> gameComponents;
    // The section's height follows its rows: one while collapsed, as many
    // as the grid needs while expanded.
    Engine::Ref<Engine::LayoutElement> sectionLayout;
    float collapsedHeight = 0;

    // Run-time.
    std::shared_ptr<ContentItemsConfigItem> configItem;
    Engine::Ref<UIMainMenuManagerScrollRect> visibilityController;
    std::vector<Engine::Ref<UIDeckIcon>> deckIcons;
    float extendableLabelOffset = 0;

    bool IsDefault() const { return categoryKey() == DEFAULT_CATEGORY; }
    bool IsRecent() const { return categoryKey() == RECENT_CATEGORY; }

    // Keeps the three, shows the category's name, loads the item's
    // background and separator pictures, then listens to "PLAY_DECK".
    void Init(std::shared_ptr<ContentItemsConfigItem> item,
              UIMainMenuManagerScrollRect* visibility, const std::string& key);
    void AddDeckIcon(UIDeckIcon* box);
    UIDeckIcon* GetUIDeckIcon(const std::string& deckId) const;
    // The toggle answers or not; the header's text leaves room for it.
    void SetExtendable(bool extendable);
    // Expanded: every box in a grid over the tiled background; collapsed:
    // one row that scrolls, under the header picture.
    void OnToggleSwap(bool extended);
    bool extended() const noexcept { return extended_; }
    // Destroys every box's slot and forgets the boxes.
    void RemoveAll();
    // The category's order for the language; boxes it does not list, or
    // without cards in it, hidden; new decks first (but in My Decks).
    void OrderAndHideDecks(GameData& gameData, const Engine::Localization::LocalePtr& locale);

    // The item is time-valid now.
    bool IsValid() override;
    // Some shown box's deck has cards in the selected language.
    bool IsAvailableInCurrentLocale() override;

    const RowKeeper& rowKeeper() const noexcept { return rowKeeper_; }

  protected:
    void OnLoaded() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void LoadImages();
    void StopImages();
    void OnImagesLoaded();
    void OnNetworkConnected(Tavrix::Event& event);
    void ListenForNetwork(bool on);
    void OnDeckPlay(Tavrix::Event& event);
    void FitHeight();

    std::unique_ptr<Tavrix::CommandQueue> images_;
    bool waitingForNetwork_ = false;
    bool listeningForPlay_ = false;
    bool toggleBound_ = false;
    bool extended_ = false;
    RowKeeper rowKeeper_;
};

// The category's name for a header: the "StringTable" entry of the key, else
// the key made readable ("animals-and-nature" as "Animals and nature").
std::string CategoryTitle(const std::string& key);

}  // namespace Charadix

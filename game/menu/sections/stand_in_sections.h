#pragma once
// STAND-INS until the deck sections and the footer land: the least the
// layout needs of MyDecksSection, DecksSection, FeaturedDecksSection,
// FooterSection and a section's row (DeckScrollList). Each does what the
// layout calls and reports loaded as the real ones will; the expandable
// grid, the countdown badge, appearance sounds, the rows kept in place
// while a round starts and the bottom cards are left to the real ones,
// which replace this file and its templates.
//
// Loading follows the menu's rule for pictures: a download that fails
// (only offline) still makes the section ready, pictures missing, and is
// run again when the network comes back (SectionAssetDownload).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/localization/localization.h"
#include "framework/services/commands/command_queue.h"
#include "game/content/config/bundle_config.h"
#include "game/content/config/content_items_config.h"
#include "game/content/decks/game_data.h"
#include "game/menu/sections/menu_deck_box.h"
#include "game/menu/sections/section_assets.h"
#include "game/menu/sections/ui_section.h"
#include "game/menu/scroll/freezable_scroll_rect.h"
#include "game/menu/scroll/main_menu_scroll_rect.h"
#include "game/menu/scroll/on_scroll.h"

namespace Tavrix {
class TweenBase;
}

namespace Charadix {

class ComponentsProvider;

// One horizontal row of deck boxes.
class DeckScrollList : public Engine::Behaviour {
  public:
    DeckScrollList() = default;
    DeckScrollList(const DeckScrollList&) = default;
    DeckScrollList& operator=(const DeckScrollList&) = default;

    Engine::Ref<FreezableScrollRect> scroll;
    // Parent of the row's deck slots.
    Engine::Ref<Engine::RectTransform> container;

  protected:
    void RemapReferences(const Engine::CloneMap& map) override {
        scroll = map.Remap(scroll);
        container = map.Remap(container);
    }
};

// The settings every stand-in section template carries.
struct SectionParts {
    Engine::Ref<ComponentsProvider> gameComponents;
    Engine::Ref<DeckScrollList> row;
    Engine::Ref<Engine::SceneObject> deckContainerTemplate;
    Engine::Ref<Engine::SceneObject> deckIconTemplate;
    Engine::Ref<UIOnScrollController> scrollController;

    void Remap(const Engine::CloneMap& map);
};

// The player's decks, "RecentlyPlayed" and each category: a header and a
// row that the layout fills.
class MyDecksSection : public UISection {
  public:
    MyDecksSection() = default;
    MyDecksSection(const MyDecksSection& o);
    MyDecksSection& operator=(const MyDecksSection& o);

    SectionParts parts;
    Engine::Ref<Engine::Image> topSeparatorImage;
    // Run-time.
    std::shared_ptr<ContentItemsConfigItem> configItem;
    Engine::Ref<UIMainMenuManagerScrollRect> visibilityController;
    std::vector<Engine::Ref<IMenuDeckBox>> deckIcons;
    bool extendable = false;

    // Keeps the three, shows the category's name, loads the item's
    // background and separator pictures (at once when it names neither).
    void Init(std::shared_ptr<ContentItemsConfigItem> item,
              UIMainMenuManagerScrollRect* visibility, const std::string& key);
    void SetExtendable(bool value) { extendable = value; }
    bool IsDefault() const { return categoryKey() == DEFAULT_CATEGORY; }
    bool IsRecent() const { return categoryKey() == RECENT_CATEGORY; }
    DeckScrollList* deckScrollList() const { return parts.row.get(); }
    void AddDeckIcon(IMenuDeckBox* box);
    IMenuDeckBox* GetUIDeckIcon(const std::string& deckId) const;
    // Destroys every box's slot and forgets the boxes.
    void RemoveAll();
    // Hides the boxes whose deck has no cards in the language.
    void OrderAndHideDecks(GameData& gameData, const Engine::Localization::LocalePtr& locale);

    // The item is time-valid now.
    bool IsValid() override;
    // Some shown box's deck has cards in the selected language.
    bool IsAvailableInCurrentLocale() override;

  protected:
    void OnLoaded() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    std::unique_ptr<Tavrix::CommandQueue> images_;
    bool waitingForNetwork_ = false;
    void LoadImages();
    void StopImages();
    void OnImagesLoaded();
    void OnNetworkConnected(Tavrix::Event& event);
    void ListenForNetwork(bool on);
};

// What deck-grid sections and the Featured row share.
class DeckRowSection : public UISection {
  public:
    DeckRowSection() = default;
    DeckRowSection(const DeckRowSection& o);
    DeckRowSection& operator=(const DeckRowSection& o);

    SectionParts parts;
    // Run-time.
    std::shared_ptr<ContentItemsConfigItem> configItem;
    std::shared_ptr<BundleConfigItem> bundle;
    Engine::Ref<UIMainMenuManagerScrollRect> visibilityController;
    // Absent until the first fill.
    std::optional<std::vector<Engine::Ref<IMenuDeckBox>>> deckIcons;
    bool mainMenuReady = false;

    // The item is a bundle's.
    bool isBundle() const;
    int DecksAmount() const { return deckIcons ? int(deckIcons->size()) : 0; }
    // A box per deck in the row (a deck the item's computation excludes is
    // left out), each appended to `iconList` too.
    void AddDecks(const std::vector<DeckDataPtr>& decks, Engine::Camera* uiCamera,
                  std::vector<Engine::Ref<IMenuDeckBox>>& iconList);
    // False while no box exists; else some box's deck has cards in the
    // selected language.
    bool IsAvailableInCurrentLocale() override;

  protected:
    void StartDownload(ComponentsProvider* provider, std::shared_ptr<ContentItemsConfigItem> one);
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

    Engine::Ref<ComponentsProvider> provider_;

  private:
    void AddDeck(const DeckDataPtr& deck, Engine::Camera* uiCamera,
                 std::vector<Engine::Ref<IMenuDeckBox>>& iconList);
    SectionAssetDownload download_;
};

// A grid of decks for a "deck-section" item, and the hidden section.
class DecksSection : public DeckRowSection {
  public:
    void Init(ComponentsProvider* provider, std::shared_ptr<ContentItemsConfigItem> item,
              UIMainMenuManagerScrollRect* visibility, bool menuReady);
};

// The "Featured" row.
class FeaturedDecksSection : public DeckRowSection {
  public:
    void Init(ComponentsProvider* provider, UIMainMenuManagerScrollRect* visibility,
              bool menuReady, const std::string& key);
    // The category's order for the language when the category configuration
    // has one, hiding the boxes it does not list.
    void OrderAndHideDecks(GameData& gameData, const Engine::Localization::LocalePtr& locale);
};

// The bottom of the menu.
class FooterSection : public UISection {
  public:
    FooterSection() = default;
    FooterSection(const FooterSection& o) : UISection(o), version(o.version) {}
    FooterSection& operator=(const FooterSection& o) {
        UISection::operator=(o);
        version = o.version;
        return *this;
    }

    Engine::Ref<Engine::Text> version;
    std::shared_ptr<ContentItemsConfigItem> configItem;

    void Init(ComponentsProvider* provider, std::shared_ptr<ContentItemsConfigItem> item,
              GameData* gameData, Engine::RectTransform* animationLayer,
              Tavrix::TweenBase* clickBlocker, Engine::Camera* uiCamera);
    bool IsValid() override;

  protected:
    void OnDestroy() override { download_.Stop(); }
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    SectionAssetDownload download_;
};

// The category's name for a header: the "StringTable" entry of the key, else
// the key made readable ("animals-and-nature" as "Animals and nature").
std::string CategoryTitle(const std::string& key);

}  // namespace Charadix

#pragma once
// The sections that make their own deck boxes from the decks the layout
// hands them: the deck-grid section of a "deck-section" item (up to three
// rows; the layout also keeps one hidden) and the "Featured" row, ordered
// and filtered per language by the category configuration.
//
// Loading: a deck grid is ready when its own item's assets are in, the
// Featured row when those of every active content item are. A download
// that fails (only offline) still makes the section ready, its pictures
// missing, and is run again when the network comes back.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/graphics/camera.h"
#include "engine/localization/localization.h"
#include "game/content/config/bundle_config.h"
#include "game/content/config/content_items_config.h"
#include "game/content/decks/game_data.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "game/menu/scroll/main_menu_scroll_rect.h"
#include "game/menu/scroll/on_scroll.h"
#include "game/menu/sections/deck_scroll_list.h"
#include "game/menu/sections/row_keeper.h"
#include "game/menu/sections/section_assets.h"
#include "game/menu/sections/ui_bundle_counter.h"
#include "game/menu/sections/ui_section.h"

namespace Tavrix::SFX {
class SoundManager;
}

namespace Charadix {

class CharadixLocalData;
class ComponentsProvider;

// What deck-grid sections and the Featured row share.
class DeckRowSection : public UISection {
  public:
    using DeckBoxRef = Engine::Ref<UIDeckIcon>;

    DeckRowSection() = default;
    DeckRowSection(const DeckRowSection& o);
    DeckRowSection& operator=(const DeckRowSection& o);

    // Scene-set parts (the template's).
    Engine::Ref<Engine::SceneObject> deckContainerTemplate;
    Engine::Ref<Engine::SceneObject> deckIconTemplate;
    // Holds the rows.
    Engine::Ref<Engine::RectTransform> deckListContainer;
    Engine::Ref<UIBundleCounter> _bundleCounterGrid;
    Engine::Ref<UIOnScrollController> scrollController;
    std::vector<Engine::Ref<DeckScrollList>> listOfDeckScrollList;
    // Plays the item's appearance sound.
    Engine::Ref<Engine::AudioSource> audioSource;

    // Run-time.
    std::shared_ptr<ContentItemsConfigItem> configItem;
    std::shared_ptr<BundleConfigItem> bundle;
    Engine::Ref<Engine::Camera> uiCamera;
    Engine::Ref<UIMainMenuManagerScrollRect> visibilityController;
    // Absent until the first fill.
    std::optional<std::vector<DeckBoxRef>> deckIcons;
    bool shown = false;
    bool _mainmenuReady = false;
    int currentRow = 0;

    // The item is a bundle's.
    bool isBundle() const;
    int DecksAmount() const { return deckIcons ? int(deckIcons->size()) : 0; }
    // A box per deck (a deck the item's computation excludes is left out),
    // each appended to `iconList` too.
    void AddDecks(const std::vector<DeckDataPtr>& decks, Engine::Camera* camera,
                  std::vector<DeckBoxRef>& iconList);
    // False while no box exists; else some box's deck has cards in the
    // selected language.
    bool IsAvailableInCurrentLocale() override;
    bool IsValid() override { return true; }
    // Shows the texture on the image (a missing texture hides the image).
    void AttachImage(Engine::Image* image, const std::shared_ptr<Tavrix::AdvancedTexture>& texture);
    // The section came on screen (or the menu was shown while it was).
    void OnBecameVisible();

    const RowKeeper& rowKeeper() const noexcept { return rowKeeper_; }

  protected:
    void BaseInit(ComponentsProvider* provider, bool mainMenuReady);
    // Downloads `one`'s assets, or every active item's for none.
    void StartDownload(std::shared_ptr<ContentItemsConfigItem> one);
    virtual bool GroupsDecks() const { return false; }
    virtual bool PlaysAppearanceSound() const { return false; }
    virtual void AfterAdding() {}
    void LateUpdate() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

    GameData* _gameData = nullptr;
    Tavrix::SFX::SoundManager* soundManager = nullptr;
    CharadixLocalData* localData = nullptr;

  private:
    void AddDeck(const DeckDataPtr& deck, std::vector<DeckBoxRef>& iconList);
    void OnShowMainMenu(Tavrix::Event& event);
    void OnDeckPlay(Tavrix::Event& event);
    bool OnScreen() const;

    SectionAssetDownload download_;
    RowKeeper rowKeeper_;
    bool listening_ = false;
};

// A grid of decks for a "deck-section" item, and the hidden section.
class DecksSection : public DeckRowSection {
  public:
    void Init(ComponentsProvider* provider, std::shared_ptr<ContentItemsConfigItem> item,
              UIMainMenuManagerScrollRect* visibility, bool mainMenuReady);
    // The countdown badge of the item, when the template has one.
    void InitTimer();

  protected:
    bool GroupsDecks() const override;
    bool PlaysAppearanceSound() const override { return true; }
    void AfterAdding() override;

  private:
    // Grouped decks: a row shows exactly while one of its boxes does.
    void UpdateLinesVisibility();
};

// The "Featured" row.
class FeaturedDecksSection : public DeckRowSection {
  public:
    void Init(ComponentsProvider* provider, UIMainMenuManagerScrollRect* visibility,
              bool mainMenuReady, const std::string& key);
    // The category's order for the language, hiding the boxes it does not
    // list and those without cards in it.
    void OrderAndHideDecks(GameData& gameData, const Engine::Localization::LocalePtr& locale);
};

}  // namespace Charadix

#pragma once
// The main menu's layout: builds the list of sections once from the
// content-items configuration, fills the sections with deck boxes, themes
// them, keeps them valid while the menu lives, answers the deep links that
// point into the menu, plays idle peeks on visible deck boxes and drives
// the menu's confetti.
//
// Screen order: the entries before "my-decks" in configuration order, then
// "RecentlyPlayed", one section per further category, My Decks, the later
// entries, and the hidden section last. The section list (which drives
// readiness, deck placement, theming and refreshes) holds the deck-holding
// sections in creation order; the carousel and the footer are children of
// the layout but not listed, and do not hold the menu back.
//
// "MAINMENU_READY" goes out once, when every listed section has loaded.
// Sections that were loaded while the layout was being built are counted
// on the frame after Init, so that a menu whose pictures were all at hand
// still becomes ready, and whoever listens right after Init hears it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/graphics/camera.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/behaviour.h"
#include "game/content/config/content_items_config.h"
#include "game/content/decks/deck_config.h"
#include "game/menu/sections/menu_deck_box.h"
#include "game/menu/sections/section_theme.h"
#include "game/menu/carousel/ui_carousel_manager.h"
#include "game/menu/sections/decks_section.h"
#include "game/menu/sections/footer_section.h"
#include "game/menu/sections/my_decks_section.h"

namespace Tavrix {
class Event;
class EventDispatcher;
class TweenBase;
class AdvancedTexture;
}  // namespace Tavrix

namespace Tavrix::SFX {
class SoundManager;
}

namespace Charadix {

class CharadixLocalData;
class ComponentsProvider;
class GameData;

class UILayoutManager : public Engine::Behaviour {
  public:
    static constexpr const char* HIDDEN_SECTION_NAME = "hidden-section";
    static constexpr const char* EVERYTHING_ELSE_SECTION_NAME = "deck-section-everything-else";

    using ScrollAction = Engine::Delegate<void(Engine::Vector2)>;
    using DeckBoxRef = Engine::Ref<UIDeckIcon>;

    UILayoutManager() = default;
    UILayoutManager(const UILayoutManager& o);
    UILayoutManager& operator=(const UILayoutManager& o);

    // Scene settings.
    Engine::Ref<Engine::RectTransform> layout;
    Engine::Ref<UICarouselManager> carouselTemplate;
    Engine::Ref<MyDecksSection> myDecksTemplate;
    Engine::Ref<DecksSection> decksSectionTemplate;
    Engine::Ref<FeaturedDecksSection> newAndTrendingDecksSectionTemplate;
    Engine::Ref<FooterSection> footerTemplate;
    Engine::Ref<Engine::SceneObject> deckContainerTemplate;
    Engine::Ref<Engine::SceneObject> deckIconTemplate;
    Engine::Ref<Engine::RectTransform> footerAnimationLayer;
    Engine::Ref<Tavrix::TweenBase> clickBlocker;
    std::vector<SectionTheme> sectionThemes;
    SectionTheme featuredTheme;
    SectionTheme allDecksTheme;
    SectionTheme vantorSectionTheme;
    Engine::Ref<Engine::ParticleSystem> confetti;
    float minTimeToPlayPeek = 5.0f;
    float maxTimeToPlayPeek = 5.0f;

    // Run-time.
    // Set by the menu controller to its own auto-scroll: the deck-play
    // follow-up and "SCROLL_TO_DECK" call it with a content position.
    ScrollAction ScrollToDeckAction;
    Engine::Ref<UIMainMenuManagerScrollRect> visibilityController;
    std::vector<Engine::Ref<UISection>> sections;
    std::vector<DeckBoxRef> deckIcons;
    Engine::Ref<MyDecksSection> myDecksSection;
    Engine::Ref<MyDecksSection> myDecksSectionRecent;
    Engine::Ref<FeaturedDecksSection> decksSectionFeatured;
    std::vector<Engine::Ref<MyDecksSection>> categorySections;
    Engine::Ref<UICarouselManager> carouselSection;
    Engine::Ref<FooterSection> footerSection;
    // Milliseconds since 1970 UTC when the layout was built; every
    // recently-played test compares against it.
    double timestampForCheckingRecentlyPlayed = 0;
    bool isMainMenuVisible = false;
    bool globalParticlesEnabled = false;
    float nextPeekTime = 0;

    // Fetches the services, builds the layout, then listens to its events.
    void Init(ComponentsProvider* componentsProvider, Engine::Camera* uiCamera);
    // Places deck boxes into the listed sections.
    void InitDecks(const std::vector<DeckConfigPtr>& deckConfigs);
    // Shows each listed section exactly when it has something in the
    // current language; themes again when a visibility changed.
    void RefreshActiveCategories();
    void UpdateDeckStates();
    // The first listed bundle section for the bundle name; null when none.
    Engine::RectTransform* getSectionById(const std::string& id) const;

    void CheckMyDecksIsValid();
    void RefreshSections();
    void OnOpenMyDecks();

    void SetParticles(const std::vector<ColorWrapper>& colors,
                      const std::shared_ptr<Tavrix::AdvancedTexture>& texture);
    void PlayConfettiParticle();
    // A snapshot of the menu leaves the confetti out.
    void onTakeSnapshot();
    void onSnapshotTaken();
    void OnLanguageChanged();

    // A box for the deck in a category-type section's row, appended to the
    // deck-box list.
    UIDeckIcon* AddDeckIconToSection(MyDecksSection* section, const DeckDataPtr& deck,
                                       const DeckConfigPtr& record);

    bool initialized() const noexcept { return initialized_; }
    // One-shot "INIT_GAMEPLAY" listeners of deck plays not followed up yet.
    std::size_t pendingDeckPlays() const noexcept { return pendingPlays_.size(); }

  protected:
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    struct PendingPlay {
        std::uintptr_t key = 0;
        DeckDataPtr deck;
        DeckBoxRef played;
    };

    void CreateLayout();
    UISection* CreateSection(const ContentItemsConfig::EntryPtr& entry, bool mainMenuReady);
    UISection* CreateCarousel(const std::shared_ptr<ContentItemsConfigItem>& item);
    MyDecksSection* CreateMyDeck(const std::shared_ptr<ContentItemsConfigItem>& item);
    MyDecksSection* AddCategorySection(const std::shared_ptr<ContentItemsConfigItem>& item);
    FeaturedDecksSection* CreateNewAndTrending(bool mainMenuReady);
    DecksSection* CreateDeckSection(const std::shared_ptr<ContentItemsConfigItem>& item,
                                    bool mainMenuReady);
    FooterSection* CreateFooter(const std::shared_ptr<ContentItemsConfigItem>& item);
    template <class T>
    T* InstantiateSection(const Engine::Ref<T>& sectionTemplate);
    void ApplyThemes();

    std::shared_ptr<std::vector<DeckDataPtr>> AddDecks(DeckRowSection& section,
                                                       const std::vector<DeckDataPtr>& candidates,
                                                       bool featured);
    void AddDecksToHiddenSection(const std::vector<DeckDataPtr>& used,
                                 const std::vector<DeckDataPtr>& candidates);
    std::vector<DeckDataPtr> RecentlyPlayed(const std::vector<DeckDataPtr>& decks) const;
    DecksSection* HiddenSection() const;
    // The first box a link may open for the parameter: the deck's full or
    // short id exactly, and never a box of the hidden section.
    UIDeckIcon* FindLinkedBox(const std::string& parameter) const;
    UIDeckIcon* FindBox(const Engine::Ref<UIDeckIcon>& icon) const;
    void RemoveBoxes(const std::vector<UIDeckIcon*>& boxes);

    void Listen(bool on);
    void CheckReadiness();
    void PlayPeek();

    void OnSetParticles(Tavrix::Event& e);
    void OnActivateParticles(Tavrix::Event& e);
    void OnDeactivateParticles(Tavrix::Event& e);
    void OnShowMainMenu(Tavrix::Event& e);
    void OnHideMainMenu(Tavrix::Event& e);
    void OnLocaleChanged(Tavrix::Event& e);
    void OnSectionReady(Tavrix::Event& e);
    void OnDeepLinkOpenBundle(Tavrix::Event& e);
    void OnDeepLinkOpenDeck(Tavrix::Event& e);
    void OnScrollToDeck(Tavrix::Event& e);
    void OnScrollToStore(Tavrix::Event& e);
    void OnDeckPlay(Tavrix::Event& e);
    void OnInitGameplay(std::uintptr_t key);

    Engine::Routine ChangeLanguageOnDeckIcons();
    Engine::Routine RepeatValidityCheck();

    ComponentsProvider* provider_ = nullptr;
    Engine::Ref<Engine::Camera> uiCamera_;
    GameData* gameData_ = nullptr;
    CharadixLocalData* localData_ = nullptr;
    Tavrix::EventDispatcher* eventDispatcher_ = nullptr;
    Tavrix::SFX::SoundManager* soundManager_ = nullptr;
    bool initialized_ = false;
    bool listening_ = false;
    bool listeningForReady_ = false;
    bool readyCheckDue_ = false;
    bool readySent_ = false;
    bool validityCheckStarted_ = false;
    std::vector<PendingPlay> pendingPlays_;
    std::uintptr_t nextPlayKey_ = 1;
};

}  // namespace Charadix

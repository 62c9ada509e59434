/*
 * Builds rows of deck boxes and keeps them in step with the menu. The Init of either section type
 * runs BaseInit, stores its view and its item or key, and ends in StartDownload, which also begins
 * listening for menu and play events. AddDecks fills deckIcons, the list that the availability
 * check and the Featured ordering read, and then sets up the scroll controller. Visibility runs
 * apart from this: LateUpdate and the menu event meet in OnBecameVisible through the flag shown.
 */
#include "game/menu/sections/decks_section.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/time/time_utils.h"
#include "framework/sound/sound_manager.h"
#include "game/common/components_provider.h"
#include "game/content/assets/config_asset_commands.h"
#include "game/content/config/category_config.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/language_util.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/remote/game_statics.h"
#include "game/menu/sections/menu_deck_box.h"
#include "game/menu/sections/my_decks_section.h"

namespace Charadix {

namespace {

bool Listed(const std::shared_ptr<ConfigItem::IdList>& list, const std::string& shortId) {
    return list && std::any_of(list->begin(), list->end(),
                               [&](const auto& id) { return id && *id == shortId; });
}

}  // namespace

// Only the scene-set parts are copied here. The item, the boxes, the download and listening_ start
// at their defaults, so a clone needs its own Init and registers its own listeners.
DeckRowSection::DeckRowSection(const DeckRowSection& o)
    : UISection(o),
      deckContainerTemplate(o.deckContainerTemplate),
      deckIconTemplate(o.deckIconTemplate),
      deckListContainer(o.deckListContainer),
      _bundleCounterGrid(o._bundleCounterGrid),
      scrollController(o.scrollController),
      listOfDeckScrollList(o.listOfDeckScrollList),
      audioSource(o.audioSource) {}

DeckRowSection& DeckRowSection::operator=(const DeckRowSection& o) {
    UISection::operator=(o);
    deckContainerTemplate = o.deckContainerTemplate;
    deckIconTemplate = o.deckIconTemplate;
    deckListContainer = o.deckListContainer;
    _bundleCounterGrid = o._bundleCounterGrid;
    scrollController = o.scrollController;
    listOfDeckScrollList = o.listOfDeckScrollList;
    audioSource = o.audioSource;
    return *this;
}

// The two templates are left out, so a clone keeps making its boxes from the same template objects
// as its source.
void DeckRowSection::RemapReferences(const Engine::CloneMap& map) {
    UISection::RemapReferences(map);
    deckListContainer = map.Remap(deckListContainer);
    _bundleCounterGrid = map.Remap(_bundleCounterGrid);
    scrollController = map.Remap(scrollController);
    for (auto& row : listOfDeckScrollList) row = map.Remap(row);
    audioSource = map.Remap(audioSource);
}

bool DeckRowSection::isBundle() const {
    return configItem && configItem->contentType() == ContentItemsConfig::ContentType::BUNDLE;
}

void DeckRowSection::BaseInit(ComponentsProvider* provider, bool mainMenuReady) {
    Tavrix::GameComponents* registry = provider ? provider->components() : nullptr;
    _gameData = registry ? registry->TryGet<GameData>() : nullptr;
    _mainmenuReady = mainMenuReady;
    UISection::Init(provider);
    soundManager = registry ? registry->TryGet<Tavrix::SFX::SoundManager>() : nullptr;
    localData = registry ? registry->TryGet<CharadixLocalData>() : nullptr;
}

void DeckRowSection::StartDownload(std::shared_ptr<ContentItemsConfigItem> one) {
    const std::string folder = GameStatics::CONTENT_ITEMS_ASSETS_URL();
    GameData* gameData = _gameData;
    // The command is built inside the lambda, which holds the folder and item by value, so it can
    // still be made after this method has returned.
    download_.Start(
        eventDispatcher,
        [folder, one, gameData]() -> std::shared_ptr<Tavrix::BaseCommand> {
            if (one) return std::make_shared<DownloadContentItemsAssetsCommand>(folder, one);
            return std::make_shared<DownloadContentItemsAssetsCommand>(folder, gameData);
        },
        {this, &DeckRowSection::OnLoaded}, nullptr);
    // listening_ keeps a second call from registering the handlers twice, and tells OnDestroy
    // whether there is anything to unregister.
    if (eventDispatcher && !listening_) {
        listening_ = true;
        eventDispatcher->Register(UIEvent::SHOW_MAINMENU, {this, &DeckRowSection::OnShowMainMenu}, 0);
        eventDispatcher->Register(DeckEvent::PLAY_DECK, {this, &DeckRowSection::OnDeckPlay}, 0);
    }
}

void DeckRowSection::OnDestroy() {
    download_.Stop();
    rowKeeper_.Stop();
    if (listening_ && eventDispatcher) {
        listening_ = false;
        eventDispatcher->Unregister(UIEvent::SHOW_MAINMENU, {this, &DeckRowSection::OnShowMainMenu});
        eventDispatcher->Unregister(DeckEvent::PLAY_DECK, {this, &DeckRowSection::OnDeckPlay});
    }
}

void DeckRowSection::AddDecks(const std::vector<DeckDataPtr>& decks, Engine::Camera* camera,
                              std::vector<DeckBoxRef>& iconList) {
    // Starts an empty list, so even a fill that makes no box leaves deckIcons present. The camera
    // is set before the loop because AddDeck hands it to each box.
    deckIcons.emplace();
    uiCamera = camera;
    std::shared_ptr<DecksComputation> computation = configItem ? configItem->decksComputation() : nullptr;
    for (const DeckDataPtr& deck : decks) {
        if (deck && computation) {
            const auto& excluded = computation->excludedDecks();
            // Excluded decks are dropped before AddDeck, so they use up no turn in its row
            // rotation.
            if (std::any_of(excluded.begin(), excluded.end(),
                            [&](const auto& id) { return id && *id == deck->shortDeckId(); }))
                continue;
        }
        AddDeck(deck, iconList);
    }
    if (UIOnScrollController* controller = scrollController.get()) controller->Init();
    AfterAdding();
}

void DeckRowSection::AddDeck(const DeckDataPtr& deck, std::vector<DeckBoxRef>& iconList) {
    if (!deck) return;
    int rowIndex = 0;
    // Grouped decks go round the rows: from currentRow 0, four decks land in rows 0, 1, 2 and 0.
    // With only two rows, index 2 falls back to row 0; with no rows at all the deck gets no box.
    if (GroupsDecks()) {
        rowIndex = currentRow;
        currentRow = (currentRow + 1) % 3;
    }
    if (rowIndex >= int(listOfDeckScrollList.size())) rowIndex = 0;
    DeckScrollList* row = listOfDeckScrollList.empty() ? nullptr : listOfDeckScrollList[std::size_t(rowIndex)].get();
    if (!row) return;
    if (GroupsDecks()) row->sceneObject()->SetActive(true);
    const NewDeckBox made =
        InstantiateDeckBox(deckContainerTemplate.get(), deckIconTemplate.get(), row->container.get());
    if (!made) return;
    UIDeckIcon* box = made.box;
    box->Init(deck, deck->parentConfig, _gameData ? _gameData->locale : nullptr, uiCamera.get(), row);
    bool sticker = false;
    if (const DeckConfigPtr& record = deck->parentConfig) {
        const Engine::DateTime begin = record->showNewCardsStickerBeginDate;
        const Engine::DateTime now = Engine::DateTime::Now();
        const Engine::DateTime lastTap =
            localData ? localData->GetLastDeckClick(deck->deckId()) : Engine::DateTime::MinValue();
        // The sticker needs a begin date in the past, less than 15 days old and later than the
        // last tap. Begun 3 days ago and last tapped 5 days ago, it shows; tapped yesterday, it
        // does not. Without local data the last tap is MinValue, so the tap does not hold it back.
        sticker = begin < now && (now - begin).TotalDays() < 15 && begin > lastTap;
    }
    box->ShowNewCardsSticker(sticker);
    made.container->AssignDeck(box, true);
    sceneObject()->SetActive(true);
    // A hidden deck still gets a box: only its slot is switched off, so the box stays in deckIcons
    // and iconList and counts in DecksAmount. The cast limits this to deck grids.
    if (configItem && dynamic_cast<DecksSection*>(this) &&
        Listed(configItem->hiddenDeckNames(), deck->shortDeckId()))
        if (Engine::SceneObject* slot = SlotObject(box)) slot->SetActive(false);
    deckIcons->emplace_back(box);
    iconList.emplace_back(box);
}

bool DeckRowSection::IsAvailableInCurrentLocale() {
    if (!deckIcons) return false;
    for (const auto& ref : *deckIcons)
        if (UIDeckIcon* box = ref.get(); box && box->deckData() && box->deckData()->IsAvailableInLocale())
            return true;
    return false;
}

void DeckRowSection::AttachImage(Engine::Image* image,
                                 const std::shared_ptr<Tavrix::AdvancedTexture>& texture) {
    if (!image) return;
    if (!texture) {
        image->sceneObject()->SetActive(false);
        return;
    }
    texture->PreGenerateSprite(false);
    texture->AttachTo(image, false);
}

// --- Visibility and the appearance sound -----------------------------------

void DeckRowSection::OnShowMainMenu(Tavrix::Event&) {
    _mainmenuReady = true;
    // shown is cleared so that the guard in OnBecameVisible lets the call through. A section that
    // came into view before the menu was ready can thus play its sound now.
    if (shown) {
        shown = false;
        OnBecameVisible();
    }
}

void DeckRowSection::OnBecameVisible() {
    if (shown) return;
    // Set before the checks below, so a section that cannot play its sound yet is not tried again
    // every frame; the next SHOW_MAINMENU event retries it. Scrolling out of view does not reset
    // it.
    shown = true;
    if (!PlaysAppearanceSound() || !_mainmenuReady || !configItem) return;
    const auto& clip = configItem->appearanceSoundEffect();
    Engine::AudioSource* source = audioSource.get();
    if (clip && source) {
        source->setClip(clip);
        source->Play();
    }
}

bool DeckRowSection::OnScreen() const {
    const UIMainMenuManagerScrollRect* view = visibilityController.get();
    auto* rect = Engine::ComponentCast<Engine::RectTransform>(transform());
    auto* viewport = view ? Engine::ComponentCast<Engine::RectTransform>(view->transform()) : nullptr;
    if (!rect || !viewport) return false;
    const auto a = rect->GetWorldCorners();
    const auto b = viewport->GetWorldCorners();
    // The two boxes must overlap by more than an edge, with corner 0 read as lower left and corner
    // 2 as upper right. A section from y -300 to 0 against a view from 0 to 1280 fails, since 0 >
    // 0 is false.
    return a[0].y < b[2].y && a[2].y > b[0].y && a[0].x < b[2].x && a[2].x > b[0].x;
}

void DeckRowSection::LateUpdate() {
    // Coming into the menu's view counts as becoming visible.
    if (!shown && OnScreen()) OnBecameVisible();
}

void DeckRowSection::OnDeckPlay(Tavrix::Event&) {
    UIOnScrollController* controller = scrollController.get();
    if (!controller) return;
    rowKeeper_.OnPlay(eventDispatcher, this, controller->transform());
}

// --- DecksSection -------------------------------------------------------------

void DecksSection::Init(ComponentsProvider* provider, std::shared_ptr<ContentItemsConfigItem> item,
                        UIMainMenuManagerScrollRect* visibility, bool mainMenuReady) {
    BaseInit(provider, mainMenuReady);
    // The item is stored before the layout check and the download read it. A null item skips the
    // centring and makes StartDownload ask for every active item's assets.
    configItem = std::move(item);
    visibilityController = visibility;
    SetHeaderKey(configItem ? configItem->name() : std::string());
    if (configItem && configItem->rowLayout() == ContentItemsConfig::RowLayout::CENTERED) {
        // Every row of the grid: still, its boxes centred 60 apart.
        if (Engine::RectTransform* list = deckListContainer.get()) {
            for (auto* scroll : list->sceneObject()->GetComponentsInChildren<Engine::ScrollRect>(true))
                scroll->setEnabled(false);
            for (auto* grid : list->sceneObject()->GetComponentsInChildren<Engine::GridLayoutGroup>(true)) {
                grid->setChildAlignment(Engine::TextAnchor::MiddleCenter);
                // A scroll controller on such a grid reads this spacing in its Init, when decks
                // are added: a cell width of 300 then gives a pitch of 360.
                grid->setSpacing(Engine::Vector2(60, grid->spacing().y));
            }
        }
    }
    StartDownload(configItem);
}

bool DecksSection::GroupsDecks() const {
    return configItem && configItem->groupDecksByCategoryURL();
}

void DecksSection::AfterAdding() {
    UpdateLinesVisibility();
}

// A slot counts only if both it and its box are active in themselves, so a row holding nothing but
// slots hidden by AddDeck is switched off. Ungrouped sections keep their rows as they are.
void DecksSection::UpdateLinesVisibility() {
    if (!GroupsDecks()) return;
    for (const auto& ref : listOfDeckScrollList) {
        DeckScrollList* row = ref.get();
        if (!row || !row->container) continue;
        bool any = false;
        for (Engine::Transform* slot : row->container->children())
            if (slot->sceneObject()->activeSelf() &&
                slot->sceneObject()->GetComponentInChildren<UIDeckIcon>() &&
                slot->sceneObject()->GetComponentInChildren<UIDeckIcon>()->sceneObject()->activeSelf())
                any = true;
        row->sceneObject()->SetActive(any);
    }
}

void DecksSection::InitTimer() {
    if (UIBundleCounter* counter = _bundleCounterGrid.get(); counter && configItem) counter->Init(configItem);
}

// --- FeaturedDecksSection -------------------------------------------------------

void FeaturedDecksSection::Init(ComponentsProvider* provider, UIMainMenuManagerScrollRect* visibility,
                                bool mainMenuReady, const std::string& key) {
    BaseInit(provider, mainMenuReady);
    setCategoryKey(key);
    visibilityController = visibility;
    SetHeaderKey(key);
    // No item is passed, so every active item's assets are asked for. configItem is not set here
    // either; while it is null, AddDecks excludes no deck.
    StartDownload(nullptr);
}

void FeaturedDecksSection::OrderAndHideDecks(GameData& gameData,
                                             const Engine::Localization::LocalePtr& locale) {
    const std::string code = LanguageUtil::GetLanguageCode(locale);
    const CategoryConfigContainer* categories = gameData.categoryConfigContainer.get();
    const bool known = categories && categories->categories.count(categoryKey()) > 0;
    std::vector<Engine::Component*> ordered;
    // A category the configuration does not know keeps the boxes in creation order and changes no
    // visibility.
    if (!known) {
        if (!deckIcons) return;
        for (const auto& ref : *deckIcons)
            if (UIDeckIcon* box = ref.get()) ordered.push_back(box);
    } else {
        const CategoryConfig& category = categories->categories.find(categoryKey())->second;
        const auto list = category.decks.find(code);
        const std::vector<std::string> none;
        // A known category without a list for this language gives no ids, so every box with a deck
        // and a slot is hidden below.
        const std::vector<std::string>& ids = list == category.decks.end() ? none : list->second;
        std::vector<Engine::Component*> places(ids.size(), nullptr);
        if (deckIcons)
            for (const auto& ref : *deckIcons) {
                UIDeckIcon* box = ref.get();
                Engine::SceneObject* slot = SlotObject(box);
                if (!box || !box->deckData() || !slot) continue;
                // places is indexed by position in the category's list. With ids A, B, C and boxes
                // for C and A, it becomes A, null, C, and ordered ends as A, C. Of two boxes for
                // one deck, the later takes the place.
                const auto at = std::find(ids.begin(), ids.end(), box->deckData()->deckId());
                if (at == ids.end()) {
                    slot->SetActive(false);
                    continue;
                }
                const auto i = std::size_t(at - ids.begin());
                // A box without cards in the language is hidden but keeps its place in the order;
                // UIOnScrollController::Update skips elements that are inactive.
                slot->SetActive(box->deckData()->IsAvailableInLocale(code));
                slot->transform()->SetSiblingIndex(int(i));
                places[i] = box;
            }
        // Places without a box leave no gap.
        for (Engine::Component* c : places)
            if (c) ordered.push_back(c);
    }
    if (UIOnScrollController* controller = scrollController.get()) controller->SetElements(ordered);
}

}  // namespace Charadix

/*
 * Runs one deck category of the menu, from its title and pictures to the order, visibility and
 * layout of its boxes. Init sets the key and title, queues the pictures that are still missing and
 * binds the toggle and the play event; the end of the queue leads through OnImagesLoaded to
 * OnLoaded, also when a picture failed. Boxes come in through AddDeckIcon, and OrderAndHideDecks
 * then places or hides their slots for a language. The expanded state is shared by the toggle, the
 * box methods and FitHeight, which turns the number of shown slots into the section's height.
 * OnDestroy takes back the listeners and stops the loading.
 */
#include "game/menu/sections/my_decks_section.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/common/components_provider.h"
#include "game/content/assets/load_remote_texture_command.h"
#include "game/content/config/category_config.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/language_util.h"
#include "game/content/remote/game_statics.h"
#include "game/content/remote/network_monitor.h"
#include "game/menu/sections/menu_deck_box.h"

namespace Charadix {

// A localized entry wins, then the two built-in names, and only then is the key itself taken
// apart. A capital starts a new word only after a small letter: "SeaLife" becomes "Sea life",
// while "TVShows" stays as it is.
std::string CategoryTitle(const std::string& key) {
    if (auto entry =
            Engine::Localization::LocalizationSettings::GetLocalizedString(LanguageUtil::STRING_TABLE, key))
        return *entry;
    if (key == UISection::DEFAULT_CATEGORY) return "My decks";
    if (key == UISection::RECENT_CATEGORY) return "Recently played";
    std::string title;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // The character goes through unsigned char in each test below, because the cctype
        // functions are undefined for negative values, which bytes of non-ASCII text can be.
        const char c = key[i];
        if (c == '-' || c == '_') {
            title += ' ';
        } else if (i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
                   std::islower(static_cast<unsigned char>(key[i - 1]))) {
            title += ' ';
            title += char(std::tolower(static_cast<unsigned char>(c)));
        } else {
            title += c;
        }
    }
    if (!title.empty()) title[0] = char(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

// Written by hand because images_ is a unique_ptr and rules out a default copy. Only the scene-set
// parts are taken over; the item, the boxes, the listener flags and the expanded state start
// fresh, so a clone registers its own listeners in its own Init. A new scene-set field must be
// added here, in the assignment and, if it points into the template, in RemapReferences.
MyDecksSection::MyDecksSection(const MyDecksSection& o)
    : UISection(o),
      topBackground(o.topBackground),
      headerImage(o.headerImage),
      tiledBackground(o.tiledBackground),
      topSeparatorImage(o.topSeparatorImage),
      extendToggle(o.extendToggle),
      deckScrollList(o.deckScrollList),
      decksGrid(o.decksGrid),
      gameComponents(o.gameComponents),
      sectionLayout(o.sectionLayout),
      collapsedHeight(o.collapsedHeight) {}

MyDecksSection& MyDecksSection::operator=(const MyDecksSection& o) {
    UISection::operator=(o);
    topBackground = o.topBackground;
    headerImage = o.headerImage;
    tiledBackground = o.tiledBackground;
    topSeparatorImage = o.topSeparatorImage;
    extendToggle = o.extendToggle;
    deckScrollList = o.deckScrollList;
    decksGrid = o.decksGrid;
    gameComponents = o.gameComponents;
    sectionLayout = o.sectionLayout;
    collapsedHeight = o.collapsedHeight;
    return *this;
}

// After the copy the references still point at the template's parts; the map turns them to the
// clone's. gameComponents is left as copied.
void MyDecksSection::RemapReferences(const Engine::CloneMap& map) {
    UISection::RemapReferences(map);
    topBackground = map.Remap(topBackground);
    headerImage = map.Remap(headerImage);
    tiledBackground = map.Remap(tiledBackground);
    topSeparatorImage = map.Remap(topSeparatorImage);
    extendToggle = map.Remap(extendToggle);
    deckScrollList = map.Remap(deckScrollList);
    decksGrid = map.Remap(decksGrid);
    sectionLayout = map.Remap(sectionLayout);
}

void MyDecksSection::Init(std::shared_ptr<ContentItemsConfigItem> item,
                          UIMainMenuManagerScrollRect* visibility, const std::string& key) {
    UISection::Init(gameComponents.get());
    configItem = std::move(item);
    visibilityController = visibility;
    setCategoryKey(key);
    SetHeaderKey(key);
    LoadImages();
    // The header's width is noted here because SetExtendable overwrites it, with 0 when the toggle
    // is hidden, and needs this value to bring it back.
    if (Engine::Text* h = header.get())
        if (auto* rect = Engine::ComponentCast<Engine::RectTransform>(h->transform()))
            extendableLabelOffset = rect->sizeDelta().x;
    // The flag keeps a second Init from adding the handler again, which would run each toggle
    // change twice. The play listener below is guarded the same way.
    if (Engine::Toggle* toggle = extendToggle.get(); toggle && !toggleBound_) {
        toggleBound_ = true;
        toggle->onValueChanged().Add({this, &MyDecksSection::OnToggleSwap});
    }
    if (eventDispatcher && !listeningForPlay_) {
        listeningForPlay_ = true;
        eventDispatcher->Register(DeckEvent::PLAY_DECK, {this, &MyDecksSection::OnDeckPlay}, 0);
    }
}

// --- Pictures -------------------------------------------------------------

void MyDecksSection::StopImages() {
    if (!images_) return;
    // The handler goes first, so that emptying the queue cannot report the pictures as loaded.
    images_->onComplete.Remove({this, &MyDecksSection::OnImagesLoaded});
    // A load still waiting for its picture stops waiting, so nothing holds on to it.
    const auto running = images_->currentCommand();
    // The running command was read before this call so that it can still be aborted once the queue
    // is empty. One that already has a result is left alone.
    images_->Clear();
    if (running && running->result == Tavrix::BaseCommand::Result::NotSet) running->Abort();
    images_.reset();
}

void MyDecksSection::LoadImages() {
    StopImages();
    images_ = std::make_unique<Tavrix::CommandQueue>();
    if (configItem) {
        const std::string folder = GameStatics::CONTENT_ITEMS_ASSETS_URL();
        // The callbacks hold the item weakly: a picture that arrives after the item is gone is
        // dropped, and a pending load does not keep the item alive.
        std::weak_ptr<ContentItemsConfigItem> weak = configItem;
        // Only a picture that is named and not yet there is queued, so a run after a reconnect
        // fetches just what failed before.
        if (!configItem->bgImageURL().empty() && !configItem->bgImage)
            images_->PushCommand(std::make_shared<LoadRemoteTextureCommand>(
                folder + configItem->bgImageURL(),
                [weak](std::shared_ptr<Tavrix::AdvancedTexture> t) {
                    if (auto item = weak.lock()) item->bgImage = std::move(t);
                }));
        if (!configItem->topSeparatorImageURL().empty() && !configItem->topSeparatorImage)
            images_->PushCommand(std::make_shared<LoadRemoteTextureCommand>(
                folder + configItem->topSeparatorImageURL(),
                [weak](std::shared_ptr<Tavrix::AdvancedTexture> t) {
                    if (auto item = weak.lock()) item->topSeparatorImage = std::move(t);
                }));
    }
    // With nothing to load the queue completes at once.
    images_->onComplete.Add({this, &MyDecksSection::OnImagesLoaded});
    images_->StartProcessing();
}

void MyDecksSection::OnImagesLoaded() {
    // A picture counts as missing when the item names it but holds no texture. If one is missing
    // while connected, the section does not wait for the network event and is loaded without it.
    const bool missing =
        configItem && ((!configItem->bgImageURL().empty() && !configItem->bgImage) ||
                       (!configItem->topSeparatorImageURL().empty() && !configItem->topSeparatorImage));
    // Offline the pictures are missing for now; they come once the network does.
    ListenForNetwork(missing && NetworkMonitor::status() != ConnectionStatus::Connected);
    OnLoaded();
}

void MyDecksSection::OnNetworkConnected(Tavrix::Event&) {
    // Unregistered before loading, so one connection starts one run. If that run fails offline
    // too, OnImagesLoaded registers again.
    ListenForNetwork(false);
    LoadImages();
}

void MyDecksSection::ListenForNetwork(bool on) {
    // The flag allows one registration at a time, and it stays false without a dispatcher, so it
    // tells whether there is something to unregister.
    if (on == waitingForNetwork_ || !eventDispatcher) return;
    waitingForNetwork_ = on;
    const Tavrix::EventListener listener(this, &MyDecksSection::OnNetworkConnected);
    if (on)
        eventDispatcher->Register(NetworkEvent::NETWORK_CONNECTED, listener, 0);
    else
        eventDispatcher->Unregister(NetworkEvent::NETWORK_CONNECTED, listener);
}

void MyDecksSection::OnLoaded() {
    if (Engine::Image* separator = topSeparatorImage.get()) {
        const bool has = configItem && configItem->topSeparatorImage;
        if (has) configItem->topSeparatorImage->AttachTo(separator);
        // An image without its texture is switched off instead of being drawn empty. A later fetch
        // that brings the texture switches it on.
        separator->setEnabled(has);
    }
    // A second fetch (the network came back) only brings the pictures.
    if (!isLoaded) UISection::OnLoaded();
}

void MyDecksSection::OnDestroy() {
    // The listeners below are bound to this object's address, so they must be gone before it is.
    ListenForNetwork(false);
    StopImages();
    rowKeeper_.Stop();
    if (listeningForPlay_ && eventDispatcher) {
        listeningForPlay_ = false;
        eventDispatcher->Unregister(DeckEvent::PLAY_DECK, {this, &MyDecksSection::OnDeckPlay});
    }
    if (Engine::Toggle* toggle = extendToggle.get(); toggle && toggleBound_)
        toggle->onValueChanged().Remove({this, &MyDecksSection::OnToggleSwap});
}

// --- Boxes ----------------------------------------------------------------

void MyDecksSection::AddDeckIcon(UIDeckIcon* box) {
    if (box) deckIcons.emplace_back(box);
    // Only the expanded height depends on the number of boxes; a collapsed section stays one row
    // high.
    if (extended_) FitHeight();
}

// Empty references and boxes without a deck are passed over, so a box returned from here has deck
// data. Null when no box holds the deck.
UIDeckIcon* MyDecksSection::GetUIDeckIcon(const std::string& deckId) const {
    for (const auto& ref : deckIcons)
        if (UIDeckIcon* box = ref.get(); box && box->deckData() && box->deckData()->deckId() == deckId)
            return box;
    return nullptr;
}

void MyDecksSection::RemoveAll() {
    // The slot is destroyed, not just the box, or an empty place would stay in the row.
    for (const auto& ref : deckIcons)
        if (Engine::SceneObject* slot = SlotObject(ref.get())) Engine::Object::Destroy(slot);
    deckIcons.clear();
}

void MyDecksSection::SetExtendable(bool extendable) {
    if (Engine::Toggle* toggle = extendToggle.get()) {
        toggle->setInteractable(extendable);
        toggle->sceneObject()->SetActive(extendable);
    }
    if (Engine::Text* h = header.get())
        if (auto* rect = Engine::ComponentCast<Engine::RectTransform>(h->transform()))
            rect->setSizeDelta(Engine::Vector2(extendable ? extendableLabelOffset : 0, rect->sizeDelta().y));
}

void MyDecksSection::OnToggleSwap(bool extended) {
    extended_ = extended;
    if (Engine::GridLayoutGroup* grid = decksGrid.get()) {
        // Flexible lets the grid wrap its boxes over as many rows as the width asks for.
        // Collapsing goes back to a fixed count of one row.
        grid->setConstraint(extended ? Engine::GridLayoutGroup::Constraint::Flexible
                                     : Engine::GridLayoutGroup::Constraint::FixedRowCount);
        if (!extended) grid->setConstraintCount(1);
    }
    if (Engine::Image* image = headerImage.get()) image->setEnabled(!extended);
    if (DeckScrollList* row = deckScrollList.get())
        if (FreezableScrollRect* scroll = row->scroll.get()) {
            // An expanded grid has wrapped to the row's width, so sideways scrolling is off until
            // it collapses.
            scroll->setEnabled(!extended);
            // The grid starts at the row's left edge again.
            if (extended)
                if (Engine::RectTransform* content = row->container.get())
                    content->setAnchoredPosition(Engine::Vector2(content->sizeDelta().x * 0.5f,
                                                                 content->anchoredPosition().y));
        }
    if (Engine::RawImage* tiles = tiledBackground.get()) tiles->setEnabled(extended);
    // Comes last because it reads extended_ and the grid as set above.
    FitHeight();
}

void MyDecksSection::FitHeight() {
    Engine::LayoutElement* element = sectionLayout.get();
    Engine::GridLayoutGroup* grid = decksGrid.get();
    // A collapsed height of zero or less means none was set, and the layout element keeps its own
    // values.
    if (!element || collapsedHeight <= 0) return;
    float height = collapsedHeight;
    DeckScrollList* row = deckScrollList.get();
    auto* rowRect = row ? Engine::ComponentCast<Engine::RectTransform>(row->transform()) : nullptr;
    if (extended_ && grid && rowRect) {
        int shown = 0;
        for (const auto& ref : deckIcons)
            if (Engine::SceneObject* slot = SlotObject(ref.get()); slot && slot->activeSelf()) ++shown;
        const float pitch = grid->cellSize().x + grid->spacing().x;
        const float width = rowRect->rect().width - float(grid->padding().left + grid->padding().right);
        // The last column needs no spacing after it, so one spacing is added before dividing. With
        // cells of 200, spacing 20 and a usable width of 880, 900 / 220 gives 4 columns, which
        // take 860. The inner maximum avoids dividing by zero, and a very narrow row still gets
        // one column.
        const int columns = std::max(1, int((width + grid->spacing().x) / std::max(1.0f, pitch)));
        // Rounds up: 10 shown boxes in 4 columns make (10 + 3) / 4 = 3 rows, so two row pitches
        // are added to the collapsed height. With no box shown the count stays at 1 and nothing is
        // taken off.
        const int rows = std::max(1, (shown + columns - 1) / columns);
        height += float(rows - 1) * (grid->cellSize().y + grid->spacing().y);
    }
    element->setPreferredHeight(height);
    element->setMinHeight(height);
}

void MyDecksSection::OrderAndHideDecks(GameData& gameData, const Engine::Localization::LocalePtr& locale) {
    const std::string code = LanguageUtil::GetLanguageCode(locale);
    const CategoryConfigContainer* categories = gameData.categoryConfigContainer.get();
    if (!categories) return;
    const auto category = categories->categories.find(categoryKey());
    // A key the category configuration lacks leaves every box as it is.
    if (category == categories->categories.end()) return;
    const auto found = category->second.decks.find(code);
    const std::vector<std::string> none;
    // A known category without a list for this language gives an empty list, which hides every box
    // that has a deck and a slot. That differs from an unknown category, which returned above.
    const std::vector<std::string>& list = found == category->second.decks.end() ? none : found->second;
    for (const auto& ref : deckIcons) {
        UIDeckIcon* box = ref.get();
        Engine::SceneObject* slot = SlotObject(box);
        if (!box || !slot || !box->deckData()) continue;
        const auto at = std::find(list.begin(), list.end(), box->deckData()->deckId());
        if (at == list.end()) {
            slot->SetActive(false);
            continue;
        }
        // A listed deck without cards in the language is hidden too, but its slot is still given
        // its place.
        slot->SetActive(box->deckData()->IsAvailableInLocale(code));
        slot->transform()->SetSiblingIndex(int(at - list.begin()));
    }
    if (!IsDefault()) {
        // New decks lead, in list order: walking the list backwards, each
        // new deck in turn goes to the front.
        for (auto id = list.rbegin(); id != list.rend(); ++id) {
            // With A, B, C, D in order and B and D new, D goes to the front first and then B,
            // which gives B, D, A, C. A forward walk would turn the new decks around.
            UIDeckIcon* box = GetUIDeckIcon(*id);
            if (box && box->deckData()->isNew)
                if (Engine::SceneObject* slot = SlotObject(box)) slot->transform()->SetSiblingIndex(0);
        }
    }
    // Slots may have been shown or hidden above, which changes the number of rows.
    if (extended_) FitHeight();
}

bool MyDecksSection::IsValid() {
    return configItem && configItem->IsTimeValid();
}

bool MyDecksSection::IsAvailableInCurrentLocale() {
    for (const auto& ref : deckIcons) {
        UIDeckIcon* box = ref.get();
        Engine::SceneObject* slot = SlotObject(box);
        // The slot must be on as well, so a deck that OrderAndHideDecks hid because its category
        // does not list it does not count.
        if (box && box->deckData() && box->deckData()->IsAvailableInLocale() && slot && slot->activeSelf())
            return true;
    }
    return false;
}

// --- Rounds -----------------------------------------------------------------

void MyDecksSection::OnDeckPlay(Tavrix::Event&) {
    Engine::GridLayoutGroup* grid = decksGrid.get();
    // The recently played row is left out, so its scroll is not put back after a round starts.
    if (!grid || IsRecent()) return;
    rowKeeper_.OnPlay(eventDispatcher, this, grid->transform());
}

}  // namespace Charadix

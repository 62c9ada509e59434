/*
 * Drives the menu's deck sections and its footer from Init to the moment they report loaded. Init
 * keeps what the layout passes in, sets the header or version text and starts a picture load,
 * whose completion leads to OnLoaded. MyDecksSection runs its own image queue and is handed
 * finished boxes, while DeckRowSection uses a SectionAssetDownload and builds its boxes from
 * templates in AddDecks. Hiding and removal act on a box's slot, not on the box itself. The loads
 * call back into the section by plain pointer, so OnDestroy stops them.
 */
#include "game/menu/sections/stand_in_sections.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/scene_object.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/common/components_provider.h"
#include "game/content/assets/config_asset_commands.h"
#include "game/content/assets/load_remote_texture_command.h"
#include "game/content/config/category_config.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/language_util.h"
#include "game/content/remote/game_statics.h"
#include "game/content/remote/network_monitor.h"

namespace Charadix {

// Only the row and the scroll controller are redirected to the clone's own objects. The provider
// and both templates are shared, so a cloned section keeps pointing at the same ones.
void SectionParts::Remap(const Engine::CloneMap& map) {
    row = map.Remap(row);
    scrollController = map.Remap(scrollController);
}

// The string table wins, then the two built-in names, then the key itself is made readable. With
// no entry, "recentDecks-new" gains a space and a small d at the capital, the dash turns into a
// space, and the first letter is raised: "Recent decks new".
std::string CategoryTitle(const std::string& key) {
    if (auto entry =
            Engine::Localization::LocalizationSettings::GetLocalizedString(LanguageUtil::STRING_TABLE, key))
        return *entry;
    if (key == UISection::DEFAULT_CATEGORY) return "My decks";
    if (key == UISection::RECENT_CATEGORY) return "Recently played";
    std::string title;
    // A capital starts a new word only after a small letter, so a run of capitals such as "TV"
    // stays together and keeps its case.
    for (std::size_t i = 0; i < key.size(); ++i) {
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
    // The test covers an empty key, which has no first character to raise. The cast is needed
    // because toupper is undefined for negative char values, which non-ASCII bytes can be.
    if (!title.empty()) title[0] = char(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

namespace {

// A box that has not been given a deck yet counts as unavailable, the same as no box.
bool AvailableNow(const IMenuDeckBox* box) {
    return box && box->deckData() && box->deckData()->IsAvailableInLocale();
}

// Gives null when the box, its container or the container's transform is missing, so callers must
// test the result before using it.
Engine::SceneObject* SlotObject(IMenuDeckBox* box) {
    if (!box) return nullptr;
    if (IMenuDeckContainer* slot = box->deckContainer())
        if (Engine::RectTransform* r = slot->rectTransform()) return r->sceneObject();
    return nullptr;
}

}  // namespace

// --- MyDecksSection -------------------------------------------------------

MyDecksSection::MyDecksSection(const MyDecksSection& o)
    : UISection(o), parts(o.parts), topSeparatorImage(o.topSeparatorImage) {}

// Copies just the settings a template carries. The item, the boxes and a load under way are left
// as they are in the target, because the queue and the network listener are bound to one instance.
MyDecksSection& MyDecksSection::operator=(const MyDecksSection& o) {
    UISection::operator=(o);
    parts = o.parts;
    topSeparatorImage = o.topSeparatorImage;
    return *this;
}

void MyDecksSection::RemapReferences(const Engine::CloneMap& map) {
    UISection::RemapReferences(map);
    parts.Remap(map);
    topSeparatorImage = map.Remap(topSeparatorImage);
}

// LoadImages comes last because an empty queue completes at once: OnLoaded may then run before
// Init returns, and it reads configItem.
void MyDecksSection::Init(std::shared_ptr<ContentItemsConfigItem> item,
                          UIMainMenuManagerScrollRect* visibility, const std::string& key) {
    UISection::Init(parts.gameComponents.get());
    configItem = std::move(item);
    visibilityController = visibility;
    setCategoryKey(key);
    if (Engine::Text* h = header.get()) h->setText(CategoryTitle(key));
    LoadImages();
}

// Runs before each new load and on destruction. The listener goes first, so that clearing or
// aborting cannot report a finished load to this section.
void MyDecksSection::StopImages() {
    if (!images_) return;
    images_->onComplete.Remove({this, &MyDecksSection::OnImagesLoaded});
    // A load still waiting for its picture stops waiting, so nothing holds on to it.
    const auto running = images_->currentCommand();
    // The running command was fetched before this call, since it still has to be aborted after the
    // queue is emptied. A result other than NotSet means it has already finished and needs no
    // abort.
    images_->Clear();
    if (running && running->result == Tavrix::BaseCommand::Result::NotSet) running->Abort();
    images_.reset();
}

void MyDecksSection::LoadImages() {
    StopImages();
    images_ = std::make_unique<Tavrix::CommandQueue>();
    if (configItem) {
        const std::string folder = GameStatics::CONTENT_ITEMS_ASSETS_URL();
        // The callbacks hold the item weakly, so a slow download does not keep it alive. If the
        // item is gone when the picture arrives, the picture is dropped.
        std::weak_ptr<ContentItemsConfigItem> weak = configItem;
        // A picture the item already holds is not fetched again, so a second run after a lost
        // connection asks just for what is still missing.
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
    // Processing starts after the listener is added. In the other order an immediate completion
    // would be missed and the section would not report loaded.
    images_->StartProcessing();
}

// A picture is missing when the item names it but holds no texture for it. If the background
// arrived and the separator did not while offline, the section waits for the network and then
// loads the separator alone. A picture missing while connected is not waited for.
void MyDecksSection::OnImagesLoaded() {
    const bool missing =
        configItem && ((!configItem->bgImageURL().empty() && !configItem->bgImage) ||
                       (!configItem->topSeparatorImageURL().empty() && !configItem->topSeparatorImage));
    // Offline the pictures are missing for now; they come once the network does.
    ListenForNetwork(missing && NetworkMonitor::status() != ConnectionStatus::Connected);
    // Called with or without the pictures, so a failed download does not hold the section back.
    OnLoaded();
}

void MyDecksSection::OnNetworkConnected(Tavrix::Event&) {
    // Stops listening before the retry; OnImagesLoaded registers again if pictures are still
    // missing and the network is down.
    ListenForNetwork(false);
    LoadImages();
}

void MyDecksSection::ListenForNetwork(bool on) {
    // The flag keeps registration and removal paired, so repeated calls with the same value do
    // nothing. Without a dispatcher the flag stays unchanged too.
    if (on == waitingForNetwork_ || !eventDispatcher) return;
    waitingForNetwork_ = on;
    const Tavrix::EventListener listener(this, &MyDecksSection::OnNetworkConnected);
    if (on)
        eventDispatcher->Register(NetworkEvent::NETWORK_CONNECTED, listener, 0);
    else
        eventDispatcher->Unregister(NetworkEvent::NETWORK_CONNECTED, listener);
}

// Can run again after a network retry. The separator is refreshed each time, but the base's
// handling is skipped once isLoaded is set.
void MyDecksSection::OnLoaded() {
    if (Engine::Image* separator = topSeparatorImage.get()) {
        const bool has = configItem && configItem->topSeparatorImage;
        if (has) configItem->topSeparatorImage->AttachTo(separator);
        // Without a picture the separator is switched off rather than drawn as a plain shape.
        separator->setEnabled(has);
    }
    if (!isLoaded) UISection::OnLoaded();
}

void MyDecksSection::OnDestroy() {
    ListenForNetwork(false);
    StopImages();
}

void MyDecksSection::AddDeckIcon(IMenuDeckBox* box) {
    if (box) deckIcons.emplace_back(box);
}

// Returns the first box with that deck id, or null. Boxes that have no deck yet are passed over.
IMenuDeckBox* MyDecksSection::GetUIDeckIcon(const std::string& deckId) const {
    for (const auto& ref : deckIcons)
        if (IMenuDeckBox* box = ref.get(); box && box->deckData() && box->deckData()->deckId() == deckId)
            return box;
    return nullptr;
}

// The slots are reached through the boxes, so they are destroyed before the list is cleared. A box
// without a slot is merely forgotten.
void MyDecksSection::RemoveAll() {
    for (const auto& ref : deckIcons)
        if (Engine::SceneObject* slot = SlotObject(ref.get())) Engine::Object::Destroy(slot);
    deckIcons.clear();
}

// Changes visibility and leaves the order of the boxes alone. Availability is judged by the locale
// passed in, whereas IsAvailableInCurrentLocale asks without a code.
void MyDecksSection::OrderAndHideDecks(GameData&, const Engine::Localization::LocalePtr& locale) {
    const std::string code = LanguageUtil::GetLanguageCode(locale);
    for (const auto& ref : deckIcons) {
        IMenuDeckBox* box = ref.get();
        Engine::SceneObject* slot = SlotObject(box);
        // SlotObject finds a slot only for a non-null box, so box needs no test of its own here.
        if (slot) slot->SetActive(box->deckData() && box->deckData()->IsAvailableInLocale(code));
    }
}

bool MyDecksSection::IsValid() {
    return configItem && configItem->IsTimeValid();
}

// Needs one box that passes both tests: its deck is available and its slot has not been hidden,
// for instance by OrderAndHideDecks.
bool MyDecksSection::IsAvailableInCurrentLocale() {
    for (const auto& ref : deckIcons) {
        IMenuDeckBox* box = ref.get();
        Engine::SceneObject* slot = SlotObject(box);
        if (AvailableNow(box) && slot && slot->activeSelf()) return true;
    }
    return false;
}

// --- DeckRowSection -------------------------------------------------------

DeckRowSection::DeckRowSection(const DeckRowSection& o) : UISection(o), parts(o.parts) {}

// As in MyDecksSection, run-time state stays behind: the boxes, the item and the download are not
// copied.
DeckRowSection& DeckRowSection::operator=(const DeckRowSection& o) {
    UISection::operator=(o);
    parts = o.parts;
    return *this;
}

void DeckRowSection::RemapReferences(const Engine::CloneMap& map) {
    UISection::RemapReferences(map);
    parts.Remap(map);
}

bool DeckRowSection::isBundle() const {
    return configItem && configItem->contentType() == ContentItemsConfig::ContentType::BUNDLE;
}

// With an item the command is built for that item, with null for the whole game data. A factory is
// handed over instead of a command, so each run can have a fresh one. The game data is captured as
// a plain pointer and must outlive the download.
void DeckRowSection::StartDownload(ComponentsProvider* provider,
                                   std::shared_ptr<ContentItemsConfigItem> one) {
    provider_ = provider;
    const std::string folder = GameStatics::CONTENT_ITEMS_ASSETS_URL();
    GameData* gameData = nullptr;
    if (provider && provider->components()) gameData = provider->components()->TryGet<GameData>();
    download_.Start(
        eventDispatcher,
        [folder, one, gameData]() -> std::shared_ptr<Tavrix::BaseCommand> {
            if (one) return std::make_shared<DownloadContentItemsAssetsCommand>(folder, one);
            return std::make_shared<DownloadContentItemsAssetsCommand>(folder, gameData);
        },
        {this, &DeckRowSection::OnLoaded}, nullptr);
}

void DeckRowSection::OnDestroy() {
    download_.Stop();
}

void DeckRowSection::AddDecks(const std::vector<DeckDataPtr>& decks, Engine::Camera* uiCamera,
                              std::vector<Engine::Ref<IMenuDeckBox>>& iconList) {
    // Creates the list that AddDeck dereferences, so it must come before the loop. A repeated call
    // starts again from an empty list.
    deckIcons.emplace();
    std::vector<std::string> excluded;
    if (configItem)
        if (auto computation = configItem->decksComputation())
            for (const auto& id : computation->excludedDecks())
                if (id) excluded.push_back(*id);
    // Exclusion compares the short deck id, not the full one. With "a" excluded, decks "a" and "c"
    // yield one box, for "c".
    for (const DeckDataPtr& deck : decks) {
        if (deck && std::find(excluded.begin(), excluded.end(), deck->shortDeckId()) != excluded.end())
            continue;
        AddDeck(deck, uiCamera, iconList);
    }
    if (UIOnScrollController* controller = parts.scrollController.get()) controller->Init();
}

// Without a deck, a row or a successfully made box it returns early and leaves both lists
// unchanged.
void DeckRowSection::AddDeck(const DeckDataPtr& deck, Engine::Camera* uiCamera,
                             std::vector<Engine::Ref<IMenuDeckBox>>& iconList) {
    if (!deck) return;
    DeckScrollList* row = parts.row.get();
    if (!row) return;
    const NewDeckBox made = InstantiateDeckBox(parts.deckContainerTemplate.get(),
                                               parts.deckIconTemplate.get(), row->container.get());
    if (!made) return;
    IMenuDeckBox* box = made.box;
    GameData* gameData = nullptr;
    // provider_ is stored by StartDownload, so the section's Init has to run before decks are
    // added; otherwise the box is given a null locale.
    if (provider_ && provider_->components()) gameData = provider_->components()->TryGet<GameData>();
    box->Init(deck, deck->parentConfig, gameData ? gameData->locale : nullptr, uiCamera,
              row->scroll.get());
    box->ShowNewCardsSticker(false);
    made.container->AssignDeck(box, true);
    // Section templates are kept inactive, so the first box added is what switches the section on
    // here.
    sceneObject()->SetActive(true);
    deckIcons->emplace_back(box);
    iconList.emplace_back(box);
}

// Unlike MyDecksSection, this ignores whether a box's slot is hidden.
bool DeckRowSection::IsAvailableInCurrentLocale() {
    if (!deckIcons) return false;
    for (const auto& ref : *deckIcons)
        if (AvailableNow(ref.get())) return true;
    return false;
}

void DecksSection::Init(ComponentsProvider* provider, std::shared_ptr<ContentItemsConfigItem> item,
                        UIMainMenuManagerScrollRect* visibility, bool menuReady) {
    mainMenuReady = menuReady;
    UISection::Init(provider);
    configItem = std::move(item);
    visibilityController = visibility;
    // Without an item the header is blank, and StartDownload falls back to the game data.
    if (Engine::Text* h = header.get()) h->setText(configItem ? CategoryTitle(configItem->name()) : "");
    StartDownload(provider, configItem);
}

// There is no item for this row: configItem is not set here, so AddDecks finds no exclusions
// unless one is assigned elsewhere. The key picks the category in OrderAndHideDecks.
void FeaturedDecksSection::Init(ComponentsProvider* provider,
                                UIMainMenuManagerScrollRect* visibility, bool menuReady,
                                const std::string& key) {
    mainMenuReady = menuReady;
    setCategoryKey(key);
    UISection::Init(provider);
    visibilityController = visibility;
    if (Engine::Text* h = header.get()) h->setText(CategoryTitle(key));
    StartDownload(provider, nullptr);
}

void FeaturedDecksSection::OrderAndHideDecks(GameData& gameData,
                                             const Engine::Localization::LocalePtr& locale) {
    if (!deckIcons) return;
    const std::string code = LanguageUtil::GetLanguageCode(locale);
    const CategoryConfigContainer* categories = gameData.categoryConfigContainer.get();
    // The default iterator merely fills the other branch; the test below checks categories first
    // and so does not compare it.
    const auto category = categories ? categories->categories.find(categoryKey())
                                     : CategoryConfigContainer::Categories::const_iterator();
    std::vector<Engine::Component*> ordered;
    // An unconfigured category leaves order and visibility alone and passes the boxes on as they
    // stand. The cast crosses from the box interface to the component that implements it.
    if (!categories || category == categories->categories.end()) {
        for (const auto& ref : *deckIcons)
            if (auto* c = dynamic_cast<Engine::Component*>(ref.get())) ordered.push_back(c);
    } else {
        const auto list = category->second.decks.find(code);
        const std::vector<std::string> empty;
        // A configured category without a list for this language acts as an empty list, which
        // hides every box that has a deck and a slot.
        const std::vector<std::string>& ids = list == category->second.decks.end() ? empty : list->second;
        // One place per listed id. For ids x, y, z and boxes z, x the places become x, null, z,
        // and the elements passed on are x, z.
        std::vector<Engine::Component*> places(ids.size(), nullptr);
        for (const auto& ref : *deckIcons) {
            IMenuDeckBox* box = ref.get();
            Engine::SceneObject* slot = SlotObject(box);
            if (!box || !box->deckData() || !slot) continue;
            const auto at = std::find(ids.begin(), ids.end(), box->deckData()->deckId());
            if (at == ids.end()) {
                slot->SetActive(false);
                continue;
            }
            const auto i = std::size_t(at - ids.begin());
            // A listed deck without cards in the language is hidden but keeps its place among the
            // elements.
            slot->SetActive(box->deckData()->IsAvailableInLocale(code));
            slot->transform()->SetSiblingIndex(int(i));
            places[i] = dynamic_cast<Engine::Component*>(box);
        }
        for (Engine::Component* c : places)
            if (c) ordered.push_back(c);
    }
    if (UIOnScrollController* controller = parts.scrollController.get())
        controller->SetElements(ordered);
}

// --- FooterSection --------------------------------------------------------

void FooterSection::RemapReferences(const Engine::CloneMap& map) {
    UISection::RemapReferences(map);
    version = map.Remap(version);
}

// The download is given the game data, not the item; the item serves IsValid. A content version of
// 12 is shown as "Content 12", and no game data gives an empty text.
void FooterSection::Init(ComponentsProvider* provider, std::shared_ptr<ContentItemsConfigItem> item,
                         GameData* gameData, Engine::RectTransform*, Tavrix::TweenBase*,
                         Engine::Camera*) {
    UISection::Init(provider);
    configItem = std::move(item);
    if (Engine::Text* v = version.get())
        v->setText(gameData ? "Content " + std::to_string(gameData->contentVersion()) : "");
    const std::string folder = GameStatics::CONTENT_ITEMS_ASSETS_URL();
    download_.Start(
        eventDispatcher,
        [folder, gameData]() -> std::shared_ptr<Tavrix::BaseCommand> {
            return std::make_shared<DownloadContentItemsAssetsCommand>(folder, gameData);
        },
        {this, &FooterSection::OnLoaded}, nullptr);
}

// A footer without an item is not valid, so Init must come first.
bool FooterSection::IsValid() {
    return configItem && configItem->IsTimeValid();
}

}  // namespace Charadix

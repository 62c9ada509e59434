/*
 * Fills the strip with cards and keeps them in step with time and downloads. Init makes the cards
 * before their pictures have come and starts two download queues; when the second completes, the
 * cards are refreshed and their list is handed to the strip, which is then given it again as cards
 * come and go. A card that turns invalid is swapped for its next usable alternate in the same
 * slot, or goes with its slot when none is left. Failed picture downloads wait for the next
 * network connection.
 */
#include "game/menu/carousel/ui_carousel_manager.h"

#include <algorithm>
#include <deque>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/assets/config_asset_commands.h"
#include "game/content/events/game_events.h"
#include "game/content/remote/game_statics.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "game/menu/sections/menu_deck_box.h"

namespace Charadix {

using Listener = Tavrix::EventListener;

// Copies just the template's references. Cards, queues and the listening flags start fresh, since
// a clone is not registered with the dispatcher and must not take itself to be.
UICarouselManager::UICarouselManager(const UICarouselManager& o)
    : UISection(o),
      carouselContainerTemplate(o.carouselContainerTemplate),
      carouselIconTemplate(o.carouselIconTemplate),
      carouselScrollRect(o.carouselScrollRect),
      carouselList(o.carouselList),
      carouselRoot(o.carouselRoot),
      topSeparatorImage(o.topSeparatorImage) {}

// Sets the same fields as the copy constructor; a new template reference has to be added to both
// and to RemapReferences.
UICarouselManager& UICarouselManager::operator=(const UICarouselManager& o) {
    UISection::operator=(o);
    carouselContainerTemplate = o.carouselContainerTemplate;
    carouselIconTemplate = o.carouselIconTemplate;
    carouselScrollRect = o.carouselScrollRect;
    carouselList = o.carouselList;
    carouselRoot = o.carouselRoot;
    topSeparatorImage = o.topSeparatorImage;
    return *this;
}

void UICarouselManager::RemapReferences(const Engine::CloneMap& map) {
    UISection::RemapReferences(map);
    carouselContainerTemplate = map.Remap(carouselContainerTemplate);
    carouselIconTemplate = map.Remap(carouselIconTemplate);
    carouselScrollRect = map.Remap(carouselScrollRect);
    carouselList = map.Remap(carouselList);
    carouselRoot = map.Remap(carouselRoot);
    topSeparatorImage = map.Remap(topSeparatorImage);
}

// Called again with an item of the same name, it refreshes the cards, lets running downloads go on
// and ignores the other arguments. Another item tears the carousel down and builds it anew.
// Without a carousel config it stops with the strip hidden.
void UICarouselManager::Init(GameData* data, Engine::Camera* camera, ComponentsProvider* provider,
                             UIMainMenuManagerScrollRect* visibility, std::shared_ptr<ContentItemsConfigItem> item) {
    if (isCarouselCreated && item && configItem && item->name() == configItem->name()) {
        UpdateCarousel();
        return;
    }
    if (!carouselIconList.empty()) CleanIcons();
    StopDownloads();
    configItem = std::move(item);
    UISection::Init(provider);
    gameData = data;
    uiCamera = camera;
    visibilityController = visibility;
    // The strip stays stretched across the section, as every section of the
    // menu is: pinned to a corner it would shrink to nothing.
    if (Engine::SceneObject* root = carouselRoot.get()) root->SetActive(false);
    CarouselConfig* config = gameData ? gameData->carouselConfig.get() : nullptr;
    if (!config) return;
    Prefetch(*config);
    AddCarousel(*config);
    UpdateBackgroundAndSeparator(configItem);
    ListenForSelection(true);
    ApplyConfetti();
    isCarouselCreated = true;
}

// Both Prefetch and AddCarousel come through here, so an entry that is not loaded yet may stand in
// both queues.
void UICarouselManager::PushDownload(Tavrix::ParallelCommandQueue& queue,
                                     const std::shared_ptr<CarouselConfigItem>& entry) {
    if (!entry || entry->IsAssetsLoaded()) return;
    queue.PushCommand(
        std::make_shared<DownloadCarouselAssetsCommand>(GameStatics::CAROUSEL_ASSETS_URL(), entry, gameData));
}

// Loads pictures ahead, including those of alternates that may be needed later. The end of this
// queue refreshes nothing; the cards wait for the one in AddCarousel. The entries that
// HasValidItems watches are collected here too.
void UICarouselManager::Prefetch(CarouselConfig& config) {
    prefetch_ = std::make_unique<Tavrix::ParallelCommandQueue>(kParallelDownloads);
    for (const auto& entry : config.GetAllNotOutdatedItems()) {
        if (!entry) continue;
        for (const auto& alternate : config.GetItemAlternateList(entry->name())) PushDownload(*prefetch_, alternate);
        PushDownload(*prefetch_, entry);
    }
    // Added before processing starts, so a command that fails at once is still caught.
    prefetch_->onCommandFail.Add({this, &UICarouselManager::OnPrefetchFailed});
    prefetch_->StartProcessing();
    _currentCollection.clear();
    if (config.index && config.index->find(MyCollection) != config.index->end()) {
        if (auto mine = config.GetActiveDetails(MyCollection)) _currentCollection = *mine;
    } else {
        // Reports the missing section in the log, as any other reader does.
        config.GetActiveDetails(MyCollection);
    }
}

void UICarouselManager::AddCarousel(CarouselConfig& config) {
    additions_ = std::make_unique<Tavrix::ParallelCommandQueue>(kParallelDownloads);
    const auto active = config.GetActiveDetails(std::string_view{});
    for (const auto& entry : active ? *active : std::vector<std::shared_ptr<CarouselConfigItem>>{}) {
        if (!entry) continue;
        auto valid = config.GetItemAlternateList(entry->name());
        // A card and its successors share this one queue, so an alternate once tried is not tried
        // again. Making the card may already take entries out of it, which is why the downloads
        // below walk the separate list.
        auto alternates = std::make_shared<std::deque<std::shared_ptr<CarouselConfigItem>>>(valid.begin(), valid.end());
        CreateCarouselIcon(entry, alternates, nullptr, -1);
        for (const auto& alternate : valid) PushDownload(*additions_, alternate);
        PushDownload(*additions_, entry);
    }
    additions_->onCommandFail.Add({this, &UICarouselManager::OnAddFailed});
    additions_->onComplete.Add({this, &UICarouselManager::OnAddCarouselComplete});
    additions_->StartProcessing();
}

// The refresh comes before the binding, so the strip receives the list with the expired cards
// already replaced or gone.
void UICarouselManager::OnAddCarouselComplete() {
    UpdateCarousel();
    BindStrip();
    if (UICarouselScrollRect* strip = carouselScrollRect.get())
        strip->onElementFocused = {this, &UICarouselManager::OnCarouselElementFocused};
    if (eventDispatcher) eventDispatcher->Dispatch(std::make_shared<UIEvent>(UIEvent::RESET_VIEW));
}

// From the first call on, the flag makes later changes to the list come back here. Until then the
// strip hears nothing of the cards being made.
void UICarouselManager::BindStrip() {
    stripBound_ = true;
    if (UICarouselScrollRect* strip = carouselScrollRect.get()) strip->carouselIconList = carouselIconList;
}

void UICarouselManager::UpdateCarousel() {
    // Invalid cards are gathered first and removed after the walk, because a removal erases from
    // the list and may insert a replacement.
    std::vector<UICarouselIcon*> invalid;
    for (const auto& ref : std::vector<Engine::Ref<UICarouselIcon>>(carouselIconList)) {
        UICarouselIcon* card = ref.get();
        if (!card) continue;
        if (card->isValid())
            card->UpdateContent();
        else
            invalid.push_back(card);
    }
    for (UICarouselIcon* card : invalid) RemoveCarouselElement(card, -1);
    // The collection's expired entries have been replaced now: keeping them
    // would report the carousel invalid, and refresh the menu, for ever.
    std::erase_if(_currentCollection, [](const std::shared_ptr<CarouselConfigItem>& item) {
        return item && !item->IsValid();
    });
    OnLoaded();
}

// Skips the alternates by going straight to the forced removal. Each turn takes the front away, so
// index 0 stays right and the loop ends.
void UICarouselManager::CleanIcons() {
    while (!carouselIconList.empty()) {
        UICarouselIcon* first = carouselIconList.front().get();
        if (!first) {
            carouselIconList.erase(carouselIconList.begin());
            continue;
        }
        ForceRemoveCarouselElement(first, 0);
    }
    // Needed for the turns that erased a dead reference, which do not tell the strip.
    if (stripBound_) BindStrip();
}

// A null slot asks for a new one at the end of the list; a given slot is reused, so a replacement
// takes the place of the card before it.
void UICarouselManager::CreateCarouselIcon(std::shared_ptr<CarouselConfigItem> entry,
                                           UICarouselIcon::Alternates alternates, UICarouselContainer* slot,
                                           int index) {
    Engine::RectTransform* list = carouselList.get();
    if (!slot) {
        UICarouselContainer* prefab = carouselContainerTemplate.get();
        if (!prefab || !list) return;
        Engine::SceneObject* made = InstantiateUnder(prefab->sceneObject(), list);
        slot = made->GetComponent<UICarouselContainer>();
        if (!slot) return;
    }
    UICarouselIcon* prefab = carouselIconTemplate.get();
    if (!prefab) return;
    Engine::SceneObject* made = InstantiateUnder(prefab->sceneObject(), slot->transform());
    UICarouselIcon* card = made->GetComponent<UICarouselIcon>();
    if (!card) return;
    // Slot and alternates are set before the validity test, because RemoveCarouselElement finds
    // both through the card.
    slot->AssignIcon(card, true);
    card->alternates = std::move(alternates);
    // The callback holds references and not plain pointers, so it does nothing once the card or
    // the manager is gone. With index -1 the position is looked up when the time ends.
    const Engine::Ref<UICarouselIcon> self(card);
    const Engine::Ref<UICarouselManager> manager(this);
    card->Init(std::move(entry), uiCamera.get(), carouselScrollRect.get(), [manager, self, index] {
        UICarouselManager* m = manager.get();
        UICarouselIcon* c = self.get();
        if (m && c) m->RemoveCarouselElement(c, index);
    });
    // A card that is invalid from the start does not enter the list. Its removal may come back
    // here with the next alternate; each round takes at least one from the shared queue, so this
    // ends.
    if (!card->isValid()) {
        RemoveCarouselElement(card, index);
        return;
    }
    // To replace Y in X, Y, Z the index is 1: the new card N goes in as X, N, Y, Z, and the
    // removal of Y that follows leaves X, N, Z. A negative index appends.
    if (index < 0 || index > int(carouselIconList.size()))
        carouselIconList.push_back(card);
    else
        carouselIconList.insert(carouselIconList.begin() + index, card);
    if (stripBound_) BindStrip();
    // Init hides the root and a valid card shows it, so a carousel without one stays out of sight.
    if (Engine::SceneObject* root = carouselRoot.get()) root->SetActive(true);
}

// Swaps the card for its next usable alternate, or just removes it. The slot is released first;
// whether a replacement has filled it again decides if ForceRemoveCarouselElement keeps it.
void UICarouselManager::RemoveCarouselElement(UICarouselIcon* card, int index) {
    if (!card) return;
    UICarouselContainer* slot = card->carouselContainer.get();
    if (slot) slot->ReleaseIcon();
    const auto position = [&] {
        const auto it = std::find_if(carouselIconList.begin(), carouselIconList.end(),
                                     [&](const Engine::Ref<UICarouselIcon>& r) { return r.get() == card; });
        return it == carouselIconList.end() ? -1 : int(it - carouselIconList.begin());
    };
    // A card that is not in the list stays at -1, so its replacement is appended. This keeps the
    // entries' order while AddCarousel builds the strip.
    if (index == -1) index = position();
    if (UICarouselIcon::Alternates queue = card->alternates) {
        while (!queue->empty()) {
            // Taken off the queue whether it is used or not: an alternate that is inactive or out
            // of its time at this moment is passed over for good.
            std::shared_ptr<CarouselConfigItem> next = queue->front();
            queue->pop_front();
            if (next && next->active() && next->IsTimeValid()) {
                CreateCarouselIcon(next, queue, slot, index);
                break;
            }
        }
    }
    // The old card goes after the new one is in, so the list does not run empty in between and
    // hide the whole strip.
    ForceRemoveCarouselElement(card, index);
}

void UICarouselManager::ForceRemoveCarouselElement(UICarouselIcon* card, int index) {
    if (!card) return;
    UICarouselContainer* slot = card->carouselContainer.get();
    if (slot && slot->carouselIcon.get() == card) slot->ReleaseIcon();
    // Looked up before the erase below, while the card can still be found.
    if (index == -1) {
        const auto it = std::find_if(carouselIconList.begin(), carouselIconList.end(),
                                     [&](const Engine::Ref<UICarouselIcon>& r) { return r.get() == card; });
        if (it != carouselIconList.end()) index = int(it - carouselIconList.begin());
    }
    std::erase_if(carouselIconList, [&](const Engine::Ref<UICarouselIcon>& r) { return r.get() == card || !r; });
    if (carouselIconList.empty())
        if (Engine::SceneObject* root = carouselRoot.get()) root->SetActive(false);
    if (stripBound_) BindStrip();
    card->sceneObject()->SetActive(false);
    Engine::Object::Destroy(card->sceneObject());
    // The slot goes only if no replacement sits in it. An index still at -1 means the card was not
    // listed, so the strip has no position to drop.
    if (slot && !slot->carouselIcon) {
        if (index != -1)
            if (UICarouselScrollRect* strip = carouselScrollRect.get()) strip->RemoveAt(index);
        // Out of the strip's layout at once; the object goes at the frame's end.
        slot->sceneObject()->SetActive(false);
        Engine::Object::Destroy(slot->sceneObject());
    }
}

bool UICarouselManager::IsValid() { return configItem && configItem->IsTimeValid(); }

// True also when nothing is watched. One expired entry makes it false until UpdateCarousel drops
// that entry from the collection.
bool UICarouselManager::HasValidItems() {
    for (const auto& item : _currentCollection)
        if (item && !item->IsValid()) return false;
    return true;
}

void UICarouselManager::UpdateBackgroundAndSeparator(const std::shared_ptr<ContentItemsConfigItem>& item) {
    if (!item) return;
    if (item->IsAssetsLoaded()) {
        SetBackgroundAndSeparator(item);
        return;
    }
    if (!gameData || !gameData->contentItemsConfig) return;
    auto command = std::make_shared<DownloadContentItemsAssetsCommand>(GameStatics::CONTENT_ITEMS_ASSETS_URL(), gameData);
    // The member keeps the command after this function returns. The listener is added before
    // Execute, so a download that ends at once is not missed.
    backgroundDownload_ = command;
    const Engine::Ref<UICarouselManager> self(this);
    command->onSuccess.Add([self, item](Tavrix::BaseCommand&) {
        if (UICarouselManager* m = self.get()) m->SetBackgroundAndSeparator(item);
    });
    command->Execute();
}

void UICarouselManager::SetBackgroundAndSeparator(const std::shared_ptr<ContentItemsConfigItem>& item) {
    Engine::Image* separator = topSeparatorImage.get();
    if (!separator || !item) return;
    // An item without a picture switches the separator's image off, so it doesn't go on showing an
    // earlier item's.
    const bool has = item->topSeparatorImage != nullptr;
    if (has) item->topSeparatorImage->AttachTo(separator, false);
    separator->setEnabled(has);
}

// If several particle effects are in their time, the last in the list wins. With none, no event is
// sent from here.
void UICarouselManager::ApplyConfetti() {
    if (!gameData || !gameData->contentItemsConfig) return;
    std::shared_ptr<ContentItemsConfigItem> last;
    if (auto all = gameData->contentItemsConfig->GetActiveDetails(std::string_view{}))
        for (const auto& item : *all)
            if (item && item->contentType() == ContentItemsContentType::PARTICLE_EFFECT && item->IsTimeValid())
                last = item;
    if (!last) return;
    auto colors = last->particleColors();
    SetConfetti(colors ? *colors : std::vector<ColorWrapper>{}, last->particleImage);
}

void UICarouselManager::SetConfetti(std::vector<ColorWrapper> colors, std::shared_ptr<Tavrix::AdvancedTexture> texture) {
    if (eventDispatcher)
        eventDispatcher->Dispatch(std::make_shared<UIEvent>(UIEvent::SET_PARTICLES, std::move(colors), std::move(texture)));
}

void UICarouselManager::OnCarouselElementFocused(UICarouselIcon* card) {
    if (eventDispatcher && card)
        eventDispatcher->Dispatch(std::make_shared<CarouselEvent>(CarouselEvent::ELEMENT_FOCUSED, card->carouselDetails));
}

void UICarouselManager::OnLockSelection(Tavrix::Event&) {
    if (UICarouselScrollRect* strip = carouselScrollRect.get()) strip->lockInput = true;
}

void UICarouselManager::OnUnlockSelection(Tavrix::Event&) {
    if (UICarouselScrollRect* strip = carouselScrollRect.get()) strip->lockInput = false;
}

// The flag keeps a rebuild, which calls this with true while the listeners are still on, from
// registering them twice. Unregister is given listeners made anew from the same object and
// methods.
void UICarouselManager::ListenForSelection(bool on) {
    if (!eventDispatcher || on == listeningSelection_) return;
    listeningSelection_ = on;
    const Listener lock(this, &UICarouselManager::OnLockSelection);
    const Listener unlock(this, &UICarouselManager::OnUnlockSelection);
    if (on) {
        eventDispatcher->Register(DeckEvent::LOCK_SELECTION, lock, 0);
        eventDispatcher->Register(DeckEvent::UNLOCK_SELECTION, unlock, 0);
    } else {
        eventDispatcher->Unregister(DeckEvent::LOCK_SELECTION, lock);
        eventDispatcher->Unregister(DeckEvent::UNLOCK_SELECTION, unlock);
    }
}

// A download fails only while the device is offline: it runs again on the
// next connection, as often as it fails. (Trying again at once while the
// monitor still reports a connection could spin on a server that keeps
// failing; such pictures stay missing until the next connection.)
void UICarouselManager::OnPrefetchFailed(Tavrix::BaseCommand& command) { Retry(command, false); }

void UICarouselManager::OnAddFailed(Tavrix::BaseCommand& command) { Retry(command, true); }

// An entry that fails in both queues waits once, and wants a refresh if either failure did: false
// from Prefetch and true from AddCarousel give true.
void UICarouselManager::Retry(Tavrix::BaseCommand& command, bool refreshes) {
    auto* download = dynamic_cast<DownloadCarouselAssetsCommand*>(&command);
    if (!download || !download->details) return;
    for (Waiting& w : waiting_)
        if (w.entry == download->details) {
            w.refreshes = w.refreshes || refreshes;
            return;
        }
    waiting_.push_back({download->details, refreshes});
    ListenForNetwork(true);
}

// The waiting list is taken over and the listener removed before a download starts. One that fails
// at once goes back through Retry, which fills waiting_ and listens again; doing either step after
// the loop would undo that.
void UICarouselManager::OnNetworkConnected(Tavrix::Event&) {
    std::vector<Waiting> again;
    again.swap(waiting_);
    ListenForNetwork(false);
    for (const Waiting& w : again) {
        // The pictures may have come by another download meanwhile; then just the refresh is still
        // due.
        if (w.entry->IsAssetsLoaded()) {
            if (w.refreshes) UpdateCarousel();
            continue;
        }
        auto command =
            std::make_shared<DownloadCarouselAssetsCommand>(GameStatics::CAROUSEL_ASSETS_URL(), w.entry, gameData);
        // Kept here so that StopDownloads can abort it while it runs.
        retries_.push_back(command);
        const Engine::Ref<UICarouselManager> self(this);
        const bool refreshes = w.refreshes;
        command->onSuccess.Add([self, refreshes](Tavrix::BaseCommand& done) {
            if (UICarouselManager* m = self.get()) {
                m->OnRetrySucceeded(done);
                if (refreshes) m->UpdateCarousel();
            }
        });
        // A failed retry leaves the running ones and joins the waiting ones again, with its wish
        // for a refresh unchanged.
        command->onFail.Add([self, refreshes](Tavrix::BaseCommand& failed) {
            if (UICarouselManager* m = self.get()) {
                m->OnRetrySucceeded(failed);
                m->Retry(failed, refreshes);
            }
        });
        command->Execute();
    }
}

// Called after a failure as well as a success: it does no more than forget the finished command.
void UICarouselManager::OnRetrySucceeded(Tavrix::BaseCommand& command) {
    std::erase_if(retries_, [&](const std::shared_ptr<Tavrix::BaseCommand>& c) { return c.get() == &command; });
}

// Without a dispatcher the flag stays as it was, so a later call can still register.
void UICarouselManager::ListenForNetwork(bool on) {
    if (!eventDispatcher || on == listeningNetwork_) return;
    listeningNetwork_ = on;
    const Listener listener(this, &UICarouselManager::OnNetworkConnected);
    if (on)
        eventDispatcher->Register(NetworkEvent::NETWORK_CONNECTED, listener, 0);
    else
        eventDispatcher->Unregister(NetworkEvent::NETWORK_CONNECTED, listener);
}

void UICarouselManager::StopDownloads() {
    ListenForNetwork(false);
    waiting_.clear();
    for (auto* queue : {prefetch_.get(), additions_.get()})
        if (queue) {
            // The listeners go before the queue is cleared, so nothing it raises while emptying
            // can start a refresh or a retry.
            queue->onCommandFail.Clear();
            queue->onComplete.Clear();
            queue->Clear();
        }
    prefetch_.reset();
    additions_.reset();
    // The member is emptied before the loop, because a command's listeners erase from it and could
    // otherwise change the list being walked. Commands that already have a result are left alone.
    for (auto& command : std::exchange(retries_, {}))
        if (command->result == Tavrix::BaseCommand::Result::NotSet) command->Abort();
    backgroundDownload_.reset();
}

// Follows the order of the cards but leaves out those without a box, so an index here is not a
// card's index.
std::vector<UIDeckIcon*> UICarouselManager::DeckBoxes() const {
    std::vector<UIDeckIcon*> boxes;
    for (const auto& ref : carouselIconList)
        if (UICarouselIcon* card = ref.get())
            if (UIDeckIcon* box = card->deckIcon()) boxes.push_back(box);
    return boxes;
}

// The registered listeners name this object, so they have to come off the dispatcher before it
// goes; StopDownloads removes the network one.
void UICarouselManager::OnDestroy() {
    ListenForSelection(false);
    StopDownloads();
}

}  // namespace Charadix

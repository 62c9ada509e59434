/*
 * Runs the main menu: it tracks what covers it, plays its music, swaps deck boxes, scrolls to a
 * deck and applies or removes timed decorations. Init fetches the services, starts the layout
 * timer and registers the handlers, so it has to come first. UpdateLayout, repeated by a
 * coroutine, compares the applied items with the configuration; an item without its assets goes
 * through Download and OnDownloadEnded before it is applied. The loading, failed and activated
 * lists and `applyWhenLoaded_` hold an item's state between those steps, and a new connection
 * restarts the failed ones.
 */
#include "game/menu/controller/ui_main_menu_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/system/input.h"
#include "engine/system/time.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/sound/sound_list.h"
#include "framework/sound/sound_manager.h"
#include "game/common/components_provider.h"
#include "game/content/assets/config_asset_commands.h"
#include "game/content/config/welcome_event_config.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/remote/game_statics.h"
#include "game/menu/deckbox/ui_deck_container.h"
#include "game/menu/layout/ui_layout_manager.h"
#include "platform/sdk/vantor_sdk.h"

namespace Charadix {

using ContentType = ContentItemsConfig::ContentType;

// Only the fields set up in the template are copied. Services, listeners, downloads and applied
// decorations belong to one running menu, and a copy gets its own through Init.
UIMainMenuManager::UIMainMenuManager(const UIMainMenuManager& o)
    : Engine::Behaviour(o),
      componentsProvider(o.componentsProvider),
      uiCamera(o.uiCamera),
      bgmSource(o.bgmSource),
      scrollRect(o.scrollRect),
      sideBorders(o.sideBorders),
      scrollSpeed(o.scrollSpeed),
      pushTitle(o.pushTitle),
      pushContent(o.pushContent),
      pushYes(o.pushYes),
      pushNo(o.pushNo),
      bgmClip(o.bgmClip) {}

UIMainMenuManager& UIMainMenuManager::operator=(const UIMainMenuManager& o) {
    componentsProvider = o.componentsProvider;
    uiCamera = o.uiCamera;
    bgmSource = o.bgmSource;
    scrollRect = o.scrollRect;
    sideBorders = o.sideBorders;
    scrollSpeed = o.scrollSpeed;
    pushTitle = o.pushTitle;
    pushContent = o.pushContent;
    pushYes = o.pushYes;
    pushNo = o.pushNo;
    bgmClip = o.bgmClip;
    return *this;
}

// Points the scene references of a clone at the cloned objects; without it the clone would go on
// driving the original's camera, music source and scroll view.
void UIMainMenuManager::RemapReferences(const Engine::CloneMap& map) {
    uiCamera = map.Remap(uiCamera);
    bgmSource = map.Remap(bgmSource);
    scrollRect = map.Remap(scrollRect);
    sideBorders = map.Remap(sideBorders);
}

// --- Init -----------------------------------------------------------------

void UIMainMenuManager::Init() {
    ComponentsProvider* provider = componentsProvider.get();
    if (!provider || !provider->components()) throw Engine::ArgumentNullException("componentsProvider");
    Tavrix::GameComponents& registry = *provider->components();
    // The deck list, sound manager, local data and layout manager may be absent and are tested for
    // null wherever they are used here.
    deckConfigList_ = registry.TryGet<DeckConfigList>();
    gameData_ = &registry.Get<GameData>();
    eventDispatcher_ = &registry.Get<Tavrix::EventDispatcher>();
    soundManager_ = registry.TryGet<Tavrix::SFX::SoundManager>();
    localData_ = registry.TryGet<CharadixLocalData>();
    // Taken now, before an opened deck can put its own list in place; OnDeckDeselected brings this
    // copy back.
    if (soundManager_ && soundManager_->soundList) originalSoundList_ = soundManager_->soundList->Copy();
    layoutManager_ = GetComponent<UILayoutManager>();
    if (layoutManager_) {
        layoutManager_->Init(provider, uiCamera.get());
        // Connected before InitDecks, so the layout manager can already ask for a scroll while it
        // builds the decks.
        layoutManager_->ScrollToDeckAction = {this, &UIMainMenuManager::ScrollToDeck};
        layoutManager_->InitDecks(deckConfigList_ ? deckConfigList_->allDecks() : std::vector<DeckConfigPtr>{});
        layoutManager_->RefreshActiveCategories();
    }
    initialized_ = true;
    ScheduleLayoutUpdate();
    RegisterEvents(true);
}

// Registers or unregisters the whole set. `listening_` turns a repeated call with the same value
// into a no-op, so no handler is registered twice. An event added to the list below is covered in
// both directions.
void UIMainMenuManager::RegisterEvents(bool on) {
    if (on == listening_ || !eventDispatcher_) return;
    listening_ = on;
    const auto set = [this, on](const char* name, void (UIMainMenuManager::*handler)(Tavrix::Event&)) {
        // Built anew for each call, so unregistering relies on a listener being recognised by its
        // object and method, not by its own address.
        const Tavrix::EventListener listener(this, handler);
        if (on)
            eventDispatcher_->Register(name, listener, 0);
        else
            eventDispatcher_->Unregister(name, listener);
    };
    set(DeckEvent::DECK_SELECTED, &UIMainMenuManager::OnDeckSelected);
    set(DeckEvent::DECK_DESELECTED, &UIMainMenuManager::OnDeckDeselected);
    set(DeckEvent::SWAP_DECK_ICONS, &UIMainMenuManager::OnSwapDeckIcons);
    set(DeckEvent::DECK_DRAG_FINISHED, &UIMainMenuManager::OnDeckDragged);
    set(MainMenuOverlayEvent::SHOW_OVERLAY, &UIMainMenuManager::HideMainMenu);
    set(MainMenuOverlayEvent::HIDE_OVERLAY, &UIMainMenuManager::ShowMainMenu);
    set(UIEvent::SHOW_MAINMENU, &UIMainMenuManager::ShowMainMenu);
    set(UIEvent::HIDE_MAINMENU, &UIMainMenuManager::HideMainMenu);
    set(UIEvent::BECKON_POPUP_SHOWN, &UIMainMenuManager::OnBeckonPopup);
    set(UIEvent::BECKON_POPUP_OPTION_CHOSEN, &UIMainMenuManager::OnBeckonPopup);
    set(NetworkEvent::NETWORK_CONNECTED, &UIMainMenuManager::OnNetworkConnected);
}

void UIMainMenuManager::OnDestroy() {
    RegisterEvents(false);
    // Their handlers name this controller and go quiet with it.
    for (auto& [item, command] : downloads_)
        if (command && command->result == Tavrix::BaseCommand::Result::NotSet) command->Abort();
    downloads_.clear();
}

// --- Busy -------------------------------------------------------------------

void UIMainMenuManager::AnnounceShownIfFree() {
    if (IsBusy() || !eventDispatcher_) return;
    UIEvent shown(UIEvent::MAINMENU_SHOWN);
    eventDispatcher_->Dispatch(shown);
}

void UIMainMenuManager::setIsFlyerActive(bool value) {
    isFlyerActive_ = value;
    if (!value) AnnounceShownIfFree();
}

void UIMainMenuManager::setIsDeckOpen(bool value) {
    isDeckOpen_ = value;
    if (!value) AnnounceShownIfFree();
}

void UIMainMenuManager::setIsPopupOpen(bool value) {
    isPopupOpen_ = value;
    if (!value) AnnounceShownIfFree();
}

void UIMainMenuManager::OnDeckSelected(Tavrix::Event&) {
    isDeckOpen_ = true;
}

void UIMainMenuManager::OnDeckDeselected(Tavrix::Event&) {
    // Clears the flag and may announce the menu before the popup question is reached; the sound
    // list is restored at the end whether or not the popup is shown.
    setIsDeckOpen(false);
    Engine::Debug::Log("Native popup check!");
    if (localData_ && localData_->CanAskAboutPushNotifications() && !localData_->ArePushNotificationsAllowed()) {
        Engine::Debug::Log("Show native popup!");
        // Recorded before the popup opens, so the request counts as asked whatever the player
        // answers.
        localData_->SetPushNotificationsAsked();
        ShowPushNotificationPopup();
    }
    RestoreOriginalSoundList();
}

void UIMainMenuManager::OnDeckDragged(Tavrix::Event&) {
    AnnounceShownIfFree();
}

void UIMainMenuManager::OnBeckonPopup(Tavrix::Event& e) {
    // The flyer coming up only sets the flag; its option chosen clears it.
    if (e.name() == UIEvent::BECKON_POPUP_SHOWN)
        isFlyerActive_ = true;
    else
        setIsFlyerActive(false);
}

// --- Show and hide ------------------------------------------------------------

void UIMainMenuManager::ShowMainMenu(Tavrix::Event& e) {
    // This handler also serves HIDE_OVERLAY. Any other event is turned into SHOW_MAINMENU, so that
    // every listener of that event hears it, and this method is entered again through its own
    // registration. The name test is what stops the loop.
    if (e.name() != UIEvent::SHOW_MAINMENU) {
        Tavrix::Event show(UIEvent::SHOW_MAINMENU);
        eventDispatcher_->Dispatch(show);
        return;
    }
    VantorSdk::ShowVantorAccessButton();
    PlayBGM();
    AnnounceShownIfFree();
}

void UIMainMenuManager::HideMainMenu(Tavrix::Event& e) {
    // Mirror of ShowMainMenu: SHOW_OVERLAY is passed on as HIDE_MAINMENU, and the work is done
    // when that event arrives here.
    if (e.name() != UIEvent::HIDE_MAINMENU) {
        Tavrix::Event hide(UIEvent::HIDE_MAINMENU);
        eventDispatcher_->Dispatch(hide);
        return;
    }
    VantorSdk::HideVantorAccessButton();
    StopBGM();
}

void UIMainMenuManager::OnSetOverlayAlpha(Tavrix::Event& e) {
    if (auto* overlay = dynamic_cast<MainMenuOverlayEvent*>(&e))
        sceneObject()->SetActive(overlay->alphaModifier() == 0);
}

// --- Music ------------------------------------------------------------------

void UIMainMenuManager::PlayBGM() {
    // Set even when there is no source, since it records the wish for music:
    // SetCollectionMusicAsBGMusic reads it to decide whether a new clip should start.
    musicShouldPlay = true;
    Engine::AudioSource* source = bgmSource.get();
    if (!source) return;
    // A start still waiting is cancelled, so two calls in a row restart the delay and do not leave
    // two coroutines behind.
    if (musicStart_) StopCoroutine(musicStart_);
    musicStart_ = {};
    source->Stop();
    source->setClip(bgmClip);
    // On an inactive object no coroutine is started; the clip is set but stays silent until the
    // next PlayBGM.
    if (isActiveAndEnabled()) musicStart_ = StartCoroutine(StartMusicLater());
}

Engine::Routine UIMainMenuManager::StartMusicLater() {
    co_await Engine::WaitForSeconds(kMusicDelay);
    Engine::AudioSource* source = bgmSource.get();
    // Asked again after the delay, because the source, the clip or the wish for music may have
    // gone in the meantime.
    if (source && musicShouldPlay && source->clip()) source->Play();
}

// Cancels a delayed start as well as the sound itself. The source lets go of its clip, but
// `bgmClip` stays, so PlayBGM can set it again.
void UIMainMenuManager::StopBGM() {
    musicShouldPlay = false;
    if (musicStart_) StopCoroutine(musicStart_);
    musicStart_ = {};
    if (Engine::AudioSource* source = bgmSource.get()) {
        source->Stop();
        source->setClip(nullptr);
    }
}

void UIMainMenuManager::RestoreOriginalSoundList() {
    if (originalSoundList_ && soundManager_) soundManager_->soundList = originalSoundList_;
}

// --- Deck-box hand-over -------------------------------------------------------

void UIMainMenuManager::OnSwapDeckIcons(Tavrix::Event& e) {
    auto* swap = dynamic_cast<DeckEvent*>(&e);
    UIDeckIcon* fresh = swap ? swap->deckIcon().get() : nullptr;
    if (!fresh || !fresh->deckData()) return;
    auto old = std::find_if(deckIcons.begin(), deckIcons.end(), [&](const Engine::Ref<UIDeckIcon>& r) {
        return r && r->deckData() && r->deckData()->deckId() == fresh->deckData()->deckId();
    });
    // Kept as a plain pointer because the emplace_back below may move the vector's storage and
    // make `old` invalid.
    UIDeckIcon* previous = old != deckIcons.end() ? old->get() : nullptr;
    if (previous)
        if (UIDeckContainer* slot = previous->deckContainer()) slot->AssignDeck(fresh, true);
    deckIcons.emplace_back(fresh);
    deckIconMap[fresh->deckData().get()] = fresh;
    if (previous) {
        // The old box leaves the list before its object is destroyed, so the list is not left with
        // a reference to it.
        std::erase_if(deckIcons, [previous](const Engine::Ref<UIDeckIcon>& r) { return r.get() == previous; });
        Engine::Object::Destroy(previous->sceneObject());
    }
    // A box that is not in its cover state is in use, so it is sent to the animation layer as
    // well.
    if (fresh->currentState() != UIDeckIcon::State::COVER) {
        DeckEvent move(DeckEvent::MOVE_DECK_ICON_TO_ANIMATION_LAYER, Engine::Ref<UIDeckIcon>(fresh));
        eventDispatcher_->Dispatch(move);
    }
}

// --- Smooth scroll and the back key --------------------------------------------

void UIMainMenuManager::ScrollToDeck(Engine::Vector2 position) {
    // Only notes the goal; Update moves the content there over the following frames.
    scrollTo = position;
    isAutoScrollActive = true;
}

void UIMainMenuManager::RefreshView() {
    if (layoutManager_) layoutManager_->UpdateDeckStates();
}

void UIMainMenuManager::Update() {
    UIMainMenuManagerScrollRect* view = scrollRect.get();
    Engine::RectTransform* content = view ? view->content() : nullptr;
    if (isAutoScrollActive && content && (content->anchoredPosition() - scrollTo).sqrMagnitude() >= 1e-10f) {
        const float a = content->anchoredPosition().y;
        // The frame time is capped at 0.045 s, so a long frame cannot make the list jump: at a
        // speed of 1000 a step is 45 at most.
        const float step = scrollSpeed * std::min(Engine::Time::deltaTime(), 0.045f);
        // With 100 to go and steps of 45 the list moves to 45 and 90; the 10 left are less than a
        // step, so it is set exactly to 100. Stopping here also avoids swinging about the target.
        // Deck selection is unlocked at this landing.
        if (std::fabs(scrollTo.y - a) < step) {
            content->setAnchoredPosition(Engine::Vector2(0, scrollTo.y));
            isAutoScrollActive = false;
            Tavrix::Event unlock(DeckEvent::UNLOCK_SELECTION);
            if (eventDispatcher_) eventDispatcher_->Dispatch(unlock);
        } else {
            const float direction = scrollTo.y - a >= 0 ? 1.0f : -1.0f;
            content->setAnchoredPosition(Engine::Vector2(content->anchoredPosition().x, a + direction * step));
        }
    }
    // The back key sends the application to the background only when nothing covers the menu.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && !IsBusy()) Engine::Application::MoveToBack();
}

// --- Timed decorations ----------------------------------------------------------

bool UIMainMenuManager::Contains(const std::vector<Item>& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Restarts the timer and begins fetching the assets of items that are not over yet, so that they
// are ready when their time comes. On an inactive object only the fetching happens.
void UIMainMenuManager::ScheduleLayoutUpdate() {
    if (updates_) StopCoroutine(updates_);
    if (isActiveAndEnabled()) updates_ = StartCoroutine(RepeatUpdateLayout());
    if (gameData_ && gameData_->contentItemsConfig)
        for (const Item& item : gameData_->contentItemsConfig->GetAllNotOutdatedItems())
            PrepareContentItemAssets(item);
}

Engine::Routine UIMainMenuManager::RepeatUpdateLayout() {
    // The first pass waits one frame, so it runs after Init has finished and registered its
    // handlers. The loop has no end of its own; ScheduleLayoutUpdate stops it before starting
    // another.
    co_await Engine::NextFrame();
    for (;;) {
        UpdateLayout();
        co_await Engine::WaitForSeconds(kUpdateLayoutEvery);
    }
}

void UIMainMenuManager::PrepareContentItemAssets(const Item& item) {
    if (!item || item->IsAssetsLoaded() || Contains(loadingContentElements, item)) return;
    // Without an apply method the item is only fetched; UpdateLayout applies it later, once it is
    // active.
    Download(item, nullptr);
}

void UIMainMenuManager::Download(const Item& item, Apply applyOnSuccess) {
    if (!Contains(loadingContentElements, item)) loadingContentElements.push_back(item);
    std::erase(failedContentElements, item);
    // Noted before the check for a running download, so a request for an item already on its way
    // still adds its apply method. A null one leaves an earlier entry alone.
    if (applyOnSuccess) applyWhenLoaded_[item.get()] = applyOnSuccess;
    if (downloads_.count(item.get())) return;
    auto command = std::make_shared<DownloadContentItemsAssetsCommand>(
        GameStatics::CONTENT_ITEMS_ASSETS_URL(), item);
    // Stored before Execute: a command that ends at once then finds its entry to erase. Stored
    // afterwards, the finished command would remain and block later downloads of this item.
    downloads_[item.get()] = command;
    const auto key = reinterpret_cast<std::uintptr_t>(item.get());
    command->onSuccess.Add(Tavrix::BaseCommand::Callback::Keyed(
        this, key, [this, item](Tavrix::BaseCommand&) { OnDownloadEnded(item, true); }));
    command->onFail.Add(Tavrix::BaseCommand::Callback::Keyed(
        this, key, [this, item](Tavrix::BaseCommand&) { OnDownloadEnded(item, false); }));
    command->Execute();
}

void UIMainMenuManager::OnDownloadEnded(const Item& item, bool succeeded) {
    // Erased first, since an entry left here would make Download return early when the item is
    // tried again.
    downloads_.erase(item.get());
    if (!succeeded) {
        // Offline: the item waits for the network, still to be applied when it comes.
        std::erase(loadingContentElements, item);
        // The entry in `applyWhenLoaded_` is left in place on failure, so OnNetworkConnected can
        // hand the same apply method to the new download.
        if (!Contains(failedContentElements, item)) failedContentElements.push_back(item);
        return;
    }
    std::erase(loadingContentElements, item);
    const auto apply = applyWhenLoaded_.find(item.get());
    // No entry means the item was only fetched ahead of time; UpdateLayout will find its assets
    // loaded.
    if (apply == applyWhenLoaded_.end()) return;
    const Apply action = apply->second;
    applyWhenLoaded_.erase(apply);
    // Guards against applying an item twice when it has become active by another way in the
    // meantime.
    if (!Contains(activatedContentElements, item)) {
        activatedContentElements.push_back(item);
        (this->*action)(item);
    }
}

void UIMainMenuManager::OnNetworkConnected(Tavrix::Event&) {
    // Loops over a copy, because Download removes each item from `failedContentElements`.
    const auto failed = failedContentElements;
    for (const Item& item : failed) {
        const auto apply = applyWhenLoaded_.find(item.get());
        Download(item, apply == applyWhenLoaded_.end() ? nullptr : apply->second);
    }
}

// Null marks a type this controller does not show. RemovalOf must cover the same types:
// UpdateLayout applies remaining items of a removed type without testing for null, and a type
// without a removal would stay applied.
UIMainMenuManager::Apply UIMainMenuManager::ApplyOf(ContentType type) {
    switch (type) {
        case ContentType::PARTICLE_EFFECT: return &UIMainMenuManager::SetParticleEffect;
        case ContentType::SCREEN_SIDE_BORDERS: return &UIMainMenuManager::ShowScreenBorders;
        case ContentType::DECKS_COLLECTION_MUSIC: return &UIMainMenuManager::SetCollectionMusicAsBGMusic;
        default: return nullptr;
    }
}

UIMainMenuManager::Apply UIMainMenuManager::RemovalOf(ContentType type) {
    switch (type) {
        case ContentType::PARTICLE_EFFECT: return &UIMainMenuManager::HideParticleEffect;
        case ContentType::SCREEN_SIDE_BORDERS: return &UIMainMenuManager::HideScreenBorders;
        case ContentType::DECKS_COLLECTION_MUSIC: return &UIMainMenuManager::StopCollectionMusic;
        default: return nullptr;
    }
}

void UIMainMenuManager::UpdateLayout() {
    ContentItemsConfig* config = gameData_ ? gameData_->contentItemsConfig.get() : nullptr;
    // Saved before the removals, because taking down collection music goes through StopBGM, which
    // clears `musicShouldPlay`. If music A ends while B is still applied, the saved value lets B's
    // clip start.
    const bool musicWasPlaying = musicShouldPlay;
    std::vector<Item> removed;
    for (const Item& item : std::vector<Item>(activatedContentElements)) {
        Apply removal = RemovalOf(item->contentType());
        if (removal && TryDeactivateContentItem(item, removal)) removed.push_back(item);
    }
    // Erased before the next loop, so an item just taken down is not shown again by it.
    for (const Item& item : removed) std::erase(activatedContentElements, item);
    // A removal undoes its kind's decoration; one still applied of that kind
    // shows again, the latest applied last.
    for (const Item& gone : removed) {
        const ContentType type = gone->contentType();
        for (const Item& item : activatedContentElements)
            if (item->contentType() == type) {
                // The music goes on with the remaining clip.
                if (type == ContentType::DECKS_COLLECTION_MUSIC) musicShouldPlay = musicWasPlaying;
                (this->*ApplyOf(type))(item);
            }
    }
    // Reached after the removals on purpose: without a configuration the applied decorations are
    // still taken down, and nothing new goes up.
    if (!config) return;
    const auto active = config->GetActiveDetails(std::string_view());
    if (!active) return;
    for (const Item& item : *active) {
        if (!item) continue;
        if (Apply apply = ApplyOf(item->contentType())) TryActivateContentItem(item, apply);
    }
}

bool UIMainMenuManager::TryDeactivateContentItem(const Item& item, Apply removal) {
    ContentItemsConfig* config = gameData_ ? gameData_->contentItemsConfig.get() : nullptr;
    // The item stays only while it is valid itself and the configuration still has active content
    // of its type; if either fails, or there is no configuration, it is removed.
    if (item->IsValid() && config && config->ActiveContentTypeExists(item->contentType())) return false;
    (this->*removal)(item);
    return true;
}

void UIMainMenuManager::TryActivateContentItem(const Item& item, Apply apply) {
    // UpdateLayout offers the active items again on each pass, so one already applied has to be
    // turned away here.
    if (!item->IsTimeValid(Engine::DateTime::Now()) || Contains(activatedContentElements, item)) return;
    if (item->IsAssetsLoaded()) {
        activatedContentElements.push_back(item);
        (this->*apply)(item);
        return;
    }
    if (Contains(loadingContentElements, item)) {
        // The download under way was perhaps started without an apply method; with this entry
        // OnDownloadEnded applies the item as soon as it arrives.
        applyWhenLoaded_[item.get()] = apply;
        return;
    }
    // An item whose download failed is no longer in the loading list, so it comes here and is
    // tried again on each pass, even before the network event.
    Download(item, apply);
}

// An item without colours sends an empty list along with its image.
void UIMainMenuManager::SetParticleEffect(const Item& item) {
    std::vector<ColorWrapper> colors;
    if (auto list = item->particleColors()) colors = *list;
    UIEvent particles(UIEvent::SET_PARTICLES, std::move(colors), item->particleImage);
    eventDispatcher_->Dispatch(particles);
}

// An active welcome event takes the particles over with its own confetti colours and no image;
// they are switched off only when there is none.
void UIMainMenuManager::HideParticleEffect(const Item&) {
    std::shared_ptr<WelcomeEventConfigItem> offer =
        gameData_ && gameData_->welcomeEventConfig ? gameData_->welcomeEventConfig->GetActiveItem() : nullptr;
    if (offer) {
        const auto colors = offer->confettiColors();
        UIEvent particles(UIEvent::SET_PARTICLES, colors ? *colors : std::vector<ColorWrapper>{}, nullptr);
        eventDispatcher_->Dispatch(particles);
    } else {
        Tavrix::Event off(UIEvent::DEACTIVATE_PARTICLES);
        eventDispatcher_->Dispatch(off);
    }
}

// With no borders object in the scene nothing is shown, yet the item still counts as applied.
void UIMainMenuManager::ShowScreenBorders(const Item& item) {
    UISideBorders* borders = sideBorders.get();
    if (!borders) return;
    borders->sceneObject()->SetActive(true);
    borders->SetBorders(item->leftBorderImage, item->rightBorderImage);
}

void UIMainMenuManager::HideScreenBorders(const Item&) {
    if (UISideBorders* borders = sideBorders.get()) borders->sceneObject()->SetActive(false);
}

void UIMainMenuManager::SetCollectionMusicAsBGMusic(const Item& item) {
    if (Engine::AudioSource* source = bgmSource.get()) source->setLoop(true);
    // Kept even while the menu is silent, so the next PlayBGM starts with this clip. If music is
    // wanted now, it restarts after the usual delay.
    bgmClip = item->music;
    if (musicShouldPlay) PlayBGM();
}

void UIMainMenuManager::StopCollectionMusic(const Item&) {
    StopBGM();
}

}  // namespace Charadix

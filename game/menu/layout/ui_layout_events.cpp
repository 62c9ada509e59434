// The layout's event handlers: deep links into the menu, the deck-play
// follow-up, the language change, the confetti, the idle peeks.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/graphics/particle_renderer.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/menu/layout/ui_layout_manager.h"

namespace Charadix {

// Registers or removes the layout's listeners as one set. Init turns it on and OnDestroy turns it
// off. A repeated call with the same value returns early, so no handler is registered twice, and a
// layout that was never initialised has no dispatcher and does nothing.
void UILayoutManager::Listen(bool on) {
    if (on == listening_ || !eventDispatcher_) return;
    listening_ = on;
    struct Entry {
        const char* name;
        void (UILayoutManager::*handler)(Tavrix::Event&);
    };
    static const Entry entries[] = {
        {UIEvent::SET_PARTICLES, &UILayoutManager::OnSetParticles},
        {UIEvent::ACTIVATE_PARTICLES, &UILayoutManager::OnActivateParticles},
        {UIEvent::DEACTIVATE_PARTICLES, &UILayoutManager::OnDeactivateParticles},
        {UIEvent::SHOW_MAINMENU, &UILayoutManager::OnShowMainMenu},
        {UIEvent::HIDE_MAINMENU, &UILayoutManager::OnHideMainMenu},
        {UIEvent::LOCALE_CHANGED, &UILayoutManager::OnLocaleChanged},
        {UIEvent::SECTION_READY, &UILayoutManager::OnSectionReady},
        {DeepLinkActionEvent::OPEN_BUNDLE, &UILayoutManager::OnDeepLinkOpenBundle},
        {DeepLinkActionEvent::OPEN_DECK, &UILayoutManager::OnDeepLinkOpenDeck},
        {DeepLinkActionEvent::SCROLL_TO_DECK, &UILayoutManager::OnScrollToDeck},
        {DeepLinkActionEvent::SCROLL_TO_STORE, &UILayoutManager::OnScrollToStore},
        {DeckEvent::PLAY_DECK, &UILayoutManager::OnDeckPlay},
    };
    for (const Entry& e : entries) {
        const Tavrix::EventListener listener(this, e.handler);
        // SECTION_READY keeps a flag of its own because CheckReadiness drops that listener as soon
        // as the menu is ready, long before the rest go. Switching off must then skip it, or it
        // would be unregistered a second time.
        const bool ready = e.handler == &UILayoutManager::OnSectionReady;
        if (on) {
            eventDispatcher_->Register(e.name, listener, 0);
            if (ready) listeningForReady_ = true;
        } else if (!ready || listeningForReady_) {
            eventDispatcher_->Unregister(e.name, listener);
            if (ready) listeningForReady_ = false;
        }
    }
}

// The loop needs no null check on the dispatcher: entries come from OnDeckPlay, which runs only
// once Init has set the dispatcher and registered the handlers.
void UILayoutManager::OnDestroy() {
    Listen(false);
    // A round that never started leaves its follow-up waiting: it goes
    // with the layout.
    for (const PendingPlay& play : pendingPlays_)
        eventDispatcher_->Unregister(
            GameplayEvent::INIT_GAMEPLAY,
            Tavrix::EventListener::Keyed(this, play.key, [](Tavrix::Event&) {}));
    pendingPlays_.clear();
}

void UILayoutManager::Update() {
    // Init sets this flag, so the check runs on the first update after it. CheckReadiness clears
    // the flag itself, and from then on SECTION_READY events drive the check.
    if (readyCheckDue_) CheckReadiness();
    if (!initialized_) return;
    // Counts down frame by frame. Init starts the count at the maximum, and each peek draws a new
    // wait between the two limits: with limits of 4 and 9 seconds the first peek comes after 9,
    // later ones 4 to 9 apart.
    nextPeekTime -= Engine::Time::deltaTime();
    if (nextPeekTime <= 0) {
        nextPeekTime = Engine::Random::Range(minTimeToPlayPeek, maxTimeToPlayPeek);
        PlayPeek();
    }
}

namespace {

// Tries three sources in order: the given camera, the projection found for the transform itself,
// and last the world position taken as the screen point unchanged.
Engine::Vector3 ScreenPointOf(const Engine::Transform* t, const Engine::Camera* camera) {
    const Engine::Vector3 world = t->position();
    if (camera) return camera->WorldToScreenPoint(world);
    if (const Engine::IScreenProjection* projection = Engine::ProjectionOf(t))
        return projection->WorldToScreenPoint(world);
    return world;
}

}  // namespace

// Picks one box at random among those showing their cover, active in the hierarchy and inside the
// safe area. A box is judged by the single point of its transform, so one that is partly in view
// can still be passed over.
void UILayoutManager::PlayPeek() {
    const Engine::Rect safe = Engine::Screen::safeArea();
    std::vector<UIDeckIcon*> candidates;
    for (const auto& ref : deckIcons) {
        UIDeckIcon* box = ref.get();
        if (!box || box->currentState() != UIDeckIcon::State::COVER) continue;
        Engine::RectTransform* rect = box->rectTransform();
        if (!rect || !rect->sceneObject()->activeInHierarchy()) continue;
        const Engine::Vector3 p = ScreenPointOf(rect, uiCamera_.get());
        if (safe.Contains(Engine::Vector2(p.x, p.y))) candidates.push_back(box);
    }
    if (candidates.empty()) return;
    // The index relies on the integer Range leaving out its upper bound: 3 candidates must give 0,
    // 1 or 2. The return on an empty list above keeps the range from being empty.
    candidates[std::size_t(Engine::Random::Range(0, int(candidates.size())))]->PlayBoredomTween();
}

// --- Deep links -------------------------------------------------------------

UIDeckIcon* UILayoutManager::FindLinkedBox(const std::string& parameter) const {
    // A link names a deck by its full id or its short id, nothing looser:
    // an empty or partial text opens nothing.
    if (parameter.empty()) return nullptr;
    // Looked up once for the whole walk. It may be null, and then the section id in the deck's
    // config is the one test left for hidden decks.
    const DecksSection* hidden = HiddenSection();
    for (const auto& ref : deckIcons) {
        UIDeckIcon* box = ref.get();
        if (!box || !box->deckData()) continue;
        const DeckData& deck = *box->deckData();
        if (deck.deckId() != parameter && deck.shortDeckId() != parameter) continue;
        // The hidden section's decks are not the menu's to show.
        const Engine::RectTransform* rect = box->rectTransform();
        // A hidden match is skipped rather than ending the search, because the same deck can have
        // another box in a visible section. The first visible match in list order wins.
        if (hidden && rect && rect->IsChildOf(hidden->transform())) continue;
        if (deck.parentConfig && deck.parentConfig->sectionId == SectionIds::Hidden) continue;
        return box;
    }
    return nullptr;
}

// Confirms that a box named by an event is still one of this layout's own before it is used.
// OnDeckPlay falls back to the event's deck when this gives null.
UIDeckIcon* UILayoutManager::FindBox(const Engine::Ref<UIDeckIcon>& icon) const {
    if (!icon) return nullptr;
    for (const auto& ref : deckIcons)
        if (UIDeckIcon* box = ref.get(); box && box == icon.get()) return box;
    return nullptr;
}

void UILayoutManager::OnDeepLinkOpenBundle(Tavrix::Event& e) {
    auto* link = dynamic_cast<DeepLinkActionEvent*>(&e);
    if (!link) return;
    // The parameter is compared with bundle names in getSectionById, not with deck ids.
    Engine::RectTransform* target = getSectionById(link->parameter);
    if (!target) {
        Engine::Debug::LogError("Bundle icon not found for " + link->parameter);
        return;
    }
    // The target's position is negated because the content moves against it: a section at 600 is
    // brought into view by moving the content to -600. The other scroll calls in this class do the
    // same.
    if (UIMainMenuManagerScrollRect* view = visibilityController.get())
        view->AutoScrollTo(view->GetAnchoredPosition(target, true) * -1.0f);
}

void UILayoutManager::OnDeepLinkOpenDeck(Tavrix::Event& e) {
    auto* link = dynamic_cast<DeepLinkActionEvent*>(&e);
    if (!link) return;
    UIDeckIcon* box = FindLinkedBox(link->parameter);
    if (!box) {
        Engine::Debug::LogError("Deck icon not found for " + link->parameter);
        return;
    }
    // A box without a container is still opened below; the jump alone is left out.
    if (UIMainMenuManagerScrollRect* view = visibilityController.get())
        if (UIDeckContainer* slot = box->deckContainer()) view->JumpToChild(slot->rectTransform());
    // The selection goes out before the overlay request because the overlay event names no deck.
    // Swapping the two would ask for the overlay while the earlier selection still stands.
    DeckEvent selected(DeckEvent::DECK_SELECTED, Engine::Ref<UIDeckIcon>(box));
    eventDispatcher_->Dispatch(selected);
    Tavrix::Event overlay(MainMenuOverlayEvent::SHOW_DECK_OVERLAY);
    eventDispatcher_->Dispatch(overlay);
}

void UILayoutManager::OnScrollToDeck(Tavrix::Event& e) {
    auto* link = dynamic_cast<DeepLinkActionEvent*>(&e);
    if (!link) return;
    UIDeckIcon* box = FindLinkedBox(link->parameter);
    UIMainMenuManagerScrollRect* view = visibilityController.get();
    // Unlike OnDeepLinkOpenDeck this gives up silently. ScrollToDeckAction is a callback set from
    // outside and may be empty, and calling an empty one would throw.
    if (!box || !view || !ScrollToDeckAction) return;
    ScrollToDeckAction(view->GetAnchoredPosition(box->rectTransform(), true) * -1.0f);
}

// Goes to the first bundle section in list order. RefreshSections appends replacements at the end
// of that list, so first in the list need not mean topmost on screen.
void UILayoutManager::OnScrollToStore(Tavrix::Event&) {
    UIMainMenuManagerScrollRect* view = visibilityController.get();
    if (!view) return;
    for (const auto& ref : sections) {
        auto* grid = dynamic_cast<DecksSection*>(ref.get());
        if (!grid || !grid->isBundle()) continue;
        view->AutoScrollTo(
            view->GetAnchoredPosition(Engine::ComponentCast<Engine::RectTransform>(grid->transform()), true) *
            -1.0f);
        return;
    }
}

// Called directly, not through the table in Listen. Does nothing until both the scroll view and
// the My Decks section exist.
void UILayoutManager::OnOpenMyDecks() {
    UIMainMenuManagerScrollRect* view = visibilityController.get();
    MyDecksSection* mine = myDecksSection.get();
    if (!view || !mine) return;
    view->AutoScrollTo(
        view->GetAnchoredPosition(Engine::ComponentCast<Engine::RectTransform>(mine->transform()), true) *
        -1.0f);
}

// --- Deck play ----------------------------------------------------------------

void UILayoutManager::OnDeckPlay(Tavrix::Event& e) {
    auto* play = dynamic_cast<DeckEvent*>(&e);
    if (!play) return;
    PendingPlay pending;
    // Each play gets its own key and so its own one-time listener. Two plays before a single
    // INIT_GAMEPLAY leave two entries, and each one is settled separately.
    pending.key = nextPlayKey_++;
    // When the icon belongs to the layout, both the box and its deck are kept, since the box later
    // decides where to scroll. Otherwise only the deck from the event is known.
    if (UIDeckIcon* box = FindBox(play->deckIcon())) {
        pending.played = box;
        pending.deck = box->deckData();
    } else {
        pending.deck = play->deckData();
    }
    const std::uintptr_t key = pending.key;
    pendingPlays_.push_back(std::move(pending));
    // Registered after the entry is stored, so the handler can find it. The handler captures the
    // key rather than a pointer into the list, because the list may move its entries as it grows.
    eventDispatcher_->Register(
        GameplayEvent::INIT_GAMEPLAY,
        Tavrix::EventListener::Keyed(this, key, [this, key](Tavrix::Event&) { OnInitGameplay(key); }),
        0);
}

// Runs once for each play when the round begins: it settles the pending entry, brings the deck to
// the front of the recent row and scrolls the menu there. An unknown key means the entry has
// already been settled.
void UILayoutManager::OnInitGameplay(std::uintptr_t key) {
    const auto at = std::find_if(pendingPlays_.begin(), pendingPlays_.end(),
                                 [key](const PendingPlay& p) { return p.key == key; });
    if (at == pendingPlays_.end()) return;
    // Copied before the erase, which invalidates the iterator.
    const PendingPlay play = *at;
    pendingPlays_.erase(at);
    // The listener is named by its owner and key, so an empty handler is enough to remove it. This
    // comes before the early returns below, so a play without a recent section or deck does not
    // leave its listener behind.
    eventDispatcher_->Unregister(GameplayEvent::INIT_GAMEPLAY,
                                 Tavrix::EventListener::Keyed(this, key, [](Tavrix::Event&) {}));
    MyDecksSection* recent = myDecksSectionRecent.get();
    if (!recent || !play.deck) return;
    recent->sceneObject()->SetActive(true);
    // A deck already in the recent row keeps its box and merely moves to the front; a new box is
    // made only when there is none.
    UIDeckIcon* box = recent->GetUIDeckIcon(play.deck->deckId());
    if (!box) box = AddDeckIconToSection(recent, play.deck, play.deck->parentConfig);
    if (!box) return;
    if (UIDeckContainer* slot = box->deckContainer())
        if (Engine::RectTransform* r = slot->rectTransform()) r->SetAsFirstSibling();
    // The box that was played may have gone by now, and then the one in the recent row stands in
    // for it.
    UIDeckIcon* played = play.played ? play.played.get() : box;
    const bool featured = played->isFeatured();
    Engine::Ref<Engine::RectTransform> target;
    // For a featured box the scroll aims at the whole section, otherwise at the container of the
    // deck itself. With neither, the target stays empty and the delayed call does nothing.
    if (featured) {
        if (FeaturedDecksSection* f = decksSectionFeatured.get())
            target = Engine::ComponentCast<Engine::RectTransform>(f->transform());
    } else if (UIDeckContainer* slot = played->deckContainer()) {
        target = slot->rectTransform();
    }
    Tavrix::Delayed::Call(
        0.3f,
        [this, target, featured] {
            // View, callback and target are checked when the delay ends, not when it starts, since
            // any of them can disappear within those 0.3 seconds.
            UIMainMenuManagerScrollRect* view = visibilityController.get();
            if (!ScrollToDeckAction || !view || !target) return;
            ScrollToDeckAction(view->GetAnchoredPosition(target.get(), !featured) * -1.0f);
        },
        sceneObject());
}

// --- Language -----------------------------------------------------------------

void UILayoutManager::OnLocaleChanged(Tavrix::Event&) {
    StartCoroutine(ChangeLanguageOnDeckIcons());
}

// Re-initialises the boxes in slices across frames, then re-orders the sections, rebuilds the
// recent row and updates which sections are shown.
Engine::Routine UILayoutManager::ChangeLanguageOnDeckIcons() {
    co_await Engine::NextFrame();
    double started = Engine::Time::realtimeSinceStartupAsDouble();
    // A box may go while the routine waits between frames: the list is
    // walked by index over handles.
    for (std::size_t i = 0; i < deckIcons.size(); ++i) {
        if (UIDeckIcon* box = deckIcons[i].get()) box->ReInit(gameData_->locale);
        // Gives each slice about 25 ms. With boxes that take 10 ms, the third brings the total to
        // 30 and the routine waits. The test follows the work, so at least one box is handled per
        // slice however slow it is.
        if (Engine::Time::realtimeSinceStartupAsDouble() - started >= 0.025) {
            co_await Engine::WaitForEndOfFrame();
            started = Engine::Time::realtimeSinceStartupAsDouble();
        }
    }
    for (const auto& ref : sections) {
        if (auto* mine = dynamic_cast<MyDecksSection*>(ref.get())) {
            // The recent row is left out here because it is emptied and filled again below.
            if (!mine->IsRecent()) mine->OrderAndHideDecks(*gameData_, gameData_->locale);
        } else if (auto* featured = dynamic_cast<FeaturedDecksSection*>(ref.get())) {
            featured->OrderAndHideDecks(*gameData_, gameData_->locale);
        }
    }
    if (MyDecksSection* recent = myDecksSectionRecent.get()) {
        std::vector<UIDeckIcon*> old;
        for (const auto& ref : recent->deckIcons) old.push_back(ref.get());
        // The layout's list forgets the old boxes while their pointers can still be matched;
        // RemoveAll then empties the row itself.
        RemoveBoxes(old);
        recent->RemoveAll();
        std::vector<DeckDataPtr> all;
        for (const auto& pair : gameData_->decks())
            if (pair.Value) all.push_back(pair.Value);
        for (const DeckDataPtr& deck : RecentlyPlayed(all))
            AddDeckIconToSection(recent, deck, deck->parentConfig);
    }
    // Comes after the rows have their new content, and redoes the themes if a section appeared or
    // vanished.
    RefreshActiveCategories();
    co_await Engine::NextFrame();
}

// Changes nothing. A language change arrives through LOCALE_CHANGED and is handled by
// ChangeLanguageOnDeckIcons.
void UILayoutManager::OnLanguageChanged() {
    Engine::Debug::LogError("Changing languages in this way has been deprecated.");
}

// --- Confetti -----------------------------------------------------------------

void UILayoutManager::OnSetParticles(Tavrix::Event& e) {
    if (auto* ui = dynamic_cast<UIEvent*>(&e)) SetParticles(ui->colors, ui->texture);
}

void UILayoutManager::OnActivateParticles(Tavrix::Event&) {
    // A request made while the menu is hidden is dropped, not remembered; OnShowMainMenu decides
    // by globalParticlesEnabled alone.
    if (isMainMenuVisible) PlayConfettiParticle();
}

void UILayoutManager::OnDeactivateParticles(Tavrix::Event&) {
    if (Engine::ParticleSystem* system = confetti.get()) system->Stop();
}

void UILayoutManager::OnShowMainMenu(Tavrix::Event&) {
    isMainMenuVisible = true;
    if (globalParticlesEnabled) PlayConfettiParticle();
}

// Goes further than OnDeactivateParticles, which just stops the system: here the particles are
// also cleared and the object is switched off. PlayConfettiParticle switches it on again.
void UILayoutManager::OnHideMainMenu(Tavrix::Event&) {
    isMainMenuVisible = false;
    if (Engine::ParticleSystem* system = confetti.get()) {
        system->Stop();
        system->Clear();
        system->sceneObject()->SetActive(false);
    }
}

// No colours keeps the current ones, one colour replaces them, and several become a list of
// choices over a white start colour. A missing texture, in contrast, resets the sprite to none.
void UILayoutManager::SetParticles(const std::vector<ColorWrapper>& colors,
                                   const std::shared_ptr<Tavrix::AdvancedTexture>& texture) {
    Engine::ParticleSystem* system = confetti.get();
    if (!system) return;
    auto& main = system->main();
    Engine::Color start = main.startColor;
    std::vector<Engine::Color> choices = main.startColorChoices;
    if (colors.size() == 1) {
        start = colors[0].color;
        choices.clear();
    } else if (colors.size() > 1) {
        // Random colours: each particle takes one of them.
        start = Engine::Color::white();
        choices.clear();
        for (const ColorWrapper& c : colors) choices.push_back(c.color);
        main.sampleBounds = true;
    }
    auto* renderer = system->GetComponent<Engine::ParticleSystemRenderer>();
    if (renderer) {
        if (texture && texture->activeTexture2D()) {
            const auto& t = texture->activeTexture2D();
            // The sprite spans the whole texture with its pivot in the middle: a 64 by 32 texture
            // gives the rectangle 0, 0, 64, 32 with the pivot at 32, 16.
            renderer->setSprite(Engine::Sprite::Create(
                t, Engine::Rect(0, 0, float(t->width()), float(t->height())), Engine::Vector2(0.5f, 0.5f)));
        } else {
            renderer->setSprite(nullptr);
        }
    }
    main.startColor = start;
    main.startColorChoices = std::move(choices);
}

void UILayoutManager::PlayConfettiParticle() {
    Engine::ParticleSystem* system = confetti.get();
    if (!system) return;
    // Has to come before Play, as OnHideMainMenu leaves the object inactive.
    system->sceneObject()->SetActive(true);
    system->Play();
}

// Hides the confetti by its renderer alone, so the system's own state is untouched. Must be paired
// with onSnapshotTaken: nothing else in this class enables the renderer again.
void UILayoutManager::onTakeSnapshot() {
    if (Engine::ParticleSystem* system = confetti.get())
        if (auto* renderer = system->GetComponent<Engine::ParticleSystemRenderer>())
            renderer->setEnabled(false);
}

void UILayoutManager::onSnapshotTaken() {
    if (Engine::ParticleSystem* system = confetti.get())
        if (auto* renderer = system->GetComponent<Engine::ParticleSystemRenderer>())
            renderer->setEnabled(true);
}

}  // namespace Charadix

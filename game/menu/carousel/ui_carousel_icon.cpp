/*
 * Builds a card from its carousel entry, then answers whether the card may stay, what a tap does
 * and when its time is up. Init turns the entry's content type into checks, and isValid runs them
 * afresh on each call, so a card can expire without being rebuilt. FillData shows the picture and
 * sets areAssetsLoaded, which taps wait for. Init has to run before the card is used, since it
 * also fetches the dispatcher and game data that the tap path reads. The slot class at the end
 * keeps the link between a card and its place in the strip.
 */
#include "game/menu/carousel/ui_carousel_icon.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/system/datetime.h"
#include "framework/foundation/scene/transform_extension.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/tweens/tween_base.h"
#include "framework/presentation/tweens/tween_group.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/sound/sound_manager.h"
#include "game/common/components_provider.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/sound/sound_id.h"
#include "game/menu/carousel/ui_carousel_scroll_rect.h"
#include "game/menu/deckbox/ui_deck_container.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "game/menu/sections/menu_deck_box.h"

namespace Charadix {

namespace {
constexpr const char* kUnknownType = "unknown carousel content type";
// The event type that needs a deck of its own: such a card is valid just while its event has deck
// data.
constexpr const char* kDeckCustomGameplay = "deck-custom-gameplay";

// Lets callers cover a missing provider and a missing registry with one null check.
Tavrix::GameComponents* Registry(ComponentsProvider* provider) {
    return provider ? provider->components() : nullptr;
}
}  // namespace

// In a fresh clone the references still name the template's objects until they are remapped here.
// A new Ref field that points inside the card needs its own line, or clones would act on the
// template's object.
void UICarouselIcon::RemapReferences(const Engine::CloneMap& map) {
    Engine::Behaviour::RemapReferences(map);
    gameComponents = map.Remap(gameComponents);
    cover = map.Remap(cover);
    deckIconTemplate = map.Remap(deckIconTemplate);
    clickTween = map.Remap(clickTween);
    bundleCounterGrid = map.Remap(bundleCounterGrid);
    moveContainer = map.Remap(moveContainer);
    deckContainer = map.Remap(deckContainer);
    audioSource = map.Remap(audioSource);
    carouselContainer = map.Remap(carouselContainer);
}

void UICarouselIcon::Awake() {
    if (Tavrix::GameComponents* registry = Registry(gameComponents.get()))
        soundManager_ = registry->TryGet<Tavrix::SFX::SoundManager>();
}

// A null entry or an unknown content type leaves Validate empty, and a missing event adds a check
// that fails; in these cases the card ends up invalid. The manager tests isValid straight after
// this call and moves on to an alternate.
void UICarouselIcon::Init(std::shared_ptr<CarouselConfigItem> entry, Engine::Camera* uiCamera,
                          UICarouselScrollRect* scroll, std::function<void()> timeEndAction) {
    (void)scroll;
    carouselDetails = std::move(entry);
    // Emptied before the null test, so a card given no entry can't keep the checks of an earlier
    // one.
    Validate.clear();
    if (!carouselDetails) return;
    sceneObject()->setName(carouselDetails->name());
    if (Tavrix::GameComponents* registry = Registry(gameComponents.get())) {
        eventDispatcher_ = registry->TryGet<Tavrix::IEventDispatcher>();
        gameData_ = registry->TryGet<GameData>();
        localData_ = registry->TryGet<CharadixLocalData>();
    }
    // The picture may still be downloading when the card is made. The cover is then shown as it
    // stands, and UpdateContent fills it in later.
    if (carouselDetails->backgroundImage())
        FillData();
    else if (Engine::RawImage* c = cover.get())
        c->sceneObject()->SetActive(true);

    switch (carouselDetails->contentType()) {
        case CarouselContentType::DECK:
        case CarouselContentType::BUNDLE:
            // Decks and bundles are offered elsewhere in the menu: such a
            // card never holds, and its alternates take its place.
            Validate.push_back([] { return false; });
            break;
        case CarouselContentType::SPECIAL_EVENT: {
            GameData* data = gameData_.value();
            if (data && data->eventConfig)
                specialEvent = data->eventConfig->GetDetails(carouselDetails->contentID());
            if (!specialEvent) {
                Validate.push_back([] { return false; });
                break;
            }
            // The checks hold the event and not the card, so they still work in a copied card and
            // keep the event alive as long as they exist.
            const std::shared_ptr<EventConfigItem> event = specialEvent;
            Validate.push_back([event] { return event->IsTimeValid(); });
            if (event->type() == kDeckCustomGameplay) {
                // The check below reads deckData on each call, so a deck that turns up later makes
                // the card pass from then on. Its box, however, is built only here, when the card
                // is already valid.
                if (!event->deckData && data) event->GetDeck(*data);
                Validate.push_back([event] { return event->deckData != nullptr; });
                if (isValid()) MakeDeckBox(uiCamera);
            }
            break;
        }
        case CarouselContentType::APP_URL: {
            const std::shared_ptr<CarouselConfigItem> item = carouselDetails;
            Validate.push_back([item] { return item->IsValid(); });
            break;
        }
        default:
            Engine::Debug::Log(kUnknownType);
            return;
    }
    _onTimeEnd = std::move(timeEndAction);
}

// A missing slot, template or deck leaves the card without a box, and ShowDeck then does nothing.
// The deck's config is optional: without it the box is still set up, but gets no new-cards
// sticker.
void UICarouselIcon::MakeDeckBox(Engine::Camera* uiCamera) {
    UIDeckContainer* slot = deckContainer.get();
    Engine::SceneObject* prefab = deckIconTemplate.get();
    if (!slot || !prefab || !specialEvent || !specialEvent->deckData) return;
    Engine::SceneObject* made = InstantiateUnder(prefab, slot->transform());
    UIDeckIcon* box = made->GetComponent<UIDeckIcon>();
    if (!box) return;
    DeckConfigPtr config;
    if (Tavrix::GameComponents* registry = Registry(gameComponents.get()))
        if (DeckConfigList* list = registry->TryGet<DeckConfigList>())
            config = list->GetDeck(specialEvent->deckData->deckId());
    GameData* data = gameData_.value();
    box->Init(specialEvent->deckData, config, data ? data->locale : nullptr, uiCamera, nullptr);
    if (config) {
        // The begin date must lie in the past by less than 15 days: at 14.5 days the sticker
        // shows, at exactly 15.0 it does not. This is tested once, when the box is built.
        const Engine::DateTime now = Engine::DateTime::Now().ToLocalTime();
        const Engine::DateTime begin = config->showNewCardsStickerBeginDate;
        if (begin < now && (now - begin).TotalDays() < kNewCardsStickerDays) box->ShowNewCardsSticker(true);
    }
    slot->AssignDeck(box, true);
}

UIDeckIcon* UICarouselIcon::deckIcon() const {
    UIDeckContainer* slot = deckContainer.get();
    return slot ? slot->deckIcon() : nullptr;
}

// An empty chain counts as invalid and not as trivially true; this is how a card with no entry or
// an unknown type is refused.
bool UICarouselIcon::isValid() const {
    if (Validate.empty()) return false;
    for (const ValidateFunction& check : Validate)
        if (!check || !check()) return false;
    return true;
}

// Runs again on refreshes through UpdateContent, so it sets the badge's object both ways, on and
// off, and doesn't rely on its earlier state.
void UICarouselIcon::FillData() {
    if (!carouselDetails || !carouselDetails->backgroundImage()) return;
    if (Engine::RawImage* c = cover.get()) {
        c->sceneObject()->SetActive(true);
        carouselDetails->backgroundImage()->AttachTo(c);
        Tavrix::AdvancedTexture::StopAnimating(c);
        c->SetNativeSize();
    }
    if (Engine::Image* badge = bundleCounterGrid.get()) {
        const auto& grid = carouselDetails->countdownCardGrid();
        if (carouselDetails->countdownCardGridURL().empty() || !grid) {
            badge->sceneObject()->SetActive(false);
        } else {
            badge->sceneObject()->SetActive(true);
            grid->AttachTo(badge);
        }
    }
    // Set even if the template has no cover or badge: it says that the entry's picture has
    // arrived, not that something displays it.
    areAssetsLoaded = true;
}

void UICarouselIcon::UpdateContent() {
    if (carouselDetails && carouselDetails->backgroundImage()) FillData();
}

// The result runs against the name: true means the time is up. An entry without a countdown timer
// gives false even past its end date and is left to isValid. The end date itself counts as ended.
// The manager's callback removes this very card, so nothing of it is touched after the call.
bool UICarouselIcon::CheckIfStillValid() {
    if (!carouselDetails || !carouselDetails->countdownTimer()) return false;
    if (Engine::DateTime::Now() < carouselDetails->endDate()) return false;
    if (_onTimeEnd) _onTimeEnd();
    return true;
}

void UICarouselIcon::OnPointerClick(Engine::PointerEventData&) {
    // An entry that expired since the last refresh offers nothing any more.
    if (!areAssetsLoaded || !carouselDetails || !isValid()) return;
    Tavrix::IEventDispatcher* dispatcher = eventDispatcher_.value();
    // Decks and bundles have no case, since their check has already failed above. The type's own
    // events go out first and ELEMENT_TAPPED last. An empty app link sends no link event but still
    // counts as a tap.
    switch (carouselDetails->contentType()) {
        case CarouselContentType::SPECIAL_EVENT:
            if (dispatcher)
                dispatcher->Dispatch(std::make_shared<SpecialEventEvent>(SpecialEventEvent::TAPPED, specialEvent));
            ShowDeck();
            break;
        case CarouselContentType::APP_URL: {
            const std::string link = carouselDetails->contentID();
            if (!link.empty() && dispatcher)
                dispatcher->Dispatch(
                    std::make_shared<DeepLinkActionEvent>(DeepLinkActionEvent::EXECUTE_ACTION, link));
            break;
        }
        default:
            Engine::Debug::Log(kUnknownType);
            return;
    }
    if (Tavrix::TweenBase* tween = clickTween.get()) tween->StartIn();
    if (dispatcher) dispatcher->Dispatch(std::make_shared<CarouselEvent>(CarouselEvent::ELEMENT_TAPPED, carouselDetails));
}

void UICarouselIcon::ShowDeck() {
    UIDeckIcon* box = deckIcon();
    if (_currentState != State::COVER || !box) return;
    if (Engine::RectTransform* move = moveContainer.get()) {
        // Placed before it is switched on, so a hidden container does not appear at its old
        // position first.
        Tavrix::TransformExtension::SetPositionY(move, -1500);
        move->sceneObject()->SetActive(true);
    }
    if (Tavrix::TweenGroup* expand = box->expandGroupTween.get()) expand->FastForwardIn();
    if (Tavrix::IEventDispatcher* dispatcher = eventDispatcher_.value())
        dispatcher->Dispatch(std::make_shared<DeckEvent>(DeckEvent::DECK_SELECTED, Engine::Ref<UIDeckIcon>(box), true));
    if (Tavrix::SFX::SoundManager* sound = soundManager_.value()) sound->PlaySound(SoundID::DeckSelect);
}

// Starts at the parent, because starting at the card would find this same handler again.
void UICarouselIcon::OnPointerDown(Engine::PointerEventData& eventData) {
    if (Engine::Transform* parent = transform()->parent())
        Engine::ExecuteEvents::ExecuteHierarchy<Engine::IPointerDownHandler>(
            parent->sceneObject(), eventData, &Engine::IPointerDownHandler::OnPointerDown);
}

void UICarouselIcon::OnPointerUp(Engine::PointerEventData& eventData) {
    if (Engine::Transform* parent = transform()->parent())
        Engine::ExecuteEvents::ExecuteHierarchy<Engine::IPointerUpHandler>(
            parent->sceneObject(), eventData, &Engine::IPointerUpHandler::OnPointerUp);
}

// The sound belongs to the card's first appearance. The flag is set even if there was no sound to
// play, so none is made up for later, while the picture's animation is started each time.
void UICarouselIcon::OnBecameVisible() {
    if (!shown && carouselDetails && carouselDetails->appearanceSoundEffect())
        if (Engine::AudioSource* source = audioSource.get()) {
            source->setClip(carouselDetails->appearanceSoundEffect());
            source->Play();
        }
    shown = true;
    if (Engine::RawImage* c = cover.get()) Tavrix::AdvancedTexture::StartAnimating(c);
}

void UICarouselContainer::Awake() {
    rectTransform = dynamic_cast<Engine::RectTransform*>(transform());
}

void UICarouselContainer::RemapReferences(const Engine::CloneMap& map) {
    Engine::Behaviour::RemapReferences(map);
    carouselIcon = map.Remap(carouselIcon);
    rectTransform = map.Remap(rectTransform);
}

// With changeParent false just the slot's side of the link is set. The manager passes true,
// because removal finds the slot through the card.
void UICarouselContainer::AssignIcon(UICarouselIcon* card, bool changeParent) {
    carouselIcon = card;
    if (!changeParent || !card) return;
    card->transform()->SetParent(transform(), true);
    card->SetContainer(this);
}

}  // namespace Charadix
